// The six view windows of a show controller, made for the device's monitor
// window factory (the three web page windows come from elsewhere).
#pragma once

#include "device/DeviceServices.h"

class QObject;

namespace LiveMonitorWindows {

// A new window of the kind, not yet visible; none for the web page kinds.
// device is given for the front panel window only (DeviceServices' rule).
QObject *Make(DeviceServices::MonitorKind kind, Morvantis *device);

} // namespace LiveMonitorWindows
