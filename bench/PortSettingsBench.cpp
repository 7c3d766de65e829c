// The ports page of the hardware settings with 16 port rows (an MV-3700's 8
// and 8 configured beyond them): a second of "FPIN" messages (100, one every
// 10 ms, one port's LED changing at each) with the LED clock's 8 steps, as the
// CPU time of that second (goal: under 2 % of a core, 20 ms) and rows painted (goal: only
// rows whose LED changed, at most one paint a frame); and a type change on
// the last row, from the menu's choice to the repainted row (goal: 16 ms).
#include "BenchProcess.h"
#include "CPUTime.h"
#include "OfflineSettingsItem.h"
#include "WidgetApplication.h"
#include "controls/drawing/BlinkClock.h"
#include "controls/lists/SuperListBox.h"
#include "device/controller/Morvantis.h"
#include "device/controller/messages/FrontPanelInfo.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "editor/panels/EditorPanelScrollContainer.h"
#include "editor/panels/EditorPanelTable.h"
#include "settings/hardware/HardwareEditorPanel.h"
#include "settings/ports/PortSettingsPanel.h"

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

QByteArray Show()
{
    QByteArray text = "preferredModel = 8208;\ndmx = {\n  universeCount = 16;\n  ports = (\n";
    for (int n = 0; n < 16; ++n)
        text += "    { type = 10; direction = 2; universe = " + QByteArray::number(n + 1) + "; },\n";
    text.chop(2);
    return text + "\n  );\n};\n";
}

QByteArray Indicators(int port, quint8 value)
{
    FrontPanelInfo info;
    info.setMessageID(WebSocketMessages::FPIN);
    info.setLength(FrontPanelInfo::Size);
    QByteArray bytes = info.StringValue(false);
    bytes[8 + 4 + port] = char(value);
    return bytes;
}

// As the application registers it at start-up; the clock is stepped by hand.
QByteArray Prepared(const QByteArray &text)
{
    EditorPanelTable::Shared().Register(QStringLiteral("PortSettingsPanel"),
                                        [](const QVariant &) { return new PortSettingsPanel; });
    BlinkClock::instance().setManual(true);
    return text;
}

struct Ports : OfflineSettingsItem<HardwareEditorPanel>
{
    Ports()
        : OfflineSettingsItem(Prepared(Show()),
                              [](EditorPages &pages) { pages.lastHardwarePanelName = QStringLiteral("Ports"); },
                              QSize(1000, 1100))
    {
        ok = ok && BenchPeers::waitFor([&] {
            page = qobject_cast<PortSettingsPanel *>(panel->ScrollView()->currentPanel());
            return page != nullptr;
        },
                                       30000);
        if (ok)
            settle();
    }
    ~Ports() { BlinkClock::instance().setManual(false); }
    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    PortSettingsPanel *page = nullptr;
};

void BM_PortsLEDSecond(benchmark::State &state)
{
    Ports ports;
    if (!ports.ok) {
        state.SkipWithError("the ports page did not open");
        return;
    }
    ports.page->TakePaintCount();
    qint64 paints = 0;
    int message = 0;
    double cpuShare = 0;
    for (auto _ : state) {
        // One second: 100 messages, one every 10 ms as a device sends them, and the clock's 8 steps.
        QEventLoop loop;
        QTimer traffic;
        traffic.setTimerType(Qt::PreciseTimer);
        traffic.setInterval(10);
        int sent = 0;
        QObject::connect(&traffic, &QTimer::timeout, [&] {
            ports.page->WebSocketMessage(WebSocketMessages::FPIN,
                                         Indicators(message % 8, quint8(message % 2 ? 0x04 : 0x01)));
            if (sent % 12 == 0)
                BlinkClock::instance().Step();
            ++message;
            if (++sent == 100) {
                traffic.stop();
                // The last message's repaint is part of the second.
                QTimer::singleShot(10, &loop, &QEventLoop::quit);
            }
        });
        QElapsedTimer wall;
        const double cpuStart = CPUSeconds();
        wall.start();
        traffic.start();
        loop.exec();
        const double cpuSeconds = CPUSeconds() - cpuStart;
        state.SetIterationTime(cpuSeconds);
        cpuShare = std::max(cpuShare, 100.0 * cpuSeconds / (double(wall.nsecsElapsed()) / 1e9));
        paints += ports.page->TakePaintCount();
    }
    state.counters["rows_painted_per_second"] = double(paints) / double(state.iterations());
    state.counters["cpu_percent_of_a_core_max"] = cpuShare;
}
BENCHMARK(BM_PortsLEDSecond)
    ->Apply(BenchPeers::minMedianMax)
    ->Iterations(BenchProcess::times(3))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_PortsTypeChangeOnTheLastRow(benchmark::State &state)
{
    Ports ports;
    if (!ports.ok) {
        state.SkipWithError("the ports page did not open");
        return;
    }
    SuperListBox *list = ports.page->PortList();
    const int last = list->RowCount() - 1;
    list->scrollToBottom();
    list->setSelectedRow(last);
    ports.settle();
    qint64 type = 10;
    ports.page->popUpMenuRunner = [&type](QMenu *menu) -> QAction * {
        for (QAction *action : menu->actions())
            if (action->data().isValid() && action->data().toLongLong() == type)
                return action;
        return nullptr;
    };
    const QPointF at(ports.page->typeColumnLeft + 20, list->CellRect(last, 0).center().y());
    for (auto _ : state) {
        type = type == 10 ? 11 : 10;
        ports.page->TakePaintCount();
        BenchWidgets::ClickAt(list->viewport(), at);
        list->viewport()->repaint();
        if (ports.page->TakePaintCount() == 0) {
            state.SkipWithError("the row was not repainted");
            return;
        }
    }
}
BENCHMARK(BM_PortsTypeChangeOnTheLastRow)->Apply(BenchPeers::minMedianMax)->Iterations(BenchProcess::times(40))->Unit(benchmark::kMillisecond);

} // namespace
