// ParseCSV over a device list: the cost must grow linearly with the number of lines.
#include "Fitted.h"
#include "common/text/StringExtensions.h"

#include <QStringList>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

// The process's page faults so far (minor ones: fresh pages the kernel gives).
long PageFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// One device row of the current 28-column list, with quoted name and tag fields.
QStringList deviceList(int lines)
{
    QStringList list;
    list.reserve(lines);
    for (int i = 0; i < lines; ++i) {
        const QString mac = QStringLiteral("00:1A:2B:%1:%2:%3")
                                .arg((i >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
                                .arg((i >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                                .arg(i & 0xFF, 2, 16, QLatin1Char('0'))
                                .toUpper();
        list << mac + QStringLiteral(",%1,33,").arg(100000 + i)
                + StringExtensions::MakeCSV(QStringLiteral("Stage \"%1\", left").arg(i))
                + QStringLiteral(",10.0.%1.%2,255.255.0.0,0,10.0.0.1,-,0,1,0x01020304,2,2,"
                                 "00:1A:2B:00:00:01,00:1A:2B:00:00:02,10.1.0.1,10.2.0.1,255.255.0.0,"
                                 "255.255.0.0,1,0,1734567890,")
                      .arg((i >> 8) & 0xFF)
                      .arg(i & 0xFF)
                + StringExtensions::MakeCSV(QStringLiteral("rack %1, row B").arg(i % 40))
                + QStringLiteral(",,2,6.0.0,1234");
    }
    return list;
}

void BM_ParseCSVDeviceList(benchmark::State &state)
{
    const QStringList lines = deviceList(int(state.range(0)));
    for (auto _ : state) {
        qsizetype fields = 0;
        for (const QString &line : lines)
            fields += StringExtensions::ParseCSV(line).size();
        benchmark::DoNotOptimize(fields);
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseCSVDeviceList)
    ->Arg(1000)
    ->Arg(10000)
    ->Apply(Fitted::As<benchmark::oN>)
    ->Unit(benchmark::kMillisecond);

// The same rows as one line: the cost within a line must grow linearly too.
// The fit chooses its order over five sizes, so that it names the growth it
// finds ("N" when linear; fitted to N alone it told only a coefficient). The
// parse's own work is linear (its instructions grow ten times from 1,000 to
// 10,000 rows); "faults" counts the fresh pages each call takes from the
// kernel. A long line's fields are some 20 MB of small blocks a call at 10,000
// rows: freed at once, they leave the heap's top past the allocator's trim
// threshold (set by the largest block the process freed before), the heap goes
// back to the kernel and the next call faults it in again, which is where the
// time beyond linear goes.
void BM_ParseCSVOneLongLine(benchmark::State &state)
{
    const QString line = deviceList(int(state.range(0))).join(u',');
    const long faultsBefore = PageFaults();
    for (auto _ : state)
        benchmark::DoNotOptimize(StringExtensions::ParseCSV(line));
    state.counters["faults"] = benchmark::Counter(double(PageFaults() - faultsBefore), benchmark::Counter::kAvgIterations);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseCSVOneLongLine)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Apply(Fitted::As<benchmark::oAuto>)
    ->Unit(benchmark::kMillisecond);

} // namespace
