// The node's Modules pane: rebuilding the data flow of a module with four
// endpoints whose patch rows are linked, and switching between two modules
// (the selection, the queued rebuild and the values it delivers). Goal: at
// most 16 ms each, one frame.
#include "PaintCounter.h"
#include "WidgetApplication.h"
#include "controls/deviceviews/ModulePushbutton.h"
#include "controls/drawing/BlinkClock.h"
#include "device/node/Node.h"
#include "device/node/NodeEndpoint.h"
#include "device/node/NodeModule.h"
#include "device/values/ValueController.h"
#include "navigator/inspectors/node/ports/EndpointPanelList.h"
#include "navigator/inspectors/node/ports/NodePortsInspector.h"
#include "transport/lintra/LintraPacketHeader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QtEndian>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A node as its first discovery reply makes it; every module LED steady green.
std::shared_ptr<Node> MakeNode(int modules = 2)
{
    auto node = std::make_shared<Node>();
    QByteArray reply(84, '\0');
    qToLittleEndian<quint16>(0x3410, reply.data());
    reply[2] = char(modules);
    for (int i = 0; i < modules; ++i)
        reply[44 + i] = 4;
    qToLittleEndian<quint32>((2u << 26) | (1u << 20) | (3u << 12), reply.data() + 4);
    reply += QByteArray("Node") + '\0';
    LintraDefinitions::LintraPacketHeader header;
    header.setMagic(0x4C54);
    header.setSenderID(305419896);
    header.setTargetID(0x7FFFFFFF);
    header.setMessageCode(Node::kCodeDiscoveryReply);
    header.setPayloadLength(quint16(reply.size()));
    node->HandleLintraMessage(header, reply);
    return node;
}

// An 8-channel I/O module with two sources and two destinations, every patch row set.
void FillIOModule(Node &node, int m)
{
    NodeModule &module = *node.modules.at(std::size_t(m));
    module.name->setValue(QStringLiteral("Module %1").arg(m));
    module.type->setValue(qint64(20));
    module.fn->setValue(qint64(20));
    for (int i = 0; i < NodeModule::kEndpointCount; ++i) {
        NodeEndpoint &e = *module.endpoint.at(std::size_t(i));
        e.protocolType->setValue(qint64(i % 2 ? NodeEndpoint::ProtocolKiNETv2 : NodeEndpoint::ProtocolSACN));
        e.direction->setValue(qint64(i < 2 ? NodeEndpoint::DirectionInput : NodeEndpoint::DirectionOutput));
        e.universe->setValue(qint64(10 * m + i + 1));
        e.broadcastType->setValue(qint64(i % 2));
        e.address->setValue(QStringLiteral("10.0.0.%1").arg(i + 1));
        for (int p = 0; p < NodeEndpoint::kPatchCount; ++p) {
            e.patch.at(std::size_t(p))->setValue(QString::number(p + 1));
            e.patchEnabled.at(std::size_t(p))->setValue(true);
        }
    }
}

void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct PaneOnNode
{
    PaneOnNode()
    {
        FillIOModule(*node, 0);
        FillIOModule(*node, 1);
        pane.resize(NodePortsInspector::kWidth, 800);
        pane.show();
        pane.InitializeInspectorForModule(node.get(), 0);
        Settle();
    }
    std::shared_ptr<Node> node = MakeNode();
    NodePortsInspector pane;
};

void BM_RebuildFourEndpointsWithPatchRows(benchmark::State &state)
{
    PaneOnNode fixture;
    for (auto _ : state) {
        fixture.pane.RebuildEndpointPanels();
        ValueController::UpdateAllValues(fixture.node.get(), false, 0);
        Settle();
    }
    if (fixture.pane.panelList()->panelCount() != 5)
        state.SkipWithError("not four endpoints and the header");
}
BENCHMARK(BM_RebuildFourEndpointsWithPatchRows)->Unit(benchmark::kMillisecond);

void BM_SwitchBetweenTwoModules(benchmark::State &state)
{
    PaneOnNode fixture;
    qint64 next = 1;
    for (auto _ : state) {
        fixture.pane.SelectModule(next);
        Settle();
        next = 1 - next;
    }
    if (ValueController::IsChanged(fixture.node.get()))
        state.SkipWithError("switching edited the node");
}
BENCHMARK(BM_SwitchBetweenTwoModules)->Unit(benchmark::kMillisecond);

// A blink tick over four module buttons whose LEDs are steady: nothing to repaint.
void BM_BlinkTickOverSteadyLEDs(benchmark::State &state)
{
    BlinkClock &clock = BlinkClock::instance();
    clock.setManual(true);
    std::shared_ptr<Node> node = MakeNode(4);
    for (int m = 0; m < 4; ++m)
        FillIOModule(*node, m);
    NodePortsInspector pane;
    pane.resize(NodePortsInspector::kWidth, 800);
    pane.show();
    pane.InitializeInspectorForModule(node.get(), 0);
    Settle();
    // The first tick lights the LEDs; its repaints arrive with the next frames.
    clock.Step();
    QElapsedTimer frames;
    frames.start();
    while (frames.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    PaintCounter counter;
    for (int b = 0; b < NodePortsInspector::kButtonCount; ++b)
        pane.ModuleButton(b)->installEventFilter(&counter);
    for (auto _ : state) {
        clock.Step();
        QCoreApplication::processEvents();
    }
    state.counters["repaints"] = counter.paints;
    if (counter.paints != 0)
        state.SkipWithError("a steady LED repainted its button");
    clock.setManual(false);
}
BENCHMARK(BM_BlinkTickOverSteadyLEDs)->Unit(benchmark::kMicrosecond);

} // namespace
