// GET of a 20 MB file and of a 24 KB record from Apache: our WebDAV client
// against curl on the same URL, in alternating pairs, the ratio printed. mod_dav's static files answer with
// Content-Length; below chunked/ a proxy rule hands the same files to
// chunked_peer.py, which answers without a length, so Apache answers chunked.
#include "BenchProcess.h"
#include "BenchPeers.h"

#include <benchmark/benchmark.h>

namespace {

// 1 MB in the once-run.
const qint64 kFileBytes = BenchProcess::work<qint64>(20 * 1000 * 1000, 1000 * 1000);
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

// Our client's whole request and curl's transfer of the same URL, in
// alternating pairs; "ratio" is our throughput over curl's.
void WebDAVGetVsCurl(benchmark::State &state, const QString &path, qint64 size)
{
    if (!server().running()) {
        state.SkipWithError("Apache or the chunked peer did not start");
        return;
    }
    BenchPeers::Device device(server().apache.port());
    const QString url = server().apache.url(path);
    const BenchPeers::PairSeconds sums = BenchPeers::timedPairsWithCurl(
        state, "ours",
        [&]() -> const char * {
            BenchPeers::Listener listener;
            auto *socket = new MVWebDAVSocket(&device, QString());
            socket->GetDataForObjectAtPath(path, {}, &listener, 0);
            BenchPeers::waitUntilDone(listener);
            return listener.bytes == size ? nullptr : "short body";
        },
        { QStringLiteral("-o"), QStringLiteral("/dev/null"), url });
    // Goal: at least 0.9.
    sums.curlOverOurs.report(state, "ratio");
    state.SetBytesProcessed(state.iterations() * size);
}

} // namespace

BENCHMARK_CAPTURE(WebDAVGetVsCurl, 20MB, QStringLiteral("big.bin"), kFileBytes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(BenchProcess::times(20));
BENCHMARK_CAPTURE(WebDAVGetVsCurl, 20MBChunked, QStringLiteral("chunked/big.bin"), kFileBytes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(BenchProcess::times(20));
BENCHMARK_CAPTURE(WebDAVGetVsCurl, 24KB, QStringLiteral("record.bin"), kRecordBytes)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(BenchProcess::times(200));
BENCHMARK_CAPTURE(WebDAVGetVsCurl, 24KBChunked, QStringLiteral("chunked/record.bin"), kRecordBytes)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(BenchProcess::times(200));
