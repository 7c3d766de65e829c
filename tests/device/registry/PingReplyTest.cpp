/*
 * Feeds PING replies to DeviceManager, as field lists or as whole datagrams, and checks which
 * devices are listed afterwards, under which MAC, and what the delegate and the log were told. A
 * datagram is parsed first and its LAN index taken from the sender; ProcessPingReply then lets the
 * model choose the kind of device and the index choose the MAC that serves as key. A device listed
 * under that key is updated, otherwise a new one is added. A reply that comes with an address can
 * also take the place of the placeholder created for that address.
 */
#include "LogCapture.h"
#include "PrivateNetwork.h"
#include "RecordingHooks.h"
#include "RegistryTestSupport.h"

#include "common/values/Variant.h"
#include "device/registry/DeviceManager.h"
#include "device/controller/Morvantis.h"
#include "device/Touchscreen.h"
#include "device/values/ValueController.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// None stands both for no device at all and for one that is none of the four kinds; Unknown is a
// real, listed device.
enum class Kind { None, Controller, Touchscreen, Node, Unknown };

// A dynamic_cast also matches derived classes, so the first test that fits decides. Null is
// answered before the casts.
Kind KindOf(Device *device)
{
    if (!device)
        return Kind::None;
    if (dynamic_cast<Morvantis *>(device))
        return Kind::Controller;
    if (dynamic_cast<Touchscreen *>(device))
        return Kind::Touchscreen;
    if (dynamic_cast<Node *>(device))
        return Kind::Node;
    if (dynamic_cast<UnknownDevice *>(device))
        return Kind::Unknown;
    return Kind::None;
}

class ReplyRegistry : public ::testing::Test
{
protected:
    void SetUp() override { manager.AddDeviceManagerDelegate(&delegate); }

    // Lists a device without going through the manager, so no event is recorded. The MAC is stored
    // as given; the tests pass it in upper case, the form in which the manager stores its keys.
    std::shared_ptr<Device> listed(const std::shared_ptr<Device> &device, const QString &mac)
    {
        device->macAddress = mac;
        manager.devices.append(device);
        return device;
    }

    // First: the registry binds its ports and joins its groups inside it.
    PrivateNetwork network;
    // Built before the manager and destroyed after it, so the hooks cover the manager's whole
    // life.
    RecordingHooks hooks;
    // Without a running timer no tick can change a device's online state between two replies.
    DeviceManager manager { nullptr, DiscoveryTimer::Mode::Manual };
    RecordingDelegate delegate;
};

TEST_F(ReplyRegistry, TheModelDecidesKindAndKey)
{
    // The two port addresses and the serial end in 5e, 5f and 60, so the key of a listed
    // controller shows which of the three it was made from. They are given in lower case because
    // the key must come out in upper case.
    const QString macA = QStringLiteral("00:1a:2b:3c:4d:5e");
    const QString macB = QStringLiteral("00:1a:2b:3c:4d:5f");
    const QString serial = QStringLiteral("00-1A-2B-3C-4D-60");
    // LAN A's address is present but empty here; the key then has to come from the serial, just as
    // when the field is absent.
    QStringList emptyA = Replies::Controller(serial, QString(), macB);
    QStringList touchFraction
        = Replies::Touchscreen(QStringLiteral("7"), QStringLiteral("aa:00:00:00:00:07"));
    // Position 7 holds the model. A fraction does not spoil the number: 4097.9 is still a
    // touchscreen.
    touchFraction[7] = QStringLiteral("4097.9");
    // The model "x" is no number and is handled as model 0, not as a reply to be dropped.
    QStringList unnumbered
        = Replies::Fields(QStringLiteral("9"), QStringLiteral("x"), QStringLiteral("aa:00:00:00:00:09"));
    // An empty log text is an expectation too: the row must then log nothing.
    struct Case
    {
        const char *name;
        QStringList fields;
        qint64 lanIndex;
        Kind kind;
        QString mac;
        QString log;
    };
    const QString dropped = QStringLiteral("Dropping Unknown Device Model Responded to PING Request");
    // For a controller, index 2 picks LAN B's MAC, and 1 or 0 picks LAN A's. If that field is
    // missing or empty, the serial 00-1A-2B-3C-4D-60 becomes 00:1A:2B:3C:4D:60. Touchscreens and
    // nodes use the MAC at position 10, so ten fields (0 to 9) are one too few. An unidentified
    // device does the same in a short reply but takes LAN B's address in the full one with index
    // 2.
    const Case cases[] = {
        { "controller by LAN A",
          Replies::Controller(serial, macA, macB),
          1,
          Kind::Controller,
          macA.toUpper(),
          {} },
        { "controller, no index",
          Replies::Controller(serial, macA, macB),
          0,
          Kind::Controller,
          macA.toUpper(),
          {} },
        { "controller by LAN B",
          Replies::Controller(serial, macA, macB),
          2,
          Kind::Controller,
          macB.toUpper(),
          {} },
        { "controller, 18 fields",
          Replies::Controller(serial, macA, macB).mid(0, 18),
          0,
          Kind::Controller,
          QStringLiteral("00:1A:2B:3C:4D:60"),
          {} },
        { "controller, empty LAN A", emptyA, 1, Kind::Controller, QStringLiteral("00:1A:2B:3C:4D:60"), {} },
        { "touchscreen",
          Replies::Touchscreen(QStringLiteral("7"), QStringLiteral("aa:00:00:00:00:07")),
          0,
          Kind::Touchscreen,
          QStringLiteral("AA:00:00:00:00:07"),
          {} },
        { "model with a fraction",
          touchFraction,
          0,
          Kind::Touchscreen,
          QStringLiteral("AA:00:00:00:00:07"),
          {} },
        { "touchscreen above 65535",
          [] {
              QStringList f = Replies::Touchscreen(QStringLiteral("8"), QStringLiteral("aa:00:00:00:00:08"));
              // 69632 is 65536 + 4096 and does not fit into 16 bits, so the model has to be read
              // in a wider type.
              f[7] = QStringLiteral("69632");
              return f;
          }(),
          0,
          Kind::Touchscreen,
          QStringLiteral("AA:00:00:00:00:08"),
          {} },
        { "node",
          Replies::NodeReply(QStringLiteral("305419896"), QStringLiteral("aa:00:00:00:00:01")),
          0,
          Kind::Node,
          QStringLiteral("AA:00:00:00:00:01"),
          {} },
        { "model 0, 12 fields",
          Replies::Fields(QStringLiteral("9"), QStringLiteral("0"), QStringLiteral("aa:00:00:00:00:09"))
              .mid(0, 12),
          0,
          Kind::Unknown,
          QStringLiteral("AA:00:00:00:00:09"),
          {} },
        { "no number is model 0",
          unnumbered.mid(0, 12),
          0,
          Kind::Unknown,
          QStringLiteral("AA:00:00:00:00:09"),
          {} },
        { "model 0, full reply",
          Replies::Fields(QStringLiteral("9"), QStringLiteral("0"), {}, {}, {}, {}, macA, macB),
          2,
          Kind::Unknown,
          macB.toUpper(),
          {} },
        { "model 0, 10 fields",
          Replies::Fields(QStringLiteral("9"), QStringLiteral("0")).mid(0, 10),
          0,
          Kind::None,
          {},
          QStringLiteral("Can't determine unknown device's MAC Address; Dropping") },
        { "model 20000",
          Replies::Fields(QStringLiteral("9"), QStringLiteral("20000")),
          0,
          Kind::None,
          {},
          dropped },
        { "7 fields",
          Replies::Fields(QStringLiteral("9"), QStringLiteral("120")).mid(0, 7),
          0,
          Kind::None,
          {},
          dropped },
        { "touchscreen without its MAC field",
          Replies::Touchscreen(QStringLiteral("7"), {}).mid(0, 10),
          0,
          Kind::None,
          {},
          {} },
        { "empty", {}, 0, Kind::None, {}, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one manager. A device left from the row before could be found by its MAC
        // and updated, and no ListUpdated would be recorded.
        manager.devices.clear();
        delegate.events.clear();
        // Created anew for each row, so it holds the lines of this row alone.
        LogCapture log;
        manager.ProcessPingReply(c.fields, c.lanIndex, QString());
        if (c.kind == Kind::None) {
            EXPECT_TRUE(manager.devices.isEmpty());
            EXPECT_TRUE(delegate.events.isEmpty());
        } else {
            ASSERT_EQ(manager.devices.size(), 1);
            EXPECT_EQ(KindOf(manager.devices[0].get()), c.kind);
            EXPECT_EQ(manager.devices[0]->macAddress, c.mac);
            EXPECT_EQ(manager.devices[0]->refreshTimeout, 3);
            EXPECT_FALSE(manager.devices[0]->stateUnknown);
            EXPECT_FALSE(manager.devices[0]->autoRemoveWhenOffline);
            // The order is part of the check: the state change is reported before the list is, so
            // a delegate that reloads the list finds the device already online.
            EXPECT_EQ(
                delegate.events,
                (QStringList { QStringLiteral("ChangedState ") + c.mac, QStringLiteral("ListUpdated") }));
        }
        // Comparing the whole list also catches a line logged by a row that should pass, or be
        // dropped, in silence.
        EXPECT_EQ(log.lines, c.log.isEmpty() ? QStringList() : QStringList { c.log });
    }
}

TEST_F(ReplyRegistry, ListedDeviceIsUpdatedAndToldOnlyWhatChanged)
{
    const QStringList reply
        = Replies::NodeReply(QStringLiteral("305419896"), QStringLiteral("aa:00:00:00:00:01"));
    // The first reply adds the node and the second reaches it as a listed device. The events of
    // both are cleared, so what follows starts from a settled state.
    manager.ProcessPingReply(reply, 0, QString());
    manager.ProcessPingReply(reply, 0, QString());
    ASSERT_EQ(manager.devices.size(), 1);
    delegate.events.clear();

    // The same reply again: same state, nothing changed.
    manager.ProcessPingReply(reply, 0, QString());
    EXPECT_TRUE(delegate.events.isEmpty());

    // Offline, then a reply with a new name.
    manager.devices[0]->refreshTimeout = 0;
    manager.devices[0]->UpdateOnlineState();
    QStringList renamed = reply;
    // Position 3 is the device's name. A changed name is reported as Updated, separately from the
    // return to online and after it.
    renamed[3] = QStringLiteral("Rack 2");
    manager.ProcessPingReply(renamed, 0, QString());
    EXPECT_EQ(delegate.events,
              (QStringList { QStringLiteral("ChangedState AA:00:00:00:00:01"),
                             QStringLiteral("Updated AA:00:00:00:00:01") }));
    EXPECT_EQ(manager.devices.size(), 1);
}

TEST_F(ReplyRegistry, OnlyTheFirstOfTwoDevicesWithTheSameMACIsUpdated)
{
    // Both are listed in upper case while the reply names the address in lower case, so the lookup
    // must not depend on the case of the letters.
    const auto first = listed(std::make_shared<Node>(), QStringLiteral("AA:00:00:00:00:01"));
    const auto second = listed(std::make_shared<Node>(), QStringLiteral("AA:00:00:00:00:01"));
    manager.ProcessPingReply(Replies::NodeReply(QStringLiteral("5"), QStringLiteral("aa:00:00:00:00:01")), 0,
                             QString());
    EXPECT_EQ(first->serial, QStringLiteral("5"));
    EXPECT_TRUE(second->serial.isEmpty());
}

// Replies find their devices by address without walking the list: whatever
// changed the list between two replies, the second finds the device listed
// under its address, or lists it anew when it is gone, never a second copy.
TEST_F(ReplyRegistry, AReplyFindsItsDeviceWhateverChangedTheListBetween)
{
    // Works for numbers of one digit: mac(2) is AA:00:00:00:00:02.
    const auto mac = [](int n) { return QStringLiteral("AA:00:00:00:00:0%1").arg(n); };
    // The serial marks the round: devices are first listed with "1" and the reply under test
    // brings "2", so the serial shows which device took it.
    const auto reply = [&](int n, const char *serial) {
        manager.ProcessPingReply(Replies::NodeReply(QLatin1String(serial), mac(n).toLower()), 0, QString());
    };
    // Makes a node with the address but does not list it; the cases choose how it enters the list.
    const auto node = [&](int n) {
        auto made = std::make_shared<Node>();
        made->macAddress = mac(n);
        return made;
    };
    struct Case
    {
        const char *name;
        // Changes the list of devices 1-4; answers the device that must take reply 2, or null for a new one.
        std::function<std::shared_ptr<Device>(QList<std::shared_ptr<Device>> &)> change;
        // How many devices there are after the reply. For "removed" that is 4 - 1 + 1 = 4, for
        // "removed, another added" 4 - 1 + 1 + 1 = 5.
        qsizetype count;
    };
    // Index 1 holds device 2, the one the reply is for. Some changes go through RemoveDevice or
    // AddDevice and others alter the list directly; the lookup must hold up after both, so it
    // cannot rely on being told of a change.
    const Case cases[] = {
        { "removed", [&](auto &list) { manager.RemoveDevice(list[1].get()); return nullptr; }, 4 },
        { "moved within the list", [&](auto &list) { std::swap(list[1], list[2]); return list[2]; }, 4 },
        { "replaced by a new object",
          [&](auto &list) {
              // Offline, so that the new object takes its place.
              list[1]->refreshTimeout = 0;
              list[1]->UpdateOnlineState();
              const auto replacement = node(2);
              manager.AddDevice(replacement);
              // The new object sits at the old one's position; it was not appended.
              EXPECT_EQ(list[1], replacement);
              return replacement;
          },
          4 },
        { "its address given to another, which is listed",
          [&](auto &list) {
              manager.RemoveDevice(list[1].get());
              list.append(node(2));
              return list.last();
          },
          4 },
        { "removed, another added in its stead",
          [&](auto &list) {
              manager.RemoveDevice(list[1].get());
              list.append(node(5));
              return nullptr;
          },
          5 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        manager.devices.clear();
        for (int n = 1; n <= 4; ++n)
            reply(n, "1");
        ASSERT_EQ(manager.devices.size(), 4);
        // Holding the old device keeps its memory in use. Otherwise a new device could be created
        // at the same address, and the comparison with it at the end would mean nothing.
        const std::shared_ptr<Device> before = manager.devices[1];
        // Has to run before the reply: it changes the list and names the device that should be
        // found.
        const std::shared_ptr<Device> expected = c.change(manager.devices);
        reply(2, "2");
        EXPECT_EQ(manager.devices.size(), c.count);
        // Collects all devices with this address instead of stopping at the first, since a second
        // copy is just what must not appear.
        QList<std::shared_ptr<Device>> named;
        for (const std::shared_ptr<Device> &device : std::as_const(manager.devices))
            if (device->macAddress == mac(2))
                named.append(device);
        ASSERT_EQ(named.size(), 1);
        EXPECT_EQ(named[0]->serial, QStringLiteral("2"));
        if (expected)
            EXPECT_EQ(named[0], expected);
        else
            EXPECT_NE(named[0], before);
    }
}

// Credentials are entered for the address the controller had then: a reply
// that names a listed controller's MAC from another address must not hand
// them to whoever answers there with the next file request.
TEST_F(ReplyRegistry, CredentialsStayWithTheAddressTheyWereEnteredFor)
{
    const QString serial = QStringLiteral("00-1A-2B-3C-4D-5E");
    const QString mac = QStringLiteral("00:1A:2B:3C:4D:5E");
    // The cache holds user and password joined by a colon in Base64, the form used by HTTP basic
    // authentication.
    const QString secret = QString::fromLatin1(QByteArray("admin:secret").toBase64());
    // Replies from here differ in the address alone. Serial and MAC stay the same, so each one
    // finds the same controller.
    const auto reply = [&](const QString &address) {
        return Replies::Fields(serial, QStringLiteral("120"), {}, address, QStringLiteral("1"), {}, mac);
    };
    manager.ProcessPingReply(reply(QStringLiteral("10.78.0.2")), 0, QString());
    ASSERT_EQ(manager.devices.size(), 1);
    // The plain pointer stays valid through the test because the list goes on owning the
    // controller: the later replies update it and do not replace it.
    auto *controller = dynamic_cast<Morvantis *>(manager.devices[0].get());
    ASSERT_TRUE(controller);
    // The credentials must be entered after this address is known, as they are tied to the
    // preferred address of that moment.
    ASSERT_EQ(controller->GetPreferredAddress(), QStringLiteral("10.78.0.2"));
    controller->setHttpAuthCache(secret);
    controller->setHttpUnlocked(true);

    // The same address again keeps them.
    manager.ProcessPingReply(reply(QStringLiteral("10.78.0.2")), 0, QString());
    EXPECT_EQ(controller->httpAuthCache(), secret);

    // The MAC still matches, so the controller takes the new address, but the cached credentials
    // and the unlocked state must go with the old one.
    manager.ProcessPingReply(reply(QStringLiteral("10.78.0.66")), 0, QString());
    ASSERT_EQ(controller->GetPreferredAddress(), QStringLiteral("10.78.0.66"));
    EXPECT_NE(controller->httpAuthCache(), secret);
    EXPECT_FALSE(controller->httpUnlocked());
    // The next request's socket carries only the fallback user, so the user is asked again.
    ASSERT_TRUE(controller->NextAvailableWebDAVSocket(QStringLiteral("shows/")));
    EXPECT_EQ(controller->httpAuthCache(), QString::fromLatin1(QByteArray("admin:").toBase64()));

    // Set by hand (a device added by address), the external address binds them the same way.
    controller->setHttpAuthCache(secret);
    controller->externalAddress->setValue(QStringLiteral("stage.example:8080"));
    EXPECT_NE(controller->httpAuthCache(), secret);
}

TEST_F(ReplyRegistry, TwoPortControllerIsListedOnceUnderEachPort)
{
    const QStringList reply
        = Replies::Controller(QStringLiteral("00-1A-2B-3C-4D-5E"), QStringLiteral("00:1A:2B:3C:4D:5E"),
                              QStringLiteral("00:1A:2B:3C:4D:5F"));
    // The first round lists the controller twice, once for each port. The second has to find both
    // entries again, so four datagrams still leave two devices.
    for (int round = 0; round < 2; ++round) {
        manager.MorvantisDiscoverySocketDataAvailable(Replies::Datagram(reply), QStringLiteral("10.78.0.2"));
        manager.MorvantisDiscoverySocketDataAvailable(Replies::Datagram(reply), QStringLiteral("10.78.1.2"));
    }
    ASSERT_EQ(manager.devices.size(), 2);
    EXPECT_EQ(manager.devices[0]->macAddress, QStringLiteral("00:1A:2B:3C:4D:5E"));
    EXPECT_EQ(manager.devices[0]->pingInterface, 1);
    EXPECT_EQ(manager.devices[1]->macAddress, QStringLiteral("00:1A:2B:3C:4D:5F"));
    EXPECT_EQ(manager.devices[1]->pingInterface, 2);
}

TEST_F(ReplyRegistry, LanIndexComesFromTheSender)
{
    // A node reply keyed by position 10 whatever the index; 15 fields.
    QStringList reply
        = Replies::Fields(QStringLiteral("5"), QStringLiteral("12289"), QStringLiteral("aa:00:00:00:00:05"),
                          QStringLiteral("10.78.0.2"), QStringLiteral("2"), QStringLiteral("10.78.1.2"))
              .mid(0, 15);
    // The index is read from pingInterface of the device that the datagram created.
    struct Case
    {
        QStringList fields;
        QString sender;
        qint64 index;
    };
    // Position 13 is the port count. With one port the index stays 0, even though the sender
    // matches LAN A.
    QStringList onePort = reply;
    onePort[13] = QStringLiteral("1");
    // Cutting to 14 fields keeps the port count at position 13 but loses LAN B at 14, and the
    // index is then 0 even for LAN A's address.
    const Case cases[] = {
        { reply, QStringLiteral("10.78.0.2"), 1 },
        { reply, QStringLiteral("10.78.1.2"), 2 },
        { reply, QStringLiteral("10.78.9.9"), 0 },
        { onePort, QStringLiteral("10.78.0.2"), 0 },
        { reply.mid(0, 14), QStringLiteral("10.78.0.2"), 0 },
    };
    for (const Case &c : cases) {
        // The rows share one MAC, so without this a later row would update the first row's device
        // instead of creating its own.
        manager.devices.clear();
        manager.MorvantisDiscoverySocketDataAvailable(Replies::Datagram(c.fields), c.sender);
        ASSERT_EQ(manager.devices.size(), 1);
        EXPECT_EQ(manager.devices[0]->pingInterface, c.index)
            << qPrintable(c.sender) << " " << c.fields.size();
    }
}

TEST_F(ReplyRegistry, StagedModeAddsNothingButUpdatesListedDevices)
{
    manager.internalStagedMode = true;
    manager.ProcessPingReply(Replies::NodeReply(QStringLiteral("5"), QStringLiteral("aa:00:00:00:00:05")), 0,
                             QString());
    EXPECT_TRUE(manager.devices.isEmpty());
    // Listed by hand because staged mode refuses to add it. The same reply that was turned away
    // above now sets the serial and the timeout.
    const auto node = listed(std::make_shared<Node>(), QStringLiteral("AA:00:00:00:00:05"));
    manager.ProcessPingReply(Replies::NodeReply(QStringLiteral("5"), QStringLiteral("aa:00:00:00:00:05")), 0,
                             QString());
    EXPECT_EQ(node->serial, QStringLiteral("5"));
    EXPECT_EQ(node->refreshTimeout, 3);
}

TEST_F(ReplyRegistry, HTTPReplyReplacesThePlaceholderAtItsAddress)
{
    manager.CreateNewUnknownDevice(QStringLiteral("10.1.2.3:8080"));
    // Creating the placeholder may record events too; they are cleared so that the first two
    // events checked below belong to the reply.
    delegate.events.clear();
    const QStringList reply
        = Replies::Controller(QStringLiteral("00-1A-2B-3C-4D-5E"), QStringLiteral("00:1A:2B:3C:4D:5E"));

    // The third argument is the address the reply was fetched from. It is matched with the
    // placeholder's, port included, and becomes the new device's external address.
    manager.ProcessPingReply(reply, 0, QStringLiteral("10.1.2.3:8080"));

    ASSERT_EQ(manager.devices.size(), 1);
    Device &device = *manager.devices[0];
    EXPECT_EQ(KindOf(&device), Kind::Controller);
    EXPECT_EQ(device.macAddress, QStringLiteral("00:1A:2B:3C:4D:5E"));
    EXPECT_EQ(Variant::ToString(device.externalAddress->value()), QStringLiteral("10.1.2.3:8080"));
    EXPECT_EQ(device.refreshTimeout, 3);
    EXPECT_EQ(Variant::ToString(device.deviceName->value()), QStringLiteral("Stage 00-1A-2B-3C-4D-5E"));
    // The list changes twice before anything else is reported. Later events are left open.
    EXPECT_EQ(delegate.events.mid(0, 2),
              (QStringList { QStringLiteral("ListUpdated"), QStringLiteral("ListUpdated") }));

    // A later multicast reply empties the external address: no more polling.
    manager.ProcessPingReply(reply, 0, QString());
    EXPECT_TRUE(Variant::ToString(device.externalAddress->value()).isEmpty());
}

TEST_F(ReplyRegistry, ModelZeroLeavesThePlaceholderAndMarksListedDevices)
{
    manager.CreateNewUnknownDevice(QStringLiteral("10.1.2.3"));
    const QStringList reply
        = Replies::Fields(QStringLiteral("9"), QStringLiteral("0"), QStringLiteral("aa:00:00:00:00:09"))
              .mid(0, 12);
    // Model 0 does not identify the device, so the placeholder is kept under its FE address and
    // the unknown device is added beside it: two entries, not one replaced.
    manager.ProcessPingReply(reply, 0, QStringLiteral("10.1.2.3"));
    ASSERT_EQ(manager.devices.size(), 2);
    EXPECT_EQ(manager.devices[0]->macAddress, QStringLiteral("FE:00:00:00:00:01"));
    EXPECT_EQ(KindOf(manager.devices[1].get()), Kind::Unknown);
    EXPECT_FALSE(manager.devices[1]->autoRemoveWhenOffline);

    // The device is already listed when this second reply, now without an address, arrives, and
    // that marks it for removal once it goes offline. The reply that created it left the mark
    // unset.
    manager.ProcessPingReply(reply, 0, QString());
    EXPECT_TRUE(manager.devices[1]->autoRemoveWhenOffline);
}

TEST(UnknownDeviceReply, CountsOnePortAndMirrorsIt)
{
    RecordingHooks hooks;
    // Used without a manager, so the return value of UpdateFromPingString can be checked directly:
    // it tells whether the reply changed something.
    UnknownDevice device;
    const QStringList reply
        = Replies::Fields(QStringLiteral("9"), QStringLiteral("0"), QStringLiteral("aa:00:00:00:00:09"));
    EXPECT_TRUE(device.UpdateFromPingString(reply, QStringLiteral("AA:00:00:00:00:09"), 0, QString()));
    EXPECT_EQ(device.macAddressA, QStringLiteral("AA:00:00:00:00:09"));
    EXPECT_EQ(Variant::ToString(device.ipAddress->value()), QStringLiteral("10.78.0.2"));
    EXPECT_EQ(Variant::ToString(device.subnetMask->value()), QStringLiteral("255.255.255.0"));

    // The same reply, its MAC in other letters: nothing changed, yet one port.
    device.phyCount = 3;
    EXPECT_FALSE(device.UpdateFromPingString(reply, QStringLiteral("aa:00:00:00:00:09"), 0, QString()));
    EXPECT_EQ(device.phyCount, 1);
    // The value object has to follow phyCount, since the two are stored separately.
    EXPECT_EQ(Variant::ToInt64(device.interfaceCount->value()), 1);

    QStringList newMask = reply;
    // Position 4 is the subnet mask; this one changed field is enough for the update to report a
    // change.
    newMask[4] = QStringLiteral("255.255.0.0");
    EXPECT_TRUE(device.UpdateFromPingString(newMask, QStringLiteral("aa:00:00:00:00:09"), 0, QString()));
    EXPECT_EQ(Variant::ToString(device.subnetMask->value()), QStringLiteral("255.255.0.0"));

    EXPECT_EQ(device.GetListIcon(), QStringLiteral("Unknown_24H"));
    EXPECT_EQ(device.GetInspectorIcon(), QStringLiteral("Unknown_48H"));
}

} // namespace
