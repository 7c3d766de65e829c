#include "tools/web/ConsolePageView.h"

#include <QWebEnginePage>

ConsolePageView::ConsolePageView(QWidget *parent)
    : SuperHTMLViewer(parent)
{
}

bool ConsolePageView::HandlesCommand(const QString &name) const
{
    return name == QLatin1String("EditClear") || name == QLatin1String("EditCopy")
        || name == QLatin1String("EditCut") || name == QLatin1String("EditPaste")
        || name == QLatin1String("EditSelectAll");
}

bool ConsolePageView::RunCommand(const QString &name, int)
{
    if (name == QLatin1String("EditCopy"))
        triggerPageAction(QWebEnginePage::Copy);
    else if (name == QLatin1String("EditCut"))
        triggerPageAction(QWebEnginePage::Cut);
    else if (name == QLatin1String("EditPaste"))
        triggerPageAction(QWebEnginePage::Paste);
    else if (name == QLatin1String("EditSelectAll"))
        triggerPageAction(QWebEnginePage::SelectAll);
    else if (name == QLatin1String("EditClear"))
        page()->runJavaScript(QStringLiteral("document.execCommand('delete');"));
    else
        return false;
    return true;
}
