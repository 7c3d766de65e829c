// The Modules pane on a node played by the node double: what the node reports
// of one module reaches only that module's panels, and Apply reaches the node.
#include "NodeDouble.h"
#include "NodeProgramLink.h"
#include "PortsTestSupport.h"
#include "PrivateNetwork.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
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

class PortsOnDouble : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(network.error().isEmpty()) << network.error().toStdString();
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
        const QByteArray current = node->GenerateModuleConfig(&ModuleOf(*node, 1));
        LintraModuleConfV1 config = LintraModuleConfV1::FromPayload(current);
        LintraPortEndpointStruct source = config.endpoints(0);
        source.setProtocol(LintraPortEndpointStruct::KiNETv1);
        LintraEndpointConfStreamStruct stream;
        stream.SetStringValue(true, source.endpointConfig());
        stream.setUniverse(0);
        stream.setStartChannel(4);
        stream.setAddress(0x0A000005);
        stream.setPatch(2, 9);
        source.setEndpointConfig(stream.StringValue(true));
        config.setEndpoints(0, source);
        node->SendLintraMessage(Node::kCodeModuleConfigWrite,
                                config.StringValue(true) + current.mid(LintraModuleConfV1::Size));
    }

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
    ASSERT_FALSE(ValueController::IsChanged(node.get()));

    RewriteModuleBAtTheNode();
    Rediscover(1);

    // Module B took what the node reported.
    NodeEndpoint &b = EndpointOf(*node, 1, 0);
    ASSERT_EQ(Variant::ToInt64(b.protocolType->value()), NodeEndpoint::ProtocolKiNETv1);
    ASSERT_TRUE(Variant::ToBool(b.universeAny->value()));
    ASSERT_EQ(Variant::ToInt64(b.customRange->value()), 1);
    ASSERT_EQ(Variant::ToString(b.patch.at(2)->value()), QStringLiteral("9"));

    // Module A's values and its panel are as they were.
    NodeEndpoint &a = EndpointOf(*node, 0, 0);
    EXPECT_FALSE(ValueController::IsChanged(&ModuleOf(*node, 0)));
    EXPECT_FALSE(ValueController::IsChanged(node.get()));
    EXPECT_FALSE(Variant::ToBool(a.patchEnabled.at(2)->userValue()));
    EXPECT_EQ(Variant::ToInt64(a.customRange->userValue()), 0);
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
    QTest::mouseClick(panel->AddButton(), Qt::LeftButton);
    Settle();
    ASSERT_EQ(ModuleOf(*node, 0).EndpointCount(), 2);
    const int before = int(node_double.records().size());

    core.InspectorApply();
    ASSERT_TRUE(node_double.waitForRecords(before + 1));
    const QList<QJsonObject> records = node_double.records();
    const QJsonObject sent = records.at(before);
    EXPECT_EQ(sent.value(QStringLiteral("code")).toString(), QStringLiteral("M!"));
    const QByteArray payload = NodeDouble::payloadOf(sent);
    EXPECT_EQ(quint8(payload.at(0)), 0);
    EXPECT_TRUE(payload.contains("Truss"));
    // The button shows what was applied.
    EXPECT_EQ(pane->ModuleButton(1)->label(), QStringLiteral("Truss"));

    // Read back from the node, as applied.
    Rediscover(1);
    NodeModule &a = ModuleOf(*node, 0);
    EXPECT_EQ(Variant::ToString(a.name->value()), QStringLiteral("Truss"));
    EXPECT_EQ(a.EndpointCount(), 2);
    EXPECT_EQ(Variant::ToInt64(EndpointOf(*node, 0, 1).universe->value()), 2);
    EXPECT_FALSE(ValueController::IsChanged(node.get()));
    EXPECT_EQ(pane->ModuleButton(1)->label(), QStringLiteral("Truss"));
}
