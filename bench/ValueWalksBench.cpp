// UpdateAllValues plus CheckStateAll over a fleet of devices, against a flat loop
// over the same controllers in the same run: the registered member table must
// cost little more. The ratio counter is ours over the flat loop.
#include "device/values/ValueCheckTouchedDelegate.h"
#include "device/values/ValueController.h"
#include "device/values/ValueDelegate.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr int kDevices = 200;

// About forty settings: thirty single controllers and an array of ten.
class FleetDevice : public ValueWalkable, public ValueDelegate, public ValueCheckTouchedDelegate
{
public:
    ValueControllerSlot settings[30];
    ValueControllerArray channels;

    FleetDevice()
    {
        channels.resize(10);
        for (auto &setting : settings)
            RegisterValue(u"setting", setting);
        VC_VALUES(channels);
        ValueController::InitializeAllValues(this);
        for (auto &setting : settings)
            setting->setValue(42);
        for (auto &channel : channels)
            channel->setValue(QStringLiteral("ch"));
    }

    std::vector<ValueController *> flat() const
    {
        std::vector<ValueController *> all;
        for (const auto &setting : settings)
            all.push_back(setting.get());
        for (const auto &channel : channels)
            all.push_back(channel.get());
        return all;
    }

    void ValueTouched(qint64) override { }
    void ValueUpdated(ValueController *) override { ++updates; }
    void ValueCheckTouched() override { }
    qint64 updates = 0;
};

struct Fleet
{
    Fleet()
    {
        for (int i = 0; i < kDevices; ++i) {
            devices.push_back(std::make_unique<FleetDevice>());
            flat.push_back(devices.back()->flat());
        }
        // One pending edit per device, as an inspector session leaves them.
        for (auto &device : devices)
            device->settings[7]->setUserValue(true, 43);
    }
    void markAllDue()
    {
        for (auto &controllers : flat)
            for (ValueController *c : controllers)
                c->setNeedsUpdate(true);
    }
    std::vector<std::unique_ptr<FleetDevice>> devices;
    std::vector<std::vector<ValueController *>> flat;
};

qint64 FlatState(const std::vector<ValueController *> &controllers)
{
    bool rejected = false;
    bool edited = false;
    for (ValueController *c : controllers) {
        rejected = rejected || c->holdsInvalidValue();
        edited = edited || c->changed();
    }
    return rejected ? 2 : edited ? 1 : 0;
}

void RunWalks(Fleet &fleet)
{
    qint64 total = 0;
    for (auto &device : fleet.devices) {
        ValueController::UpdateAllValues(device.get(), false, 0);
        total += ValueController::CheckStateAll(device.get(), 0);
    }
    benchmark::DoNotOptimize(total);
}

void RunFlat(Fleet &fleet)
{
    qint64 total = 0;
    for (auto &controllers : fleet.flat) {
        for (ValueController *c : controllers)
            if (c->needsUpdate())
                c->UpdateValue();
        total += FlatState(controllers);
    }
    benchmark::DoNotOptimize(total);
}

// Ours and the flat loop in alternating pairs, each half a batch of walks so
// the clock's own cost stays small; the first of a pair swaps every time, so
// neither side always finds the caches warmed by the other. Goal: at most 1.2.
template <typename Prepare>
void RunPairs(benchmark::State &state, Prepare prepare)
{
    constexpr int kBatch = 20;
    Fleet fleet;
    std::chrono::nanoseconds walks { 0 };
    std::chrono::nanoseconds flat { 0 };
    const auto timed = [&](auto run) {
        std::chrono::nanoseconds spent { 0 };
        for (int i = 0; i < kBatch; ++i) {
            prepare(fleet);
            const auto start = std::chrono::steady_clock::now();
            run(fleet);
            spent += std::chrono::steady_clock::now() - start;
        }
        return spent;
    };
    bool walksFirst = true;
    for (auto _ : state) {
        if (walksFirst) {
            walks += timed(RunWalks);
            flat += timed(RunFlat);
        } else {
            flat += timed(RunFlat);
            walks += timed(RunWalks);
        }
        walksFirst = !walksFirst;
    }
    const double perWalk = double(state.iterations()) * kBatch * 1000.0;
    state.counters["walks_us"] = double(walks.count()) / perWalk;
    state.counters["flat_us"] = double(flat.count()) / perWalk;
    state.counters["ratio"] = flat.count() > 0 ? double(walks.count()) / double(flat.count()) : 0;
}

void BM_ValueWalks_NothingDue(benchmark::State &state)
{
    RunPairs(state, [](Fleet &) { });
}
BENCHMARK(BM_ValueWalks_NothingDue);

void BM_ValueWalks_AllDue(benchmark::State &state)
{
    RunPairs(state, [](Fleet &fleet) { fleet.markAllDue(); });
}
BENCHMARK(BM_ValueWalks_AllDue);

} // namespace
