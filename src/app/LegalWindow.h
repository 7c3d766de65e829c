// The legal notices: our own page "LegalNotices.html" of the resources folder
// in a plain text browser (no scripts). A link to the notices page loads in
// the window; every other link goes to the system's URL opener.
#pragma once

#include "controls/actions/CommandTarget.h"

#include <QUrl>
#include <QWidget>

class QTextBrowser;

class LegalWindow : public QWidget, public CommandTarget
{
    Q_OBJECT

public:
    // The open window, or a new one.
    static LegalWindow *instance();
    static bool isOpen();
    // Whether the address loads in the view (its last component, one trailing
    // "/" ignored, is the notices page in any case) or goes outside.
    static bool LoadsInView(const QUrl &address);

    void ShowInFront();
    QTextBrowser *view() const { return mView; }
    // HTMLView_CancelLoad: true when the address went outside.
    bool HTMLView_CancelLoad(const QUrl &address);

    bool HandlesCommand(const QString &name) const override;
    bool RunCommand(const QString &name, int index) override;

private:
    LegalWindow();
    void Opening();

    QTextBrowser *mView = nullptr;
};
