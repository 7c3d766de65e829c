// Start-up of the whole program to its main window shown, against a bare Qt
// Widgets window built the same way (goal: within 1.3 times), both on a real X
// server (Xvfb), the way a user's display works. Beside them runs the floor:
// the program's own start, splash and opening included, with an empty main
// window of the navigator's size and menus in the navigator's place; what lies
// above it is the navigator's content. Each iteration starts the three as
// processes, one right after the other, the order turning each time; the
// ratios of each iteration are printed (min / median / max), by the wall clock
// and by the CPU time of each main thread up to its first paint ("cpu_ratio",
// "floor_cpu_ratio": the wall clock of a loaded machine moves with the other
// work on it, the CPU time much less). Cold runs get
// fresh home folders (no preferences, no caches), warm runs reuse one. The
// program multicasts on every interface: it runs in the benchmark program's
// network namespace of its own (BenchMain.cpp), lo only. A fourth side is the
// content's bound: the bare window holding, in plain Qt widgets, what the
// navigator's first paint shows ("content_bound_ratio" to the bare window,
// "over_content_bound" ours to it). A run is 32 rounds, a multiple of the
// four sides, so that each side takes each place in the order equally often;
// the median of 32 pairs moves less with a moment of load on a shared machine
// than that of 10, and every pair is still in min and max.
#include "BenchProcess.h"
#include "PairRatios.h"
#include "XServer.h"

#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>

namespace {

constexpr int kMeasuredRounds = 32;
// One in the once-run: each side starts once.
const int kRounds = BenchProcess::work(kMeasuredRounds, 1);

// One Xvfb for the whole run.
const XServer &Display()
{
    static XServer server;
    return server;
}

struct Start
{
    double seconds = -1;
    double cpuSeconds = -1;
    // Why there is no time: what the start wrote and how it ended.
    std::string failure;
};

Start Failed(QProcess &process, const QByteArray &line)
{
    process.waitForFinished(30000);
    const QByteArray errors = process.readAllStandardError().right(2000);
    const QString end = process.state() != QProcess::NotRunning ? QStringLiteral("still running")
                        : process.exitStatus() == QProcess::NormalExit
                            ? QStringLiteral("exit %1").arg(process.exitCode())
                            : QStringLiteral("crash");
    return { -1, -1,
             QStringLiteral("%1 (%2): \"%3\" %4")
                 .arg(process.program())
                 .arg(end)
                 .arg(QString::fromLocal8Bit(line.trimmed()), QString::fromLocal8Bit(errors))
                 .toStdString() };
}

// probe: "1" up to the navigator's first paint, "2" up to the floor's.
Start StartSeconds(const QString &program, const QString &home, const char *probe = "1",
                   const QStringList &arguments = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("TMPDIR", home);
    for (const char *name : { "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR" })
        environment.insert(name, home + "/" + name);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("DISPLAY", Display().display());
    environment.remove("XAUTHORITY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("OV_STARTUP_PROBE", probe);
    environment.insert("OV_RESOURCES", OV_RESOURCES_PATH);
    // In the sanitizer build (the test tree runs each benchmark once), as the
    // smoke test: libxkbcommon-x11 copies its keymap names with strndup from
    // buffers without a NUL, at every start on xcb.
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":strict_string_checks=0");
    QProcess process;
    process.setProcessEnvironment(environment);
    const auto start = std::chrono::steady_clock::now();
    process.start(program, arguments);
    // No deadline of our own: a loaded machine may take any time to show the
    // window, and a start that never shows it ends at ctest's time-out. A start
    // that ends without its line is told with how it ended.
    if (!process.waitForReadyRead(-1))
        return Failed(process, {});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    while (!process.canReadLine() && process.waitForReadyRead(-1)) { }
    // "shown CPU-MILLISECONDS"
    const QByteArray line = process.readLine();
    const QList<QByteArray> words = line.simplified().split(' ');
    if (words.size() != 2 || words[0] != "shown")
        return Failed(process, line);
    bool number = false;
    const double cpuMilliseconds = words[1].toDouble(&number);
    if (!number)
        return Failed(process, line);
    process.waitForFinished(30000);
    return { seconds, cpuMilliseconds / 1000, {} };
}

void StartUp(benchmark::State &state, bool cold)
{
    if (!BenchProcess::networkError().isEmpty()) {
        state.SkipWithError(qPrintable(BenchProcess::networkError()));
        return;
    }
    if (Display().display().isEmpty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    QTemporaryDir warm;
    enum Side { Program, Floor, Bare, ContentBound, Sides };
    double total[Sides] = {};
    double cpuTotal[Sides] = {};
    BenchPeers::PairRatios ratios;
    BenchPeers::PairRatios floorRatios;
    BenchPeers::PairRatios cpuRatios;
    BenchPeers::PairRatios floorCPURatios;
    BenchPeers::PairRatios contentRatios;
    BenchPeers::PairRatios contentCPURatios;
    BenchPeers::PairRatios toContentRatios;
    int turn = 0;
    static_assert(kMeasuredRounds % Sides == 0, "each side takes each place equally often");
    for (auto _ : state) {
        // Cold: each side its own fresh home, or a later one would find an
        // earlier one's caches. The order turns, since a later start finds the
        // libraries they share already in memory.
        QTemporaryDir fresh[Sides];
        Start starts[Sides];
        for (int i = 0; i < Sides; ++i) {
            const int side = (turn + i) % Sides;
            const QString home = cold ? fresh[side].path() : warm.path();
            starts[side] = side == Bare           ? StartSeconds(OV_BARE_WINDOW_PATH, home)
                           : side == ContentBound ? StartSeconds(OV_BARE_WINDOW_PATH, home, "1", { "--content" })
                                                  : StartSeconds(OV_PROGRAM_PATH, home, side == Floor ? "2" : "1");
        }
        turn = (turn + 1) % Sides;
        for (const Start &failed : starts) {
            if (failed.seconds < 0) {
                // The reason goes with the error: a benchmark that cannot say why it stopped hides a fault.
                static std::string message;
                message = "a start did not show its window: " + failed.failure;
                state.SkipWithError(message.c_str());
                return;
            }
        }
        for (int side = 0; side < Sides; ++side) {
            total[side] += starts[side].seconds;
            cpuTotal[side] += starts[side].cpuSeconds;
        }
        ratios.add(starts[Program].seconds, starts[Bare].seconds);
        floorRatios.add(starts[Floor].seconds, starts[Bare].seconds);
        cpuRatios.add(starts[Program].cpuSeconds, starts[Bare].cpuSeconds);
        floorCPURatios.add(starts[Floor].cpuSeconds, starts[Bare].cpuSeconds);
        contentRatios.add(starts[ContentBound].seconds, starts[Bare].seconds);
        contentCPURatios.add(starts[ContentBound].cpuSeconds, starts[Bare].cpuSeconds);
        toContentRatios.add(starts[Program].seconds, starts[ContentBound].seconds);
        state.SetIterationTime(starts[Program].seconds);
    }
    const double n = double(state.iterations());
    state.counters["program_ms"] = total[Program] / n * 1000;
    state.counters["floor_ms"] = total[Floor] / n * 1000;
    state.counters["bare_ms"] = total[Bare] / n * 1000;
    state.counters["program_cpu_ms"] = cpuTotal[Program] / n * 1000;
    state.counters["bare_cpu_ms"] = cpuTotal[Bare] / n * 1000;
    state.counters["content_bound_ms"] = total[ContentBound] / n * 1000;
    ratios.report(state, "ratio");
    floorRatios.report(state, "floor_ratio");
    cpuRatios.report(state, "cpu_ratio");
    floorCPURatios.report(state, "floor_cpu_ratio");
    contentRatios.report(state, "content_bound_ratio");
    contentCPURatios.report(state, "content_bound_cpu_ratio");
    toContentRatios.report(state, "over_content_bound");
}

} // namespace

BENCHMARK_CAPTURE(StartUp, cold, true)->UseManualTime()->Iterations(kRounds)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUp, warm, false)->UseManualTime()->Iterations(kRounds)->Unit(benchmark::kMillisecond);
