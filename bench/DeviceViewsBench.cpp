// The device views under live traffic: the display pane fed a front-panel info
// and a 480 x 128 touchscreen picture 20 times a second for 10 s (decode and
// paint per frame, goal at most 5 ms), a channel grid whose 512 levels change
// 44 times a second (paints per second, goal at most 60), one grid paint, and
// 100 flashing LEDs on one blink tick (time and heap allocations, goal none
// while no colour changes). The once-run feeds the pane 1 s (its 20 frames)
// and the grid half a second.
#include "Allocations.h"
#include "BenchProcess.h"
#include "controls/deviceviews/ChannelGrid.h"
#include "controls/deviceviews/LEDIndicator.h"
#include "controls/drawing/BlinkClock.h"
#include "device/controller/Morvantis.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "controls/deviceviews/FrontPanelLiveStatus.h"
#include "navigator/inspectors/controller/MorvantisDisplayInspector.h"
#include "WidgetApplication.h"

#include <QBuffer>
#include <QLinearGradient>
#include <algorithm>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> gAllocations { 0 };

} // namespace

long BenchAllocations()
{
    return gAllocations.load();
}

// Counts every allocation of the program; the benchmarks read the difference.
// Every unaligned form is replaced, so that each block is taken and given back
// by malloc and free: under AddressSanitizer a form left out is the
// sanitizer's own, and a block it gave (Qt's and the sort's nothrow news)
// freed here is reported as a mismatch.
void *operator new(std::size_t size)
{
    ++gAllocations;
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    ++gAllocations;
    return std::malloc(size ? size : 1);
}
void *operator new[](std::size_t size)
{
    return operator new(size);
}
void *operator new[](std::size_t size, const std::nothrow_t &tag) noexcept
{
    return operator new(size, tag);
}
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void *p, const std::nothrow_t &) noexcept
{
    std::free(p);
}
void operator delete[](void *p) noexcept
{
    std::free(p);
}
void operator delete[](void *p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void *p, const std::nothrow_t &) noexcept
{
    std::free(p);
}

namespace {

class CountedGrid : public ChannelGrid
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        ChannelGrid::paintEvent(event);
    }
};

QByteArray Levels(int seed)
{
    QByteArray levels(512, '\0');
    for (int i = 0; i < 512; ++i)
        levels[i] = char((i * 7 + seed * 13) & 0xFF);
    return levels;
}

void BM_ChannelGridAt44Hz(benchmark::State &state)
{
    for (auto _ : state) {
        CountedGrid grid;
        grid.resize(430, 400);
        grid.show();
        QCoreApplication::processEvents();
        grid.paints = 0;
        int seed = 0;
        QTimer feed;
        feed.setTimerType(Qt::PreciseTimer);
        QObject::connect(&feed, &QTimer::timeout, &grid, [&] { grid.setValues(Levels(++seed)); });
        feed.start(1000 / 44);
        const qint64 runMs = BenchProcess::work(2000, 500);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < runMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.counters["changes_per_s"] = seed / (clock.elapsed() / 1000.0);
        state.counters["paints_per_s"] = grid.paints / (clock.elapsed() / 1000.0);
    }
}
BENCHMARK(BM_ChannelGridAt44Hz)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ChannelGridPaint(benchmark::State &state)
{
    ChannelGrid grid;
    grid.resize(430, 400);
    grid.setValues(Levels(1));
    QImage image(grid.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter g(&image);
        grid.Render(g, 430, 400);
    }
}
BENCHMARK(BM_ChannelGridPaint)->Unit(benchmark::kMicrosecond);

// 100 visible LEDs flashing slowly (four phases lit, four dark): state.range(0)
// 0 times the steps that change no colour, 1 the step where all go dark.
void BM_HundredLEDsOneTick(benchmark::State &state)
{
    BlinkClock &clock = BlinkClock::instance();
    clock.setManual(true);
    QWidget window;
    auto *layout = new QGridLayout(&window);
    for (int i = 0; i < 100; ++i) {
        auto *led = new LEDIndicator;
        led->setFixedSize(14, 14);
        led->SetFromPCBIndicatorValue(3, false); // red, slow
        layout->addWidget(led, i / 10, i % 10);
    }
    window.show();
    QCoreApplication::processEvents();
    const bool changing = state.range(0) == 1;
    long allocations = 0;
    long ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The next step is 2 (still lit) or 4 (all go dark).
        clock.setPhase(changing ? 3 : 1);
        // Bring every LED to the colour before the step.
        for (LEDIndicator *led : window.findChildren<LEDIndicator *>())
            led->TimerAction(clock.phase());
        QCoreApplication::processEvents();
        state.ResumeTiming();
        const long before = gAllocations.load();
        clock.Step();
        allocations += gAllocations.load() - before;
        ++ticks;
    }
    state.counters["allocations_per_tick"] = double(allocations) / double(ticks);
    clock.setManual(false);
}
BENCHMARK(BM_HundredLEDsOneTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

QByteArray Header(const char (&id)[5], int size)
{
    QByteArray m(size, '\0');
    memcpy(m.data(), id, 4);
    m[4] = char(size >> 24);
    m[5] = char(size >> 16);
    m[6] = char(size >> 8);
    m[7] = char(size);
    return m;
}

// A touchscreen frame as a controller sends one: a gradient, panels and text, as PNG.
QByteArray ScreenFrame(int n)
{
    QImage image(480, 128, QImage::Format_RGB32);
    QPainter g(&image);
    QLinearGradient fill(0, 0, 480, 128);
    fill.setColorAt(0, QColor(10, 20 + n % 40, 60));
    fill.setColorAt(1, QColor(60, 10, 30 + n % 50));
    g.fillRect(image.rect(), fill);
    for (int i = 0; i < 6; ++i)
        g.fillRect(8 + i * 78, 70, 70, 50, QColor(40 + 30 * i, 90, 140 - 10 * i));
    g.setPen(Qt::white);
    g.drawText(QRect(8, 8, 464, 50), Qt::AlignLeft, QStringLiteral("Cue %1  Playback 1  00:0%2:12").arg(n).arg(n % 10));
    g.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Header("FBUF", 16) + png;
}

QByteArray PanelInfo(int n)
{
    QByteArray m = Header("FPIN", 140);
    for (int i = 0; i < 12; ++i)
        m[8 + i] = char((n + i) % 7);
    for (int k = 0; k < 8; ++k) {
        m[24 + 4 * k] = char(30 * k + n);
        m[25 + 4 * k] = char(200 - 20 * k);
        m[26 + 4 * k] = char(n * 3);
        m[27 + 4 * k] = char(k);
        m[56 + 3 * k] = char(20);
    }
    return m;
}

// Frames at 20 a second for 10 s: each front-panel info and picture is decoded
// and the pane painted at once, timed per frame.
void BM_DisplayPaneFrames(benchmark::State &state)
{
    BlinkClock::instance().setManual(true);
    std::vector<QByteArray> screens;
    std::vector<QByteArray> panels;
    for (int n = 0; n < 20; ++n) {
        screens.push_back(ScreenFrame(n));
        panels.push_back(PanelInfo(n));
    }
    for (auto _ : state) {
        Morvantis controller;
        controller.model = 0x2010;
        MorvantisDisplayInspector pane;
        pane.show();
        pane.InitializeInspector(&controller);
        QCoreApplication::processEvents();
        FrontPanelLiveStatus *live = pane.liveStatus();
        std::vector<double> frames;
        int n = 0;
        QTimer feed;
        feed.setTimerType(Qt::PreciseTimer);
        QObject::connect(&feed, &QTimer::timeout, &pane, [&] {
            QElapsedTimer frame;
            frame.start();
            live->WebSocketMessage(WebSocketMessages::FPIN, panels[size_t(n % 20)]);
            live->WebSocketMessage(WebSocketMessages::FBUF, screens[size_t(n % 20)]);
            pane.repaint();
            frames.push_back(double(frame.nsecsElapsed()) / 1e6);
            ++n;
        });
        feed.start(50);
        const qint64 runMs = BenchProcess::work(10000, 1000);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < runMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        feed.stop();
        std::sort(frames.begin(), frames.end());
        double total = 0;
        for (double f : frames)
            total += f;
        state.counters["frames"] = double(frames.size());
        state.counters["frame_ms_mean"] = frames.empty() ? 0 : total / double(frames.size());
        state.counters["frame_ms_p95"] = frames.empty() ? 0 : frames[frames.size() * 95 / 100];
        state.counters["frame_ms_max"] = frames.empty() ? 0 : frames.back();
    }
    BlinkClock::instance().setManual(false);
}
BENCHMARK(BM_DisplayPaneFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
