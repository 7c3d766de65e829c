// What the benchmarks against real peers share: helper processes on loopback
// ports, one Apache httpd serving a folder with mod_dav as /sdcard/, curl runs
// timed by curl itself, and a device and listener for our WebDAV client.
// Run the benchmarks inside a private network namespace:
//   unshare --net sh -c 'ip link set lo up; ./bench.sh --benchmark_filter=...'
#pragma once

#include "../tests/support/ApacheConfig.h"
#include "PairRatios.h"
#include "ProcessHandle.h"
#include "ProgramWait.h"
#include "device/controller/Morvantis.h"
#include "editor/lists/MVResourceListBox.h"
#include "transport/webdav/MVWebDAVListener.h"
#include "transport/webdav/MVWebDAVSocket.h"
#include "transport/webdav/MVWebDAVSocketOwner.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <functional>

namespace BenchPeers {

inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "ov-bench";
    static char *argv[] = { name, nullptr };
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

// A port no peer listens on yet, and never one handed out before in this
// process: a peer starts after the next port is chosen, and a namespace of the
// process's own, with nothing else listening, soon hands the same one again.
inline quint16 freePort()
{
    static QSet<quint16> given;
    for (;;) {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const quint16 port = probe.serverPort();
        if (port == 0 || !given.contains(port)) {
            given.insert(port);
            return port;
        }
    }
}

inline bool answers(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(200);
}

inline bool waitUntilAnswering(quint16 port)
{
    const QDeadlineTimer limit(TestSupport::kProgramWaitMs);
    while (!answers(port) && !limit.hasExpired())
        QThread::msleep(50);
    return answers(port);
}

// The checkout, as the tests find it: OV_SOURCE_DIR, else the one configured.
QString sourceDir();

// Debian's interpreter, which has python3-websockets.
inline QString python()
{
    return QStringLiteral("/usr/bin/python3");
}

inline bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A helper process serving on port until it is destroyed.
class Peer
{
public:
    bool start(const QString &program, const QStringList &arguments, quint16 peerPort)
    {
        port = peerPort;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, arguments);
        return waitUntilAnswering(port);
    }
    ~Peer()
    {
        TestSupport::TerminateChild(process, QStringLiteral("a benchmark's peer, at its end"));
        process.waitForFinished(TestSupport::kProgramWaitMs);
    }

    QProcess process;
    quint16 port = 0;
};

// Apache httpd serving davFolder() as /sdcard/, with the given proxy rules.
class Apache
{
public:
    explicit Apache(const QList<ApacheProxyRule> &proxies = {})
    {
        ensureApplication();
        ApacheOptions options;
        options.davFolder = davFolder();
        options.proxies = proxies;
        const quint16 port = freePort();
        const QString config = ApacheConfig::Write(mDir.path(), port, options.davFolder, options);
        if (!mPeer.start(ApacheConfig::Program(), ApacheConfig::Arguments(config), port)) {
            QFile log(mDir.path() + QStringLiteral("/error.log"));
            log.open(QIODevice::ReadOnly);
            qWarning("Apache did not start: %s", log.readAll().constData());
        }
    }

    QString davFolder() const { return mDir.path() + QStringLiteral("/dav"); }
    quint16 port() const { return mPeer.port; }
    bool running() const { return answers(mPeer.port); }
    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1/sdcard/%2").arg(mPeer.port).arg(path);
    }

private:
    QTemporaryDir mDir;
    Peer mPeer;
};

// A device at an Apache serving davFolder() as /sdcard/, and a folder for
// curl's configs. Made once per benchmark (static): Apache starts once.
struct ApacheCard
{
    explicit ApacheCard(const QList<ApacheProxyRule> &proxies = {})
        : apache(proxies)
    {
        device.ipAddress->setValue(QStringLiteral("127.0.0.1:%1").arg(apache.port()));
    }
    QString configPath(const QString &name) const { return config.filePath(name); }

    Apache apache;
    QTemporaryDir config;
    Morvantis device;
};

// Apache's share holding the files a write function puts in one show folder
// ("shows/Gala/timers"), and a curl config ("urls") fetching each file the
// function names, in its order, over one connection.
struct RecordFolderCard : ApacheCard
{
    RecordFolderCard(const QString &folder, const std::function<QStringList(const QString &path)> &write)
    {
        const QString path = apache.davFolder() + QLatin1Char('/') + folder;
        QDir().mkpath(path);
        QStringList lines;
        for (const QString &file : write(path))
            lines << QStringLiteral("url = \"%1\"\noutput = \"/dev/null\"")
                         .arg(apache.url(folder + QLatin1Char('/') + file));
        writeFile(configPath(QStringLiteral("urls")), lines.join(QLatin1Char('\n')).toUtf8());
    }

    // The wall-clock seconds of a curl process fetching every file, or -1 when it failed.
    double curlFetchAllSeconds(int timeoutMs = 300000) const
    {
        QElapsedTimer timer;
        timer.start();
        QProcess curl;
        curl.start(QStringLiteral("curl"), { QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("-K"),
                                             configPath(QStringLiteral("urls")) });
        if (!curl.waitForFinished(timeoutMs) || curl.exitCode() != 0)
            return -1;
        return double(timer.nsecsElapsed()) / 1e9;
    }
};

// Turns the event loop until condition holds; false after timeoutMs.
inline bool waitFor(const std::function<bool()> &condition, int timeoutMs = 300000)
{
    // Qt's timed processEvents ignores WaitForMoreEvents and would spin, checking
    // the condition between every pass; this waits for an event, the tick at least.
    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    tick.start(5);
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Every one of count rows listed and read.
inline bool allRead(MVResourceListBox *list, int count)
{
    if (list->RowCount() != count)
        return false;
    for (int row = list->RowCount() - 1; row >= 0; --row)
        if (list->rowData(row)->dirty)
            return false;
    return true;
}

// Runs curl on the arguments; returns the transfer time curl measured itself
// (connect to last byte, without its own start-up), or -1 when it failed.
// Options given here hold for a config's first transfer only: each later one
// (after "next") names its own "fail" and "write-out".
inline double curlSeconds(const QStringList &arguments)
{
    QProcess curl;
    curl.start(QStringLiteral("curl"),
               QStringList { QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("-w"),
                             QStringLiteral("%{time_total}") }
                   + arguments);
    if (!curl.waitForFinished(60000) || curl.exitCode() != 0)
        return -1;
    // A config of several transfers prints one time per transfer: their sum.
    const QList<QByteArray> times = curl.readAllStandardOutput().simplified().split(' ');
    double seconds = 0;
    for (const QByteArray &time : times) {
        bool ok = false;
        seconds += time.toDouble(&ok);
        if (!ok)
            return -1;
    }
    return seconds;
}

// Sums of seconds over the pairs of one run, and each pair's ratio both ways.
struct PairSeconds
{
    double ours = 0;
    double curl = 0;
    PairRatios oursOverCurl;
    PairRatios curlOverOurs;
    // With afterCurl: curl and what follows it (a sync of its file) over ours.
    PairRatios curlAndAfterOverOurs;
};

// One round of ours, then curl's transfer of the same request, in alternating
// pairs, so that a change of load on the machine hits both alike. ours answers
// what went wrong, or null; oursName names its counter ("<name>_ms"). afterCurl,
// when given, runs after each curl and answers its own seconds.
template <typename Ours>
PairSeconds timedPairsWithCurl(benchmark::State &state, const char *oursName, Ours ours,
                               const QStringList &curlArguments,
                               const std::function<double()> &afterCurl = {})
{
    PairSeconds sums;
    // Each goes first in every other pair: the page cache and the peer's warmth favour neither.
    bool oursFirst = true;
    for (auto _ : state) {
        const double before = oursFirst ? 0 : curlSeconds(curlArguments);
        QElapsedTimer timer;
        timer.start();
        const char *failure = ours();
        const double oursSeconds = double(timer.nsecsElapsed()) / 1e9;
        sums.ours += oursSeconds;
        if (failure) {
            state.SkipWithError(failure);
            break;
        }
        const double transfer = oursFirst ? curlSeconds(curlArguments) : before;
        oursFirst = !oursFirst;
        if (transfer < 0) {
            state.SkipWithError("curl failed");
            break;
        }
        sums.curl += transfer;
        sums.oursOverCurl.add(oursSeconds, transfer);
        sums.curlOverOurs.add(transfer, oursSeconds);
        if (afterCurl)
            sums.curlAndAfterOverOurs.add(transfer + afterCurl(), oursSeconds);
    }
    state.counters[std::string(oursName) + "_ms"]
        = benchmark::Counter(sums.ours * 1000, benchmark::Counter::kAvgIterations);
    state.counters["curl_ms"] = benchmark::Counter(sums.curl * 1000, benchmark::Counter::kAvgIterations);
    return sums;
}

class Device : public MVWebDAVSocketOwner
{
public:
    explicit Device(quint16 port)
        : mAddress(QStringLiteral("127.0.0.1:%1").arg(port))
    { }
    QString GetPreferredAddress() const override { return mAddress; }
    void ReleaseWebDAVSocket(MVWebDAVSocket *) override { }
    QString httpAuthCache() const override { return QString(); }
    void setHttpAuthCache(const QString &) override { }
    bool httpUnlocked() const override { return true; }
    void setHttpUnlocked(bool) override { }
    qint64 authFailCount() const override { return 0; }
    void setAuthFailCount(qint64) override { }

private:
    QString mAddress;
};

// Counts what one request delivers; done with its result (a listing with its
// terminating empty item).
class Listener : public MVWebDAVListener
{
public:
    void FILE_ReceiveACK(const QString &, qint64, const QVariant &) override { done = true; }
    void FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &, qint64, bool,
                                   const QVariant &) override
    {
        if (name.isEmpty())
            done = true;
        else
            ++items;
    }
    void FILE_ReceiveError(qint64 code, const QString &, const QVariant &) override
    {
        error = code;
        done = true;
    }
    void FILE_ReceiveObjectData(const QVariant &object, const QVariant &) override
    {
        bytes = object.toByteArray().size();
        done = true;
    }

    bool done = false;
    qint64 bytes = 0;
    qint64 items = 0;
    qint64 error = 0;
};

// Turns the event loop until the listener has its result, then deletes the
// socket, which released itself.
inline void waitUntilDone(const Listener &listener)
{
    while (!listener.done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace BenchPeers
