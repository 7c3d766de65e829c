// The chooser's help view: it shows a page given as text, and only that. A
// description comes from a plug-in on the device, so the page runs no script,
// every request it would make (images, style sheets, frames) is refused, and
// every navigation is refused (OwnPages::Given): a followed "example<k>" link
// is reported instead, and an http or https link out opens in the system's
// browser.
#pragma once

#include "controls/web/SuperHTMLViewer.h"

class FunctionHelpView : public SuperHTMLViewer
{
    Q_OBJECT

public:
    explicit FunctionHelpView(QWidget *parent = nullptr);

    // Replaces the page; its links resolve against a base that is never loaded.
    void ShowPage(const QString &html);
    void ShowHTML(const QString &html) override { ShowPage(html); }
    void OnExampleChosen(std::function<void(int)> chosen) override;
    // The base that the page's relative links resolve against.
    static QUrl BaseUrl();

signals:
    // A link to "…/example<k>" (k from 1) was followed; the view stays on its page.
    void ExampleChosen(int number);
};
