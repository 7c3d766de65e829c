// A "functions/" folder of 2,000 ".code" files in an offline show, listed and
// loaded through the function manager (one queued listing, 2,000 queued loads,
// each parsed into its resource), against a plain QDirIterator and QFile read
// of the same files.
#include "BenchPeers.h"
#include "ShowTestHost.h"
#include "device/controller/Morvantis.h"
#include "show/resources/FunctionResourceManager.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Both benchmarks compare their result with this number, so a listing that misses a file ends in
// an error and not in a better time.
constexpr int kFunctions = 2000;

class FunctionShow
{
public:
    FunctionShow()
    {
        BenchPeers::ensureApplication();
        QDir(folder.path()).mkpath(QStringLiteral("functions"));
        for (int i = 0; i < kFunctions; ++i) {
            QFile file(folder.filePath(QStringLiteral("functions/f%1.code").arg(i, 4, 10, QLatin1Char('0'))));
            file.open(QIODevice::WriteOnly);
            // arg() replaces both places marked %1, so file f0007.code holds the code "fade 7 to
            // 50 in 2" and the name "f7", without the padding of the file name.
            file.write(QStringLiteral("{\n    \"class\": \"\",\n    \"code\": \"fade %1 to 50 in 2\",\n"
                                      "    \"language\": \"Dravish\",\n    \"name\": \"f%1\",\n"
                                      "    \"params\": \"level\",\n    \"returns\": \"\"\n}\n")
                           .arg(i)
                           .toUtf8());
        }
    }
    QString functions() const { return folder.filePath(QStringLiteral("functions")); }
    QString base() const { return folder.path() + QLatin1Char('/'); }

    QTemporaryDir folder;
};

// The files are written on the first call and then used by both benchmarks, which therefore read
// the same folder.
FunctionShow &Show()
{
    static FunctionShow show;
    return show;
}

void ManagerListsAndLoads(benchmark::State &state)
{
    FunctionShow &show = Show();
    Morvantis controller;
    controller.isRealDevice = false;
    controller.localFile = show.folder.path();
    ShowTestHost host(&controller, show.base());
    for (auto _ : state) {
        // A new manager for every turn, so nothing listed or loaded in the turn before can be
        // reused.
        FunctionResourceManager manager(&host, false);
        manager.Refresh();
        if (!host.waitForIdle(600000) || manager.List().size() != kFunctions) {
            state.SkipWithError("the listing did not finish with every function");
            // SkipWithError does not leave the loop by itself, so the break is needed.
            break;
        }
        // The host outlives the turns, so its record is emptied here and does not grow with their
        // number.
        host.started.clear();
    }
    state.SetItemsProcessed(state.iterations() * kFunctions);
}

// The yardstick: it finds the files by suffix and reads their bytes but parses nothing, so the
// difference from the manager includes parsing and queueing.
void PlainIterationAndRead(benchmark::State &state)
{
    FunctionShow &show = Show();
    for (auto _ : state) {
        qsizetype bytes = 0;
        int files = 0;
        QDirIterator it(show.functions(), QStringList { QStringLiteral("*.code") }, QDir::Files);
        while (it.hasNext()) {
            QFile file(it.next());
            file.open(QIODevice::ReadOnly);
            bytes += file.readAll().size();
            ++files;
        }
        benchmark::DoNotOptimize(bytes);
        if (files != kFunctions) {
            state.SkipWithError("not every file was read");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kFunctions);
}

} // namespace

// Real time, since the CPU time the library reports by default is the main thread's and would
// leave out time spent waiting for the queue.
BENCHMARK(ManagerListsAndLoads)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainIterationAndRead)->Unit(benchmark::kMillisecond)->UseRealTime();
