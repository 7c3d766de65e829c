// The cue panel with a cue of 100 rules: showing it (CopyToFields, its rows
// given their rules and laid out) after another such cue, after a cue without
// rules, and as a new panel's first record (every row made); and one edit in a
// rule that asks for a relayout, with the host's refresh (goal: 16 ms each). Reported as min,
// median and max over repetitions.
#include "PairRatios.h"
#include "WidgetApplication.h"
#include "editors/cueprops/CuePropertiesPanel.h"
#include "rules/view/MVRuleView.h"
#include "show/records/CueResource.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <algorithm>
#include <memory>
#include <benchmark/benchmark.h>

namespace {

// first: the number of the first rule's script, so that two cues differ in every rule.
QVariant CueOf100Rules(int first = 1)
{
    auto cue = std::make_shared<CueResource>(100);
    cue->valid = true;
    for (int n = 0; n < 100; ++n) {
        QString text = QStringLiteral("W:113~0#A:501~2~10~30~0~1#T:901~GO %1").arg(n + first);
        text.replace(u'#', QChar(29)).replace(u'~', QChar(31));
        cue->rules << RecordText(text);
    }
    return QVariant::fromValue(ResourcePtr(cue));
}

// The panel in a scroll area, as the cues editor holds it, refreshed on DataChanged.
struct HostedPanel
{
    HostedPanel()
    {
        panel = new CuePropertiesPanel(true, nullptr);
        QObject::connect(panel, &CuePropertiesPanel::DataChanged, [this](const ResourcePtr &record, bool refresh) {
            if (refresh)
                panel->CopyToFields(QVariant::fromValue(record), true);
        });
        area.resize(640, 800);
        area.setWidget(panel);
        area.show();
        panel->resize(600, panel->height());
    }
    QScrollArea area;
    CuePropertiesPanel *panel;
};

void BM_ShowACueOf100Rules(benchmark::State &state)
{
    HostedPanel host;
    // Another cue each time, as when the user selects the next row of the list.
    const QVariant cues[] = { CueOf100Rules(1), CueOf100Rules(1000) };
    int n = 0;
    for (auto _ : state) {
        host.panel->CopyToFields(cues[n++ % 2], false);
        // The rows replaced go, the new ones are placed.
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ShowACueOf100Rules)->Apply(BenchPeers::minMedianMax);

// The first cue of 100 rules a new panel shows: every row made.
void BM_FirstShowOf100Rules(benchmark::State &state)
{
    const QVariant cue = CueOf100Rules();
    for (auto _ : state) {
        state.PauseTiming();
        auto host = std::make_unique<HostedPanel>();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        host->panel->CopyToFields(cue, false);
        QCoreApplication::processEvents();
        state.PauseTiming();
        host.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstShowOf100Rules)->Apply(BenchPeers::minMedianMax);

// A cue of 100 rules after one without rules (the rows kept hidden meanwhile).
void BM_ShowACueOf100RulesAfterNone(benchmark::State &state)
{
    HostedPanel host;
    const QVariant cue = CueOf100Rules();
    auto none = std::make_shared<CueResource>(200);
    none->valid = true;
    const QVariant empty = QVariant::fromValue(ResourcePtr(none));
    for (auto _ : state) {
        state.PauseTiming();
        host.panel->CopyToFields(empty, false);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        host.panel->CopyToFields(cue, false);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ShowACueOf100RulesAfterNone)->Apply(BenchPeers::minMedianMax);

void BM_EditARuleWithRelayoutIn100(benchmark::State &state)
{
    HostedPanel host;
    host.panel->CopyToFields(CueOf100Rules(), false);
    QCoreApplication::processEvents();
    int n = 0;
    for (auto _ : state) {
        MVRuleView *view = host.panel->RuleView(50);
        view->ChangeData(view->rule()->actions.at(0), 1, QStringLiteral("GO %1").arg(++n), true);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_EditARuleWithRelayoutIn100)->Apply(BenchPeers::minMedianMax);

} // namespace
