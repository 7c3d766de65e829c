// The I/O module monitor under traffic: "MODD" of one kind (a DMX port, a
// MIDI port listing 64 entries, a station bus of 64 stations) at 10,000
// different messages a second, in frames of 100 every 10 ms with a "PSUS"
// among them, into the connection's receive path for 10 s. CPU time (goal
// under 5 % of a core), paints a second of the sub-panel (goal at most 60),
// every message handled, and the sub-panel ending on the last one's texts;
// each also with the monitor hidden, where nothing paints: the handling alone.
// Shown, each is paired with its bound (bare widgets drawing the texts ours
// shows, the sub-panel's counts too, at ours' frame pacing), alternating which goes first;
// "ours_minus_bound" is ours.
// Both ways the same traffic also goes into a second controller's link that
// no monitor hears, the floor every monitor pays: "link_floor_percent".
#include "BenchProcess.h"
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
#include "live/FrameGate.h"
#include "live/modules/IODMXSubpanel.h"
#include "live/modules/IOMIDISubpanel.h"
#include "live/modules/IOModuleViewPanel.h"
#include "live/modules/IOStationSubpanel.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QStaticText>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QtEndian>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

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

// The traffic's frames come every kTrafficMs; the monitor's gate hands the
// newest on at the first of them past its frame's end, so every kStepFrames-th
// traffic frame is shown (25 a second with the gates at 30).
constexpr int kTrafficMs = 10;
constexpr int kStepFrames
    = (1000 + FrameGate::kFramesPerSecond * kTrafficMs - 1) / (FrameGate::kFramesPerSecond * kTrafficMs);

// The bound of a shown monitor: a bare widget of the painted widget's size and
// font that draws the texts ours shows, at ours' pacing, each laid out once
// (QStaticText), over a background filled once a paint. Each step shows the
// traffic frame ours shows next and repaints the cells whose text changed
// from the one shown before, as ours repaints only those. The frames are read
// off ours before the runs.
struct BareText
{
    QRect cell;
    QPointF at;
    QString text;
};

struct BareFrame
{
    std::vector<BareText> texts;
    // The cells whose text differs from the frame shown before (kStepFrames before).
    QRegion changed;
};

class BareTextPainter : public QWidget
{
public:
    BareTextPainter(std::vector<BareFrame> frames, const QFont &font, const QSize &size)
        : mFrames(std::move(frames))
    {
        setFont(font);
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(size);
    }

    void Step()
    {
        mShown = (mShown + kStepFrames) % mFrames.size();
        update(mFrames[mShown].changed);
    }

    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        QPainter g(this);
        const QRegion &region = event->region();
        for (const QRect &area : region)
            g.fillRect(area, Qt::white);
        g.setPen(Qt::black);
        for (const BareText &text : mFrames[mShown].texts) {
            if (!region.intersects(text.cell))
                continue;
            auto found = mLaidOut.find(text.text);
            if (found == mLaidOut.end()) {
                QStaticText laidOut(text.text);
                laidOut.setTextFormat(Qt::PlainText);
                laidOut.prepare(QTransform(), font());
                found = mLaidOut.insert(text.text, laidOut);
            }
            g.drawStaticText(text.at, *found);
        }
    }

private:
    std::vector<BareFrame> mFrames;
    size_t mShown = 0;
    QHash<QString, QStaticText> mLaidOut;
};

// The texts a list shows in its viewport, where a cell's text stands.
BareFrame ListTexts(SuperListBox *list)
{
    BareFrame frame;
    const QRect view = list->viewport()->rect();
    const QFontMetricsF metrics(list->viewport()->font());
    for (int row = 0; row < list->RowCount(); ++row)
        for (int column = 0; column < list->ColumnCount(); ++column) {
            const QRect cell = list->CellRect(row, column);
            const QString text = list->CellText(row, column);
            if (!cell.intersects(view) || text.isEmpty())
                continue;
            const qreal baseline = std::floor((cell.height() + metrics.ascent() - metrics.descent()) / 2);
            frame.texts.push_back({ cell, QPointF(cell.left() + 4, cell.top() + baseline - metrics.ascent()), text });
        }
    return frame;
}

// The level texts of the DMX grid: tiles of 24 x 28 a gap of 2 apart from a
// margin of 6, the level's line centred 19 from a tile's top, 10-pixel digits.
BareFrame GridTexts(const QByteArray &levels, const QSize &size, const QFont &font)
{
    constexpr int kMargin = 6, kTileWidth = 24, kTileHeight = 28, kGap = 2, kLevelY = 19;
    BareFrame frame;
    const QFontMetricsF metrics(font);
    QRect tile(kMargin, kMargin, kTileWidth, kTileHeight);
    for (qsizetype i = 0; i < levels.size() && tile.top() < size.height(); ++i) {
        const QString text = QString::number(quint8(levels.at(i)));
        const qreal centre = tile.left() + tile.width() / 2;
        const QRect ink(tile.left() - 2, tile.top() + kLevelY - 7, tile.width() + 4, 14);
        frame.texts.push_back({ ink,
                                QPointF(centre - int(metrics.horizontalAdvance(text)) / 2.0,
                                        tile.top() + kLevelY - metrics.height() / 2),
                                text });
        tile.translate(tile.width() + kGap, 0);
        if (tile.left() + tile.width() >= size.width() - kMargin)
            tile.moveTo(kMargin, tile.top() + tile.height() + kGap);
    }
    return frame;
}

// The texts of a sub-panel's labels (its counts among them), where each stands
// in the sub-panel, a line centred in its label's height.
BareFrame LabelTexts(QWidget *subpanel, const QFont &font)
{
    BareFrame frame;
    const QFontMetricsF metrics(font);
    for (QLabel *label : subpanel->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(subpanel) || label->text().isEmpty())
            continue;
        const QRect cell(label->mapTo(subpanel, QPoint()), label->size());
        frame.texts.push_back(
            { cell, QPointF(cell.left(), cell.top() + (cell.height() - metrics.height()) / 2), label->text() });
    }
    return frame;
}

void MarkChanges(std::vector<BareFrame> &frames)
{
    for (size_t f = 0; f < frames.size(); ++f) {
        const BareFrame &before = frames[(f + frames.size() - kStepFrames) % frames.size()];
        BareFrame &frame = frames[f];
        for (size_t i = 0; i < frame.texts.size(); ++i)
            if (i >= before.texts.size() || before.texts[i].text != frame.texts[i].text)
                frame.changed += frame.texts[i].cell;
    }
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
        // The floor's controller: the same link, no monitor listening.
        Morvantis floorDevice;
        floorDevice.model = 0x2010;
        TestEditorHost floorHost(&floorDevice, QStringLiteral("shows/Gala/"));

        // 100 frames of 100 different messages, a pause in the middle of each; made before the run.
        // Ten in the once-run: the bound's frames are read off ours one by one.
        const int kFrames = BenchProcess::work(100, 10);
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
        // Whether the sub-panel shows message n's texts.
        auto showsMessage = [&](quint32 n) {
            if (kind == kDMX)
                return monitor->dmxSubpanel()->PacketCountField()->text() == LocaleFormat::Grouped(n);
            if (kind == kMIDI)
                return monitor->midiSubpanel()->ReceivedText()->text() == QString::number(n)
                    && monitor->midiSubpanel()->List()->RowCount() == 64;
            return monitor->stationSubpanel()->List()->CellText(63, 3)
                == IOModuleViewPanel::MakeDateString(1767000000u + n);
        };

        // The sub-panel whose labels show the counts.
        auto subpanel = [&]() -> QWidget * {
            if (kind == kDMX)
                return monitor->dmxSubpanel();
            if (kind == kMIDI)
                return monitor->midiSubpanel();
            return monitor->stationSubpanel();
        };
        // The bound's frames: what ours shows of each frame's last message,
        // in the painted widget and in the sub-panel's labels.
        std::unique_ptr<BareTextPainter> bare;
        std::unique_ptr<BareTextPainter> bareLabels;
        if (shown) {
            std::vector<BareFrame> bareFrames;
            std::vector<BareFrame> labelFrames;
            const QFont labelFont = monitor->findChild<QLabel *>(kind == kDMX ? QStringLiteral("PacketCountField")
                                                                 : kind == kMIDI ? QStringLiteral("ReceivedText")
                                                                                 : QStringLiteral("ProtocolField"))
                                        ->font();
            QFont gridFont = painted->font();
            gridFont.setPixelSize(10);
            for (int f = 0; f < kFrames; ++f) {
                const quint32 n = quint32(f * kPerFrame + kPerFrame);
                device.WebSocketReceiveMessages(Message(kind, n));
                if (!BenchPeers::waitFor([&] { return showsMessage(n); }, 30000)) {
                    state.SkipWithError("a message was not shown");
                    return;
                }
                if (kind == kDMX)
                    bareFrames.push_back(GridTexts(monitor->dmxSubpanel()->ChannelView()->values(), painted->size(),
                                                   gridFont));
                else if (kind == kMIDI)
                    bareFrames.push_back(ListTexts(monitor->midiSubpanel()->List()));
                else
                    bareFrames.push_back(ListTexts(monitor->stationSubpanel()->List()));
                labelFrames.push_back(LabelTexts(subpanel(), labelFont));
            }
            MarkChanges(bareFrames);
            MarkChanges(labelFrames);
            bareLabels = std::make_unique<BareTextPainter>(std::move(labelFrames), labelFont, subpanel()->size());
            bareLabels->show();
            bare = std::make_unique<BareTextPainter>(std::move(bareFrames),
                                                     kind == kDMX ? gridFont : painted->font(), painted->size());
            bare->show();
            device.WebSocketReceiveMessages(Message(kind, 0));
            BenchPeers::waitFor([&] { return showsMessage(0); }, 30000);
        }
        QCoreApplication::processEvents();
        PaintCounter paints(painted);
        const qint64 handledBefore = monitor->messagesHandled();

        // Ours, the bound and the floor run in ten rounds of 1 s each, every
        // other round in the other order (hidden: ours and the floor): the
        // machine's speed drifts over seconds, and short rounds side by side
        // see the same machine.
        // Two rounds of 0.2 s in the once-run.
        const int kRounds = BenchProcess::work(10, 2);
        const int kRunMs = BenchProcess::work(1000, 200);
        double oursSeconds = 0, oursCPU = 0, bareSeconds = 0, bareCPU = 0, floorSeconds = 0, floorCPU = 0;
        qint64 sent = 0, floorSent = 0;
        bool endsOnLast = false;
        const FrameGate *gate = monitor->findChild<FrameGate *>();
        // The traffic into a link for one run: its wall and CPU seconds and the messages sent.
        auto runTraffic = [&](Morvantis &link, double &runSeconds, double &runCPU) {
            int tick = 0;
            QTimer traffic;
            traffic.setTimerType(Qt::PreciseTimer);
            traffic.setInterval(kTrafficMs);
            QObject::connect(&traffic, &QTimer::timeout, [&] {
                link.WebSocketReceiveMessages(frames[size_t(tick) % frames.size()]);
                ++tick;
            });
            // The monitor's last frame ends after the stream stops: it counts to the run.
            const auto [seconds, cpuSeconds] = RunWithTraffic(traffic, kRunMs, [&] { return gate->held() == 0; });
            runSeconds += seconds;
            runCPU += cpuSeconds;
            // The link's resumes (a quarter of a second after each pause) end
            // before the next run is timed.
            QEventLoop settle;
            QTimer::singleShot(300, &settle, &QEventLoop::quit);
            settle.exec();
            return tick;
        };
        auto runOurs = [&] {
            const int tick = runTraffic(device, oursSeconds, oursCPU);
            sent += qint64(tick) * kPerFrame;
            endsOnLast = showsMessage(quint32(((tick - 1) % kFrames) * kPerFrame + kPerFrame));
        };
        auto runFloor = [&] { floorSent += qint64(runTraffic(floorDevice, floorSeconds, floorCPU)) * kPerFrame; };
        auto runBare = [&] {
            QTimer steps;
            steps.setTimerType(Qt::PreciseTimer);
            // What ours hands on: every kStepFrames-th traffic frame.
            steps.setInterval(kStepFrames * kTrafficMs);
            QObject::connect(&steps, &QTimer::timeout, [&] {
                bare->Step();
                bareLabels->Step();
            });
            const auto [seconds, cpuSeconds] = RunWithTraffic(steps, kRunMs);
            bareSeconds += seconds;
            bareCPU += cpuSeconds;
        };
        for (int round = 0; round < kRounds; round += 2) {
            runOurs();
            if (shown)
                runBare();
            runFloor();
            runFloor();
            if (shown)
                runBare();
            runOurs();
        }

        const double ours = 100.0 * oursCPU / oursSeconds;
        const double floor = 100.0 * floorCPU / floorSeconds;
        state.counters["cpu_percent_of_a_core"] = ours;
        state.counters["messages_per_s"] = double(sent) / oursSeconds;
        state.counters["paints_per_s"] = paints.paints / oursSeconds;
        state.counters["all_handled"] = monitor->messagesHandled() - handledBefore == sent ? 1 : 0;
        state.counters["ends_on_last_texts"] = endsOnLast ? 1 : 0;
        state.counters["link_floor_percent"] = floor;
        state.counters["floor_messages_per_s"] = double(floorSent) / floorSeconds;
        if (shown) {
            const double bound = 100.0 * bareCPU / bareSeconds;
            state.counters["bound_cpu_percent"] = bound;
            state.counters["bound_paints_per_s"] = bare->paints / bareSeconds;
            state.counters["ours_minus_bound"] = ours - bound;
            state.counters["ours_over_bound"] = ours / bound;
            state.counters["ours_over_bound_plus_floor"] = ours / (bound + floor);
            // The goal: at most the bound, the floor and a fifth of the bound.
            state.counters["ours_over_goal"] = ours / (1.2 * bound + floor);
        } else {
            state.counters["ours_minus_floor"] = ours - floor;
        }
        monitor->NotifyPanelWillBecomeInactive();
    }
}
BENCHMARK(BM_IOModulesAt10000MessagesASecond)
    ->ArgNames({ "kind_dmx0_midi1_stations2", "shown" })
    ->ArgsProduct({ { kDMX, kMIDI, kStations }, { 1, 0 } })
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
