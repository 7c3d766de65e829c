// What the device layer asks of the application above it: whether the device
// registry works from its staged list, the navigator's refresh of a device's row
// and of its whole list, the firmware update window, the navigator's show
// upload, a show controller's editor and live monitor windows, and whether the
// Option (Alt) key is held. The application installs the real answers at
// start-up; until then the defaults are quiet (not staged, nobody told, no
// window opens or closes, no upload, the key is up).
#pragma once

#include <QString>
#include <functional>

class Device;
class Morvantis;
class QObject;
class ValueController;

namespace DeviceServices {

using StagedModeQuery = std::function<bool()>;
using ValueUpdatedHandler = std::function<void(ValueController *controller)>;
// Opens the modal firmware update window for the device and the firmware file
// over the frontmost window; the window uploads with the device's UpdateFirmware.
using FirmwareUpdateStarter = std::function<void(Device *device, const QString &file)>;
// NavigatorWindow.DoUploadShow: starts uploading a show folder or archive to the device.
using ShowUploader = std::function<void(Device *device, const QString &show)>;
// NavigatorWindow.RefreshDeviceList: repaints the navigator's device list.
using DeviceListRefresher = std::function<void()>;

enum class MonitorKind {
    CPUInfo,
    FrontPanel,
    Playbacks,
    Stage,
    SystemClock,
    SystemLog,
    Timecode,
    Variables,
    Zones,
};

// App.InvokeEditorWindow: opens the show editor window for the device and the
// show at the path, after the application's own checks.
using EditorWindowInvoker = std::function<void(Morvantis *device, const QString &showPath)>;
// EditorWindow.CloseWindow of an editor window open on a device.
using EditorWindowCloser = std::function<void(QObject *window)>;
// Makes the live monitor window of the kind, not yet visible: device is the
// device for the windows made with it (front panel, stage, playbacks, zones),
// none for the plain ones. The window implements MonitorWindow; none: no window.
using MonitorWindowFactory = std::function<QObject *(MonitorKind kind, Morvantis *device)>;
// Whether the Option (Alt) key is held at this moment.
using OptionKeyQuery = std::function<bool()>;

void SetStagedModeQuery(StagedModeQuery query);
void SetNavigatorValueUpdated(ValueUpdatedHandler handler);
void SetFirmwareUpdateStarter(FirmwareUpdateStarter starter);
void SetShowUploader(ShowUploader uploader);
void SetNavigatorRefreshDeviceList(DeviceListRefresher refresher);
void SetEditorWindowInvoker(EditorWindowInvoker invoker);
void SetEditorWindowCloser(EditorWindowCloser closer);
void SetMonitorWindowFactory(MonitorWindowFactory factory);
void SetOptionKeyQuery(OptionKeyQuery query);
// Puts every answer back to its quiet default.
void ResetAll();

// internalStagedMode of the application's device registry.
bool InternalStagedMode();
// NavigatorWindow.ValueUpdated.
void NavigatorValueUpdated(ValueController *controller);
void StartFirmwareUpdate(Device *device, const QString &file);
void UploadShow(Device *device, const QString &show);
void NavigatorRefreshDeviceList();
void InvokeEditorWindow(Morvantis *device, const QString &showPath);
void CloseEditorWindow(QObject *window);
QObject *CreateMonitorWindow(MonitorKind kind, Morvantis *device);
bool OptionKeyDown();

} // namespace DeviceServices
