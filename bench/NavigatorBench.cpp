// The navigator's rebuild with 1,000 devices and 50 groups: a full update with
// every count, a keystroke in the search field and a last-seen tick. Each
// should stay within a frame (16 ms) and grow linearly with the devices.
// Clearing the device cache of all devices with the navigator open: the
// removals and the list's catching up, in one rebuild.
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "device/Touchscreen.h"
#include "device/registry/DeviceManager.h"
#include "device/values/ValueController.h"
#include "navigator/window/NavigatorWindow.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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

struct Navigator
{
    QTemporaryDir dir;
    DeviceManager manager {nullptr, DiscoveryTimer::Mode::Manual, dir.path()};
    std::unique_ptr<NavigatorWindow> window;

    explicit Navigator(int devices)
    {
        for (int i = 0; i < devices; ++i) {
            auto device = std::make_shared<Touchscreen>();
            device->deviceName->setValue(QStringLiteral("Station %1").arg(i));
            device->ipAddress->setValue(QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250 + 1));
            device->macAddress = Mac(i);
            device->serial = QString::number(1000 + i);
            device->tag = i % 8;
            device->onlineState = i % 3 ? Device::kStateOnline : Device::kStateOffline;
            device->lastSeen = QDateTime::currentDateTime().addSecs(-i * 10);
            manager.AddDevice(device);
        }
        window = std::make_unique<NavigatorWindow>(&manager, dir.path());
        QStringList lines;
        for (int g = 0; g < 50; ++g) {
            QStringList members;
            for (int i = g; i < devices; i += 25)
                members.append(Mac(i));
            lines.append(QStringLiteral("Group %1,").arg(g) + members.join(QLatin1Char(',')));
        }
        window->groups().setLines(lines);
        window->Open();
        window->UpdateGroupList();
    }
};

void BM_UpdateDeviceList(benchmark::State &state)
{
    Navigator navigator(int(state.range(0)));
    for (auto _ : state)
        navigator.window->UpdateDeviceList();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UpdateDeviceList)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_SearchKeystroke(benchmark::State &state)
{
    Navigator navigator(int(state.range(0)));
    const QStringList texts = {QStringLiteral("S"), QStringLiteral("St"), QStringLiteral("Sta"), QString()};
    int i = 0;
    for (auto _ : state)
        navigator.window->MainSearchField()->setText(texts[i++ % texts.size()]);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SearchKeystroke)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_LastSeenTick(benchmark::State &state)
{
    Navigator navigator(int(state.range(0)));
    navigator.window->LastSeenMenu()->setItemIndex(1);
    for (auto _ : state)
        navigator.window->UpdateDeviceList();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LastSeenTick)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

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
        if (!navigator->manager.devices.isEmpty())
            state.SkipWithError("devices were left");
        rebuilds += navigator->window->rebuildCount() - before;
        navigator.reset();
        state.ResumeTiming();
    }
    state.counters["rebuilds"] = benchmark::Counter(double(rebuilds), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ClearDeviceCache)->Arg(1000)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
