// The cue panel with a cue of 100 rules: showing it (CopyToFields, its rows
// built and laid out) and one edit in a rule that asks for a relayout, with the
// host's refresh that rebuilds the rows (goal: 16 ms each). Reported as min,
// median and max over repetitions.
#include "WidgetApplication.h"
#include "editors/cueprops/CuePropertiesPanel.h"
#include "rules/view/MVRuleView.h"
#include "show/records/CueResource.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

void MinMedianMax(benchmark::internal::Benchmark *bench)
{
    bench->Repetitions(7)
        ->ComputeStatistics("min", [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); })
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
}

QVariant CueOf100Rules()
{
    auto cue = std::make_shared<CueResource>(100);
    cue->valid = true;
    for (int n = 0; n < 100; ++n) {
        QString text = QStringLiteral("W:113~0#A:501~2~10~30~0~1#T:901~GO %1").arg(n + 1);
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
    const QVariant cue = CueOf100Rules();
    for (auto _ : state) {
        host.panel->CopyToFields(cue, false);
        // The rows replaced go, the new ones are placed.
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ShowACueOf100Rules)->Apply(MinMedianMax);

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
BENCHMARK(BM_EditARuleWithRelayoutIn100)->Apply(MinMedianMax);

} // namespace
