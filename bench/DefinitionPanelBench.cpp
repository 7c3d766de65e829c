// The definition panel with a button of 100 and of 1,000 additional rules:
// one keystroke in the name, with the host's refresh (the whole panel filled
// again from the record; goal: 16 ms at 100 rules), and one rule edit that
// asks for a relayout. The rows are kept, so the growth from 100 to 1,000 is
// the refill's own. Reported as min, median and max over repetitions.
#include "PairRatios.h"
#include "WidgetApplication.h"
#include "controls/SuperTextField.h"
#include "editors/RuleRowList.h"
#include "editors/definitions/TriggerPropertiesPanel.h"
#include "rules/view/MVRuleView.h"
#include "show/records/TriggerResource.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <benchmark/benchmark.h>

namespace {

QVariant ButtonWithRules(int count)
{
    auto button = std::make_shared<TriggerResource>(5);
    button->valid = true;
    button->resType = 0;
    for (int n = 0; n < count; ++n) {
        QString text = QStringLiteral("W:111~0#A:501~2~10~30~0~1#T:901~GO %1").arg(n + 1);
        text.replace(u'#', QChar(29)).replace(u'~', QChar(31));
        button->rules << RecordText(text);
    }
    return QVariant::fromValue(ResourcePtr(button));
}

// The panel in a scroll area, as the stations editor holds it, refreshed on DataChanged.
struct HostedPanel
{
    explicit HostedPanel(int rules)
    {
        panel = new TriggerPropertiesPanel(nullptr, nullptr, QStringLiteral("Stage"));
        QObject::connect(panel, &TriggerPropertiesPanel::DataChanged, [this](const ResourcePtr &, bool refresh) {
            if (refresh)
                panel->CopyToFields(QVariant(), true);
        });
        area.resize(640, 800);
        area.setWidget(panel);
        area.show();
        panel->resize(600, panel->height());
        panel->resID = 5;
        panel->CopyToFields(ButtonWithRules(rules), false);
        QCoreApplication::processEvents();
    }
    QScrollArea area;
    TriggerPropertiesPanel *panel;
};

void BM_DefinitionNameKeystroke(benchmark::State &state)
{
    HostedPanel host(int(state.range(0)));
    SuperTextField *name = host.panel->NameField();
    int n = 0;
    for (auto _ : state) {
        // The field's text changes as a keystroke does; the handler and the refill run.
        name->setText(QStringLiteral("Go %1").arg(++n));
        emit name->TextChanged();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_DefinitionNameKeystroke)->Arg(100)->Arg(1000)->Apply(BenchPeers::minMedianMax);

void BM_DefinitionRuleEditWithRelayout(benchmark::State &state)
{
    HostedPanel host(int(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        MVRuleView *view = host.panel->RuleRows()->view(50);
        view->ChangeData(view->rule()->actions.at(0), 1, QStringLiteral("GO %1").arg(++n), true);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_DefinitionRuleEditWithRelayout)->Arg(100)->Arg(1000)->Apply(BenchPeers::minMedianMax);

} // namespace
