#include "tools/web/FunctionHelpView.h"

#include "tools/functions/FunctionHelpPage.h"
#include "tools/web/GivenPageGuard.h"

#include <QWebEnginePage>

namespace {

class HelpPage : public SuperHTMLPage
{
public:
    HelpPage(FunctionHelpView *view)
        : SuperHTMLPage(view)
        , mView(view)
    {
        GuardGivenPage(this);
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        if (type == NavigationTypeLinkClicked) {
            if (isMainFrame && url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment)
                                   .startsWith(FunctionHelpView::BaseUrl().toString())) {
                const int number = FunctionHelpPage::ExampleNumber(url.path());
                if (number > 0)
                    emit mView->ExampleChosen(number);
            }
            return false;
        }
        // Only the page handed over by ShowPage (a data: address, shown under the base, in the main frame).
        const bool own = url.scheme() == QLatin1String("data") || url == FunctionHelpView::BaseUrl();
        return isMainFrame && own && type != NavigationTypeRedirect && type != NavigationTypeFormSubmitted;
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
    connect(this, &FunctionHelpView::ExampleChosen, this, std::move(chosen));
}

void FunctionHelpView::ShowPage(const QString &html)
{
    setHtml(html, BaseUrl());
}
