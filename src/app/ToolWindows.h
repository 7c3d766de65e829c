// The splash and About box, the crash report, the update check and the three
// network monitors, each handed what it needs of the application (version,
// build date, reachability, the navigator, the message of the day, the device
// list); the tools never see App. Install puts them into AppWindows' hooks.
#pragma once

#include "app/AppWindows.h"

#include <QList>
#include <memory>

class Device;
struct SplashContext;
struct UpdateContext;
class CrashReport;

namespace ToolWindows {

void Install();
SplashContext Splash();
UpdateContext Update();
CrashReport Crash();
// The devices the navigator lists, to name senders and fill the crash report.
QList<std::shared_ptr<Device>> Devices();
void OpenMonitor(AppWindows::Monitor monitor);

} // namespace ToolWindows
