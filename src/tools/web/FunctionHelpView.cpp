#include "tools/web/FunctionHelpView.h"

#include "tools/functions/FunctionHelpPage.h"

#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

namespace {

class RefuseAll : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        // The page itself arrives as a data: address; nothing else is fetched.
        if (info.requestUrl().scheme() != QLatin1String("data"))
            info.block(true);
    }
};

class HelpPage : public QWebEnginePage
{
public:
    HelpPage(FunctionHelpView *view)
        : QWebEnginePage(view)
        , mView(view)
    {
        settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        setUrlRequestInterceptor(new RefuseAll(this));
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
