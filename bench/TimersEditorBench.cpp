// A timers folder of 1,000 records: listed, read lazily and summed up in the
// Details column by the timers editor from Apache, against curl fetching the
// same 1,000 files over one connection (goal: a ratio of at most 1.5); and
// selecting another timer, its three sub-panels filled and stacked again
// (goal: at most 16 ms).
#include "BenchProcess.h"
#include "BenchPeers.h"
#include "PairRatios.h"
#include "PanelLoadingVsCurl.h"
#include "TestEditorHost.h"
#include "WidgetApplication.h"
#include "device/controller/Morvantis.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/timers/TimersEditorPanel.h"
#include "show/records/TimerResource.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// 100 in the once-run.
const int kTimers = BenchProcess::work(1000, 100);

// Every kind of timer in turn, on every kind of days; their file names, in order.
QStringList WriteTimers(const QString &folder)
{
    QDir().mkpath(folder);
    QStringList names;
    for (int id = 1; id <= kTimers; ++id) {
        TimerResource timer(id);
        timer.enabled = id % 7 ? 1 : 0;
        timer.name = QStringLiteral("Timer %1").arg(id);
        timer.time = (id * 97) % 86400;
        timer.offType = id % 4 == 0 ? 0 : id % 4;
        timer.offTime = 3600;
        timer.repeatSeconds = qint16(id % 3 == 0 ? 30 : (id % 5 == 0 ? -1 : 0));
        timer.hourlySchedule = { 0, 900, 1800 };
        timer.dayType = id % 3;
        timer.day1_dotw = 0x54;
        timer.day1_months = 0xFFF0;
        timer.day1_days = 0xFFFFFFFE;
        timer.day1_year = 0xFFFFFFFF;
        timer.fn = { 1, 51 };
        timer.target = { 3, 0 };
        timer.param1 = { QStringLiteral("150"), QStringLiteral("Playback 1; Clear") };
        names << QStringLiteral("%1.timer").arg(id);
        BenchPeers::writeFile(folder + QLatin1Char('/') + names.last(), timer.StringValue());
    }
    return names;
}

bool AllRead(TimersEditorPanel &panel)
{
    return BenchPeers::allRead(panel.ObjectList(), kTimers);
}

void TimersLoading1000VsCurl(benchmark::State &state)
{
    static BenchPeers::RecordFolderCard card(QStringLiteral("shows/Gala/timers"), WriteTimers);
    BenchPeers::PanelLoadingVsCurl<TimersEditorPanel>(
        state, card, kTimers, "not every timer was read", [] { return std::make_unique<TimersEditorPanel>(); },
        [](TimersEditorPanel &) -> const char * { return nullptr; });
}

// An offline folder of 1,000 read timers in a shown panel.
struct Shown
{
    Shown()
        : host(&controller, show.path() + QLatin1Char('/'))
    {
        WriteTimers(show.filePath(QStringLiteral("timers")));
        controller.isRealDevice = false;
        controller.localFile = show.path();
        panel.setMorvantis(&controller);
        panel.setEditorWindow(&host);
        panel.resize(720, 760);
        panel.show();
        panel.NotifyPanelDidBecomeActive();
        ready = BenchPeers::waitFor([&] { return AllRead(panel); });
    }
    QTemporaryDir show;
    Morvantis controller;
    TestEditorHost host;
    TimersEditorPanel panel;
    bool ready = false;
};

void TimersSelection1000(benchmark::State &state)
{
    static Shown shown;
    if (!shown.ready) {
        state.SkipWithError("the timers were not read");
        return;
    }
    MVResourceListBox *list = shown.panel.ObjectList();
    int row = 0;
    for (auto _ : state) {
        // The user's selection: the three sub-panels filled, then stacked again.
        list->setSelectedRow(row);
        emit list->UserChanged();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
        row = (row + 397) % kTimers;
    }
    state.SetLabel("goal: at most 16 ms");
}

} // namespace

BENCHMARK(TimersLoading1000VsCurl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(3));
BENCHMARK(TimersSelection1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(50));
