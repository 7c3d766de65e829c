#include "tools/web/ConsolePageView.h"

ConsolePageView::ConsolePageView(QWidget *parent)
    : SuperHTMLViewer(parent)
{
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
