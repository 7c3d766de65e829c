// The device views under live traffic: a channel grid whose 512 levels change
// 44 times a second (paints per second, goal at most 60), one grid paint, and
// 100 flashing LEDs on one blink tick (time and heap allocations, goal none
// while no colour changes).
#include "controls/deviceviews/ChannelGrid.h"
#include "controls/deviceviews/LEDIndicator.h"
#include "controls/drawing/BlinkClock.h"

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

// Counts every allocation of the program; the benchmarks read the difference.
void *operator new(std::size_t size)
{
    ++gAllocations;
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

struct Application
{
    Application()
    {
        static int argc = 1;
        static char name[] = "ov-bench";
        static char *argv[] = { name, nullptr };
        if (!QCoreApplication::instance())
            new QApplication(argc, argv);
    }
} application;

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
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 2000)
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

} // namespace
