// Start-up of the whole program to its main window shown, against a bare Qt
// Widgets window built the same way (goal: within 1.3 times), both on a real X
// server (Xvfb), the way a user's display works. Each iteration starts both as
// processes, one right after the other, taking turns at going first; the ratio
// of each pair is printed
// (min / median / max). Cold runs get fresh home folders (no preferences, no
// caches), warm runs reuse one. The program multicasts on every interface: the
// benchmark refuses to run outside a private network namespace (unshare --net,
// lo only).
#include "PairRatios.h"

#include <QNetworkInterface>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

bool OnlyLoopback()
{
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        if (!(interface.flags() & QNetworkInterface::IsLoopBack))
            return false;
    }
    return true;
}

// One Xvfb for the whole run; it picks a free display and says which.
class XServer
{
public:
    XServer()
    {
        mProcess.setProcessChannelMode(QProcess::SeparateChannels);
        mProcess.start(QStringLiteral("Xvfb"), { QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                 QStringLiteral("-screen"), QStringLiteral("0"),
                                                 QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                                                 QStringLiteral("tcp") });
        QByteArray number;
        while (!number.contains('\n') && mProcess.waitForReadyRead(30000))
            number += mProcess.readAllStandardOutput();
        if (number.contains('\n'))
            mDisplay = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    }
    ~XServer()
    {
        mProcess.terminate();
        mProcess.waitForFinished(5000);
    }
    // Empty when Xvfb did not start.
    QString display() const { return mDisplay; }

private:
    QProcess mProcess;
    QString mDisplay;
};

const XServer &Display()
{
    static XServer server;
    return server;
}

double StartSeconds(const QString &program, const QString &home)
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
    environment.insert("OV_STARTUP_PROBE", "1");
    environment.insert("OV_RESOURCES", OV_RESOURCES_PATH);
    QProcess process;
    process.setProcessEnvironment(environment);
    const auto start = std::chrono::steady_clock::now();
    process.start(program, {});
    if (!process.waitForReadyRead(60000) || !process.readAllStandardOutput().contains("shown"))
        return -1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    process.waitForFinished(30000);
    return seconds;
}

void StartUp(benchmark::State &state, bool cold)
{
    if (!OnlyLoopback()) {
        state.SkipWithError("run inside a private network namespace (unshare --net)");
        return;
    }
    if (Display().display().isEmpty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    QTemporaryDir warm;
    double program = 0;
    double bare = 0;
    BenchPeers::PairRatios ratios;
    bool programFirst = true;
    for (auto _ : state) {
        // Cold: each side its own fresh home, or the second would find the
        // first one's caches. The order alternates, since the second start of
        // a pair finds the libraries both load already in memory.
        QTemporaryDir freshProgram;
        QTemporaryDir freshBare;
        const QString programHome = cold ? freshProgram.path() : warm.path();
        const QString bareHome = cold ? freshBare.path() : warm.path();
        double a;
        double b;
        if (programFirst) {
            a = StartSeconds(OV_PROGRAM_PATH, programHome);
            b = StartSeconds(OV_BARE_WINDOW_PATH, bareHome);
        } else {
            b = StartSeconds(OV_BARE_WINDOW_PATH, bareHome);
            a = StartSeconds(OV_PROGRAM_PATH, programHome);
        }
        programFirst = !programFirst;
        if (a < 0 || b < 0) {
            state.SkipWithError("a start did not show its window");
            return;
        }
        program += a;
        bare += b;
        ratios.add(a, b);
        state.SetIterationTime(a);
    }
    const double n = double(state.iterations());
    state.counters["program_ms"] = program / n * 1000;
    state.counters["bare_ms"] = bare / n * 1000;
    ratios.report(state, "ratio");
}

} // namespace

BENCHMARK_CAPTURE(StartUp, cold, true)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUp, warm, false)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
