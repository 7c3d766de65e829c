/*
 * Turns a monitor kind into a new window without a parent, which deletes itself on closing. The
 * device goes to the front panel's constructor alone.
 */
#include "live/status/LiveMonitorWindows.h"

#include "live/status/CPUInfoWindow.h"
#include "live/status/FrontPanelWindow.h"
#include "live/status/SystemClockWindow.h"
#include "live/status/SystemLogWindow.h"
#include "live/status/TimecodeWindow.h"
#include "live/status/VariablesWindow.h"

namespace LiveMonitorWindows {

QObject *Make(DeviceServices::MonitorKind kind, Morvantis *device)
{
    using Kind = DeviceServices::MonitorKind;
    switch (kind) {
    case Kind::FrontPanel:
        return new FrontPanelWindow(device);
    case Kind::SystemClock:
        return new SystemClockWindow;
    case Kind::Timecode:
        return new TimecodeWindow;
    case Kind::Variables:
        return new VariablesWindow;
    case Kind::CPUInfo:
        return new CPUInfoWindow;
    case Kind::SystemLog:
        return new SystemLogWindow;
    // Named one by one instead of under a default, so a compiler that checks enum switches can
    // report a new kind that has no case.
    case Kind::Stage:
    case Kind::Playbacks:
    case Kind::Zones:
        break;
    }
    return nullptr;
}

} // namespace LiveMonitorWindows
