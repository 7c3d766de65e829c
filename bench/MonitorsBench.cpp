// The sACN monitor against olad sending 64 universes at 44 Hz for 60 s, inside
// a namespace of its own with a veth pair, with the frames fed per universe,
// the shown universe's packets counted on the wire and as shown (lost: their
// difference); and the Opalink monitor's filter change over a full store.
// Run inside `unshare --net --map-root-user`.
#include "BenchProcess.h"
#include "OlaConfig.h"
#include "CPUTime.h"
#include "PaintCounter.h"
#include "PairRatios.h"
#include "PrivateNetwork.h"
#include "ProcessHandle.h"
#include "ProgramWait.h"
#include "WidgetApplication.h"
#include "controls/deviceviews/UniverseVisualizer.h"
#include "tools/monitors/OpalinkMonitorWindow.h"
#include "tools/monitors/SACNMonitorWindow.h"
#include "transport/multicast/MulticastSockets.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>
#include <QNetworkDatagram>
#include <algorithm>
#include <memory>
#include <benchmark/benchmark.h>

namespace {

constexpr int kUniverses = 64;
// Two seconds in the once-run.
const int kSeconds = BenchProcess::work(60, 2);
constexpr int kRate = 44;

bool PortAnswers(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    return socket.waitForConnected(200);
}

// Writes one frame a tick to one ola_streaming_client per universe.
const char *const kFeeder = R"(
import subprocess, sys, time
universes, rate, seconds = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
clients = [subprocess.Popen(['ola_streaming_client', '-u', str(u)], stdin=subprocess.PIPE, text=True)
           for u in range(1, universes + 1)]
start = time.monotonic()
for tick in range(rate * seconds):
    line = ','.join(str((tick + c) % 256) for c in range(512)) + '\n'
    for client in clients:
        client.stdin.write(line)
        client.stdin.flush()
    delay = start + (tick + 1) / rate - time.monotonic()
    if delay > 0:
        time.sleep(delay)
for client in clients:
    client.stdin.close()
    client.wait()
print(rate * seconds)
)";

} // namespace

static void BM_SACNMonitorOver64OlaUniverses(benchmark::State &state)
{
    for (auto _ : state) {
        PrivateNetwork network;
        if (!network.error().isEmpty() || !network.addVethPair("ovA", "10.77.0.1/24", "ovB", "10.77.0.2/24")
            || !network.ip({ "route", "add", "239.0.0.0/8", "dev", "ovA" })) {
            state.SkipWithError(qPrintable("no private network: " + network.error()));
            return;
        }
        QTemporaryDir config;
        OlaOptions options;
        options.ip = QStringLiteral("10.77.0.1");
        options.inputPorts = 0;
        options.outputPorts = kUniverses;
        if (!config.isValid() || !OlaConfig::Write(config.path(), options)) {
            state.SkipWithError("olad's configuration could not be written");
            return;
        }
        QProcess olad;
        olad.start(OlaConfig::Program(), OlaConfig::Arguments(config.path(), options));
        QElapsedTimer wait;
        wait.start();
        while (!PortAnswers(options.rpcPort) && wait.elapsed() < TestSupport::kProgramWaitMs)
            QThread::msleep(100);
        for (int port = 0; port < kUniverses; ++port)
            QProcess::execute(QStringLiteral("ola_patch"), { "--device", "1", "--port", QString::number(port),
                                                             "--universe", QString::number(port + 1) });

        SACNReceiver::Settings settings;
        settings.firstUniverse = 1;
        settings.lastUniverse = kUniverses;
        settings.interface = QNetworkInterface::interfaceFromName(QStringLiteral("ovB"));
        // Without the monitor (range 0), the same traffic, peers and wire
        // count: the floor the monitor's cost stands on.
        const bool monitor = state.range(0) == 1;
        std::unique_ptr<SACNMonitorWindow> window;
        PaintCounter paints;
        struct : QObject
        {
            int passes = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::UpdateRequest)
                    ++passes;
                return false;
            }
        } windowPaints;
        qint64 gaps = 0;
        qint64 packets = 0;
        int last = -1;
        if (monitor) {
            window = std::make_unique<SACNMonitorWindow>(settings, SACNReceiver::Namer {});
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            window->show();
            window->visualizer()->installEventFilter(&paints);
            window->installEventFilter(&windowPaints);
            QObject::connect(window->receiver(), &SACNReceiver::DisplayedSourceData, window.get(),
                             [&](const SACNSource &source, const QString &, bool) {
                                 const int sequence = source.packet.sequenceNumber();
                                 if (last >= 0 && sequence != (last + 1) % 256 && sequence != last)
                                     ++gaps;
                                 last = sequence;
                                 ++packets;
                             });
            window->receiver()->DisplayUniverse(1);
        }
        // What reached the wire for the shown universe, counted apart from the
        // monitor: its sequence numbers alone cannot tell a lost packet that
        // was never sent from one that was.
        QUdpSocket wire;
        qint64 wirePackets = 0;
        wire.bind(QHostAddress::AnyIPv4, 5568, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
        // Only its own group: the system would hand it every group the monitor joins.
        MulticastSockets::SetMulticastAll(&wire, false);
        wire.joinMulticastGroup(QHostAddress(QStringLiteral("239.255.0.1")), settings.interface);
        QObject::connect(&wire, &QUdpSocket::readyRead, &wire, [&] {
            while (wire.hasPendingDatagrams()) {
                const QByteArray datagram = wire.receiveDatagram().data();
                // A data packet's universe, big-endian after its root and framing heads.
                if (datagram.size() > 114 && quint8(datagram[113]) == 0 && quint8(datagram[114]) == 1)
                    ++wirePackets;
            }
        });

        QProcess feeder;
        const double cpuBefore = CPUSeconds();
        QElapsedTimer clock;
        clock.start();
        feeder.start(QStringLiteral("/usr/bin/python3"),
                     { "-c", kFeeder, QString::number(kUniverses), QString::number(kRate), QString::number(kSeconds) });
        QEventLoop loop;
        QTimer::singleShot(kSeconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        const double elapsed = clock.elapsed() / 1000.0;
        const double cpu = CPUSeconds() - cpuBefore;
        // What came in the last frame is read, not lost: the monitor reads the
        // shown universe at its frames; the wire's count takes its last too.
        QCoreApplication::processEvents();
        if (monitor)
            window->receiver()->ReadDisplayed();
        feeder.waitForFinished(TestSupport::kProgramWaitMs);
        TestSupport::TerminateChild(olad, QStringLiteral("the benchmark's olad, at its end"));
        olad.waitForFinished(TestSupport::kProgramWaitMs);

        state.SetIterationTime(elapsed);
        state.counters["universes_found"] = monitor ? double(window->receiver()->universes().size()) : 0;
        state.counters["fed_per_universe"] = double(feeder.readAllStandardOutput().trimmed().toLongLong());
        state.counters["sent_packets"] = double(wirePackets);
        state.counters["displayed_packets"] = double(packets);
        state.counters["lost_packets"] = monitor ? double(wirePackets - packets) : 0;
        state.counters["sequence_gaps"] = double(gaps);
        state.counters["cpu_percent"] = 100.0 * cpu / elapsed;
        state.counters["paints_per_s"] = paints.paints / elapsed;
        state.counters["window_paints_per_s"] = windowPaints.passes / elapsed;
    }
}
BENCHMARK(BM_SACNMonitorOver64OlaUniverses)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

static void BM_OpalinkFilterChangeOverAFullStore(benchmark::State &state)
{
    OpalinkMonitorWindow window([] { return QList<std::shared_ptr<Device>>(); });
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    for (int i = 0; i < OpalinkCapture::kLimit; ++i)
        window.capture()->Add(*OpalinkCapture::Decode(i % 3 ? "xBD0A0305" : "xIS05010203", "10.1.2.31", QTime(1, 0)));
    bool on = false;
    for (auto _ : state) {
        window.kindBox(3)->setChecked(on);
        on = !on;
    }
}
BENCHMARK(BM_OpalinkFilterChangeOverAFullStore)
    ->Repetitions(BenchProcess::repeats(15))
    ->Apply(BenchPeers::minAndMax)
    ->Unit(benchmark::kMillisecond);
