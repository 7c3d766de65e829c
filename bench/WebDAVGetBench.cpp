// GET of a 20 MB file from Apache mod_dav: our WebDAV client against curl on
// the same URL. Run inside a private network namespace:
//   unshare --net --map-root-user sh -c 'ip link set lo up; ./bench.sh --benchmark_filter=WebDAV'
#include "ApacheConfig.h"
#include "transport/MVWebDAVListener.h"
#include "transport/MVWebDAVSocket.h"
#include "transport/MVWebDAVSocketOwner.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kFileBytes = 20 * 1000 * 1000;

class Device : public MVWebDAVSocketOwner
{
public:
    QString GetPreferredAddress() const override { return address; }
    void ReleaseWebDAVSocket(MVWebDAVSocket *) override { }
    QString httpAuthCache() const override { return QStringLiteral("eDp4"); }
    void setHttpAuthCache(const QString &) override { }
    bool httpUnlocked() const override { return true; }
    void setHttpUnlocked(bool) override { }
    qint64 authFailCount() const override { return 0; }
    void setAuthFailCount(qint64) override { }
    QString address;
};

class Listener : public MVWebDAVListener
{
public:
    void FILE_ReceiveACK(const QString &, qint64, const QVariant &) override { done = true; }
    void FILE_ReceiveDirectoryItem(const QString &, const QDateTime &, qint64, bool,
                                   const QVariant &) override
    { }
    void FILE_ReceiveError(qint64, const QString &, const QVariant &) override { done = true; }
    void FILE_ReceiveObjectData(const QVariant &object, const QVariant &) override
    {
        bytes = object.toByteArray().size();
        done = true;
    }
    bool done = false;
    qint64 bytes = 0;
};

// One Apache httpd serving a folder with mod_dav, for the whole run.
struct Apache
{
    Apache()
    {
        static int argc = 1;
        static char name[] = "ov-bench";
        static char *argv[] = { name, nullptr };
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        port = probe.serverPort();
        probe.close();
        const QString root = dir.path();
        QDir().mkpath(root + QStringLiteral("/dav"));
        QFile file(root + QStringLiteral("/dav/big.bin"));
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(kFileBytes, 'b'));
        file.close();
        ApacheOptions options;
        options.davFolder = root + QStringLiteral("/dav");
        const QString config = ApacheConfig::Write(root, port, options.davFolder, options);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(ApacheConfig::Program(), ApacheConfig::Arguments(config));
        for (int i = 0; i < 100 && !answers(); ++i)
            QThread::msleep(50);
        if (!answers()) {
            QFile log(root + QStringLiteral("/error.log"));
            log.open(QIODevice::ReadOnly);
            qWarning("Apache did not start: %s %s", process.readAll().constData(), log.readAll().constData());
        }
    }
    ~Apache()
    {
        process.terminate();
        process.waitForFinished(5000);
    }
    bool answers() const
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        return socket.waitForConnected(200);
    }

    QTemporaryDir dir;
    QProcess process;
    quint16 port = 0;
};

Apache &apache()
{
    static Apache server;
    return server;
}

void WebDAVGet20MB(benchmark::State &state)
{
    Device device;
    device.address = QStringLiteral("127.0.0.1:%1").arg(apache().port);
    if (!apache().answers()) {
        state.SkipWithError("Apache did not start");
        return;
    }
    for (auto _ : state) {
        Listener listener;
        auto *socket = new MVWebDAVSocket(&device, QString());
        socket->GetDataForObjectAtPath(QStringLiteral("big.bin"), {}, &listener, 0);
        while (!listener.done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (listener.bytes != kFileBytes)
            state.SkipWithError("short body");
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}

void CurlGet20MB(benchmark::State &state)
{
    const QString url = QStringLiteral("http://127.0.0.1:%1/sdcard/big.bin").arg(apache().port);
    if (!apache().answers()) {
        state.SkipWithError("Apache did not start");
        return;
    }
    for (auto _ : state) {
        QProcess curl;
        curl.start(QStringLiteral("curl"),
                   { QStringLiteral("-s"), QStringLiteral("-o"), QStringLiteral("/dev/null"), url });
        curl.waitForFinished(60000);
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}

} // namespace

BENCHMARK(WebDAVGet20MB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CurlGet20MB)->Unit(benchmark::kMillisecond)->UseRealTime();
