// The station properties panel: one keystroke in the station name, with the
// host's refresh (DataChanged, then the whole form of about 70 controls in six
// bands filled again from the record; goal: at most 16 ms). A Brevond station
// shows the colour, buttons and address bands; a custom one the layout band.
// Reported as min, median and max over repetitions, with the count of
// controls filled.
#include "PairRatios.h"
#include "WidgetApplication.h"
#include "controls/SuperTextField.h"
#include "controls/containers/CollapseGroup.h"
#include "editor/lists/ResourceListBox.h"
#include "editors/stations/StationPropertiesPanel.h"
#include "show/records/StationResource.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <benchmark/benchmark.h>

namespace {

// The panel in a scroll area, as the stations editor holds it, refreshed on DataChanged.
struct HostedStation
{
    HostedStation(qint64 driver, const QString &style)
    {
        panel = new StationPropertiesPanel(nullptr, nullptr);
        QObject::connect(panel, &StationPropertiesPanel::DataChanged, [this](const ResourcePtr &, bool refresh) {
            if (refresh) {
                ++refills;
                panel->CopyToFields(QVariant(), true);
            }
        });
        area.resize(440, 800);
        area.setWidget(panel);
        area.show();
        auto station = std::make_shared<StationResource>(3);
        station->valid = true;
        station->setDriverID(driver);
        station->setStyle(style);
        station->setName(QStringLiteral("Lobby panel"));
        station->setButtons(4);
        panel->stationID = 3;
        panel->CopyToFields(ResourceListBox::RowResource(station), false);
        QCoreApplication::processEvents();
    }
    // The form's controls the refill goes over: every widget inside the panel
    // (captions, fields, menus, boxes, buttons, colour wells, help regions, bands).
    int controls() const { return int(panel->findChildren<QWidget *>().size()); }
    int bands() const { return int(panel->findChildren<CollapseGroup *>().size()); }
    QScrollArea area;
    StationPropertiesPanel *panel;
    qint64 refills = 0;
};

void StationNameKeystroke(benchmark::State &state, qint64 driver, const QString &style)
{
    HostedStation host(driver, style);
    SuperTextField *name = host.panel->NameField();
    int n = 0;
    for (auto _ : state) {
        // The field's text changes as a keystroke does (the field reports it); the handler and the refill run.
        name->setText(QStringLiteral("Lobby %1").arg(++n));
        QCoreApplication::processEvents();
    }
    // One refill a keystroke: the measured work is the whole of it.
    state.counters["refillsPerKeystroke"] = double(host.refills) / double(std::max<qint64>(1, n));
    state.counters["controls"] = host.controls();
    state.counters["bands"] = host.bands();
}

void BM_StationNameKeystrokeBrevond(benchmark::State &state)
{
    StationNameKeystroke(state, 1, QStringLiteral("Brevond"));
}
BENCHMARK(BM_StationNameKeystrokeBrevond)->Apply(BenchPeers::minMedianMax);

void BM_StationNameKeystrokeCustom(benchmark::State &state)
{
    StationNameKeystroke(state, 4, QStringLiteral("custom"));
}
BENCHMARK(BM_StationNameKeystrokeCustom)->Apply(BenchPeers::minMedianMax);

} // namespace
