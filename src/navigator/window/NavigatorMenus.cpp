// The Device menu of the navigator's bar and the device list's context menu:
// both name their items by tag or command, and every command finds its
// device again from the selection.
#include "navigator/window/NavigatorWindow.h"

#include "common/SystemHooks.h"
#include "common/values/Variant.h"
#include "controls/actions/ActionRegistry.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "controls/drawing/Pictures.h"
#include "controls/buttons/TagFilterButton.h"
#include "controls/lists/SuperListBox.h"
#include "device/Device.h"
#include "device/registry/DeviceManager.h"
#include "device/values/ValueController.h"
#include "navigator/devicelist/DeviceListCells.h"
#include "navigator/devicelist/MVDeviceListBox.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <functional>

namespace {

// Offers the device commands in two places, the menu bar and the list's context menu, and carries
// them out by name through RunCommand. MenuBarSelected refreshes the bar's items from the current
// selection, while ShowDeviceContextMenu selects the row under the pointer, builds a menu for it
// and passes most choices on to RunCommand. These numbers are the data of the context menu's items
// and share their range with the device tags 0 to 7, so a new one must stay outside that range or
// it would collide with a tag.
enum MenuTag : qint64 {
    kAddDevice = 10,
    kRemove = 11,
    kReboot = 12,
    kIdentify = 22,
    kSendCommand = 25,
    kSetPassword = 26,
    kUpdateFirmware = 27,
};

// Commands the navigator answers.
const QStringList kCommands = {
    QStringLiteral("DeviceAdd"),           QStringLiteral("DeviceRemove"),
    QStringLiteral("DeviceIdentify"),      QStringLiteral("DeviceSetPassword"),
    QStringLiteral("DeviceSendCommand"),   QStringLiteral("DeviceUpdateFirmware"),
    QStringLiteral("DeviceReboot"),        QStringLiteral("DeviceTag"),
    QStringLiteral("DeviceExportDevices"), QStringLiteral("DeviceImportDevices"),
    QStringLiteral("DeviceClearDeviceCache"), QStringLiteral("FileOpenWeb"),
    QStringLiteral("FileNew"),
};

} // namespace

// A name listed in kCommands also needs its branch in RunCommand, and the other way round: this
// answer comes from the list alone.
bool NavigatorWindow::HandlesCommand(const QString &name) const
{
    return kCommands.contains(name);
}

// The result says whether the name is known, not whether anything was done: a command its rule
// refuses, or a file chooser the user cancels, still gives true. The index matters to DeviceTag
// alone; the context menu passes -1 for the others.
bool NavigatorWindow::RunCommand(const QString &name, int index)
{
    // Each handler checks its rule again: a shortcut may outrun the enabling.
    const std::pair<const char *, std::function<void()>> deviceCommands[] = {
        {"DeviceAdd", [this] { DoAddRemoteDevice(); }},
        {"DeviceIdentify", [this] { if (MenuEnableIdentify()) HandleIdentify(nullptr); }},
        {"DeviceSetPassword", [this] { if (MenuEnableSetPassword()) HandleSetPassword(nullptr); }},
        {"DeviceSendCommand", [this] { if (MenuEnableSendCommand()) HandleSendCommand(nullptr); }},
        {"DeviceUpdateFirmware", [this] { if (MenuEnableUpdateFirmware()) HandleUpdateFirmware(nullptr); }},
        {"DeviceReboot", [this] { if (MenuEnableReboot()) HandleReboot(nullptr); }},
        {"DeviceClearDeviceCache", [this] { OpenClearDeviceCacheWindow(); }},
        {"FileOpenWeb", [this] { if (MenuEnableOpenWeb()) HandleOpenWeb(nullptr); }},
        {"FileNew", [this] { if (MenuEnableNewShow()) ShowNewShowDialog(); }},
    };
    for (const auto &[command, run] : deviceCommands) {
        if (name == QLatin1String(command)) {
            run();
            return true;
        }
    }
    // An index outside 0 to 7, such as -1, is turned away in SetTag, so the command then changes
    // nothing.
    if (name == QLatin1String("DeviceTag")) {
        HandleSetTag(index, nullptr);
        return true;
    }
    if (name == QLatin1String("DeviceRemove")) {
        DeviceList()->DoDelete();
        return true;
    }
    if (name == QLatin1String("DeviceExportDevices") || name == QLatin1String("DeviceImportDevices")) {
        const bool save = name == QLatin1String("DeviceExportDevices");
        SystemHooks::FileChooser chooser;
        chooser.filter = QStringLiteral("CSV File (*.csv)");
        if (save) {
            chooser.kind = SystemHooks::FileChooser::Kind::Save;
            chooser.title = QStringLiteral("Export Device List");
            chooser.prompt = QStringLiteral("Choose where to save the device list:");
            chooser.suggestedName = QStringLiteral("Devices.csv");
        } else {
            chooser.title = QStringLiteral("Import Devices");
            chooser.prompt = QStringLiteral("Choose a device list to import:");
        }
        const QString file = SystemHooks::ChooseFile(chooser);
        // An empty name means no file was chosen; the command still counts as handled.
        if (file.isEmpty())
            return true;
        if (save)
            ExportDevices(file);
        else
            ImportDevices(file);
        return true;
    }
    return false;
}

// Brings enabling, captions and check marks in line with the selection. An item that has no
// registered action is skipped.
void NavigatorWindow::MenuBarSelected()
{
    Device *device = FirstSelectedDevice();
    const std::pair<const char *, bool> items[] = {
        {"DeviceAdd", true},
        {"DeviceRemove", device != nullptr},
        {"DeviceIdentify", MenuEnableIdentify()},
        {"DeviceSetPassword", MenuEnableSetPassword()},
        {"DeviceSendCommand", MenuEnableSendCommand()},
        {"DeviceUpdateFirmware", MenuEnableUpdateFirmware()},
        {"DeviceReboot", MenuEnableReboot()},
        {"DeviceClearDeviceCache", true},
        {"FileOpenWeb", MenuEnableOpenWeb()},
    };
    for (const auto &[name, enabled] : items) {
        if (QAction *action = ActionRegistry::Action(QLatin1String(name)))
            action->setEnabled(enabled);
    }
    // Remove names the device (its pending name, as the inspector holds it);
    // Export says whether the filters hide some.
    if (QAction *action = ActionRegistry::Action(QStringLiteral("DeviceRemove")))
        action->setText(device ? QStringLiteral("Remove \"%1\"…").arg(Variant::ToString(device->deviceName->userValue()))
                               : QStringLiteral("Remove Device…"));
    if (QAction *action = ActionRegistry::Action(QStringLiteral("DeviceExportDevices"))) {
        action->setEnabled(DeviceList()->RowCount() > 0);
        // Compares counts: with 12 devices known and 9 visible the item reads "Export Visible
        // Devices…", with 12 visible "Export All Devices…". Without a manager it takes the first
        // wording.
        const bool all = mManager && mVisibleDevices.size() == mManager->devices.size();
        action->setText(all ? QStringLiteral("Export All Devices…") : QStringLiteral("Export Visible Devices…"));
    }
    // The new-show item says what it would make.
    if (QAction *action = ActionRegistry::Action(QStringLiteral("FileNew"))) {
        const bool newShow = MenuEnableNewShow();
        action->setEnabled(newShow);
        action->setText(newShow ? QStringLiteral("New Show…") : QStringLiteral("New…"));
    }
    CheckViewMenu();
    for (int i = 0; i < 8; ++i) {
        if (QAction *action = ActionRegistry::Action(QStringLiteral("DeviceTag"), i)) {
            action->setEnabled(device != nullptr);
            action->setCheckable(true);
            // Item 0 stands for no tag. A device tagged 3 checks item 3, and one with a value out
            // of range, such as 9, checks item 0. With no device the value is -1, which equals no
            // item, so all eight are unchecked.
            const qint64 tag = device ? (device->tag >= 1 && device->tag <= 7 ? device->tag : 0) : -1;
            action->setChecked(tag == i);
        }
    }
}

void NavigatorWindow::DoOpenSelectedDevices()
{
    QList<int> rows = DeviceList()->SelectedRows();
    // The windows open in the order of the rows from top to bottom, whatever order the selection
    // was reported in. The devices are looked up before the first window opens, since row numbers
    // may shift after that; a QPointer turns null if its device is destroyed meanwhile.
    std::sort(rows.begin(), rows.end());
    QList<QPointer<Device>> devices;
    for (int row : rows) {
        if (Device *device = DeviceForRow(row))
            devices.append(device);
    }
    // A window opened by one device may change the list; each is checked again.
    for (const QPointer<Device> &device : devices) {
        if (device)
            device->OpenEditorWindow();
    }
}

void NavigatorWindow::HandleSetTag(qint64 tag, Device *device)
{
    SetTag(TargetDevice(device), tag);
}

// Takes 0 to clear the tag and 1 to 7 to set one; any other value, or no device, leaves everything
// as it was.
void NavigatorWindow::SetTag(Device *device, qint64 tag)
{
    if (!device || tag < 0 || tag > 7)
        return;
    device->tag = tag;
    // The tag counts are recounted even while the window skips a category.
    const qint64 excluded = mExcludeFromCounting;
    // The setting is changed only for this one recount and put back right after, so the category
    // the window was skipping is skipped again.
    mExcludeFromCounting = DeviceFilter::kCountAll;
    UpdateFilterAvailability();
    mExcludeFromCounting = excluded;
    // A device the filters hide has no row to redraw, though its tag is set all the same.
    const int row = DeviceList()->RowForDevice(device);
    if (row >= 0)
        DeviceList()->RefreshRow(row);
}

// Writes the visible devices in the manager's order, not in the order the list shows them. Without
// a manager it returns false with no message; a failed write gives false and a message.
bool NavigatorWindow::ExportDevices(const QString &file)
{
    if (!mManager)
        return false;
    QList<std::shared_ptr<Device>> list;
    for (const std::shared_ptr<Device> &device : std::as_const(mManager->devices)) {
        if (mVisibleDevices.contains(device.get()))
            list.append(device);
    }
    const bool written = mManager->DatabaseWrite(file, &list);
    if (!written) {
        SystemHooks::Message message;
        message.icon = SystemHooks::MessageIcon::Caution;
        message.text = QStringLiteral("The devices could not be exported to \"%1\".").arg(file);
        SystemHooks::ShowMessage(message);
    }
    return written;
}

void NavigatorWindow::ImportDevices(const QString &file)
{
    if (mManager)
        mManager->DatabaseRead(file);
    UpdateDeviceList();
}

void NavigatorWindow::ShowDeviceContextMenu(const QPoint &pos)
{
    MVDeviceListBox *list = DeviceList();
    // A right click into a window of an application in the back brings it forward.
    if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != this)
        MorvantisUIHelpers::BringAppFrontmost();
    // The position is relative to the list's viewport, as the mapping to the screen further down
    // also expects. Below the last row there is no device, and the menu then offers Add New Device
    // alone.
    const int row = list->RowFromY(pos.y());
    Device *pointer = row >= 0 && row < list->RowCount() ? DeviceForRow(row) : nullptr;
    // A right press on a row selects that row alone, so the name, the check
    // mark and the target of every command are one device.
    if (pointer) {
        // This has to come before the items are added: the MenuEnable calls below are given no
        // device.
        list->setSelectedRow(row);
    }
    QMenu menu(this);
    menu.setAccessibleName(QStringLiteral("Device menu"));
    auto add = [&menu](const QString &caption, qint64 tag, bool enabled) {
        QAction *action = menu.addAction(caption);
        action->setData(tag);
        action->setEnabled(enabled);
        return action;
    };
    add(QStringLiteral("Add New Device…"), kAddDevice, true);
    if (pointer) {
        const QString name = Variant::ToString(pointer->deviceName->userValue());
        add(QStringLiteral("Remove \"%1\"…").arg(name), kRemove, true);
        menu.addSeparator();
        add(QStringLiteral("Identify…"), kIdentify, MenuEnableIdentify());
        add(QStringLiteral("Set Password…"), kSetPassword, MenuEnableSetPassword());
        add(QStringLiteral("Send Command…"), kSendCommand, MenuEnableSendCommand());
        add(QStringLiteral("Update Firmware…"), kUpdateFirmware, MenuEnableUpdateFirmware());
        add(QStringLiteral("Reboot…"), kReboot, MenuEnableReboot());
        menu.addSeparator();
        // A disabled heading for the tag items after it; it carries no data.
        menu.addAction(QStringLiteral("Tag"))->setEnabled(false);
        const qint64 tag = pointer->tag >= 1 && pointer->tag <= 7 ? pointer->tag : 0;
        for (int i = 0; i < 8; ++i) {
            QAction *action = add(i == 0 ? QStringLiteral("None") : DeviceListCells::TagName(i), i, true);
            action->setIcon(Pictures::Icon(TagFilterButton::IconName(i)));
            action->setCheckable(true);
            action->setChecked(tag == i);
        }
    }
    // A runner, if set, takes the place of exec() and returns the chosen item, or null for none.
    // The item belongs to the menu, so it may be used only while the menu is in scope.
    QAction *chosen = contextMenuRunner ? contextMenuRunner(&menu) : menu.exec(list->viewport()->mapToGlobal(pos));
    // Validity is tested rather than the number, because "None" carries 0 and is a real choice.
    if (!chosen || !chosen->data().isValid())
        return;
    switch (chosen->data().toLongLong()) {
    case kAddDevice:
        DoAddRemoteDevice();
        break;
    case kRemove:
        // Going through RunCommand gives the choice the same handling as the menu bar, including
        // the second check of the rule where a command has one.
        RunCommand(QStringLiteral("DeviceRemove"), -1);
        break;
    case kReboot:
        RunCommand(QStringLiteral("DeviceReboot"), -1);
        break;
    case kIdentify:
        RunCommand(QStringLiteral("DeviceIdentify"), -1);
        break;
    case kSendCommand:
        RunCommand(QStringLiteral("DeviceSendCommand"), -1);
        break;
    case kSetPassword:
        RunCommand(QStringLiteral("DeviceSetPassword"), -1);
        break;
    case kUpdateFirmware:
        RunCommand(QStringLiteral("DeviceUpdateFirmware"), -1);
        break;
    default:
        // The tag items end up here: choosing the one with data 3 calls HandleSetTag(3, nullptr),
        // and TargetDevice then finds the device. The range test keeps any other number from being
        // taken for a tag.
        if (const qint64 tag = chosen->data().toLongLong(); tag >= 0 && tag <= 7)
            HandleSetTag(tag, nullptr);
        break;
    }
}
