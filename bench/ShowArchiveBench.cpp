// Packing and unpacking a show of 5,000 files: ours against GNU tar, time and
// peak memory. Each side is a program of its own (ours: ov-archive-child, which
// does nothing but the pack or unpack), started with posix_spawn
// under /usr/bin/time: a child takes the peak of the process it was started
// from (the kernel keeps it across exec), so the small launcher between makes
// both peaks the programs' own. Each iteration runs ours and tar, each first
// in every other one (tar's sync right after tar); the counters give both and the ratios of each pair (min / median / max). Ours
// writes its archive durably (fdatasync), so the pack is also set against tar
// followed by a sync of its archive (goal: within 1.1).
#include "BenchProcess.h"
#include "PairRatios.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace {

struct Run
{
    double seconds = 0;
    double peakMiB = 0;
    bool ok = false;
};

// Runs arguments (found on PATH) under /usr/bin/time with the environment and
// the settings added; its time, the program's peak memory and whether it succeeded.
Run Spawn(const std::vector<std::string> &arguments, const std::vector<std::string> &settings)
{
    // A folder of this run's own: runs side by side, and other users, never share it.
    static const QTemporaryDir folder;
    const std::string peakFile = QDir(folder.path()).filePath(QStringLiteral("peak")).toStdString();
    std::vector<std::string> command { "/usr/bin/time", "-f", "%M", "-o", peakFile };
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (const std::string &argument : command)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (char **setting = environ; *setting; ++setting)
        envp.push_back(*setting);
    for (const std::string &setting : settings)
        envp.push_back(const_cast<char *>(setting.c_str()));
    envp.push_back(nullptr);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return run;
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::ifstream peak(peakFile);
    double kib = 0;
    peak >> kib;
    run.peakMiB = kib / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && kib > 0;
    return run;
}

// Our side: bench/archive/ArchiveChild.cpp, built beside the benchmarks.
const std::string kChild = OV_ARCHIVE_CHILD_PATH;

// 5,000 files in 50 folders, mostly small, one in a hundred of a sound's size
// (the once-run: 50 in 5 folders, one in ten).
void MakeShow(const QString &show)
{
    QByteArray small(3000, 'c');
    QByteArray sound(2 << 20, 's');
    const int folders = BenchProcess::work(50, 5);
    const int files = BenchProcess::work(100, 10);
    for (int f = 0; f < folders; ++f) {
        const QString folder = QStringLiteral("%1/folder%2").arg(show).arg(f);
        QDir().mkpath(folder);
        for (int i = 0; i < files; ++i) {
            QFile file(QStringLiteral("%1/item%2.res").arg(folder).arg(i));
            file.open(QIODevice::WriteOnly);
            file.write(i == 0 ? sound : small);
        }
    }
}

struct Workspace
{
    Workspace()
    {
        show = folder.filePath("show").toStdString();
        MakeShow(QString::fromStdString(show));
        archive = folder.filePath("show.mv2").toStdString();
        tarFile = folder.filePath("show.tar").toStdString();
    }
    QTemporaryDir folder;
    std::string show;
    std::string archive;
    std::string tarFile;
};

Workspace &Shared()
{
    static Workspace workspace;
    return workspace;
}

// What starting this binary costs before any work: its time and memory.
const Run &Idle()
{
    static const Run idle = [] {
        Run best;
        best.seconds = 1e9;
        for (int i = 0; i < BenchProcess::work(5, 1); ++i) {
            const Run run = Spawn({ kChild, "idle" }, {});
            if (run.seconds < best.seconds)
                best = run;
        }
        return best;
    }();
    return idle;
}

struct Sides
{
    Run ours;
    Run tar;
    // The sync of tar's archive that follows tar, for a durable write like ours.
    Run sync;
};

// Ours and tar in pairs, the order alternating; prepare runs before each
// pair, sync (when given) right after tar.
template <typename Prepare, typename Ours, typename Tar>
void RunPairs(benchmark::State &state, const char *failure, Prepare prepare, Ours runOurs, Tar runTar,
              const std::vector<std::string> &sync = {})
{
    Sides sums;
    BenchPeers::PairRatios time;
    BenchPeers::PairRatios workTime;
    BenchPeers::PairRatios syncedTime;
    int n = 0;
    // Each goes first in every other pair: the page cache favours neither.
    bool oursFirst = true;
    for (auto _ : state) {
        prepare();
        Run ours;
        Run tar;
        Run synced { 0, 0, true };
        if (oursFirst)
            ours = runOurs();
        tar = runTar();
        if (!sync.empty())
            synced = Spawn(sync, {});
        if (!oursFirst)
            ours = runOurs();
        oursFirst = !oursFirst;
        if (!ours.ok || !tar.ok || !synced.ok) {
            state.SkipWithError(failure);
            return;
        }
        sums.ours.seconds += ours.seconds;
        sums.tar.seconds += tar.seconds;
        sums.sync.seconds += synced.seconds;
        sums.ours.peakMiB = std::max(sums.ours.peakMiB, ours.peakMiB);
        sums.tar.peakMiB = std::max(sums.tar.peakMiB, tar.peakMiB);
        time.add(ours.seconds, tar.seconds);
        // The start-up of a Qt program (libraries, relocations) counted apart,
        // as tar's own start-up is close to nothing.
        workTime.add(ours.seconds - Idle().seconds, tar.seconds);
        if (!sync.empty())
            syncedTime.add(ours.seconds, tar.seconds + synced.seconds);
        ++n;
    }
    state.counters["start_s"] = Idle().seconds;
    state.counters["start_peak_MiB"] = Idle().peakMiB;
    state.counters["ours_s"] = sums.ours.seconds / n;
    state.counters["tar_s"] = sums.tar.seconds / n;
    time.report(state, "time_ratio");
    workTime.report(state, "work_time_ratio");
    if (!sync.empty()) {
        state.counters["tar_synced_s"] = (sums.tar.seconds + sums.sync.seconds) / n;
        syncedTime.report(state, "synced_time_ratio");
    }
    state.counters["ours_peak_MiB"] = sums.ours.peakMiB;
    state.counters["work_peak_MiB"] = sums.ours.peakMiB - Idle().peakMiB;
    state.counters["tar_peak_MiB"] = sums.tar.peakMiB;
    state.counters["memory_ratio"] = sums.tar.peakMiB > 0 ? sums.ours.peakMiB / sums.tar.peakMiB : 0;
}

Run PackOurs(const Workspace &w)
{
    return Spawn({ kChild, "pack", w.show, w.archive }, {});
}

Run PackTar(const Workspace &w)
{
    return Spawn({ "tar", "-cf", w.tarFile, "-C", w.show, "." }, {});
}

void BM_PackShow5000Files(benchmark::State &state)
{
    Workspace &w = Shared();
    RunPairs(
        state, "a pack failed", [] { }, [&] { return PackOurs(w); }, [&] { return PackTar(w); },
        { "sync", "-d", w.tarFile });
}

void BM_UnpackShow5000Files(benchmark::State &state)
{
    Workspace &w = Shared();
    PackOurs(w);
    PackTar(w);
    const QString oursOut = w.folder.filePath("ours-out");
    const QString tarOut = w.folder.filePath("tar-out");
    RunPairs(
        state, "an unpack failed",
        [&] {
            QDir(oursOut).removeRecursively();
            QDir(tarOut).removeRecursively();
            QDir().mkpath(oursOut);
            QDir().mkpath(tarOut);
        },
        [&] {
            return Spawn({ kChild, "unpack", w.archive, oursOut.toStdString() }, {});
        },
        [&] { return Spawn({ "tar", "-xf", w.tarFile, "-C", tarOut.toStdString() }, {}); });
}

BENCHMARK(BM_PackShow5000Files)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(5));
BENCHMARK(BM_UnpackShow5000Files)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(5));

} // namespace
