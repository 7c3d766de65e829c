// Every tool window's hook in one place: the splash and About box, the crash
// report, the update check, the three network monitors, the device dialogs and
// the transfer windows (firmware update, password change, uploads, download),
// each handed what it needs of the application (version, build date,
// reachability, the navigator, the message of the day, the device list, the
// shipped firmware); the tools never see App. Install puts them into
// AppWindows' hooks and those of the navigator, the editor and the device layer.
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
// The device dialogs: the wait for a connection, the password prompt (the
// application's and the navigator's), the message of the day, and the
// controller's stage, playbacks and zones windows.
void InstallDeviceDialogs();
SplashContext Splash();
UpdateContext Update();
// The check for a newer version (AppWindows::CheckForUpdates once installed).
void CheckForUpdates(bool verbose);
CrashReport Crash();
// The devices the navigator lists, to name senders and fill the crash report.
QList<std::shared_ptr<Device>> Devices();
void OpenMonitor(AppWindows::Monitor monitor);

} // namespace ToolWindows
