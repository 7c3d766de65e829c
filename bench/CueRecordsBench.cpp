// Reading and writing 10,000 cue records of 512 channels through the record
// codec, against a plain copy of the same bytes: what the field-by-field
// little-endian codec costs over memcpy.
#include "show/records/CueResource.h"

#include <QList>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

constexpr int kCues = 10000;

QList<QByteArray> CueRecords()
{
    QList<QByteArray> records;
    records.reserve(kCues);
    for (int i = 0; i < kCues; ++i) {
        CueResource cue(i * 10);
        cue.channels = 512;
        cue.mask = QByteArray(64, char(0xFF));
        cue.levels = QByteArray(512, char(i & 0xFF));
        cue.fadeUpTime = 1.5f;
        cue.linkCue = i + 1;
        cue.name = QStringLiteral("Cue %1").arg(i);
        cue.rules = { "W:a", "W:b" };
        records << cue.StringValue();
    }
    return records;
}

void ReadCueRecords(benchmark::State &state)
{
    const QList<QByteArray> records = CueRecords();
    CueResource cue;
    for (auto _ : state) {
        for (const QByteArray &record : records) {
            cue.setStringValue(record);
            benchmark::DoNotOptimize(cue.levels.constData());
        }
    }
    state.SetItemsProcessed(state.iterations() * kCues);
}

void WriteCueRecords(benchmark::State &state)
{
    QList<std::shared_ptr<CueResource>> cues;
    for (const QByteArray &record : CueRecords()) {
        auto cue = std::make_shared<CueResource>();
        cue->setStringValue(record);
        cues << cue;
    }
    for (auto _ : state) {
        for (const auto &cue : std::as_const(cues))
            benchmark::DoNotOptimize(cue->StringValue());
    }
    state.SetItemsProcessed(state.iterations() * kCues);
}

// The same bytes copied into a buffer of their size, as a packed structure would be.
void CopyCueRecords(benchmark::State &state)
{
    const QList<QByteArray> records = CueRecords();
    QByteArray target(records.first().size() + 64, '\0');
    for (auto _ : state) {
        for (const QByteArray &record : records) {
            std::memcpy(target.data(), record.constData(), size_t(record.size()));
            benchmark::DoNotOptimize(target.data());
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * kCues);
}

} // namespace

BENCHMARK(ReadCueRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteCueRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyCueRecords)->Unit(benchmark::kMillisecond);
