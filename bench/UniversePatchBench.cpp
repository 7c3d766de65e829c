// The Universe Patch page of the DMX section with 32, 64 and 128 entries (128
// is the most a show holds; every fourth an extra output): painting the whole
// list, every row visible (goal: 16 ms at 128), with the time per row printed
// for the growth, against a bare QListView painting the same texts in rows of
// the same height (ratio printed, min / median / max of the pairs, by the wall
// clock and by the thread's CPU clock, which a preempted side does not move).
// The page at its window's size paints the rows in view only: the second
// benchmark scrolls 128 entries to the middle and counts the rows painted.
// Those repaint a list painted before; the first paint, which the page's
// opening waits for, is timed on a page and a bare list opened anew each
// round (goal: at most the bare list's time).
#include "BenchProcess.h"
#include "BenchPeers.h"
#include "PaintCounter.h"
#include "PairRatios.h"
#include "TestEditorHost.h"
#include "WidgetApplication.h"
#include "controls/lists/SuperListBox.h"
#include "device/controller/Morvantis.h"
#include "editor/config/DMXEditorPanel.h"
#include "editor/panels/EditorPanelScrollContainer.h"
#include "editor/panels/EditorPanelTable.h"
#include "editor/panels/EditorPanelView.h"
#include "editors/universes/DMXUniversesEditorPanel.h"
#include "editors/universes/UniverseEntries.h"
#include "show/config/ShowConfig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>
#include <set>

namespace {

QByteArray Show(int entries)
{
    QByteArray text = "dmx = {\n  channelCount = 16384;\n  universeCount = " + QByteArray::number(entries)
        + ";\n  universes = (\n";
    for (int n = 0; n < entries; ++n) {
        const bool extra = n % 4 == 3;
        text += "    {\n";
        if (!extra)
            text += "      name = \"Universe " + QByteArray::number(n + 1)
                + "\";\n      channels = 170;\n"
                  "      rx_protocol = 1;\n      rx_universe = "
                + QByteArray::number(n + 1) + ";\n";
        else
            text += "      channels = 0;\n      rx_protocol = 0;\n";
        text
            += "      tx_protocol = 3;\n      tx_offset = 0;\n      tx_count = 170;\n      tx_universe = 2;\n"
               "      tx_port = 1;\n      tx_flags = 1;\n      tx_ip = \"10.0.3.101\";\n    }";
        text += n + 1 < entries ? ",\n" : "\n";
    }
    return text + "  );\n};\n";
}

struct Page
{
    // everyRow: the list as tall as its rows; else as the window shows it,
    // scrolled to the middle.
    // unpainted: shown with its updates held, so that nothing paints it before
    // the benchmark does (release() lets it paint).
    Page(int entries, bool everyRow, bool unpainted = false)
    {
        EditorPanelTable::Shared().Register(QStringLiteral("DMXUniversesEditorPanel"),
                                            [](const QVariant &) { return new DMXUniversesEditorPanel; });
        QFile file(folder.filePath(QStringLiteral("show.cfg")));
        ok = file.open(QIODevice::WriteOnly) && file.write(Show(entries)) > 0;
        file.close();
        device.isRealDevice = false;
        device.localFile = folder.path();
        host = std::make_unique<TestEditorHost>(&device, folder.path() + QLatin1Char('/'));
        host->pages().lastDMXSection = 0;
        host->pages().lastDMXItem = 1;
        window.resize(1000, 800);
        view = new EditorPanelView(&window);
        view->setGeometry(0, 0, 1000, 800);
        view->setMorvantis(&device);
        view->setEditorWindow(host.get());
        window.setUpdatesEnabled(!unpainted);
        window.show();
        shell = new DMXEditorPanel;
        view->ShowPanel(shell, {});
        ok = ok
            && BenchPeers::waitFor(
                 [&] {
                     page = qobject_cast<DMXUniversesEditorPanel *>(shell->ScrollView()->currentPanel());
                     return page != nullptr && page->UniverseList()->RowCount() == entries;
                 },
                 30000);
        if (!ok)
            return;
        QCoreApplication::processEvents();
        list = page->UniverseList();
        if (everyRow) {
            list->resize(list->width(), entries * list->defaultRowHeight() + 2 * list->frameWidth());
            list->scrollToTop();
        } else {
            list->setScrollPosition(entries / 2);
        }
        QCoreApplication::processEvents();
        image = QImage(list->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    ~Page()
    {
        view->ShowPanel(nullptr, {});
        // The store the closing panel started ends before its host goes.
        host->waitForIdle();
    }
    void release() { window.setUpdatesEnabled(true); }
    void paint() { list->viewport()->render(&image); }
    // The rows asked to paint in one paint.
    std::set<int> paintedRows()
    {
        std::set<int> rows;
        const auto own = list->handlers.PaintCellText;
        list->handlers.PaintCellText = [&](QPainter *g, int row, int column, int x, int y, bool drag) {
            rows.insert(row);
            return own(g, row, column, x, y, drag);
        };
        paint();
        list->handlers.PaintCellText = own;
        return rows;
    }

    QTemporaryDir folder;
    Morvantis device;
    std::unique_ptr<TestEditorHost> host;
    QWidget window;
    EditorPanelView *view = nullptr;
    DMXEditorPanel *shell = nullptr;
    DMXUniversesEditorPanel *page = nullptr;
    SuperListBox *list = nullptr;
    QImage image;
    bool ok = false;
};

// The same texts in a plain list: one item a row, its lines as painted, the
// list as large as ours and scrolled to the same row.
struct BareList
{
    explicit BareList(Page &page, bool unpainted = false)
    {
        ShowConfig &tree = *page.shell->config();
        const UniverseEntries::Survey survey = UniverseEntries::Take(tree);
        for (int row = 0; row < page.list->RowCount(); ++row) {
            auto *item
                = new QStandardItem(UniverseEntries::SpokenRow(tree, survey, row).replace(" / ", "\n"));
            item->setSizeHint(QSize(page.list->viewport()->width(), page.list->defaultRowHeight()));
            model.appendRow(item);
        }
        view.setModel(&model);
        view.setUniformItemSizes(true);
        view.resize(page.list->size());
        view.setUpdatesEnabled(!unpainted);
        view.show();
        QCoreApplication::processEvents();
        view.scrollTo(model.index(page.list->scrollPosition(), 0), QAbstractItemView::PositionAtTop);
        QCoreApplication::processEvents();
        image = QImage(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    void release() { view.setUpdatesEnabled(true); }
    void paint() { view.viewport()->render(&image); }
    QStandardItemModel model;
    QListView view;
    QImage image;
};

double ThreadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

struct Seconds
{
    double wall = 0;
    double cpu = 0;
};

// The wall-clock seconds of one paint, added with its CPU time to sum.
template<typename Paint> double Timed(Paint &&paint, Seconds &sum)
{
    QElapsedTimer timer;
    const double cpu = ThreadSeconds();
    timer.start();
    paint();
    const double wall = double(timer.nsecsElapsed()) / 1e9;
    sum.wall += wall;
    sum.cpu += ThreadSeconds() - cpu;
    return wall;
}

// firstPaint: each round opens the page and the bare list anew, neither
// painted yet, and times each one's first paint (what the page's opening
// waits for); else both are painted once before and every round repaints.
void PaintAgainstBareList(benchmark::State &state, bool everyRow, bool firstPaint)
{
    const int entries = int(state.range(0));
    std::unique_ptr<Page> page = std::make_unique<Page>(entries, everyRow, firstPaint);
    if (!page->ok) {
        state.SkipWithError("the universe page did not open");
        return;
    }
    std::unique_ptr<BareList> bare = std::make_unique<BareList>(*page, firstPaint);
    BenchPeers::PairRatios ratios;
    BenchPeers::PairRatios cpuRatios;
    BenchPeers::AlternatingPairs pairs;
    Seconds ours, theirs;
    bool fresh = true;
    for (auto _ : state) {
        if (firstPaint && !fresh) {
            state.PauseTiming();
            bare.reset();
            page.reset();
            page = std::make_unique<Page>(entries, everyRow, true);
            if (!page->ok) {
                state.SkipWithError("the universe page did not open");
                return;
            }
            bare = std::make_unique<BareList>(*page, true);
            state.ResumeTiming();
        }
        fresh = false;
        if (firstPaint) {
            if (page->page->rowLayouts() != 0) {
                state.SkipWithError("the list was painted before its first paint was timed");
                return;
            }
            // Each asks for a paint that the round's render comes before.
            page->release();
            bare->release();
        }
        PaintCounter oursPainted(page->list->viewport());
        PaintCounter theirsPainted(bare->view.viewport());
        const Seconds oursBefore = ours, theirsBefore = theirs;
        const auto [oursSeconds, theirsSeconds]
            = pairs.run([&] { return Timed([&] { page->paint(); }, ours); },
                        [&] { return Timed([&] { bare->paint(); }, theirs); });
        if (oursPainted.paints != 1 || theirsPainted.paints != 1) {
            state.SkipWithError("a list was painted other than once in its round");
            return;
        }
        state.SetIterationTime(oursSeconds);
        ratios.add(oursSeconds, theirsSeconds);
        cpuRatios.add(ours.cpu - oursBefore.cpu, theirs.cpu - theirsBefore.cpu);
    }
    ratios.report(state, "ratio_to_QListView");
    cpuRatios.report(state, "cpu_ratio");
    const double n = double(state.iterations());
    state.counters["QListView_ms"] = theirs.wall * 1000.0 / n;
    state.counters["rows"] = entries;
    const double painted = double(page->paintedRows().size());
    state.counters["rows_painted"] = painted;
    // The growth: constant while the painting stays linear in the rows.
    state.counters["us_per_row"] = painted > 0 ? ours.wall * 1e6 / (painted * n) : 0;
}

void BM_UniversePatchPaintWholeList(benchmark::State &state)
{
    PaintAgainstBareList(state, true, false);
}
BENCHMARK(BM_UniversePatchPaintWholeList)
    ->Arg(32)
    ->Arg(64)
    ->Arg(128)
    ->Apply(BenchPeers::minMedianMax)
    ->UseManualTime()
    ->Iterations(BenchProcess::times(30))
    ->Unit(benchmark::kMillisecond);

// As the window shows it: 1000 x 800, the list scrolled to the middle.
void BM_UniversePatchPaintShownRows(benchmark::State &state)
{
    PaintAgainstBareList(state, false, false);
}
BENCHMARK(BM_UniversePatchPaintShownRows)
    ->Arg(128)
    ->Apply(BenchPeers::minMedianMax)
    ->UseManualTime()
    ->Iterations(BenchProcess::times(30))
    ->Unit(benchmark::kMillisecond);

// The page just opened: the first paint of every row at 32, 64 and 128
// entries (goal: at most the bare list's), and of the rows in view.
void BM_UniversePatchFirstPaintWholeList(benchmark::State &state)
{
    PaintAgainstBareList(state, true, true);
}
BENCHMARK(BM_UniversePatchFirstPaintWholeList)
    ->Arg(32)
    ->Arg(64)
    ->Arg(128)
    ->Apply(BenchPeers::minMedianMax)
    ->UseManualTime()
    ->Iterations(BenchProcess::times(10))
    ->Unit(benchmark::kMillisecond);

void BM_UniversePatchFirstPaintShownRows(benchmark::State &state)
{
    PaintAgainstBareList(state, false, true);
}
BENCHMARK(BM_UniversePatchFirstPaintShownRows)
    ->Arg(128)
    ->Apply(BenchPeers::minMedianMax)
    ->UseManualTime()
    ->Iterations(BenchProcess::times(10))
    ->Unit(benchmark::kMillisecond);

} // namespace

