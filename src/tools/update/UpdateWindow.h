// The update check's message: the program icon, the message as a page whose
// colours follow the appearance of the moment, and OK. Links open in the
// user's browser (http, https and mailto only); the page never navigates.
#pragma once

#include <QDialog>

class QTextBrowser;
class SuperPushButton;

class UpdateWindow : public QDialog
{
    Q_OBJECT

public:
    explicit UpdateWindow(QWidget *parent = nullptr);

    // Builds the page around the message and shows it.
    void setHTML(const QString &message);
    // The page for a message in the current appearance.
    static QString Page(const QString &message);
    // True when the viewer must not follow url; a web link goes to the browser.
    static bool Viewer_CancelLoad(const QUrl &url);

    // The message last set (tests).
    const QString &message() const { return mMessage; }
    QTextBrowser *viewer() const { return mViewer; }
    SuperPushButton *okButton() const { return mOKButton; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString mMessage;
    QTextBrowser *mViewer;
    SuperPushButton *mOKButton;
};
