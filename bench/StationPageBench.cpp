// The station layout page in the real web engine, as the program loads it,
// over an offline show: a layout of 100, 1,000 and 5,000 buttons opened cold
// (a new view with its own renderer each time, from "editLayout" to the first
// frame on screen whose pixels show every control's place; goal 0.5 s at
// 5,000), and one control dragged, timed per pointer move until its frame is
// painted (goal 16 ms a move at 200 controls). Reported as min, median and
// max over repetitions; "over_smallest" is an open's growth over the
// smallest layout's.
//   ./bench.sh --benchmark_filter=StationPage
#include "PairRatios.h"
#include "ProcessHandle.h"
#include "TestEditorHost.h"
#include "WidgetApplication.h"
#include "controls/web/SuperHTMLViewer.h"
#include "device/controller/Morvantis.h"
#include "tools/webui/WebLibViewer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include "WebPages.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>

namespace {

using BenchWebPages::Evaluate;

template<class Done> bool Until(Done done)
{
    return BenchPeers::waitFor(done, 60000);
}

QByteArray Layout(int count)
{
    QJsonArray controls;
    for (int n = 0; n < count; ++n)
        controls.append(QJsonObject { { "x", (n % 40) * 24 },
                                      { "y", (n / 40) % 30 * 24 },
                                      { "type", "mvButton" },
                                      { "width", 24 },
                                      { "height", 16 },
                                      { "buttonID", n + 1 },
                                      { "label", QStringLiteral("B%1").arg(n + 1) } });
    return QJsonDocument(QJsonObject { { "background", "#69c" }, { "controls", controls } }).toJson();
}

// A show of one station whose layout holds count controls.
struct Show
{
    explicit Show(int count)
    {
        show = folder.filePath(QStringLiteral("Gala"));
        QDir().mkpath(show + QStringLiteral("/stations/1/html"));
        QFile config(show + QStringLiteral("/stations/1/station.cfg"));
        config.open(QIODevice::WriteOnly);
        config.write("style = \"Veyra\";\nbuttons = -1;\n");
        config.close();
        QFile layout(show + QStringLiteral("/stations/1/html/0.layout"));
        layout.open(QIODevice::WriteOnly);
        layout.write(Layout(count));
        layout.close();
        controller.isRealDevice = false;
        controller.localFile = show;
        host = std::make_unique<TestEditorHost>(&controller, show + QLatin1Char('/'));
    }
    QTemporaryDir folder;
    QString show;
    Morvantis controller;
    std::unique_ptr<TestEditorHost> host;
};

const QJsonObject kEditLayout { { "stationID", 1 },
                                { "pageID", 0 },
                                { "layoutWidth", 1024 },
                                { "layoutHeight", 768 },
                                { "layoutScaleMode", 4 } };

// The program's page in a view of its own, loaded and listening.
struct Page
{
    explicit Page(Show &show)
    {
        WebLibViewer::SetEntryPage(QUrl());
        viewer.setEditorWindow(show.host.get());
        viewer.resize(1280, 800);
        viewer.show();
        viewer.Launch(QString(), QStringLiteral("station"));
        Until([&] { return viewer.view()->title() == QLatin1String("Station layout"); });
        Evaluate(page(), "WebLibHost.ready.then(() => { window.hostReady = true; }); 0");
        Until([&] { return Evaluate(page(), "!!window.hostReady").toBool(); });
    }
    QWebEnginePage *page() { return viewer.view()->page(); }
    // Until the page's frame shows every control (the page tells it through
    // its channel from that frame, after the frame's style, layout and paint).
    bool drawn()
    {
        bool painted = false;
        const QMetaObject::Connection told = QObject::connect(
            &viewer, &WebLibPage::WebLibMessage, [&](const QString &type, const QJsonObject &) {
                if (type == QLatin1String("benchPainted"))
                    painted = true;
            });
        Evaluate(page(), R"JS((() => {
            stationPage.layout = null;
            const watch = () => {
                if (!stationPage.layout
                    || stationPage.viewport.children.length !== stationPage.layout.controls.length) {
                    requestAnimationFrame(watch);
                    return;
                }
                const after = new MessageChannel();
                after.port1.onmessage = () => WebLibApp.send('benchPainted', {});
                after.port2.postMessage(0);
            };
            requestAnimationFrame(watch);
            return 0; })())JS");
        viewer.SendMessage(QStringLiteral("editLayout"), kEditLayout);
        const bool shown = Until([&] { return painted; });
        QObject::disconnect(told);
        return shown;
    }

    WebLibViewer viewer;
};

// Where the controls of Layout(count) are on the view, read off a page that
// drew them: a point inside each place a control covers and one in the gap
// below the first row, which shows the viewport's background.
struct Places
{
    QList<QPoint> controls;
    QPoint gap;
    QRgb background = 0;
};

Places PlacesOf(Page &page, int count)
{
    const QVariantMap view = Evaluate(page.page(), R"JS((() => {
        const box = stationPage.viewport.getBoundingClientRect();
        return { left: box.left, top: box.top, scale: box.width / stationPage.viewport.offsetWidth,
                 background: getComputedStyle(stationPage.viewport).backgroundColor }; })())JS")
                                 .toMap();
    const double left = view.value("left").toDouble();
    const double top = view.value("top").toDouble();
    const double scale = view.value("scale").toDouble();
    const auto at = [&](double x, double y) {
        return QPoint(int(left + x * scale), int(top + y * scale));
    };
    Places places;
    for (int n = 0; n < std::min(count, 40 * 30); ++n)
        places.controls.append(at((n % 40) * 24 + 12, (n / 40) % 30 * 24 + 8));
    places.gap = at(12, 20);
    const QStringList rgb = view.value("background").toString().section('(', 1).section(')', 0, 0).split(',');
    places.background = qRgb(rgb.value(0).toInt(), rgb.value(1).toInt(), rgb.value(2).toInt());
    return places;
}

bool Near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The frames the view puts on screen: the engine's compositor frames reach the
// view's Qt Quick widget, which draws each into its picture and then onto the
// window. Each frame drawn is read back and looked at for the places' pixels:
// the background in the gap and no background where a control is.
class ScreenFrames : public QObject
{
public:
    explicit ScreenFrames(QWebEngineView *view)
        : mWidget(view->findChild<QQuickWidget *>())
    {
        if (!mWidget)
            return;
        connect(
            mWidget->quickWindow(), &QQuickWindow::afterRendering, this,
            [this] {
                if (!mClock.isValid() || mShownNs >= 0)
                    return;
                mDrawnNs = mClock.nsecsElapsed();
                QMetaObject::invokeMethod(this, [this] { look(); }, Qt::QueuedConnection);
            },
            Qt::DirectConnection);
    }
    bool usable() const { return mWidget; }
    // From now until a frame shows the places.
    void watch(const Places &places)
    {
        mPlaces = places;
        mShownNs = -1;
        mClock.start();
    }
    double shownMs() const { return mShownNs < 0 ? -1 : double(mShownNs) / 1e6; }

private:
    void look()
    {
        if (mShownNs >= 0)
            return;
        const qint64 drawn = mDrawnNs;
        const QImage frame = mWidget->grab().toImage();
        if (!frame.rect().contains(mPlaces.gap) || !Near(frame.pixel(mPlaces.gap), mPlaces.background, 8))
            return;
        for (const QPoint &place : std::as_const(mPlaces.controls))
            if (!frame.rect().contains(place) || Near(frame.pixel(place), mPlaces.background, 40))
                return;
        mShownNs = drawn;
    }

    QQuickWidget *mWidget;
    Places mPlaces;
    QElapsedTimer mClock;
    qint64 mDrawnNs = -1;
    qint64 mShownNs = -1;
};

// Through a handle opened while the renderer was this process's: its number,
// once it has ended, may be another process's.
bool Gone(const TestSupport::ProcessHandle &renderer)
{
    return !renderer.isValid() || renderer.hasEnded();
}

// The opens of the smallest layout, for the growth of the larger ones.
std::vector<double> &SmallestOpens()
{
    static std::vector<double> times;
    return times;
}

double Median(std::vector<double> times)
{
    if (times.empty())
        return 0;
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

// A page opened cold, as a user first opens it: each repetition makes a new
// view once the last one's renderer has ended (so its own renderer, with no
// layout drawn before), loads the page, and times from "editLayout" to the
// first frame on screen whose pixels show every control's place.
// "page_load_ms" is the view's making and the page's load before it;
// "over_smallest" the open over the median open of the smallest layout.
void BM_StationPageOpened(benchmark::State &state)
{
    const int count = int(state.range(0));
    Show show(count);
    static std::map<int, Places> measured;
    static TestSupport::ProcessHandle lastRenderer;
    if (!measured.count(count)) {
        Page probe(show);
        if (!probe.drawn()) {
            state.SkipWithError("the page's frame with every control was not painted");
            return;
        }
        measured[count] = PlacesOf(probe, count);
        lastRenderer = TestSupport::ProcessHandle::ofOwnDescendant(probe.page()->renderProcessPid());
    }
    for (auto _ : state) {
        if (!Until([] { return Gone(lastRenderer); })) {
            state.SkipWithError("the last view's renderer did not end");
            return;
        }
        QElapsedTimer loading;
        loading.start();
        Page page(show);
        const double loadMs = double(loading.nsecsElapsed()) / 1e6;
        lastRenderer = TestSupport::ProcessHandle::ofOwnDescendant(page.page()->renderProcessPid());
        ScreenFrames frames(page.viewer.view());
        if (!frames.usable()) {
            state.SkipWithError("the view draws through no Qt Quick widget");
            return;
        }
        frames.watch(measured[count]);
        page.viewer.SendMessage(QStringLiteral("editLayout"), kEditLayout);
        if (!Until([&] { return frames.shownMs() >= 0; })) {
            state.SkipWithError("no frame on screen showed every control");
            return;
        }
        const double milliseconds = frames.shownMs();
        state.SetIterationTime(milliseconds / 1000.0);
        state.counters["page_load_ms"] = loadMs;
        if (count == 100)
            SmallestOpens().push_back(milliseconds);
        else if (!SmallestOpens().empty())
            state.counters["over_smallest"] = milliseconds / Median(SmallestOpens());
    }
    state.counters["controls"] = double(count);
}
BENCHMARK(BM_StationPageOpened)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(1)
    ->UseManualTime()
    ->Apply(BenchPeers::minMedianMax);

// One pointer move of a drag through the page's own handlers, timed in the
// page until the frame that shows it is painted. The move is handed over at
// the start of a frame, as the engine hands over pointer moves; the frame's
// style, layout and paint follow in the same task, and a message posted then
// runs after them.
void BM_StationPageDragMove(benchmark::State &state)
{
    Show show(int(state.range(0)));
    Page page(show);
    if (!page.drawn()) {
        state.SkipWithError("the page's frame with every control was not painted");
        return;
    }
    Evaluate(page.page(), R"JS((() => {
        const node = stationPage.viewport.children[Math.floor(stationPage.viewport.children.length / 2)];
        const box = node.getBoundingClientRect();
        window.benchDrag = { node, x: box.left + 4, y: box.top + 4, step: 0, took: -1 };
        node.dispatchEvent(new PointerEvent('pointerdown', { bubbles: true, pointerId: 1, button: 0, buttons: 1,
            clientX: benchDrag.x, clientY: benchDrag.y, isPrimary: true }));
        return 0; })())JS");
    for (auto _ : state) {
        Evaluate(page.page(), R"JS((() => {
            const d = window.benchDrag;
            d.step = (d.step + 1) % 64;
            d.took = -1;
            requestAnimationFrame(() => {
                const start = performance.now();
                d.node.dispatchEvent(new PointerEvent('pointermove', { bubbles: true, pointerId: 1, buttons: 1,
                    clientX: d.x + d.step * 5, clientY: d.y + (d.step % 8) * 3, isPrimary: true }));
                const after = new MessageChannel();
                after.port1.onmessage = () => { d.took = performance.now() - start; };
                after.port2.postMessage(0);
            });
            return 0; })())JS");
        double milliseconds = -1;
        if (!Until([&] {
                const QVariant took = Evaluate(page.page(), "window.benchDrag.took");
                return took.isValid() && (milliseconds = took.toDouble()) >= 0;
            })) {
            state.SkipWithError("the move's frame was not painted");
            return;
        }
        state.SetIterationTime(milliseconds / 1000.0);
    }
    state.counters["controls"] = double(state.range(0));
}
BENCHMARK(BM_StationPageDragMove)
    ->Arg(100)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(5000)
    ->UseManualTime()
    ->Apply(BenchPeers::minMedianMax);

} // namespace
