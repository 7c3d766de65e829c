#include "DeviceServices.h"

namespace DeviceServices {

namespace {

StagedModeQuery &stagedModeQuery()
{
    static StagedModeQuery query;
    return query;
}

ValueUpdatedHandler &valueUpdatedHandler()
{
    static ValueUpdatedHandler handler;
    return handler;
}

FirmwareUpdateStarter &firmwareUpdateStarter()
{
    static FirmwareUpdateStarter starter;
    return starter;
}

ShowUploader &showUploader()
{
    static ShowUploader uploader;
    return uploader;
}

DeviceListRefresher &deviceListRefresher()
{
    static DeviceListRefresher refresher;
    return refresher;
}

} // namespace

void SetStagedModeQuery(StagedModeQuery query)
{
    stagedModeQuery() = std::move(query);
}

void SetNavigatorValueUpdated(ValueUpdatedHandler handler)
{
    valueUpdatedHandler() = std::move(handler);
}

void SetFirmwareUpdateStarter(FirmwareUpdateStarter starter)
{
    firmwareUpdateStarter() = std::move(starter);
}

void SetShowUploader(ShowUploader uploader)
{
    showUploader() = std::move(uploader);
}

void SetNavigatorRefreshDeviceList(DeviceListRefresher refresher)
{
    deviceListRefresher() = std::move(refresher);
}

void ResetAll()
{
    stagedModeQuery() = {};
    valueUpdatedHandler() = {};
    firmwareUpdateStarter() = {};
    showUploader() = {};
    deviceListRefresher() = {};
}

bool InternalStagedMode()
{
    const StagedModeQuery &query = stagedModeQuery();
    return query ? query() : false;
}

void NavigatorValueUpdated(ValueController *controller)
{
    // A copy: the handler may replace itself.
    const ValueUpdatedHandler handler = valueUpdatedHandler();
    if (handler)
        handler(controller);
}

void StartFirmwareUpdate(Device *device, const QString &file)
{
    const FirmwareUpdateStarter starter = firmwareUpdateStarter();
    if (starter)
        starter(device, file);
}

void UploadShow(Device *device, const QString &show)
{
    const ShowUploader uploader = showUploader();
    if (uploader)
        uploader(device, show);
}

void NavigatorRefreshDeviceList()
{
    const DeviceListRefresher refresher = deviceListRefresher();
    if (refresher)
        refresher();
}

} // namespace DeviceServices
