// The cue contents editor page in the real web engine, in a 1,280 x 800
// viewer: a cue first drawn (its "editCueData" read, the grid laid out and
// drawn) at 512, 2,048 and 16,384 channels, and a range of 100, 512 and 2,048
// channels of a 2,048-channel cue set to a level and drawn (goal for 2,048
// channels and a range of 512: 16 ms). Timed inside the page with its own
// clock; "until painted" is until the canvas gives back its pixels, which
// makes it finish the drawing. Min / median / max over repetitions; the
// counter "over_smallest" is the growth against the smallest size.
//   ./bench.sh --benchmark_filter=CueEditor
#include "PairRatios.h"
#include "WidgetApplication.h"

#include "controls/web/SuperHTMLViewer.h"
#include "tools/webui/WebLibViewer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebEnginePage>
#include "WebPages.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace {

using BenchWebPages::Evaluate;

// The program's page shown in a viewer, once, for every benchmark.
struct CuePage
{
    CuePage()
    {
        viewer.resize(1280, 800);
        viewer.show();
        viewer.Launch(QString(), QStringLiteral("cue-editor"));
        page = viewer.view()->page();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000 && !Evaluate(page, "!!(window.CueEditor && CueEditor.current)").toBool())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    // The cue's object as the panel pushes it.
    static QString CueObject(int channels)
    {
        QByteArray levels(channels, '\0');
        for (int i = 0; i < channels; ++i)
            levels[i] = char((i * 13) % 256);
        const QByteArray mask(channels / 8, char(0xAA));
        return QString::fromUtf8(QJsonDocument(QJsonObject { { "levels", QString::fromLatin1(levels.toBase64()) },
                                                             { "mask", QString::fromLatin1(mask.toBase64()) },
                                                             { "type", "0" },
                                                             { "effects", "FX 1" } })
                                     .toJson(QJsonDocument::Compact));
    }

    WebLibViewer viewer;
    QWebEnginePage *page = nullptr;
};

CuePage &ThePage()
{
    static std::unique_ptr<CuePage> page(new CuePage);
    return *page;
}

// Milliseconds of the script's own timing, or -1.
double Timed(const QString &script)
{
    return Evaluate(ThePage().page, script).toDouble();
}

const QString kUntilPainted = QStringLiteral("document.querySelector('.cue-grid canvas').getContext('2d').getImageData(0, 0, 1, 1);");

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times.empty() ? 0 : times[times.size() / 2];
}

// The median of the smallest size, measured once (after a warm-up) for the growth.
double Baseline(const std::string &name, const std::function<double()> &round)
{
    static std::map<std::string, double> baselines;
    if (auto found = baselines.find(name); found != baselines.end())
        return found->second;
    std::vector<double> times;
    for (int i = 0; i < 25; ++i) {
        const double ms = round();
        if (i >= 5)
            times.push_back(ms);
    }
    return baselines[name] = Median(times);
}

double FirstDraw(int channels)
{
    const QString object = CuePage::CueObject(channels);
    // Another cue first, so each round draws a cue anew.
    Evaluate(ThePage().page, QStringLiteral("WebLib.handleMessage('editCueData', %1); 0").arg(CuePage::CueObject(8)));
    return Timed(QStringLiteral("(() => { const t = performance.now();"
                                " WebLib.handleMessage('editCueData', %1); %2"
                                " return CueEditor.current.channels() === %3 ? performance.now() - t : -1; })()")
                     .arg(object, kUntilPainted)
                     .arg(channels));
}

void BM_CueEditorFirstDraw(benchmark::State &state)
{
    const int channels = int(state.range(0));
    const double baseline = Baseline("first", [] { return FirstDraw(512); });
    std::vector<double> times;
    for (auto _ : state) {
        const double ms = FirstDraw(channels);
        if (ms < 0) {
            state.SkipWithError("the cue was not shown");
            return;
        }
        times.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["over_smallest"] = baseline > 0 ? Median(times) / baseline : 0;
}
BENCHMARK(BM_CueEditorFirstDraw)->Arg(512)->Arg(2048)->Arg(16384)->UseManualTime()->Apply(BenchPeers::minMedianMax);

double RangeSet(int range, int level)
{
    return Timed(QStringLiteral("(() => { CueEditor.current.selectRange(0, %1); CueEditor.current.draw();"
                                " const t = performance.now(); CueEditor.current.change({set: %2});"
                                " CueEditor.current.draw(); %3 return performance.now() - t; })()")
                     .arg(range - 1)
                     .arg(level)
                     .arg(kUntilPainted));
}

void BM_CueEditorRangeSet(benchmark::State &state)
{
    const int range = int(state.range(0));
    Evaluate(ThePage().page, QStringLiteral("WebLib.handleMessage('editCueData', %1); 0").arg(CuePage::CueObject(2048)));
    int level = 0;
    const double baseline = Baseline("range", [&level] { return RangeSet(100, level = (level + 37) % 256); });
    std::vector<double> times;
    for (auto _ : state) {
        const double ms = RangeSet(range, level = (level + 37) % 256);
        times.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["over_smallest"] = baseline > 0 ? Median(times) / baseline : 0;
}
BENCHMARK(BM_CueEditorRangeSet)->Arg(100)->Arg(512)->Arg(2048)->UseManualTime()->Apply(BenchPeers::minMedianMax);

} // namespace
