// Discovery replies into the device registry: the processing cost per reply
// of a new device and of a listed one, with 100, 1,000 and 5,000 devices
// listed, and its growth over the cost at 100 (goal: at most 1.5); and one
// discovery cycle in which 500
// devices of a Python double answer one query at once over a veth pair. It
// joins multicast groups, so it runs only inside a private network namespace:
//   unshare --net --map-root-user sh -c 'ip link set lo up; ./bench.sh --benchmark_filter=Discovery'
#include "BenchPeers.h"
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

// Nothing but lo and what the benchmark made: the machine's own network is never joined.
bool InPrivateNetwork()
{
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces())
        if (interface.name() != QLatin1String("lo") && !interface.name().startsWith(QLatin1String("ovb")))
            return false;
    return true;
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
    if (!InPrivateNetwork()) {
        state.SkipWithError("run inside a private network namespace");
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
    ->Iterations(10)
    ->Apply(BenchPeers::minAndMax)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);

bool Run(const char *arguments)
{
    QProcess ip;
    ip.start(QStringLiteral("ip"), QString::fromLatin1(arguments).split(QLatin1Char(' ')));
    return ip.waitForFinished(10000) && ip.exitCode() == 0;
}

// Both ends live here: what one sends arrives at the other from a local
// address, which the kernel drops unless told otherwise.
bool AcceptLocal(const char *interface)
{
    for (const auto &[option, value] : { std::pair("accept_local", "1"), std::pair("rp_filter", "0") }) {
        QFile file(QStringLiteral("/proc/sys/net/ipv4/conf/%1/%2")
                       .arg(QLatin1String(interface), QLatin1String(option)));
        if (!file.open(QIODevice::WriteOnly) || file.write(value) != 1)
            return false;
    }
    return true;
}

void BM_DiscoveryCycle_500Devices(benchmark::State &state)
{
    Application();
    if (!InPrivateNetwork()) {
        state.SkipWithError("run inside a private network namespace");
        return;
    }
    // A pair left by a run that was stopped goes first; this run deletes its own at the end.
    Run("link del ovb0");
    const bool network = Run("link add ovb0 type veth peer name ovb1")
        && Run("addr add 10.80.0.1/24 dev ovb0") && Run("addr add 10.80.0.2/24 dev ovb1")
        && Run("link set ovb0 up multicast on") && Run("link set ovb1 up multicast on")
        && Run("route add 224.0.0.0/4 dev ovb0") && AcceptLocal("ovb0") && AcceptLocal("ovb1");
    if (!network) {
        Run("link del ovb0");
        state.SkipWithError("no veth pair");
        return;
    }
    // Deleting one end deletes the pair and its route, whichever way the benchmark leaves.
    struct DeletePair
    {
        ~DeletePair() { Run("link del ovb0"); }
    } deletePair;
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
    QDeadlineTimer ready(10000);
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
    double_.kill();
    double_.waitForFinished(5000);
    state.counters["dropped"] = double(dropped);
    state.counters["peak_MiB"] = PeakMemoryMiB();
    state.SetItemsProcessed(state.iterations() * kDevices);
}
BENCHMARK(BM_DiscoveryCycle_500Devices)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace
