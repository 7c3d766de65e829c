#include "DropTestSupport.h"
#include "common/values/Variant.h"
#include "device/registry/DeviceFactory.h"
#include "device/registry/DeviceManager.h"
#include "device/values/ValueController.h"
#include "node/NodeOnNetwork.h"

#include <QMimeData>
#include <QUrl>

using namespace NodeTest;

namespace {

QList<ValueController *> Controllers(ValueWalkable &object)
{
    QList<ValueController *> all;
    for (const ValueMember &member : object.valueMembers()) {
        if (member.kind == ValueMember::Kind::Controller)
            all.append(member.controller->get());
    }
    return all;
}

using DropTestSupport::Files;

} // namespace

TEST(NodeObject, NewNodeHasNoTagsNoModulesAndEverySettingWithoutValue)
{
    const std::shared_ptr<Device> device = DeviceFactory::NewInstanceFromModel(0x3001);
    auto *node = dynamic_cast<Node *>(device.get());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->configETag(), -1);
    EXPECT_TRUE(node->moduleETags().isEmpty());
    EXPECT_TRUE(node->modules.empty());
    EXPECT_EQ(node->unicastSuccessCounter, 2);
    QStringList names;
    for (ValueController *controller : Controllers(*node)) {
        ASSERT_NE(controller, nullptr);
        names.append(controller->name());
        EXPECT_TRUE(Variant::IsNil(controller->value())) << controller->name().toStdString();
        EXPECT_EQ(controller->rootObject(), node);
    }
    for (const char *name : { "deviceName", "editorVersion", "ipAddress", "moduleCount", "moduleLED",
                              "moduleMap", "powerType", "statusLED", "uptimeSeconds" })
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
}

TEST(NodeObject, OnlineStateAndMenusFollowTheFirmware)
{
    Node node;
    node.stateUnknown = false;
    node.refreshTimeout = 3;
    const struct
    {
        const char *firmware;
        qint64 state;
    } cases[] = { { "2.0.0b1", Device::kStateOnline },
                  { "2.1.0", Device::kStateOnline },
                  { "2.0.0a9", Device::kStateFirmwareTooOld },
                  { "1.9.3", Device::kStateFirmwareTooOld } };
    for (const auto &c : cases) {
        node.firmware->setValue(StringConversions::VersionStringToUInt32(QLatin1String(c.firmware)));
        EXPECT_EQ(node.UpdateOnlineState(), c.state) << c.firmware;
        const bool online = c.state == Device::kStateOnline;
        EXPECT_EQ(node.MenuEnableIdentify(), online) << c.firmware;
        EXPECT_EQ(node.MenuEnableReboot(), online) << c.firmware;
        EXPECT_TRUE(node.MenuEnableUpdateFirmware()) << c.firmware;
    }
    node.refreshTimeout = 0;
    EXPECT_EQ(node.UpdateOnlineState(), Device::kStateOffline);
    EXPECT_FALSE(node.MenuEnableUpdateFirmware());
    EXPECT_FALSE(node.MenuEnableOpenWeb());
    EXPECT_EQ(node.GetListIcon(), QStringLiteral("QB_410_24H"));
    EXPECT_EQ(node.GetInspectorIcon(), QStringLiteral("QB_410_48H"));
}

// A node has one network interface: the LAN A address, mask and DHCP flag
// of its text reply are its own settings, as its "AR" gives them, and one the
// reply does not give readably is not known (the last reading no stand-in).
TEST(NodeObject, PingReplyGivesTheNodesSettingsAndUpperCasesItsMac)
{
    Node node;
    node.ipAddress->setValue(QStringLiteral("10.0.0.5"));
    node.subnetMask->setValue(QStringLiteral("255.0.0.0"));
    node.dhcp->setValue(false);
    QStringList fields
        = { "1", "10.0.0.9", "2.1.0", "Node", "255.255.0.0", "10.0.0.1", "1", "12289", "", "" };
    EXPECT_TRUE(node.UpdateFromPingString(fields, QStringLiteral("A0:A1:A2:A3:A4:A5"), 0, QString()));
    for (const ValueControllerSlot *setting : { &node.ipAddress, &node.ipAddressA })
        EXPECT_EQ(Variant::ToString((*setting)->value()), QStringLiteral("10.0.0.9"));
    for (const ValueControllerSlot *setting : { &node.subnetMask, &node.subnetMaskA })
        EXPECT_EQ(Variant::ToString((*setting)->value()), QStringLiteral("255.255.0.0"));
    for (const ValueControllerSlot *setting : { &node.dhcp, &node.dhcpA })
        EXPECT_EQ((*setting)->value(), QVariant(true));
    EXPECT_TRUE(node.macAddressA.isEmpty());
    EXPECT_EQ(node.phyCount, 1);
    EXPECT_EQ(Variant::ToInt64(node.interfaceCount->value()), 1);
    EXPECT_FALSE(node.UpdateFromPingString(fields, QStringLiteral("A0:A1:A2:A3:A4:A5"), 0, QString()))
        << "the same reply again";

    fields.append(QStringLiteral("b0:b1:b2:b3:b4:b5"));
    EXPECT_TRUE(node.UpdateFromPingString(fields, QStringLiteral("A0:A1:A2:A3:A4:A5"), 0, QString()));
    EXPECT_EQ(node.macAddressA, QStringLiteral("B0:B1:B2:B3:B4:B5"));
    fields[6] = QStringLiteral("maybe");
    EXPECT_TRUE(node.UpdateFromPingString(fields, QStringLiteral("A0:A1:A2:A3:A4:A5"), 0, QString()));
    EXPECT_FALSE(node.dhcp->valueKnown());
    EXPECT_FALSE(node.dhcpA->valueKnown());

    // The same reply twice is one change, whatever the field holds ("ß" is kept as "SS").
    fields.last() = QStringLiteral("straße");
    EXPECT_TRUE(node.UpdateFromPingString(fields, QStringLiteral("A0:A1:A2:A3:A4:A5"), 0, QString()));
    EXPECT_EQ(node.macAddressA, QStringLiteral("STRASSE"));
    EXPECT_FALSE(node.UpdateFromPingString(fields, QStringLiteral("A0:A1:A2:A3:A4:A5"), 0, QString()));
}

// A node added by address whose text reply is then refused, or is no such
// reply, gave nothing: every setting its readings carry is not known until
// read again, none of the last reading standing in, and it is still reached
// where it last answered.
TEST(NodeObject, ATextReplyByAddressThatGivesNothingLeavesItsSettingsNotKnown)
{
    struct Row
    {
        const char *ending;
        int status;
        QByteArray body;
    };
    const Row rows[] = {
        { "refused with a 500", 500, "<html>500 Internal Server Error</html>" },
        { "no ping reply", 200, "Stage Left" },
    };
    const QString url = QStringLiteral("http://127.0.0.5/get.cgi?req=ping");
    // The registry's sockets stay in a network namespace of the case's own.
    PrivateNetwork network;
    ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
    for (const Row &row : rows) {
        SCOPED_TRACE(row.ending);
        DeviceManager manager { nullptr, DiscoveryTimer::Mode::Manual };
        manager.HandlePingReplyReceived(
            url, 200,
            "#PING|305419896|127.0.0.5|2.1.0|Stage Left|255.0.0.0|127.0.0.1|0|12288||x|"
            "00:1D:C1:10:20:30");
        ASSERT_EQ(manager.devices.size(), 1);
        auto *node = dynamic_cast<Node *>(manager.devices.first().get());
        ASSERT_NE(node, nullptr);
        ASSERT_EQ(node->dhcp->value(), QVariant(false));

        manager.HandlePingReplyReceived(url, row.status, row.body);
        for (const ValueControllerSlot *setting : { &node->deviceName, &node->ipAddress, &node->subnetMask,
                                                    &node->gateway, &node->dhcp, &node->dhcpA })
            EXPECT_FALSE((*setting)->valueKnown()) << qPrintable((*setting)->name());
        EXPECT_EQ(node->lintraIPAddress(), QStringLiteral("127.0.0.5"));
    }
}

// On the network, a node's text reply cut before its MAC address names it
// only by its serial: it is no reading, as by address, and the node listed
// under that serial gave nothing now.
TEST(NodeObject, ATextReplyOnTheNetworkCutBeforeItsMacLeavesItsSettingsNotKnown)
{
    const QString whole = QStringLiteral(
        "305419896|127.0.0.5|2.1.0|Stage Left|255.0.0.0|127.0.0.1|0|12288||x|00:1D:C1:10:20:30");
    PrivateNetwork network;
    ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
    for (const int kept : { 8, 9, 10 }) {
        SCOPED_TRACE(kept);
        DeviceManager manager { nullptr, DiscoveryTimer::Mode::Manual };
        const auto receive = [&](const QString &fields) {
            manager.MorvantisDiscoverySocketDataAvailable((QStringLiteral("#PING|") + fields).toUtf8(),
                                                          QStringLiteral("127.0.0.5"));
        };
        receive(whole);
        ASSERT_EQ(manager.devices.size(), 1);
        auto *node = dynamic_cast<Node *>(manager.devices.first().get());
        ASSERT_NE(node, nullptr);
        ASSERT_EQ(node->dhcp->value(), QVariant(false));

        receive(whole.section(QLatin1Char('|'), 0, kept - 1));
        EXPECT_EQ(manager.devices.size(), 1);
        for (const ValueControllerSlot *setting :
             { &node->deviceName, &node->ipAddress, &node->subnetMask, &node->gateway, &node->dhcp })
            EXPECT_FALSE((*setting)->valueKnown()) << qPrintable((*setting)->name());
    }
}

TEST(NodeObject, OnlyASingleFirmwareFileIsTakenByDrop)
{
    Node node;
    QStringList started;
    DeviceServices::SetFirmwareUpdateStarter([&](Device *device, const QString &file) {
        EXPECT_EQ(device, &node);
        started.append(file);
    });
    const std::unique_ptr<QMimeData> one(Files({ "/tmp/node.Q2F" }));
    const std::unique_ptr<QMimeData> two(Files({ "/tmp/a.q2f", "/tmp/b.q2f" }));
    const std::unique_ptr<QMimeData> other(Files({ "/tmp/node.v7f" }));
    EXPECT_TRUE(node.DragItemIsValid(one.get()));
    EXPECT_FALSE(node.DragItemIsValid(two.get()));
    EXPECT_FALSE(node.DragItemIsValid(other.get()));
    node.DragItemDropped(other.get());
    node.DragItemDropped(one.get());
    EXPECT_EQ(started, QStringList({ "/tmp/node.Q2F" }));
    DeviceServices::ResetAll();
}

class NodeReboot : public NodeOnPrivateNetwork
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NodeOnPrivateNetwork::SetUp());
        if (HasFatalFailure())
            return;
        reply();
        sent();
        QObject::connect(&node, &Node::DeviceUpdated, [this] { ++updates; });
    }
    int updates = 0;
};

TEST_F(NodeReboot, CancelSendsNothing)
{
    node.Reboot(true, true);
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0].text,
              QStringLiteral("Do you want to reset this Quelbox to Factory Defaults?"));
    EXPECT_EQ(hooks.messages[0].explanation, QStringLiteral("This operation cannot be undone."));
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_FALSE(node.postFactoryLockoutTime.isValid());
}

TEST_F(NodeReboot, ConfirmedRebootSendsRB)
{
    hooks.answerNextMessages({ 1 });
    node.Reboot(true, false);
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0].text, QStringLiteral("Do you want to reboot this Quelbox?"));
    EXPECT_EQ(hooks.messages[0].buttons.value(1), QStringLiteral("Reboot"));
    EXPECT_EQ(Codes(sent()), QStringList({ "RB" }));
    EXPECT_EQ(updates, 0);
}

TEST_F(NodeReboot, ConfirmedFactoryResetSendsFDAndLocksTheRowForFiveSeconds)
{
    hooks.answerNextMessages({ 1 });
    node.Reboot(true, true);
    EXPECT_EQ(hooks.messages[0].buttons.value(1), QStringLiteral("Factory Reset"));
    EXPECT_EQ(Codes(sent()), QStringList({ "FD" }));
    EXPECT_EQ(node.postFactoryLockoutTime, SystemHooks::Now().addSecs(5));
    EXPECT_EQ(updates, 1);
}
