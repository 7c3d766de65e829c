// The device web interface's bridge: a 50 MB "loadFile" from an offline
// show's folder, from the request to its reply (time, and the resident set's
// growth over the file's size; goals 2 s and 3 times the file), and the
// native menu of a 200-item "popupMenu" description built (goal 16 ms).
// Reported as min, median and max over repetitions.
#include "PairRatios.h"
#include "ResidentSet.h"
#include "TestEditorHost.h"
#include "WidgetApplication.h"
#include "device/controller/Morvantis.h"
#include "tools/webui/WebLibBridge.h"
#include "tools/webui/WebLibMenus.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr qint64 kFileBytes = 50LL * 1000 * 1000;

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
    QWidget view;
    WebLibBridge bridge(&view);
    bridge.setHostFinder([&host] { return &host; });
    qint64 replied = 0;
    QObject::connect(&bridge, &WebLibBridge::message, &bridge, [&replied](const QString &, const QJsonArray &arguments) {
        // Read as a QString it would be widened: only its presence counts.
        replied = arguments.at(2).isString() ? 1 : -1;
    });
    const QString request = QString::fromUtf8(
        QJsonDocument(QJsonObject { { "path", "big.bin" }, { "uuid", 1 } }).toJson(QJsonDocument::Compact));
    double growth = 0;
    for (auto _ : state) {
        replied = 0;
        QCoreApplication::processEvents();
        ResidentSet::ResetPeak();
        const qint64 before = ResidentSet::Peak();
        bridge.request(QStringLiteral("loadFile"), { request });
        while (!replied)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        growth = std::max(growth, double(ResidentSet::Peak() - before) / double(kFileBytes));
    }
    state.counters["peak_over_file"] = growth;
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
