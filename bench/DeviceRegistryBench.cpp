// The device registry reading a device list file of 100, 1,000, 5,000 and
// 10,000 devices, each with the time it was last seen, at start-up, each
// record added as it is read (goal: 10,000 in at most 50 ms and at most 1.2
// times the bound, linear), beside its bound: the file parsed and a device
// made of each record, without the program's conversions of a field, none
// listed ("over_parse_and_make"), the two in alternating order. Twice: with
// the times of one morning in the machine's zone, and
// ("BM_ReadDeviceListSeenOverAYear") as a list kept for a year holds them,
// spread over the year in no order of the devices', in a zone with summer
// time. Reported as min, median and max over repetitions, with the growth
// over the device count.
#include "Fitted.h"
#include "PairRatios.h"
#include "PinnedTZ.h"
#include "WidgetApplication.h"
#include "device/Device.h"
#include "device/registry/DeviceFactory.h"
#include "device/registry/DeviceListStore.h"
#include "device/registry/DeviceManager.h"
#include "device/registry/DiscoveryTimer.h"
#include "device/values/ValueController.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QStringTokenizer>
#include <QTemporaryDir>
#include <QVarLengthArray>
#include <benchmark/benchmark.h>
#include <utility>

namespace {

const QDateTime kFirstSeen(QDate(2026, 2, 2), QTime(9, 0), Qt::LocalTime);

enum class Seen {
    OneMorning, // 37 s apart, in the order of the list
    OverAYear, // over 2025 in Berlin, the devices' order shuffled
};

// The bound: the file read and decoded, cut at its line ends and commas (the
// list as written here quotes no field), and a device of each record made
// with its values set as the registry sets them, nothing listed; the numbers
// and flags read by Qt's own conversions, none of the program's, and the
// time left unread. Its seconds, or -1 when it made other than count devices.
double ParseAndMake(const QString &path, int count)
{
    QElapsedTimer clock;
    clock.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromUtf8(file.readAll());
    std::vector<std::shared_ptr<Device>> made;
    bool header = true;
    for (const QStringView line : QStringTokenizer(text, u"\r\n", Qt::SkipEmptyParts)) {
        if (std::exchange(header, false))
            continue;
        QVarLengthArray<QStringView, 32> fields;
        for (const QStringView cut : QStringTokenizer(line, u','))
            fields.append(cut);
        if (fields.size() < DeviceListStore::kMinimumFieldCount)
            continue;
        const auto field = [&](qsizetype i) {
            return i < fields.size() ? fields[i].toString() : QString();
        };
        const auto flag = [&](qsizetype i) {
            return fields[i] == u"1";
        };
        const auto number = [&](qsizetype i, int base = 10) {
            return fields[i].toLongLong(nullptr, base);
        };
        const qint64 model = number(2, 16);
        const std::shared_ptr<Device> device = DeviceFactory::NewInstanceFromModel(model);
        device->macAddress = field(0);
        device->serial = field(1);
        device->model = model;
        device->deviceName->setValue(field(3));
        device->subnetMask->setValue(field(5));
        device->dhcp->setValue(flag(6));
        device->gateway->setValue(field(7));
        device->pingDisabled = flag(9);
        device->hasPassword->setValue(flag(10));
        device->firmware->setValue(number(11, 16));
        device->phyCount = number(12);
        device->interfaceCount->setValue(number(13));
        device->macAddressA = field(14);
        device->macAddressB = field(15);
        device->ipAddressA->setValue(field(16));
        device->ipAddressB->setValue(field(17));
        device->subnetMaskA->setValue(field(18));
        device->subnetMaskB->setValue(field(19));
        device->dhcpA->setValue(flag(20));
        device->dhcpB->setValue(flag(21));
        device->tag = number(23);
        device->externalAddress->setValue(field(24));
        device->editorType->setValue(field(25));
        if (fields.size() > 26)
            device->editorVersion->setValue(QString::number(number(26, 16)));
        device->editorSeconds->setValue(field(27));
        device->onlineState = Device::kStateOffline;
        device->ipAddress->setValue(field(4));
        made.push_back(device);
    }
    // The devices go after the timing, as the registry's do.
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    return made.size() == size_t(count) ? seconds : -1;
}

void ReadDeviceList(benchmark::State &state, Seen seen)
{
    const int count = int(state.range(0));
    const PinnedTZ zone(seen == Seen::OverAYear ? "Europe/Berlin" : nullptr);
    const QDateTime yearStart(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC);
    const qint64 yearSeconds = 365 * 24 * 3600;
    QTemporaryDir folder;
    {
        DeviceManager writer(nullptr, DiscoveryTimer::Mode::Manual, folder.path());
        for (int i = 0; i < count; ++i) {
            const std::shared_ptr<Device> device = DeviceFactory::NewInstanceFromModel(0x3001);
            device->macAddress = QStringLiteral("00:1A:%1:%2:%3:%4")
                                     .arg((i >> 24) & 0xFF, 2, 16, QChar(u'0'))
                                     .arg((i >> 16) & 0xFF, 2, 16, QChar(u'0'))
                                     .arg((i >> 8) & 0xFF, 2, 16, QChar(u'0'))
                                     .arg(i & 0xFF, 2, 16, QChar(u'0'))
                                     .toUpper();
            device->serial = QString::number(100000 + i);
            device->model = 0x3001;
            device->deviceName->setValue(QStringLiteral("Device %1").arg(i));
            device->ipAddress->setValue(QStringLiteral("10.%1.%2.%3").arg(i / 65536).arg(i / 256 % 256).arg(i % 256));
            // Every device once heard from is stored with the time it was last seen.
            // In the year's case a device's place in the year is a step of a
            // prime number of places (never a divisor of the count) from the last.
            device->lastSeen = seen == Seen::OneMorning
                                   ? kFirstSeen.addSecs(37 * i)
                                   : yearStart.addSecs(qint64(i) * 7919 % count * yearSeconds / count + i % 60);
            writer.devices.append(device);
        }
        if (!writer.DatabaseWrite()) {
            state.SkipWithError("the device list was not written");
            return;
        }
    }
    const QString devicesFile
        = DeviceManager(nullptr, DiscoveryTimer::Mode::Manual, folder.path()).listStore().devicesFile();
    {
        QFile file(devicesFile);
        if (!file.open(QIODevice::ReadOnly) || file.readAll().contains('"')) {
            state.SkipWithError("the bound's cut needs a list without quotes");
            return;
        }
    }
    BenchPeers::PairRatios overBound;
    BenchPeers::AlternatingPairs pairs;
    bool allRead = true;
    for (auto _ : state) {
        // Each side's devices go after its own timing, before the other side runs.
        const auto [seconds, boundSeconds] = pairs.run(
            [&] {
                DeviceManager reader(nullptr, DiscoveryTimer::Mode::Manual, folder.path());
                QElapsedTimer clock;
                clock.start();
                reader.DatabaseRead();
                const double elapsed = double(clock.nsecsElapsed()) / 1e9;
                allRead = allRead && reader.devices.size() == count;
                return elapsed;
            },
            [&] { return ParseAndMake(devicesFile, count); });
        state.SetIterationTime(seconds);
        if (!allRead || boundSeconds < 0) {
            state.SkipWithError("not every device was read");
            return;
        }
        overBound.add(seconds, boundSeconds);
    }
    overBound.report(state, "over_parse_and_make");
    state.SetComplexityN(count);
}

void Counts(benchmark::internal::Benchmark *bench)
{
    bench->Arg(100)->Arg(1000)->Arg(5000)->Arg(10000)->UseManualTime()->Apply(Fitted::As<benchmark::oAuto>);
    BenchPeers::minMedianMax(bench);
}

void BM_ReadDeviceList(benchmark::State &state)
{
    ReadDeviceList(state, Seen::OneMorning);
}
BENCHMARK(BM_ReadDeviceList)->Apply(Counts);

void BM_ReadDeviceListSeenOverAYear(benchmark::State &state)
{
    ReadDeviceList(state, Seen::OverAYear);
}
BENCHMARK(BM_ReadDeviceListSeenOverAYear)->Apply(Counts);

} // namespace
