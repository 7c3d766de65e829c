/*
 * Puts a new LogViewPanel into a window that can shrink to 380 by 180, or to what the view needs.
 * LogPanel's cast depends on that type.
 */
#include "live/status/SystemLogWindow.h"

#include "live/views/LogViewPanel.h"

SystemLogWindow::SystemLogWindow(QWidget *parent)
    : LiveMonitorWindow(new LogViewPanel, Form { QStringLiteral("System Log"), QSize(620, 430), QSize(380, 180), QSize(32000, 32000), false },
                        parent)
{
    setObjectName(QStringLiteral("SystemLogWindow"));
    panel()->setObjectName(QStringLiteral("LogPanel"));
}

LogViewPanel *SystemLogWindow::LogPanel() const
{
    return static_cast<LogViewPanel *>(panel());
}
