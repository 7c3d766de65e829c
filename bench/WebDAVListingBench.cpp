// PROPFIND of a 2,000-entry folder on Apache mod_dav: our listing reader on
// the answer's body over a bare pugixml parse of the same bytes (goal at most
// 2), and our client's whole request over curl's transfer (goal at most 1.2),
// each measured in alternating pairs and printed as "ratio".
#include "BenchProcess.h"
#include "BenchPeers.h"
#include "transport/webdav/MultistatusReader.h"

#include <benchmark/benchmark.h>
#include <ctime>
#include <pugixml.hpp>

namespace {

constexpr int kEntries = 2000;
// The folder itself is listed as well.
constexpr int kListedItems = kEntries + 1;
const QString kFolder = QStringLiteral("list/");

// curl sending the client's own PROPFIND.
QStringList CurlListingArguments(const QString &url)
{
    return { QStringLiteral("-o"),
             QStringLiteral("/dev/null"),
             QStringLiteral("-X"),
             QStringLiteral("PROPFIND"),
             QStringLiteral("-H"),
             QStringLiteral("Depth: 1"),
             QStringLiteral("-H"),
             QStringLiteral("Content-Type: text/plain"),
             QStringLiteral("--data-binary"),
             QString::fromUtf8(MVWebDAVSocket::ListingQuery()),
             url };
}

// Apache serving a folder of kEntries files, and its listing's body.
struct Folder
{
    Folder()
    {
        QDir().mkpath(apache.davFolder() + QLatin1Char('/') + kFolder);
        for (int i = 0; i < kEntries; ++i)
            BenchPeers::writeFile(apache.davFolder() + QStringLiteral("/%1entry %2.txt").arg(kFolder).arg(i),
                                  QByteArray::number(i));
        if (!apache.running())
            return;
        const QString bodyFile = apache.davFolder() + QStringLiteral("/../listing-body.xml");
        QStringList arguments = CurlListingArguments(apache.url(kFolder));
        arguments[1] = bodyFile;
        if (BenchPeers::curlSeconds(arguments) >= 0) {
            QFile file(bodyFile);
            if (file.open(QIODevice::ReadOnly))
                body = file.readAll();
        }
    }

    BenchPeers::Apache apache;
    QByteArray body; // the answer's body as curl received it; empty when that failed
};

Folder &folder()
{
    static Folder instance;
    return instance;
}

// Our reader on the answer's body (the entries built) and a bare pugixml
// parse of it (default options, nothing read from the tree), in alternating
// pairs ("ratio", goal at most 2). Beside it the same pairs by the thread's
// CPU clock ("cpu_ratio"): on a loaded machine a pair whose side was
// preempted moves the wall-clock ratio, not this one.
void WebDAVListingParseVsPugixml(benchmark::State &state)
{
    const QByteArray &body = folder().body;
    if (body.isEmpty()) {
        state.SkipWithError("curl did not list the folder");
        return;
    }
    BenchPeers::PairRatios ratios;
    BenchPeers::PairRatios cpuRatios;
    bool oursFirst = true;
    double oursSum = 0, bareSum = 0;
    struct Seconds
    {
        double wall = -1;
        double cpu = -1;
    };
    const auto threadCPU = [] {
        timespec now {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
    };
    const auto ours = [&] {
        QElapsedTimer timer;
        const double cpu = threadCPU();
        timer.start();
        const std::optional<QList<MultistatusReader::Entry>> entries = MultistatusReader::ReadListing(body);
        benchmark::DoNotOptimize(entries);
        const Seconds seconds { double(timer.nsecsElapsed()) / 1e9, threadCPU() - cpu };
        return entries && entries->size() == kListedItems ? seconds : Seconds();
    };
    const auto bare = [&] {
        QElapsedTimer timer;
        const double cpu = threadCPU();
        timer.start();
        pugi::xml_document document;
        const bool parsed = bool(document.load_buffer(body.data(), size_t(body.size())));
        benchmark::DoNotOptimize(document);
        const Seconds seconds { double(timer.nsecsElapsed()) / 1e9, threadCPU() - cpu };
        return parsed ? seconds : Seconds();
    };
    for (auto _ : state) {
        const Seconds before = oursFirst ? Seconds() : bare();
        const Seconds oursSeconds = ours();
        const Seconds bareSeconds = oursFirst ? bare() : before;
        oursFirst = !oursFirst;
        if (oursSeconds.wall < 0 || bareSeconds.wall < 0) {
            state.SkipWithError("a parse failed or lost entries");
            return;
        }
        oursSum += oursSeconds.wall;
        bareSum += bareSeconds.wall;
        ratios.add(oursSeconds.wall, bareSeconds.wall);
        cpuRatios.add(oursSeconds.cpu, bareSeconds.cpu);
    }
    state.counters["parse_ms"] = benchmark::Counter(oursSum * 1000, benchmark::Counter::kAvgIterations);
    state.counters["pugixml_ms"] = benchmark::Counter(bareSum * 1000, benchmark::Counter::kAvgIterations);
    ratios.report(state, "ratio");
    cpuRatios.report(state, "cpu_ratio");
    state.SetBytesProcessed(state.iterations() * body.size());
}

// What a user waits for: our client's whole request, from sending it to the
// listing delivered, over curl's time from connecting to the last byte, in
// alternating pairs ("ratio", goal at most 1.2).
void WebDAVListingClientVsCurl(benchmark::State &state)
{
    if (folder().body.isEmpty()) {
        state.SkipWithError("Apache did not list the folder");
        return;
    }
    BenchPeers::Device device(folder().apache.port());
    const BenchPeers::PairSeconds sums = BenchPeers::timedPairsWithCurl(
        state, "client",
        [&]() -> const char * {
            BenchPeers::Listener listener;
            auto *socket = new MVWebDAVSocket(&device, QString());
            socket->GetDirectoryListingFromPath(kFolder, &listener, 0);
            BenchPeers::waitUntilDone(listener);
            return listener.items == kListedItems ? nullptr : "the listing lost entries";
        },
        CurlListingArguments(folder().apache.url(kFolder)));
    sums.oursOverCurl.report(state, "ratio");
    state.SetItemsProcessed(state.iterations() * kListedItems);
}

} // namespace

BENCHMARK(WebDAVListingParseVsPugixml)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(30));
BENCHMARK(WebDAVListingClientVsCurl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(30));
