// The General settings at the speed of a click: switching between the six
// topics over a show.cfg of 512 playbacks, from the row's press to the new
// topic filled (goal at most 16 ms); and the Indicators topic flashing its
// nine swatches on one blink tick: paints per tick against the swatches whose
// lit state changed (goal: no others), and heap allocations of the tick
// (goal none).
#include "BenchProcess.h"
#include "Allocations.h"
#include "OfflineSettingsItem.h"
#include "WidgetApplication.h"
#include "controls/SuperPopupMenu.h"
#include "controls/drawing/BlinkClock.h"
#include "editor/panels/EditorPanelScrollContainer.h"
#include "pickers/colors/ColorPropertyButton.h"
#include "settings/general/ConsoleSettingsPanel.h"
#include "settings/general/GeneralEditorPanel.h"
#include "settings/general/StationEditorPanel.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kPlaybacks = 512;

QByteArray Show()
{
    QByteArray text = "dmx = {\n  playbackCount = " + QByteArray::number(kPlaybacks) + ";\n  playbacks = (\n";
    for (int n = 0; n < kPlaybacks; ++n)
        text += "    { name = \"Playback " + QByteArray::number(n + 1) + "\"; },\n";
    text.chop(2);
    text += "\n  );\n};\ndravish = {\n  protocol = 2;\n  defaultPlayback = 7;\n};\n"
            "astro = {\n  latitude = 51.5074;\n  longitude = -0.1278;\n};\n";
    return text;
}

struct Settings : OfflineSettingsItem<GeneralEditorPanel>
{
    explicit Settings(const QString &topic = QString())
        : OfflineSettingsItem(Show(), [topic](EditorPages &pages) { pages.lastGeneralPanelName = topic; })
    { }
    // The topic of the row is shown and has its values.
    bool filled(int row)
    {
        MVEditorPanel *page = panel->ScrollView()->currentPanel();
        if (!page || page != panel->page() || panel->SettingListBox()->selectedRow() != row)
            return false;
        if (auto *console = qobject_cast<ConsoleSettingsPanel *>(page))
            return console->mode() == 1 || console->DefaultPlaybackPopup()->count() == kPlaybacks + 2;
        return true;
    }
};

void BM_SwitchGeneralTopics(benchmark::State &state)
{
    Settings settings;
    if (!settings.ok) {
        state.SkipWithError("the general settings did not open");
        return;
    }
    int next = 0;
    for (auto _ : state) {
        const int row = next++ % 6;
        settings.press(row);
        if (!BenchPeers::waitFor([&] { return settings.filled(row); }, 30000)) {
            state.SkipWithError("a topic was not filled");
            return;
        }
    }
}
BENCHMARK(BM_SwitchGeneralTopics)->Apply(BenchPeers::minMedianMax)->Iterations(BenchProcess::times(60));

// Counts the paints each swatch receives.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    long paints = 0;
};

void BM_FlashNineIndicators(benchmark::State &state)
{
    BlinkClock &clock = BlinkClock::instance();
    clock.setManual(true);
    clock.setPhase(0);
    Settings settings(QStringLiteral("Indicators"));
    auto *page = qobject_cast<StationEditorPanel *>(settings.panel->page());
    if (!settings.ok || !page) {
        state.SkipWithError("the indicators did not open");
        clock.setManual(false);
        return;
    }
    PaintCounter counter;
    for (int i = 0; i < StationEditorPanel::kIndicatorCount; ++i)
        page->indicator(i)->installEventFilter(&counter);
    // One flash cycle first: the swatches' first paints are behind.
    for (int step = 0; step < BlinkClock::kPhases; ++step) {
        clock.Step();
        QCoreApplication::processEvents();
    }
    long allocations = 0;
    long changed = 0;
    long paints = 0;
    long ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::array<bool, StationEditorPanel::kIndicatorCount> before {};
        for (int i = 0; i < StationEditorPanel::kIndicatorCount; ++i)
            before[size_t(i)] = page->indicator(i)->blink(0);
        counter.paints = 0;
        state.ResumeTiming();
        const long allocated = BenchAllocations();
        clock.Step();
        allocations += BenchAllocations() - allocated;
        // The paints the step asked for.
        QCoreApplication::processEvents();
        state.PauseTiming();
        long tickChanged = 0;
        for (int i = 0; i < StationEditorPanel::kIndicatorCount; ++i)
            tickChanged += page->indicator(i)->blink(0) != before[size_t(i)];
        changed += tickChanged;
        paints += counter.paints;
        ++ticks;
        state.ResumeTiming();
    }
    state.counters["paints_per_tick"] = double(paints) / double(ticks);
    state.counters["changed_per_tick"] = double(changed) / double(ticks);
    state.counters["allocations_per_tick"] = double(allocations) / double(ticks);
    // With the default patterns some swatch changes on every tick (User 4 alternates).
    state.counters["allocations_per_changed_swatch"] = changed ? double(allocations) / double(changed) : 0;
    if (paints > changed)
        state.SkipWithError("a swatch whose lit state stayed was painted");
    clock.setManual(false);
}
BENCHMARK(BM_FlashNineIndicators)->Apply(BenchPeers::minMedianMax)->Iterations(BenchProcess::times(80))->Unit(benchmark::kMicrosecond);

} // namespace
