// Discovery replies into the device registry: the processing cost per reply
// of a new device and of a listed one, with 100, 1,000 and 5,000 devices
// listed, and its growth over the cost at 100 (goal: at most 1.5); and one
// discovery cycle in which 500
// devices of a Python double answer one query at once over a veth pair. It
// joins multicast groups: the benchmark program runs in a network namespace of
// its own (BenchMain.cpp), and the pair in one of the cycle's own.
#include "BenchPeers.h"
#include "BenchProcess.h"
#include "PrivateNetwork.h"
#include "device/Device.h"
#include "device/registry/DeviceManager.h"
#include "device/registry/DiscoverySockets.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInterface>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

constexpr int kDevices = 500;

QCoreApplication &Application()
{
    static int argc = 1;
    static char name[] = "ov-bench";
    static char *argv[] = { name, nullptr };
    static QCoreApplication *application
        = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return application ? *application : *QCoreApplication::instance();
}

QString NodeReply(int i, QString *mac)
{
    *mac = QStringLiteral("AA:00:00:00:%1:%2")
               .arg(i / 256, 2, 16, QLatin1Char('0'))
               .arg(i % 256, 2, 16, QLatin1Char('0'))
               .toUpper();
    return QStringLiteral(
               "#PING|%1|10.80.0.2|2.1.0|Node %1|255.255.255.0|10.80.0.254|0|12289||03/15/26 01:05:09 PM|%2|"
               "|")
        .arg(i)
        .arg(*mac);
}

double PeakMemoryMiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The cost of one reply with 100 listed, by kind (0 new, 1 listed): what the larger lists grow from.
double gCostAt100[2] = { 0, 0 };

// range(0): 1 for replies of listed devices, 0 for new ones; range(1): the
// devices listed before the timed replies.
void BM_DiscoveryReplies_InProcess(benchmark::State &state)
{
    Application();
    if (!BenchProcess::networkError().isEmpty()) {
        state.SkipWithError(qPrintable(BenchProcess::networkError()));
        return;
    }
    // Enough replies per run that a moment of load on the machine stays a small part of it.
    constexpr int kTimed = 1000;
    const bool listed = state.range(0) == 1;
    const int count = int(state.range(1));
    QList<QByteArray> replies;
    QString mac;
    for (int i = 1; i <= count + kTimed; ++i)
        replies.append(NodeReply(i, &mac).toUtf8());
    // Listed devices from all over the list; new ones past its end.
    QList<QByteArray> timed;
    for (int i = 0; i < kTimed; ++i)
        timed.append(listed ? replies[qsizetype(i) * count / kTimed] : replies[count + i]);
    double seconds = 0;
    for (auto _ : state) {
        auto manager = std::make_unique<DeviceManager>(nullptr, DiscoveryTimer::Mode::Manual);
        for (int i = 0; i < count; ++i)
            manager->MorvantisDiscoverySocketDataAvailable(replies[i], QStringLiteral("10.80.0.2"));
        QElapsedTimer timer;
        timer.start();
        for (const QByteArray &reply : std::as_const(timed))
            manager->MorvantisDiscoverySocketDataAvailable(reply, QStringLiteral("10.80.0.2"));
        const double elapsed = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        benchmark::DoNotOptimize(manager->devices.size());
    }
    const double perReply = seconds / double(state.iterations() * kTimed);
    if (count == 100)
        gCostAt100[listed] = perReply;
    state.counters["us_per_reply"] = perReply * 1e6;
    if (gCostAt100[listed] > 0)
        state.counters["growth_vs_100"] = perReply / gCostAt100[listed];
    state.SetItemsProcessed(state.iterations() * kTimed);
    state.SetLabel(listed ? "listed devices updated" : "new devices listed");
}
BENCHMARK(BM_DiscoveryReplies_InProcess)
    ->ArgsProduct({ { 0, 1 }, { 100, 1000, 5000 } })
    ->ArgNames({ "listed", "devices" })
    ->UseManualTime()
    ->Iterations(BenchProcess::times(10))
    ->Apply(BenchPeers::minAndMax)
    ->Repetitions(BenchProcess::repeats(3))
    ->Unit(benchmark::kMicrosecond);

void BM_DiscoveryCycle_500Devices(benchmark::State &state)
{
    Application();
    if (!BenchProcess::networkError().isEmpty()) {
        state.SkipWithError(qPrintable(BenchProcess::networkError()));
        return;
    }
    // The pair lives in a namespace of the benchmark's own, which goes with it.
    PrivateNetwork network;
    if (!network.error().isEmpty() || !network.addVethPair("ovb0", "10.80.0.1/24", "ovb1", "10.80.0.2/24")
        || !network.ip({ "route", "add", "224.0.0.0/4", "dev", "ovb0" })) {
        state.SkipWithError(qPrintable("no veth pair: " + network.error()));
        return;
    }
    QTemporaryDir folder;
    QJsonArray answers;
    QStringList macs;
    for (int i = 1; i <= kDevices; ++i) {
        QString mac;
        answers.append(QJsonObject { { QStringLiteral("from"), QStringLiteral("10.80.0.2") },
                                     { QStringLiteral("text"), NodeReply(i, &mac) } });
        macs.append(mac);
    }
    QFile config(folder.filePath(QStringLiteral("double.json")));
    config.open(QIODevice::WriteOnly);
    config.write(
        QJsonDocument(QJsonObject { { QStringLiteral("group_interface"), QStringLiteral("10.80.0.2") },
                                    { QStringLiteral("answers"), answers } })
            .toJson());
    config.close();
    QProcess double_;
    const QString script = BenchPeers::sourceDir() + QStringLiteral("/tests/support/discovery_double.py");
    double_.start(QStringLiteral("/usr/bin/python3"), { script, config.fileName() });
    QDeadlineTimer ready(TestSupport::kProgramWaitMs);
    QByteArray output;
    while (!output.contains("ready") && !ready.hasExpired() && double_.state() != QProcess::NotRunning) {
        double_.waitForReadyRead(100);
        output += double_.readAllStandardOutput();
    }
    if (!output.contains("ready")) {
        state.SkipWithError("the discovery double did not start");
        return;
    }

    qint64 dropped = 0;
    for (auto _ : state) {
        auto manager = std::make_unique<DeviceManager>(nullptr, DiscoveryTimer::Mode::Manual);
        manager->discoverySockets()->setInterfaceLister([] {
            QList<QNetworkInterface> programSide;
            for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces())
                if (interface.name() != QLatin1String("ovb1"))
                    programSide.append(interface);
            return programSide;
        });
        manager->CheckInterfaces();
        manager->AutodiscoveryTimer();
        // Until every device is listed, or one cycle has passed.
        QDeadlineTimer cycle(manager->discoveryTimer()->period());
        while (manager->devices.size() < kDevices && !cycle.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        dropped += kDevices - manager->devices.size();
    }
    TestSupport::KillChild(double_, QStringLiteral("the benchmark's discovery double, at its end"));
    double_.waitForFinished(TestSupport::kProgramWaitMs);
    state.counters["dropped"] = double(dropped);
    state.counters["peak_MiB"] = PeakMemoryMiB();
    state.SetItemsProcessed(state.iterations() * kDevices);
}
BENCHMARK(BM_DiscoveryCycle_500Devices)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(20));

} // namespace
