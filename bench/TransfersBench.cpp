// The transfer windows against their peers: a 500 MB show archive (down: a
// show packed as the program packs one) down and up through the device double
// behind Apache, against curl on the same URL (goal:
// at least 0.8 of curl's throughput, the peak resident memory growing by at
// most 32 MB), and a 30 MiB node image to tftpd-hpa against a minimal
// lock-step Python writer (goal: at most twice its time), and a 32 MiB
// controller image posted as a form against curl -F (goal: at least 0.8 of
// curl's throughput, the peak growing by under a quarter of the image). A
// growth past its goal puts "FAILED" in the benchmark's label. Beside the archive upload, Qt's
// QNetworkAccessManager streaming the same POST with no window, against curl
// (ours posts through its own socket). Ratios and growth are per pair,
// min / median / max. Ours stores the download durably (the commit
// syncs it), so the download prints two throughput ratios: "vs_curl" against
// plain curl, and "vs_curl_fdatasync" against curl followed by an fdatasync of
// its file, the same work ours does. Run inside a private network namespace as root (tftpd-hpa
// binds port 69):
//   unshare --net sh -c 'ip link set lo up; ./bench.sh --benchmark_filter=Transfer'
#include "BenchProcess.h"
#include "TftpAccess.h"
#include "BenchPeers.h"
#include "ResidentSet.h"
#include "WidgetApplication.h"

#include "common/values/Variant.h"
#include "controls/buttons/SuperPushButton.h"
#include "device/controller/Morvantis.h"
#include "device/node/Node.h"
#include "show/archive/MorvantisProjectArchiver.h"
#include "tools/transfers/DownloadBundleWindow.h"
#include "tools/transfers/FirmwareUpdateWindow.h"
#include "tools/transfers/UploadBundleWindow.h"
#include "transport/http/MVHTTPListener.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUdpSocket>
#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {

// The once-run moves a few megabytes of each kind.
const qint64 kArchiveBytes = BenchProcess::work(500LL * 1000 * 1000, 5LL * 1000 * 1000);
const qint64 kImageBytes = BenchProcess::work(30LL * 1024 * 1024, 1LL * 1024 * 1024);
const qint64 kFirmwareBytes = BenchProcess::work(32LL * 1024 * 1024, 1LL * 1024 * 1024);

// Seconds to bring the file to the disk (fdatasync), then the file goes.
double SyncAndRemove(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            ::fdatasync(file.handle());
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    QFile::remove(path);
    return seconds;
}

// Each run's growth of the peak resident set in MB, printed min / median /
// max; a run past the goal, or one whose peak could not be read, puts the
// failed check in the benchmark's label.
class PeakGrowthCheck
{
public:
    explicit PeakGrowthCheck(double goalMB)
        : mGoalMB(goalMB)
    {
    }
    void add(qint64 bytes)
    {
        const double mb = double(bytes) / 1e6;
        mGrowth.add(mb, 1);
        mFailed = mFailed || bytes < 0 || mb > mGoalMB;
    }
    void report(benchmark::State &state) const
    {
        mGrowth.report(state, "peak_growth_MB");
        state.counters["peak_growth_goal_MB"] = mGoalMB;
        if (mFailed)
            state.SetLabel("FAILED: peak growth past its goal");
    }

private:
    double mGoalMB;
    BenchPeers::PairRatios mGrowth;
    bool mFailed = false;
};

// A show archive's transfer holds a few of its pieces at a time: a window
// holding the whole file would grow by the file.
constexpr double kArchiveGrowthGoalMB = 32;
// A form upload of the image holds less than a quarter of it.
const double kFirmwareGrowthGoalMB = double(kFirmwareBytes) / 4 / 1e6;

// The device double behind Apache, as the tests run it.
struct Controller
{
    Controller()
        : apache({ { QStringLiteral("/download.cgi/"), httpPort },
                   { QStringLiteral("/upload.cgi"), httpPort },
                   { QStringLiteral("/cgi-bin/mvupload.cgi"), httpPort } })
    {
        const QJsonObject knobs { { QStringLiteral("bundle_download"),
                                    QJsonObject { { QStringLiteral("size"), kArchiveBytes },
                                                  { QStringLiteral("chunk"), 262144 } } },
                                  { QStringLiteral("bundle_upload"),
                                    QJsonObject { { QStringLiteral("pieces"), QJsonArray { "[Done]" } },
                                                  { QStringLiteral("delay_ms"), 0 },
                                                  { QStringLiteral("read_chunk"), 262144 } } },
                                  { QStringLiteral("upload"),
                                    QJsonObject { { QStringLiteral("lines"), QJsonArray { "[100]Done" } },
                                                  { QStringLiteral("delay_ms"), 0 } } } };
        peer.start(BenchPeers::python(),
                   { BenchPeers::sourceDir() + QStringLiteral("/tests/support/device_double.py"),
                     QStringLiteral("--http-port"), QString::number(httpPort), QStringLiteral("--ws-port"),
                     QString::number(BenchPeers::freePort()), QStringLiteral("--record"), QString(),
                     QStringLiteral("--knobs"), QString::fromUtf8(QJsonDocument(knobs).toJson(QJsonDocument::Compact)) },
                   httpPort);
        device.ipAddress->setValue(QStringLiteral("127.0.0.1:%1").arg(apache.port()));
        device.deviceName->setValue(QStringLiteral("Bench"));
    }
    bool running() const { return apache.running() && BenchPeers::answers(httpPort); }
    // Merges knobs into the double's, through its own port.
    bool setKnobs(const QJsonObject &knobs)
    {
        QNetworkAccessManager manager;
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/__double/knobs").arg(httpPort)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply *reply = manager.post(request, QJsonDocument(knobs).toJson(QJsonDocument::Compact));
        const bool ended = BenchPeers::waitFor([&] { return reply->isFinished(); }, TestSupport::kProgramWaitMs);
        const bool ok = ended && reply->error() == QNetworkReply::NoError;
        delete reply;
        return ok;
    }
    QString url(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(apache.port()).arg(path); }

    const quint16 httpPort = BenchPeers::freePort();
    BenchPeers::Apache apache;
    BenchPeers::Peer peer;
    Morvantis device;
};

Controller &controller()
{
    static Controller instance;
    return instance;
}

// A show of about kArchiveBytes packed as the program packs one: the download
// window takes only what reads to its end as an archive.
QString PackArchive(const QTemporaryDir &folder)
{
    const QString show = folder.filePath(QStringLiteral("Gala"));
    QDir().mkpath(show + QStringLiteral("/Audio"));
    BenchPeers::writeFile(show + QStringLiteral("/show.cfg"), "preferredModel = 8208;\n");
    constexpr int kClips = 10;
    const QByteArray block(1 << 20, 'a');
    for (int clip = 0; clip < kClips; ++clip) {
        QFile file(show + QStringLiteral("/Audio/clip %1.wav").arg(clip));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        for (qint64 written = 0; written < kArchiveBytes / kClips; written += block.size())
            file.write(block.constData(), qMin<qint64>(block.size(), kArchiveBytes / kClips - written));
    }
    const QString archive = folder.filePath(QStringLiteral("Gala.mv2"));
    return MorvantisProjectArchiver::PackProject(show, archive) ? archive : QString();
}

void TransferArchiveDown(benchmark::State &state)
{
    if (!controller().running()) {
        state.SkipWithError("Apache or the device double did not start");
        return;
    }
    QTemporaryDir served;
    const QString archive = PackArchive(served);
    if (archive.isEmpty()
        || !controller().setKnobs(
            { { QStringLiteral("bundle_download"), QJsonObject { { QStringLiteral("file"), archive } } } })) {
        state.SkipWithError("the archive was not packed or not served");
        return;
    }
    const qint64 archiveBytes = QFileInfo(archive).size();
    QTemporaryDir folder;
    PeakGrowthCheck growth(kArchiveGrowthGoalMB);
    const QString curlFile = folder.filePath(QStringLiteral("curl.mv2"));
    const BenchPeers::PairSeconds sums = BenchPeers::timedPairsWithCurl(
        state, "ours",
        [&]() -> const char * {
            const ResidentSet::PeakGrowth peak;
            DownloadBundleWindow window(&controller().device, QStringLiteral("shows/Gala/"), folder.path());
            window.show();
            if (!BenchPeers::waitFor([&] { return window.CancelButton()->text() == QLatin1String("Close") || window.isProgressRed(); },
                         600000))
                return "no end";
            growth.add(peak.bytes());
            return window.isProgressRed() ? "download failed" : nullptr;
        },
        { QStringLiteral("-o"), curlFile, controller().url(QStringLiteral("/download.cgi/Gala")) },
        [&] { return SyncAndRemove(curlFile); });
    sums.curlOverOurs.report(state, "vs_curl");
    sums.curlAndAfterOverOurs.report(state, "vs_curl_fdatasync");
    growth.report(state);
    state.SetBytesProcessed(state.iterations() * archiveBytes);
}

// A 500 MB show archive in folder.
QString WriteArchive(const QTemporaryDir &folder)
{
    const QString archive = folder.filePath(QStringLiteral("Gala.mv2"));
    QFile file(archive);
    file.open(QIODevice::WriteOnly);
    const QByteArray chunk(1 << 20, 'a');
    for (qint64 written = 0; written < kArchiveBytes; written += chunk.size())
        file.write(chunk.left(int(qMin<qint64>(chunk.size(), kArchiveBytes - written))));
    return archive;
}

// curl posting the archive as upload.cgi's body.
QStringList CurlPostArchive(const QString &archive)
{
    return { QStringLiteral("-X"), QStringLiteral("POST"), QStringLiteral("-H"),
             QStringLiteral("Content-Type: application/x-morvantis-package"), QStringLiteral("--data-binary"),
             QLatin1Char('@') + archive, QStringLiteral("-o"), QStringLiteral("/dev/null"),
             controller().url(QStringLiteral("/upload.cgi")) };
}

void TransferArchiveUp(benchmark::State &state)
{
    if (!controller().running()) {
        state.SkipWithError("Apache or the device double did not start");
        return;
    }
    QTemporaryDir folder;
    const QString archive = WriteArchive(folder);
    PeakGrowthCheck growth(kArchiveGrowthGoalMB);
    const BenchPeers::PairSeconds sums = BenchPeers::timedPairsWithCurl(
        state, "ours",
        [&]() -> const char * {
            const ResidentSet::PeakGrowth peak;
            UploadBundleWindow window(&controller().device, archive);
            window.show();
            if (!BenchPeers::waitFor([&] { return window.ProgressLabel()->text() == QLatin1String("Upload complete") || window.isProgressRed(); },
                         600000))
                return "no end";
            growth.add(peak.bytes());
            return window.isProgressRed() ? "upload failed" : nullptr;
        },
        CurlPostArchive(archive));
    sums.curlOverOurs.report(state, "vs_curl");
    growth.report(state);
    state.SetBytesProcessed(state.iterations() * kArchiveBytes);
}

// QNetworkAccessManager streaming the archive as upload.cgi's body with the
// same headers and no window, against curl: Qt's own HTTP client on the path
// ours takes through its own socket.
void TransferArchiveUpByQNetworkAccessManager(benchmark::State &state)
{
    if (!controller().running()) {
        state.SkipWithError("Apache or the device double did not start");
        return;
    }
    QTemporaryDir folder;
    const QString archive = WriteArchive(folder);
    const BenchPeers::PairSeconds sums = BenchPeers::timedPairsWithCurl(
        state, "qt",
        [&]() -> const char * {
            QNetworkAccessManager manager;
            QFile body(archive);
            if (!body.open(QIODevice::ReadOnly))
                return "no archive";
            QNetworkRequest request(QUrl(controller().url(QStringLiteral("/upload.cgi"))));
            request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-morvantis-package"));
            request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
            QNetworkReply *reply = manager.post(request, &body);
            const bool ended = BenchPeers::waitFor([&] { return reply->isFinished(); }, 600000);
            const bool ok = ended && reply->error() == QNetworkReply::NoError;
            delete reply;
            return ok ? nullptr : "upload failed";
        },
        CurlPostArchive(archive));
    sums.curlOverOurs.report(state, "vs_curl");
    state.SetBytesProcessed(state.iterations() * kArchiveBytes);
}

// The end of a firmware upload: its last answer, not a progress line.
struct FirmwareAnswer : MVHTTPListener
{
    void HTTP_ReceiveResponse(const QByteArray &, qint64 requestType, const QVariant &, qint64 errorCode) override
    {
        if (requestType == kProgressLine)
            return;
        done = true;
        error = errorCode;
    }
    bool done = false;
    qint64 error = -2;
};

// A 32 MiB controller image posted as the form field "mvfile", against curl -F.
void TransferControllerFirmware(benchmark::State &state)
{
    if (!controller().running()) {
        state.SkipWithError("Apache or the device double did not start");
        return;
    }
    QTemporaryDir folder;
    const QString image = folder.filePath(QStringLiteral("controller 5.2.bin"));
    BenchPeers::writeFile(image, QByteArray(kFirmwareBytes, 'f'));
    PeakGrowthCheck growth(kFirmwareGrowthGoalMB);
    const BenchPeers::PairSeconds sums = BenchPeers::timedPairsWithCurl(
        state, "ours",
        [&]() -> const char * {
            const ResidentSet::PeakGrowth peak;
            FirmwareAnswer answer;
            controller().device.UpdateFirmware(image, &answer);
            if (!BenchPeers::waitFor([&] { return answer.done; }, 120000))
                return "no end";
            growth.add(peak.bytes());
            return answer.error != 0 ? "upload failed" : nullptr;
        },
        // No "Expect: 100-continue": ours sends the body at once too.
        { QStringLiteral("-H"), QStringLiteral("Expect:"), QStringLiteral("-F"),
          QStringLiteral("mvfile=@%1;type=application/octet-stream").arg(image),
          QStringLiteral("-o"), QStringLiteral("/dev/null"), controller().url(QStringLiteral("/cgi-bin/mvupload.cgi")) });
    sums.curlOverOurs.report(state, "vs_curl");
    growth.report(state);
    state.SetBytesProcessed(state.iterations() * kFirmwareBytes);
}

void TransferNodeImage(benchmark::State &state)
{
    // Skipped, not failed, where the server cannot serve (a normal user's run).
    if (const QString why = TestSupport::TftpUnavailable(); !why.isEmpty()) {
        state.SkipWithError(("skipped: " + why).toStdString().c_str());
        return;
    }
    QTemporaryDir served;
    QProcess tftpd;
    tftpd.start(QStringLiteral("/usr/sbin/in.tftpd"),
                { QStringLiteral("-L"), QStringLiteral("-4"), QStringLiteral("-a"), QStringLiteral(":69"),
                  QStringLiteral("-s"), served.path(), QStringLiteral("-c"), QStringLiteral("-u"),
                  QStringLiteral("root") });
    if (!tftpd.waitForStarted(TestSupport::kProgramWaitMs) || !BenchPeers::waitFor([] {
            QFile table(QStringLiteral("/proc/thread-self/net/udp"));
            return table.open(QIODevice::ReadOnly) && table.readAll().contains(":0045 ");
        }, TestSupport::kProgramWaitMs)) {
        state.SkipWithError("tftpd-hpa did not start (run as root inside unshare --net)");
        return;
    }
    QTemporaryDir folder;
    const QString image = folder.filePath(QStringLiteral("node9.9.9.q2f"));
    BenchPeers::writeFile(image, QByteArray(kImageBytes, 'n'));
    Node node;
    node.ipAddress->setValue(QStringLiteral("127.0.0.1"));
    double ours = 0;
    double python = 0;
    BenchPeers::PairRatios ratio;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        FirmwareUpdateWindow window;
        if (!window.Prepare(&node, image, nullptr)) {
            state.SkipWithError("not a node");
            break;
        }
        window.Begin(image);
        if (!BenchPeers::waitFor([&] { return window.MainLabel()->text().startsWith(QLatin1String("Firmware Update finished")); },
                     120000)) {
            state.SkipWithError("the write did not finish");
            break;
        }
        const double oursSeconds = double(timer.nsecsElapsed()) / 1e9;
        ours += oursSeconds;
        QProcess writer;
        writer.start(BenchPeers::python(),
                     { BenchPeers::sourceDir() + QStringLiteral("/bench/tftp_writer.py"), QStringLiteral("127.0.0.1"),
                       image });
        writer.waitForFinished(120000);
        const double pythonSeconds = writer.readAllStandardOutput().trimmed().toDouble();
        python += pythonSeconds;
        ratio.add(oursSeconds, pythonSeconds);
    }
    TestSupport::TerminateChild(tftpd, QStringLiteral("the benchmark's tftpd, at its end"));
    tftpd.waitForFinished(TestSupport::kProgramWaitMs);
    state.counters["ours_ms"] = benchmark::Counter(ours * 1000, benchmark::Counter::kAvgIterations);
    state.counters["python_ms"] = benchmark::Counter(python * 1000, benchmark::Counter::kAvgIterations);
    // Goal: at most 2.
    ratio.report(state, "time_ratio");
}

} // namespace

BENCHMARK(TransferArchiveDown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(3));
BENCHMARK(TransferArchiveUp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(3));
BENCHMARK(TransferArchiveUpByQNetworkAccessManager)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(3));
BENCHMARK(TransferControllerFirmware)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(9));
BENCHMARK(TransferNodeImage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchProcess::times(3));
