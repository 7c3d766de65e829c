/*
 * Checks the bytes a node builds for its own configuration and for its modules, and the messages
 * that applying edits sends. Edits go in as pending user values; the builders read those,
 * InspectorApply sends what changed and commits it, and InspectorCancel drops it. The byte tests
 * compare whole records, while the apply tests drain the sent messages with sent() and compare
 * their codes and order. Refused modules and failed sends must leave their edits pending.
 */
#include "CaseNames.h"
#include "node/NodeOnNetwork.h"
#include "common/values/Variant.h"

#include <functional>

using namespace NodeTest;

namespace {

// Spaces only group the digits for the reader and are dropped before decoding.
QByteArray Hex(const QString &text)
{
    return QByteArray::fromHex(QString(text).remove(QLatin1Char(' ')).toLatin1());
}

QByteArray Zeros(int count)
{
    return QByteArray(count, '\0');
}

// Sets the user value, which leaves a pending change, whereas setValue elsewhere in these tests
// sets the node's own value.
void Edit(const ValueControllerSlot &controller, const QVariant &value)
{
    controller->setUserValue(false, value);
}

// A node whose first reply and every configuration it asked for have arrived;
// its recorded editor version is this application's.
class LoadedNode : public NodeOnPrivateNetwork
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NodeOnPrivateNetwork::SetUp());
        if (HasFatalFailure())
            return;
        loadNode();
        // With another recorded version, a module edit would bring an "N!" message as well, and
        // the tables below would not hold.
        node.editorVersion->setValue(StringConversions::VersionStringToUInt32(QStringLiteral("6.0.0b2")));
    }
    NodeEndpoint &endpoint(int module, int slot) { return *node.modules[module]->endpoint[slot]; }
};

} // namespace

// Covers byte order, field positions and the cut of a name that is too long.
TEST_F(LoadedNode, NodeConfigurationIsBuiltFromTheUserValues)
{
    EXPECT_EQ(StringConversions::VersionStringToUInt32(QStringLiteral("6.0.0b2")), 0x18002002u);
    Edit(node.ipAddress, QStringLiteral("10.0.0.1"));
    Edit(node.subnetMask, QStringLiteral("255.0.0.0"));
    Edit(node.gateway, QStringLiteral("10.0.0.254"));
    Edit(node.dhcp, true);
    // 62 bytes and a two-byte character: the character does not fit before the terminating zero.
    Edit(node.deviceName, QString(62, QLatin1Char('a')) + QStringLiteral("\u00e9"));

    const QByteArray expected = Hex("01 00 00 0a  00 00 00 ff  fe 00 00 0a  01 01") + Zeros(41)
        + Hex("01  02 20 00 18  3f 8a c6 67") + QByteArray(62, 'a') + Zeros(2);
    EXPECT_EQ(node.GenerateDeviceConfig().toHex(), expected.toHex());

    // 61 bytes and the character: 63 bytes fill the field up to its last byte.
    Edit(node.deviceName, QString(61, QLatin1Char('a')) + QStringLiteral("\u00e9"));
    const QByteArray config = node.GenerateDeviceConfig();
    EXPECT_EQ(config.mid(64), QByteArray(61, 'a') + "\xc3\xa9" + Zeros(1));
}

TEST_F(LoadedNode, ModuleOfEmptySlotsGivesTheBareRecords)
{
    NodeModule module(&node, 2);
    // Gives the slots directions 0 to 3, so that a record in the wrong place would show.
    for (int slot = 0; slot < 4; ++slot)
        module.endpoint[slot]->direction->setValue(qint64(slot));
    // A 48-byte head, four records of 36 bytes and the zero that ends the empty name make 193
    // bytes.
    QByteArray expected = Hex("02 00 00 01") + Zeros(44);
    for (int slot = 0; slot < 4; ++slot)
        expected += Hex("00 00") + QByteArray(1, char(slot)) + Hex("ff") + Zeros(32);
    expected += Zeros(1);
    EXPECT_EQ(node.GenerateModuleConfig(&module).toHex(), expected.toHex());
}

TEST_F(LoadedNode, ModuleOfEveryEndpointKindGivesItsGoldenBytes)
{
    NodeModule &module = *node.modules[0];
    Edit(module.type, qint64(20));
    Edit(module.fn, qint64(20));
    Edit(module.portRate, qint64(4)); // not written for this function
    Edit(module.name, QStringLiteral("I/O"));

    // The protocol is written high byte first (258 is 01 02), the other numbers low byte first.
    // Start channel 11 and destination channel 3 are stored counting from zero, as 0a 00 and 02
    // 00.
    NodeEndpoint &sacn = endpoint(0, 0);
    Edit(sacn.protocolType, qint64(258));
    Edit(sacn.direction, qint64(1));
    Edit(sacn.chainMode, qint64(1)); // slot 0 is never chained
    Edit(sacn.txPriority, qint64(150));
    Edit(sacn.universe, qint64(7));
    Edit(sacn.customRange, qint64(1));
    Edit(sacn.startChannel, qint64(11));
    Edit(sacn.count, qint64(20));
    Edit(sacn.dstChannel, qint64(3));
    Edit(sacn.broadcastType, qint64(1));
    Edit(sacn.address, QStringLiteral("10.0.1.234"));
    Edit(sacn.patchEnabled[2], true);
    Edit(sacn.patch[2], QStringLiteral("7"));
    Edit(sacn.patch[3], QStringLiteral("9")); // not enabled

    // The chromasic flag is added to the port as the top bit, so port 3 becomes 83. Any universe
    // is written as 0, and the 44 is left out.
    NodeEndpoint &kinet = endpoint(0, 1);
    Edit(kinet.protocolType, qint64(261));
    Edit(kinet.direction, qint64(2));
    Edit(kinet.chainMode, qint64(1));
    Edit(kinet.port, qint64(3));
    Edit(kinet.chromasic, true);
    Edit(kinet.universeAny, true);
    Edit(kinet.universe, qint64(44));
    Edit(kinet.address, QStringLiteral("10.9.9.9")); // multicast: not written

    NodeEndpoint &station = endpoint(0, 2);
    Edit(station.protocolType, qint64(770));
    Edit(station.direction, qint64(3));
    Edit(station.chainMode, qint64(1)); // a station never lowers the level
    Edit(station.hubID, qint64(5));

    // Universe 300 is 0x012C, stored as 2c 01. Without a custom range the record has start 0 and
    // count 512, stored as 00 02.
    NodeEndpoint &artnet = endpoint(0, 3);
    Edit(artnet.protocolType, qint64(259));
    Edit(artnet.direction, qint64(2));
    Edit(artnet.chainMode, qint64(1));
    Edit(artnet.universe, qint64(300));
    Edit(artnet.universeAny, true); // only KiNET reads it
    Edit(artnet.startChannel, qint64(5)); // all channels: not written

    // The fourth byte of each record is the level. It starts at ff, drops by one for the chained
    // KiNET slot (fe), stays for the station (fe) and drops again for the chained Art-Net slot
    // (fd).
    const QByteArray expected = Hex("00 14 14 01") + Zeros(44)
        + Hex("01 02 01 ff  00 96 07 00 0a 00 14 00 ea 01 00 0a 02 00 00 00") + Hex("0000 0000 0700")
        + Zeros(10) + Hex("01 05 02 fe  00 83 00 00 00 00 00 02") + Zeros(24) + Hex("03 02 03 fe  00 05")
        + Zeros(30) + Hex("01 03 02 fd  00 00 2c 01 00 00 00 02") + Zeros(24) + QByteArray("I/O") + Zeros(1);
    EXPECT_EQ(node.GenerateModuleConfig(&module).toHex(), expected.toHex());
    EXPECT_TRUE(ValueController::IsChanged(&module)) << "the writer commits nothing";
}

TEST_F(LoadedNode, PortConfigurationFollowsTheFunction)
{
    NodeModule &module = *node.modules[0];
    // Both values are set for every case, so each row also shows that the value its function does
    // not use is left out.
    Edit(module.portRate, qint64(4));
    Edit(module.portThreshold, qint64(2048));
    const struct
    {
        // Functions 1 and 2 write the rate 4, function 30 the threshold 2048 (0x0800, stored as 00
        // 08), and function 20 neither. The eight bytes compared start at offset 8 of the module.
        qint64 function;
        const char *bytes;
    } cases[] = { { 1, "0400000000000000" },
                  { 2, "0400000000000000" },
                  { 30, "0008000000000000" },
                  { 20, "0000000000000000" } };
    for (const auto &c : cases) {
        Edit(module.fn, c.function);
        EXPECT_EQ(node.GenerateModuleConfig(&module).mid(8, 8).toHex(), QByteArray(c.bytes)) << c.function;
    }
}

// Apply: which messages one kind of edit brings, in order.
struct ApplyCase
{
    const char *what;
    std::function<void(Node &)> edit;
    QStringList codes;
    // Module indexes in the order their "M!" messages went out, taken from the first payload byte.
    QList<int> modulesSent;
};

// GoogleTest finds this overload by argument lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const ApplyCase &c, std::ostream *out)
{
    *out << c.what;
}

class ApplyOfEdits : public LoadedNode, public ::testing::WithParamInterface<ApplyCase>
{
};

TEST_P(ApplyOfEdits, SendsTheChangedConfigurations)
{
    GetParam().edit(node);
    node.InspectorApply();
    const QList<Sent> messages = sent();
    EXPECT_EQ(Codes(messages), GetParam().codes);
    QList<int> modulesSent;
    for (const Sent &message : messages) {
        if (message.code == QStringLiteral("M!"))
            modulesSent.append(quint8(message.payload.at(0)));
        if (message.code == QStringLiteral("N!")) {
            // The configuration is built again after the apply. It still matches because
            // committing an edit keeps the value the user entered.
            EXPECT_EQ(message.payload, node.GenerateDeviceConfig());
        }
    }
    EXPECT_EQ(modulesSent, GetParam().modulesSent);
    // The edits count as committed once they are sent; this test delivers no reply in between.
    EXPECT_FALSE(ValueController::IsChanged(&node)) << "every edit committed";
    EXPECT_TRUE(hooks.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ApplyOfEdits,
    ::testing::Values(ApplyCase { "nothing", [](Node &) {}, {}, {} },
                      ApplyCase { "name",
                                  [](Node &n) { Edit(n.deviceName, QStringLiteral("Stage Right")); },
                                  { "N!" },
                                  {} },
                      ApplyCase { "endpoint of module 1",
                                  [](Node &n) { Edit(n.modules[1]->endpoint[0]->universe, qint64(9)); },
                                  { "M!" },
                                  { 1 } },
                      ApplyCase { "endpoint when the node records another editor version",
                                  [](Node &n) {
                                      // Set as the node's own value, so it is no edit; the
                                      // mismatch alone adds the "N!" after the module's message.
                                      n.editorVersion->setValue(quint32(1));
                                      Edit(n.modules[1]->endpoint[0]->universe, qint64(9));
                                  },
                                  { "M!", "N!" },
                                  { 1 } },
                      ApplyCase { "two modules and the gateway",
                                  [](Node &n) {
                                      // Module 1 is edited before module 0, yet the messages go
                                      // out by module index, with the node configuration last.
                                      Edit(n.modules[1]->name, QStringLiteral("B"));
                                      Edit(n.modules[0]->fn, qint64(2));
                                      Edit(n.gateway, QStringLiteral("10.0.0.1"));
                                  },
                                  { "M!", "M!", "N!" },
                                  { 0, 1 } }),
    TestSupport::NamedBy<&ApplyCase::what>());

TEST_F(LoadedNode, ApplyResetsTheTagsSoTheNextReplyReadsTheNodeAgain)
{
    Edit(node.modules[0]->name, QStringLiteral("A"));
    node.InspectorApply();
    // Drains the apply's own messages, so that the later check sees just what the reply triggers.
    sent();
    EXPECT_EQ(node.configETag(), -1);
    reply();
    // One request for the node configuration and one for each of the two modules.
    EXPECT_EQ(Codes(sent()), QStringList({ "N?", "M?", "M?" }));
}

TEST_F(NodeOnPrivateNetwork, ApplyRefusesAModuleWhoseConfigurationNeverArrived)
{
    reply();
    // Only module 0 receives its configuration, which is why this test uses the base fixture and
    // not LoadedNode.
    deliver(Node::kCodeModuleConfig, ModuleConfig(0));
    sent();
    Edit(node.modules[0]->name, QStringLiteral("A"));
    Edit(node.modules[1]->name, QStringLiteral("B"));
    node.InspectorApply();

    const QList<Sent> messages = sent();
    // No node setting was edited here. The "N!" matches the table's case of another editor
    // version, as the step that records this application's version belongs to LoadedNode.
    ASSERT_EQ(Codes(messages), QStringList({ "M!", "N!" }));
    EXPECT_EQ(messages[0].payload.at(0), 0);
    EXPECT_TRUE(node.modules[1]->name->changed()) << "the refused edit stays pending";
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_TRUE(hooks.messages[0].explanation.contains(QStringLiteral("Module B")));
}

TEST_F(LoadedNode, FailedSendKeepsTheEditsPendingAndTellsTheUser)
{
    Edit(node.modules[0]->name, QStringLiteral("A"));
    Edit(node.deviceName, QStringLiteral("Renamed"));
    loseNetwork();
    node.InspectorApply();
    EXPECT_TRUE(node.modules[0]->name->changed());
    EXPECT_TRUE(node.deviceName->changed());
    // Both failures are gathered into one message that names the module and the node settings.
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_TRUE(hooks.messages[0].explanation.contains(QStringLiteral("Module A")));
    EXPECT_TRUE(hooks.messages[0].explanation.contains(QStringLiteral("Node settings")));
}

TEST_F(LoadedNode, CancelDropsEveryEdit)
{
    Edit(node.deviceName, QStringLiteral("Renamed"));
    Edit(endpoint(1, 2).universe, qint64(12));
    node.InspectorCancel();
    EXPECT_FALSE(ValueController::IsChanged(&node));
    // The user value falls back to the name the node had reported.
    EXPECT_EQ(Variant::ToString(node.deviceName->userValue()), QStringLiteral("Stage Left"));
    EXPECT_TRUE(sent().isEmpty());
}
