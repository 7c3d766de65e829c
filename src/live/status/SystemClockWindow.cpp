/*
 * Puts a new ClockViewPanel into a window whose size, minimum and maximum are equal. ClockPanel's
 * unchecked cast relies on the constructor passing exactly that type.
 */
#include "live/status/SystemClockWindow.h"

#include "live/status/ClockViewPanel.h"

SystemClockWindow::SystemClockWindow(QWidget *parent)
    : LiveMonitorWindow(new ClockViewPanel, Form { QStringLiteral("System Clock"), QSize(422, 368), QSize(422, 368), QSize(422, 368), true },
                        parent)
{
    setObjectName(QStringLiteral("SystemClockWindow"));
    panel()->setObjectName(QStringLiteral("ClockPanel"));
}

ClockViewPanel *SystemClockWindow::ClockPanel() const
{
    return static_cast<ClockViewPanel *>(panel());
}
