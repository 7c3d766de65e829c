#include "tools/web/MOTDPageView.h"

#include "common/SystemHooks.h"
#include "tools/dialogs/MOTDWindow.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace {

class MOTDPage : public SuperHTMLPage
{
public:
    MOTDPage(QWebEngineProfile *profile, QObject *parent, bool forwardOnly = false)
        : SuperHTMLPage(profile, parent)
        , mForwardOnly(forwardOnly)
    {
        settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        if (!MOTDWindow::IsShowable(url))
            return false;
        const bool own = !mForwardOnly
            && (!isMainFrame || type == NavigationTypeTyped || type == NavigationTypeRedirect
                || type == NavigationTypeReload);
        if (own)
            return true;
        SystemHooks::OpenUrl(url);
        // A page made only for a new window has done its work.
        if (mForwardOnly)
            deleteLater();
        return false;
    }

    QWebEnginePage *createWindow(WebWindowType) override { return new MOTDPage(profile(), parent(), true); }

private:
    bool mForwardOnly;
};

} // namespace

MOTDPageView::MOTDPageView(QWidget *parent)
    : SuperHTMLViewer(parent)
{
    // The page is set before the view makes one of its own.
    setPage(new MOTDPage(QWebEngineProfile::defaultProfile(), this));
    setPageName(QStringLiteral("The message of the day"));
}
