// The navigator over devices the device manager found itself: the discovery
// double answers its query in a network of the test's own, one controller is
// added by address, and the menus follow the state each one was given; every
// device comes back when a filter is taken off.
#include "../../device/RegistryTestSupport.h"
#include "DeviceDouble.h"
#include "NavigatorFixture.h"
#include "PrivateNetwork.h"
#include "ProcessHandle.h"
#include "ProcessTie.h"
#include "TestSupport.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/TagFilterButton.h"
#include "controls/lists/SuperListBox.h"
#include "device/UnknownDevice.h"
#include "device/controller/Morvantis.h"
#include "device/registry/DiscoverySockets.h"

#include <QFile>
#include <QLabel>
#include <QTest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkInterface>
#include <QProcess>

namespace {

// Builds a private network per test, runs a Python double that answers discovery on it, and checks
// what the navigator window makes of the replies. Replies are queued with Answer, written out by
// StartDouble, picked up when the test calls AutodiscoveryTimer, and end as devices in the manager
// and rows in the list. The order matters: replies first, then the double, then a discovery round.
// Arrivals are asynchronous, so the tests wait on a condition before they compare. One test checks
// the menu commands per device state, the other that lifting a filter restores the same rows in
// the same order.
const QString kLan = QStringLiteral("10.79.0.2");

// The program's side is lo and ovP0; ovP1 is the devices' network, where the
// double answers, and stays out of the program's interface list.
class NavigatorDiscovery : public NavigatorFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
        ASSERT_TRUE(network.addVethPair(QStringLiteral("ovP0"), QStringLiteral("10.79.0.1/16"),
                                        QStringLiteral("ovP1"), kLan + QStringLiteral("/24")))
            << qPrintable(network.error());
        // This range covers IPv4 multicast, so a query sent without naming an interface leaves
        // through ovP0 and comes out at its peer ovP1, where the double is.
        ASSERT_TRUE(
            network.ip({ QStringLiteral("route"), QStringLiteral("add"), QStringLiteral("224.0.0.0/4"),
                         QStringLiteral("dev"), QStringLiteral("ovP0") }))
            << qPrintable(network.error());
        // The base builds the manager, so the interfaces and the route have to exist by now. The
        // wrapper is needed because a fatal assertion inside a called function returns from that
        // function alone; without it this SetUp would carry on with no manager.
        ASSERT_NO_FATAL_FAILURE(NavigatorFixture::SetUp());
        // Both ends of the pair are visible to this process, so the device end has to be filtered
        // out by name.
        manager->discoverySockets()->setInterfaceLister([] {
            QList<QNetworkInterface> programSide;
            for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces())
                if (interface.name() != QLatin1String("ovP1"))
                    programSide.append(interface);
            return programSide;
        });
        // The manager was built before the lister was replaced, so the interfaces are checked
        // again here to apply the filtered list.
        manager->CheckInterfaces();
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp or the test body failed, so the double may
        // never have started or may have exited already. Waiting after the kill makes sure it is
        // gone before the window and manager are taken down.
        if (double_.state() != QProcess::NotRunning) {
            TestSupport::KillChild(double_, QStringLiteral("the discovery double, at its end"));
            double_.waitForFinished(TestSupport::kProgramWaitMs);
        }
        NavigatorFixture::TearDown();
    }

    // Queues one reply that the double sends as coming from kLan. The queue is read once, when
    // StartDouble writes the configuration, so a reply added later does not reach the double.
    void Answer(const QStringList &fields)
    {
        answers.append(
            QJsonObject { { QStringLiteral("from"), kLan },
                          { QStringLiteral("text"), QString::fromUtf8(Replies::Datagram(fields)) } });
    }
    // Hands the queued replies to the script through a JSON file in the test's temporary directory
    // and returns once the script has reported that it is ready. Call it through
    // ASSERT_NO_FATAL_FAILURE, since its assertions end just this function.
    void StartDouble()
    {
        QFile config(dir.filePath(QStringLiteral("double.json")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QJsonDocument(QJsonObject { { QStringLiteral("group_interface"), kLan },
                                                 { QStringLiteral("answers"), answers } })
                         .toJson());
        // Closing flushes the file; the child could otherwise read a truncated configuration.
        config.close();
        TestSupport::endWithThisProcess(double_);
        double_.start(TestSupport::systemPython(),
                      { TestSupport::sourceDir() + QStringLiteral("/tests/support/discovery_double.py"),
                        config.fileName() });
        ASSERT_TRUE(double_.waitForStarted(TestSupport::kProgramWaitMs));
        QByteArray output;
        // Output is accumulated because "ready" may arrive in pieces and every read drains the
        // pipe. An early exit also ends the wait, so a script that fails at once is reported
        // without sitting out the timeout; the second test for "ready" tells the two endings
        // apart.
        ASSERT_TRUE(TestSupport::waitFor([&] {
                        output += double_.readAllStandardOutput();
                        return output.contains("ready") || double_.state() == QProcess::NotRunning;
                    })
                    && output.contains("ready"))
            << double_.readAllStandardError().constData();
    }

    PrivateNetwork network;
    QJsonArray answers;
    QProcess double_;
    // A fixture member rather than a local, so it is still alive when TearDown destroys the
    // manager it is registered with.
    RecordingDelegate delegate;
};

} // namespace

TEST_F(NavigatorDiscovery, MenusFollowTheStateDiscoveryGaveEachDevice)
{
    // One device and what is expected of it. The MAC is the key by which the manager is asked for
    // the device, so it has to agree with the one in the reply.
    struct Case
    {
        const char *name;
        QString mac;
        QStringList reply; // empty: the device added by address
        qint64 state;
        QStringList menus;
    };
    // Makes a controller's reply. The serial doubles as the last MAC byte, so "21" gives
    // 00:1A:00:00:00:21, and the model goes out in decimal: 0xA0 is sent as "160", 0x2040 as
    // "8256". Field 2 is then overwritten with the firmware version.
    const auto controller = [](const char *serial, qint64 model, const char *firmware) {
        QStringList fields
            = Replies::Fields(QLatin1String(serial), QString::number(model), {}, kLan, QStringLiteral("1"),
                              {}, QStringLiteral("00:1A:00:00:00:") + serial);
        fields[2] = QLatin1String(firmware);
        return fields;
    };
    const auto node = [](const char *serial, const char *firmware) {
        QStringList fields
            = Replies::NodeReply(QLatin1String(serial), QStringLiteral("AA:00:00:00:00:") + serial);
        fields[2] = QLatin1String(firmware);
        return fields;
    };
    // These lists are compared with MenuState as a whole, so their order must be the order in
    // which it walks the actions, with the File New caption last. It strips the Device or File
    // prefix, so "DeviceReboot" appears as "Reboot", and adds " (off)" when the New item is not
    // live.
    const QStringList firstGeneration { "Identify", "SendCommand", "Reboot", "New… (off)" };
    const QStringList tooOld {
        "Identify", "SendCommand", "UpdateFirmware", "Reboot", "OpenWeb", "New Show…"
    };
    // Nothing serves a WebSocket on the devices' network.
    const QStringList noSocket { "New Show…" };
    const QStringList nodeTooOld { "UpdateFirmware", "New… (off)" };
    const QStringList nodeOnline { "Identify", "UpdateFirmware", "Reboot", "New… (off)" };
    // Old and new firmware sit on either side of a limit: 4.9.9 against 5.0.0d1 for controllers,
    // 1.9.9 against 2.0.0b1 for nodes. The suffixed versions already count as new enough. For the
    // first generation the firmware makes no difference to state or menus. The controller added by
    // address must stay last, because its MAC is read from the end of the array.
    const Case cases[] = {
        { "first generation, old firmware", "00:1A:00:00:00:11", controller("11", 10, "4.9.9"),
          Device::kStateFirstGeneration, firstGeneration },
        { "first generation, new firmware", "00:1A:00:00:00:12", controller("12", 10, "5.0.0d1"),
          Device::kStateFirstGeneration, firstGeneration },
        { "second generation, old firmware", "00:1A:00:00:00:21", controller("21", 0xA0, "4.9.9"),
          Device::kStateFirmwareTooOld, tooOld },
        { "second generation, new firmware", "00:1A:00:00:00:22", controller("22", 0xA0, "5.0.0d1"),
          Device::kStateLiveConnectionClosed, noSocket },
        { "third generation, old firmware", "00:1A:00:00:00:31", controller("31", 0x2040, "4.9.9"),
          Device::kStateFirmwareTooOld, tooOld },
        { "third generation, new firmware", "00:1A:00:00:00:32", controller("32", 0x2040, "5.1.0"),
          Device::kStateLiveConnectionClosed, noSocket },
        { "node, old firmware", "AA:00:00:00:00:41", node("41", "1.9.9"), Device::kStateFirmwareTooOld,
          nodeTooOld },
        { "node, new firmware", "AA:00:00:00:00:42", node("42", "2.0.0b1"), Device::kStateOnline,
          nodeOnline },
        { "touchscreen",
          "AA:00:00:00:00:51",
          Replies::Touchscreen(QStringLiteral("51"), QStringLiteral("aa:00:00:00:00:51")),
          Device::kStateOnline,
          { "Identify", "UpdateFirmware", "OpenWeb", "New… (off)" } },
        // Its ping page names a second-generation controller, and it serves the WebSocket.
        { "controller added by address",
          QStringLiteral("00:1A:00:00:00:61"),
          {},
          Device::kStateOnline,
          { "Identify", "SetPassword", "SendCommand", "UpdateFirmware", "Reboot", "OpenWeb", "New Show…" } },
    };
    // Nine of the ten cases queue a reply; the tenth is reached at its own address and has none
    // for the double to send.
    for (const Case &c : cases)
        if (!c.reply.isEmpty())
            Answer(c.reply);
    ASSERT_NO_FATAL_FAILURE(StartDouble());
    DeviceDouble remote;
    // The identity is written with dashes here while the case uses colons, so the lookup below
    // succeeds only if the device ends up listed under the colon form.
    const QStringList remoteReply = Replies::Fields(QStringLiteral("00-1A-00-00-00-61"),
                                                    QStringLiteral("200"), {}, QStringLiteral("127.0.0.1"));
    DeviceDoubleOptions options;
    options.knobs = {
        { QStringLiteral("replies"),
          QJsonObject { { QStringLiteral("ping"), QString::fromUtf8(Replies::Datagram(remoteReply)) } } }
    };
    ASSERT_TRUE(remote.start(options));
    manager->CreateNewUnknownDevice(remote.address());
    Open();
    window->show();

    manager->AddDeviceManagerDelegate(&delegate);

    // The added controller is found at its address, then its WebSocket comes up
    // and tells the list; the next reply counts it online.
    const QString remoteMAC = std::end(cases)[-1].mac;
    manager->AutodiscoveryTimer();
    ASSERT_TRUE(TestSupport::waitFor([&] { return manager->GetDeviceByMACAddress(remoteMAC) != nullptr; }));
    // The entry was created as an unknown device; the cast proves that its ping reply turned it
    // into a real controller. The raw pointer stays usable because the manager's list keeps the
    // device alive.
    auto *added = qobject_cast<Morvantis *>(manager->GetDeviceByMACAddress(remoteMAC).get());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->onlineState, Device::kStateLiveConnectionClosed);
    // Dropping the events from the discovery itself lets the count below cover just the socket
    // coming up, which must announce the device exactly once.
    delegate.events.clear();
    ASSERT_TRUE(TestSupport::waitFor([&] { return added->isWebSocketConnected(); }));
    EXPECT_EQ(delegate.events.count(QStringLiteral("Updated ") + remoteMAC), 1)
        << qPrintable(delegate.events.join(QLatin1Char(' ')));
    manager->AutodiscoveryTimer();

    // A device counts as found when it is known, has reached its expected state and has a row.
    // Checking the state too matters because the added controller passes through
    // kStateLiveConnectionClosed before it is online.
    const auto found = [&] {
        for (const Case &c : cases) {
            const std::shared_ptr<Device> device = manager->GetDeviceByMACAddress(c.mac);
            if (!device || device->onlineState != c.state || RowOf(device.get()) < 0)
                return false;
        }
        return true;
    };
    // The result is kept instead of asserted at once, so that a timeout can report the state each
    // listed device actually reached.
    const bool all = TestSupport::waitFor(found);
    QStringList listed;
    for (const std::shared_ptr<Device> &device : std::as_const(manager->devices))
        listed.append(device->macAddress + QLatin1Char('=') + QString::number(device->onlineState));
    ASSERT_TRUE(all) << qPrintable(listed.join(QLatin1Char(' ')));
    // Catches extra entries, such as one device listed twice, which the lookups by MAC would not
    // notice.
    EXPECT_EQ(manager->devices.size(), std::size(cases));

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Device *device = manager->GetDeviceByMACAddress(c.mac).get();
        EXPECT_EQ(device->onlineState, c.state);
        Select(device);
        EXPECT_EQ(window->FirstSelectedDevice(), device);
        EXPECT_EQ(MenuState(), c.menus);
    }
}

namespace {

// A user's way of putting one filter on; undone by the same way again, or by Clear Filters.
struct FilterStep
{
    const char *name;
    std::function<void(NavigatorWindow &)> on;
    std::function<void(NavigatorWindow &)> off;
};

// A click flips the box, so the same call serves as both the on and the off step.
void ClickBox(NavigatorWindow &w, const char *name)
{
    w.Checkbox(name)->click();
}

// The keyboard's way through the menu: Down to the next choice, Home to "Any".
void ChooseLastSeen(NavigatorWindow &w, Qt::Key key)
{
    QTest::keyClick(w.LastSeenMenu(), key);
}

// Calls the list's click handler directly with fixed arguments instead of sending a mouse event.
// It relies on the group list having been filled from the group lines beforehand.
void ClickGroupRow(NavigatorWindow &w)
{
    w.FilterGroupListbox()->handlers.CellClick(0, 0, 2, 2);
}

} // namespace

TEST_F(NavigatorDiscovery, EveryDeviceComesBackWhenAFilterIsTakenOff)
{
    const QStringList replies[] = {
        Replies::Fields(QStringLiteral("22"), QString::number(0xA0), {}, kLan, QStringLiteral("1"), {},
                        QStringLiteral("00:1A:00:00:00:22")),
        Replies::Fields(QStringLiteral("32"), QString::number(0x2040), {}, kLan, QStringLiteral("1"), {},
                        QStringLiteral("00:1A:00:00:00:32")),
        Replies::NodeReply(QStringLiteral("42"), QStringLiteral("AA:00:00:00:00:42")),
        Replies::Touchscreen(QStringLiteral("51"), QStringLiteral("aa:00:00:00:00:51")),
    };
    for (const QStringList &reply : replies)
        Answer(reply);
    ASSERT_NO_FATAL_FAILURE(StartDouble());
    // Two devices known from before and not on the network now: one listed
    // before discovery, one after it, so that rows move as others come back.
    const auto known = [&](const QString &name, const QString &mac) {
        auto device = std::make_shared<UnknownDevice>();
        device->deviceName->setValue(name);
        device->macAddress = mac;
        device->onlineState = Device::kStateOffline;
        // The ten days set these two apart from the devices just discovered. If all six carried
        // the same time, the last-seen filter would show all or none of them, and the row checks
        // below would fail.
        device->lastSeen = SystemHooks::Now().addDays(-10);
        manager->AddDevice(device);
    };
    known(QStringLiteral("Booth Desk"), QStringLiteral("00:1A:00:00:00:71"));
    Open();
    window->show();
    manager->AutodiscoveryTimer();
    // Four replies plus "Booth Desk" make five rows. Waiting here ensures that "Zone Rack" really
    // joins after discovery has finished.
    ASSERT_TRUE(TestSupport::waitFor([&] { return List()->RowCount() == 5; }));
    known(QStringLiteral("Zone Rack"), QStringLiteral("00:1A:00:00:00:72"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return List()->RowCount() == 6; }));
    // The reply spells this MAC in lower case and the other test looks the same device up in upper
    // case, so both spellings have to reach it. The tag gives the tag step a device to keep.
    manager->GetDeviceByMACAddress(QStringLiteral("aa:00:00:00:00:51"))->tag = 4;
    // Discovery stamped the others "last seen" by the program's clock, which the
    // test hooks hold still; the window's filter reads the same clock.
    window->groups().setLines({ QStringLiteral("Rack,AA:00:00:00:00:42") });
    // The tag was written straight into the device and the groups were replaced, so both lists are
    // refreshed before the reference order is recorded. The group step also needs its row to be
    // there.
    window->UpdateGroupList();
    window->UpdateDeviceList();

    // Reads the names from top to bottom, so comparing two results checks the order of the rows as
    // well as which devices are shown.
    const auto names = [&] {
        QStringList shown;
        for (int row = 0; row < List()->RowCount(); ++row)
            shown.append(List()->rowData(row)->device->deviceName->value().toString());
        return shown;
    };
    const QStringList all = names();
    ASSERT_EQ(all.size(), 6);
    const QString allCount = window->DeviceCountLabel()->text();
    EXPECT_EQ(allCount, QStringLiteral("6 Devices"));

    // The text is captured by value because the returned step runs long after this call's argument
    // is gone.
    const auto search = [](const QString &text) {
        return [text](NavigatorWindow &w) { w.MainSearchField()->setText(text); };
    };
    const auto box = [](const char *name) { return [name](NavigatorWindow &w) { ClickBox(w, name); }; };
    const auto tag = [](NavigatorWindow &w) { QTest::mouseClick(w.FilterTagButton(3), Qt::LeftButton); };
    const FilterStep steps[] = {
        { "type", box("FilterTypeNodeCheckbox"), box("FilterTypeNodeCheckbox") },
        { "tag", tag, tag },
        { "status", box("FilterNotConnectedCheckbox"), box("FilterNotConnectedCheckbox") },
        { "last seen", [](NavigatorWindow &w) { ChooseLastSeen(w, Qt::Key_Down); },
          [](NavigatorWindow &w) { ChooseLastSeen(w, Qt::Key_Home); } },
        { "group", ClickGroupRow, ClickGroupRow },
        { "search text", search(QStringLiteral("Stage 42")), search(QString()) },
    };
    // Each filter alone, and the type with the search text.
    std::vector<std::vector<const FilterStep *>> combinations;
    // The loop variable has to be a reference: the stored pointers must point into steps, which
    // outlives the combinations, and not at a copy that dies with each pass.
    for (const FilterStep &step : steps)
        combinations.push_back({ &step });
    // Picks type and search text by position, so reordering steps changes the pair. The two
    // filters must have at least one device in common.
    combinations.push_back({ &steps[0], &steps[5] });
    for (const auto &combination : combinations) {
        // Seven combinations, each undone in two ways, make fourteen rounds on one window. Nothing
        // is reset in between, so a round starts from whatever the previous one restored.
        for (const bool clear : { false, true }) {
            std::string label = clear ? "Clear Filters after" : "untick";
            for (const FilterStep *step : combination)
                label += std::string(" ") + step->name;
            SCOPED_TRACE(label);
            for (const FilterStep *step : combination)
                step->on(*window);
            // Guards against an empty check: a filter that hid nothing would make the comparison
            // with the full list pass without proving anything.
            ASSERT_LT(List()->RowCount(), 6);
            ASSERT_GT(List()->RowCount(), 0);
            EXPECT_TRUE(window->DeviceCountLabel()->text().contains(QStringLiteral(" of 6 ")));
            if (clear) {
                // A search alone leaves Clear Filters off: the count line clears it.
                if (window->Button("FilterClearButton")->isEnabled())
                    window->Button("FilterClearButton")->click();
                else
                    QTest::mouseClick(window->DeviceCountLabel(), Qt::LeftButton);
            } else {
                // Undone in reverse, so the pair passes through a state with just the type filter
                // on before the full list returns.
                for (auto it = combination.rbegin(); it != combination.rend(); ++it)
                    (*it)->off(*window);
            }
            EXPECT_EQ(names(), all);
            EXPECT_EQ(window->DeviceCountLabel()->text(), allCount);
        }
    }
}
