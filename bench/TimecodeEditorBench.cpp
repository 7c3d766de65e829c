// Folders of 100, 1,000 and 5,000 timecode events: listed and read lazily by
// the timecode events editor from Apache, against curl fetching the same
// files over one connection (goal: a ratio of at most 1.5 at each size).
#include "BenchProcess.h"
#include "BenchPeers.h"
#include "PanelLoadingVsCurl.h"
#include "editors/timecode/TimecodeEditorPanel.h"
#include "show/records/TimecodeResource.h"

#include <benchmark/benchmark.h>

namespace {

// count events a second apart from 01:00:00:00; their file names, in order.
QStringList WriteEvents(const QString &folder, int count)
{
    QDir().mkpath(folder);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        TimecodeResource event;
        event.valid = true;
        event.resID = 1000000 + (i / 60) * 10000 + (i % 60) * 100;
        event.name = QStringLiteral("Event %1").arg(i + 1);
        event.action = QStringLiteral("Playback 1; Cue %1 Go").arg(i + 1);
        names << event.FileName();
        BenchPeers::writeFile(folder + QLatin1Char('/') + names.last(), event.StringValue());
    }
    return names;
}

template<int Count> void TimecodeLoadingVsCurl(benchmark::State &state)
{
    static BenchPeers::RecordFolderCard card(QStringLiteral("shows/Gala/timecode"),
                                             [](const QString &path) { return WriteEvents(path, Count); });
    BenchPeers::PanelLoadingVsCurl<TimecodeEditorPanel>(
        state, card, Count, "not every event was read", [] { return std::make_unique<TimecodeEditorPanel>(); },
        [](TimecodeEditorPanel &) -> const char * { return nullptr; });
}

} // namespace

BENCHMARK(TimecodeLoadingVsCurl<100>)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(3));
BENCHMARK(TimecodeLoadingVsCurl<1000>)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(3));
BENCHMARK(TimecodeLoadingVsCurl<5000>)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(3));
