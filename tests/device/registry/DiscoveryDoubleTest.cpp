/*
 * Runs a DeviceManager against a discovery double, a separate Python process that answers its
 * queries across a veth pair. A test queues replies with answer(), startDouble() writes them to a
 * JSON file and launches the process, and tickAnswered() runs one discovery tick and waits until
 * the named devices are refreshed. The checks then read the manager's device list and the events
 * its delegate recorded. Order matters: the network must stand before the manager looks at its
 * interfaces, and replies must be queued before the double starts.
 */
#include "PrivateNetwork.h"
#include "ProcessHandle.h"
#include "ProcessTie.h"
#include "RecordingHooks.h"
#include "RegistryTestSupport.h"
#include "TestSupport.h"

#include "device/registry/DeviceManager.h"
#include "device/registry/DiscoverySockets.h"
#include "device/controller/Morvantis.h"
#include "device/Touchscreen.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kLanA = QStringLiteral("10.79.0.2");
const QString kLanB = QStringLiteral("10.79.1.2");
const QString kControllerA = QStringLiteral("00:1A:2B:3C:4D:5E");
const QString kControllerB = QStringLiteral("00:1A:2B:3C:4D:5F");
const QString kTouchscreen = QStringLiteral("AA:00:00:00:00:07");
const QString kNode = QStringLiteral("AA:00:00:00:00:01");
const QString kUnknown = QStringLiteral("AA:00:00:00:00:09");

// The program's side is lo and ovP0; ovP1, the far end of the pair, is the
// devices' network (LAN A and LAN B addresses) and stays out of its interface
// list. The discovery double answers there.
class DevicesOnTheNetwork : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
        ASSERT_TRUE(network.addVethPair(QStringLiteral("ovP0"), QStringLiteral("10.79.0.1/16"),
                                        QStringLiteral("ovP1"), kLanA + QStringLiteral("/24")))
            << qPrintable(network.error());
        ASSERT_TRUE(network.ip({ QStringLiteral("addr"), QStringLiteral("add"), kLanB + QStringLiteral("/24"),
                                 QStringLiteral("dev"), QStringLiteral("ovP1") }))
            << qPrintable(network.error());
        ASSERT_TRUE(
            network.ip({ QStringLiteral("route"), QStringLiteral("add"), QStringLiteral("224.0.0.0/4"),
                         QStringLiteral("dev"), QStringLiteral("ovP0") }))
            << qPrintable(network.error());
        ASSERT_TRUE(folder.isValid());
        // In manual mode the tests make the ticks themselves by calling AutodiscoveryTimer(), so
        // they can count them.
        manager = std::make_unique<DeviceManager>(nullptr, DiscoveryTimer::Mode::Manual);
        // Must be in place before CheckInterfaces() below, or the manager's first look would take
        // in ovP1 as one of the program's own interfaces.
        manager->discoverySockets()->setInterfaceLister([] {
            QList<QNetworkInterface> programSide;
            for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces())
                if (interface.name() != QLatin1String("ovP1"))
                    programSide.append(interface);
            return programSide;
        });
        manager->CheckInterfaces();
        manager->AddDeviceManagerDelegate(&delegate);
    }

    void TearDown() override { stopDouble(); }

    void answer(const QString &from, const QString &text)
    {
        answers.append(QJsonObject { { QStringLiteral("from"), from }, { QStringLiteral("text"), text } });
    }
    // Joins the fields into one datagram and queues it through the text overload.
    void answer(const QString &from, const QStringList &fields)
    {
        answer(from, QString::fromUtf8(Replies::Datagram(fields)));
    }

    // Writes whatever is queued at this moment; an answer added later reaches the double at its
    // next start. The queue is not emptied, so a restart gives the same replies again.
    void startDouble()
    {
        QFile config(folder.filePath(QStringLiteral("double.json")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QJsonDocument(QJsonObject { { QStringLiteral("group_interface"), kLanA },
                                                 { QStringLiteral("answers"), answers } })
                         .toJson());
        // Closing flushes the JSON to disk before the process that reads it is started.
        config.close();
        // A "ready" left from an earlier run would end the wait below at once.
        output.clear();
        TestSupport::endWithThisProcess(double_);
        double_.start(TestSupport::systemPython(),
                      { TestSupport::sourceDir() + QStringLiteral("/tests/support/discovery_double.py"),
                        config.fileName() });
        ASSERT_TRUE(double_.waitForStarted(TestSupport::kProgramWaitMs));
        // The wait also ends when the process exits, so a script that fails at its start does not
        // use up the whole time limit; the second test for "ready" then tells the two endings
        // apart.
        ASSERT_TRUE(TestSupport::waitFor([&] {
                        output += double_.readAllStandardOutput();
                        return output.contains("ready") || double_.state() == QProcess::NotRunning;
                    })
                    && output.contains("ready"))
            << double_.readAllStandardError().constData();
    }

    void stopDouble()
    {
        // Does nothing when the double is not running, so TearDown() may call it whether or not a
        // test started or already stopped one.
        if (double_.state() != QProcess::NotRunning) {
            TestSupport::KillChild(double_, QStringLiteral("the discovery double, at its end"));
            double_.waitForFinished(TestSupport::kProgramWaitMs);
        }
    }

    // One tick, run until every one of the macs has answered it.
    bool tickAnswered(const QStringList &macs)
    {
        // Zero first: a device still at 3 from an earlier answer would otherwise count as having
        // answered this tick.
        for (const std::shared_ptr<Device> &device : std::as_const(manager->devices))
            device->refreshTimeout = 0;
        manager->AutodiscoveryTimer();
        return TestSupport::waitFor([&] {
            for (const QString &mac : macs) {
                const std::shared_ptr<Device> device = manager->GetDeviceByMACAddress(mac);
                // A device not listed yet and one not refreshed yet both mean waiting on.
                if (!device || device->refreshTimeout != 3)
                    return false;
            }
            return true;
        });
    }

    // Keeps the manager's own order, so a comparison with this list checks order and duplicates
    // too.
    QStringList listedMACs() const
    {
        QStringList macs;
        for (const std::shared_ptr<Device> &device : std::as_const(manager->devices))
            macs.append(device->macAddress);
        return macs;
    }

    RecordingHooks hooks;
    // Members are destroyed in reverse order, so the manager goes before the network it uses and
    // before the hooks.
    PrivateNetwork network;
    QTemporaryDir folder;
    std::unique_ptr<DeviceManager> manager;
    RecordingDelegate delegate;
    QJsonArray answers;
    QProcess double_;
    QByteArray output;
};

class EveryKindOfDevice : public DevicesOnTheNetwork
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp() returns from that function alone; this wrapper stops
        // here as well.
        ASSERT_NO_FATAL_FAILURE(DevicesOnTheNetwork::SetUp());
        // One reply names both ports' MAC addresses and is expected to give two listed devices.
        // Fields 1 and 14 are set to the two LAN addresses the double answers from.
        QStringList controller
            = Replies::Controller(QStringLiteral("00-1A-2B-3C-4D-5E"), kControllerA, kControllerB);
        controller[1] = kLanA;
        controller[14] = kLanB;
        // A two-port controller answers through both ports.
        answer(kLanA, controller);
        answer(kLanB, controller);
        // The MAC address goes out in lower case here and for the node, while the list is expected
        // to hold it in upper case.
        answer(kLanA, Replies::Touchscreen(QStringLiteral("7"), kTouchscreen.toLower()));
        answer(kLanA, Replies::NodeReply(QStringLiteral("305419896"), kNode.toLower()));
        // Twelve fields are enough to include the MAC address, but the device is still expected as
        // an UnknownDevice.
        answer(kLanA, Replies::Fields(QStringLiteral("9"), QStringLiteral("0"), kUnknown).mid(0, 12));
        // Too short to name a MAC address: dropped.
        answer(kLanA, Replies::Fields(QStringLiteral("10"), QStringLiteral("0")).mid(0, 10));
        answer(kLanA, QStringLiteral("#FACTORY|") + kTouchscreen.toLower());
        ASSERT_NO_FATAL_FAILURE(startDouble());
    }
    // In the order the manager is expected to list them, port A of the controller before port B.
    const QStringList all { kControllerA, kControllerB, kTouchscreen, kNode, kUnknown };
};

TEST_F(EveryKindOfDevice, EachIsListedOnceFromOneQuery)
{
    ASSERT_TRUE(tickAnswered(all)) << qPrintable(listedMACs().join(QLatin1Char(' '))) << output.constData();
    // The controller's second reply, the short reply and the factory message must add no entry:
    // five devices, in this order.
    EXPECT_EQ(listedMACs(), all);
    EXPECT_NE(dynamic_cast<Morvantis *>(manager->GetDeviceByMACAddress(kControllerA).get()), nullptr);
    EXPECT_EQ(manager->GetDeviceByMACAddress(kControllerA)->pingInterface, 1);
    EXPECT_EQ(manager->GetDeviceByMACAddress(kControllerB)->pingInterface, 2);
    EXPECT_NE(dynamic_cast<Touchscreen *>(manager->GetDeviceByMACAddress(kTouchscreen).get()), nullptr);
    EXPECT_NE(dynamic_cast<Node *>(manager->GetDeviceByMACAddress(kNode).get()), nullptr);
    EXPECT_NE(dynamic_cast<UnknownDevice *>(manager->GetDeviceByMACAddress(kUnknown).get()), nullptr);
    // tickAnswered() waits for refreshed devices, not for the factory message, which may be
    // handled a little later.
    EXPECT_TRUE(TestSupport::waitFor(
        [&] { return manager->GetDeviceByMACAddress(kTouchscreen)->postFactoryLockoutTime.isValid(); }));

    // The same answers again update the listed devices and add none.
    const qsizetype added = delegate.events.count(QStringLiteral("ListUpdated"));
    ASSERT_TRUE(tickAnswered(all));
    EXPECT_EQ(listedMACs(), all);
    EXPECT_EQ(delegate.events.count(QStringLiteral("ListUpdated")), added);
    // The double's own account of the queries comes through a pipe, perhaps a moment later.
    EXPECT_TRUE(TestSupport::waitFor([&] {
        output += double_.readAllStandardOutput();
        return output.count("ping ") >= 2;
    }));
    // Two ticks ran, so exactly two queries are due. The wait above ends at two or more, and this
    // line catches a surplus.
    EXPECT_EQ(output.count("ping "), 2) << output.constData();
}

TEST_F(EveryKindOfDevice, SilentDevicesGoOfflineAndComeBack)
{
    ASSERT_TRUE(tickAnswered(all));
    // Every countdown starts at 3, so the three silent ticks below run all of them out.
    for (const std::shared_ptr<Device> &device : std::as_const(manager->devices))
        device->refreshTimeout = 3;
    stopDouble();
    delegate.events.clear();

    for (int tick = 0; tick < 3; ++tick)
        manager->AutodiscoveryTimer();
    for (const QString &mac : all) {
        EXPECT_EQ(manager->GetDeviceByMACAddress(mac)->onlineState, Device::kStateOffline) << qPrintable(mac);
        // A count of exactly 1 over three ticks shows that the change is reported once, not again
        // at each tick.
        EXPECT_EQ(delegate.events.count(QStringLiteral("ChangedState ") + mac), 1) << qPrintable(mac);
        EXPECT_EQ(delegate.events.count(QStringLiteral("TimedOut ") + mac), 1) << qPrintable(mac);
    }

    delegate.events.clear();
    ASSERT_NO_FATAL_FAILURE(startDouble());
    ASSERT_TRUE(tickAnswered(all));
    for (const QString &mac : all) {
        // The controllers answer, but the double opens no live connection for them.
        const bool controller = mac == kControllerA || mac == kControllerB;
        EXPECT_EQ(manager->GetDeviceByMACAddress(mac)->onlineState,
                  controller ? Device::kStateLiveConnectionClosed : Device::kStateOnline)
            << qPrintable(mac);
        EXPECT_EQ(delegate.events.count(QStringLiteral("ChangedState ") + mac), 1) << qPrintable(mac);
    }
}

TEST_F(DevicesOnTheNetwork, FiveHundredDevicesAnsweringAtOnceAreAllListed)
{
    QStringList macs;
    for (int i = 1; i <= 500; ++i) {
        // For example, i = 300 gives 300 / 256 = 1 and 300 % 256 = 44, hence AA:00:00:00:01:2C.
        // Two hex pairs are needed because 500 exceeds 255. arg() writes hex digits in lower case,
        // so toUpper() brings them to the form used for the lookup.
        const QString mac = QStringLiteral("AA:00:00:00:%1:%2")
                                .arg(i / 256, 2, 16, QLatin1Char('0'))
                                .arg(i % 256, 2, 16, QLatin1Char('0'))
                                .toUpper();
        // Odd numbers answer from LAN A and even ones from LAN B, 250 each.
        answer(i % 2 ? kLanA : kLanB, Replies::NodeReply(QString::number(i), mac));
        macs.append(mac);
    }
    ASSERT_NO_FATAL_FAILURE(startDouble());
    // One query suffices: none of the replies is lost.
    EXPECT_TRUE(tickAnswered(macs)) << manager->devices.size() << " listed";
    EXPECT_EQ(manager->devices.size(), 500);
}

} // namespace
