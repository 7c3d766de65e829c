// The navigator's commands on devices and the rules the menus ask first. A
// command given no device acts on the first selected row's device (a show row
// stands for its controller); with nothing selected it does nothing.
#include "navigator/window/NavigatorWindow.h"

#include "common/SystemHooks.h"
#include "common/values/Variant.h"
#include "device/DeviceExtensions.h"
#include "device/DeviceServices.h"
#include "device/controller/Morvantis.h"
#include "device/registry/DeviceManager.h"
#include "device/values/ValueController.h"
#include "navigator/devicelist/MVDeviceListBox.h"
#include "navigator/devicelist/NavigatorClearDeviceCacheWindow.h"
#include "navigator/devicelist/SendCommandWindow.h"
#include "navigator/window/AddRemoteWindow.h"
#include "navigator/window/IdentifyWindow.h"
#include "navigator/NavigatorHooks.h"

#include <QHostAddress>
#include <QLabel>
#include <QUrl>

namespace {

bool IsSecondOrThirdGeneration(Device *device)
{
    return dynamic_cast<Morvantis *>(device) && DeviceExtensions::IsMorvantis2or3(qint64(device->model));
}

// A dotted IPv4 address and nothing else.
bool IsDottedIPv4(const QString &text)
{
    QHostAddress address;
    return text.count(QLatin1Char('.')) == 3 && address.setAddress(text)
        && address.protocol() == QAbstractSocket::IPv4Protocol;
}

} // namespace

Device *NavigatorWindow::TargetDevice(Device *device) const
{
    return device ? device : FirstSelectedDevice();
}

std::shared_ptr<MVDeviceListRowData> NavigatorWindow::FirstSelectedRowData() const
{
    const int row = DeviceList()->selectedRow();
    return row < 0 ? nullptr : DeviceList()->rowData(row);
}

int NavigatorWindow::SelectedRowCount() const
{
    return int(DeviceList()->SelectedRows().size());
}

// ---- Menu rules

bool NavigatorWindow::MenuEnableIdentify() const
{
    Device *device = FirstSelectedDevice();
    return device && device->MenuEnableIdentify();
}

bool NavigatorWindow::MenuEnableSetPassword() const
{
    Device *device = FirstSelectedDevice();
    return device && device->MenuEnableSetPassword();
}

bool NavigatorWindow::MenuEnableSendCommand() const
{
    Device *device = FirstSelectedDevice();
    return device && device->MenuEnableSendCommand();
}

bool NavigatorWindow::MenuEnableUpdateFirmware() const
{
    Device *device = FirstSelectedDevice();
    return device && device->MenuEnableUpdateFirmware();
}

bool NavigatorWindow::MenuEnableReboot() const
{
    Device *device = FirstSelectedDevice();
    return device && device->MenuEnableReboot();
}

bool NavigatorWindow::MenuEnableOpenWeb() const
{
    Device *device = FirstSelectedDevice();
    return device && device->MenuEnableOpenWeb();
}

bool NavigatorWindow::MenuEnableNewShow() const
{
    return IsSecondOrThirdGeneration(FirstSelectedDevice());
}

bool NavigatorWindow::MenuEnableDeleteShow() const
{
    const auto record = FirstSelectedRowData();
    return record && record->isShow && !record->isActive && SelectedRowCount() == 1;
}

bool NavigatorWindow::MenuEnableSetActive() const
{
    return MenuEnableDeleteShow();
}

bool NavigatorWindow::MenuEnableRenameShow() const
{
    const auto record = FirstSelectedRowData();
    return record && record->isShow && SelectedRowCount() == 1;
}

bool NavigatorWindow::MenuEnableDownloadShow() const
{
    return MenuEnableRenameShow();
}

bool NavigatorWindow::MenuEnableUploadShow() const
{
    return IsSecondOrThirdGeneration(FirstSelectedDevice()) && SelectedRowCount() == 1;
}

bool NavigatorWindow::MenuEnableDisable() const
{
    return FirstSelectedDevice() != nullptr;
}

bool NavigatorWindow::MenuCheckedSetActive() const
{
    const auto record = FirstSelectedRowData();
    return record && record->isShow && record->isActive;
}

bool NavigatorWindow::MenuCheckedDisable() const
{
    Device *device = FirstSelectedDevice();
    return device && device->pingDisabled;
}

// ---- Device actions

void NavigatorWindow::HandleIdentify(Device *device)
{
    IdentifyWindow::IdentifyDevice(this, TargetDevice(device));
}

void NavigatorWindow::HandleSetPassword(Device *device)
{
    auto *controller = dynamic_cast<Morvantis *>(TargetDevice(device));
    if (!controller)
        return;
    const NavigatorHooks::DiscoveryPause pause;
    NavigatorHooks::OpenChangePassword(controller);
}

void NavigatorWindow::HandleUpdateFirmware(Device *device)
{
    // The firmware window asks, lets the user choose another file and uploads.
    if (Device *target = TargetDevice(device))
        DeviceServices::StartFirmwareUpdate(target, QString());
}

void NavigatorWindow::HandleOpenWeb(Device *device)
{
    if (Device *target = TargetDevice(device))
        target->OpenWebAddress();
}

void NavigatorWindow::HandleReboot(Device *device)
{
    // Option turns the reboot into a reset to factory defaults.
    if (Device *target = TargetDevice(device))
        target->Reboot(true, DeviceServices::OptionKeyDown());
}

void NavigatorWindow::HandleSendCommand(Device *device)
{
    Device *target = TargetDevice(device);
    if (!target)
        return;
    SendCommandWindow *sheet = SendCommandWindow::Shared(this);
    sheet->PromptLabel()->setText(QStringLiteral("Dravish to send to %1:")
                                      .arg(Variant::ToString(target->deviceName->userValue())));
    connect(sheet, &SendCommandWindow::SendCommand, this, &NavigatorWindow::SendCommandHandler,
            Qt::UniqueConnection);
    sheet->open();
}

void NavigatorWindow::SendCommandHandler(SendCommandWindow *, const QString &text)
{
    DoSendCommand(text);
}

void NavigatorWindow::DoSendCommand(const QString &text)
{
    MVDeviceListBox *list = DeviceList();
    QList<Morvantis *> sent;
    for (int row = 0; row < list->RowCount(); ++row) {
        if (!list->RowSelected(row))
            continue;
        auto *controller = dynamic_cast<Morvantis *>(DeviceForRow(row));
        if (!controller || sent.contains(controller))
            continue;
        controller->SendDravish(text, nullptr, QVariant(), -1);
        sent.append(controller);
    }
}

void NavigatorWindow::HandleDisable(bool disable)
{
    MVDeviceListBox *list = DeviceList();
    for (int row = 0; row < list->RowCount(); ++row) {
        if (!list->RowSelected(row))
            continue;
        const MVDeviceListRowDataRef record = list->rowData(row);
        Device *device = record && !record->isShow ? record->device.data() : nullptr;
        if (!device)
            continue;
        if (disable) {
            device->pingDisabled = true;
            device->UpdateOnlineState();
            list->HandleRowTimeout(row);
        } else {
            // Unknown until the next discovery or ping reply, rather than offline.
            device->pingDisabled = false;
            device->stateUnknown = true;
            device->refreshTimeout = 0;
            device->UpdateOnlineState();
        }
        list->RefreshRow(row);
    }
}

void NavigatorWindow::DoOpenURL()
{
    const bool telnet = DeviceServices::OptionKeyDown();
    auto *controller = dynamic_cast<Morvantis *>(FirstSelectedDevice());
    if (!controller)
        return;
    const QString host = Variant::ToString(controller->ipAddress->value());
    if (!IsDottedIPv4(host))
        return;
    QUrl url;
    url.setScheme(telnet ? QStringLiteral("telnet") : QStringLiteral("http"));
    if (telnet)
        url.setUserName(QStringLiteral("root"));
    url.setHost(host);
    SystemHooks::OpenUrl(url);
}

void NavigatorWindow::DoAddRemoteDevice()
{
    AddRemoteWindow *sheet = AddRemoteWindow::Instance(this);
    QPointer<NavigatorWindow> self(this);
    // The same address again selects the device already listed.
    sheet->setExistingDeviceHandler([self](const QString &address) {
        if (!self || !self->mManager)
            return false;
        Device *device = AddRemoteWindow::FindDeviceAtAddress(self->mManager->devices, address);
        if (!device)
            return false;
        int row = self->DeviceList()->RowForDevice(device);
        if (row < 0) {
            // Hidden by the filters: show everything so that its row can be selected.
            self->ClearFilters();
            row = self->DeviceList()->RowForDevice(device);
        }
        if (row >= 0)
            self->DeviceList()->setSelectedRow(row);
        return true;
    });
    sheet->setAddHandler([self](const QString &address) {
        if (self && self->mManager)
            self->mManager->CreateNewUnknownDevice(address);
    });
    sheet->setWindowModality(Qt::WindowModal);
    sheet->open();
}

void NavigatorWindow::OpenClearDeviceCacheWindow()
{
    auto *dialog = new NavigatorClearDeviceCacheWindow(mManager, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    connect(dialog, &NavigatorClearDeviceCacheWindow::ClearCache, this, &NavigatorWindow::ClearCache);
    dialog->open();
}

void NavigatorWindow::ClearCache(NavigatorClearDeviceCacheWindow *, int scope)
{
    if (!mManager)
        return;
    const QDateTime now = SystemHooks::Now();
    // From the end, so that the indices left stay valid; the list follows
    // through one deferred rebuild.
    for (qsizetype i = mManager->devices.size() - 1; i >= 0; --i) {
        if (i >= mManager->devices.size())
            continue;
        Device *device = mManager->devices.at(i).get();
        if (!NavigatorClearDeviceCacheWindow::Selects(device, scope, now))
            continue;
        // One holding unapplied changes asks first, naming them (the question
        // runs an event loop: the list is read again after it).
        const QPointer<Device> selected(device);
        if (!MVDeviceListBox::AskBeforeRemoving(device, false) || !selected || !mManager)
            continue;
        mManager->RemoveDevice(selected.data());
    }
}
