/*
 * Puts a new VariableViewPanel into a window that opens at 300 by 400 and lets the view follow its
 * size. VariablesPanel's unchecked cast depends on that type.
 */
#include "live/status/VariablesWindow.h"

#include "live/views/VariableViewPanel.h"

VariablesWindow::VariablesWindow(QWidget *parent)
    : LiveMonitorWindow(new VariableViewPanel, Form { QStringLiteral("Variables"), QSize(300, 400), QSize(220, 130), QSize(32000, 32000), false },
                        parent)
{
    setObjectName(QStringLiteral("VariablesWindow"));
    panel()->setObjectName(QStringLiteral("VariablesPanel"));
}

VariableViewPanel *VariablesWindow::VariablesPanel() const
{
    return static_cast<VariableViewPanel *>(panel());
}
