// What the device layer asks of the application above it: whether the device
// registry works from its staged list, the navigator's refresh of a device's row
// and of its whole list, the firmware update window and the navigator's show
// upload. The application installs the real answers at start-up; until then the
// defaults are quiet (not staged, nobody told, no window, no upload).
#pragma once

#include <QString>
#include <functional>

class Device;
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

void SetStagedModeQuery(StagedModeQuery query);
void SetNavigatorValueUpdated(ValueUpdatedHandler handler);
void SetFirmwareUpdateStarter(FirmwareUpdateStarter starter);
void SetShowUploader(ShowUploader uploader);
void SetNavigatorRefreshDeviceList(DeviceListRefresher refresher);
// Puts every answer back to its quiet default.
void ResetAll();

// internalStagedMode of the application's device registry.
bool InternalStagedMode();
// NavigatorWindow.ValueUpdated.
void NavigatorValueUpdated(ValueController *controller);
void StartFirmwareUpdate(Device *device, const QString &file);
void UploadShow(Device *device, const QString &show);
void NavigatorRefreshDeviceList();

} // namespace DeviceServices
