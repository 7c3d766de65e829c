/*
 * Exercises the device registry: how devices are merged into its list, looked up, timed out,
 * polled and announced to listeners. Tests fill the manager's list directly or through its own
 * calls, drive discovery ticks, timeout passes and received datagrams by hand, then read the list,
 * the device fields and the event strings kept by a recording listener. A fixed clock makes the
 * time stamps exact. Sockets work inside a private network that has to exist before the manager is
 * built, and a second fixture adds a socket that counts the queries sent over loopback.
 */
#include "PrivateNetwork.h"
#include "RecordingHooks.h"
#include "RegistryTestSupport.h"
#include "TestSupport.h"
#include "device/node/Node.h"

#include "common/values/Variant.h"
#include "device/registry/DeviceManager.h"
#include "device/registry/DiscoverySockets.h"
#include "transport/lintra/LintraDefinitions.h"
#include "device/controller/Morvantis.h"
#include "device/values/ValueController.h"

#include <QNetworkDatagram>
#include <algorithm>
#include <QNetworkProxy>
#include <QUdpSocket>
#include <gtest/gtest.h>

namespace {

// Stands in for the current time through the hooks, so time stamps can be compared for equality:
// last seen becomes this very value, and a five second lockout ends at 13:05:14.
const QDateTime kNow(QDate(2026, 3, 15), QTime(13, 5, 9), Qt::UTC);

// Counts the remote polls instead of sending them.
class PollCountingManager : public DeviceManager
{
public:
    // Manual mode leaves the ticks to the tests, which call AutodiscoveryTimer themselves and so
    // know exactly how many have passed.
    PollCountingManager()
        : DeviceManager(nullptr, DiscoveryTimer::Mode::Manual)
    { }
    void SendRemotePing(Device *device) override { polled.append(device); }
    // Non-owning, in order of polling, with one entry per poll, so a device polled twice appears
    // twice.
    QList<Device *> polled;
};

// Starts each test with no devices, the clock set and one recording listener registered.
class EmptyRegistry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        hooks.setNow(kNow);
        manager.AddDeviceManagerDelegate(&delegate);
    }

    // Appends straight to the list, bypassing AddDevice: nothing is merged and no event is
    // recorded. The returned pointer shares ownership, so a test can still read the counters after
    // the registry has dropped the device.
    std::shared_ptr<CountingUnknownDevice> add(const QString &mac, qint64 state = Device::kStateOffline)
    {
        auto device = std::make_shared<CountingUnknownDevice>();
        device->macAddress = mac;
        device->onlineState = state;
        manager.devices.append(device);
        return device;
    }

    // First: the registry binds its ports and joins its groups inside it.
    PrivateNetwork network;
    // Members are built in this order and destroyed in reverse, so the network and the hooks are
    // there before the manager and outlast it.
    RecordingHooks hooks;
    PollCountingManager manager;
    RecordingDelegate delegate;
};

TEST_F(EmptyRegistry, AddedNodeSendsThroughTheRegistryAndReportsItsUpdates)
{
    auto node = std::make_shared<Node>();
    node->macAddress = QStringLiteral("00:50:C2:AA:00:01");
    manager.AddDevice(node);
    EXPECT_EQ(node->lintraNetwork(), &manager);

    // Drops what AddDevice itself reported, leaving just the update raised by the node.
    delegate.events.clear();
    node->NotifyUpdated();
    EXPECT_EQ(delegate.events, QStringList { QStringLiteral("Updated 00:50:C2:AA:00:01") });
}

// An incoming device takes the place of a listed one with the same address if that one is offline
// or its live connection is closed. If the listed one is online, has too old firmware or is first
// generation, it stays and the incoming device is dropped. An address not listed yet is appended.
TEST_F(EmptyRegistry, AddDeviceMergesByMACAddressIgnoringCase)
{
    struct Case
    {
        qint64 listedState;
        QString newMAC;
        bool replaced;
        // Includes the filler device at index 0: 2 means replaced or dropped, 3 means appended.
        qsizetype count;
        // Comes last because it has a default, so rows that use the usual address can leave it
        // out.
        QString listedMAC = QStringLiteral("00:1A:2B:3C:4D:5E");
    };
    const Case cases[] = {
        { Device::kStateOnline, QStringLiteral("00:1a:2b:3c:4d:5e"), false, 2 },
        { Device::kStateFirmwareTooOld, QStringLiteral("00:1A:2B:3C:4D:5E"), false, 2 },
        { Device::kStateFirstGeneration, QStringLiteral("00:1A:2B:3C:4D:5E"), false, 2 },
        { Device::kStateOffline, QStringLiteral("00:1a:2b:3c:4d:5e"), true, 2 },
        { Device::kStateLiveConnectionClosed, QStringLiteral("00:1A:2B:3C:4D:5E"), true, 2 },
        { Device::kStateOffline, QStringLiteral("00:1A:2B:3C:4D:5F"), false, 3 },
        // Addresses of another form match by their text, ignoring case only.
        { Device::kStateOffline, QStringLiteral("00-1a-2b-3c-4d-5e"), true, 2, QStringLiteral("00-1A-2B-3C-4D-5E") },
        { Device::kStateOffline, QStringLiteral("00:1A:2B:3C:4D:5E"), false, 3, QStringLiteral("00-1A-2B-3C-4D-5E") },
        { Device::kStateOffline, QStringLiteral("0:1A:2B:3C:4D:5E"), false, 3 },
        { Device::kStateOffline, QStringLiteral("Unknown device 7"), true, 2, QStringLiteral("UNKNOWN DEVICE 7") },
    };
    for (const Case &c : cases) {
        // The rows share one manager and one listener, so both are emptied or counts would carry
        // over.
        manager.devices.clear();
        delegate.events.clear();
        // Puts the listed device at index 1, so that a replacement landing at the front or in a
        // wrong slot would show.
        add(QStringLiteral("00:00:00:00:00:01"));
        const auto listed = add(c.listedMAC, c.listedState);
        auto incoming = std::make_shared<UnknownDevice>();
        incoming->macAddress = c.newMAC;

        manager.AddDevice(incoming);

        SCOPED_TRACE(qPrintable(c.newMAC + QStringLiteral(" state ") + QString::number(c.listedState)));
        ASSERT_EQ(manager.devices.size(), c.count);
        // Compares object identity, not addresses, since both devices may carry the same one. The
        // casts give the two branches of the conditional a common type.
        EXPECT_EQ(manager.devices[1],
                  c.replaced ? std::shared_ptr<Device>(incoming) : std::shared_ptr<Device>(listed));
        if (c.count == 3) {
            EXPECT_EQ(manager.devices[2], incoming);
        }
        // One list event is expected in every row, even where the incoming device was dropped.
        EXPECT_EQ(delegate.events, QStringList { QStringLiteral("ListUpdated") });
    }
}

TEST_F(EmptyRegistry, AddDeviceFindsTheListedAddressAfterEachChangeOfTheList)
{
    // Two decimal digits with a leading zero: 3 gives 00:1A:2B:3C:4D:03.
    const auto mac = [](int n) { return QStringLiteral("00:1A:2B:3C:4D:%1").arg(n, 2, 10, QLatin1Char('0')); };
    // Each call offers a new object, so the caller can tell by pointer whether it took the slot.
    // This relies on a fresh UnknownDevice being in a state that allows replacement.
    const auto addAgain = [&](const QString &address) {
        auto device = std::make_shared<UnknownDevice>();
        device->macAddress = address;
        manager.AddDevice(device);
        return std::shared_ptr<Device>(device);
    };
    // Read one by one, as the device list file is.
    for (int n = 0; n < 5; ++n)
        addAgain(mac(n));
    // Yields -1 for a duplicate as well as for a missing address, so a result of 0 or more proves
    // that the address is listed exactly once. It scans the list itself rather than asking the
    // manager.
    const auto at = [&](const QString &address) {
        qsizetype found = -1;
        qsizetype count = 0;
        for (qsizetype i = 0; i < manager.devices.size(); ++i) {
            if (manager.devices[i]->macAddress.compare(address, Qt::CaseInsensitive) == 0) {
                found = i;
                ++count;
            }
        }
        return count == 1 ? found : -1;
    };
    // Offline devices are replaced where they are: at either end, in the
    // middle, and the replacement itself again.
    for (const QString &address : { mac(0), mac(4), mac(2), mac(2).toLower() }) {
        const auto incoming = addAgain(address);
        ASSERT_EQ(manager.devices.size(), 5) << address.toStdString();
        ASSERT_GE(at(address), 0) << address.toStdString();
        EXPECT_EQ(manager.devices[at(address)], incoming) << address.toStdString();
    }
    // Changed by others: shortened, then turned round.
    manager.devices.removeAt(1);
    // The list is now 0, 2, 3, 4, so address 3 has moved from index 3 to index 2. A remembered
    // position would hit address 4 instead.
    const auto third = addAgain(mac(3));
    ASSERT_EQ(manager.devices.size(), 4);
    EXPECT_EQ(manager.devices[2], third);
    std::reverse(manager.devices.begin(), manager.devices.end());
    // Reversed, the list reads 4, 3, 2, 0, which puts address 4 first.
    const auto fifth = addAgain(mac(4));
    ASSERT_EQ(manager.devices.size(), 4);
    EXPECT_EQ(manager.devices[0], fifth);
    // Two in the middle swapped, the ends and the length kept: the index
    // still names their old places.
    std::swap(manager.devices[1], manager.devices[2]);
    // After the swap the order is 4, 2, 3, 0, so index 1 holds address 2, which was at index 2 a
    // moment ago.
    const auto swapped = addAgain(manager.devices[1]->macAddress);
    ASSERT_EQ(manager.devices.size(), 4);
    EXPECT_EQ(manager.devices[1], swapped);
    // Taken out, and new: listed at the end.
    for (int n : { 1, 9 }) {
        // Address 1 was removed above and 9 was never listed, so both are appended and four
        // entries become six.
        const auto added = addAgain(mac(n));
        EXPECT_EQ(added, manager.devices.last()) << n;
    }
    EXPECT_EQ(manager.devices.size(), 6);
    for (int n : { 0, 1, 2, 3, 4, 9 })
        EXPECT_GE(at(mac(n)), 0) << n;
}

// The lowest free number is chosen, not one past the highest: with 01 and 03 taken the answer is
// 02, and once 01 is removed it is 01 again. The lower case entry shows that letter case does not
// make a number free.
TEST_F(EmptyRegistry, PlaceholderAddressesFillTheFirstGap)
{
    EXPECT_EQ(manager.GetNextUnknownMACAddress(), QStringLiteral("FE:00:00:00:00:01"));
    const auto first = add(QStringLiteral("fe:00:00:00:00:01"));
    add(QStringLiteral("FE:00:00:00:00:03"));
    EXPECT_EQ(manager.GetNextUnknownMACAddress(), QStringLiteral("FE:00:00:00:00:02"));
    manager.RemoveDevice(first.get());
    EXPECT_EQ(manager.GetNextUnknownMACAddress(), QStringLiteral("FE:00:00:00:00:01"));
}

TEST_F(EmptyRegistry, DeviceAddedByAddressIsAnOfflinePlaceholder)
{
    // Occupies the first placeholder address, so the new device has to receive 02.
    add(QStringLiteral("FE:00:00:00:00:01"));
    delegate.events.clear();

    manager.CreateNewUnknownDevice(QStringLiteral("192.168.1.20"));

    ASSERT_EQ(manager.devices.size(), 2);
    Device &device = *manager.devices[1];
    EXPECT_NE(dynamic_cast<UnknownDevice *>(&device), nullptr);
    EXPECT_EQ(device.macAddress, QStringLiteral("FE:00:00:00:00:02"));
    EXPECT_EQ(Variant::ToString(device.deviceName->value()), QStringLiteral("Unknown Device"));
    EXPECT_EQ(Variant::ToString(device.externalAddress->value()), QStringLiteral("192.168.1.20"));
    EXPECT_EQ(device.model, -1);
    EXPECT_TRUE(device.serial.isEmpty());
    EXPECT_EQ(device.onlineState, Device::kStateOffline);
    EXPECT_EQ(device.lastSeen, kNow);
    EXPECT_EQ(delegate.events, QStringList { QStringLiteral("ListUpdated") });
}

// Disposal does not depend on the device being listed, whereas the list event does: the stranger
// is disposed without any event. It lives on the stack, so RemoveDevice must not try to free it.
TEST_F(EmptyRegistry, RemoveDeviceDisposesFirst)
{
    const auto listed = add(QStringLiteral("00:00:00:00:00:01"));
    CountingUnknownDevice stranger;

    manager.RemoveDevice(&stranger);
    EXPECT_EQ(stranger.disposed, 1);
    EXPECT_TRUE(delegate.events.isEmpty());

    manager.RemoveDevice(listed.get());
    EXPECT_EQ(listed->disposed, 1);
    EXPECT_TRUE(manager.devices.isEmpty());
    EXPECT_EQ(delegate.events, QStringList { QStringLiteral("ListUpdated") });
}

TEST_F(EmptyRegistry, LookUpAndOrderIgnoreLetterCase)
{
    const auto listed = add(QStringLiteral("FE:00:00:00:00:01"));
    EXPECT_EQ(manager.GetDeviceByMACAddress(QStringLiteral("fe:00:00:00:00:01")), listed);
    EXPECT_EQ(manager.GetDeviceByMACAddress(QStringLiteral("FE:00:00:00:00:02")), nullptr);

    // Letter case matters to the order too: by character code 'a' sorts after 'B', so a
    // case-sensitive comparison of 1a with 1B would give 1 instead of -1.
    UnknownDevice a, b;
    a.macAddress = QStringLiteral("00:1a:00:00:00:00");
    b.macAddress = QStringLiteral("00:1A:00:00:00:00");
    EXPECT_EQ(manager.DeviceMACAddressCompare(a, b), 0);
    b.macAddress = QStringLiteral("00:1B:00:00:00:00");
    EXPECT_EQ(manager.DeviceMACAddressCompare(a, b), -1);
    EXPECT_EQ(manager.DeviceMACAddressCompare(b, a), 1);
}

TEST_F(EmptyRegistry, ListenersAreToldInOrderOncePerRegistration)
{
    RecordingDelegate second;
    manager.AddDeviceManagerDelegate(&second);
    // The second registration is kept as a separate entry, so one notification reaches this
    // listener twice.
    manager.AddDeviceManagerDelegate(&second);
    manager.NotifyDeviceListUpdated();
    EXPECT_EQ(second.events.size(), 2);

    // Takes away one of the two registrations; the single event that follows comes from the one
    // left.
    manager.RemoveDeviceManagerDelegate(&second);
    second.events.clear();
    manager.NotifyEnableNoDevicesMessage();
    EXPECT_EQ(second.events, QStringList { QStringLiteral("EnableNoDevicesMessage") });
    // The fixture's listener, registered once, has heard one event from each of the two
    // notifications.
    EXPECT_EQ(delegate.events.size(), 2);
}

// A listener that registers another while it is told.
class RegisteringDelegate : public RecordingDelegate
{
public:
    // Registers the late listener on the first call only; without the flag each further
    // notification would add it again.
    void DeviceListUpdated() override
    {
        RecordingDelegate::DeviceListUpdated();
        if (manager && !added) {
            added = true;
            manager->AddDeviceManagerDelegate(&late);
        }
    }
    DeviceManager *manager = nullptr;
    bool added = false;
    RecordingDelegate late;
};

// Being a QObject as well, its destruction can be noticed by others, for example through a
// QPointer.
class GoneDelegate : public QObject, public RecordingDelegate
{
};

// The late listener joins the list while the manager is walking through it and must still be
// reached, exactly once. The walk therefore has to cope with a list that grows under it.
TEST_F(EmptyRegistry, ListenerAddedDuringANotificationHearsItAndAGoneOneHearsNothing)
{
    RegisteringDelegate registering;
    registering.manager = &manager;
    manager.AddDeviceManagerDelegate(&registering);
    auto *gone = new GoneDelegate;
    manager.AddDeviceManagerDelegate(gone);
    // Deleted without being unregistered first, so the notification below meets an entry whose
    // object no longer exists and has to pass over it.
    delete gone;

    manager.NotifyDeviceListUpdated();
    EXPECT_EQ(registering.late.events, QStringList { QStringLiteral("ListUpdated") });
}

TEST_F(EmptyRegistry, SilentDeviceTimesOutOnceAtTheThirdPass)
{
    const auto device = add(QStringLiteral("00:00:00:00:00:01"), Device::kStateOnline);
    device->stateUnknown = false;
    // Each pass takes one off: 3, 2, 1, 0. The events come with the step to 0, the state change
    // before the time-out, and a pass that finds 0 already raises nothing.
    device->refreshTimeout = 3;

    manager.DecrementTimeouts();
    manager.DecrementTimeouts();
    EXPECT_TRUE(delegate.events.isEmpty());
    manager.DecrementTimeouts();
    EXPECT_EQ(delegate.events,
              (QStringList { QStringLiteral("ChangedState 00:00:00:00:00:01"),
                             QStringLiteral("TimedOut 00:00:00:00:00:01") }));
    EXPECT_EQ(device->onlineState, Device::kStateOffline);
    delegate.events.clear();
    manager.DecrementTimeouts();
    EXPECT_TRUE(delegate.events.isEmpty());
}

TEST_F(EmptyRegistry, TimeOutWithoutStateChangeRaisesOnlyTheTimeOut)
{
    // Pinging disabled: the state stays 4 whether the device answers or not.
    const auto device = add(QStringLiteral("00:00:00:00:00:01"), Device::kStatePingDisabled);
    device->pingDisabled = true;
    // Runs out at the first pass. Since the state does not move, no ChangedState event goes before
    // the time-out.
    device->refreshTimeout = 1;
    manager.DecrementTimeouts();
    EXPECT_FALSE(device->stateUnknown);
    EXPECT_EQ(delegate.events, QStringList { QStringLiteral("TimedOut 00:00:00:00:00:01") });
}

// The count falls from 5 to 0 in five passes and the device is told once that it is unreachable.
// Passes 6 and 7 check that staying at 0 does not tell it again.
TEST_F(EmptyRegistry, UnicastCountRunsOutOnceAtTheFifthPass)
{
    const auto device = add(QStringLiteral("00:00:00:00:00:01"));
    device->unicastSuccessCounter = 5;
    for (int pass = 1; pass <= 7; ++pass) {
        manager.DecrementTimeouts();
        EXPECT_EQ(device->unreachable, pass >= 5 ? 1 : 0) << pass;
    }
}

TEST(LintraUnicastSocket, IsBoundWhateverProxyIsSetForTheProgram)
{
    PrivateNetwork network;
    const QNetworkProxy before = QNetworkProxy::applicationProxy();
    // Nothing listens there: a socket that went through it would not bind.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), 1));
    PollCountingManager manager;
    // The application proxy is global to the process, so it is put back as soon as the manager has
    // opened its sockets, and before any assertion that could leave the test early.
    QNetworkProxy::setApplicationProxy(before);
    ASSERT_NE(manager.lintraUnicastSocket(), nullptr);
    EXPECT_EQ(manager.lintraUnicastSocket()->state(), QAbstractSocket::BoundState);
    EXPECT_EQ(manager.lintraUnicastSocket()->localPort(), LintraDefinitions::LintraPort);
}

// The id is the last four bytes of the first usable address: 00:11:22:AA:BB:CC gives 0x22AABBCC.
// With no usable interface it is the low 32 bits of the time in seconds.
TEST(SourceID, FirstNonLoopbackInterfaceWithAMACAddress)
{
    using Identity = DeviceManager::InterfaceIdentity;
    // Deliberately wider than 32 bits, so the cut is visible: 0x123456789 becomes 0x23456789.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(0x1'2345'6789LL, Qt::UTC);
    struct Case
    {
        const char *name;
        // The flag in each entry marks a loopback interface, and the order of the list decides
        // which usable one wins.
        QList<Identity> interfaces;
        quint32 id;
    };
    const Case cases[] = {
        { "no interface: the time", {}, 0x23456789u },
        { "only lo: the time", { { true, QStringLiteral("00:00:00:00:00:00") } }, 0x23456789u },
        { "lo listed first",
          { { true, QStringLiteral("00:00:00:00:00:00") }, { false, QStringLiteral("00:11:22:AA:BB:CC") } },
          0x22AABBCCu },
        { "a zero MAC and one that is not six pairs are passed over",
          { { false, QStringLiteral("00:00:00:00:00:00") },
            { false, QStringLiteral("80:00:02:08:FE:80:00:00:00:00:00:00") },
            { false, QStringLiteral("02:42:ac:11:00:02") } },
          0xAC110002u },
    };
    for (const Case &c : cases)
        EXPECT_EQ(DeviceManager::SourceIDFrom(c.interfaces, now), c.id) << c.name;
}

// In a network of its own, with a listener that hears the queries on lo.
class TickingRegistry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion here keeps the test body from running. The manager is a pointer so
        // that it can be created after this check.
        ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
        manager = std::make_unique<PollCountingManager>();
        manager->AddDeviceManagerDelegate(&delegate);
        // Address sharing lets this socket bind although another socket in the same network may
        // hold the port.
        ASSERT_TRUE(listener.bind(QHostAddress::AnyIPv4, DiscoverySockets::kTextPort,
                                  QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint));
        ASSERT_TRUE(listener.joinMulticastGroup(
            QHostAddress(QString::fromLatin1(DiscoverySockets::kTextGroup)), PrivateNetwork::loopback()));
    }

    // Takes the external address because that is what decides whether a tick polls the device.
    std::shared_ptr<CountingUnknownDevice> add(const QString &mac, const QString &externalAddress)
    {
        auto device = std::make_shared<CountingUnknownDevice>();
        device->macAddress = mac;
        device->externalAddress->setValue(externalAddress);
        manager->devices.append(device);
        return device;
    }

    // Waits until count queries have arrived; true when no more than that did.
    bool queriesArrive(int count)
    {
        // Drains everything pending on each try and ignores datagrams other than the query.
        // Comparing for equality at the end also catches surplus queries that came in with the
        // last batch.
        TestSupport::waitFor([&] {
            while (listener.hasPendingDatagrams())
                if (listener.receiveDatagram().data() == "#PING#")
                    ++queries;
            return queries >= count;
        });
        return queries == count;
    }

    PrivateNetwork network;
    std::unique_ptr<PollCountingManager> manager;
    RecordingDelegate delegate;
    QUdpSocket listener;
    // A running total for the whole test, not reset between calls of queriesArrive.
    int queries = 0;
};

TEST_F(TickingRegistry, EachTickQueriesAndSlowsDown)
{
    // Starting counts as the first tick: it sends a query and sets the period to 1000 + 100 * 1.
    manager->StartAutodiscovery();
    EXPECT_EQ(manager->discoveryTimer()->period(), 1100);
    EXPECT_TRUE(delegate.events.isEmpty());
    manager->AutodiscoveryTimer();
    // Comes with the second tick and is not repeated by the later ones, as the count after the
    // loop confirms.
    EXPECT_EQ(delegate.events, QStringList { QStringLiteral("EnableNoDevicesMessage") });
    for (int tick = 3; tick <= 30; ++tick) {
        manager->AutodiscoveryTimer();
        // Grows by 100 per tick until tick 25 reaches 3500; tick 30 would give 4000 and is held at
        // the limit.
        EXPECT_EQ(manager->discoveryTimer()->period(), std::min(1000 + 100 * tick, 3500)) << tick;
    }
    EXPECT_EQ(delegate.events.size(), 1);
    EXPECT_TRUE(queriesArrive(30));
}

TEST_F(TickingRegistry, TicksDoNothingWhileTheSemaphoreIsRaised)
{
    qint64 semaphore = 1;
    // Captured by reference, so setting the variable to 0 further down releases the ticks without
    // installing a new callback.
    manager->setTimerSemaphore([&semaphore] { return semaphore; });
    const auto device = add(QStringLiteral("FE:00:00:00:00:01"), QStringLiteral("10.1.2.3"));
    // One step from running out, so a single timeout pass within a tick would show as 0.
    device->refreshTimeout = 1;

    manager->AutodiscoveryTimer();
    manager->AutodiscoveryTimer();
    EXPECT_TRUE(manager->polled.isEmpty());
    EXPECT_EQ(device->refreshTimeout, 1);
    // Blocked ticks do not use up the startup count either: it is still 2 after two of them and
    // drops to 1 with the first released tick.
    EXPECT_EQ(manager->discoveryTimer()->startupCount(), 2);
    EXPECT_EQ(manager->discoveryTimer()->period(), 1000);

    semaphore = 0;
    manager->AutodiscoveryTimer();
    EXPECT_EQ(device->refreshTimeout, 0);
    EXPECT_EQ(manager->discoveryTimer()->startupCount(), 1);
    // Datagrams on lo arrive in order: the one query is the released tick's.
    EXPECT_TRUE(queriesArrive(1));
}

TEST_F(TickingRegistry, OnlyDevicesWithAnExternalAddressArePolled)
{
    const auto remote = add(QStringLiteral("FE:00:00:00:00:01"), QStringLiteral("10.1.2.3:8080"));
    const auto local = add(QStringLiteral("00:00:00:00:00:02"), QString());
    // An internal address alone is not enough: over two ticks this device is never polled, while
    // the remote one is polled once per tick.
    local->ipAddress->setValue(QStringLiteral("10.78.0.2"));
    manager->AutodiscoveryTimer();
    manager->AutodiscoveryTimer();
    EXPECT_EQ(manager->polled, (QList<Device *> { remote.get(), remote.get() }));
}

TEST_F(EmptyRegistry, FactoryNoticeLocksTheNamedDeviceOut)
{
    const auto device = add(QStringLiteral("00:1A:2B:3C:4D:5E"));
    // Both the keyword and the address are in lower case, yet the listed device is found, and the
    // event shows its address as listed.
    manager.MorvantisDiscoverySocketDataAvailable("#factory|00:1a:2b:3c:4d:5e", QStringLiteral("10.78.0.2"));
    EXPECT_EQ(device->postFactoryLockoutTime, kNow.addSecs(5));
    EXPECT_EQ(delegate.events, QStringList { QStringLiteral("Updated 00:1A:2B:3C:4D:5E") });

    delegate.events.clear();
    // An address not in the list, a notice without an address, a query, an incomplete
    // identification and an empty datagram each leave the list as it is and raise no event.
    for (const QByteArray &other :
         { QByteArray("#FACTORY|00:1A:2B:3C:4D:5F"), QByteArray("#FACTORY"), QByteArray("#PING#"),
           QByteArray("#IDEN|00:1A:2B:3C:4D:5E"), QByteArray() })
        manager.MorvantisDiscoverySocketDataAvailable(other, QStringLiteral("10.78.0.2"));
    EXPECT_TRUE(delegate.events.isEmpty());
    EXPECT_EQ(manager.devices.size(), 1);
}

} // namespace

namespace {

// Repeated replies find their listed device whatever happened to the list
// since: removed, replaced in place, or the device's own address changed.
TEST_F(EmptyRegistry, RepliesFindTheDeviceListedNowForTheirAddress)
{
    const QString mac = QStringLiteral("00:50:C2:AB:CD:EF");
    const QByteArray reply = Replies::Datagram(Replies::NodeReply(QStringLiteral("305419896"), mac));
    // Feeds in the same bytes each time, so any difference in the outcome comes from the state of
    // the list.
    const auto hear = [&] { manager.MorvantisDiscoverySocketDataAvailable(reply, QStringLiteral("10.78.0.2")); };
    // Searches the list directly, so the result does not depend on the lookup being tested, and
    // returns every match so that duplicates would show.
    const auto named = [&] {
        QList<std::shared_ptr<Device>> found;
        for (const std::shared_ptr<Device> &device : manager.devices)
            if (device->macAddress.compare(mac, Qt::CaseInsensitive) == 0)
                found.append(device);
        return found;
    };
    hear();
    ASSERT_EQ(manager.devices.size(), 1);
    const std::shared_ptr<Device> first = manager.devices[0];
    hear();
    // Same object, same length: the repeated reply neither replaced the device nor listed a second
    // one.
    EXPECT_EQ(manager.devices, QList<std::shared_ptr<Device>> { first });

    // Another device in its place: the reply updates that one.
    add(QStringLiteral("02:00:00:00:00:01"));
    auto replacement = std::make_shared<CountingUnknownDevice>();
    replacement->macAddress = mac.toLower();
    // Written into the slot without telling the manager, so whatever it remembers for this address
    // still refers to the first device.
    manager.devices[manager.devices.indexOf(first)] = replacement;
    hear();
    EXPECT_EQ(manager.devices.size(), 2);
    EXPECT_EQ(named(), QList<std::shared_ptr<Device>> { replacement });

    // The device now has another address: a new device is listed for this one.
    replacement->macAddress = QStringLiteral("02:00:00:00:00:02");
    hear();
    ASSERT_EQ(manager.devices.size(), 3);
    ASSERT_EQ(named().size(), 1);
    // Holding on to the old device keeps its memory in use. The one listed later therefore cannot
    // be given the same pointer, which the last comparison depends on.
    const std::shared_ptr<Device> third = named().first();

    // Gone from the list: listed anew.
    manager.devices.removeOne(third);
    hear();
    ASSERT_EQ(manager.devices.size(), 3);
    ASSERT_EQ(named().size(), 1);
    EXPECT_NE(named().first(), third);
}

} // namespace
