// A timers folder of 1,000 records: listed, read lazily and summed up in the
// Details column by the timers editor from Apache, against curl fetching the
// same 1,000 files over one connection (goal: a ratio of at most 1.5); and
// selecting another timer, its three sub-panels filled and stacked again
// (goal: at most 16 ms).
#include "BenchPeers.h"
#include "PairRatios.h"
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

constexpr int kTimers = 1000;

bool WaitFor(const std::function<bool()> &condition, int timeoutMs = 300000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// Every kind of timer in turn, on every kind of days.
void WriteTimers(const QString &folder)
{
    QDir().mkpath(folder);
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
        BenchPeers::writeFile(QStringLiteral("%1/%2.timer").arg(folder).arg(id), timer.StringValue());
    }
}

bool AllRead(TimersEditorPanel &panel)
{
    MVResourceListBox *list = panel.ObjectList();
    if (list->RowCount() != kTimers)
        return false;
    for (int row = list->RowCount() - 1; row >= 0; --row)
        if (list->rowData(row)->dirty)
            return false;
    return true;
}

struct Card
{
    Card()
    {
        WriteTimers(apache.davFolder() + QStringLiteral("/shows/Gala/timers"));
        QStringList lines;
        for (int id = 1; id <= kTimers; ++id)
            lines << QStringLiteral("url = \"%1\"\noutput = \"/dev/null\"")
                         .arg(apache.url(QStringLiteral("shows/Gala/timers/%1.timer").arg(id)));
        BenchPeers::writeFile(config.filePath(QStringLiteral("urls")), lines.join(QLatin1Char('\n')).toUtf8());
        device.ipAddress->setValue(QStringLiteral("127.0.0.1:%1").arg(apache.port()));
    }
    BenchPeers::Apache apache;
    QTemporaryDir config;
    Morvantis device;
};

void TimersLoading1000VsCurl(benchmark::State &state)
{
    static Card card;
    if (!card.apache.running()) {
        state.SkipWithError("Apache did not start");
        return;
    }
    TestEditorHost host(&card.device, QStringLiteral("shows/Gala/"));
    BenchPeers::PairRatios ratios;
    for (auto _ : state) {
        TimersEditorPanel panel;
        panel.setMorvantis(&card.device);
        panel.setEditorWindow(&host);
        QElapsedTimer timer;
        timer.start();
        panel.NotifyPanelDidBecomeActive();
        if (!WaitFor([&] { return AllRead(panel); })) {
            state.SkipWithError("not every timer was read");
            break;
        }
        const double ours = double(timer.nsecsElapsed()) / 1e9;
        QElapsedTimer curlTimer;
        curlTimer.start();
        QProcess curl;
        curl.start(QStringLiteral("curl"), { QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("-K"),
                                             card.config.filePath(QStringLiteral("urls")) });
        if (!curl.waitForFinished(300000) || curl.exitCode() != 0) {
            state.SkipWithError("curl failed");
            break;
        }
        ratios.add(ours, double(curlTimer.nsecsElapsed()) / 1e9);
    }
    // Goal: at most 1.5.
    ratios.report(state, "ratio");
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
        ready = WaitFor([&] { return AllRead(panel); });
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

BENCHMARK(TimersLoading1000VsCurl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(TimersSelection1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);
