#include "tools/web/ReadmeView.h"

#include "common/SystemHooks.h"
#include "tools/web/GivenPageGuard.h"

#include <QWebEnginePage>

namespace {

class ReadmePage : public QWebEnginePage
{
public:
    explicit ReadmePage(QObject *parent)
        : QWebEnginePage(parent)
    {
        GuardGivenPage(this);
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        if (type == NavigationTypeLinkClicked) {
            const QString scheme = url.scheme().toLower();
            if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
                SystemHooks::OpenUrl(url);
            return false;
        }
        return isMainFrame && url.scheme() == QLatin1String("data") && type != NavigationTypeRedirect
            && type != NavigationTypeFormSubmitted;
    }
};

} // namespace

ReadmeView::ReadmeView(QWidget *parent)
    : SuperHTMLViewer(parent)
{
    setPage(new ReadmePage(this));
    setContextMenuPolicy(Qt::NoContextMenu);
}

void ReadmeView::ShowHTML(const QString &html)
{
    setHtml(html);
}
