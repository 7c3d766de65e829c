#include "tools/web/ConsolePageView.h"

ConsolePageView::ConsolePageView(QWidget *parent)
    : SuperHTMLViewer(parent)
{
    // Its page is the viewer's own (OwnPages::Origin): the device's pages.
    setPageName(QStringLiteral("The console page"));
}

bool ConsolePageView::HandlesCommand(const QString &name) const
{
    return IsEditCommand(name);
}

bool ConsolePageView::RunCommand(const QString &name, int)
{
    return RunEditCommand(name);
}
