// UpdateAllValues plus CheckStateAll over a fleet of devices, against a flat loop
// over the same controllers: the registered member table must cost little more.
#include "device/values/ValueCheckTouchedDelegate.h"
#include "device/values/ValueController.h"
#include "device/values/ValueDelegate.h"

#include <benchmark/benchmark.h>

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
            RegisterValue("setting", setting);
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

void BM_ValueWalks_NothingDue(benchmark::State &state)
{
    Fleet fleet;
    for (auto _ : state)
        RunWalks(fleet);
}
BENCHMARK(BM_ValueWalks_NothingDue);

void BM_FlatLoop_NothingDue(benchmark::State &state)
{
    Fleet fleet;
    for (auto _ : state)
        RunFlat(fleet);
}
BENCHMARK(BM_FlatLoop_NothingDue);

void BM_ValueWalks_AllDue(benchmark::State &state)
{
    Fleet fleet;
    for (auto _ : state) {
        fleet.markAllDue();
        RunWalks(fleet);
    }
}
BENCHMARK(BM_ValueWalks_AllDue);

void BM_FlatLoop_AllDue(benchmark::State &state)
{
    Fleet fleet;
    for (auto _ : state) {
        fleet.markAllDue();
        RunFlat(fleet);
    }
}
BENCHMARK(BM_FlatLoop_AllDue);

} // namespace
