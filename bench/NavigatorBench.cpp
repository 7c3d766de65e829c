// The navigator's rebuild with 1,000 devices and 50 groups: a full update with
// every count, the keystrokes and clicks that change the rows (narrowing the
// search from all to one, clearing a narrowed search, ticking and unticking a
// type filter, each until the list is painted again) at 100, 1,000 and 5,000
// devices, opening the navigator until its
// list is filled and shown, and a last-seen tick. Each should stay within a frame (16 ms)
// and grow linearly with the devices: the 5,000 runs print their cost over
// that at 1,000 as "over_1000".
// Clearing the device cache of all devices with the navigator open: the
// removals and the list's catching up, in one rebuild.
#include "BenchProcess.h"
#include "Fitted.h"
#include "PaintCounter.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "device/Touchscreen.h"
#include "device/UnknownDevice.h"
#include "device/registry/DeviceManager.h"
#include "device/values/ValueController.h"
#include "navigator/DeviceGroups.h"
#include "navigator/devicelist/MVDeviceListBox.h"
#include "navigator/window/NavigatorWindow.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>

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

QString Mac(int i)
{
    return QStringLiteral("00:1A:%1:%2:00:01").arg((i >> 8) & 0xff, 2, 16, QLatin1Char('0')).arg(i & 0xff, 2, 16, QLatin1Char('0'));
}

// Every tenth device a Veyra, the others unknown: the Veyra filter keeps a tenth.
std::shared_ptr<Device> MakeDevice(int i)
{
    std::shared_ptr<Device> device;
    if (i % 10 == 0)
        device = std::make_shared<Touchscreen>();
    else
        device = std::make_shared<UnknownDevice>();
    // Zero-padded: a whole name matches its own device only.
    device->deviceName->setValue(QStringLiteral("Station %1").arg(i, 4, 10, QLatin1Char('0')));
    device->ipAddress->setValue(QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250 + 1));
    device->macAddress = Mac(i);
    device->serial = QString::number(100000 + i);
    device->tag = i % 8;
    device->onlineState = i % 3 ? Device::kStateOnline : Device::kStateOffline;
    device->lastSeen = QDateTime::currentDateTime().addSecs(-i * 10);
    return device;
}

struct Navigator
{
    QTemporaryDir dir;
    DeviceManager manager {nullptr, DiscoveryTimer::Mode::Manual, dir.path()};
    std::unique_ptr<NavigatorWindow> window;

    explicit Navigator(int devices, bool open = true)
    {
        for (int i = 0; i < devices; ++i)
            manager.AddDevice(MakeDevice(i));
        // The groups file the window reads as it opens, as the user's would be.
        QStringList lines;
        for (int g = 0; g < 50; ++g) {
            QStringList members;
            for (int i = g; i < devices; i += 25)
                members.append(Mac(i));
            lines.append(QStringLiteral("Group %1,").arg(g) + members.join(QLatin1Char(',')));
        }
        DeviceGroups groups(dir.path());
        groups.setLines(lines);
        if (!groups.Write())
            qFatal("the groups file could not be written");
        if (open)
            Open();
    }

    void Open()
    {
        window = std::make_unique<NavigatorWindow>(&manager, dir.path());
        window->Open();
    }

    int rows() const { return window->DeviceList()->RowCount(); }
};

// Mean milliseconds of a timed step, by benchmark and device count, for the
// growth ratio of the 5,000-device run.
std::map<std::pair<std::string, qint64>, double> gMeanMs;

void NoteGrowth(benchmark::State &state, const std::string &name, double totalMs)
{
    const qint64 devices = state.range(0);
    const double mean = state.iterations() ? totalMs / double(state.iterations()) : 0;
    gMeanMs[{ name, devices }] = mean;
    const auto base = gMeanMs.find({ name, 1000 });
    if (devices == 5000 && base != gMeanMs.end() && base->second > 0)
        state.counters["over_1000"] = mean / base->second;
    state.SetComplexityN(devices);
}

// One timed step and its untimed undoing, with the rows each must leave.
void TimeRowChange(benchmark::State &state, const std::string &name, const std::function<void(Navigator &)> &prepare,
                   const std::function<void(Navigator &)> &timed, const std::function<int(int devices)> &rowsAfter)
{
    const int devices = int(state.range(0));
    Navigator navigator(devices);
    // Shown, so that a step is timed until the list is painted again.
    PaintCounter listPaints(navigator.window->DeviceList()->viewport());
    navigator.window->show();
    const auto painted = [&] {
        // Bounded, should the paint never come.
        for (int turn = 0; turn < 1000 && listPaints.paints == 0; ++turn)
            QCoreApplication::processEvents();
        return listPaints.paints > 0;
    };
    painted();
    double totalMs = 0;
    for (auto _ : state) {
        prepare(navigator);
        QCoreApplication::processEvents();
        listPaints.paints = 0;
        const auto start = std::chrono::steady_clock::now();
        timed(navigator);
        const bool repainted = painted();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        totalMs += took.count() * 1000;
        if (navigator.rows() != rowsAfter(devices)) {
            state.SkipWithError("the keystroke left the wrong rows");
            break;
        }
        if (!repainted) {
            state.SkipWithError("the list was not painted again");
            break;
        }
    }
    NoteGrowth(state, name, totalMs);
}

void Search(Navigator &navigator, const QString &text)
{
    navigator.window->MainSearchField()->setText(text);
}

void ClickVeyra(Navigator &navigator)
{
    navigator.window->Checkbox("FilterTypeTouchscreenCheckbox")->click();
}

int All(int devices)
{
    return devices;
}

int One(int)
{
    return 1;
}

int Veyras(int devices)
{
    return (devices + 9) / 10;
}

const QString kOneName = QStringLiteral("Station 0042");

void BM_SearchKeystroke_NarrowAllToOne(benchmark::State &state)
{
    TimeRowChange(state, "narrow", [](Navigator &n) { Search(n, QString()); },
                  [](Navigator &n) { Search(n, kOneName); }, One);
}

void BM_SearchKeystroke_ClearNarrowed(benchmark::State &state)
{
    TimeRowChange(state, "clear", [](Navigator &n) { Search(n, kOneName); },
                  [](Navigator &n) { Search(n, QString()); }, All);
}

void BM_TypeFilter_Tick(benchmark::State &state)
{
    TimeRowChange(state, "tick", [](Navigator &n) {
        if (n.rows() != All(int(n.manager.devices.size())))
            ClickVeyra(n);
    }, ClickVeyra, Veyras);
}

void BM_TypeFilter_Untick(benchmark::State &state)
{
    TimeRowChange(state, "untick", [](Navigator &n) {
        if (n.rows() == All(int(n.manager.devices.size())))
            ClickVeyra(n);
    }, ClickVeyra, All);
}

// The known devices are in the manager; the window is built, opened, its list
// filled and the window shown with its first paint done.
void BM_OpenNavigator(benchmark::State &state)
{
    const int devices = int(state.range(0));
    Navigator navigator(devices, false);
    double totalMs = 0;
    for (auto _ : state) {
        navigator.window.reset();
        PaintCounter listPaints;
        const auto start = std::chrono::steady_clock::now();
        navigator.Open();
        navigator.window->DeviceList()->viewport()->installEventFilter(&listPaints);
        navigator.window->show();
        // The first paint comes once the window is exposed; bounded, should it never come.
        for (int turn = 0; turn < 1000 && listPaints.paints == 0; ++turn)
            QCoreApplication::processEvents();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        totalMs += took.count() * 1000;
        navigator.window->DeviceList()->viewport()->removeEventFilter(&listPaints);
        if (navigator.rows() != devices) {
            state.SkipWithError("the list was not filled");
            break;
        }
        if (listPaints.paints == 0) {
            state.SkipWithError("the list was not shown");
            break;
        }
    }
    NoteGrowth(state, "open", totalMs);
}

#define ROW_CHANGE_BENCHMARK(name)                                                                           \
    BENCHMARK(name)                                                                                          \
        ->Arg(100)                                                                                           \
        ->Arg(1000)                                                                                          \
        ->Arg(5000)                                                                                          \
        ->UseManualTime()                                                                                    \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->Apply(Fitted::As<benchmark::oAuto>)
ROW_CHANGE_BENCHMARK(BM_SearchKeystroke_NarrowAllToOne);
ROW_CHANGE_BENCHMARK(BM_SearchKeystroke_ClearNarrowed);
ROW_CHANGE_BENCHMARK(BM_TypeFilter_Tick);
ROW_CHANGE_BENCHMARK(BM_TypeFilter_Untick);
ROW_CHANGE_BENCHMARK(BM_OpenNavigator);

// A step repeated on an unchanged navigator.
void TimeRepeated(benchmark::State &state, const std::string &name, const std::function<void(Navigator &)> &setUp,
                  const std::function<void(Navigator &)> &step)
{
    Navigator navigator(int(state.range(0)));
    setUp(navigator);
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step(navigator);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        totalMs += took.count() * 1000;
    }
    NoteGrowth(state, name, totalMs);
}

void BM_UpdateDeviceList(benchmark::State &state)
{
    TimeRepeated(state, "update", [](Navigator &) {}, [](Navigator &n) { n.window->UpdateDeviceList(); });
}
ROW_CHANGE_BENCHMARK(BM_UpdateDeviceList);

void BM_LastSeenTick(benchmark::State &state)
{
    TimeRepeated(state, "lastseen", [](Navigator &n) { n.window->LastSeenMenu()->setItemIndex(1); },
                 [](Navigator &n) { n.window->UpdateDeviceList(); });
}
ROW_CHANGE_BENCHMARK(BM_LastSeenTick);

void BM_ClearDeviceCache(benchmark::State &state)
{
    qint64 rebuilds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto navigator = std::make_unique<Navigator>(int(state.range(0)));
        const int before = navigator->window->rebuildCount();
        state.ResumeTiming();
        navigator->window->ClearCache(nullptr, 0);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        state.PauseTiming();
        const bool left = !navigator->manager.devices.isEmpty();
        rebuilds += navigator->window->rebuildCount() - before;
        navigator.reset();
        // A failed run stops with its reason: the timer is never touched after it.
        if (left) {
            state.SkipWithError("devices were left");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["rebuilds"] = benchmark::Counter(double(rebuilds), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ClearDeviceCache)->Arg(1000)->Iterations(BenchProcess::times(5))->Unit(benchmark::kMillisecond);

} // namespace
