// Message dispatch of a show controller: the device double behind Apache sends
// 100 STAT and 20 CTXD messages a second, each in its own WebSocket message,
// for a minute. An observer counts what the controller dispatched by kind; the
// double's record says what it sent, and a single lost message fails the run.
// The CPU time (user and system) of this process over the sending window is
// the figure of interest, not the wall time, which the double's pace fixes.
// OV_DISPATCH_SECONDS=5 shortens the run for a quick check. Loopback only, in
// the benchmark program's network namespace of its own (BenchMain.cpp).
#include "BenchPeers.h"
#include "BenchProcess.h"

#include "device/controller/Morvantis.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "device/controller/WebSocketObserver.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

constexpr int kStatIntervalMs = 10; // 100 a second
constexpr int kContextIntervalMs = 50; // 20 a second
// Three seconds in the once-run.
const int kDefaultSeconds = BenchProcess::work(60, 3);

int RunSeconds()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("OV_DISPATCH_SECONDS", &ok);
    return ok && seconds > 0 ? seconds : kDefaultSeconds;
}

class CountingObserver : public QObject, public WebSocketObserver
{
public:
    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &) override
    {
        if (identifier == WebSocketMessages::STAT)
            ++stat;
        else if (identifier == WebSocketMessages::CTXD)
            ++context;
    }
    qint64 stat = 0;
    qint64 context = 0;
};

struct CpuTime
{
    double user = 0;
    double system = 0;
};

CpuTime ProcessCpuTime()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return { double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) / 1e6,
             double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) / 1e6 };
}

// A blocking exchange with the double's control port (never proxied), so that
// the knob holds before the benchmark goes on.
bool Control(quint16 port, const QByteArray &path, const QJsonObject &request)
{
    const QByteArray body = QJsonDocument(request).toJson(QJsonDocument::Compact);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(TestSupport::kProgramWaitMs))
        return false;
    socket.write("POST " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                 + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    socket.waitForBytesWritten(TestSupport::kProgramWaitMs);
    QByteArray answer;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(TestSupport::kProgramWaitMs))
        answer += socket.readAll();
    answer += socket.readAll();
    return QJsonDocument::fromJson(answer.mid(answer.indexOf("\r\n\r\n") + 4))
        .object()
        .value(QStringLiteral("ok"))
        .toBool();
}

bool SetRepeat(quint16 port, const QJsonArray &repeat)
{
    const QJsonObject ws { { QStringLiteral("repeat"), repeat } };
    return Control(port, "/__double/knobs", { { QStringLiteral("ws"), ws } });
}

struct Sent
{
    qint64 stat = 0;
    qint64 context = 0;
};

// What the double's record says it sent, by the identifier that starts each frame.
Sent SentByDouble(const QString &recordPath)
{
    Sent sent;
    QFile file(recordPath);
    if (!file.open(QIODevice::ReadOnly))
        return sent;
    const QList<QByteArray> lines = file.readAll().split('\n');
    // The last piece is empty, or a line still being written.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QJsonObject entry = QJsonDocument::fromJson(lines[i]).object();
        if (entry.value(QStringLiteral("kind")).toString() != QLatin1String("ws-sent"))
            continue;
        const QString hex = entry.value(QStringLiteral("hex")).toString();
        if (hex.startsWith(QLatin1String("53544154")))
            ++sent.stat;
        else if (hex.startsWith(QLatin1String("43545844")))
            ++sent.context;
    }
    return sent;
}

void TurnEventLoop(int ms)
{
    QEventLoop loop;
    // Precise: a coarse timer may end a minute up to three seconds early.
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void BM_ControllerDispatch(benchmark::State &state)
{
    BenchPeers::ensureApplication();
    if (!BenchProcess::networkError().isEmpty()) {
        state.SkipWithError(qPrintable(BenchProcess::networkError()));
        return;
    }
    const int seconds = RunSeconds();
    QTemporaryDir folder;
    const QString recordPath = folder.filePath(QStringLiteral("record.jsonl"));
    const quint16 httpPort = BenchPeers::freePort();
    quint16 webSocketPort = BenchPeers::freePort();
    while (webSocketPort == httpPort)
        webSocketPort = BenchPeers::freePort();

    auto device = std::make_unique<BenchPeers::Peer>();
    if (!device->start(BenchPeers::python(),
                       { BenchPeers::sourceDir() + QStringLiteral("/tests/support/device_double.py"),
                         QStringLiteral("--http-port"), QString::number(httpPort),
                         QStringLiteral("--ws-port"), QString::number(webSocketPort),
                         QStringLiteral("--record"), recordPath },
                       httpPort)) {
        state.SkipWithError("the device double did not start");
        return;
    }
    BenchPeers::Apache apache({ ApacheProxyRule { QStringLiteral("/mvws/"), webSocketPort, true } });
    if (!apache.running()) {
        state.SkipWithError("Apache did not start");
        return;
    }

    Morvantis controller;
    controller.model = 200;
    controller.externalAddress->setValue(QStringLiteral("127.0.0.1:%1").arg(apache.port()));
    // Added before connecting: an empty cache replays nothing, so every count is a dispatch.
    CountingObserver observer;
    controller.WebSocketObserverAdd(&observer, nullptr, { WebSocketMessages::STAT, WebSocketMessages::CTXD });
    controller.WebSocketEstablish();
    const QDeadlineTimer connecting(TestSupport::kProgramWaitMs);
    while (!controller.isWebSocketConnected() && !connecting.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    if (!controller.isWebSocketConnected()) {
        state.SkipWithError("the controller did not connect");
        return;
    }

    double wallSeconds = 0;
    CpuTime used;
    Sent sent;
    for (auto _ : state) {
        const CpuTime before = ProcessCpuTime();
        QElapsedTimer wall;
        wall.start();
        const QJsonArray repeat {
            QJsonObject { { QStringLiteral("message"), QStringLiteral("STAT") },
                          { QStringLiteral("interval_ms"), kStatIntervalMs } },
            QJsonObject { { QStringLiteral("message"), QStringLiteral("CTXD") },
                          { QStringLiteral("interval_ms"), kContextIntervalMs } },
        };
        if (!SetRepeat(httpPort, repeat)) {
            state.SkipWithError("the double refused the repeat knob");
            break;
        }
        TurnEventLoop(seconds * 1000);
        SetRepeat(httpPort, {});
        // What was on the way when the repeat stopped still counts. Reading the
        // double's record is the benchmark's own work: its CPU time is left out.
        CpuTime reading;
        const QDeadlineTimer draining(TestSupport::kProgramWaitMs);
        do {
            TurnEventLoop(200);
            const CpuTime readFrom = ProcessCpuTime();
            sent = SentByDouble(recordPath);
            const CpuTime readTo = ProcessCpuTime();
            reading.user += readTo.user - readFrom.user;
            reading.system += readTo.system - readFrom.system;
        } while ((observer.stat < sent.stat || observer.context < sent.context) && !draining.hasExpired());
        wallSeconds = wall.nsecsElapsed() / 1e9;
        const CpuTime after = ProcessCpuTime();
        used = { after.user - before.user - reading.user, after.system - before.system - reading.system };
    }
    controller.CloseWebSocket();
    // The double first: Apache's tunnel then ends with it.
    device.reset();

    const double total = used.user + used.system;
    const qint64 messages = observer.stat + observer.context;
    state.counters["stat_received"] = double(observer.stat);
    state.counters["stat_sent"] = double(sent.stat);
    state.counters["ctxd_received"] = double(observer.context);
    state.counters["ctxd_sent"] = double(sent.context);
    // The greeting STAT comes on top of the repeated ones.
    state.counters["stat_expected"] = double(seconds * 1000 / kStatIntervalMs + 1);
    state.counters["ctxd_expected"] = double(seconds * 1000 / kContextIntervalMs);
    state.counters["cpu_user_s"] = used.user;
    state.counters["cpu_system_s"] = used.system;
    state.counters["cpu_s"] = total;
    state.counters["cpu_percent"] = wallSeconds > 0 ? 100.0 * total / wallSeconds : 0;
    state.counters["cpu_us_per_msg"] = messages > 0 ? 1e6 * total / double(messages) : 0;
    state.SetItemsProcessed(messages);
    // The counters print rounded; the exact counts go in the label.
    state.SetLabel(QStringLiteral("%1 s, STAT %2/%3, CTXD %4/%5 received/sent")
                       .arg(seconds)
                       .arg(observer.stat)
                       .arg(sent.stat)
                       .arg(observer.context)
                       .arg(sent.context)
                       .toStdString());
    if (observer.stat != sent.stat || observer.context != sent.context)
        state.SkipWithError(qPrintable(QStringLiteral("messages lost: STAT %1 of %2, CTXD %3 of %4")
                                           .arg(observer.stat)
                                           .arg(sent.stat)
                                           .arg(observer.context)
                                           .arg(sent.context)));
}

} // namespace

BENCHMARK(BM_ControllerDispatch)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
