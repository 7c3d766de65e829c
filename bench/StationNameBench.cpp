// The station properties panel: one keystroke in the station name, with the
// host's refresh (DataChanged, then the whole form of about 70 controls in six
// bands filled again from the record; goal: at most 16 ms). A Brevond station
// shows the colour, buttons and address bands; a custom one the layout band.
// Reported as min, median and max over repetitions, with the count of
// controls filled.
#include "PairRatios.h"
#include "WidgetApplication.h"
#include "controls/SuperTextField.h"
#include "editor/lists/ResourceListBox.h"
#include "editors/stations/StationPropertiesPanel.h"
#include "show/records/StationResource.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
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
            if (refresh)
                panel->CopyToFields(QVariant(), true);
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
    // The form's controls the refill sets: fields, menus, boxes and buttons.
    int controls() const
    {
        return int(panel->findChildren<QLineEdit *>().size() + panel->findChildren<QComboBox *>().size()
                   + panel->findChildren<QAbstractButton *>().size());
    }
    QScrollArea area;
    StationPropertiesPanel *panel;
};

void StationNameKeystroke(benchmark::State &state, qint64 driver, const QString &style)
{
    HostedStation host(driver, style);
    SuperTextField *name = host.panel->NameField();
    int n = 0;
    for (auto _ : state) {
        // The field's text changes as a keystroke does; the handler and the refill run.
        name->setText(QStringLiteral("Lobby %1").arg(++n));
        emit name->TextChanged();
        QCoreApplication::processEvents();
    }
    state.counters["controls"] = host.controls();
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
