// The station layout page in the real web engine, as the program loads it,
// over an offline show: a layout of 100, 200, 1,000 and 5,000 buttons opened
// (from "editLayout" to the painted frame that shows every one; the page tells
// it through its channel), and one control dragged, timed
// per pointer move until its frame is painted (goal 16 ms a move at 200
// controls). Reported as min, median and max over repetitions; the
// growth shows as the times of the larger layouts beside the smallest.
//   ./bench.sh --benchmark_filter=StationPage
#include "PairRatios.h"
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
#include <QTemporaryDir>
#include <QWebEnginePage>
#include "WebPages.h"

#include <benchmark/benchmark.h>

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

// The program's page over a show of one station whose layout holds count controls.
struct Page
{
    explicit Page(int count)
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
        WebLibViewer::SetEntryPage(QUrl());
        viewer.setEditorWindow(host.get());
        viewer.resize(1280, 800);
        viewer.show();
        viewer.Launch(QString(), QStringLiteral("station"));
        Until([&] { return viewer.view()->title() == QLatin1String("Station layout"); });
        Evaluate(page(), "WebLibHost.ready.then(() => { window.hostReady = true; }); 0");
        Until([&] { return Evaluate(page(), "!!window.hostReady").toBool(); });
    }
    QWebEnginePage *page() { return viewer.view()->page(); }
    // From the message to the painted frame that shows every control, in
    // milliseconds; -1 when no such frame came. The page checks at the start of
    // each frame whether every control is in place; that frame's style, layout
    // and paint follow in the same task, and the message posted then runs after
    // them and tells the program through the page's channel.
    double open()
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
        QElapsedTimer clock;
        clock.start();
        viewer.SendMessage(QStringLiteral("editLayout"),
                           QJsonObject { { "stationID", 1 },
                                         { "pageID", 0 },
                                         { "layoutWidth", 1024 },
                                         { "layoutHeight", 768 },
                                         { "layoutScaleMode", 4 } });
        const bool shown = Until([&] { return painted; });
        const double milliseconds = double(clock.nsecsElapsed()) / 1e6;
        QObject::disconnect(told);
        return shown ? milliseconds : -1;
    }

    QTemporaryDir folder;
    QString show;
    Morvantis controller;
    std::unique_ptr<TestEditorHost> host;
    WebLibViewer viewer;
};

void BM_StationPageOpened(benchmark::State &state)
{
    Page page(int(state.range(0)));
    for (auto _ : state) {
        const double milliseconds = page.open();
        if (milliseconds < 0) {
            state.SkipWithError("the page's frame with every control was not painted");
            return;
        }
        state.SetIterationTime(milliseconds / 1000.0);
    }
    state.counters["controls"] = double(state.range(0));
}
BENCHMARK(BM_StationPageOpened)
    ->Arg(100)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(5000)
    ->UseManualTime()
    ->Apply(BenchPeers::minMedianMax);

// One pointer move of a drag through the page's own handlers, timed in the
// page until the frame that shows it is painted. The move is handed over at
// the start of a frame, as the engine hands over pointer moves; the frame's
// style, layout and paint follow in the same task, and a message posted then
// runs after them.
void BM_StationPageDragMove(benchmark::State &state)
{
    Page page(int(state.range(0)));
    if (page.open() < 0) {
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
