#include "tools/web/ReadmeView.h"

#include "controls/web/GivenPageNavigation.h"
#include "tools/web/GivenPageGuard.h"

#include <QWebEnginePage>

namespace {

class ReadmePage : public SuperHTMLPage
{
public:
    explicit ReadmePage(QObject *parent)
        : SuperHTMLPage(parent)
    {
        GuardGivenPage(this);
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        return AcceptGivenPageNavigation(url, type, isMainFrame);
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
