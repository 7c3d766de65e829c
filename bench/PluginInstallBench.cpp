// Installing a device plug-in package of 5 MB in 500 files into a live show
// (Apache as the card): from the chosen package to the last file on the card
// and the queue idle (the working copy unpacked, the question answered, the
// folder upload and its moves), against curl PUTting the same 500 files over
// one connection. Goal: at most 1.5 times curl. Each pair's ratio is reported
// as min / median / max.
#include "BenchProcess.h"
#include "BenchPeers.h"
#include "TestEditorHost.h"
#include "WidgetApplication.h"
#include "common/SystemHooks.h"
#include "editor/FolderUpload.h"
#include "show/archive/MorvantisProjectArchiver.h"
#include "tools/plugins/PluginInstaller.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

namespace {

// 50 files (512 KiB) in the once-run.
const int kFiles = BenchProcess::work(500, 50);
const int kFileBytes = 5 * 1024 * 1024 / 500;

// The window's own folder upload instead of the test host's record of it.
class UploadingHost : public TestEditorHost
{
public:
    using TestEditorHost::TestEditorHost;
    void AsyncUpload(const QString &localPath, const QString &remotePath, AsyncItem::CallbackDelegate done) override
    {
        FolderUpload::Queue(this, localPath, remotePath, std::move(done));
    }
};

// The package "Big.m2p" (meta.json, plugin.js and 498 more files), and a curl
// config PUTting its files into "shows/Gala/plugins/Curl/".
struct PackageCard : BenchPeers::ApacheCard
{
    PackageCard()
    {
        const QString folder = config.filePath(QStringLiteral("Big"));
        QDir().mkpath(folder);
        QDir().mkpath(apache.davFolder() + QStringLiteral("/shows/Gala/plugins/Curl"));
        const QJsonObject meta { { "name", "Big" }, { "version", "1.0" }, { "author", "Ada" },
                                 { "brief", "A large plug-in" }, { "service", false } };
        QStringList files { QStringLiteral("meta.json"), QStringLiteral("plugin.js") };
        BenchPeers::writeFile(folder + QStringLiteral("/meta.json"), QJsonDocument(meta).toJson());
        BenchPeers::writeFile(folder + QStringLiteral("/plugin.js"), QByteArray(kFileBytes, 'x'));
        for (int n = 2; n < kFiles; ++n) {
            files << QStringLiteral("part%1.js").arg(n, 3, 10, QLatin1Char('0'));
            QByteArray bytes(kFileBytes, char('a' + n % 26));
            BenchPeers::writeFile(folder + QLatin1Char('/') + files.last(), bytes);
        }
        packed = MorvantisProjectArchiver::PackProject(folder, package());
        // Every transfer prints its own time and fails on an error status, as the first does.
        QStringList lines;
        for (const QString &file : files)
            lines << QStringLiteral("fail\nwrite-out = \"%{time_total}\\n\"\noutput = \"/dev/null\"\n"
                                    "upload-file = \"%1\"\nurl = \"%2\"")
                         .arg(folder + QLatin1Char('/') + file, apache.url(QStringLiteral("shows/Gala/plugins/Curl/") + file));
        BenchPeers::writeFile(configPath(QStringLiteral("puts")), lines.join(QStringLiteral("\nnext\n")).toUtf8());
    }
    QString package() const { return config.filePath(QStringLiteral("Big.m2p")); }
    QString curlFolder() const { return apache.davFolder() + QStringLiteral("/shows/Gala/plugins/Curl"); }
    QString installed() const { return apache.davFolder() + QStringLiteral("/shows/Gala/plugins/Big"); }

    bool packed = false;
};

void PluginInstall5MBOf500FilesVsCurl(benchmark::State &state)
{
    static PackageCard card;
    if (!card.apache.running() || !card.packed) {
        state.SkipWithError(card.packed ? "Apache did not start" : "the package was not packed");
        return;
    }
    UploadingHost host(&card.device, QStringLiteral("shows/Gala/"));
    SystemHooks::SetMessageHandler([](const SystemHooks::Message &) { return 0; });
    const QStringList curl { QStringLiteral("-K"), card.configPath(QStringLiteral("puts")) };
    static int round = 0;
    const auto ours = [&]() -> const char * {
        // The last round's files set aside with one rename each: both sides write new files every round.
        ++round;
        for (const QString &folder : { card.installed(), card.curlFolder() })
            if (QFileInfo::exists(folder) && !QDir().rename(folder, folder + QStringLiteral(".old%1").arg(round)))
                return "the last round's files could not be set aside";
        if (!QDir().mkpath(card.curlFolder()))
            return "curl's folder could not be made";
        if (!PluginInstaller::Install(&host, card.package()))
            return "the install was refused";
        if (!host.waitForIdle(300000))
            return "the queue did not end";
        qint64 bytes = 0;
        const QFileInfoList installed = QDir(card.installed()).entryInfoList(QDir::Files);
        for (const QFileInfo &file : installed)
            bytes += file.size();
        if (installed.size() != kFiles || bytes < qint64(kFiles - 1) * kFileBytes)
            return "not every file was installed";
        return nullptr;
    };
    const BenchPeers::PairSeconds sums = BenchPeers::timedPairsWithCurl(state, "install", ours, curl);
    sums.oursOverCurl.report(state, "install_over_curl");
    SystemHooks::SetMessageHandler({});
    state.SetLabel("goal: at most 1.5x curl");
}
} // namespace

BENCHMARK(PluginInstall5MBOf500FilesVsCurl)->Unit(benchmark::kMillisecond)->Iterations(BenchProcess::times(6))->Repetitions(BenchProcess::repeats(3))->UseRealTime();
