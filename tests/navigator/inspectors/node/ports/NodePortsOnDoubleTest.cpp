// The Modules pane on a node played by the node double: what the node reports
// of one module reaches only that module's panels, and Apply reaches the node.
#include "CaseNames.h"
#include "NodeDouble.h"
#include "NodeProgramLink.h"
#include "PortsTestSupport.h"
#include "PrivateNetwork.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "common/colors/ColorExtensions.h"
#include "controls/CaptionLabel.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/ScrollContainer.h"
#include "controls/deviceviews/ModulePushbutton.h"
#include "navigator/inspectors/InspectorHostCore.h"
#include "navigator/inspectors/InspectorPaneTable.h"
#include "navigator/inspectors/node/ports/NodeEndpointStreamContainer.h"
#include "navigator/window/NavigatorPanes.h"
#include "transport/lintra/LintraDefinitions.h"
#include "transport/lintra/LintraEndpointConfStreamStruct.h"
#include "transport/lintra/LintraModuleConfV1.h"
#include "transport/lintra/LintraNetwork.h"
#include "transport/lintra/LintraPacketHeader.h"
#include "transport/lintra/LintraPortEndpointStruct.h"

#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>
#include <gtest/gtest.h>

using namespace PortsTest;
using namespace LintraDefinitions;

namespace {

// Shared base of these suites: a real Node model talks through NodeProgramLink to a NodeDouble
// that keeps module configurations. SetUp discovers the double and reads two modules into the
// model. A test then changes a module either at the double, by sending a configuration and
// rediscovering, or in the pane, by clicks and keys followed by Apply. What the double reported is
// read with value(), and what the user has pending with userValue().
class PortsOnDouble : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(network.error().isEmpty()) << network.error().toStdString();
        // The count of 2 has to agree with the two "MC" deliveries below and the size check at the
        // end. An ASSERT that fails in SetUp keeps the test body from running, so the tests index
        // modules 0 and 1 without checking.
        ASSERT_TRUE(node_double.start(2));
        node->setLintraNetwork(&link);
        node->onlineState = Device::kStateOnline;
        link.Discover();
        link.Deliver(*node, "AR", 1);
        link.Deliver(*node, "MC", 2);
        ASSERT_EQ(node->modules.size(), 2u);
    }

    // Another discovery reply and the module configurations it asks for again.
    void Rediscover(int modules)
    {
        // Each call plays one discovery round: the "AR" reply, then as many "MC" configurations as
        // the caller expects. With 0 the wait for configurations is skipped. The tests here pass
        // 1, having written one module since the last round.
        link.Discover();
        link.Deliver(*node, "AR", 1);
        if (modules > 0)
            link.Deliver(*node, "MC", modules);
        Settle();
    }

    // The double's module B as another editor writes it: its source turned into
    // a KiNET v1 stream on any universe, a custom range, a unicast address and a
    // patch on I/O 3.
    void RewriteModuleBAtTheNode()
    {
        // The write starts from the module's current configuration, so whatever is not set below
        // goes back as it was. The message goes to the node and the model's own values are not set
        // here, which is why callers follow with Rediscover.
        const QByteArray current = node->GenerateModuleConfig(&ModuleOf(*node, 1));
        LintraModuleConfV1 config = LintraModuleConfV1::FromPayload(current);
        LintraPortEndpointStruct source = config.endpoints(0);
        source.setProtocol(LintraPortEndpointStruct::KiNETv1);
        LintraEndpointConfStreamStruct stream;
        // The stream is first filled from the source's existing bytes and then changed field by
        // field, so a field left alone, such as the channel count, keeps its value.
        stream.SetStringValue(true, source.endpointConfig());
        stream.setUniverse(0);
        stream.setStartChannel(4);
        stream.setAddress(0x0A000005);
        // Patch indexes count from 0, so index 2 is I/O 3 and receives 9. The test reads it back
        // as patch.at(2) with the text "9".
        stream.setPatch(2, 9);
        source.setEndpointConfig(stream.StringValue(true));
        config.setEndpoints(0, source);
        // The structure covers the first LintraModuleConfV1::Size bytes. What follows them in the
        // payload is appended untouched, or the write would cut the module's configuration short.
        node->SendLintraMessage(Node::kCodeModuleConfigWrite,
                                config.StringValue(true) + current.mid(LintraModuleConfV1::Size));
    }

    // Members are destroyed in reverse order, so the node's pointer is released before the link it
    // was given, and the private network goes last. Keep the node below the link when adding
    // members.
    PrivateNetwork network;
    RecordingHooks hooks;
    NodeDouble node_double;
    NodeProgramLink link;
    RecordingHost host;
    std::shared_ptr<Node> node = std::make_shared<Node>();
};

} // namespace

TEST_F(PortsOnDouble, AnUpdateOfModuleBLeavesTheShownModuleAAlone)
{
    auto pane = std::make_unique<NodePortsInspector>();
    pane->setInspectorHost(&host);
    pane->resize(NodePortsInspector::kWidth, 800);
    pane->show();
    pane->InitializeInspectorForModule(node.get(), 0);
    Settle();
    auto *panel = qobject_cast<NodeEndpointStreamContainer *>(pane->EndpointContainer(0));
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->UniverseField()->text(), QStringLiteral("1"));
    // The starting point has to be free of edits, or the unchanged checks after the report would
    // say nothing about the report.
    ASSERT_FALSE(ValueController::IsChanged(node.get()));

    RewriteModuleBAtTheNode();
    Rediscover(1);

    // Module B took what the node reported.
    NodeEndpoint &b = EndpointOf(*node, 1, 0);
    // These are ASSERTs because the rest depends on them: had module B not taken the report,
    // module A staying as it was would prove nothing.
    ASSERT_EQ(Variant::ToInt64(b.protocolType->value()), NodeEndpoint::ProtocolKiNETv1);
    ASSERT_TRUE(Variant::ToBool(b.universeAny->value()));
    ASSERT_EQ(Variant::ToInt64(b.customRange->value()), 1);
    ASSERT_EQ(Variant::ToString(b.patch.at(2)->value()), QStringLiteral("9"));

    // Module A's values and its panel are as they were.
    NodeEndpoint &a = EndpointOf(*node, 0, 0);
    EXPECT_FALSE(ValueController::IsChanged(&ModuleOf(*node, 0)));
    EXPECT_FALSE(ValueController::IsChanged(node.get()));
    // Module A is checked at the places where B changed: patch index 2, the custom range and the
    // universe. A value of B that landed in A would show in one of them.
    EXPECT_FALSE(Variant::ToBool(a.patchEnabled.at(2)->userValue()));
    EXPECT_EQ(Variant::ToInt64(a.customRange->userValue()), 0);
    // The same pointer means the panel was not rebuilt. A rebuild could show the right values and
    // still lose the user's focus or half-typed text.
    EXPECT_EQ(panel, pane->EndpointContainer(0));
    EXPECT_TRUE(panel->UniverseField()->isEnabled());
    EXPECT_EQ(panel->UniverseField()->text(), QStringLiteral("1"));
    EXPECT_FALSE(panel->RangeOffsetField()->isVisible());
    EXPECT_FALSE(panel->RangeCountField()->isVisible());
    EXPECT_EQ(panel->PatchField(2)->text(), QString());
    EXPECT_EQ(host.lastState(), 0);

    // Shown, module B's panel takes its own values.
    QTest::mouseClick(pane->ModuleButton(2), Qt::LeftButton);
    Settle();
    // The container is asked for again because the panel on show may have been replaced when the
    // module changed. The old pointer must not be used past this point.
    panel = qobject_cast<NodeEndpointStreamContainer *>(pane->EndpointContainer(0));
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->RangeOffsetField()->isVisible());
    EXPECT_FALSE(panel->UniverseField()->isEnabled());
    EXPECT_TRUE(panel->UniverseAnyCheckbox()->isChecked());
    EXPECT_FALSE(ValueController::IsChanged(node.get()));
}

TEST_F(PortsOnDouble, ApplySendsTheModuleTheUserEdited)
{
    // The window's pane table as the application registers it.
    InspectorPaneTable table;
    RegisterNavigatorPanes(table);
    QWidget window;
    auto *scroll = new ScrollContainer(&window);
    scroll->resize(553, 700);
    window.show();
    InspectorHostCore core(&host, scroll, &window);
    core.setPaneTable(&table);
    // The core asks this function for the selected item, so the test selects the node without a
    // navigator tree.
    core.setSelectionSource([this] { return node.get(); });
    core.ShowInspectorForSelectedItem();
    core.ShowInspectorTab(1);
    auto *pane = qobject_cast<NodePortsInspector *>(core.currentPane());
    ASSERT_TRUE(pane);
    ASSERT_TRUE(pane->HasOwnApply());
    pane->setInspectorHost(&host);
    Settle();
    ASSERT_EQ(pane->selectedModuleIndex(), 0);

    pane->NameField()->setFocus();
    pane->NameField()->selectAll();
    QTest::keyClicks(pane->NameField(), QStringLiteral("Truss"));
    auto *panel = qobject_cast<NodeEndpointStreamContainer *>(pane->EndpointContainer(0));
    ASSERT_TRUE(panel);
    // The typed name and the added endpoint are both left pending, so the single Apply below has
    // to carry the two edits together.
    QTest::mouseClick(panel->AddButton(), Qt::LeftButton);
    Settle();
    ASSERT_EQ(ModuleOf(*node, 0).EndpointCount(), 2);
    // The double's log already holds earlier traffic. Its length now is the index of the next
    // record: with 6 records logged, Apply's message is records.at(6), and the wait is for 7.
    const int before = int(node_double.records().size());

    core.InspectorApply();
    ASSERT_TRUE(node_double.waitForRecords(before + 1));
    const QList<QJsonObject> records = node_double.records();
    const QJsonObject sent = records.at(before);
    EXPECT_EQ(sent.value(QStringLiteral("code")).toString(), QStringLiteral("M!"));
    const QByteArray payload = NodeDouble::payloadOf(sent);
    // The first payload byte is the module's index, 0 for module A. A write aimed at the wrong
    // module would fail here even with the right name in it.
    EXPECT_EQ(quint8(payload.at(0)), 0);
    EXPECT_TRUE(payload.contains("Truss"));
    // The button shows what was applied.
    EXPECT_EQ(pane->ModuleButton(1)->label(), QStringLiteral("Truss"));

    // Read back from the node, as applied.
    Rediscover(1);
    // After the new round value() holds what the double stored, so these checks cover the whole
    // trip: pane, message, double and report.
    NodeModule &a = ModuleOf(*node, 0);
    EXPECT_EQ(Variant::ToString(a.name->value()), QStringLiteral("Truss"));
    EXPECT_EQ(a.EndpointCount(), 2);
    // The first endpoint is on universe 1, and the one made by the Add button came up on the next,
    // 2.
    EXPECT_EQ(Variant::ToInt64(EndpointOf(*node, 0, 1).universe->value()), 2);
    EXPECT_FALSE(ValueController::IsChanged(node.get()));
    EXPECT_EQ(pane->ModuleButton(1)->label(), QStringLiteral("Truss"));
}

// ---- Only the user's choice fits a module: every writer of what follows from
// a choice (the function a type allows, the endpoints a function or protocol
// takes, a patch and its flag), each driven by a report of the node double that
// would have set it off, then by a build, then by the user's own choice.
namespace {

// An endpoint as the node stores it; universe 0 on KiNET is any universe.
struct Stored
{
    // All zeros stand for an unused endpoint slot. StoreModuleA relies on this default for the
    // slots a row does not list.
    quint16 protocol = 0;
    quint8 direction = 0;
    quint16 universe = 0;
    quint16 patch0 = 0;
};

struct StoredModule
{
    quint8 type = 10;
    quint8 fn = NodeModule::FunctionDMXOutput;
    QList<Stored> endpoints;
};

// These values go unchanged into the direction field of the stored record, so they serve both to
// write a module and to compare the model's direction.
constexpr quint8 kSource = NodeEndpoint::DirectionInput;
constexpr quint8 kDestination = NodeEndpoint::DirectionOutput;

// One row feeds two tests. The first uses the reported module and expects no edit. The second
// loads the start module, runs the choice and asks the last function whether the expected edit
// followed.
struct FollowOnCase
{
    const char *name;
    // What the node reports, which the writer would once have "fitted".
    StoredModule reported;
    // A module that fits, from which the user's choice sets the writer off.
    StoredModule start;
    // A choice must return void, since gtest's ASSERT macros leave a function by a plain return
    // and some rows use them.
    std::function<void(NodePortsInspector &)> choose;
    // The edit the choice leads to, read from module A.
    std::function<bool(NodeModule &)> followed;
};

// gtest finds this by argument lookup, so it has to stay in the namespace of the row type. Without
// it a failing case would print the row as raw bytes.
void PrintTo(const FollowOnCase &row, std::ostream *out)
{
    *out << row.name;
}

NodeEndpointStreamContainer *Stream0(NodePortsInspector &pane)
{
    // The result is null when endpoint 0 has no container or one of another kind, so callers check
    // it before use.
    return qobject_cast<NodeEndpointStreamContainer *>(pane.EndpointContainer(0));
}

void PickFunction(NodePortsInspector &pane, qint64 fn)
{
    Pick(pane.FunctionMenu(), fn);
}

void PickProtocol(NodePortsInspector &pane, qint64 protocol)
{
    NodeEndpointStreamContainer *panel = Stream0(pane);
    // A failed ASSERT leaves this helper, not the test. The test goes on and its check of the
    // expected edit fails as well.
    ASSERT_TRUE(panel);
    Pick(panel->ProtocolMenu(), protocol);
}

qint64 User(const ValueControllerSlot &value)
{
    return Variant::ToInt64(value->userValue());
}

// Slots exist whether or not they are in use: the StationEndpointUnderDMX row reads slot 0 while
// EndpointCount() is 0.
NodeEndpoint &Slot(NodeModule &module, int i)
{
    return *module.endpoint.at(std::size_t(i));
}

const FollowOnCase kFollowOnCases[] = {
    { "FunctionTheTypeDoesNotOffer",
      { 21, NodeModule::FunctionDMXOutput, { { 258, kSource, 1 } } },
      { 10, NodeModule::FunctionDMXOutput, { { 258, kSource, 1 } } },
      [](NodePortsInspector &pane) { Pick(pane.TypeMenu(), 21); },
      [](NodeModule &m) {
          // Type 10 starts with DMX output. Picking type 21 moves the function to Relay, and
          // changed() confirms that this is a pending edit and not something the node reported.
          return m.fn->changed() && User(m.fn) == NodeModule::FunctionRelay;
      } },
    { "DestinationUnderDMXOutput",
      { 10, NodeModule::FunctionDMXOutput, { { 258, kDestination, 1 } } },
      { 10, NodeModule::FunctionDMXOutput, { { 258, kSource, 1 } } },
      [](NodePortsInspector &pane) { PickFunction(pane, NodeModule::FunctionDMXInput); },
      [](NodeModule &m) {
          return User(Slot(m, 0).direction) == kDestination;
      } },
    { "KiNETMulticast",
      { 10, NodeModule::FunctionDMXOutput, { { 260, kSource, 3 } } },
      { 10, NodeModule::FunctionDMXOutput, { { 258, kSource, 3 } } },
      [](NodePortsInspector &pane) { PickProtocol(pane, NodeEndpoint::ProtocolKiNETv1); },
      [](NodeModule &m) {
          return User(Slot(m, 0).broadcastType) == 1;
      } },
    { "StationEndpointUnderDMX",
      { 10, NodeModule::FunctionDMXOutput, { { 258, kSource, 1 }, { 770, 3, 0 } } },
      { 10, NodeModule::FunctionStationBus, { { 770, 3, 0 } } },
      [](NodePortsInspector &pane) { PickFunction(pane, NodeModule::FunctionDMXOutput); },
      [](NodeModule &m) {
          // Removing the endpoint is itself an edit: the count falls to 0, while slot 0 still
          // marks its protocol as changed so that Apply has something to send.
          return m.EndpointCount() == 0 && Slot(m, 0).protocolType->changed();
      } },
    { "StationBusWithoutItsEndpoint",
      { 31, NodeModule::FunctionStationBus, { { 258, kSource, 1 } } },
      { 31, NodeModule::FunctionOff, {} },
      [](NodePortsInspector &pane) { PickFunction(pane, NodeModule::FunctionStationBus); },
      [](NodeModule &m) {
          // Starting from Off with no endpoints, the choice has to create the endpoint in slot 0
          // and also set the port threshold to 1800.
          return User(Slot(m, 0).protocolType) == NodeEndpoint::ProtocolOpalink
              && User(m.portThreshold) == 1800;
      } },
    { "OffWithAnEndpoint",
      { 10, NodeModule::FunctionOff, { { 258, kSource, 1 } } },
      { 10, NodeModule::FunctionDMXOutput, { { 258, kSource, 1 } } },
      [](NodePortsInspector &pane) { PickFunction(pane, NodeModule::FunctionOff); },
      [](NodeModule &m) {
          return User(Slot(m, 0).protocolType) == 0 && User(Slot(m, 0).direction) == 0;
      } },
    { "LocalDestination",
      { 10, NodeModule::FunctionDMXInput, { { 257, kDestination, 1 } } },
      { 10, NodeModule::FunctionDMXOutput, { { 257, kSource, 1 } } },
      [](NodePortsInspector &pane) { PickFunction(pane, NodeModule::FunctionDMXInput); },
      [](NodeModule &m) {
          // Two values follow from one choice here: the local source becomes a destination, and
          // its protocol moves from local to sACN.
          return User(Slot(m, 0).protocolType) == NodeEndpoint::ProtocolSACN
              && User(Slot(m, 0).direction) == kDestination;
      } },
    { "SACNUniverseZero",
      { 10, NodeModule::FunctionDMXOutput, { { 258, kSource, 0 } } },
      { 10, NodeModule::FunctionDMXOutput, { { 259, kSource, 0 } } },
      [](NodePortsInspector &pane) { PickProtocol(pane, NodeEndpoint::ProtocolSACN); },
      [](NodeModule &m) {
          // sACN has no universe 0, so the stored 0 becomes 1 when the user picks it.
          return User(Slot(m, 0).universe) == 1;
      } },
    { "LocalOnNoModule",
      { 10, NodeModule::FunctionDMXOutput, { { 257, kSource, 5 } } },
      { 10, NodeModule::FunctionDMXOutput, { { 258, kSource, 5 } } },
      [](NodePortsInspector &pane) { PickProtocol(pane, NodeEndpoint::ProtocolLocal); },
      [](NodeModule &m) {
          // A local endpoint's universe names a module of the node. The double has two, so 5 names
          // none and falls back to 1.
          return User(Slot(m, 0).universe) == 1;
      } },
    { "KiNETAnyUniverse",
      { 10, NodeModule::FunctionDMXOutput, { { 261, kSource, 0 } } },
      { 10, NodeModule::FunctionDMXOutput, { { 259, kSource, 0 } } },
      [](NodePortsInspector &pane) { PickProtocol(pane, NodeEndpoint::ProtocolKiNETv2); },
      [](NodeModule &m) {
          // The same stored 0 that sACN turns into 1 is kept under KiNET and read as the any
          // universe flag.
          return Variant::ToBool(Slot(m, 0).universeAny->userValue());
      } },
    { "IOPatch",
      { 20, NodeModule::FunctionIO, { { 258, kSource, 1, 9 } } },
      { 20, NodeModule::FunctionIO, { { 258, kSource, 1 } } },
      [](NodePortsInspector &pane) {
          NodeEndpointStreamContainer *panel = Stream0(pane);
          ASSERT_TRUE(panel);
          QTest::mouseClick(panel->PatchCheckbox(0), Qt::LeftButton);
      },
      [](NodeModule &m) {
          // The start module has no patch, so ticking the box for the first I/O has to supply a
          // number, here 1.
          return Variant::ToString(Slot(m, 0).patch.at(0)->userValue()) == QStringLiteral("1");
      } },
};

class OnlyTheUsersChoiceFits : public PortsOnDouble, public ::testing::WithParamInterface<FollowOnCase>
{
protected:
    void ShowModules()
    {
        host.core = &core;
        core.setPaneTable(&table);
        core.setSelectionSource([this] { return node.get(); });
        core.ShowInspectorForSelectedItem();
        core.ShowInspectorTab(1);
        Settle();
        ASSERT_TRUE(pane());
    }

    // Looked up on each use, since changing tabs replaces the current pane. It is null while
    // another tab is on show.
    NodePortsInspector *pane() const { return qobject_cast<NodePortsInspector *>(core.currentPane()); }

    // Module A stored at the node as given, read back as a report.
    void StoreModuleA(const StoredModule &stored)
    {
        const QByteArray current = node->GenerateModuleConfig(&ModuleOf(*node, 0));
        LintraModuleConfV1 config = LintraModuleConfV1::FromPayload(current);
        config.setModuleType(stored.type);
        config.setPortFunction(stored.fn);
        for (int i = 0; i < LintraModuleConfV1::EndpointCount; ++i) {
            // value(i) yields a default Stored past the end of the list, so every slot is written.
            // With one endpoint listed, the others are stored as zeros and nothing stays from the
            // module's earlier state.
            const Stored e = stored.endpoints.value(i);
            LintraPortEndpointStruct record;
            record.setProtocol(e.protocol);
            record.setDirection(e.direction);
            LintraEndpointConfStreamStruct stream;
            // Stream settings are filled in for stream protocols. An unused slot or an Opalink
            // endpoint gets a default block, so its universe in the row has no effect.
            if (e.protocol != 0 && e.protocol != LintraPortEndpointStruct::Opalink) {
                stream.setUniverse(e.universe);
                stream.setCount(512);
                stream.setPatch(0, e.patch0);
            }
            record.setEndpointConfig(stream.StringValue(true));
            config.setEndpoints(i, record);
        }
        node->SendLintraMessage(Node::kCodeModuleConfigWrite,
                                config.StringValue(true) + current.mid(LintraModuleConfV1::Size));
        // The test's own writes carry the same "M!" code as an Apply, so they are counted here and
        // taken off in ModuleWritesSent.
        ++stored_;
        Rediscover(1);
    }

    // What the program sent the node past the test's own writes.
    int ModuleWritesSent()
    {
        // Nothing being sent cannot be waited for, so a marker goes out last and the writes logged
        // before it are counted. After one StoreModuleA the log holds one "M!" ahead of "Z?", and
        // 1 - 1 gives 0.
        link.SendMarker();
        EXPECT_TRUE(TestSupport::waitFor([&] { return node_double.codes().contains(QStringLiteral("Z?")); }));
        const QStringList codes = node_double.codes();
        const int marker = int(codes.lastIndexOf(QStringLiteral("Z?")));
        return int(codes.mid(0, marker).count(QStringLiteral("M!"))) - stored_;
    }

    void ExpectNoEdit(const char *after)
    {
        // The trace adds the step's name to a failure, since the same four checks run after the
        // report and again after the build.
        SCOPED_TRACE(after);
        EXPECT_FALSE(ValueController::IsChanged(node.get()));
        EXPECT_EQ(ValueController::CheckStateAll(node.get(), 0), 0);
        EXPECT_FALSE(core.applyEnabled());
        EXPECT_FALSE(core.cancelEnabled());
    }

    InspectorPaneTable table = [] {
        InspectorPaneTable made;
        RegisterNavigatorPanes(made);
        return made;
    }();
    QWidget window;
    // These initialisers run in the order of declaration: the window must come before the scroll
    // container that takes it as parent, and both before the core that is given them. The window
    // deletes the container as its child, after the core is gone.
    ScrollContainer *scroll = [this] {
        auto *made = new ScrollContainer(&window);
        made->resize(553, 700);
        return made;
    }();
    InspectorHostCore core { &host, scroll, &window };
    int stored_ = 0;
};

} // namespace

TEST_P(OnlyTheUsersChoiceFits, AReportOrABuildShowsTheModuleAsHeld)
{
    const FollowOnCase &row = GetParam();
    window.show();
    ShowModules();

    // The report, shown as it arrives.
    StoreModuleA(row.reported);
    Settle();
    NodeModule &a = ModuleOf(*node, 0);
    // The mismatched value has to have arrived as reported. For the first row that is DMX output
    // on type 21, which must stay so; had it been dropped on the way, finding no edit would mean
    // nothing.
    ASSERT_EQ(Variant::ToInt64(a.fn->value()), row.reported.fn);
    ASSERT_EQ(Variant::ToInt64(Slot(a, 0).protocolType->value()), row.reported.endpoints.value(0).protocol);
    ExpectNoEdit("the report");

    // The page built again: another tab and back.
    core.ShowInspectorTab(0);
    Settle();
    core.ShowInspectorTab(1);
    Settle();
    ASSERT_TRUE(pane());
    ExpectNoEdit("the build");

    // A quit asks nothing, and nothing went to the node.
    bool answered = false, go = false;
    // The answer is checked straight after the call, so the callback has to run before
    // InspectorMayClose returns. With no edit pending there is no message to wait on.
    core.InspectorMayClose([&](bool mayClose) {
        answered = true;
        go = mayClose;
    });
    EXPECT_TRUE(answered);
    EXPECT_TRUE(go);
    EXPECT_TRUE(hooks.messages.isEmpty());
    EXPECT_EQ(ModuleWritesSent(), 0);
}

TEST_P(OnlyTheUsersChoiceFits, TheUsersChoiceFitsWhatFollowsFromIt)
{
    const FollowOnCase &row = GetParam();
    window.show();
    // The module is stored before the pane is shown, so the pane is first built from a module that
    // already fits, and any later edit comes from the choice.
    StoreModuleA(row.start);
    ShowModules();
    ExpectNoEdit("the fitting module");

    row.choose(*pane());
    Settle();
    EXPECT_TRUE(row.followed(ModuleOf(*node, 0)));
    EXPECT_TRUE(core.applyEnabled());
}

// The row names become part of the test names, so each must be unique in its table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, OnlyTheUsersChoiceFits, ::testing::ValuesIn(kFollowOnCases),
                         TestSupport::NamedBy<&FollowOnCase::name>());

namespace {

// Each edit the Modules pane offers, made as the user makes it, and the
// caption that names it: blue and "Edited" while pending, as on the other
// panes, and back once applied.
struct CaptionEdit
{
    // The caption is given as a function and not a pointer, since an edit can rebuild the panel
    // and replace its labels. Both are plain function pointers, so the rows' lambdas cannot
    // capture anything.
    const char *name;
    CaptionLabel *(*caption)(NodePortsInspector &);
    void (*edit)(NodePortsInspector &);
};

NodeEndpointStreamContainer &SourcePanel(NodePortsInspector &pane)
{
    // The result is dereferenced at once, so endpoint 0 must have a stream panel. The test asserts
    // that the container exists before it runs a row.
    return *qobject_cast<NodeEndpointStreamContainer *>(pane.EndpointContainer(0));
}

void TypeInto(SuperTextField *field, const QString &text)
{
    field->setFocus();
    // Without the selection, Backspace would take one character at most and the new text would
    // join the old: "7" could end up beside the "1" already there.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

const CaptionEdit kCaptionEdits[] = {
    { "Label", [](NodePortsInspector &p) { return p.NameLabel(); },
      [](NodePortsInspector &p) {
          TypeInto(p.NameField(), QStringLiteral("Dimmers"));
      } },
    { "ModuleType", [](NodePortsInspector &p) { return p.TypeLabel(); },
      [](NodePortsInspector &p) {
          Pick(p.TypeMenu(), 11);
      } },
    { "Function", [](NodePortsInspector &p) { return p.FunctionLabel(); },
      [](NodePortsInspector &p) {
          Pick(p.FunctionMenu(), 1);
      } },
    { "OutputRate", [](NodePortsInspector &p) { return p.DMXRateLabel(); },
      [](NodePortsInspector &p) {
          Pick(p.DMXRateMenu(), 3);
      } },
    { "Universe", [](NodePortsInspector &p) { return SourcePanel(p).UniverseLabel(); },
      [](NodePortsInspector &p) {
          TypeInto(SourcePanel(p).UniverseField(), QStringLiteral("7"));
      } },
    { "AddedEndpoint",
      [](NodePortsInspector &p) {
          auto *added = qobject_cast<NodeEndpointStreamContainer *>(p.EndpointContainer(1));
          // Before the edit the module has one endpoint, so there is no second container and the
          // caption is null. The test allows that before the edit but not after it.
          return added ? added->UniverseLabel() : nullptr;
      },
      [](NodePortsInspector &p) {
          QTest::mouseClick(SourcePanel(p).AddButton(), Qt::LeftButton);
      } },
    // The fault: Apply on, nothing marked.
    { "DeletedEndpoint", [](NodePortsInspector &p) { return p.DataFlowLabel(); },
      [](NodePortsInspector &p) {
          // The deleted endpoint's panel goes away with its labels, so the mark is looked for on
          // the pane's own data flow caption.
          QTest::mouseClick(SourcePanel(p).DeleteButton(), Qt::LeftButton);
      } },
    { "Protocol", [](NodePortsInspector &p) { return SourcePanel(p).ProtocolLabel(); },
      [](NodePortsInspector &p) {
          Pick(SourcePanel(p).ProtocolMenu(), NodeEndpoint::ProtocolArtNet);
      } },
};

void PrintTo(const CaptionEdit &row, std::ostream *out)
{
    *out << row.name;
}

// The pane as the navigator hosts it.
class PortsCaption : public PortsOnDouble, public ::testing::WithParamInterface<CaptionEdit>
{
protected:
    NodePortsInspector *ShowModules()
    {
        host.core = &core;
        core.setPaneTable(&table);
        core.setSelectionSource([this] { return node.get(); });
        window.show();
        // As the user comes to it: the node's Overview first.
        core.ShowInspectorForSelectedItem();
        Settle();
        core.ShowInspectorTab(1);
        Settle();
        // Returned as a pointer for the caller to assert on, because ASSERT macros cannot be used
        // in a function that returns a value.
        return qobject_cast<NodePortsInspector *>(core.currentPane());
    }

    InspectorPaneTable table = [] {
        InspectorPaneTable made;
        RegisterNavigatorPanes(made);
        return made;
    }();
    QWidget window;
    ScrollContainer *scroll = [this] {
        auto *made = new ScrollContainer(&window);
        made->resize(553, 700);
        return made;
    }();
    InspectorHostCore core { &host, scroll, &window };
};

} // namespace

// Whether the caption is drawn in the colour: the darkest pixel of its text
// within a small distance of it (the text's edges are blended).
bool DrawnIn(QWidget *caption, const QColor &color)
{
    const QImage picture = caption->grab().toImage();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            // The differences of the three channels are added up and must stay below 40: a pixel
            // 13 off in each gives 39 and matches, 14 off in each gives 42 and does not.
            if (std::abs(pixel.red() - color.red()) + std::abs(pixel.green() - color.green())
                    + std::abs(pixel.blue() - color.blue())
                < 40)
                return true;
        }
    return false;
}

TEST_P(PortsCaption, AnEditMarksItsCaptionUntilApplied)
{
    NodePortsInspector *pane = ShowModules();
    ASSERT_TRUE(pane);
    ASSERT_TRUE(pane->EndpointContainer(0));
    const QColor edited = ColorExtensions::ToneColor(ColorExtensions::Tone::Edited);
    CaptionLabel *caption = GetParam().caption(*pane);
    if (caption) {
        // Checked first so that a caption already in the edited colour cannot pass as marked by
        // the edit.
        ASSERT_FALSE(DrawnIn(caption, edited)) << "marked before the edit";
    }

    GetParam().edit(*pane);
    Settle();
    caption = GetParam().caption(*pane);
    ASSERT_TRUE(caption) << "the caption went with a rebuild";
    EXPECT_TRUE(core.applyEnabled());
    // As the screen shows it, not only as the palette holds it.
    EXPECT_TRUE(DrawnIn(caption, edited)) << qPrintable(caption->text());
    EXPECT_EQ(caption->accessibleDescription(), QStringLiteral("Edited"));

    // Applied, it is the node's again.
    core.InspectorApply();
    // No new discovery round is played here, so the mark has to go as a result of Apply itself and
    // not of a later report.
    Settle();
    caption = GetParam().caption(*pane);
    ASSERT_TRUE(caption);
    EXPECT_FALSE(DrawnIn(caption, edited)) << qPrintable(caption->text());
}

INSTANTIATE_TEST_SUITE_P(Table, PortsCaption, ::testing::ValuesIn(kCaptionEdits),
                         TestSupport::NamedBy<&CaptionEdit::name>());

namespace {

// A module the node holds with a type or a function the pane's menus do not
// offer (type 1; function 22 on a DMX module; output rate 7): its menu names
// it as the node's, and an Apply of another edit sends it back as read.
struct HeldValue
{
    // The type, function and rate are written to the double as they stand. The last two members
    // say which menu to look at and the exact text it must show.
    const char *name;
    quint8 type;
    quint8 fn;
    quint8 rate;
    SuperPopupMenu *(*menu)(NodePortsInspector &);
    const char *shown;
};

const HeldValue kHeldValues[] = {
    { "TypeOne", 1, 2, 0, [](NodePortsInspector &p) { return p.TypeMenu(); }, "Type 1 (held by the node)" },
    { "FunctionRS232OnDMX", 10, 22, 0, [](NodePortsInspector &p) { return p.FunctionMenu(); },
      "RS-232 (held by the node)" },
    { "RateSeven", 10, 2, 7, [](NodePortsInspector &p) { return p.DMXRateMenu(); },
      "Rate 7 (held by the node)" },
};

void PrintTo(const HeldValue &row, std::ostream *out)
{
    *out << row.name;
}

class HeldValueMenus : public PortsOnDouble, public ::testing::WithParamInterface<HeldValue>
{
protected:
    InspectorPaneTable table = [] {
        InspectorPaneTable made;
        RegisterNavigatorPanes(made);
        return made;
    }();
    QWidget window;
    ScrollContainer *scroll = [this] {
        auto *made = new ScrollContainer(&window);
        made->resize(553, 700);
        return made;
    }();
    InspectorHostCore core { &host, scroll, &window };
};

} // namespace

TEST_P(HeldValueMenus, AValueTheMenuLacksIsNamedAndGoesBackAsRead)
{
    const HeldValue &row = GetParam();
    // Module A stored at the node so, and read back as the node reports it.
    const QByteArray current = node->GenerateModuleConfig(&ModuleOf(*node, 0));
    LintraModuleConfV1 config = LintraModuleConfV1::FromPayload(current);
    config.setModuleType(row.type);
    config.setPortFunction(row.fn);
    QByteArray port = config.portConfigData();
    // The rate is the first byte of the port configuration. An empty block has no byte 0 to write,
    // so it is left as it is.
    if (!port.isEmpty())
        port[0] = char(row.rate);
    // The byte was changed in a local array, so it has to be set back into the configuration
    // before that is sent.
    config.setPortConfigData(port);
    node->SendLintraMessage(Node::kCodeModuleConfigWrite,
                            config.StringValue(true) + current.mid(LintraModuleConfV1::Size));
    Rediscover(1);
    ASSERT_EQ(Variant::ToInt64(ModuleOf(*node, 0).fn->value()), row.fn);

    host.core = &core;
    core.setPaneTable(&table);
    core.setSelectionSource([this] { return node.get(); });
    window.show();
    core.ShowInspectorForSelectedItem();
    core.ShowInspectorTab(1);
    Settle();
    auto *pane = qobject_cast<NodePortsInspector *>(core.currentPane());
    ASSERT_TRUE(pane);
    SuperPopupMenu *menu = row.menu(*pane);
    EXPECT_EQ(menu->currentText(), QLatin1String(row.shown)) << "the menu names what the node holds";
    // Naming a value the menu lacks must not count as choosing it. If it did, Apply would light up
    // as soon as the module was shown.
    EXPECT_FALSE(core.applyEnabled()) << "shown, it is no edit";

    // Another edit applied: the module goes back with the value as read.
    pane->NameField()->setFocus();
    pane->NameField()->selectAll();
    // The edit is to the name, a field unrelated to the held value, so a changed type, function or
    // rate in the sent module would come from the pane and not from the user.
    QTest::keyClicks(pane->NameField(), QStringLiteral("Truss"));
    const int before = int(node_double.records().size());
    core.InspectorApply();
    ASSERT_TRUE(node_double.waitForRecords(before + 1));
    const QJsonObject sent = node_double.records().at(before);
    ASSERT_EQ(sent.value(QStringLiteral("code")).toString(), QStringLiteral("M!"));
    const LintraModuleConfV1 written = LintraModuleConfV1::FromPayload(NodeDouble::payloadOf(sent));
    EXPECT_EQ(written.moduleType(), row.type);
    EXPECT_EQ(written.portFunction(), row.fn);
    // Only the RateSeven row sets a rate. For the others 0 means that the rate is not what the row
    // is about, so the port configuration may be empty.
    if (row.rate != 0) {
        ASSERT_FALSE(written.portConfigData().isEmpty());
        EXPECT_EQ(quint8(written.portConfigData().at(0)), row.rate);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HeldValueMenus, ::testing::ValuesIn(kHeldValues),
                         TestSupport::NamedBy<&HeldValue::name>());
