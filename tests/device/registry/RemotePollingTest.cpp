#include "LogCapture.h"
#include "PeerProcess.h"
#include "PrivateNetwork.h"
#include "ProcessHandle.h"
#include "ProcessTie.h"
#include "RecordingHooks.h"
#include "RegistryTestSupport.h"
#include "TestSupport.h"

#include "common/values/Variant.h"
#include "device/registry/DeviceManager.h"
#include "device/registry/DeviceNoticeHook.h"
#include "device/controller/Morvantis.h"
#include "device/registry/RemotePingRequest.h"
#include "device/values/ValueController.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RecordingNotices : public DeviceNoticeHook
{
public:
    void ShowDeviceNotice(const QString &message, const QString &explanation,
                          std::function<void()> closed) override
    {
        shown.append(message + QStringLiteral(" / ") + explanation);
        closers.append(std::move(closed));
    }
    QStringList shown;
    QList<std::function<void()>> closers;
};

// A device added by address, polled at a Python HTTP peer that serves the
// ping page with the status and body the test writes.
class RemoteDeviceAtPeer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mNetwork.error().isEmpty()) << qPrintable(mNetwork.error());
        ASSERT_TRUE(mOut.isValid());
        mPort = TestSupport::freePort();
        mPeer.setProgram(
            TestSupport::systemPython(),
            TestSupport::httpPeerArguments(mPort, mOut.path(), { QStringLiteral("--ping-page") }));
        ASSERT_TRUE(mPeer.start(mPort));
        address = QStringLiteral("127.0.0.1:") + QString::number(mPort);
        manager.AddDeviceManagerDelegate(&delegate);
        manager.setNoticeHook(&notices);
        placeholder = std::make_shared<CountingUnknownDevice>();
        placeholder->macAddress = QStringLiteral("FE:00:00:00:00:01");
        placeholder->externalAddress->setValue(address);
        manager.devices.append(placeholder);
    }

    void answer(int status, const QByteArray &body)
    {
        write(QStringLiteral("ping.status"), QByteArray::number(status));
        write(QStringLiteral("ping.body"), body);
    }

    void write(const QString &name, const QByteArray &data)
    {
        QFile file(mOut.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

    QByteArray pingLog()
    {
        QFile file(mOut.filePath(QStringLiteral("ping.log")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // One poll of the device, run until its request has reported.
    bool poll(Device *device)
    {
        manager.SendRemotePing(device);
        return TestSupport::waitFor([&] { return manager.findChildren<RemotePingRequest *>().isEmpty(); });
    }

    // First: the registry binds the Lintra port, which tests running beside
    // this one bind too, and a datagram reaches only one of the sockets.
    PrivateNetwork mNetwork;
    RecordingHooks hooks;
    QTemporaryDir mOut;
    quint16 mPort = 0;
    PeerProcess mPeer { QStringLiteral("http_peer.py") };
    QString address;
    DeviceManager manager { nullptr, DiscoveryTimer::Mode::Manual };
    RecordingDelegate delegate;
    RecordingNotices notices;
    std::shared_ptr<CountingUnknownDevice> placeholder;
};

const QByteArray kControllerPing = Replies::Datagram(
    Replies::Controller(QStringLiteral("00-1A-2B-3C-4D-5E"), QStringLiteral("00:1A:2B:3C:4D:5E")));

TEST_F(RemoteDeviceAtPeer, AnAnswerTakenCarriesAPingReply)
{
    manager.devices = { placeholder };
    answer(200, kControllerPing);
    ASSERT_TRUE(poll(placeholder.get()));
    ASSERT_EQ(manager.devices.size(), 1);
    Device &device = *manager.devices[0];
    EXPECT_NE(dynamic_cast<Morvantis *>(&device), nullptr);
    EXPECT_EQ(device.macAddress, QStringLiteral("00:1A:2B:3C:4D:5E"));
    EXPECT_EQ(Variant::ToString(device.externalAddress->value()), address);
    EXPECT_EQ(device.refreshTimeout, 3);
    EXPECT_EQ(pingLog(), QByteArrayLiteral("/get.cgi?req=ping\n"));
    EXPECT_TRUE(notices.shown.isEmpty());
}

// A refusing status is no answer, whatever its page holds: the ping text
// of a 404 or 500 page is not read (the placeholder stays as it was).
TEST_F(RemoteDeviceAtPeer, ARefusedAnswerCarriesNoPingReply)
{
    for (const int status : { 403, 404, 500 }) {
        SCOPED_TRACE(status);
        manager.devices = { placeholder };
        answer(status, kControllerPing);
        ASSERT_TRUE(poll(placeholder.get()));
        EXPECT_EQ(manager.devices, QList<std::shared_ptr<Device>> { placeholder });
    }
    EXPECT_EQ(pingLog(), QByteArrayLiteral("/get.cgi?req=ping\n/get.cgi?req=ping\n/get.cgi?req=ping\n"));
    EXPECT_TRUE(notices.shown.isEmpty());
}

TEST_F(RemoteDeviceAtPeer, AnythingButAPingTextIsIgnored)
{
    QStringList eleven
        = Replies::Controller(QStringLiteral("00-1A-2B-3C-4D-5E"), QStringLiteral("00:1A:2B:3C:4D:5E"));
    const QByteArray bodies[] = {
        QByteArrayLiteral("no such page"),
        Replies::Datagram(eleven.mid(0, 10)), // 11 fields with the marker
        QByteArray(kControllerPing).replace("#PING", "#PONG"),
    };
    for (const QByteArray &body : bodies) {
        answer(500, body);
        ASSERT_TRUE(poll(placeholder.get()));
    }
    EXPECT_EQ(manager.devices, QList<std::shared_ptr<Device>> { placeholder });

    // Twelve fields, the marker in lower case: taken.
    answer(200, QByteArray(Replies::Datagram(eleven.mid(0, 11))).replace("#PING", "#ping"));
    ASSERT_TRUE(poll(placeholder.get()));
    ASSERT_EQ(manager.devices.size(), 1);
    EXPECT_NE(dynamic_cast<Morvantis *>(manager.devices[0].get()), nullptr);
}

TEST_F(RemoteDeviceAtPeer, GoneRemovesEveryDeviceAtTheAddressAndTellsOncePerAddress)
{
    auto local = std::make_shared<CountingUnknownDevice>();
    local->macAddress = QStringLiteral("00:1A:2B:3C:4D:5E");
    local->ipAddress->setValue(address);
    manager.devices.append(local);
    auto other = std::make_shared<CountingUnknownDevice>();
    other->macAddress = QStringLiteral("00:1A:2B:3C:4D:5F");
    other->ipAddress->setValue(QStringLiteral("10.78.0.9"));
    manager.devices.append(other);
    answer(410, QByteArrayLiteral("gone"));

    ASSERT_TRUE(poll(placeholder.get()));

    EXPECT_EQ(manager.devices, QList<std::shared_ptr<Device>> { other });
    EXPECT_EQ(placeholder->disposed, 1);
    EXPECT_EQ(local->disposed, 1);
    EXPECT_EQ(delegate.events.count(QStringLiteral("ListUpdated")), 2);
    const QString notice
        = QStringLiteral("The Morvantis located at \"") + address
        + QStringLiteral(
              "\" is no longer available. / This unit will automatically be removed from your list of "
              "remote devices.");
    EXPECT_EQ(notices.shown, QStringList { notice });
    EXPECT_TRUE(hooks.messages.isEmpty());

    // Further answers while the notice is open add none; after it closed, one.
    ASSERT_TRUE(poll(placeholder.get()));
    EXPECT_EQ(notices.shown.size(), 1);
    notices.closers.takeFirst()();
    ASSERT_TRUE(poll(placeholder.get()));
    EXPECT_EQ(notices.shown, (QStringList { notice, notice }));
}

// What was typed for a device that is gone goes with it, and the notice says
// so: by what its page called each setting, or, no page having shown one, in
// general.
TEST_F(RemoteDeviceAtPeer, GoneWithUnappliedChangesSaysTheyAreDiscardedWithIt)
{
    QObject caption;
    caption.setProperty("text", QStringLiteral("&Name:"));
    const struct
    {
        const char *name;
        bool shown;
        const char *told;
    } cases[] = {
        { "shown on a page", true, " Its unapplied changes to Name are discarded with it." },
        { "never shown", false, " Its unapplied changes are discarded with it." },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        manager.devices = { placeholder };
        notices.shown.clear();
        notices.closers.clear();
        // Typed on its page, which was then left.
        if (c.shown)
            placeholder->deviceName->LinkToControl(nullptr, &caption);
        placeholder->deviceName->setUserValue(true, QStringLiteral("Renamed"));
        ValueController::UnlinkAllValues(placeholder.get(), nullptr, 0);
        answer(410, QByteArrayLiteral("gone"));
        ASSERT_TRUE(poll(placeholder.get()));
        EXPECT_TRUE(manager.devices.isEmpty());
        ASSERT_EQ(notices.shown.size(), 1);
        EXPECT_EQ(notices.shown.first().toStdString(),
                  ("The Morvantis located at \"" + address
                   + "\" is no longer available. / This unit will automatically be removed from your list of "
                     "remote devices."
                   + QString::fromUtf8(c.told))
                      .toStdString());
        notices.closers.takeFirst()();
        ValueController::RevertAllValues(placeholder.get());
        placeholder = std::make_shared<CountingUnknownDevice>();
        placeholder->macAddress = QStringLiteral("FE:00:00:00:00:01");
        placeholder->externalAddress->setValue(address);
    }
}

TEST_F(RemoteDeviceAtPeer, FailedConnectionIsLoggedAndChangesNothing)
{
    mPeer.stop();
    LogCapture log;
    ASSERT_TRUE(poll(placeholder.get()));
    EXPECT_EQ(manager.devices, QList<std::shared_ptr<Device>> { placeholder });
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].startsWith(QStringLiteral("Unexpected PING Error 1: ")))
        << qPrintable(log.lines[0]);
}

// A node added by address answers the unicast "A?" query sent for its
// placeholder: the discovery double plays it.
TEST(NodeAddedByAddress, AnswerToItsQueryMakesItANode)
{
    // The registry's Lintra port is its own only in a network of its own: a
    // registry of a test running beside this one could take the answer.
    PrivateNetwork network;
    ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
    RecordingHooks hooks;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const quint16 port = TestSupport::freePort();
    QJsonObject node { { QStringLiteral("serial"), 305419896 },
                       { QStringLiteral("model"), 0x3001 },
                       { QStringLiteral("mac"), QStringLiteral("00:50:C2:AB:CD:EF") } };
    QFile config(folder.filePath(QStringLiteral("double.json")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QJsonDocument(QJsonObject { { QStringLiteral("lintra_port"), int(port) },
                                             { QStringLiteral("lintra_reply"), node } })
                     .toJson());
    config.close();
    QProcess double_;
    TestSupport::endWithThisProcess(double_);
    double_.start(TestSupport::systemPython(),
                  { TestSupport::sourceDir() + QStringLiteral("/tests/support/discovery_double.py"),
                    config.fileName() });
    ASSERT_TRUE(double_.waitForStarted(TestSupport::kProgramWaitMs));
    QByteArray out;
    ASSERT_TRUE(TestSupport::waitFor([&] {
                    out += double_.readAllStandardOutput();
                    return out.contains("ready") || double_.state() == QProcess::NotRunning;
                })
                && out.contains("ready"))
        << double_.readAllStandardError().constData();

    DeviceManager manager(nullptr, DiscoveryTimer::Mode::Manual);
    manager.CreateNewUnknownDevice(QStringLiteral("127.0.0.1:") + QString::number(port));
    LogCapture log;
    manager.AutodiscoveryTimer();
    const bool replaced = TestSupport::waitFor(
        [&] { return manager.devices.size() == 1 && dynamic_cast<Node *>(manager.devices[0].get()); });
    // The double's own account comes through a pipe, perhaps after its reply.
    TestSupport::waitFor([&] {
        out += double_.readAllStandardOutput();
        return out.contains("query ");
    });
    TestSupport::KillChild(double_, QStringLiteral("the discovery double, at its end"));
    double_.waitForFinished(TestSupport::kProgramWaitMs);
    ASSERT_TRUE(replaced) << out.constData();
    // The query carried the placeholder's id.
    EXPECT_TRUE(out.contains("query 4261412865")) << out.constData();
    Device &device = *manager.devices[0];
    EXPECT_EQ(device.macAddress, QStringLiteral("00:50:C2:AB:CD:EF"));
    EXPECT_EQ(device.serial, QStringLiteral("305419896"));
    EXPECT_EQ(Variant::ToString(device.externalAddress->value()),
              QStringLiteral("127.0.0.1:") + QString::number(port));
}

} // namespace
