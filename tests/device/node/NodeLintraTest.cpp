#include "CaseNames.h"
#include "LogCapture.h"
#include "node/NodeOnNetwork.h"
#include "common/values/Variant.h"
#include "device/values/ValueDelegate.h"


using namespace NodeTest;

namespace {

QByteArray ModuleRequest(int index)
{
    return QByteArray::fromHex("00000000").replace(0, 1, QByteArray(1, char(index)));
}

class NodeDiscovery : public NodeOnPrivateNetwork
{
};

// The names of the settings whose controls were refreshed.
class UpdatedNames : public ValueDelegate
{
public:
    void ValueTouched(qint64) override { }
    void ValueUpdated(ValueController *controller) override { names.append(controller->name()); }
    QStringList names;
};

} // namespace

TEST_F(NodeDiscovery, FirstReplyAsksForTheNodeThenForEachModuleInOrder)
{
    QList<Node *> updated;
    QObject::connect(&node, &Node::DeviceUpdated, [&](Node *n) { updated.append(n); });
    Reply fields;
    fields.configTag = 7;
    fields.moduleTags[0] = 3;
    fields.moduleTags[1] = 9;
    reply(fields);

    const QList<Sent> messages = sent();
    ASSERT_EQ(Codes(messages), QStringList({ "N?", "M?", "M?" }));
    EXPECT_TRUE(messages[0].payload.isEmpty());
    EXPECT_EQ(messages[1].payload, ModuleRequest(0));
    EXPECT_EQ(messages[2].payload, ModuleRequest(1));
    EXPECT_EQ(node.configETag(), 7);
    EXPECT_EQ(node.moduleETags(), QList<qint64>({ 3, 9 }));
    ASSERT_EQ(node.modules.size(), 2u);
    EXPECT_EQ(node.modules[1]->index, 1);
    EXPECT_EQ(updated, QList<Node *>({ &node }));

    // The reply's readings.
    EXPECT_EQ(node.serial, QStringLiteral("305419896"));
    EXPECT_EQ(node.model, 0x3001);
    EXPECT_EQ(Variant::ToString(node.ipAddress->value()), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(Variant::ToString(node.subnetMask->value()), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(Variant::ToString(node.gateway->value()), QStringLiteral("127.0.0.254"));
    EXPECT_EQ(node.macAddress, QStringLiteral("A0:A1:A2:A3:A4:A5"));
    EXPECT_EQ(Variant::ToString(node.uptimeSeconds->value()), QStringLiteral("1d 1h 1m 1s"));
    EXPECT_EQ(Variant::ToString(node.powerType->value()), QStringLiteral("DC Input"));
    EXPECT_EQ(Variant::ToBool(node.dhcp->value()), false);
    EXPECT_EQ(Variant::ToInt64(node.statusLED->value()), 0x21);
    EXPECT_EQ(Variant::ToInt64(node.moduleCount->value()), 2);
    EXPECT_EQ(Variant::IntegerElements(node.moduleLED->value()), QList<qint64>(16, 0x11));
    EXPECT_EQ(Variant::ToString(node.deviceName->value()), QStringLiteral("Stage Left"));
    EXPECT_EQ(node.lastSeen, SystemHooks::Now());
}

TEST_F(NodeDiscovery, FlagsGivePowerTypeAndDhcpAndOldFirmwareIsConverted)
{
    Reply fields;
    fields.flags = 0x03;
    fields.firmware = 0x20020004; // 2.0.0b4 in the older layout
    reply(fields);
    EXPECT_EQ(Variant::ToString(node.powerType->value()), QStringLiteral("Power-over-Ethernet"));
    EXPECT_TRUE(Variant::ToBool(node.dhcp->value()));
    EXPECT_EQ(quint32(Variant::ToInt64(node.firmware->value())),
              StringConversions::VersionStringToUInt32(QStringLiteral("2.0.0b4")));

    fields.firmware = 0x30000000; // any other top bits: the current layout
    reply(fields);
    EXPECT_EQ(quint32(Variant::ToInt64(node.firmware->value())), 0x30000000u);
}

TEST_F(NodeDiscovery, StagedModeKeepsFirmwareAndName)
{
    DeviceServices::SetStagedModeQuery([] { return true; });
    node.deviceName->setValue(QStringLiteral("Staged"));
    reply();
    EXPECT_TRUE(Variant::IsNil(node.firmware->value()));
    EXPECT_EQ(Variant::ToString(node.deviceName->value()), QStringLiteral("Staged"));
    EXPECT_EQ(Variant::ToString(node.ipAddress->value()), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(node.modules.size(), 2u);
}

TEST_F(NodeDiscovery, TagsDecideWhatIsAskedAgain)
{
    Reply fields;
    loadNode(fields);

    reply(fields);
    EXPECT_TRUE(sent().isEmpty()) << "nothing changed, everything answered";

    fields.moduleTags[1] = 2;
    reply(fields);
    QList<Sent> messages = sent();
    ASSERT_EQ(Codes(messages), QStringList({ "M?" }));
    EXPECT_EQ(messages[0].payload, ModuleRequest(1));

    fields.configTag = 2;
    reply(fields);
    EXPECT_EQ(Codes(sent()), QStringList({ "N?" }));

    // The node is no longer reached by unicast: everything is asked again.
    node.HandleBecameUnreachableLocally();
    node.unicastSuccessCounter = 5;
    reply(fields);
    EXPECT_EQ(Codes(sent()), QStringList({ "N?", "M?", "M?" }));
}

TEST_F(NodeDiscovery, OfflineStateResetsTheTags)
{
    loadNode();
    node.stateUnknown = false;
    node.refreshTimeout = 0;
    EXPECT_EQ(node.UpdateOnlineState(), Device::kStateOffline);
    EXPECT_EQ(node.configETag(), -1);
    EXPECT_EQ(node.moduleETags(), QList<qint64>({ -1, -1 }));
    EXPECT_EQ(node.modules.size(), 2u);
}

TEST_F(NodeDiscovery, UnansweredRequestIsSentAgainAfterAFewReplies)
{
    Reply fields;
    reply(fields);
    sent();
    // Module 0 answers; the node and module 1 stay silent.
    deliver(Node::kCodeModuleConfig, ModuleConfig(0));
    EXPECT_TRUE(node.modules[0]->configLoaded());
    EXPECT_FALSE(node.modules[1]->configLoaded());
    EXPECT_FALSE(node.configLoaded());
    for (int i = 1; i < Node::kRequestRetryReplies; ++i) {
        reply(fields);
        EXPECT_TRUE(sent().isEmpty()) << "reply " << i;
    }
    reply(fields);
    const QList<Sent> messages = sent();
    ASSERT_EQ(Codes(messages), QStringList({ "N?", "M?" }));
    EXPECT_EQ(messages[1].payload, ModuleRequest(1));
}

TEST_F(NodeDiscovery, FailedNodeRequestIsLoggedAndTheRestOfTheReplyStillHandled)
{
    LogCapture log;
    loseNetwork();
    reply();
    EXPECT_EQ(node.configETag(), -1) << "asked again at the next reply";
    EXPECT_EQ(node.modules.size(), 2u);
    EXPECT_EQ(node.moduleETags(), QList<qint64>({ 1, 1 }));
    EXPECT_TRUE(log.lines.contains(QStringLiteral("HandleLintraMessage: No Lintra network")));
    EXPECT_EQ(Variant::ToString(node.deviceName->value()), QStringLiteral("Stage Left"));
}

TEST_F(NodeDiscovery, ModuleCountIsAtMostSixteenAndFixedByTheFirstReply)
{
    LogCapture log;
    Reply fields;
    fields.moduleCount = 20;
    reply(fields);
    EXPECT_EQ(node.modules.size(), 16u);
    EXPECT_EQ(Codes(sent()).count(QStringLiteral("M?")), 16);

    fields.moduleCount = 3;
    reply(fields);
    EXPECT_EQ(node.modules.size(), 16u);
    EXPECT_EQ(node.moduleETags().size(), 16);
    EXPECT_EQ(Variant::ToInt64(node.moduleCount->value()), 3);
    EXPECT_TRUE(log.lines.contains(QStringLiteral("Error: ModuleCount changed from 16 to 3")));
}

TEST_F(NodeDiscovery, FirstReplyWithoutModulesAsksOnlyForTheNode)
{
    Reply fields;
    fields.moduleCount = 0;
    reply(fields);
    EXPECT_EQ(Codes(sent()), QStringList({ "N?" }));
    EXPECT_TRUE(node.modules.empty());
}

TEST_F(NodeDiscovery, ChangedModuleMapRefreshesTheModuleCount)
{
    UpdatedNames updated;
    node.AddValueListener(&updated);
    Reply fields;
    reply(fields);
    updated.names.clear();
    reply(fields);
    EXPECT_FALSE(updated.names.contains(QStringLiteral("moduleCount")));
    fields.moduleMap[3] = 0x21;
    reply(fields);
    EXPECT_TRUE(updated.names.contains(QStringLiteral("moduleCount")))
        << updated.names.join(' ').toStdString();
    node.RemoveValueListener(&updated);
}

TEST_F(NodeDiscovery, FactoryLockoutEndsAtTheFirstReplyAfterIt)
{
    node.postFactoryLockoutTime = SystemHooks::Now().addSecs(5);
    reply();
    EXPECT_TRUE(node.postFactoryLockoutTime.isValid());
    hooks.advanceMs(6000);
    reply();
    EXPECT_FALSE(node.postFactoryLockoutTime.isValid());
}

TEST_F(NodeDiscovery, NodeConfigurationGivesOnlyTheEditorRecord)
{
    reply();
    QByteArray config(128, '\0');
    config[0] = 9; // an address the reply does not report
    config[13] = 1;
    config[55] = 1;
    config.replace(56, 4, QByteArray::fromHex("04030201"));
    config.replace(60, 4, QByteArray::fromHex("78563412"));
    config.replace(64, 5, "Other");
    deliver(Node::kCodeNodeConfig, config);
    EXPECT_TRUE(node.configLoaded());
    EXPECT_EQ(Variant::ToInt64(node.editorType->value()), 1);
    EXPECT_EQ(Variant::ToInt64(node.editorVersion->value()), 0x01020304);
    EXPECT_EQ(Variant::ToInt64(node.editorSeconds->value()), 0x12345678);
    EXPECT_EQ(Variant::ToString(node.ipAddress->value()), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(Variant::ToString(node.deviceName->value()), QStringLiteral("Stage Left"));

    // Version 0 is an answer but carries no editor record.
    QByteArray old(84, '\0');
    old[55] = 7;
    deliver(Node::kCodeNodeConfig, old);
    EXPECT_EQ(Variant::ToInt64(node.editorType->value()), 1);
}

// A module name cut off (no NUL) is not read, the rest of the record is;
// the module's "M!", which carries the name, is then not sent, and says so.
TEST_F(NodeDiscovery, ModuleNameWithoutNulIsNotReadAndHoldsTheModule)
{
    loadNode();
    deliver(Node::kCodeModuleConfig, ModuleConfig(1, "Front"));
    EXPECT_EQ(Variant::ToString(node.modules[1]->name->value()), QStringLiteral("Front"));
    QByteArray cut = ModuleConfig(1, "Renamed");
    cut.chop(1);
    cut[2] = 20; // the rest is still read
    deliver(Node::kCodeModuleConfig, cut);
    EXPECT_FALSE(node.modules[1]->name->valueKnown());
    EXPECT_EQ(Variant::ToInt64(node.modules[1]->fn->value()), 20);

    node.onlineState = Device::kStateOnline;
    node.modules[1]->portRate->setUserValue(true, qint64(1));
    node.InspectorApply();
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_TRUE(hooks.messages[0].explanation.contains(
        QStringLiteral("Module B: its Name could not be read from the node.")))
        << qPrintable(hooks.messages[0].explanation);
    EXPECT_FALSE(Codes(sent()).contains(QStringLiteral("M!")));
}

// Messages that must change nothing: each row is delivered to a node whose
// first reply and configurations have arrived.
struct BadMessage
{
    const char *what;
    quint16 code;
    QByteArray payload;
};

void PrintTo(const BadMessage &c, std::ostream *out)
{
    *out << c.what;
}

class NodeBadMessage : public NodeOnPrivateNetwork, public ::testing::WithParamInterface<BadMessage>
{
};

TEST_P(NodeBadMessage, ChangesNothing)
{
    Reply fields;
    loadNode(fields);
    node.editorType->setValue(quint32(5));
    node.modules[1]->name->setValue(QStringLiteral("Kept"));
    node.modules[1]->setConfigLoaded(false);
    const QString name = Variant::ToString(node.deviceName->value());

    deliver(GetParam().code, GetParam().payload);
    EXPECT_EQ(Variant::ToString(node.deviceName->value()), name);
    EXPECT_EQ(Variant::ToInt64(node.editorType->value()), 5);
    EXPECT_EQ(Variant::ToString(node.modules[1]->name->value()), QStringLiteral("Kept"));
    EXPECT_FALSE(node.modules[1]->configLoaded());
    EXPECT_EQ(node.modules.size(), 2u);
    EXPECT_TRUE(sent().isEmpty());
}

namespace {

QByteArray ShortModuleConfig(int size, quint8 version)
{
    QByteArray payload(size, '\0');
    payload[0] = 1;
    payload[3] = char(version);
    return payload;
}

QByteArray NodeConfig(int size, quint8 version)
{
    QByteArray payload(size, '\0');
    payload[13] = char(version);
    payload[55] = 9;
    return payload;
}

QByteArray ReplyWithoutNul()
{
    Reply fields;
    fields.name = "Renamed";
    fields.nameTerminated = false;
    return fields.payload();
}

QByteArray ShortReply()
{
    Reply fields;
    fields.moduleCount = 5;
    fields.configTag = 99;
    return fields.payload().left(83);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Table, NodeBadMessage,
                         ::testing::Values(BadMessage { "unknown code",
                                                        LintraDefinitions::MessageCode('X', 'Y'),
                                                        QByteArray(200, '\1') },
                                           BadMessage { "module configuration for no module",
                                                        Node::kCodeModuleConfig, ModuleConfig(2, "Stray") }),
                         TestSupport::NamedBy<&BadMessage::what>());

// A discovery reply that gives a member no more, after a whole one: the
// member is not known until read again (nothing of the last reading stands
// in for it), and what the reply still gives is read. The node is reached
// where it last answered.
struct UnreadReply
{
    const char *what;
    QByteArray (*payload)();
    bool settingsRead; // address, mask, gateway and DHCP flag
};

void PrintTo(const UnreadReply &c, std::ostream *out)
{
    *out << c.what;
}

class NodeUnreadReply : public NodeOnPrivateNetwork, public ::testing::WithParamInterface<UnreadReply>
{
};

TEST_P(NodeUnreadReply, LeavesWhatItNoLongerGivesNotKnown)
{
    Reply fields;
    loadNode(fields);
    ASSERT_TRUE(node.deviceName->valueKnown());
    ASSERT_TRUE(node.dhcp->valueKnown());
    QList<Node *> updated;
    QObject::connect(&node, &Node::DeviceUpdated, [&](Node *n) { updated.append(n); });

    deliver(Node::kCodeDiscoveryReply, GetParam().payload());
    EXPECT_FALSE(node.deviceName->valueKnown());
    for (const ValueControllerSlot *setting : { &node.ipAddress, &node.subnetMask, &node.gateway, &node.dhcp,
                                                &node.ipAddressA, &node.subnetMaskA, &node.dhcpA })
        EXPECT_EQ((*setting)->valueKnown(), GetParam().settingsRead) << qPrintable((*setting)->name());
    EXPECT_EQ(updated, QList<Node *>({ &node })) << "the list row hears it";
    EXPECT_EQ(node.lintraIPAddress(), QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(sent().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, NodeUnreadReply,
                         ::testing::Values(UnreadReply { "shorter than its layout", ShortReply, false },
                                           UnreadReply { "name without NUL", ReplyWithoutNul, true }),
                         TestSupport::NamedBy<&UnreadReply::what>());

// A configuration answer cut short of its record gives nothing: what it
// carries is not known until read again. The node's editor record is
// forgotten; a module's shown record is the node's no more, so an Apply of
// its edit sends nothing and says so.
struct UnreadConfiguration
{
    const char *what;
    quint16 code;
    QByteArray (*payload)();
    int module; // the module it is for; -1 for the node's configuration
};

void PrintTo(const UnreadConfiguration &c, std::ostream *out)
{
    *out << c.what;
}

class NodeUnreadConfiguration : public NodeOnPrivateNetwork,
                                public ::testing::WithParamInterface<UnreadConfiguration>
{
};

TEST_P(NodeUnreadConfiguration, LeavesWhatItCarriesNotKnown)
{
    const UnreadConfiguration &row = GetParam();
    loadNode();
    node.editorType->setValue(quint32(5));
    ASSERT_TRUE(node.configLoaded());

    deliver(row.code, row.payload());
    if (row.module < 0) {
        for (const ValueControllerSlot *setting :
             { &node.editorType, &node.editorVersion, &node.editorSeconds })
            EXPECT_FALSE((*setting)->valueKnown()) << qPrintable((*setting)->name());
        EXPECT_FALSE(node.configLoaded());
        return;
    }
    for (int m = 0; m < 2; ++m)
        EXPECT_EQ(node.modules[size_t(m)]->configLoaded(), m != row.module) << m;
    node.onlineState = Device::kStateOnline;
    node.modules[size_t(row.module)]->name->setUserValue(true, QStringLiteral("Truss"));
    node.InspectorApply();
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_TRUE(
        hooks.messages[0].explanation.contains(QStringLiteral("has not reported its configuration yet")))
        << qPrintable(hooks.messages[0].explanation);
    EXPECT_FALSE(Codes(sent()).contains(QStringLiteral("M!")));
    EXPECT_TRUE(node.modules[size_t(row.module)]->name->changed()) << "the edit stays pending";
}

INSTANTIATE_TEST_SUITE_P(
    Table, NodeUnreadConfiguration,
    ::testing::Values(UnreadConfiguration { "node configuration v0 of 83 bytes", Node::kCodeNodeConfig,
                                            [] { return NodeConfig(83, 0); }, -1 },
                      UnreadConfiguration { "node configuration v1 of 127 bytes", Node::kCodeNodeConfig,
                                            [] { return NodeConfig(127, 1); }, -1 },
                      UnreadConfiguration { "module configuration v0 of 155 bytes", Node::kCodeModuleConfig,
                                            [] { return ShortModuleConfig(155, 0); }, 1 },
                      UnreadConfiguration { "module configuration v1 of 191 bytes", Node::kCodeModuleConfig,
                                            [] { return ShortModuleConfig(191, 1); }, 1 },
                      UnreadConfiguration { "module configuration of 3 bytes", Node::kCodeModuleConfig,
                                            [] { return QByteArray(3, '\0'); }, 0 }),
    TestSupport::NamedBy<&UnreadConfiguration::what>());
