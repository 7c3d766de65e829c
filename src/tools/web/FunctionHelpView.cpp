/*
 * Shows help text as a page and turns clicks on its example links into a signal. ShowPage sets the
 * text under BaseUrl, HelpPage judges each navigation, and a chosen example leaves the view as
 * ExampleChosen, which OnExampleChosen ties to a callback.
 */
#include "tools/web/FunctionHelpView.h"

#include "tools/functions/FunctionHelpPage.h"
#include "tools/web/GivenPageGuard.h"

#include <QWebEnginePage>

namespace {

class HelpPage : public SuperHTMLPage
{
public:
    HelpPage(FunctionHelpView *view)
        : SuperHTMLPage(OwnPages::Given, view)
        , mView(view)
    {
        GuardGivenPage(this);
        // The page handed over by ShowPage shows under the base, never loaded.
        setGivenBase(FunctionHelpView::BaseUrl());
    }

protected:
    // A link under the base is the page's own (an example's Add, or nothing),
    // never one out.
    bool TakeNavigation(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        // Query and fragment are cut before the comparison, so only the address itself decides
        // whether a link lies under the base.
        if (type != NavigationTypeLinkClicked
            || !url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment)
                    .startsWith(FunctionHelpView::BaseUrl().toString()))
            return false;
        // Example numbers start at 1, so 0 means none; a click inside a subframe is taken but not
        // reported.
        const int number = isMainFrame ? FunctionHelpPage::ExampleNumber(url.path()) : 0;
        if (number > 0)
            emit mView->ExampleChosen(number);
        return true;
    }

private:
    FunctionHelpView *mView;
};

} // namespace

FunctionHelpView::FunctionHelpView(QWidget *parent)
    : SuperHTMLViewer(parent)
{
    setPage(new HelpPage(this));
    setPageName(QStringLiteral("The function help"));
    setContextMenuPolicy(Qt::NoContextMenu);
}

QUrl FunctionHelpView::BaseUrl()
{
    return QUrl(QStringLiteral("http://function-help.invalid/"));
}

void FunctionHelpView::OnExampleChosen(std::function<void(int)> chosen)
{
    // Each call adds a connection: after two calls, both callbacks run.
    connect(this, &FunctionHelpView::ExampleChosen, this, std::move(chosen));
}

void FunctionHelpView::ShowPage(const QString &html)
{
    setHtml(html, BaseUrl());
}
