// GET of a 20 MB file and of a 24 KB record from Apache: our WebDAV client
// against curl on the same URL. mod_dav's static files answer with
// Content-Length; below chunked/ a proxy rule hands the same files to
// chunked_peer.py, which answers without a length, so Apache answers chunked.
#include "BenchPeers.h"

#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kFileBytes = 20 * 1000 * 1000;
constexpr qint64 kRecordBytes = 24 * 1000;

struct Server
{
    Server()
        : apache({ { QStringLiteral("/sdcard/chunked/"), peerPort } })
    {
        BenchPeers::writeFile(apache.davFolder() + QStringLiteral("/big.bin"), QByteArray(kFileBytes, 'b'));
        BenchPeers::writeFile(apache.davFolder() + QStringLiteral("/record.bin"),
                              QByteArray(kRecordBytes, 'r'));
        peer.start(BenchPeers::python(),
                   { BenchPeers::sourceDir() + QStringLiteral("/bench/chunked_peer.py"),
                     QStringLiteral("--port"), QString::number(peerPort), QStringLiteral("--root"),
                     apache.davFolder() },
                   peerPort);
    }
    bool running() const { return apache.running() && BenchPeers::answers(peerPort); }

    const quint16 peerPort = BenchPeers::freePort();
    BenchPeers::Apache apache;
    BenchPeers::Peer peer;
};

Server &server()
{
    static Server instance;
    return instance;
}

void WebDAVGet(benchmark::State &state, const QString &path, qint64 size)
{
    if (!server().running()) {
        state.SkipWithError("Apache or the chunked peer did not start");
        return;
    }
    BenchPeers::Device device(server().apache.port());
    for (auto _ : state) {
        BenchPeers::Listener listener;
        auto *socket = new MVWebDAVSocket(&device, QString());
        socket->GetDataForObjectAtPath(path, {}, &listener, 0);
        BenchPeers::waitUntilDone(listener);
        if (listener.bytes != size) {
            state.SkipWithError("short body");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * size);
}

// The time is curl's whole run; transfer_ms is the part curl measured itself.
void CurlGet(benchmark::State &state, const QString &path, qint64 size)
{
    if (!server().running()) {
        state.SkipWithError("Apache or the chunked peer did not start");
        return;
    }
    const QString url = server().apache.url(path);
    double seconds = 0;
    for (auto _ : state) {
        const double transfer
            = BenchPeers::curlSeconds({ QStringLiteral("-o"), QStringLiteral("/dev/null"), url });
        if (transfer < 0) {
            state.SkipWithError("curl failed");
            break;
        }
        seconds += transfer;
    }
    state.counters["transfer_ms"] = benchmark::Counter(seconds * 1000, benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(state.iterations() * size);
}

} // namespace

BENCHMARK_CAPTURE(WebDAVGet, 20MB, QStringLiteral("big.bin"), kFileBytes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(CurlGet, 20MB, QStringLiteral("big.bin"), kFileBytes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(WebDAVGet, 20MBChunked, QStringLiteral("chunked/big.bin"), kFileBytes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(CurlGet, 20MBChunked, QStringLiteral("chunked/big.bin"), kFileBytes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(WebDAVGet, 24KB, QStringLiteral("record.bin"), kRecordBytes)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(CurlGet, 24KB, QStringLiteral("record.bin"), kRecordBytes)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(WebDAVGet, 24KBChunked, QStringLiteral("chunked/record.bin"), kRecordBytes)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(CurlGet, 24KBChunked, QStringLiteral("chunked/record.bin"), kRecordBytes)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
