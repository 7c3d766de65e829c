#include "device/DeviceServices.h"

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

struct WindowHooks
{
    EditorWindowInvoker invoker;
    EditorWindowCloser closer;
    MonitorWindowFactory factory;
    OptionKeyQuery optionKey;
};

WindowHooks &windowHooks()
{
    static WindowHooks instance;
    return instance;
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

void SetEditorWindowInvoker(EditorWindowInvoker invoker)
{
    windowHooks().invoker = std::move(invoker);
}

void SetEditorWindowCloser(EditorWindowCloser closer)
{
    windowHooks().closer = std::move(closer);
}

void SetMonitorWindowFactory(MonitorWindowFactory factory)
{
    windowHooks().factory = std::move(factory);
}

void SetOptionKeyQuery(OptionKeyQuery query)
{
    windowHooks().optionKey = std::move(query);
}

void ResetAll()
{
    stagedModeQuery() = {};
    valueUpdatedHandler() = {};
    firmwareUpdateStarter() = {};
    showUploader() = {};
    deviceListRefresher() = {};
    windowHooks() = WindowHooks {};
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

void InvokeEditorWindow(Morvantis *device, const QString &showPath)
{
    const EditorWindowInvoker invoker = windowHooks().invoker;
    if (invoker)
        invoker(device, showPath);
}

void CloseEditorWindow(QObject *window)
{
    const EditorWindowCloser closer = windowHooks().closer;
    if (closer)
        closer(window);
}

QObject *CreateMonitorWindow(MonitorKind kind, Morvantis *device)
{
    const MonitorWindowFactory factory = windowHooks().factory;
    return factory ? factory(kind, device) : nullptr;
}

bool OptionKeyDown()
{
    const OptionKeyQuery query = windowHooks().optionKey;
    return query ? query() : false;
}

} // namespace DeviceServices
