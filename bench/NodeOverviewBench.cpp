// One blink tick over the node overview's four module buttons: time and
// repaints per tick, with every LED steady (goal: no repaint) and with one of
// them flashing slowly (a repaint only on the ticks where its colour turns).
#include "PaintCounter.h"
#include "WidgetApplication.h"
#include "common/text/StringConversions.h"
#include "controls/drawing/BlinkClock.h"
#include "device/node/Node.h"
#include "device/values/ValueController.h"
#include "navigator/inspectors/node/NodeOverviewInspector.h"
#include "transport/lintra/LintraARPReplyMessage.h"
#include "transport/lintra/LintraDefinitions.h"
#include "transport/lintra/LintraPacketHeader.h"

#include <QCoreApplication>
#include <QEvent>
#include <benchmark/benchmark.h>

namespace {

// A node of four modules as its first discovery reply makes it; no network,
// so the requests it would send go nowhere.
void MeetFourModules(Node &node)
{
    LintraDefinitions::LintraARPReplyMessage reply;
    reply.setModelID(0x0200);
    reply.setModuleCount(4);
    reply.setFirmware(StringConversions::VersionStringToUInt32(QStringLiteral("2.1.0")));
    reply.setIpAddress(0x7F000001);
    reply.setModuleMap(QByteArray(4, '\x0A') + QByteArray(12, '\0'));
    reply.setModuleLED(QByteArray(16, '\0'));
    LintraDefinitions::LintraPacketHeader header;
    header.setMagic(LintraDefinitions::LintraMagic);
    header.setSenderID(305419896);
    header.setMessageCode(Node::kCodeDiscoveryReply);
    node.HandleLintraMessage(header, reply.StringValue(true) + QByteArray("Node", 5));
    node.MarkSeen(true);
    node.UpdateOnlineState();
}

// state.range(0): 0 four steady LEDs, 1 module A flashing slowly.
void BM_NodeOverviewBlinkTick(benchmark::State &state)
{
    BlinkClock &clock = BlinkClock::instance();
    clock.setManual(true);
    Node node;
    MeetFourModules(node);
    NodeOverviewInspector pane;
    node.AddValueListener(&pane);
    pane.InitializeInspector(&node);
    const quint8 first = state.range(0) == 1 ? 0x03 : 0x01;
    node.moduleLED->setValue(QVariant::fromValue(QList<quint8>({ first, 0x01, 0x04, 0x10 }) + QList<quint8>(12, 0)));
    ValueController::UpdateAllValues(&node, false, 0);
    pane.show();
    PaintCounter counter;
    for (int b = 0; b < NodeOverviewInspector::kModuleButtons; ++b)
        pane.moduleButton(b)->installEventFilter(&counter);
    clock.Step();
    QCoreApplication::processEvents();
    counter.paints = 0;
    long ticks = 0;
    for (auto _ : state) {
        clock.Step();
        state.PauseTiming();
        QCoreApplication::processEvents(); // the paints the tick asked for
        state.ResumeTiming();
        ++ticks;
    }
    state.counters["repaints_per_tick"] = double(counter.paints) / double(ticks);
    node.RemoveValueListener(&pane);
    clock.setManual(false);
}
BENCHMARK(BM_NodeOverviewBlinkTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
