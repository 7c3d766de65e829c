/*
 * Drives the device list's rows together with the registry behind them: adding, looking up,
 * selecting, deleting, going offline, and what a screen reader hears. Most tests start from a
 * fixture that puts the same devices into both the manager and the list, then act through key
 * presses or direct calls and check both sides, since some removals reach the registry and others
 * touch just the rows. The list announces changes through signals watched by spies. The rebuild
 * request arrives only when the event loop runs, so tests call processEvents before counting it.
 */
#include "devicelist/DeviceListTestSupport.h"
#include "PrivateNetwork.h"
#include "ReaderListening.h"
#include "RecordingHooks.h"
#include "device/registry/DeviceManager.h"
#include "device/registry/DiscoveryTimer.h"
#include "device/values/ValueController.h"
#include "navigator/devicelist/DeviceListCells.h"
#include "navigator/devicelist/MVDeviceListBox.h"

#include <QSignalSpy>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

using namespace DeviceListTest;

namespace {

// Stands for the editor window of a controller's active show.
class EditorStandIn : public QObject
{
    Q_OBJECT

public:
    // Invokable, so it can be called by name through the meta-object without the caller knowing
    // this class. Keeping each argument shows how often it was called as well as with what.
    Q_INVOKABLE void HandleOnlineStatus(bool online) { calls.append(online); }
    QList<bool> calls;
};

// Three devices known to the manager and listed, as the window's rebuild leaves them.
class ListedDevices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Column 1 is the name, so sorting by it puts A, B and C in rows 0, 1 and 2, the same
        // order as in the manager.
        list.setColumnID({ Col::Status, Col::Name, Col::IPAddress });
        list.setSortedColumn(1);
        for (const char *name : { "A", "B", "C" }) {
            // The three share one IP address and differ in name and in the last part of the third
            // argument: 0A, 0B, 0C.
            auto d = Make(QString::fromLatin1(name), QStringLiteral("10.0.0.1"), QStringLiteral("00:00:00:00:00:0") + name);
            manager.AddDevice(d);
            list.AddDeviceToList(d.get());
        }
        // Adding the devices leaves a rebuild request queued. It is delivered here and the spies
        // are emptied, so that each test counts just the signals it causes itself.
        QCoreApplication::processEvents();
        rebuilds.clear();
        empty.clear();
        list.resize(400, 300);
        list.show();
    }

    // Indexes the manager's devices, not the list's rows; the two part ways once a show row is
    // inserted or a device removed. An index out of range gives null.
    Device *device(int i) const { return manager.devices.value(i).get(); }
    int AddShowRowBelow(int row)
    {
        // The new row gets no device, just the show mark. Rows below move down by one, so with a
        // show under row 0 the third device sits in row 3.
        list.InsertRow(row + 1, QStringList());
        list.rowData(row + 1)->isShow = true;
        return row + 1;
    }
    void SelectRows(const QList<int> &rows)
    {
        // Adds to the selection row by row, which is how several rows come to be selected at once.
        for (int row : rows)
            list.setRowSelected(row, true);
    }

    RecordingHooks hooks;
    // Made before the registry, which binds its ports inside it.
    PrivateNetwork network;
    DeviceManager manager { nullptr, DiscoveryTimer::Mode::Manual };
    MVDeviceListBox list { &manager };
    // The spies attach to the list when they are constructed, so they have to be declared after
    // it.
    QSignalSpy removed { &list, &MVDeviceListBox::RowRemoved };
    QSignalSpy empty { &list, &MVDeviceListBox::ListBecameEmpty };
    QSignalSpy rebuilds { &list, &MVDeviceListBox::UpdateDeviceList };
};

TEST(DeviceListRows, AddingToAnEmptyList)
{
    PrivateNetwork network;
    DeviceManager manager { nullptr, DiscoveryTimer::Mode::Manual };
    MVDeviceListBox list { &manager };
    list.setColumnID({ Col::Name });
    auto d = Make(QStringLiteral("A"), QStringLiteral("10.0.0.1"), QStringLiteral("00:00:00:00:00:01"));
    d->stateUnknown = true;
    // Starts at -1 to tell a signal that never came from one raised while the list had 0 rows.
    int rowsWhenRaised = -1;
    QObject::connect(&list, &MVDeviceListBox::ListBecameEmpty, [&](bool) { rowsWhenRaised = list.RowCount(); });
    const MVDeviceListRowDataRef record = list.AddDeviceToList(d.get());
    // The signal comes before the row is inserted: a receiver still sees an empty list.
    EXPECT_EQ(rowsWhenRaised, 0);
    EXPECT_EQ(record->device, d.get());
    // Adding a device also changes the device itself: its timeout is set to 3 and its unknown
    // state is cleared.
    EXPECT_EQ(d->refreshTimeout, 3);
    EXPECT_FALSE(d->stateUnknown);
    EXPECT_EQ(list.CellText(0, 0), QStringLiteral("A"));
    // A fresh record for a row without one, the same on the next call.
    list.AddRow(QStringList());
    const MVDeviceListRowDataRef fresh = list.rowData(1);
    EXPECT_FALSE(fresh->device || fresh->isShow || fresh->visited || fresh->markedForDelete);
    EXPECT_EQ(list.rowData(1), fresh);
    // One past the last row gives null, not a fresh record.
    EXPECT_EQ(list.rowData(2), nullptr);
}

// The question names the device as last read, a reading refused since
// included, in its words and its title.
TEST(DeviceListRows, ARemovalQuestionNamesTheDeviceAsLastRead)
{
    RecordingHooks hooks;
    Morvantis controller;
    controller.deviceName->setValue(QStringLiteral("Stage"));
    // The gateway gets a reading and then a differing user value, and the name is forgotten, so
    // the question can't rely on the name's current value alone.
    controller.gateway->setValue(QStringLiteral("10.0.0.1"));
    controller.gateway->setUserValue(true, QStringLiteral("10.0.0.9"));
    controller.deviceName->forgetValue();
    hooks.answerNextMessages({ 0 });
    // A static call, so the question needs neither a list nor a registry. Answer 0 means the
    // device is kept.
    EXPECT_FALSE(MVDeviceListBox::AskBeforeRemoving(&controller));
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0].text, QStringLiteral("Remove \u201CStage\u201D from the Device List?"));
    EXPECT_EQ(hooks.messages[0].title, QStringLiteral("Stage"));
}

TEST_F(ListedDevices, DeleteKeyRemovesSelectedRowsAndRebuildsOnce)
{
    SelectRows({ 0, 1, 2 });
    int keyDowns = 0;
    // The comma expression counts the call and returns true. The count has to stay 0, because
    // Delete on device rows is handled by the list and not passed on.
    list.handlers.KeyDown = [&](const QString &) { return ++keyDowns, true; };
    QTest::keyClick(&list, Qt::Key_Delete);
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_TRUE(manager.devices.isEmpty());
    ASSERT_EQ(removed.size(), 3);
    // The first row reported is 2: removal runs from the bottom up, so the numbers of the rows
    // still waiting stay valid.
    EXPECT_EQ(removed[0][0].toInt(), 2);
    // Three removals, but a single signal that the list is empty, with true as its argument.
    ASSERT_EQ(empty.size(), 1);
    EXPECT_TRUE(empty[0][0].toBool());
    EXPECT_EQ(keyDowns, 0);
    // The manager told of three removals; the window rebuilds once, afterwards.
    EXPECT_EQ(rebuilds.size(), 0);
    // The requests from the three removals have been folded into one queued signal, which is
    // delivered here.
    QCoreApplication::processEvents();
    EXPECT_EQ(rebuilds.size(), 1);
}

TEST_F(ListedDevices, OtherKeysGoToTheOwner)
{
    QStringList keys;
    list.handlers.KeyDown = [&](const QString &key) { return keys.append(key), true; };
    list.setSelectedRow(0);
    QTest::keyClick(&list, Qt::Key_Return);
    // Return reaches the owner as the carriage return character, code 13.
    EXPECT_EQ(keys, QStringList { QString(QChar(13)) });
    EXPECT_EQ(list.RowCount(), 3);
}

TEST_F(ListedDevices, BackspaceOnAShowRowAsksTheOwner)
{
    const int show = AddShowRowBelow(0);
    QSignalSpy deleteShow(&list, &MVDeviceListBox::DeleteShow);
    list.setSelectedRow(show);
    QTest::keyClick(&list, Qt::Key_Backspace);
    // For a show the list just raises the signal. The row stays (3 devices + 1 show = 4) and so do
    // the devices, leaving the deletion to the receiver.
    EXPECT_EQ(deleteShow.size(), 1);
    EXPECT_EQ(list.RowCount(), 4);
    EXPECT_EQ(manager.devices.size(), 3);
}

TEST_F(ListedDevices, LookupsAndShowRows)
{
    const int show = AddShowRowBelow(0);
    // A show row belongs to the nearest device above it, while a device row is its own parent.
    // Rows before the first or past the last have none.
    EXPECT_EQ(list.FindParentDeviceForRow(show), device(0));
    EXPECT_EQ(list.FindParentDeviceForRow(0), device(0));
    EXPECT_EQ(list.FindParentDeviceForRow(-1), nullptr);
    EXPECT_EQ(list.FindParentDeviceForRow(list.RowCount()), nullptr);
    // The two lookups treat null differently: this one finds the first row without a device, here
    // the show row, while RowForDevice gives -1.
    EXPECT_EQ(list.FindRowWithDevice(nullptr), show);
    EXPECT_EQ(list.RowForDevice(nullptr), -1);
    EXPECT_EQ(list.RowForDevice(device(2)), 3);
    // All three devices start with the same address, so one is changed to make the search
    // unambiguous. No row is refreshed in between: the lookup reads the device's current value.
    device(1)->ipAddress->setValue(QStringLiteral("10.0.0.77"));
    EXPECT_EQ(list.FindDeviceByIPAddress(QStringLiteral("10.0.0.77")), device(1));
    EXPECT_EQ(list.FindDeviceBySerial(QStringLiteral("nope")), nullptr);
    // The cast selects the overload that takes a controller. A show row has no device either, so a
    // plain pointer comparison would mark it; null has to mark nothing.
    list.MarkRowsForDelete(static_cast<Morvantis *>(nullptr));
    EXPECT_FALSE(list.rowData(show)->markedForDelete);
}

TEST_F(ListedDevices, UnvisitedRowsGoFromTheBottomWithoutEmptyEvent)
{
    // Sweeping takes three steps: clear the visited mark on all rows, set it on those to keep,
    // remove the rest. With row 1 kept, rows 2 and 0 go, in that order.
    list.UnvisitAllRows();
    list.rowData(1)->visited = true;
    list.RemoveUnvisitedRows();
    ASSERT_EQ(removed.size(), 2);
    EXPECT_EQ(removed[0][0].toInt(), 2);
    EXPECT_EQ(removed[1][0].toInt(), 0);
    EXPECT_EQ(list.RowCount(), 1);
    list.UnvisitAllRows();
    list.RemoveUnvisitedRows();
    EXPECT_EQ(list.RowCount(), 0);
    // Unlike the Delete key, the sweep stays silent when it takes the last row, and it leaves the
    // manager's devices alone.
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(manager.devices.size(), 3);
}

TEST_F(ListedDevices, GoingOfflineRemovesOnlyWhatShouldGo)
{
    struct Case
    {
        bool autoRemove;
        QString serial;
        bool edited; // a name typed and not applied: it stays, unsaid edits being lost edits
        bool goes;
    };
    // A device goes when it is set to auto-remove or its serial is "0", unless an edit is pending.
    // Two of the five cases remove a device, so the three from SetUp are enough, and the last two
    // cases share the one that remains.
    for (const Case &c : { Case { false, "1000", false, false }, Case { true, "1000", false, true },
                           Case { false, "0", false, true }, Case { true, "1000", true, false },
                           Case { false, "0", true, false } }) {
        // Taken anew each time, as a removal in the previous case moves the next device to index
        // 0.
        Device *d = device(0);
        d->autoRemoveWhenOffline = c.autoRemove;
        d->serial = c.serial;
        if (c.edited)
            d->deviceName->setUserValue(false, QStringLiteral("Edited"));
        d->onlineState = Device::kStateOffline;
        const qsizetype before = manager.devices.size();
        list.DeviceChangedState(d);
        QCoreApplication::processEvents();
        EXPECT_EQ(manager.devices.size(), before - (c.goes ? 1 : 0))
            << c.autoRemove << c.serial.toStdString() << " edited " << c.edited;
        EXPECT_EQ(list.RowForDevice(d) >= 0, !c.goes);
        if (c.edited) {
            EXPECT_EQ(ValueController::CheckStateAll(d, 0), 1) << "the edit is kept";
            // The device stays in the list for the next case, which has to start without this
            // edit.
            ValueController::RevertAllValues(d);
        }
    }
}

TEST_F(ListedDevices, DeviceAddedByAddressIsAskedForFirst)
{
    // A different device class and an address unlike the others; this is the kind of device that
    // brings up the question.
    auto remote = Make<UnknownDevice>(QStringLiteral("Remote"), QStringLiteral("203.0.113.9"),
                                      QStringLiteral("FE:00:00:00:00:01"));
    manager.AddDevice(remote);
    list.AddDeviceToList(remote.get());
    const int row = list.RowForDevice(remote.get());
    list.setSelectedRow(row);
    hooks.answerNextMessages({ 0 }); // Cancel, the default
    QTest::keyClick(&list, Qt::Key_Delete);
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_TRUE(hooks.messages[0].text.contains(QStringLiteral("Remote")));
    // Button 0 is the cancel button, so the answer given above keeps the row.
    EXPECT_EQ(hooks.messages[0].cancelButton, 0);
    EXPECT_GE(list.RowForDevice(remote.get()), 0);
    hooks.answerNextMessages({ 1 });
    // After Cancel the row is still selected, so the deletion can be repeated directly without a
    // key press.
    list.DoDelete();
    EXPECT_EQ(list.RowForDevice(remote.get()), -1);
    EXPECT_FALSE(manager.devices.contains(remote));
    // A discovered device goes without a question.
    list.setSelectedRow(0);
    QTest::keyClick(&list, Qt::Key_Delete);
    // Still the two questions asked about the remote device. Of four devices, that one and the one
    // in row 0 are now gone.
    EXPECT_EQ(hooks.messages.size(), 2);
    EXPECT_EQ(manager.devices.size(), 2);
}

TEST_F(ListedDevices, SpinnerRefreshesOnlyConnectingStatusCells)
{
    // This state is the one shown as connecting. The other two devices must not be repainted, so
    // exactly one change is expected, in the Status column.
    device(1)->onlineState = Device::kStateLiveConnectionClosed;
    list.RefreshRow(list.RowForDevice(device(1)));
    QSignalSpy changed(list.deviceModel(), &QAbstractItemModel::dataChanged);
    list.SpinnerTimer();
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), list.RowForDevice(device(1)));
    EXPECT_EQ(changed[0][0].toModelIndex().column(), 0);
    EXPECT_EQ(list.spinnerStep(), 1);
    for (int i = 0; i < 7; ++i)
        list.SpinnerTimer();
    // One step plus seven more makes eight, and the counter wraps to 0. At 125 ms a step, a full
    // turn takes one second.
    EXPECT_EQ(list.spinnerStep(), 0);
    EXPECT_EQ(list.spinnerTimer()->interval(), 125);
    // Without a Status column only the step moves.
    list.setColumnID({ Col::Name });
    changed.clear();
    list.SpinnerTimer();
    EXPECT_TRUE(changed.isEmpty());
}

TEST_F(ListedDevices, TooltipsComeFromTheModel)
{
    device(0)->gateway->setValue(QStringLiteral("0.0.0.0"));
    list.setColumnID({ Col::Name, Col::Gateway });
    const int row = list.RowForDevice(device(0));
    list.RefreshRow(row);
    // Column 1 is the gateway here. The name cell of the same row has to return an invalid value,
    // which Qt shows as no tooltip at all.
    EXPECT_EQ(list.deviceModel()->index(row, 1).data(Qt::ToolTipRole).toString(),
              QStringLiteral("This device has no Gateway address, preventing Internet access"));
    EXPECT_FALSE(list.deviceModel()->index(row, 0).data(Qt::ToolTipRole).isValid());
}

} // namespace

TEST(DeviceListRows, TimeOutCoversTheEditorWindow)
{
    PrivateNetwork network;
    DeviceManager manager { nullptr, DiscoveryTimer::Mode::Manual };
    MVDeviceListBox list { &manager };
    list.setColumnID({ Col::Status });
    auto controller = Make<Morvantis>(QStringLiteral("M"), QStringLiteral("10.0.0.1"), QStringLiteral("00:00:00:00:00:01"));
    EditorStandIn editor;
    controller->activeEditorWindow = &editor;
    list.AddDeviceToList(controller.get());
    controller->onlineState = Device::kStateOffline;
    list.DeviceTimedOut(controller.get());
    // Comparing the whole list checks that the editor was told exactly once, and that it was told
    // offline.
    EXPECT_EQ(editor.calls, QList<bool> { false });
    EXPECT_EQ(list.CellText(0, 0), QStringLiteral("5"));
    // The editor is declared after the controller and so destroyed first; the pointer is cleared
    // before it can outlive its target.
    controller->activeEditorWindow = nullptr;
}

#include "DeviceListRowsTest.moc"
#include "TestSupport.h"

namespace {

// The navigator's list, its columns as the default table shows them: the
// Status and Icon pictures before the names.
class KeyedDevices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list.setMultipleSelection(true);
        list.setColumnID({ Col::Status, Col::Icon, Col::Name, Col::IPAddress });
        // Sorting by name gives row 0 Booth, row 1 Foyer and row 2 Stage P; the tests rely on
        // these positions.
        list.setSortedColumn(2);
        const struct
        {
            const char *name;
            qint64 state;
        } devices[] = { { "Booth", Device::kStateOnline }, { "Foyer", Device::kStateOffline },
                        { "Stage P", Device::kStateLiveConnectionClosed } };
        for (const auto &d : devices) {
            auto device = Make(QString::fromLatin1(d.name), QStringLiteral("10.0.0.1"),
                               QStringLiteral("00:00:00:00:00:0%1").arg(manager.devices.size() + 1));
            // Set before the device is added, so its row starts out with the right state.
            device->onlineState = d.state;
            manager.AddDevice(device);
            list.AddDeviceToList(device.get());
        }
        QCoreApplication::processEvents();
        list.resize(500, 300);
        list.show();
        // Key presses and focus need a window that is really on screen, so a failure here stops
        // the test before its steps run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list, TestSupport::kProgramWaitMs));
        list.setFocus();
        list.setSelectedRow(0);
    }

    QString chosen() const
    {
        const QList<int> rows = list.SelectedRows();
        // Anything but exactly one selected row yields a text such as "2 rows", which matches no
        // device name and so shows up in the failure message.
        return rows.size() == 1 ? list.CellText(rows[0], 2) : QStringLiteral("%1 rows").arg(rows.size());
    }

    PrivateNetwork network;
    DeviceManager manager { nullptr, DiscoveryTimer::Mode::Manual };
    MVDeviceListBox list { &manager };
};

} // namespace

// Each key that chooses a device is heard as that device, its name and then
// its state, not as the Status picture's cell.
TEST_F(KeyedDevices, EachKeyThatChoosesADeviceIsHeardAsItsNameThenItsState)
{
    ReaderListening reader;
    const struct
    {
        Qt::Key key;
        const char *name, *state;
    } steps[] = {
        { Qt::Key_Down, "Foyer", "Offline" },
        { Qt::Key_End, "Stage P", "Connecting" },
        { Qt::Key_Home, "Booth", "Online" },
        { Qt::Key_Down, "Foyer", "Offline" },
    };
    // The steps build on each other: from row 0, Down leads to 1, End to 2, Home to 0 and Down to
    // 1 again.
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        // Cleared before each key, so an announcement left from the previous step can't pass for
        // this one.
        ReaderListening::clear();
        QTest::keyClick(&list, step.key);
        EXPECT_EQ(chosen(), step.name);
        EXPECT_EQ(ReaderListening::last(), step.name);
        EXPECT_EQ(ReaderListening::lastDescription(), step.state);
    }
    // A press on the picture's cell leaves the focus on the row's name.
    ReaderListening::clear();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.CellRect(2, 0).center());
    EXPECT_EQ(chosen(), "Stage P");
    EXPECT_EQ(ReaderListening::last(), "Stage P");
    EXPECT_EQ(ReaderListening::lastDescription(), "Connecting");

    // The Status cell itself reads as its state.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&list);
    ASSERT_TRUE(table && table->tableInterface());
    // Row 1, column 0: Foyer's Status picture, which needs a spoken text of its own.
    QAccessibleInterface *status = table->tableInterface()->cellAt(1, 0);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(QAccessible::Name), "Offline");
    QAccessibleInterface *kind = table->tableInterface()->cellAt(1, 1);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->text(QAccessible::Name), DeviceListCells::GetCellText(list.rowData(1)->device, Col::Model)) << "the kind's picture";
}

// A typed name chooses its device, as the sidebar's typed names choose an item.
TEST_F(KeyedDevices, ATypedNameChoosesItsDevice)
{
    ReaderListening reader;
    const struct
    {
        int from;
        const char *typed, *chosen;
    } cases[] = {
        { 0, "Stage", "Stage P" },
        { 2, "fo", "Foyer" },
        { 1, "BOOTH", "Booth" },
        { 1, "x", "Foyer" },
        { -1, "fo", "Foyer" }, // a list no key or press has reached yet
        { -1, "b", "Booth" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // A typed name starts afresh, as after a pause.
        list.keyboardSearch(QString());
        list.setSelectedRow(c.from);
        // Deselecting and having no current index are separate things in Qt; a list nobody has
        // touched has neither a selection nor a current cell.
        if (c.from < 0)
            list.selectionModel()->clearCurrentIndex();
        ReaderListening::clear();
        // Sent one character at a time, so the search narrows with each key. Case is ignored, and
        // a text without a match, such as "x", leaves the selection where it was.
        QTest::keyClicks(&list, QString::fromLatin1(c.typed));
        EXPECT_EQ(chosen(), c.chosen);
        // An announcement is expected only if the selection moved; "x" stays on Foyer, so nothing
        // has to be heard.
        if (c.from != list.selectedRow()) {
            EXPECT_EQ(ReaderListening::last(), c.chosen);
        }
    }
}
