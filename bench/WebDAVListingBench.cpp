// PROPFIND of a 2,000-entry folder on Apache mod_dav: the time our listing
// reader takes to parse the answer (the bytes our client received, fed again
// with no connection) over the answer's transfer time (curl sending the same
// request), measured in alternating pairs and printed as "ratio"; and our
// client's whole request over curl's transfer, in pairs alike.
#include "BenchPeers.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kEntries = 2000;
// The folder itself is listed as well.
constexpr int kListedItems = kEntries + 1;
const QString kFolder = QStringLiteral("list/");

// Keeps every byte it reads, or takes bytes from the benchmark instead of a connection.
class RecordingSocket : public MVWebDAVSocket
{
public:
    using MVWebDAVSocket::Event_Error;
    using MVWebDAVSocket::MVWebDAVSocket;
    using MVWebDAVSocket::ReceiveBytes;
    QByteArray *record = nullptr;

protected:
    void Event_DataAvailable() override
    {
        const QByteArray bytes = readAll();
        if (record)
            record->append(bytes);
        ReceiveBytes(bytes);
    }
};

// Apache serving a folder of kEntries files, and the answer our client received for it.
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
        BenchPeers::Device device(apache.port());
        BenchPeers::Listener listener;
        auto *socket = new RecordingSocket(&device, QString());
        socket->record = &reply;
        socket->GetDirectoryListingFromPath(kFolder, &listener, 0);
        BenchPeers::waitUntilDone(listener);
        if (listener.items != kListedItems)
            reply.clear();
    }

    BenchPeers::Apache apache;
    QByteArray reply; // empty when the listing failed
};

Folder &folder()
{
    static Folder instance;
    return instance;
}

// curl sending the client's own PROPFIND.
QStringList CurlListingArguments()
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
             folder().apache.url(kFolder) };
}

// Our reader's time on the answer our client received (fed again with no
// connection) and curl's transfer of the same request, in alternating pairs, so
// that a change of load on the machine hits both alike.
void WebDAVListingParseVsCurl(benchmark::State &state)
{
    if (folder().reply.isEmpty()) {
        state.SkipWithError("Apache did not list the folder");
        return;
    }
    // Nothing listens on port 9: the socket's own connection attempt stays unanswered.
    BenchPeers::Device device(9);
    const BenchPeers::PairSeconds sums = BenchPeers::timedPairsWithCurl(
        state, "parse",
        [&]() -> const char * {
            BenchPeers::Listener listener;
            auto *socket = new RecordingSocket(&device, QString());
            socket->GetDirectoryListingFromPath(kFolder, &listener, 0);
            socket->ReceiveBytes(folder().reply);
            if (!socket->released())
                socket->Event_Error(QAbstractSocket::RemoteHostClosedError);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return listener.items == kListedItems ? nullptr : "the reader lost entries";
        },
        CurlListingArguments());
    // Goal: at most 0.2.
    sums.oursOverCurl.report(state, "ratio");
    state.SetBytesProcessed(state.iterations() * folder().reply.size());
}

// What a user waits for: our client's whole request, from sending it to the
// listing delivered, over curl's time from connecting to the last byte, in
// alternating pairs ("ratio").
void WebDAVListingClientVsCurl(benchmark::State &state)
{
    if (folder().reply.isEmpty()) {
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
        CurlListingArguments());
    sums.oursOverCurl.report(state, "ratio");
    state.SetItemsProcessed(state.iterations() * kListedItems);
}

} // namespace

BENCHMARK(WebDAVListingParseVsCurl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);
BENCHMARK(WebDAVListingClientVsCurl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);
