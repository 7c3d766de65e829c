// Channel-set texts and blocks at two sizes each: the cost must grow linearly.
#include "Fitted.h"
#include "common/text/StringConversions.h"

#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

void GroupFromStringRange(benchmark::State &state)
{
    const QString text = QStringLiteral("1-%1").arg(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(StringConversions::GroupFromString(text));
    state.SetComplexityN(state.range(0));
}

// "1, 3, 5, ... n - 1": one item per odd channel.
void GroupFromStringOddChannels(benchmark::State &state)
{
    QStringList items;
    for (qint64 channel = 1; channel < state.range(0); channel += 2)
        items << QString::number(channel);
    const QString text = items.join(QLatin1String(", "));
    for (auto _ : state)
        benchmark::DoNotOptimize(StringConversions::GroupFromString(text));
    state.SetComplexityN(state.range(0));
}

// Every other channel set: the block with the longest text.
void GroupStringOddChannels(benchmark::State &state)
{
    const QByteArray block(state.range(0), char(0xAA));
    for (auto _ : state)
        benchmark::DoNotOptimize(StringConversions::GroupString(block, 1));
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(GroupFromStringRange)->Arg(8192)->Arg(16384)->Apply(Fitted::As<benchmark::oN>);
BENCHMARK(GroupFromStringOddChannels)->Arg(8192)->Arg(16384)->Apply(Fitted::As<benchmark::oN>);
BENCHMARK(GroupStringOddChannels)->Arg(1024)->Arg(2048)->Apply(Fitted::As<benchmark::oN>);
