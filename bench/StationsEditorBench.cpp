// The stations editor over a show of 100 stations on Apache's card: showing a
// station of 92 definitions (64 buttons, 16 contacts, 8 outputs, 4 ports) and
// a variable-button station of 1,000 buttons until every row has loaded,
// against curl fetching the same files (goal: at most 1.5); and moving
// between two definitions (goal: 16 ms). Reported as min, median and max.
#include "BenchProcess.h"
#include "BenchPeers.h"
#include "PairRatios.h"
#include "TestEditorHost.h"
#include "WidgetApplication.h"
#include "editor/filequeue/FileQueue.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/lists/MVStationMenu.h"
#include "editors/stations/StationsEditorPanel.h"
#include "show/records/OutputResource.h"
#include "show/records/PortResource.h"
#include "show/records/StationResource.h"
#include "show/records/TriggerResource.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// 10 stations and 100 variable buttons in the once-run.
const int kStations = BenchProcess::work(100, 10);
// This id and the next must stay below kStations, which is 10 in the once-run, or their folders
// would not be made. They must also differ from 1, the empty station that ShowStationVsCurl shows
// between rounds.
constexpr qint64 kFixedStation = 7;
constexpr qint64 kVariableStation = 8;
const int kVariableButtons = BenchProcess::work(1000, 100);

// The bytes of one definition file. WriteShow gives type 0 to the .button files and 1 to the
// .contact files; the id sets both the record's number and its name.
QByteArray Trigger(qint64 id, qint64 type)
{
    TriggerResource trigger(id);
    trigger.valid = true;
    trigger.resType = type;
    trigger.name = QStringLiteral("Definition %1").arg(id);
    return trigger.StringValue();
}

// Every station's settings; station 7 with its 92 definitions, station 8 with
// 1,000 button files. The curl list names what showing station `shown` reads.
QStringList WriteShow(const QString &path, qint64 shown)
{
    QStringList fetched;
    for (int n = 0; n < kStations; ++n) {
        StationResource station(n);
        station.setName(QStringLiteral("Station %1").arg(n));
        station.setDriverID(1);
        station.setStyle(QStringLiteral("Brevond"));
        // The fixed station counts 64 buttons, the variable one is marked by -1, and the rest get
        // 0, so station 1 has no definitions to load.
        station.setButtons(n == kFixedStation ? 64 : (n == kVariableStation ? -1 : 0));
        if (n == kFixedStation) {
            station.setContacts(16);
            station.setOutputs(8);
            station.setPorts(4);
        }
        const QString folder = QStringLiteral("%1/%2/").arg(path).arg(n);
        QDir().mkpath(folder);
        BenchPeers::writeFile(folder + QStringLiteral("station.cfg"), station.StringValue());
        // Each station's settings are written, but only the shown one's go on the curl list, since
        // OpenPanel has waited for the others before any timing starts.
        if (n == shown)
            fetched << QStringLiteral("%1/station.cfg").arg(n);
    }
    // Writes into a folder the loop above has already made, and lists the file only when it
    // belongs to the shown station. For station 7 the list ends with 1 + 64 + 16 + 8 + 4 = 93
    // paths; for station 8 with 1,001, or 101 in the once-run.
    auto add = [&](qint64 station, const QString &file, const QByteArray &bytes) {
        BenchPeers::writeFile(QStringLiteral("%1/%2/").arg(path).arg(station) + file, bytes);
        if (station == shown)
            fetched << QStringLiteral("%1/").arg(station) + file;
    };
    for (int b = 1; b <= 64; ++b)
        add(kFixedStation, QStringLiteral("%1.button").arg(b), Trigger(b, 0));
    for (int c = 1; c <= 16; ++c)
        add(kFixedStation, QStringLiteral("%1.contact").arg(c), Trigger(c, 1));
    for (int o = 1; o <= 8; ++o)
        add(kFixedStation, QStringLiteral("%1.output").arg(o), OutputResource(o).StringValue());
    for (int p = 1; p <= 4; ++p)
        add(kFixedStation, QStringLiteral("%1.port").arg(p), PortResource(p).StringValue());
    for (int b = 1; b <= kVariableButtons; ++b)
        add(kVariableStation, QStringLiteral("%1.button").arg(b), Trigger(b, 0));
    return fetched;
}

// True once the list holds exactly the expected number of loaded records and nothing is still on
// its way. The callers poll it through waitFor.
bool AllLoaded(StationsEditorPanel &panel, int definitions)
{
    MVResourceListBox *list = panel.NavigationList();
    // Checked before the rows: with 0 definitions expected, a list that is still empty because its
    // listing is pending would otherwise count as finished.
    if (!panel.fileQueue()->idle() || panel.buttonListingPending())
        return false;
    int loaded = 0;
    for (int row = 0; row < list->RowCount(); ++row) {
        const auto data = list->RowData(row).value<MVResourceListRowDataRef>();
        // Rows without a record are passed over and not counted, so `definitions` is the number of
        // records and not of rows.
        if (!data || !data->res)
            continue;
        // One stale or loading row is enough to keep waiting, whatever the count has reached.
        if (data->dirty || data->loading)
            return false;
        ++loaded;
    }
    return loaded == definitions;
}

struct StationsCard : BenchPeers::RecordFolderCard
{
    // The lambda holds `shown` by value, so it does not depend on the constructor's argument still
    // being there when it is called.
    explicit StationsCard(qint64 shown)
        : RecordFolderCard(QStringLiteral("shows/Gala/stations"),
                           [shown](const QString &path) { return WriteShow(path, shown); })
    { }
};

// The panel active on the show, every station's settings read.
std::unique_ptr<StationsEditorPanel> OpenPanel(StationsCard &card, TestEditorHost &host)
{
    auto panel = std::make_unique<StationsEditorPanel>();
    panel->resize(1000, 700);
    panel->show();
    panel->setMorvantis(&card.device);
    panel->setEditorWindow(&host);
    panel->NotifyPanelDidBecomeActive();
    BenchPeers::waitFor([&] {
        MVStationMenu *menu = panel->StationMenu();
        // The count comes first: an empty or half-filled menu may have no dirty row and would pass
        // the loop below too early.
        if (menu->count() < kStations)
            return false;
        for (int row = 0; row < menu->count(); ++row)
            if (menu->rowData(row)->dirty)
                return false;
        return true;
    });
    return panel;
}

// Times the panel and curl in pairs over the same files and reports their ratio. `definitions`
// must equal the number of definition files WriteShow makes for the station, or AllLoaded does not
// come true.
void ShowStationVsCurl(benchmark::State &state, qint64 station, int definitions)
{
    // Needed before the panel is made, as Qt widgets cannot be built without an application
    // object.
    BenchPeers::ensureApplication();
    StationsCard card(station);
    if (!card.apache.running()) {
        state.SkipWithError("Apache did not start");
        return;
    }
    TestEditorHost host(&card.device, QStringLiteral("shows/Gala/"));
    // Declared after the card and the host, so it is destroyed before them; it was given pointers
    // to both.
    std::unique_ptr<StationsEditorPanel> panel = OpenPanel(card, host);
    BenchPeers::PairRatios ratios;
    BenchPeers::AlternatingPairs pairs;
    bool loaded = true;
    for (auto _ : state) {
        const auto [ours, theirs] = pairs.run(
            [&] {
                // Another station first, so the shown one is built from empty each round.
                panel->StationMenu()->SelectRowWithID(1);
                // Station 1 has no definitions, so the wait is for 0 loaded records. It ends
                // before the timer starts, which keeps the clearing out of the figure.
                panel->ShowStation(1);
                BenchPeers::waitFor([&] { return AllLoaded(*panel, 0); });
                QElapsedTimer timer;
                timer.start();
                panel->StationMenu()->SelectRowWithID(station);
                panel->ShowStation(station);
                // Kept outside the lambda because the lambda returns only the seconds; the loop
                // reads it once the pair has run.
                loaded = BenchPeers::waitFor([&] { return AllLoaded(*panel, definitions); });
                return double(timer.nsecsElapsed()) / 1e9;
            },
            [&] { return card.curlFetchAllSeconds(); });
        // A round whose wait failed is not added to the ratios. The break, unlike a return, still
        // lets the report below run over the pairs gathered so far.
        if (!loaded) {
            state.SkipWithError("the station's rows did not all load");
            break;
        }
        // A negative time is how the curl side tells of a failure.
        if (theirs < 0) {
            state.SkipWithError("curl failed");
            break;
        }
        ratios.add(ours, theirs);
    }
    ratios.report(state, "ratio");
}

void BM_StationsShowStation92Definitions(benchmark::State &state)
{
    // 92 is 64 + 16 + 8 + 4, the files WriteShow adds for this station; change both together.
    ShowStationVsCurl(state, kFixedStation, 92);
}
BENCHMARK(BM_StationsShowStation92Definitions)->Iterations(BenchProcess::times(10))->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StationsShowVariableStation1000Buttons(benchmark::State &state)
{
    // The count follows kVariableButtons, so the once-run loads 100 buttons in spite of the name.
    ShowStationVsCurl(state, kVariableStation, kVariableButtons);
}
// Wall-clock time is used because much of a round is spent waiting on the server and on curl,
// which this thread's CPU time would not show.
BENCHMARK(BM_StationsShowVariableStation1000Buttons)
    ->Iterations(BenchProcess::times(5))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Moving between two loaded definitions: the selection shows the other sub-panel
// (a contact, then an output), and its fresh copy is asked for.
void BM_StationsMoveBetweenDefinitions(benchmark::State &state)
{
    BenchPeers::ensureApplication();
    StationsCard card(kFixedStation);
    if (!card.apache.running()) {
        state.SkipWithError("Apache did not start");
        return;
    }
    TestEditorHost host(&card.device, QStringLiteral("shows/Gala/"));
    std::unique_ptr<StationsEditorPanel> panel = OpenPanel(card, host);
    panel->StationMenu()->SelectRowWithID(kFixedStation);
    panel->ShowStation(kFixedStation);
    // The loading is finished before the loop, so the moves are between definitions already
    // loaded.
    BenchPeers::waitFor([&] { return AllLoaded(*panel, 92); });
    MVResourceListBox *list = panel->NavigationList();
    // Adding 1 steps from the row whose name starts with "-Contact" to the row after it: found at
    // row 65, it gives 66. The output row is found the same way.
    const int contact = list->FindRowByNameStartsWith(QStringLiteral("-Contact"), 0) + 1;
    const int output = list->FindRowByNameStartsWith(QStringLiteral("-Output"), 0) + 1;
    bool toContact = true;
    for (auto _ : state) {
        list->setSelectedRow(toContact ? contact : output);
        // Emitted by hand after the row is set, so that whatever listens for a user's choice runs
        // within the timed move.
        emit list->UserChanged();
        // Runs the events the move has posted, so their work is part of the measured time.
        QCoreApplication::processEvents();
        // Each pass picks the other row, so no pass selects the row that is already selected.
        toContact = !toContact;
    }
}
BENCHMARK(BM_StationsMoveBetweenDefinitions)
    ->Iterations(BenchProcess::times(50))
    ->Repetitions(BenchProcess::repeats(5))
    ->Unit(benchmark::kMillisecond)
    ->Apply(BenchPeers::minMedianMax);

} // namespace
