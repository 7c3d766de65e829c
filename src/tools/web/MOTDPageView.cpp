#include "tools/web/MOTDPageView.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace {

// The pages of its address's site, and no script.
class MOTDPage : public SuperHTMLPage
{
public:
    MOTDPage(QWebEngineProfile *profile, QObject *parent)
        : SuperHTMLPage(OwnPages::Origin, profile, parent)
    {
        settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    }
};

} // namespace

MOTDPageView::MOTDPageView(QWidget *parent)
    : SuperHTMLViewer(parent)
{
    // The page is set before the view makes one of its own.
    setPage(new MOTDPage(QWebEngineProfile::defaultProfile(), this));
    setPageName(QStringLiteral("The message of the day"));
}
