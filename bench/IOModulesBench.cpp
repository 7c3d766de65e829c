// The I/O module monitor under traffic: "MODD" of one kind (a DMX port, a
// MIDI port listing 64 entries, a station bus of 64 stations) at 10,000
// different messages a second, in frames of 100 every 10 ms with a "PSUS"
// among them, into the connection's receive path for 10 s. CPU time (goal
// under 5 % of a core), paints a second of the sub-panel (goal at most 60),
// every message handled, and the sub-panel ending on the last one's texts;
// each also with the monitor hidden, where nothing paints: the handling alone.
#include "BenchPeers.h"
#include "CPUTime.h"
#include "PaintCounter.h"
#include "TestEditorHost.h"
#include "WidgetApplication.h"
#include "common/text/LocaleFormat.h"
#include "controls/deviceviews/ChannelGrid.h"
#include "controls/lists/SuperListBox.h"
#include "device/controller/Morvantis.h"
#include "device/controller/messages/SystemStatus.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "live/modules/IODMXSubpanel.h"
#include "live/modules/IOMIDISubpanel.h"
#include "live/modules/IOModuleViewPanel.h"
#include "live/modules/IOStationSubpanel.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QtEndian>
#include <benchmark/benchmark.h>

namespace {

enum Kind { kDMX, kMIDI, kStations };

QByteArray Head(quint8 code, qsizetype bodySize)
{
    QByteArray message(16, '\0');
    qToBigEndian<quint32>(WebSocketMessages::MODD, message.data());
    qToBigEndian<quint32>(quint32(16 + bodySize), message.data() + 4);
    message[12] = char(code);
    return message;
}

void PutU16(QByteArray &bytes, int at, quint16 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void PutU32(QByteArray &bytes, int at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

// Message n of the kind: every one differs from the others.
QByteArray Message(Kind kind, quint32 n)
{
    switch (kind) {
    case kDMX: {
        QByteArray body(528, '\0');
        PutU32(body, 4, n);
        PutU16(body, 8, 513);
        for (int slot = 1; slot < 513; ++slot)
            body[12 + slot] = char((n + quint32(slot)) % 256);
        return Head(2, body.size()) + body;
    }
    case kMIDI: {
        QByteArray body(16 + 64 * 72, '\0');
        PutU32(body, 0, n);
        PutU32(body, 4, n / 2);
        PutU16(body, 12, quint16(n % 64));
        PutU16(body, 14, 64);
        for (int e = 0; e < 64; ++e) {
            const int at = 16 + 72 * e;
            PutU32(body, at, 1767000000u + n);
            body[at + 4] = char(e % 2);
            PutU16(body, at + 6, 3);
            body[at + 8] = char(0x90 | (e % 16));
            body[at + 9] = char((n + quint32(e)) % 128);
            body[at + 10] = char(e + 1);
        }
        return Head(24, body.size()) + body;
    }
    case kStations: {
        QByteArray body(8 + 64 * 32, '\0');
        for (int k = 0; k < 64; ++k) {
            const int at = 8 + 32 * k;
            body[at] = char(0x02 | (k % 2));
            body[at + 1] = char(k % 9);
            PutU16(body, at + 4, 10199);
            PutU16(body, at + 8, quint16(k % 3));
            PutU32(body, at + 20, 1767000000u + n);
            PutU16(body, at + 24, quint16(2000 + k));
            PutU16(body, at + 26, quint16(1000 + k));
        }
        return Head(30, body.size()) + body;
    }
    }
    return {};
}

QByteArray Pause()
{
    QByteArray message(8, '\0');
    qToBigEndian<quint32>(WebSocketMessages::PSUS, message.data());
    qToBigEndian<quint32>(8, message.data() + 4);
    return message;
}

void BM_IOModulesAt10000MessagesASecond(benchmark::State &state)
{
    const auto kind = Kind(state.range(0));
    // Hidden, nothing paints: the handling alone.
    const bool shown = state.range(1) == 1;
    for (auto _ : state) {
        Morvantis device;
        device.model = 0x2010;
        TestEditorHost host(&device, QStringLiteral("shows/Gala/"));
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *monitor = new IOModuleViewPanel;
        layout->addWidget(monitor);
        monitor->setMorvantis(&device);
        monitor->setEditorWindow(&host);
        window.resize(1280, 800);
        if (shown)
            window.show();
        monitor->initialized = true;
        monitor->NotifyEmbedded();
        monitor->setVisible(true);
        monitor->NotifyPanelDidBecomeActive();
        SystemStatus status;
        status.setMessageID(WebSocketMessages::STAT);
        status.setLength(SystemStatus::Size);
        status.setBoardID(0x2010);
        QByteArray map = status.StringValue(false);
        for (int i = 0; i < 8; ++i)
            map[32 + i] = char(i == 2 ? (kind == kStations ? 7 : 8) : 255);
        monitor->WebSocketMessage(WebSocketMessages::STAT, map);
        monitor->SelectModule(2);

        // 100 frames of 100 different messages, a pause in the middle of each; made before the run.
        constexpr int kFrames = 100;
        constexpr int kPerFrame = 100;
        std::vector<QByteArray> frames;
        for (int f = 0; f < kFrames; ++f) {
            QByteArray frame;
            for (int i = 0; i < kPerFrame; ++i) {
                if (i == kPerFrame / 2)
                    frame += Pause();
                frame += Message(kind, quint32(f * kPerFrame + i + 1));
            }
            frames.push_back(frame);
        }
        // The sub-panel is there before the run: its paints are counted from the start.
        // (The monitor takes a frame's messages when the frame ends.)
        device.WebSocketReceiveMessages(Message(kind, 0));
        QWidget *painted = nullptr;
        if (!BenchPeers::waitFor([&] {
                if (kind == kDMX && monitor->dmxSubpanel())
                    painted = monitor->dmxSubpanel()->ChannelView();
                else if (kind == kMIDI && monitor->midiSubpanel())
                    painted = monitor->midiSubpanel()->List()->viewport();
                else if (kind == kStations && monitor->stationSubpanel())
                    painted = monitor->stationSubpanel()->List()->viewport();
                return painted != nullptr;
            },
                                 30000)) {
            state.SkipWithError("the module's sub-panel did not open");
            return;
        }
        QCoreApplication::processEvents();
        PaintCounter paints(painted);
        const qint64 handledBefore = monitor->messagesHandled();

        constexpr int kRunMs = 10000;
        int tick = 0;
        QTimer traffic;
        traffic.setTimerType(Qt::PreciseTimer);
        traffic.setInterval(10);
        QObject::connect(&traffic, &QTimer::timeout, [&] {
            device.WebSocketReceiveMessages(frames[size_t(tick) % frames.size()]);
            ++tick;
        });
        const auto [seconds, cpuSeconds] = RunWithTraffic(traffic, kRunMs);
        // The frame's last held message is shown when the frame ends.
        QEventLoop settle;
        QTimer::singleShot(50, &settle, &QEventLoop::quit);
        settle.exec();

        const quint32 last = quint32(((tick - 1) % kFrames) * kPerFrame + kPerFrame);
        bool endsOnLast = false;
        if (kind == kDMX)
            endsOnLast = monitor->dmxSubpanel()->PacketCountField()->text() == LocaleFormat::Grouped(last);
        else if (kind == kMIDI)
            endsOnLast = monitor->midiSubpanel()->ReceivedText()->text() == QString::number(last)
                && monitor->midiSubpanel()->List()->RowCount() == 64;
        else
            endsOnLast = monitor->stationSubpanel()->List()->CellText(63, 3)
                == IOModuleViewPanel::MakeDateString(1767000000u + last);
        const qint64 sent = qint64(tick) * kPerFrame;
        state.counters["cpu_percent_of_a_core"] = 100.0 * cpuSeconds / seconds;
        state.counters["messages_per_s"] = double(sent) / seconds;
        state.counters["paints_per_s"] = paints.paints / seconds;
        state.counters["all_handled"] = monitor->messagesHandled() - handledBefore == sent ? 1 : 0;
        state.counters["ends_on_last_texts"] = endsOnLast ? 1 : 0;
        monitor->NotifyPanelWillBecomeInactive();
    }
}
BENCHMARK(BM_IOModulesAt10000MessagesASecond)
    ->ArgNames({ "kind_dmx0_midi1_stations2", "shown" })
    ->ArgsProduct({ { kDMX, kMIDI, kStations }, { 1, 0 } })
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
