// A macros folder of 500 records: listed and read lazily, one request after
// another, by the macros editor from Apache, against curl fetching the same
// 500 files as plain GETs (goal: a ratio of at most 1.5).
#include "BenchProcess.h"
#include "BenchPeers.h"
#include "PairRatios.h"
#include "PanelLoadingVsCurl.h"
#include "TestEditorHost.h"
#include "WidgetApplication.h"
#include "device/controller/Morvantis.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/functions/MacrosEditorPanel.h"
#include "show/records/MacroResource.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kMacros = 500;

// Macros of a few script lines, every seventh disabled; their file names, in order.
QStringList WriteMacros(const QString &folder)
{
    QStringList names;
    for (int id = 1; id <= kMacros; ++id) {
        MacroResource macro(id);
        macro.valid = true;
        macro.enabled = id % 7 != 0;
        macro.showInMenu = id % 2;
        macro.name = QStringLiteral("Macro %1").arg(id);
        macro.action = QStringLiteral("Playback 1 Cue %1 Go\nPlayback 2 Clear\nChannel %1 @ 50").arg(id);
        macro.note = QStringLiteral("Scene %1").arg(id);
        names << QStringLiteral("%1.macro").arg(id);
        BenchPeers::writeFile(folder + QLatin1Char('/') + names.last(), macro.StringValue());
    }
    return names;
}

void MacrosLoading500VsCurl(benchmark::State &state)
{
    static BenchPeers::RecordFolderCard card(QStringLiteral("shows/Gala/macros"), WriteMacros);
    BenchPeers::PanelLoadingVsCurl<MacrosEditorPanel>(
        state, card, kMacros, "not every macro was read", [] { return std::make_unique<MacrosEditorPanel>(); },
        [](MacrosEditorPanel &panel) -> const char * {
            return panel.ObjectList()->CellText(kMacros - 1, 2) == QStringLiteral("Macro %1").arg(kMacros)
                       ? nullptr
                       : "the last macro's name is missing";
        });
}

} // namespace

BENCHMARK(MacrosLoading500VsCurl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(9));
