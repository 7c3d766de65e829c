// 10,000 small text messages a second from the Python peer (ws_peer.py, paced
// by its rate action): every one must arrive, in order. The peer's own send
// rate stands beside the rate our client received them at; a lost message
// fails the benchmark.
#include "BenchPeers.h"

#include "transport/websocket/WebSocketClient.h"
#include "transport/websocket/WebSocketClientDelegate.h"

#include <QElapsedTimer>
#include <QTimer>
#include <benchmark/benchmark.h>

using WebSockets::WebSocketClient;

namespace {

constexpr int kRate = 10000;

// Counts m0, m1, ... up to the peer's closing "end"; a gap in the numbers is a loss.
class BurstDelegate : public QObject, public WebSockets::WebSocketClientDelegate
{
public:
    explicit BurstDelegate(QEventLoop &loop)
        : mLoop(loop)
    { }
    void Connected(WebSocketClient *) override { }
    void Error(WebSocketClient *, const QString &message) override
    {
        error = message.isEmpty() ? QStringLiteral("connection closed") : message;
        mLoop.quit();
    }
    void Failed(WebSocketClient *) override
    {
        error = QStringLiteral("connection failed");
        mLoop.quit();
    }
    void MessageReceived(WebSocketClient *, const QByteArray &data) override
    {
        if (data == "end") {
            ended = true;
            mLoop.quit();
            return;
        }
        if (received == 0)
            sinceFirst.start();
        ++received;
        const qint64 index = data.mid(1).toLongLong();
        if (index != next)
            lost += qMax<qint64>(index - next, 0);
        next = index + 1;
    }

    qint64 received = 0;
    qint64 next = 0;
    qint64 lost = 0;
    bool ended = false;
    QString error;
    QElapsedTimer sinceFirst;

private:
    QEventLoop &mLoop;
};

// The peer's line "sent <count> in <seconds>" for the burst just received.
double peerSeconds(QProcess &peer)
{
    QByteArray output;
    for (int i = 0; i < 20 && !output.contains("sent "); ++i) {
        peer.waitForReadyRead(100);
        output += peer.readAllStandardOutput();
    }
    const qsizetype at = output.lastIndexOf("sent ");
    if (at < 0)
        return 0;
    const QList<QByteArray> words = output.mid(at).split('\n').first().split(' ');
    return words.size() == 4 ? words[3].toDouble() : 0;
}

void WebSocketBurst(benchmark::State &state)
{
    const qint64 count = state.range(0);
    BenchPeers::ensureApplication();
    BenchPeers::Peer peer;
    const quint16 port = BenchPeers::freePort();
    const QString script = QStringLiteral("rate=%1,burst=%2,fragments-text=end").arg(kRate).arg(count);
    if (!peer.start(BenchPeers::python(),
                    { BenchPeers::sourceDir() + QStringLiteral("/tests/support/ws_peer.py"),
                      QStringLiteral("--port"), QString::number(port), QStringLiteral("--script"), script },
                    port)) {
        state.SkipWithError("the Python peer did not start");
        return;
    }
    qint64 received = 0;
    qint64 lost = 0;
    double clientSeconds = 0;
    double sendSeconds = 0;
    double sent = 0;
    for (auto _ : state) {
        QEventLoop loop;
        BurstDelegate delegate(loop);
        WebSocketClient client(&delegate);
        client.requestProtocols << QStringLiteral("mvws");
        client.Connect(QStringLiteral("ws://127.0.0.1:%1/mvws/studio").arg(port));
        // A lost "end" still ends the wait, a few seconds after the burst should have.
        QTimer::singleShot(int(count * 1000 / kRate) + 5000, &loop, &QEventLoop::quit);
        loop.exec();
        clientSeconds += delegate.sinceFirst.isValid() ? delegate.sinceFirst.nsecsElapsed() / 1e9 : 0;
        received += delegate.received;
        lost += delegate.lost + count - delegate.next;
        sendSeconds += peerSeconds(peer.process);
        sent += double(count);
        client.Disconnect();
        if (!delegate.ended) {
            state.SkipWithError(delegate.error.isEmpty() ? "the burst did not end"
                                                         : qPrintable(delegate.error));
            break;
        }
    }
    state.counters["received"] = double(received);
    state.counters["lost"] = double(lost);
    state.counters["client_rate"] = clientSeconds > 0 ? received / clientSeconds : 0;
    state.counters["peer_rate"] = sendSeconds > 0 ? sent / sendSeconds : 0;
    if (lost > 0)
        state.SkipWithError(
            qPrintable(QStringLiteral("%1 of %2 messages lost").arg(lost).arg(lost + received)));
}

} // namespace

BENCHMARK(WebSocketBurst)->Arg(3 * kRate)->Unit(benchmark::kMillisecond)->UseRealTime();
