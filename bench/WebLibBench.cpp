// The device web interface's bridge: a 50 MB "loadFile" from an offline
// show's folder, from the page's request until the page holds the contents
// (the reply carried over the page's channel into a real web page; time, and
// the growth of the resident sets' peaks of the program and of the page's
// renderer together over the file's size; goals 2 s and 3 times the file),
// and the native menu of a 200-item "popupMenu" description built
// (goal 16 ms). Reported as min, median and max over repetitions.
#include "BenchProcess.h"
#include "BenchPeers.h"
#include "PairRatios.h"
#include "ResidentSet.h"
#include "TestEditorHost.h"
#include "WidgetApplication.h"
#include "controls/web/SuperHTMLViewer.h"
#include "device/controller/Morvantis.h"
#include "tools/webui/WebLibBridge.h"
#include "tools/webui/WebLibMenus.h"
#include "tools/webui/WebLibViewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWidget>
#include "WebPages.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// 1 MB in the once-run.
const qint64 kFileBytes = BenchProcess::work(50LL * 1000 * 1000, 1LL * 1000 * 1000);
// The contents as the page receives them: Base64.
const qint64 kPageBytes = (kFileBytes + 2) / 3 * 4;

void BM_WebLibLoadFile50MB(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString show = folder.filePath(QStringLiteral("Gala"));
    QDir().mkpath(show);
    {
        QFile file(QDir(show).filePath(QStringLiteral("big.bin")));
        file.open(QIODevice::WriteOnly);
        const QByteArray block(1 << 20, 'x');
        for (qint64 written = 0; written < kFileBytes; written += block.size())
            file.write(block.constData(), std::min<qint64>(block.size(), kFileBytes - written));
    }
    Morvantis controller;
    controller.isRealDevice = false;
    controller.localFile = show;
    TestEditorHost host(&controller, show + QLatin1Char('/'));
    static_cast<void>(BenchWebPages::kSandboxOff);
    // The tests' page: it answers requests it is told to make through the channel.
    WebLibViewer::SetEntryPage(
        QUrl::fromLocalFile(BenchPeers::sourceDir() + QStringLiteral("/tests/data/weblib/index.html")));
    WebLibViewer viewer;
    viewer.bridge()->setHostFinder([&host] { return &host; });
    viewer.resize(640, 400);
    viewer.show();
    viewer.Launch(QStringLiteral("0"), QStringLiteral("bench"));
    const bool ready
        = BenchPeers::waitFor([&] { return viewer.view()->title() == QLatin1String("ready:bench"); }, 60000);
    WebLibViewer::SetEntryPage(QUrl());
    if (!ready) {
        state.SkipWithError("the page did not load");
        return;
    }
    // The page names itself after the contents it holds, so their arrival is seen without asking it.
    bool set = false;
    viewer.view()->page()->runJavaScript(
        QStringLiteral("window.WebLib.handleMessage = function (type, uuid, path, contents) {"
                       " if (type === 'handleLoadFile') document.title = 'loaded:' + uuid + ':' + "
                       "contents.length; }; 0"),
        [&](const QVariant &) { set = true; });
    if (!BenchPeers::waitFor([&] { return set; }, 30000)) {
        state.SkipWithError("the page did not take its script");
        return;
    }
    // The renderer holds the pieces and the joined text: its growth counts with ours.
    const qint64 renderer = viewer.view()->page()->renderProcessPid();
    if (renderer <= 0 || ResidentSet::Peak(renderer) < 0) {
        state.SkipWithError("the page's renderer cannot be read");
        return;
    }
    double growth = 0, oursGrowth = 0, rendererGrowth = 0;
    int uuid = 0;
    for (auto _ : state) {
        ++uuid;
        const QString request
            = QString::fromUtf8(QJsonDocument(QJsonObject { { "path", "big.bin" }, { "uuid", uuid } })
                                    .toJson(QJsonDocument::Compact));
        const QString loaded = QStringLiteral("loaded:%1:%2").arg(uuid).arg(kPageBytes);
        QCoreApplication::processEvents();
        const ResidentSet::PeakGrowth ours;
        const ResidentSet::PeakGrowth page(renderer);
        viewer.view()->page()->runJavaScript(
            QStringLiteral("drive('loadFile', [%1]); 0")
                .arg(QString::fromUtf8(QJsonDocument(QJsonArray { request }).toJson(QJsonDocument::Compact))
                         .mid(1)
                         .chopped(1)));
        if (!BenchPeers::waitFor([&] { return viewer.view()->title() == loaded; }, 120000)) {
            state.SkipWithError("the page did not receive the contents");
            return;
        }
        if (ours.bytes() < 0 || page.bytes() < 0) {
            state.SkipWithError("a peak could not be read");
            return;
        }
        const double oursOver = double(ours.bytes()) / double(kFileBytes);
        const double pageOver = double(page.bytes()) / double(kFileBytes);
        if (oursOver + pageOver > growth) {
            growth = oursOver + pageOver;
            oursGrowth = oursOver;
            rendererGrowth = pageOver;
        }
    }
    // The largest of the runs, and its share in each process.
    state.counters["peak_over_file"] = growth;
    state.counters["program_peak_over_file"] = oursGrowth;
    state.counters["renderer_peak_over_file"] = rendererGrowth;
}
BENCHMARK(BM_WebLibLoadFile50MB)->Unit(benchmark::kMillisecond)->Apply(BenchPeers::minMedianMax);

void BM_WebLibMenuOf200Items(benchmark::State &state)
{
    QJsonArray items;
    for (int n = 0; n < 200; ++n) {
        QJsonObject item { { "name", QStringLiteral("Cue %1").arg(n) }, { "tag", n } };
        if (n % 10 == 0)
            item.insert(QStringLiteral("color"), QStringLiteral("#F80"));
        if (n % 25 == 0)
            item.insert(QStringLiteral("icon"), QStringLiteral("Flash_3"));
        if (n % 50 == 0)
            item.insert(QStringLiteral("submenu"), QJsonArray { QJsonObject { { "name", "Inner" } } });
        items.append(item);
    }
    QWidget view;
    for (auto _ : state) {
        std::unique_ptr<QMenu> menu(WebLibMenus::BuildMenuFromJSON(items, &view));
        benchmark::DoNotOptimize(menu->actions().size());
    }
}
BENCHMARK(BM_WebLibMenuOf200Items)->Unit(benchmark::kMillisecond)->Apply(BenchPeers::minMedianMax);

} // namespace
