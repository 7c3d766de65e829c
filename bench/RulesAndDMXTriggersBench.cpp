// Global rules and DMX triggers folders of 100, 1,000 and 5,000 records:
// listed and read lazily by their editors from Apache, against curl fetching
// the same files over one connection (goal: a ratio of at most 1.5; the
// growth shows in the figures of each count); and a screen of the rules list
// at 5,000 scrolled and painted with its summaries (goal: at most 16 ms).
#include "BenchProcess.h"
#include "BenchPeers.h"
#include "PairRatios.h"
#include "PanelLoadingVsCurl.h"
#include "TestEditorHost.h"
#include "WidgetApplication.h"
#include "device/controller/Morvantis.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/dmxtriggers/DMXTriggersEditorPanel.h"
#include "editors/globalrules/RulesEditorPanel.h"
#include "show/records/DMXTrigResource.h"
#include "show/records/RuleResource.h"

#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {

// Rules of one to three actions, some with conditions.
QString RuleTextFor(int id)
{
    // The text has three sections parted by character 29: the W entry, the A entries and the T
    // entries. Character 30 parts the entries of a section, 31 an entry from its parameter. Id 3
    // gets two A and one T; id 5 gets no A and three T.
    QString text = QStringLiteral("W:102") + QChar(31) + QStringLiteral("1") + QChar(29);
    if (id % 3 == 0)
        text += QStringLiteral("A:501") + QChar(30) + QStringLiteral("A:502");
    // Added even when the section before it is empty, so that the T entries stay in the third
    // section.
    text += QChar(29);
    for (int i = 0; i <= id % 3; ++i)
        text += (i ? QString(QChar(30)) : QString()) + QStringLiteral("T:901") + QChar(31)
            + QStringLiteral("Playback %1; Cue %2 Go").arg(i + 1).arg(id);
    return text;
}

// Gives back the writer instead of writing at once, so that a card can call it with its own
// folder. The count is captured by value and still holds after this function has returned.
std::function<QStringList(const QString &)> WriteRules(int count)
{
    return [count](const QString &folder) {
        QStringList names;
        for (int id = 1; id <= count; ++id) {
            RuleResource rule(id);
            rule.name = QStringLiteral("Rule %1").arg(id);
            rule.ruleStr = RuleTextFor(id);
            names << QStringLiteral("%1.rule").arg(id);
            BenchPeers::writeFile(folder + QLatin1Char('/') + names.last(), rule.StringValue());
        }
        return names;
    };
}

std::function<QStringList(const QString &)> WriteTriggers(int count)
{
    return [count](const QString &folder) {
        QStringList names;
        for (int id = 1; id <= count; ++id) {
            DMXTrigResource trigger;
            trigger.resID = id;
            trigger.name = QStringLiteral("Trigger %1").arg(id);
            // The remainders spread the records over modes 0 to 2, channels 0 to 511 and playbacks
            // 0 to 31: id 1000 gets mode 1, channel 488, playback 8 and Button 0 On.
            trigger.mode = id % 3;
            trigger.channel = id % 512;
            trigger.playback = id % 32;
            trigger.action = QStringLiteral("Button %1 On").arg(id % 10);
            trigger.delay = 100;
            if (trigger.mode == DMXTrigResource::EnterExitRange)
                trigger.rules = { RuleTextFor(id) };
            names << QStringLiteral("%1.dmxtrig").arg(id);
            BenchPeers::writeFile(folder + QLatin1Char('/') + names.last(), trigger.StringValue());
        }
        return names;
    };
}

// The map of cards is static in a template, so each panel type has its own: rules and triggers of
// the same count do not share a card. write is used the first time a count comes up and must write
// that many records; later calls get the card already made.
template <typename Panel>
void Loading(benchmark::State &state, const char *folder, const std::function<QStringList(const QString &)> &write)
{
    const int count = int(state.range(0));
    // One card per count, kept for the run.
    static std::map<int, std::unique_ptr<BenchPeers::RecordFolderCard>> cards;
    auto &card = cards[count];
    if (!card)
        card = std::make_unique<BenchPeers::RecordFolderCard>(QStringLiteral("shows/Gala/") + QLatin1String(folder),
                                                              write);
    BenchPeers::PanelLoadingVsCurl<Panel>(
        state, *card, count, "not every record was read", [] { return std::make_unique<Panel>(); },
        [](Panel &) -> const char * { return nullptr; });
}

void RulesLoadingVsCurl(benchmark::State &state)
{
    Loading<RulesEditorPanel>(state, "rules", WriteRules(int(state.range(0))));
}

void DMXTriggersLoadingVsCurl(benchmark::State &state)
{
    Loading<DMXTriggersEditorPanel>(state, "dmxtriggers", WriteTriggers(int(state.range(0))));
}

// An offline folder of 5,000 read rules in a shown panel (200 in the once-run).
struct ShownRules
{
    const int kRules = BenchProcess::work(5000, 200);
    // host takes the controller's address and the path of show, so both are declared before it.
    // The panel is made active after it has its controller, host and size; ready stays false if
    // the wait ends before the rules are read.
    ShownRules()
        : host(&controller, show.path() + QLatin1Char('/'))
    {
        const QString folder = show.filePath(QStringLiteral("rules"));
        QDir().mkpath(folder);
        WriteRules(kRules)(folder);
        controller.isRealDevice = false;
        controller.localFile = show.path();
        panel.setMorvantis(&controller);
        panel.setEditorWindow(&host);
        panel.resize(720, 760);
        panel.show();
        panel.NotifyPanelDidBecomeActive();
        ready = BenchPeers::waitFor([&] { return BenchPeers::allRead(panel.ObjectList(), kRules); });
    }
    QTemporaryDir show;
    Morvantis controller;
    TestEditorHost host;
    RulesEditorPanel panel;
    bool ready = false;
};

void RulesScrollAScreen5000(benchmark::State &state)
{
    static ShownRules shown;
    if (!shown.ready) {
        state.SkipWithError("the rules were not read");
        return;
    }
    QScrollBar *bar = shown.panel.ObjectList()->verticalScrollBar();
    for (auto _ : state) {
        // Moves on by a page and wraps at the end: with a maximum of 1,000 and a page of 300 the
        // values run 0, 300, 600, 900, 200. qMax avoids a remainder by zero when the list fits its
        // view and the maximum is 0.
        bar->setValue((bar->value() + bar->pageStep()) % qMax(1, bar->maximum()));
        // repaint() paints before it returns, so the painting falls inside the timing; update()
        // would just queue it.
        shown.panel.ObjectList()->viewport()->repaint();
    }
    state.SetLabel("goal: at most 16 ms");
}

} // namespace

BENCHMARK(RulesLoadingVsCurl)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(3));
BENCHMARK(DMXTriggersLoadingVsCurl)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(BenchProcess::times(3));
BENCHMARK(RulesScrollAScreen5000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(50));
