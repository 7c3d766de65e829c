/*
 * Gives the view a guarded page of its own before any text is loaded, then keeps that page's
 * background in step with the appearance for as long as the view lives.
 */
#include "tools/web/ReadmeView.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "tools/web/GivenPageGuard.h"

#include <QWebEnginePage>

namespace {

class ReadmePage : public SuperHTMLPage
{
public:
    explicit ReadmePage(QObject *parent)
        : SuperHTMLPage(OwnPages::Given, parent)
    {
        GuardGivenPage(this);
    }
};

} // namespace

ReadmeView::ReadmeView(QWidget *parent)
    : SuperHTMLViewer(parent)
{
    setPage(new ReadmePage(this));
    setPageName(QStringLiteral("The plug-in's readme"));
    setContextMenuPolicy(Qt::NoContextMenu);
    // Before its page and under it: the page's ground of the appearance, not
    // the engine's white.
    const auto ground = [this] {
        page()->setBackgroundColor(ColorExtensions::UIColor(44));
    };
    ground();
    // With this view as the connection's context, Qt drops it when the view is destroyed, so the
    // lambda cannot run on a dead view.
    connect(&Appearance::instance(), &Appearance::changed, this, ground);
}

void ReadmeView::ShowHTML(const QString &html)
{
    setHtml(html);
}
