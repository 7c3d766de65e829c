// Packing and unpacking a show of 5,000 files: ours against GNU tar, time and
// peak memory, each run as a process of its own so that both peaks are
// measured alike (wait4's ru_maxrss). Each iteration runs ours, then tar; the
// counters give both and their ratios (goal: within 1.1).
#include "show/archive/MorvantisProjectArchiver.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The bench binary runs itself as the child that packs or unpacks: a static
// initializer does the work and leaves before the benchmark library starts.
const bool kChild = [] {
    const char *mode = std::getenv("OV_ARCHIVE_BENCH_CHILD");
    if (!mode)
        return false;
    if (QByteArray(mode) == "idle")
        std::_Exit(0);
    const QString a = QString::fromLocal8Bit(std::getenv("OV_ARCHIVE_BENCH_A"));
    const QString b = QString::fromLocal8Bit(std::getenv("OV_ARCHIVE_BENCH_B"));
    const bool done = QByteArray(mode) == "pack" ? MorvantisProjectArchiver::PackProject(a, b)
                                                 : MorvantisProjectArchiver::UnpackProject(a, b);
    std::_Exit(done ? 0 : 1);
}();

struct Run
{
    double seconds = 0;
    double peakMiB = 0;
    bool ok = false;
};

Run Spawn(const std::vector<std::string> &arguments, const std::vector<std::string> &environment)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (const std::string &setting : environment)
            ::putenv(const_cast<char *>(setting.c_str()));
        std::vector<char *> argv;
        for (const std::string &argument : arguments)
            argv.push_back(const_cast<char *>(argument.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        std::_Exit(127);
    }
    int status = 0;
    struct rusage usage
    {
    };
    ::wait4(pid, &status, 0, &usage);
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

std::string Self()
{
    char path[4096] = {};
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, size_t(length)) : std::string();
}

// 5,000 files in 50 folders, mostly small, one in a hundred of a sound's size.
void MakeShow(const QString &show)
{
    QByteArray small(3000, 'c');
    QByteArray sound(2 << 20, 's');
    for (int f = 0; f < 50; ++f) {
        const QString folder = QStringLiteral("%1/folder%2").arg(show).arg(f);
        QDir().mkpath(folder);
        for (int i = 0; i < 100; ++i) {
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
        for (int i = 0; i < 5; ++i) {
            const Run run = Spawn({ Self() }, { "OV_ARCHIVE_BENCH_CHILD=idle" });
            if (run.seconds < best.seconds)
                best = run;
        }
        return best;
    }();
    return idle;
}

void Report(benchmark::State &state, const Run &ours, const Run &tar, int n)
{
    // The work itself: the start-up of a Qt program (libraries, relocations)
    // counted apart, as tar's own start-up is close to nothing.
    const double oursWork = ours.seconds / n - Idle().seconds;
    state.counters["start_s"] = Idle().seconds;
    state.counters["start_peak_MiB"] = Idle().peakMiB;
    state.counters["work_time_ratio"] = tar.seconds > 0 ? oursWork / (tar.seconds / n) : 0;
    state.counters["work_peak_MiB"] = ours.peakMiB - Idle().peakMiB;
    state.counters["ours_s"] = ours.seconds / n;
    state.counters["tar_s"] = tar.seconds / n;
    state.counters["time_ratio"] = tar.seconds > 0 ? ours.seconds / tar.seconds : 0;
    state.counters["ours_peak_MiB"] = ours.peakMiB;
    state.counters["tar_peak_MiB"] = tar.peakMiB;
    state.counters["memory_ratio"] = tar.peakMiB > 0 ? ours.peakMiB / tar.peakMiB : 0;
}

// Ours and tar in alternating pairs; prepare runs before each pair.
template <typename Prepare, typename Ours, typename Tar>
void RunPairs(benchmark::State &state, const char *failure, Prepare prepare, Ours runOurs, Tar runTar)
{
    Run ours;
    Run tar;
    int n = 0;
    for (auto _ : state) {
        prepare();
        const Run a = runOurs();
        const Run b = runTar();
        if (!a.ok || !b.ok)
            state.SkipWithError(failure);
        ours.seconds += a.seconds;
        tar.seconds += b.seconds;
        ours.peakMiB = std::max(ours.peakMiB, a.peakMiB);
        tar.peakMiB = std::max(tar.peakMiB, b.peakMiB);
        ++n;
    }
    Report(state, ours, tar, n);
}

Run PackOurs(const Workspace &w)
{
    return Spawn({ Self() }, { "OV_ARCHIVE_BENCH_CHILD=pack", "OV_ARCHIVE_BENCH_A=" + w.show,
                               "OV_ARCHIVE_BENCH_B=" + w.archive });
}

Run PackTar(const Workspace &w)
{
    return Spawn({ "tar", "-cf", w.tarFile, "-C", w.show, "." }, {});
}

void BM_PackShow5000Files(benchmark::State &state)
{
    Workspace &w = Shared();
    RunPairs(state, "a pack failed", [] { }, [&] { return PackOurs(w); }, [&] { return PackTar(w); });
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
            return Spawn({ Self() }, { "OV_ARCHIVE_BENCH_CHILD=unpack", "OV_ARCHIVE_BENCH_A=" + w.archive,
                                       "OV_ARCHIVE_BENCH_B=" + oursOut.toStdString() });
        },
        [&] { return Spawn({ "tar", "-xf", w.tarFile, "-C", tarOut.toStdString() }, {}); });
}

BENCHMARK(BM_PackShow5000Files)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_UnpackShow5000Files)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
