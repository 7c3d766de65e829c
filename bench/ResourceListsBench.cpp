// A timers folder of 2,000 records: listed offline into a resource list up to
// DirectoryUpdated (goal: at most 200 ms), and loaded one by one from Apache
// against curl fetching the same 2,000 files over one connection (goal: a
// ratio of at most 1.5). A web folder of 5,000 entries: listed into the file
// browser (goal: at most 500 ms), then a selection and an expansion (goal: at
// most 16 ms each).
#include "BenchProcess.h"
#include "BenchPeers.h"
#include "PairRatios.h"
#include "TestEditorHost.h"
#include "WidgetApplication.h"
#include "device/controller/Morvantis.h"
#include "editor/lists/MVFileBrowserListBox.h"
#include "editor/lists/MVResourceListBox.h"
#include "show/records/TimerResource.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// 100 in the once-run.
const int kRecords = BenchProcess::work(2000, 100);
// Not cut in the once-run, unlike kRecords. It counts the page files alone: the listing also holds
// a row for the folder sub, so a full one has 5,001 rows.
constexpr int kEntries = 5000;

// The timers' file names, in order.
QStringList WriteTimers(const QString &folder)
{
    QDir().mkpath(folder);
    QStringList names;
    // Ids start at 1 and the file name repeats the id: record 7 is stored in 7.timer under the
    // name Timer 7.
    for (int id = 1; id <= kRecords; ++id) {
        TimerResource timer(id);
        timer.name = QStringLiteral("Timer %1").arg(id);
        names << QStringLiteral("%1.timer").arg(id);
        BenchPeers::writeFile(folder + QLatin1Char('/') + names.last(), timer.StringValue());
    }
    return names;
}

// The owner's part: timers only, each load answered and the chain moved on.
class Owner : public QObject, public MVWebDAVListener
{
public:
    // Sets the list up for timers, with columns for id and name. The list is not owned: both
    // benchmarks declare it before its owner, so it is destroyed later and the pointer holds for
    // the owner's life.
    explicit Owner(MVResourceListBox *list)
        : list(list)
    {
        list->setColumnCount(2);
        list->path = QStringLiteral("timers/");
        list->resourceHandlers.ValidateFilePath = [](const QString &p) { return p.endsWith(QLatin1String(".timer")); };
        list->resourceHandlers.MakeNewResource = [](qint64 id, qint64) { return std::make_shared<TimerResource>(id); };
        list->resourceHandlers.GetCellText = [](const ResourcePtr &res, int column) {
            return column == 0 ? QString::number(res->resID) : static_cast<TimerResource *>(res.get())->name.text();
        };
        // The owner is the connection's context object, so the connection ends with it. With chain
        // off, a listing just sets listed; once the loading benchmark turns chain on, a listing
        // that ends later asks for the next row again.
        QObject::connect(list, &MVResourceListBox::DirectoryUpdated, this, [this] {
            listed = true;
            if (chain)
                this->list->RequestNextDirtyRow(this);
        });
    }
    void FILE_ReceiveACK(const QString &, qint64, const QVariant &) override { }
    void FILE_ReceiveDirectoryItem(const QString &, const QDateTime &, qint64, bool, const QVariant &) override { }
    // An error counts as an answer and the next row is still asked for. done is not set here; the
    // loading benchmark's wait also ends when loaded and failed add up to kRecords.
    void FILE_ReceiveError(qint64, const QString &, const QVariant &) override
    {
        ++failed;
        list->RequestNextDirtyRow(this);
    }
    void FILE_ReceiveObjectData(const QVariant &object, const QVariant &) override
    {
        const auto record = object.value<MVWebDAVRecordPtr>();
        list->RowLoaded(std::dynamic_pointer_cast<Resource>(record));
        ++loaded;
        // False is taken to mean that no row is left to load. Asking from within the answer keeps
        // the loads one after another.
        if (!list->RequestNextDirtyRow(this))
            done = true;
    }

    MVResourceListBox *list;
    bool chain = false;
    bool listed = false;
    bool done = false;
    int loaded = 0;
    int failed = 0;
};

// The list and its owner are new in each iteration, so their set-up is timed along with the
// listing. The files and the controller are made once, before the loop.
void ResourceListListing2000Offline(benchmark::State &state)
{
    QTemporaryDir show;
    WriteTimers(show.filePath(QStringLiteral("timers")));
    Morvantis controller;
    controller.isRealDevice = false;
    controller.localFile = show.path();
    TestEditorHost host(&controller, show.path() + QLatin1Char('/'));
    for (auto _ : state) {
        MVResourceListBox list;
        Owner owner(&list);
        list.setMorvantis(&controller);
        list.setEditorWindow(&host);
        list.RefreshListing(-1);
        // The row count is checked as well as the signal, so a listing that ended short is
        // reported as an error and not as a fast time.
        if (!BenchPeers::waitFor([&] { return owner.listed; }) || list.RowCount() != kRecords) {
            state.SkipWithError("the listing did not end with every record");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void ResourceListLoading2000VsCurl(benchmark::State &state)
{
    // Static, so the card is made at the first call and kept for later ones. The host's
    // shows/Gala/ and the list's timers/ together name this same folder.
    static BenchPeers::RecordFolderCard card(QStringLiteral("shows/Gala/timers"), WriteTimers);
    if (!card.apache.running()) {
        state.SkipWithError("Apache did not start");
        return;
    }
    TestEditorHost host(&card.device, QStringLiteral("shows/Gala/"));
    BenchPeers::PairRatios ratios;
    double oursSum = 0, curlSum = 0;
    for (auto _ : state) {
        MVResourceListBox list;
        Owner owner(&list);
        list.setMorvantis(&card.device);
        list.setEditorWindow(&host);
        list.RefreshListing(-1);
        if (!BenchPeers::waitFor([&] { return owner.listed; }) || list.RowCount() != kRecords) {
            state.SkipWithError("the listing did not end with every record");
            break;
        }
        // The clock starts after the listing, so ours holds the loads alone. The benchmark's own
        // time per iteration also takes in the listing and curl's run; the goal is read from the
        // ratio.
        QElapsedTimer timer;
        timer.start();
        owner.chain = true;
        list.RequestNextDirtyRow(&owner);
        // owner.failed is looked at after the wait: a single failed record ends the benchmark,
        // since the time would no longer stand for the same files that curl fetches.
        if (!BenchPeers::waitFor([&] { return owner.done || owner.loaded + owner.failed >= kRecords; }) || owner.failed) {
            state.SkipWithError("not every record loaded");
            break;
        }
        const double ours = double(timer.nsecsElapsed()) / 1e9;
        const double theirs = card.curlFetchAllSeconds(120000);
        if (theirs < 0) {
            state.SkipWithError("curl failed");
            break;
        }
        oursSum += ours;
        curlSum += theirs;
        // Both sides of a pair are measured in the same iteration, one right after the other, so a
        // change in the machine's load tends to reach both. 0.6 s of ours against 0.4 s of curl's
        // is the goal's 1.5.
        ratios.add(ours, theirs);
    }
    // Goal: at most 1.5.
    ratios.report(state, "ratio");
    // Summed seconds become milliseconds per iteration: 1.5 s over 5 iterations gives 300. The
    // test avoids a division by zero.
    state.counters["ours_ms"] = state.iterations() ? oursSum * 1000 / double(state.iterations()) : 0;
    state.counters["curl_ms"] = state.iterations() ? curlSum * 1000 / double(state.iterations()) : 0;
}

struct WebFolder
{
    WebFolder()
    {
        QDir().mkpath(show.filePath(QStringLiteral("web/sub")));
        for (int i = 0; i < kEntries; ++i)
            BenchPeers::writeFile(show.filePath(QStringLiteral("web/page%1.html").arg(i, 4, 10, QLatin1Char('0'))),
                                  "x");
        for (int i = 0; i < 20; ++i)
            BenchPeers::writeFile(show.filePath(QStringLiteral("web/sub/f%1.css").arg(i)), "y");
        controller.isRealDevice = false;
        controller.localFile = show.path();
    }
    QTemporaryDir show;
    Morvantis controller;
};

// Built at the first call and shared by the three browser benchmarks, so the 5,020 files are
// written once.
WebFolder &Web()
{
    static WebFolder web;
    return web;
}

// A browser over the folder, listed and shown.
struct Browser
{
    Browser()
        : host(&Web().controller, Web().show.path() + QLatin1Char('/'))
    {
        list.path = QStringLiteral("web/");
        list.setColumnCount(4);
        list.setMorvantis(&Web().controller);
        list.setEditorWindow(&host);
        list.resize(620, 430);
        list.show();
        QObject::connect(&list, &MVFileBrowserListBox::DirectoryUpdated, &list, [this] { ++updates; });
    }
    // Counting updates instead of keeping a flag lets a caller wait for a further one. The count
    // is read before the request, so an update that comes during RefreshListing itself is not
    // missed.
    bool listed()
    {
        const int before = updates;
        list.RefreshListing(list.path);
        return BenchPeers::waitFor([&] { return updates > before; }) && list.RowCount() == kEntries + 1;
    }
    TestEditorHost host;
    MVFileBrowserListBox list;
    int updates = 0;
};

void FileBrowserListing5000(benchmark::State &state)
{
    for (auto _ : state) {
        Browser browser;
        if (!browser.listed()) {
            state.SkipWithError("the listing did not end with every entry");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void FileBrowserSelection5000(benchmark::State &state)
{
    Browser browser;
    if (!browser.listed()) {
        state.SkipWithError("the listing did not end with every entry");
        return;
    }
    int row = 1;
    for (auto _ : state) {
        browser.list.setSelectedRow(row);
        browser.list.SendListCaption();
        QApplication::processEvents();
        // Steps through rows 1 to 5,000 and back to 1 (5000 % 5000 + 1), so each pass selects
        // another row than the last.
        row = row % kEntries + 1;
    }
}

void FileBrowserExpansion5000(benchmark::State &state)
{
    Browser browser;
    if (!browser.listed()) {
        state.SkipWithError("the listing did not end with every entry");
        return;
    }
    const int sub = browser.list.RowWithPath(QStringLiteral("web/sub/"));
    double expandSeconds = 0, answerSeconds = 0;
    for (auto _ : state) {
        const int before = browser.updates;
        QElapsedTimer part;
        part.start();
        browser.list.setRowExpanded(sub, true);
        expandSeconds += double(part.nsecsElapsed()) / 1e9;
        part.restart();
        if (!BenchPeers::waitFor([&] { return browser.updates > before; })) {
            state.SkipWithError("the folder was not listed");
            break;
        }
        answerSeconds += double(part.nsecsElapsed()) / 1e9;
        QApplication::processEvents();
        // The folder is closed again outside the timing, so that the next pass has something to
        // expand.
        state.PauseTiming();
        browser.list.setRowExpanded(sub, false);
        state.ResumeTiming();
    }
    // The press itself, and the listing of the folder until its rows are in.
    state.counters["press_ms"] = state.iterations() ? expandSeconds * 1000 / double(state.iterations()) : 0;
    state.counters["listing_ms"] = state.iterations() ? answerSeconds * 1000 / double(state.iterations()) : 0;
}

} // namespace

// Real time, because part of the work is waiting, for the event loop or for Apache, which CPU time
// would leave out.
BENCHMARK(ResourceListListing2000Offline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(10));
BENCHMARK(ResourceListLoading2000VsCurl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(5));
BENCHMARK(FileBrowserListing5000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(10));
BENCHMARK(FileBrowserSelection5000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(50));
BENCHMARK(FileBrowserExpansion5000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(20));
