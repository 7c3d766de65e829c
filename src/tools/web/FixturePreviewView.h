// The add-fixture window's preview: a page given as text, and only that. Its
// script runs (the fixture grid's clicks) but the page reaches nothing: every
// request but its own data: addresses is refused, as are local and remote
// access and every navigation (OwnPages::Given); a navigation that is a page
// request (HTMLView::PageRequestScript) is reported instead, and an http or
// https link out opens in the system's browser.
#pragma once

#include "controls/web/SuperHTMLViewer.h"

class FixturePreviewView : public SuperHTMLViewer
{
    Q_OBJECT

public:
    explicit FixturePreviewView(QWidget *parent = nullptr);

    void ShowHTML(const QString &html) override;
    void OnPageRequest(PageRequest request) override;
    // Writes the page of the blank page of that number into it, each time it
    // loads (Load Again included).
    void WritePendingPage(const QString &number);

signals:
    void PageRequested(const QString &name, const QStringList &arguments);

private:
    // A page too large for one address, written whenever its blank page has loaded.
    QString mPendingScript;
    quint64 mPendingNumber = 0;
};
