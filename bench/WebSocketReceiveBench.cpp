// A large WebSocket message arriving in 1,460-byte TCP segments: the cost per
// byte must stay flat as the message grows (linear, not quadratic).
#include "../tests/support/WebSocketClientTestAccess.h"

#include "transport/websocket/WebSocketClientDelegate.h"

#include <QtEndian>
#include <benchmark/benchmark.h>

using WebSockets::WebSocketClient;

namespace {

class CountingDelegate : public QObject, public WebSockets::WebSocketClientDelegate
{
public:
    qint64 received = 0;
    void Connected(WebSocketClient *) override { }
    void Error(WebSocketClient *, const QString &) override { std::abort(); }
    void Failed(WebSocketClient *) override { std::abort(); }
    void MessageReceived(WebSocketClient *, const QByteArray &data) override { received += data.size(); }
};

// One message of size bytes, in frames of at most frameSize payload bytes.
QByteArray serverMessage(qsizetype size, qsizetype frameSize)
{
    QByteArray wire;
    for (qsizetype at = 0; at < size; at += frameSize) {
        const qsizetype n = qMin(frameSize, size - at);
        wire.append(char((at + n == size ? 0x80 : 0) | (at == 0 ? 2 : 0)));
        wire.append(char(127));
        char length[8];
        qToBigEndian(quint64(n), length);
        wire.append(length, 8);
        wire.append(QByteArray(n, 'x'));
    }
    return wire;
}

void receiveInSegments(benchmark::State &state, qsizetype frameSize)
{
    const qsizetype size = state.range(0);
    const QByteArray wire = serverMessage(size, frameSize == 0 ? size : frameSize);
    QList<QByteArray> segments;
    for (qsizetype at = 0; at < wire.size(); at += 1460)
        segments << wire.mid(at, 1460);
    CountingDelegate delegate;
    WebSocketClient client(&delegate);
    for (auto _ : state) {
        for (const QByteArray &segment : segments)
            WebSockets::WebSocketClientTestAccess::receiveFrames(client, segment);
    }
    if (delegate.received != size * qint64(state.iterations()))
        std::abort();
    state.SetBytesProcessed(qint64(state.iterations()) * size);
}

void BM_WebSocketMessageOneFrame(benchmark::State &state)
{
    receiveInSegments(state, 0);
}

void BM_WebSocketMessage32KiBFragments(benchmark::State &state)
{
    receiveInSegments(state, 32767);
}

} // namespace

BENCHMARK(BM_WebSocketMessageOneFrame)
    ->Arg(1 << 20)
    ->Arg(4 << 20)
    ->Arg(16 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WebSocketMessage32KiBFragments)
    ->Arg(1 << 20)
    ->Arg(4 << 20)
    ->Arg(16 << 20)
    ->Unit(benchmark::kMillisecond);

namespace {

// For comparison: putting the remainder in front of each read by building a new
// buffer copies the whole frame so far on every segment (quadratic).
void BM_WebSocketPrependByCopyReference(benchmark::State &state)
{
    const qsizetype size = state.range(0);
    const QByteArray wire = serverMessage(size, size);
    QList<QByteArray> segments;
    for (qsizetype at = 0; at < wire.size(); at += 1460)
        segments << wire.mid(at, 1460);
    for (auto _ : state) {
        QByteArray remainder;
        qsizetype frames = 0;
        for (const QByteArray &segment : segments) {
            const QByteArray buffer = remainder + segment;
            frames += WebSockets::Frame::Decode(buffer, remainder).size();
        }
        if (frames != 1)
            std::abort();
    }
    state.SetBytesProcessed(qint64(state.iterations()) * size);
}

} // namespace

BENCHMARK(BM_WebSocketPrependByCopyReference)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);
