/*
 * Puts a new TimecodeViewPanel into a window with one size for all three limits. TimecodePanel
 * casts without a check, so the constructor must keep passing that type.
 */
#include "live/status/TimecodeWindow.h"

#include "live/views/TimecodeViewPanel.h"

TimecodeWindow::TimecodeWindow(QWidget *parent)
    : LiveMonitorWindow(new TimecodeViewPanel, Form { QStringLiteral("Timecode"), QSize(468, 159), QSize(468, 159), QSize(468, 159), true },
                        parent)
{
    setObjectName(QStringLiteral("TimecodeWindow"));
    panel()->setObjectName(QStringLiteral("TimecodePanel"));
}

TimecodeViewPanel *TimecodeWindow::TimecodePanel() const
{
    return static_cast<TimecodeViewPanel *>(panel());
}
