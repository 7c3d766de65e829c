// The show editor window over an offline show: opening a show of 100, 1,000
// and 5,000 cue stacks of ten cues and as many zones, the window shown, until
// its sidebar lists them all and is painted (goal: at most 300 ms at 5,000,
// linear, one rebuild per listing), and uploading a 500 MB folder into it
// (goal: the peak memory grows by no more than the largest file).
// Reported as min, median and max over repetitions.
#include "BenchPeers.h"
#include "BenchProcess.h"
#include "Fitted.h"
#include "PaintCounter.h"
#include "ResidentSet.h"
#include "WidgetApplication.h"
#include "controls/sourcelist/SourceList.h"
#include "device/controller/Morvantis.h"
#include "editor/window/EditorWindow.h"
#include "show/config/MVShowConfig.h"
#include "show/records/CueResource.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

void MinMedianMax(benchmark::internal::Benchmark *bench)
{
    BenchPeers::minAndMax(bench->Repetitions(BenchProcess::repeats(3)));
    bench->UseManualTime()->Unit(benchmark::kMillisecond);
}

// An offline window over folder; deleted by close.
EditorWindow *OpenWindow(const std::shared_ptr<Morvantis> &device, const QString &folder)
{
    const QString path = folder + QLatin1Char('/');
    return new EditorWindow(device, path, new MVShowConfig(device, path, QString()));
}

std::shared_ptr<Morvantis> OfflineDevice(const QString &folder)
{
    auto device = std::make_shared<Morvantis>();
    device->isRealDevice = false;
    device->localFile = folder;
    return device;
}

// A show of count stacks of ten cues each and count zones.
void WriteShow(const QString &folder, int count)
{
    for (int n = 1; n <= count; ++n) {
        const QString stack = folder + QStringLiteral("/cues/Stack %1/").arg(n);
        QDir().mkpath(stack);
        for (int cue = 1; cue <= 10; ++cue) {
            CueResource record(qint64(cue) * 100);
            record.name = QStringLiteral("Cue %1").arg(cue);
            record.valid = true;
            BenchPeers::writeFile(stack + record.FileName(), record.StringValue());
        }
        QDir().mkpath(folder + QStringLiteral("/presets/Zone %1").arg(n));
    }
}

// Opening the show, the window shown, until the sidebar lists every stack and
// zone and has been painted with them.
void BM_OpenShowStacksAndZones(benchmark::State &state)
{
    const int count = int(state.range(0));
    QTemporaryDir show;
    WriteShow(show.path(), count);
    const auto device = OfflineDevice(show.path());
    qint64 rebuilds = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QPointer<EditorWindow> window = OpenWindow(device, show.path());
        int resets = 0;
        QObject::connect(window->sourceList()->model(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });
        bool listed = false;
        QObject::connect(window, &EditorWindow::CueStacksListed, [&listed] { listed = true; });
        PaintCounter painted(window->sourceList()->viewport());
        window->resize(1280, 800);
        window->show();
        if (!BenchPeers::waitFor([&] { return listed; }, 120000)) {
            state.SkipWithError("the sidebar was not filled");
            return;
        }
        // The paint the last rebuild asked for.
        painted.paints = 0;
        window->sourceList()->viewport()->update();
        if (!BenchPeers::waitFor([&] { return painted.paints > 0; }, 120000)) {
            state.SkipWithError("the sidebar was not painted");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (window->stackList().size() != count || window->zoneList().size() != count) {
            state.SkipWithError("not every stack and zone was listed");
            return;
        }
        rebuilds = resets;
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["rebuilds"] = double(rebuilds);
    state.SetComplexityN(count);
}
BENCHMARK(BM_OpenShowStacksAndZones)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Apply(Fitted::As<benchmark::oAuto>)
    ->Apply(MinMedianMax);

void BM_Upload500MBFolder(benchmark::State &state)
{
    // Ten files of 50 MB, the largest being 50 MB (of 512 KiB in the once-run).
    const qint64 kFileSize = BenchProcess::work<qint64>(50 * 1024 * 1024, 512 * 1024);
    QTemporaryDir local;
    QTemporaryDir show;
    const QByteArray block(1024 * 1024, 'x');
    for (int n = 0; n < 10; ++n) {
        QFile file(local.filePath(QStringLiteral("part%1.bin").arg(n)));
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("the folder was not written");
            return;
        }
        for (qint64 written = 0; written < kFileSize; written += block.size())
            file.write(block);
    }
    QDir().mkpath(show.filePath(QStringLiteral("plugins")));
    const auto device = OfflineDevice(show.path());
    QPointer<EditorWindow> window = OpenWindow(device, show.path());
    BenchPeers::waitFor([&] { return window->asyncIdle(); }, 120000);
    double growth = 0;
    int round = 0;
    for (auto _ : state) {
        const QString remote = QStringLiteral("plugins/P%1").arg(round++);
        ResidentSet::ResetPeak();
        const qint64 before = ResidentSet::Peak();
        QElapsedTimer clock;
        clock.start();
        bool done = false;
        qint64 outcome = -1;
        window->AsyncUpload(local.path(), remote, [&](const QVariant &status) {
            outcome = status.toLongLong();
            done = true;
        });
        if (!BenchPeers::waitFor([&] { return done && window->asyncIdle(); }, 120000) || outcome != 0) {
            state.SkipWithError("the upload did not finish");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        growth = double(ResidentSet::Peak() - before) / double(kFileSize);
        QDir(show.filePath(remote)).removeRecursively();
    }
    // 1.0 is the largest file's size.
    state.counters["peakGrowthPerLargestFile"] = growth;
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_Upload500MBFolder)->Apply(MinMedianMax)->Iterations(1);

} // namespace
