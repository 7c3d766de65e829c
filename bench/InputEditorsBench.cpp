// Folders of 100, 1,000 and 5,000 MIDI events: listed and read lazily by the
// MIDI events editor from Apache, against curl fetching the same files over
// one connection (goal: a ratio of at most 1.5 at each size). No row is
// selected while the rows arrive.
#include "BenchProcess.h"
#include "BenchPeers.h"
#include "PanelLoadingVsCurl.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/inputs/MIDIEditorPanel.h"
#include "show/records/MIDIResource.h"

#include <benchmark/benchmark.h>

namespace {

QStringList WriteEvents(const QString &folder, int count)
{
    QDir().mkpath(folder);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        MIDIResource event;
        event.valid = true;
        event.resID = i + 1;
        event.channel = quint8(i % 17);
        event.data1 = quint8(i % 128);
        event.name = QStringLiteral("Event %1").arg(i + 1);
        event.action = QStringLiteral("Playback 1; Cue %1 Go").arg(i + 1);
        names << event.FileName();
        BenchPeers::writeFile(folder + QLatin1Char('/') + names.last(), event.StringValue());
    }
    return names;
}

template<int Count> void MIDILoadingVsCurl(benchmark::State &state)
{
    static BenchPeers::RecordFolderCard card(QStringLiteral("shows/Gala/midi"),
                                             [](const QString &path) { return WriteEvents(path, Count); });
    BenchPeers::PanelLoadingVsCurl<MIDIEditorPanel>(
        state, card, Count, "not every event was read", [] { return std::make_unique<MIDIEditorPanel>(); },
        [](MIDIEditorPanel &panel) -> const char * {
            return panel.ObjectList()->selectedRow() >= 0 ? "a row was selected while the rows arrived" : nullptr;
        });
}

} // namespace

BENCHMARK(MIDILoadingVsCurl<100>)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(3));
BENCHMARK(MIDILoadingVsCurl<1000>)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(3));
BENCHMARK(MIDILoadingVsCurl<5000>)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(3));
