#include "device/DeviceServices.h"

#include "common/HookTable.h"

namespace DeviceServices {

namespace {

// Empty until the application installs them; each call below answers quietly without one.
struct Hooks
{
    StagedModeQuery stagedMode;
    ValueUpdatedHandler valueUpdated;
    FirmwareUpdateStarter firmwareUpdate;
    ShowUploader showUploader;
    DeviceListRefresher refresher;
    EditorWindowInvoker invoker;
    EditorWindowCloser closer;
    MonitorWindowFactory factory;
    OptionKeyQuery optionKey;
};

Hooks NoneInstalled()
{
    return {};
}

using Table = HookTable<Hooks, NoneInstalled>;

} // namespace

void SetStagedModeQuery(StagedModeQuery query)
{
    Table::Install(&Hooks::stagedMode, std::move(query));
}

void SetNavigatorValueUpdated(ValueUpdatedHandler handler)
{
    Table::Install(&Hooks::valueUpdated, std::move(handler));
}

void SetFirmwareUpdateStarter(FirmwareUpdateStarter starter)
{
    Table::Install(&Hooks::firmwareUpdate, std::move(starter));
}

void SetShowUploader(ShowUploader uploader)
{
    Table::Install(&Hooks::showUploader, std::move(uploader));
}

void SetNavigatorRefreshDeviceList(DeviceListRefresher refresher)
{
    Table::Install(&Hooks::refresher, std::move(refresher));
}

void SetEditorWindowInvoker(EditorWindowInvoker invoker)
{
    Table::Install(&Hooks::invoker, std::move(invoker));
}

void SetEditorWindowCloser(EditorWindowCloser closer)
{
    Table::Install(&Hooks::closer, std::move(closer));
}

void SetMonitorWindowFactory(MonitorWindowFactory factory)
{
    Table::Install(&Hooks::factory, std::move(factory));
}

void SetOptionKeyQuery(OptionKeyQuery query)
{
    Table::Install(&Hooks::optionKey, std::move(query));
}

void ResetAll()
{
    Table::Reset();
}

bool InternalStagedMode()
{
    const StagedModeQuery &query = Table::Current().stagedMode;
    return query ? query() : false;
}

void NavigatorValueUpdated(ValueController *controller)
{
    // A copy: the handler may replace itself.
    const ValueUpdatedHandler handler = Table::Current().valueUpdated;
    if (handler)
        handler(controller);
}

void StartFirmwareUpdate(Device *device, const QString &file)
{
    const FirmwareUpdateStarter starter = Table::Current().firmwareUpdate;
    if (starter)
        starter(device, file);
}

void UploadShow(Device *device, const QString &show)
{
    const ShowUploader uploader = Table::Current().showUploader;
    if (uploader)
        uploader(device, show);
}

void NavigatorRefreshDeviceList()
{
    const DeviceListRefresher refresher = Table::Current().refresher;
    if (refresher)
        refresher();
}

void InvokeEditorWindow(Morvantis *device, const QString &showPath)
{
    const EditorWindowInvoker invoker = Table::Current().invoker;
    if (invoker)
        invoker(device, showPath);
}

void CloseEditorWindow(QObject *window)
{
    const EditorWindowCloser closer = Table::Current().closer;
    if (closer)
        closer(window);
}

QObject *CreateMonitorWindow(MonitorKind kind, Morvantis *device)
{
    const MonitorWindowFactory factory = Table::Current().factory;
    return factory ? factory(kind, device) : nullptr;
}

bool OptionKeyDown()
{
    const OptionKeyQuery query = Table::Current().optionKey;
    return query ? query() : false;
}

} // namespace DeviceServices
