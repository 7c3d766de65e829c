// The node as the program relies on it, played by the node double: what it
// answers, what it takes over and how its tags follow.
#include "CaseNames.h"
#include "NodeDouble.h"
#include "NodeProgramLink.h"
#include "PrivateNetwork.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "device/node/NodeBackup.h"
#include "node/NodeTestSupport.h"
#include "transport/lintra/LintraDefinitions.h"
#include "transport/lintra/LintraDeviceConfigV1.h"
#include "transport/lintra/LintraModuleConfV1.h"
#include "transport/lintra/LintraNetwork.h"
#include "transport/lintra/LintraPortEndpointStruct.h"

#include <QNetworkDatagram>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <gtest/gtest.h>
#include <optional>

using namespace NodeTestSupport;
using LintraDefinitions::LintraPacketHeader;
using LintraDefinitions::MessageCode;

namespace {

class NodePeer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mNetwork.error().isEmpty()) << mNetwork.error().toStdString();
        ASSERT_TRUE(mDouble.start(2));
        mNode->setLintraNetwork(&mLink);
        ValueController::UpdateAllValues(mNode.get(), false, 0);
    }

    // The first discovery reply of the node, and the configurations it brings.
    void Meet()
    {
        mLink.Discover();
        mLink.Deliver(*mNode, "AR", 1);
        mLink.Deliver(*mNode, "MC", 2);
        ASSERT_EQ(mNode->modules.size(), 2u);
        ASSERT_TRUE(mDouble.waitForRecords(4));
    }

    // The number of messages the double has heard, all that were sent so far.
    int Heard()
    {
        const int before = int(mDouble.records().size());
        mLink.SendMarker();
        EXPECT_TRUE(TestSupport::waitFor([&] {
            const QStringList codes = mDouble.codes();
            return codes.size() > before && codes.last() == QStringLiteral("Z?");
        }));
        return int(mDouble.records().size());
    }

    // Another discovery reply: what the node asks for again.
    QStringList Rediscover(const char *code, int count)
    {
        const int before = Heard();
        mLink.Discover();
        mLink.Deliver(*mNode, "AR", 1);
        if (count > 0)
            mLink.Deliver(*mNode, code, count);
        const int after = Heard();
        return mDouble.codes().mid(before + 1, after - before - 2);
    }

    PrivateNetwork mNetwork;
    RecordingHooks mHooks;
    NodeDouble mDouble;
    NodeProgramLink mLink;
    std::shared_ptr<Node> mNode = std::make_shared<Node>();
};

} // namespace

TEST_F(NodePeer, AnswersTheRequestsOfTheFirstDiscoveryReply)
{
    ASSERT_NO_FATAL_FAILURE(Meet());
    EXPECT_EQ(mDouble.codes(), QStringList({ "A?", "N?", "M?", "M?" }));
    const auto records = mDouble.records();
    EXPECT_EQ(NodeDouble::payloadOf(records.at(2)), QByteArray::fromHex("00000000"));
    EXPECT_EQ(NodeDouble::payloadOf(records.at(3)), QByteArray::fromHex("01000000"));
    // Sent unicast, to the node by its serial, from the program.
    EXPECT_EQ(records.at(1).value(QStringLiteral("target")).toDouble(), double(NodeDouble::kSerial));
    EXPECT_EQ(records.at(1).value(QStringLiteral("sender")).toDouble(), double(0xA1B2C3D4));

    EXPECT_EQ(mNode->deviceName->value().toString(), QStringLiteral("Stage Left"));
    for (int m = 0; m < 2; ++m) {
        NodeModule &module = *mNode->modules.at(std::size_t(m));
        EXPECT_EQ(module.name->value().toString(), QStringLiteral("Module %1").arg(QChar(u'A' + m)));
        EXPECT_EQ(module.EndpointCount(), 1);
        EXPECT_EQ(Variant::ToInt64(Endpoint(*mNode, m, 0).protocolType->value()), 258);
        EXPECT_EQ(Variant::ToInt64(Endpoint(*mNode, m, 0).universe->value()), m + 1);
        EXPECT_EQ(Variant::ToInt64(Endpoint(*mNode, m, 0).txPriority->value()), 100);
    }
}

TEST_F(NodePeer, TakesOverAnEditedModuleAndReportsItsNewTag)
{
    ASSERT_NO_FATAL_FAILURE(Meet());
    mNode->DoAddEndpointToModule(1, 0);
    mNode->InspectorApply();
    ASSERT_TRUE(mDouble.waitForRecords(6));
    // The node has not seen this editor yet, so its node configuration follows.
    EXPECT_EQ(mDouble.codes().mid(4), QStringList({ "M!", "N!" }));

    // After an Apply everything is read again, and reads back as applied.
    EXPECT_EQ(Rediscover("MC", 2), QStringList({ "N?", "M?", "M?" }));
    NodeModule &module = *mNode->modules.at(1);
    EXPECT_FALSE(ValueController::IsChanged(&module));
    EXPECT_EQ(module.EndpointCount(), 2);
    EXPECT_EQ(Variant::ToInt64(Endpoint(*mNode, 1, 1).universe->value()), 3);

    // An unchanged node asks nothing; a module written elsewhere is read again alone.
    EXPECT_TRUE(Rediscover("", 0).isEmpty());
    mNode->SendLintraMessage(Node::kCodeModuleConfigWrite, mNode->GenerateModuleConfig(&module));
    EXPECT_EQ(Rediscover("MC", 1), QStringList({ "M?" }));
    const QList<QJsonObject> records = mDouble.records();
    EXPECT_EQ(NodeDouble::payloadOf(records.at(records.size() - 2)), QByteArray::fromHex("01000000"));
}

TEST_F(NodePeer, DeletedLastEndpointOfAFullModuleReachesTheNode)
{
    ASSERT_NO_FATAL_FAILURE(Meet());
    for (int i = 0; i < 3; ++i)
        mNode->DoAddEndpointToModule(0, i);
    mNode->InspectorApply();
    Rediscover("MC", 2);
    ASSERT_EQ(mNode->modules.at(0)->EndpointCount(), 4);

    mNode->DoDeleteEndpointFromModule(0, 3);
    mNode->InspectorApply();
    Rediscover("MC", 2);
    EXPECT_EQ(mNode->modules.at(0)->EndpointCount(), 3);
    EXPECT_EQ(Variant::ToInt64(Endpoint(*mNode, 0, 3).protocolType->value()), 0);
}

TEST_F(NodePeer, RestoredBackupIsWhatTheNodeThenReports)
{
    ASSERT_NO_FATAL_FAILURE(Meet());
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("node.qelbx"));
    ASSERT_TRUE(NodeBackup::WriteBackup(*mNode, file));
    const QStringList saved
        = { mNode->modules.at(0)->GetEndpointSummary(), mNode->modules.at(1)->GetEndpointSummary() };

    // Edited and applied after the backup was taken.
    mNode->DoDeleteEndpointFromModule(0, 0);
    mNode->modules.at(1)->name->setUserValue(false, QStringLiteral("Renamed"));
    mNode->InspectorApply();
    Rediscover("MC", 2);
    ASSERT_EQ(mNode->modules.at(0)->EndpointCount(), 0);

    mHooks.messages.clear();
    ASSERT_TRUE(NodeBackup::Restore(*mNode, file, NodeBackup::Everything));
    ASSERT_EQ(mHooks.messages.size(), 1);
    EXPECT_EQ(mHooks.messages.at(0).text, QStringLiteral("Restore successful."));
    Rediscover("MC", 2);
    EXPECT_EQ(mNode->modules.at(1)->name->value().toString(), QStringLiteral("Module B"));
    EXPECT_EQ(QStringList(
                  { mNode->modules.at(0)->GetEndpointSummary(), mNode->modules.at(1)->GetEndpointSummary() }),
              saved);
}

TEST_F(NodePeer, RestoreSendsTheNodeConfigurationAfterTheModules)
{
    ASSERT_NO_FATAL_FAILURE(Meet());
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("node.qelbx"));
    // A backup that moves the node to another address.
    mNode->ipAddress->setUserValue(false, QStringLiteral("10.1.2.3"));
    ASSERT_TRUE(NodeBackup::WriteBackup(*mNode, file));
    mNode->InspectorCancel();

    for (const qint64 scope : { 1, 2, 3 }) {
        SCOPED_TRACE(scope);
        mHooks.messages.clear();
        const int before = Heard();
        ASSERT_TRUE(NodeBackup::Restore(*mNode, file, scope));
        const int after = Heard();
        const QStringList expected = scope == 3 ? QStringList { "M!", "M!" } : QStringList { "M!", "M!", "N!" };
        EXPECT_EQ(mDouble.codes().mid(before, after - before - 1), expected);
        ASSERT_EQ(mHooks.messages.size(), 1);
        EXPECT_EQ(mHooks.messages.at(0).text, QStringLiteral("Restore successful."));
        EXPECT_TRUE(mHooks.messages.at(0).explanation.contains(QStringLiteral("once the node reports it")));
    }
}

// "All but the IP settings" sends the node's own IP settings back: with one of
// them not read (a reading that failed leaves it so), the node hears nothing
// and the user is told which; everything from the file still goes.
struct UnreadIPSetting
{
    const char *name;
    ValueControllerSlot Node::*setting;
    const char *called;
};

const UnreadIPSetting kUnreadIPSettings[] = {
    { "IPAddress", &Node::ipAddress, "IP Address" },
    { "SubnetMask", &Node::subnetMask, "Subnet Mask" },
    { "Gateway", &Node::gateway, "Gateway" },
    { "Configuration", &Node::dhcp, "Configuration" },
};

void PrintTo(const UnreadIPSetting &row, std::ostream *out)
{
    *out << row.name;
}

class NodeRestoreKeepingIP : public NodePeer, public ::testing::WithParamInterface<UnreadIPSetting>
{
};

TEST_P(NodeRestoreKeepingIP, SendsNothingWhileTheNodesOwnIPSettingIsNotRead)
{
    ASSERT_NO_FATAL_FAILURE(Meet());
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("node.qelbx"));
    ASSERT_TRUE(NodeBackup::WriteBackup(*mNode, file));
    ((*mNode).*(GetParam().setting))->forgetValue();

    mHooks.messages.clear();
    int before = Heard();
    EXPECT_FALSE(NodeBackup::Restore(*mNode, file, NodeBackup::EverythingExceptIPSettings));
    int after = Heard();
    EXPECT_EQ(mDouble.codes().mid(before, after - before - 1), QStringList()) << "nothing reaches the node";
    ASSERT_EQ(mHooks.messages.size(), 1);
    EXPECT_TRUE(mHooks.messages.at(0).text.startsWith(QStringLiteral("Restore Failed.")));
    EXPECT_TRUE(mHooks.messages.at(0).text.contains(QLatin1String(GetParam().called)
                                                    + QLatin1String(" could not be read from the node")))
        << qPrintable(mHooks.messages.at(0).text);

    // Everything, the file's own IP settings included, asks nothing of the node.
    mHooks.messages.clear();
    before = Heard();
    EXPECT_TRUE(NodeBackup::Restore(*mNode, file, NodeBackup::Everything));
    after = Heard();
    EXPECT_EQ(mDouble.codes().mid(before, after - before - 1), QStringList({ "M!", "M!", "N!" }));
}

INSTANTIATE_TEST_SUITE_P(Table, NodeRestoreKeepingIP, ::testing::ValuesIn(kUnreadIPSettings),
                         TestSupport::NamedBy<&UnreadIPSetting::name>());

// Each field of the node's reports that a request carries back, given so that
// it cannot be read as the node's value: a name cut off (no NUL) or empty in
// the discovery reply; the text reply's gateway or name unreadable or empty,
// or a name longer than the configuration holds; an endpoint of a protocol
// the program does not know. The Apply of another edit sends nothing the node
// would take as a guess, and says which.
struct ReportField
{
    const char *name;
    void (*report)(NodeDouble &, NodeProgramLink &, Node &);
    void (*edit)(Node &);
    const char *unsent; // the code the node must not hear
    const char *named; // in the explanation
};

void Knob(NodeDouble &peer, const char *knob)
{
    EXPECT_TRUE(peer.setKnob(QLatin1String(knob), QStringLiteral("1")));
}

// The text reply of the node as the registry hands it on, one field given as text.
void TextReply(Node &node, int field, const char *text)
{
    QStringList reply = QStringLiteral("305419896|127.0.0.1|2.1.0|Stage Left|255.0.0.0|0.0.0.0|0|12288||x|"
                                       "00:1D:C1:10:20:30")
                            .split(QLatin1Char('|'));
    reply[field] = QLatin1String(text);
    node.UpdateFromPingString(reply, QStringLiteral("00:1D:C1:10:20:30"), 0, QString());
}

void EditName(Node &node)
{
    node.deviceName->setUserValue(true, QStringLiteral("Edited"));
}

void EditGateway(Node &node)
{
    node.gateway->setUserValue(true, QStringLiteral("127.0.0.254"));
}

void EditModuleLabel(Node &node)
{
    node.modules.at(0)->name->setUserValue(true, QStringLiteral("Truss"));
}

const ReportField kReportFields[] = {
    { "NameWithoutItsNul",
      [](NodeDouble &peer, NodeProgramLink &, Node &) { Knob(peer, "name_without_nul"); }, EditGateway, "N!",
      "Name could not be read" },
    { "NameEmpty", [](NodeDouble &peer, NodeProgramLink &, Node &) { Knob(peer, "empty_name"); }, EditGateway,
      "N!", "Name could not be read" },
    { "TextReplyGatewayUnreadable",
      [](NodeDouble &, NodeProgramLink &, Node &node) { TextReply(node, 5, "garbage"); }, EditName, "N!",
      "Gateway could not be read" },
    { "TextReplyGatewayEmpty", [](NodeDouble &, NodeProgramLink &, Node &node) { TextReply(node, 5, ""); },
      EditName, "N!", "Gateway could not be read" },
    { "TextReplyNameEmpty", [](NodeDouble &, NodeProgramLink &, Node &node) { TextReply(node, 3, ""); },
      EditGateway, "N!", "Name could not be read" },
    // 69 bytes, of which the configuration holds 63: not cut unsaid.
    { "TextReplyNameLongerThanTheConfigurationHolds",
      [](NodeDouble &, NodeProgramLink &, Node &node) {
          TextReply(node, 3, "Stage Left Truss Downstage Dimmer Rack Seven Of The Main Hall Balcony");
      },
      EditGateway, "N!",
      "The node's name \"Stage Left Truss Downstage Dimmer Rack Seven Of The Main Hall Balcony\" is longer "
      "than the 63 bytes these settings carry, and they are sent together: it would be cut to \"Stage Left "
      "Truss Downstage Dimmer Rack Seven Of The Main Hall B\"." },
    { "EndpointOfAnUnknownProtocol",
      [](NodeDouble &, NodeProgramLink &link, Node &node) {
          const QByteArray current = node.GenerateModuleConfig(node.modules.at(0).get());
          LintraDefinitions::LintraModuleConfV1 config
              = LintraDefinitions::LintraModuleConfV1::FromPayload(current);
          LintraDefinitions::LintraPortEndpointStruct record = config.endpoints(0);
          record.setProtocol(0x0999);
          config.setEndpoints(0, record);
          node.SendLintraMessage(Node::kCodeModuleConfigWrite,
                                 config.StringValue(true)
                                     + current.mid(LintraDefinitions::LintraModuleConfV1::Size));
          link.Discover();
          link.Deliver(node, "AR", 1);
          link.Deliver(node, "MC", 1);
      },
      EditModuleLabel, "M!", "the protocol of endpoint 1 (2457) could not be read" },
};

void PrintTo(const ReportField &row, std::ostream *out)
{
    *out << row.name;
}

class NodeReportField : public NodePeer, public ::testing::WithParamInterface<ReportField>
{
};

TEST_P(NodeReportField, AFieldNotReadIsNoGuessTheApplySendsNothingAndSaysWhich)
{
    const ReportField &row = GetParam();
    const bool beforeMeeting = QByteArray(row.name).startsWith("Name");
    if (beforeMeeting)
        row.report(mDouble, mLink, *mNode);
    ASSERT_NO_FATAL_FAILURE(Meet());
    if (!beforeMeeting)
        row.report(mDouble, mLink, *mNode);
    mNode->onlineState = Device::kStateOnline;
    row.edit(*mNode);

    mHooks.messages.clear();
    const int before = Heard();
    mNode->InspectorApply();
    const int after = Heard();
    EXPECT_FALSE(mDouble.codes().mid(before, after - before - 1).contains(QLatin1String(row.unsent)))
        << qPrintable(mDouble.codes().mid(before, after - before - 1).join(u' '));
    ASSERT_EQ(mHooks.messages.size(), 1);
    EXPECT_EQ(mHooks.messages.at(0).text, QStringLiteral("Some changes could not be sent to the node."));
    EXPECT_TRUE(mHooks.messages.at(0).explanation.contains(QLatin1String(row.named)))
        << qPrintable(mHooks.messages.at(0).explanation);
    EXPECT_EQ(ValueController::CheckStateAll(mNode.get(), 0), 1) << "the edit stays pending";
}

INSTANTIATE_TEST_SUITE_P(Table, NodeReportField, ::testing::ValuesIn(kReportFields),
                         TestSupport::NamedBy<&ReportField::name>());

// The node read with DHCP off turns it on, and its discovery replies come
// cut (80 bytes, short of the record): nothing of the first reading stands
// in for what the node gives no more. The page shows no Static, and a Name
// Apply sends no DHCP flag the node did not give: the text reply's, when
// one came, else nothing, the user told which could not be read.
struct CutAfterReading
{
    const char *name;
    const char *textDhcp; // the text reply's DHCP field; none came when null
    std::optional<bool> dhcp; // the node's DHCP setting then
    const char *unread; // what the refused Apply names; null when N! goes
};

const CutAfterReading kCutAfterReading[] = {
    { "CutReplyAlone", nullptr, std::nullopt, "Configuration, IP Address, Subnet Mask and Gateway" },
    { "CutReplyThenTextReplyDhcpOn", "1", true, nullptr },
};

void PrintTo(const CutAfterReading &row, std::ostream *out)
{
    *out << row.name;
}

class NodeCutAfterReading : public NodePeer, public ::testing::WithParamInterface<CutAfterReading>
{
};

TEST_P(NodeCutAfterReading, TheFirstReadingIsNoStandInForWhatTheNodeGivesNoMore)
{
    const CutAfterReading &row = GetParam();
    ASSERT_TRUE(mDouble.setKnob(QStringLiteral("flags"), QStringLiteral("1")));
    ASSERT_NO_FATAL_FAILURE(Meet());
    TextReply(*mNode, 6, "0");
    ASSERT_EQ(mNode->dhcp->value(), QVariant(false)) << "read with DHCP off";

    ASSERT_TRUE(mDouble.setKnob(QStringLiteral("flags"), QStringLiteral("3")));
    ASSERT_TRUE(mDouble.setKnob(QStringLiteral("short"), QStringLiteral("80")));
    mLink.Discover();
    mLink.Deliver(*mNode, "AR", 1);
    if (row.textDhcp)
        TextReply(*mNode, 6, row.textDhcp);
    EXPECT_EQ(mNode->dhcp->valueKnown(), row.dhcp.has_value());
    if (row.dhcp) {
        EXPECT_EQ(mNode->dhcp->value(), QVariant(*row.dhcp));
    }

    mNode->onlineState = Device::kStateOnline;
    EditName(*mNode);
    mHooks.messages.clear();
    const int before = Heard();
    mNode->InspectorApply();
    const int after = Heard();
    const QList<QJsonObject> records = mDouble.records().mid(before, after - before - 1);
    QList<QByteArray> written;
    for (const QJsonObject &record : records)
        if (record.value(QStringLiteral("code")).toString() == QStringLiteral("N!"))
            written.append(NodeDouble::payloadOf(record));
    if (row.unread) {
        EXPECT_TRUE(written.isEmpty()) << "an N! went";
        ASSERT_EQ(mHooks.messages.size(), 1);
        EXPECT_TRUE(mHooks.messages.at(0).explanation.contains(QLatin1String(row.unread)
                                                               + QLatin1String(" could not be read")))
            << qPrintable(mHooks.messages.at(0).explanation);
        EXPECT_TRUE(mNode->deviceName->changed()) << "the edit stays pending";
    } else {
        ASSERT_EQ(written.size(), 1);
        LintraDefinitions::LintraDeviceConfigV1 config;
        config.SetStringValue(true, written.at(0));
        EXPECT_EQ(config.dhcp(), 1) << "the DHCP flag the node gave";
        EXPECT_EQ(config.deviceName(), QStringLiteral("Edited"));
        EXPECT_TRUE(mHooks.messages.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, NodeCutAfterReading, ::testing::ValuesIn(kCutAfterReading),
                         TestSupport::NamedBy<&CutAfterReading::name>());

TEST_F(NodePeer, RecordsRebootAndFactoryReset)
{
    ASSERT_NO_FATAL_FAILURE(Meet());
    mHooks.answerNextMessages({ 1, 1 });
    mNode->Reboot(true, false);
    mNode->Reboot(true, true);
    ASSERT_TRUE(mDouble.waitForRecords(6));
    EXPECT_EQ(mDouble.codes().mid(4, 2), QStringList({ "RB", "FD" }));
}
