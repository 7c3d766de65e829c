// The live status views under traffic. "STAT", "FPIN" and "VARC" at 10,000
// messages a second (frames of 100 every 10 ms into the connection's receive
// path) for 10 s, with the status page, the front panel, processor and
// variables views open and a 480 x 128 touchscreen picture (a screen's, about
// 19 KB as PNG) 20 times a second:
// CPU time (goal under 5 % of a core), paints a second of each view (goal at
// most 60) and whether each ends on the last values. The system log: 100,000
// lines pushed in chunks of 1,000 (time per chunk with the scroll to the end,
// goal at most 16 ms), and an unchanged polled log of 4 MiB (time per poll,
// goal at most 16 ms). With the views open the run is paired with its bound
// (the picture decoded and drawn at the same rate from a bare walk of the
// same stream), alternating which goes first; "ours_minus_bound" is ours.
#include "BenchProcess.h"
#include "BenchPeers.h"
#include "CPUTime.h"
#include "PaintCounter.h"
#include "TestEditorHost.h"
#include "WidgetApplication.h"
#include "controls/deviceviews/LEDIndicator.h"
#include "controls/deviceviews/TouchscreenView.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/lists/SuperListBox.h"
#include "device/controller/Morvantis.h"
#include "device/controller/messages/FrontPanelInfo.h"
#include "device/controller/messages/SystemStatus.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "live/FrameGate.h"
#include "live/status/StatusEditorPanel.h"
#include "live/views/CPUInfoViewPanel.h"
#include "live/views/LogViewPanel.h"
#include "live/views/StatusViewPanel.h"
#include "live/views/VariableViewPanel.h"

#include <QBuffer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <utility>

namespace {

QByteArray Status(quint32 running, quint16 logMessages)
{
    SystemStatus status;
    status.setMessageID(WebSocketMessages::STAT);
    status.setLength(SystemStatus::Size);
    status.setBoardID(0x2020);
    status.setProcessRunningMask(running);
    status.setProcessMonitorMask(0x0FFF);
    status.setLogMessageCount(logMessages);
    return status.StringValue(false);
}

QByteArray PanelInfo(quint8 power)
{
    QByteArray message(FrontPanelInfo::Size, '\0');
    message.replace(0, 4, "FPIN");
    qToBigEndian<quint32>(FrontPanelInfo::Size, message.data() + 4);
    message[8] = char(power);
    message[128] = 4;
    return message;
}

QByteArray Notice()
{
    QByteArray message(8, '\0');
    message.replace(0, 4, "VARC");
    qToBigEndian<quint32>(8, message.data() + 4);
    return message;
}

// A touchscreen's picture as a device sends one, about 19 KB as PNG: a title
// bar with the time, a row of labelled buttons (one lit), level bars and a
// status line over a shaded background; step moves the lit button, the
// levels and the texts.
QImage Screen(int step)
{
    QImage image(480, 128, QImage::Format_RGB32);
    QPainter g(&image);
    QLinearGradient shade(0, 0, 0, 128);
    shade.setColorAt(0, QColor(28, 32, 44));
    shade.setColorAt(1, QColor(12, 14, 20));
    g.fillRect(image.rect(), shade);
    g.fillRect(0, 0, 480, 18, QColor(36, 64, 104));
    g.setRenderHint(QPainter::Antialiasing);
    QFont font = g.font();
    font.setPixelSize(11);
    g.setFont(font);
    g.setPen(Qt::white);
    g.drawText(QRect(6, 0, 300, 18), Qt::AlignVCenter,
               QStringLiteral("Gala - Act %1 - Page %2").arg(step % 3 + 1).arg(step % 4 + 1));
    g.drawText(QRect(300, 0, 174, 18), Qt::AlignVCenter | Qt::AlignRight,
               QStringLiteral("21:%1:%2")
                   .arg(step * 7 % 60, 2, 10, QLatin1Char('0'))
                   .arg(step * 13 % 60, 2, 10, QLatin1Char('0')));
    for (int b = 0; b < 8; ++b) {
        const QRectF r(5 + b * 59, 24, 53, 46);
        const bool lit = b == step % 8;
        QLinearGradient face(r.topLeft(), r.bottomLeft());
        const QColor base = QColor::fromHsv(b * 45, lit ? 160 : 90, lit ? 230 : 120);
        face.setColorAt(0, base.lighter(130));
        face.setColorAt(1, base.darker(160));
        g.setBrush(face);
        g.setPen(QPen(lit ? QColor(255, 240, 160) : QColor(90, 96, 110), 1.5));
        g.drawRoundedRect(r, 6, 6);
        g.setPen(lit ? Qt::black : Qt::white);
        g.drawText(r, Qt::AlignCenter,
                   QStringLiteral("Cue %1\n%2").arg(step + b + 1).arg(b % 2 ? QStringLiteral("Wash") : QStringLiteral("Spot")));
    }
    for (int c = 0; c < 24; ++c) {
        const int level = (c * 37 + step * 11) % 100;
        g.fillRect(QRectF(6 + c * 19.5, 100 - level * 0.24, 12, level * 0.24), QColor::fromHsv(120 - level, 200, 220));
    }
    g.setPen(QColor(180, 190, 200));
    g.drawText(QRect(6, 104, 468, 22), Qt::AlignVCenter,
               QStringLiteral("Playback %1  Fade 3.0 s  Next: Cue %2  Master 85%").arg(step % 4 + 1).arg(step + 2));
    return image;
}

QByteArray Frame(int step)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    Screen(step).save(&buffer, "PNG");
    QByteArray message(16, '\0');
    message.replace(0, 4, "FBUF");
    qToBigEndian<quint32>(quint32(16 + png.size()), message.data() + 4);
    return message + png;
}

// The bound of the views: the same stream handed the same way to a bare
// reader that only walks the messages' heads and hands each picture to a bare
// 480 x 128 widget, which decodes the newest once a paint (as QImageReader
// reads ours) and draws it. The benchmark hands ours the bytes without a
// socket, so the bound reads them without one too.
class BarePicture : public QWidget
{
public:
    BarePicture()
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(480, 128);
    }
    void Take(QByteArray png)
    {
        mPending = std::move(png);
        update();
    }
    void Walk(const QByteArray &stream)
    {
        qsizetype at = 0;
        while (at + 8 <= stream.size()) {
            const quint32 identifier = qFromBigEndian<quint32>(stream.constData() + at);
            const quint32 length = qFromBigEndian<quint32>(stream.constData() + at + 4);
            if (length < 8 || at + qsizetype(length) > stream.size())
                break;
            if (identifier == WebSocketMessages::FBUF && length > 16)
                Take(stream.mid(at + 16, length - 16));
            at += length;
        }
    }

    int decodes = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!mPending.isEmpty()) {
            QBuffer buffer;
            buffer.setData(std::exchange(mPending, QByteArray()));
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer, "png");
            reader.setAutoTransform(false);
            mImage = reader.read();
            ++decodes;
        }
        QPainter g(this);
        g.drawImage(QPoint(0, 0), mImage);
    }

private:
    QByteArray mPending;
    QImage mImage;
};

// Argument 1: the four views open; 0: the connection alone, the floor.
void BM_LiveViewsAt10000MessagesASecond(benchmark::State &state)
{
    const bool views = state.range(0) == 1;
    for (auto _ : state) {
        Morvantis device;
        device.model = 0x2010;
        TestEditorHost host(&device, QStringLiteral("shows/Gala/"));
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        auto *page = new StatusEditorPanel;
        auto *front = new StatusViewPanel;
        auto *cpu = new CPUInfoViewPanel;
        auto *variables = new VariableViewPanel;
        page->setEditorWindow(&host);
        for (MVEditorPanel *view : std::initializer_list<MVEditorPanel *> { page, front, cpu, variables }) {
            layout->addWidget(view);
            view->setMorvantis(&device);
        }
        window.resize(2400, 600);
        window.show();
        for (MVEditorPanel *view : std::initializer_list<MVEditorPanel *> { page, front, cpu, variables }) {
            view->initialized = true;
            view->NotifyEmbedded();
            view->setVisible(true);
            if (views)
                view->NotifyPanelDidBecomeActive();
        }
        PaintCounter pagePaints(page->SourceListBox()->viewport());
        PaintCounter frontPaints(front->Indicator(0));
        PaintCounter screenPaints(front->TouchscreenDisplay());
        PaintCounter cpuPaints(cpu->Control<LEDIndicator>(QStringLiteral("LED_mv")));
        PaintCounter variablesPaints(variables->VariableTable()->viewport());
        std::vector<QByteArray> frames;
        qsizetype pictureBytes = 0;
        for (int i = 0; i < 8; ++i) {
            frames.push_back(Frame(i));
            pictureBytes += frames.back().size() - 16;
        }
        // The traffic is made before the run, so the figures are the program's alone.
        constexpr int kBursts = 64;
        std::vector<QByteArray> bursts;
        std::vector<quint32> burstRunning;
        std::vector<quint8> burstPower;
        for (int b = 0; b < kBursts; ++b) {
            QByteArray burst;
            quint32 running = 0;
            quint8 power = 0;
            for (int i = 0; i < 100; ++i) {
                const int n = b * 100 + i;
                switch (i % 3) {
                case 0:
                    running = 0x0FFF & ~(1u << (n % 12));
                    burst += Status(running, quint16(n));
                    break;
                case 1:
                    power = quint8(1 + n % 20);
                    burst += PanelInfo(power);
                    break;
                default:
                    burst += Notice();
                }
            }
            bursts.push_back(burst);
            burstRunning.push_back(running);
            burstPower.push_back(power);
        }

        // With the views, ours and the bound run forty times 250 ms each, in pairs
        // whose first is the other's second: the machine's speed drifts
        // within a second, and short runs side by side see the same machine.
        // Two rounds, and 500 ms without the views, in the once-run.
        const int kRounds = BenchProcess::work(40, 2);
        const int kRunMs = views ? 250 : BenchProcess::work(10000, 500);
        const QList<FrameGate *> gates = window.findChildren<FrameGate *>();
        auto nothingHeld = [&] {
            return std::none_of(gates.cbegin(), gates.cend(), [](const FrameGate *gate) { return gate->held() > 0; });
        };
        double oursSeconds = 0, oursCPU = 0, bareSeconds = 0, bareCPU = 0;
        int ticks = 0;
        quint32 lastRunning = 0;
        quint8 lastPower = 0;
        // Ours, or the bound: the same bursts and pictures at the same times.
        auto run = [&](BarePicture *bare) {
            int tick = 0;
            QTimer traffic;
            traffic.setTimerType(Qt::PreciseTimer);
            traffic.setInterval(10);
            QObject::connect(&traffic, &QTimer::timeout, [&] {
                const size_t b = size_t(tick) % bursts.size();
                const QByteArray *picture
                    = tick % 5 == 0 ? &frames[size_t(tick / 5) % frames.size()] : nullptr;
                if (bare) {
                    bare->Walk(bursts[b]);
                    if (picture)
                        bare->Walk(*picture);
                } else {
                    lastRunning = burstRunning[b];
                    lastPower = burstPower[b];
                    device.WebSocketReceiveMessages(bursts[b]);
                    if (picture)
                        device.WebSocketReceiveMessages(*picture);
                }
                ++tick;
            });
            // The views' last frame ends after the stream stops: it counts to the run.
            const auto [seconds, cpuSeconds] = RunWithTraffic(traffic, kRunMs, nothingHeld);
            (bare ? bareSeconds : oursSeconds) += seconds;
            (bare ? bareCPU : oursCPU) += cpuSeconds;
            if (!bare)
                ticks += tick;
        };
        std::unique_ptr<BarePicture> bare;
        if (views) {
            bare = std::make_unique<BarePicture>();
            bare->show();
            QCoreApplication::processEvents();
            for (int round = 0; round < kRounds; round += 2) {
                run(nullptr);
                run(bare.get());
                run(bare.get());
                run(nullptr);
            }
        } else {
            run(nullptr);
        }
        const double seconds = oursSeconds;
        // The views end on the last values once their last frame has ended.
        BenchPeers::waitFor(
            [&] { return std::all_of(gates.cbegin(), gates.cend(), [](const FrameGate *gate) { return gate->idle(); }); },
            TestSupport::kProgramWaitMs);

        const bool cpuLast = cpu->Control<LEDIndicator>(QStringLiteral("LED_mv"))->onColor()
            == QColor((lastRunning & 1) ? 0x00FF44 : 0xFF0022);
        LEDIndicator probe;
        probe.SetFromPCBIndicatorValue(lastPower, false);
        const bool frontLast = front->Indicator(0)->onColor() == probe.onColor();
        state.counters["cpu_percent_of_a_core"] = 100.0 * oursCPU / seconds;
        state.counters["messages_per_s"] = ticks * 100.0 / seconds;
        state.counters["page_paints_per_s"] = pagePaints.paints / seconds;
        state.counters["front_led_paints_per_s"] = frontPaints.paints / seconds;
        state.counters["screen_paints_per_s"] = screenPaints.paints / seconds;
        state.counters["cpu_led_paints_per_s"] = cpuPaints.paints / seconds;
        state.counters["variables_paints_per_s"] = variablesPaints.paints / seconds;
        state.counters["frames_decoded"] = front->framesDecoded();
        state.counters["picture_bytes"] = double(pictureBytes) / double(frames.size());
        state.counters["ends_on_last_values"] = cpuLast && frontLast ? 1 : 0;
        if (views) {
            const double bound = 100.0 * bareCPU / bareSeconds;
            state.counters["bound_cpu_percent"] = bound;
            state.counters["bound_frames_decoded"] = bare->decodes;
            state.counters["ours_minus_bound"] = 100.0 * oursCPU / seconds - bound;
            // The goal's ratio (at most 1.2).
            state.counters["ours_over_bound"] = 100.0 * oursCPU / seconds / bound;
        }
        if (views)
            for (MVEditorPanel *view : std::initializer_list<MVEditorPanel *> { page, front, cpu, variables })
                view->NotifyPanelWillBecomeInactive();
    }
}
BENCHMARK(BM_LiveViewsAt10000MessagesASecond)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

// A controller whose log requests always leave (the pushed answers come from the benchmark).
class PushingController : public Morvantis
{
public:
    bool Supports(qint64) override { return true; }
    bool RequestSystemLog(MVHTTPListener *, const QVariant &, const QString &) override { return true; }
};

QByteArray LogReply(quint32 session, const QByteArray &text)
{
    QByteArray message(272, '\0');
    message.replace(0, 4, "LOGR");
    qToBigEndian<quint32>(quint32(272 + text.size()), message.data() + 4);
    qToBigEndian<quint32>(session, message.data() + 8);
    return message + text;
}

void BM_SystemLogPushedChunkOf1000Lines(benchmark::State &state)
{
    PushingController device;
    LogViewPanel view;
    view.setMorvantis(&device);
    view.resize(620, 430);
    view.show();
    view.ActivatePanel(true);
    std::vector<QByteArray> chunks;
    for (int c = 0; c < 100; ++c) {
        QByteArray chunk;
        for (int i = 0; i < 1000; ++i)
            chunk += "2026-12-29 04:00:00 mvshowd[212]: cue " + QByteArray::number(c * 1000 + i) + " fired\n";
        chunks.push_back(chunk);
    }
    quint16 counter = 0;
    size_t next = 0;
    for (auto _ : state) {
        view.WebSocketMessage(WebSocketMessages::STAT, Status(0x0FFF, ++counter));
        view.WebSocketMessage(WebSocketMessages::LOGR, LogReply(1, chunks[next++ % chunks.size()]));
        // The scroll to the end and the repaint it asks for.
        view.LogField()->viewport()->repaint();
    }
    state.counters["lines_held"] = view.LogField()->document()->blockCount();
}
BENCHMARK(BM_SystemLogPushedChunkOf1000Lines)->Iterations(BenchProcess::times(100))->Unit(benchmark::kMillisecond);

void BM_SystemLogPolledUnchanged4MiB(benchmark::State &state)
{
    Morvantis device;
    LogViewPanel view;
    view.setMorvantis(&device);
    view.resize(620, 430);
    view.show();
    QByteArray log;
    for (int i = 0; log.size() < 4 * 1024 * 1024; ++i)
        log += "2026-12-29 04:00:00 mvshowd[212]: cue " + QByteArray::number(i) + " fired\n";
    view.HTTP_ReceiveResponse(log, 12, QVariant(), 0);
    for (auto _ : state)
        view.HTTP_ReceiveResponse(log, 12, QVariant(), 0);
    state.counters["bytes"] = double(log.size());
}
BENCHMARK(BM_SystemLogPolledUnchanged4MiB)->Iterations(BenchProcess::times(20))->Unit(benchmark::kMillisecond);

} // namespace
