/*
 * Wraps a CPUInfoViewPanel it creates itself in a monitor window of limited size; CPUInfoPanel can
 * downcast panel() unchecked because the constructor fixes that type.
 */
#include "live/status/CPUInfoWindow.h"

#include "live/views/CPUInfoViewPanel.h"

CPUInfoWindow::CPUInfoWindow(QWidget *parent)
    : LiveMonitorWindow(new CPUInfoViewPanel, Form { QStringLiteral("CPU Info"), QSize(620, 520), QSize(400, 160), QSize(620, 520), false },
                        parent)
{
    setObjectName(QStringLiteral("CPUInfoWindow"));
    panel()->setObjectName(QStringLiteral("CPUInfoPanel"));
}

CPUInfoViewPanel *CPUInfoWindow::CPUInfoPanel() const
{
    return static_cast<CPUInfoViewPanel *>(panel());
}
