// The navigator's device commands from its menus: the rules that enable them,
// and what reaches the device, the hooks and the user.
#include "DeviceDouble.h"
#include "MVHTTPSocketTestAccess.h"
#include "MulticastListener.h"
#include "NavigatorFixture.h"
#include "PrivateNetwork.h"
#include "TestSupport.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperRadioButton.h"
#include "controls/actions/ActionRegistry.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/TagFilterButton.h"
#include "device/Touchscreen.h"
#include "device/UnknownDevice.h"
#include "device/controller/Morvantis.h"
#include "device/node/Node.h"
#include "navigator/devicelist/NavigatorClearDeviceCacheWindow.h"
#include "navigator/devicelist/SendCommandWindow.h"
#include "navigator/window/AddRemoteWindow.h"
#include "navigator/window/IdentifyWindow.h"

#include <QAction>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>

namespace {

// The helpers need the window that Open() creates, so the tests add their devices first, call
// Open() and then use these. Both helpers work on the live window, not on a copy of its state.
class Actions : public NavigatorFixture
{
protected:
    // The context menu's enabled commands.
    QStringList ContextMenuState(int row)
    {
        QStringList on;
        // The runner stands in for showing the menu, so the entries are read while the menu exists
        // and no popup blocks the test. What counts is an enabled entry that ends in "…" and does
        // not start with "Add" or "Remove".
        window->contextMenuRunner = [&](QMenu *menu) -> QAction * {
            for (QAction *action : menu->actions())
                if (action->isEnabled() && action->text().endsWith("…") && !action->text().startsWith("Add")
                    && !action->text().startsWith("Remove"))
                    on.append(action->text());
            // Null is also what QMenu::exec returns for a dismissed menu: no command is chosen.
            return nullptr;
        };
        window->ShowDeviceContextMenu(List()->CellRect(row, 0).center());
        return on;
    }
    // Finds an open dialog by its type, or null if there is none. A closed dialog still waiting
    // for its deletion could be found too, so a test that opens the same kind twice calls
    // FlushDeletes() in between.
    template <typename T> T *Sheet() const { return window->findChild<T *>(); }
};

} // namespace

TEST_F(Actions, MenuRulesAnswerForTheFirstSelectedRowsDevice)
{
    // One device with the entries expected for it: menus is compared with MenuState(), context
    // with ContextMenuState(). QStringList compares in order, so both lists must follow the order
    // of the menu entries.
    struct Case
    {
        const char *name;
        Device *device;
        QStringList menus;
        QStringList context;
    };
    Morvantis *online = Add<Morvantis>("C1", Device::kStateOnline);
    Morvantis *noSocket = Add<Morvantis>("C2", Device::kStateLiveConnectionClosed);
    Morvantis *oldFirmware = Add<Morvantis>("C3", Device::kStateFirmwareTooOld);
    Morvantis *offline = Add<Morvantis>("C5", Device::kStateOffline);
    Morvantis *first = Add<Morvantis>("C8", Device::kStateFirstGeneration, 10);
    Node *node = Add<Node>("N1", Device::kStateOnline);
    Node *oldNode = Add<Node>("N3", Device::kStateFirmwareTooOld);
    Touchscreen *screen = Add<Touchscreen>("T1", Device::kStateOnline);
    UnknownDevice *unknown = Add<UnknownDevice>("U", Device::kStateOnline);
    Open();
    window->show();
    const QStringList all { "Identify…", "Set Password…", "Send Command…", "Update Firmware…", "Reboot…" };
    // The order of the rows matters: cases[0], the online controller, and cases[5], the online
    // node, are used again below by index. Compared with state 1, a controller in state 3 loses
    // just SetPassword, while a node in state 3 keeps just UpdateFirmware. A touchscreen has no
    // Reboot.
    const Case cases[] = {
        { "controller state 1", online,
          { "Identify", "SetPassword", "SendCommand", "UpdateFirmware", "Reboot", "OpenWeb", "New Show…" }, all },
        { "controller state 2", noSocket, { "New Show…" }, {} },
        { "controller state 3", oldFirmware,
          { "Identify", "SendCommand", "UpdateFirmware", "Reboot", "OpenWeb", "New Show…" },
          { "Identify…", "Send Command…", "Update Firmware…", "Reboot…" } },
        { "controller state 5", offline, { "New Show…" }, {} },
        { "first generation, state 8", first, { "Identify", "SendCommand", "Reboot", "New… (off)" },
          { "Identify…", "Send Command…", "Reboot…" } },
        { "node state 1", node, { "Identify", "UpdateFirmware", "Reboot", "New… (off)" },
          { "Identify…", "Update Firmware…", "Reboot…" } },
        { "node state 3", oldNode, { "UpdateFirmware", "New… (off)" }, { "Update Firmware…" } },
        { "touchscreen", screen, { "Identify", "UpdateFirmware", "OpenWeb", "New… (off)" },
          { "Identify…", "Update Firmware…" } },
        { "unknown device", unknown, { "New… (off)" }, {} },
    };
    // With no row selected the result is the same as for the unknown device: no device command is
    // enabled.
    EXPECT_EQ(MenuState(), QStringList({ "New… (off)" }));
    for (const Case &c : cases) {
        // The cases share the same two checks, so a failure needs the case's name to be told
        // apart.
        SCOPED_TRACE(c.name);
        Select(c.device);
        EXPECT_EQ(MenuState(), c.menus);
        EXPECT_EQ(ContextMenuState(RowOf(c.device)), c.context);
    }

    // A show row answers for its controller; of two rows the first counts.
    const int show = AddShowRow(online);
    List()->setSelectedRow(show);
    EXPECT_EQ(MenuState(), cases[0].menus);
    // Clears the selection first, because setRowSelected adds to it and the show row would
    // otherwise still count.
    List()->setSelectedRow(-1);
    // Which of the two rows is higher depends on the list's sorting, so it is worked out here. The
    // rows are looked up again because the show row has shifted those below it.
    const int top = std::min(RowOf(node), RowOf(online)), bottom = std::max(RowOf(node), RowOf(online));
    List()->setRowSelected(top, true);
    List()->setRowSelected(bottom, true);
    // The upper row decides, whatever was selected first. If the node is at row 2 and the
    // controller at row 5, the node's menus from cases[5] are expected.
    EXPECT_EQ(MenuState(), window->DeviceForRow(top) == node ? cases[5].menus : cases[0].menus);
}

TEST_F(Actions, ShowRowAndOfflineRules)
{
    Morvantis *stage = Add<Morvantis>("Stage", Device::kStateOnline);
    Open();
    // Taken before the show rows are added and used after, so the test counts on show rows being
    // inserted below their controller.
    const int controllerRow = RowOf(stage);
    AddShowRow(stage, false);
    const int active = AddShowRow(stage, true);
    const int other = active + 1; // pushed down by the active one

    // Asks the window again at each call, so the answer follows the current selection. The names
    // come back in the order of the table, which the expected lists have to keep.
    auto rules = [&] {
        QStringList on;
        const std::pair<const char *, bool> answers[] = {
            { "delete", window->MenuEnableDeleteShow() },    { "activate", window->MenuEnableSetActive() },
            { "rename", window->MenuEnableRenameShow() },    { "download", window->MenuEnableDownloadShow() },
            { "upload", window->MenuEnableUploadShow() },    { "disable", window->MenuEnableDisable() },
            { "active ✓", window->MenuCheckedSetActive() }, { "offline ✓", window->MenuCheckedDisable() },
        };
        for (const auto &[name, yes] : answers)
            if (yes)
                on.append(QString::fromUtf8(name));
        return on;
    };
    EXPECT_EQ(rules(), QStringList());
    List()->setSelectedRow(controllerRow);
    // A controller row has no show to delete, activate, rename or download, but it can receive an
    // upload and be taken offline.
    EXPECT_EQ(rules(), QStringList({ "upload", "disable" }));
    List()->setSelectedRow(other);
    // An inactive show allows all six commands and has no check mark.
    EXPECT_EQ(rules(), QStringList({ "delete", "activate", "rename", "download", "upload", "disable" }));
    List()->setSelectedRow(active);
    // The active show can be neither deleted nor activated again; in exchange its check mark is
    // on.
    EXPECT_EQ(rules(), QStringList({ "rename", "download", "upload", "disable", "active ✓" }));
    // Two rows: only the rules without a count stay.
    List()->setRowSelected(other, true);
    EXPECT_EQ(rules(), QStringList({ "disable", "active ✓" }));

    // Offline mode on the selected devices, and back to an unknown state.
    List()->setSelectedRow(controllerRow);
    // The change must be visible on the device as soon as the call returns: no events are
    // processed before the checks.
    window->HandleDisable(true);
    EXPECT_TRUE(stage->pingDisabled);
    EXPECT_EQ(stage->onlineState, Device::kStatePingDisabled);
    EXPECT_TRUE(window->MenuCheckedDisable());
    window->HandleDisable(false);
    EXPECT_FALSE(stage->pingDisabled);
    // Leaving offline mode does not bring back the earlier online state. The device becomes
    // unknown, with refreshTimeout at 0.
    EXPECT_EQ(stage->onlineState, Device::kStateUnknown);
    EXPECT_EQ(stage->refreshTimeout, 0);
}

TEST_F(Actions, RebootPasswordFirmwareAndWebGoToTheTarget)
{
    Morvantis *stage = Add<Morvantis>("Stage", Device::kStateOnline);
    Touchscreen *lobby = Add<Touchscreen>("Lobby", Device::kStateOnline);
    // Holds the adjustments of the timer semaphore and, as a 0, the moment the password dialog
    // opens, so that one list shows the order of both.
    QList<int> semaphore;
    QList<Morvantis *> passwordAsked;
    NavigatorHooks::SetTimerSemaphoreAdjuster([&](int delta) { semaphore.append(delta); });
    NavigatorHooks::SetChangePasswordOpener([&](Morvantis *controller) {
        passwordAsked.append(controller);
        semaphore.append(0); // the dialog is open here
    });
    QList<std::pair<Device *, QString>> firmware;
    DeviceServices::SetFirmwareUpdateStarter([&](Device *device, const QString &file) { firmware.append({ device, file }); });
    bool option = false;
    // The query reads the variable at each call, so setting option changes how the next command
    // behaves, as if the key were held down.
    DeviceServices::SetOptionKeyQuery([&] { return option; });
    Open();
    window->show();

    // Nothing selected: nothing happens.
    for (const char *name : { "DeviceReboot", "DeviceSetPassword", "DeviceUpdateFirmware", "FileOpenWeb" })
        window->RunCommand(QLatin1String(name), -1);
    // With null these methods fall back to the selected device, and here there is none. The web
    // command has no check of its own in this block: the later comparison of openedUrls with
    // exactly two entries covers it.
    window->HandleReboot(nullptr);
    window->HandleSetPassword(nullptr);
    window->HandleUpdateFirmware(nullptr);
    window->HandleOpenWeb(nullptr);
    EXPECT_TRUE(hooks.messages.isEmpty());
    EXPECT_TRUE(passwordAsked.isEmpty());
    EXPECT_TRUE(firmware.isEmpty());

    // A show row stands for its controller.
    List()->setSelectedRow(AddShowRow(stage));
    window->RunCommand(QStringLiteral("DeviceReboot"), -1);
    option = true;
    window->RunCommand(QStringLiteral("DeviceReboot"), -1);
    // The same command asks two different questions: a plain reboot at first, and a reset to
    // factory defaults once option is true.
    ASSERT_EQ(hooks.messages.size(), 2);
    EXPECT_EQ(hooks.messages[0].text, "Do you want to reboot this Morvantis?");
    EXPECT_EQ(hooks.messages[1].text, "Do you want to reset this Morvantis to Factory Defaults?");
    window->RunCommand(QStringLiteral("DeviceSetPassword"), -1);
    EXPECT_EQ(passwordAsked, QList<Morvantis *>({ stage }));
    // Read as a sequence: 1 raises the semaphore, 0 is the open dialog, -1 lowers it again.
    // Lowering it before the dialog opened would give 1, -1, 0.
    EXPECT_EQ(semaphore, QList<int>({ 1, 0, -1 }));
    window->RunCommand(QStringLiteral("DeviceUpdateFirmware"), -1);
    ASSERT_EQ(firmware.size(), 1);
    EXPECT_EQ(firmware[0].first, stage);
    // The menu command starts the update with the device alone; the file name stays empty.
    EXPECT_TRUE(firmware[0].second.isEmpty());

    // The controller's address as typed in the browser, or telnet with Option.
    window->DoOpenURL();
    // Until here option is still true from the reboot, so the call above gives the telnet address
    // and the next one the http address.
    option = false;
    window->DoOpenURL();
    // A host name in ipAddress opens nothing: DoOpenURL runs three times in this block, yet two
    // addresses are expected.
    stage->ipAddress->setValue(QStringLiteral("stage.local"));
    window->DoOpenURL();
    EXPECT_EQ(hooks.openedUrls, QList<QUrl>({ QUrl("telnet://root@10.0.0.1"), QUrl("http://10.0.0.1") }));

    // A touchscreen: no reboot, no password; a pane passes its device itself.
    hooks.messages.clear();
    hooks.openedUrls.clear();
    Select(lobby);
    window->HandleReboot(nullptr);
    window->RunCommand(QStringLiteral("DeviceSetPassword"), -1);
    // Passing the touchscreen directly does not get round the rule: the count of password requests
    // stays at 1, the one from the controller earlier.
    window->HandleSetPassword(lobby);
    window->RunCommand(QStringLiteral("FileOpenWeb"), -1);
    EXPECT_TRUE(hooks.messages.isEmpty());
    EXPECT_EQ(passwordAsked.size(), 1);
    EXPECT_EQ(hooks.openedUrls, QList<QUrl>({ QUrl("http://10.0.0.2") }));
    // The touchscreen is still selected, so this shows that a device passed in takes precedence
    // over the selection.
    window->HandleSetPassword(stage);
    EXPECT_EQ(passwordAsked, QList<Morvantis *>({ stage, stage }));
    window->HandleUpdateFirmware(stage);
    EXPECT_EQ(firmware.last().first, stage);
}

TEST_F(Actions, ATagRecountsTheTagButtonsEvenWhileTheirCategoryIsSkipped)
{
    Touchscreen *a = Add<Touchscreen>("A", Device::kStateOnline);
    a->tag = 1;
    Add<Touchscreen>("B", Device::kStateOnline)->tag = 1;
    Open();
    // Filtering by red skips the tag counts while the category widens.
    QTest::mouseClick(window->FilterTagButton(0), Qt::LeftButton);
    // Makes sure the click really caused a count to be skipped; without that the rest of the test
    // would prove nothing.
    ASSERT_NE(window->excludeFromCounting(), DeviceFilter::kCountAll);
    const qint64 excluded = window->excludeFromCounting();
    // The buttons count from 0 and the tags from 1, so button 4 belongs to tag 5. Both devices
    // have tag 1, so it starts out disabled.
    EXPECT_FALSE(window->FilterTagButton(4)->isEnabled());
    Select(a);
    // The second argument carries the tag for this command; commands that take no value get -1.
    window->RunCommand(QStringLiteral("DeviceTag"), 5);
    EXPECT_EQ(a->tag, 5);
    EXPECT_TRUE(window->FilterTagButton(4)->isEnabled());
    // The button became enabled although the set of skipped counts is the same as before, so the
    // recount did not come from a change of filter.
    EXPECT_EQ(window->excludeFromCounting(), excluded);
    window->HandleSetTag(0, a);
    EXPECT_EQ(a->tag, 0);
}

namespace {

// Counts the manager's list notifications.
class ListUpdates : public DeviceManagerDelegate
{
public:
    void DeviceChangedState(Device *) override { }
    // The one notification that matters here. The others are empty because the interface is
    // implemented as a whole.
    void DeviceListUpdated() override { ++count; }
    void DeviceTimedOut(Device *) override { }
    void DeviceUpdated(Device *) override { }
    void EnableNoDevicesMessage() override { }
    int count = 0;
};

} // namespace

TEST_F(Actions, ClearDeviceCacheScopesAtAStoppedClock)
{
    // Mid-month, so that a month back and forth is the same day.
    const QDateTime now(QDate(2026, 3, 15), QTime(12, 0));
    // The ages below lie exactly on a limit or one second past it, so a running clock would move
    // the devices across it.
    hooks.setNow(now);
    // An invalid lastSeen stands for a device that was never seen. The field online is independent
    // of the age, so that the two criteria can be told apart.
    struct Seen
    {
        const char *name;
        QDateTime lastSeen;
        bool online;
    };
    // Each limit has a pair around it. For one month these are February 15 at 12:00:00, which is
    // not yet too old, and 11:59:59, which is. The year pair is online, the month pair offline.
    const Seen devices[] = {
        { "never", QDateTime(), false },
        { "month", now.addMonths(-1), false },
        { "monthPlus", now.addMonths(-1).addSecs(-1), false },
        { "year", now.addMonths(-12), true },
        { "yearPlus", now.addMonths(-12).addSecs(-1), true },
        { "fresh", now, true },
    };
    // Scope 0 removes all devices, 1 the offline ones, 2 those not seen for more than a month and
    // 3 those not seen for more than a year; 4 and -1 remove nothing. For 2 and 3 being online
    // does not protect a device: yearPlus goes in both. A device never seen counts as older than
    // either limit. The names are in alphabetical order to match the sorted result.
    const std::pair<int, QStringList> scopes[] = {
        { 0, { "fresh", "month", "monthPlus", "never", "year", "yearPlus" } },
        { 1, { "month", "monthPlus", "never" } },
        { 2, { "monthPlus", "never", "year", "yearPlus" } },
        { 3, { "never", "yearPlus" } },
        { 4, {} },
        { -1, {} },
    };
    for (const auto &[scope, removed] : scopes) {
        SCOPED_TRACE(scope);
        // The window of the previous round goes before its devices are dropped, so that it does
        // not outlive the rows it shows.
        window.reset();
        manager->devices.clear();
        for (const Seen &seen : devices) {
            Touchscreen *device = Add<Touchscreen>(QLatin1String(seen.name),
                                                   seen.online ? Device::kStateOnline : Device::kStateOffline);
            device->lastSeen = seen.lastSeen;
        }
        Open();
        ListUpdates updates;
        // Registered after Open(), so that adding the devices and building the window do not
        // count; the same goes for the number of rebuilds taken next.
        manager->AddDeviceManagerDelegate(&updates);
        const int rebuilds = window->rebuildCount();
        window->ClearCache(nullptr, scope);
        QStringList left, gone;
        // Starts with all names and strikes out those still in the manager, which leaves the
        // removed ones.
        for (const Seen &seen : devices)
            gone.append(QLatin1String(seen.name));
        for (const auto &device : manager->devices)
            left.append(device->deviceName->value().toString());
        for (const QString &name : left)
            gone.removeAll(name);
        gone.sort();
        EXPECT_EQ(gone, removed);
        // The manager notifies once for each removed device: six times for scope 0.
        EXPECT_EQ(updates.count, removed.size());
        // The list follows in one rebuild.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // The notifications are merged: six of them for scope 0 still make one rebuild. With
        // nothing removed there is none.
        EXPECT_EQ(window->rebuildCount(), rebuilds + (removed.isEmpty() ? 0 : 1));
        EXPECT_EQ(List()->RowCount(), left.size());
        // The delegate is local to this round, so it must be taken off before it is destroyed, or
        // the manager would keep a dangling pointer.
        manager->RemoveDeviceManagerDelegate(&updates);
    }
}

TEST_F(Actions, ClearDeviceCacheFromTheMenu)
{
    Add<Touchscreen>("Here", Device::kStateOnline);
    Add<Touchscreen>("Gone", Device::kStateOffline);
    Open();
    window->show();
    window->RunCommand(QStringLiteral("DeviceClearDeviceCache"), -1);
    auto *dialog = Sheet<NavigatorClearDeviceCacheWindow>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // A window-modal dialog blocks its parent window while RunCommand has already returned, so the
    // test can press the buttons itself.
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    dialog->CancelButton()->click();
    EXPECT_EQ(manager->devices.size(), 2);
    // Deletes the cancelled dialog now; otherwise the next Sheet() could return it instead of the
    // new one.
    FlushDeletes();

    window->RunCommand(QStringLiteral("DeviceClearDeviceCache"), -1);
    dialog = Sheet<NavigatorClearDeviceCacheWindow>();
    ASSERT_NE(dialog, nullptr);
    dialog->RemoveOfflineButton()->click();
    dialog->OKButton()->click();
    ASSERT_EQ(manager->devices.size(), 1);
    EXPECT_EQ(manager->devices[0]->deviceName->value().toString(), "Here");
}

TEST_F(Actions, AddDeviceCreatesThePlaceholderOnceAndSelectsItAfterwards)
{
    Add<Touchscreen>("Lobby", Device::kStateOnline);
    Open();
    window->show();
    QTest::mouseClick(window->Button("AddDeviceButton"), Qt::LeftButton);
    AddRemoteWindow *sheet = Sheet<AddRemoteWindow>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    QTest::keyClicks(sheet->IPField(), QStringLiteral("HTTPS://stage-controller.local/"));
    QTest::keyClicks(sheet->PortField(), QStringLiteral("8080"));
    sheet->OKButton()->click();
    ASSERT_EQ(manager->devices.size(), 2);
    // The new device is last in the manager's list. The raw pointer stays usable for the rest of
    // the test because the device is not removed.
    Device *added = manager->devices.last().get();
    EXPECT_NE(dynamic_cast<UnknownDevice *>(added), nullptr);
    EXPECT_EQ(added->externalAddress->value().toString(), "stage-controller.local:8080");
    // The row does not have to exist as soon as the sheet closes, so the test waits for it.
    ASSERT_TRUE(TestSupport::waitFor([&] { return RowOf(added) >= 0; }));
    FlushDeletes();

    // The same address again, in other letters, from the Device menu: no second
    // placeholder; its row is selected and inspected, even behind a filter.
    window->Checkbox("FilterConnectedCheckbox")->click();
    // Confirms that the filter hides the placeholder; otherwise the selection below would not show
    // that a hidden row is brought back.
    ASSERT_LT(RowOf(added), 0);
    window->RunCommand(QStringLiteral("DeviceAdd"), -1);
    sheet = Sheet<AddRemoteWindow>();
    ASSERT_NE(sheet, nullptr);
    // The second sheet starts empty and does not keep the address typed before.
    EXPECT_TRUE(sheet->IPField()->text().isEmpty());
    QTest::keyClicks(sheet->IPField(), QStringLiteral("Stage-Controller.LOCAL"));
    QTest::keyClicks(sheet->PortField(), QStringLiteral("8080"));
    sheet->OKButton()->click();
    EXPECT_EQ(manager->devices.size(), 2);
    EXPECT_EQ(window->FirstSelectedDevice(), added);
    EXPECT_EQ(window->inspectedDevice(), added);
    EXPECT_EQ(window->DetailsLabel()->text(), "Unknown Device");
}

// ---- On the network

namespace {

// Adds a network of its own to each test. Its setup can fail, so the tests check network.error()
// before anything else.
class ActionsOnTheNetwork : public Actions
{
protected:
    PrivateNetwork network;
};

} // namespace

TEST_F(ActionsOnTheNetwork, SendCommandReachesEachSelectedControllerOnce)
{
    ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    Morvantis *a = Add<Morvantis>("Alpha", Device::kStateOnline);
    Morvantis *b = Add<Morvantis>("Bravo", Device::kStateOnline);
    Node *node = Add<Node>("Rack", Device::kStateOnline);
    // Both controllers get the address of the same double, so its record holds the requests of
    // both and the expected count is 2.
    for (Morvantis *controller : { a, b })
        controller->externalAddress->setValue(device.address());
    Open();
    window->show();
    // Alpha's row, one of its show rows, Bravo's and a node's.
    const int show = AddShowRow(a);
    // The row numbers are read after the show row was inserted; earlier ones could be off by one.
    for (int row : { RowOf(a), show, RowOf(b), RowOf(node) })
        List()->setRowSelected(row, true);
    window->RunCommand(QStringLiteral("DeviceSendCommand"), -1);
    SendCommandWindow *sheet = Sheet<SendCommandWindow>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    // The prompt names just the first selected device, although the command goes to both
    // controllers.
    EXPECT_EQ(sheet->PromptLabel()->text(), QStringLiteral("Dravish to send to %1:")
                                                .arg(window->FirstSelectedDevice()->deviceName->value().toString()));
    QTest::keyClicks(sheet->CmdField(), QStringLiteral("GO 1"));
    sheet->SendButton()->click();

    // Counts by path and text, so other requests of the controllers in the same record do not
    // matter.
    auto commands = [&](const QString &text) {
        int n = 0;
        for (const QJsonObject &entry : device.record())
            if (entry.value("path").toString() == "/exe.cgi" && entry.value("command").toString() == text)
                ++n;
        return n;
    };
    ASSERT_TRUE(TestSupport::waitFor([&] { return commands("GO 1") >= 2; }));
    // Each request has a connection of its own, so a later one may overtake
    // it: once every request of both controllers is answered, all are here.
    ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(*a));
    ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(*b));
    // Four selected rows give two commands: the show row leads to Alpha again and the node takes
    // none. The wait above accepts two or more, so a duplicate is caught here.
    EXPECT_EQ(commands("GO 1"), 2);
    const QJsonObject go = device.waitForRecord([](const QJsonObject &entry) {
        return entry.value("command").toString() == "GO 1";
    });
    EXPECT_EQ(go.value("user").toVariant().toString(), "-1");

    // Nodes alone: nothing goes out, nothing is said.
    List()->setSelectedRow(RowOf(node));
    window->DoSendCommand(QStringLiteral("NONE"));
    // That nothing was sent can be judged only once the open requests are answered; a count taken
    // at once could miss a command still on its way.
    ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(*a));
    ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(*b));
    EXPECT_EQ(commands("NONE"), 0);
    EXPECT_TRUE(hooks.messages.isEmpty());
}

TEST_F(ActionsOnTheNetwork, IdentifyFromTheMenuStartsAndTheSheetStops)
{
    ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
    QList<QByteArray> heard;
    MulticastListener listener([&](const QList<QByteArray> &parts) {
        // A datagram arrives in three parts, the last of which is the payload in hex; lines of
        // another shape are ignored.
        if (parts.size() == 3)
            heard.append(QByteArray::fromHex(parts[2]));
    });
    ASSERT_TRUE(listener.start(MulticastListener::kDravishGroupListener, { QStringLiteral("127.0.0.1") }))
        << qPrintable(listener.errorString());
    // A multicast datagram sent before the group is joined is lost, so the command must wait for
    // this.
    ASSERT_TRUE(listener.waitForJoined()) << listener.readAllStandardError().constData();
    Morvantis *stage = Add<Morvantis>("Stage", Device::kStateOnline);
    stage->serial = QStringLiteral("10456");
    Open();
    window->show();
    List()->setSelectedRow(AddShowRow(stage));
    window->RunCommand(QStringLiteral("DeviceIdentify"), -1);
    ASSERT_TRUE(listener.waitFor([&] { return !heard.isEmpty(); }));
    // The message carries the controller's serial number, here reached through a show row, and 1
    // for start.
    EXPECT_EQ(heard.first(), "#IDEN|10456|1");
    IdentifyWindow *sheet = Sheet<IdentifyWindow>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(sheet->CaptionField()->text().startsWith("The selected Morvantis is in Identify Mode"));
    sheet->StopButton()->click();
    ASSERT_TRUE(listener.waitFor([&] { return heard.size() >= 2; }));
    // The second message must already be the stop with its 0, so a repeated start in between would
    // fail here.
    EXPECT_EQ(heard[1], "#IDEN|10456|0");
}
