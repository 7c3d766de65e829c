// The Universe Patch page of the DMX section with 32, 64 and 128 entries (128
// is the most a show holds; every fourth an extra output): painting the whole
// list, every row visible (goal: 16 ms at 128), with the time per row printed
// for the growth, against a bare QListView painting the same texts in rows of
// the same height (ratio printed, min / median / max of the pairs).
#include "BenchPeers.h"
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
    explicit Page(int entries)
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
        // Every row in view at once.
        list = page->UniverseList();
        list->resize(list->width(), entries * list->defaultRowHeight() + 2 * list->frameWidth());
        list->scrollToTop();
        QCoreApplication::processEvents();
        image = QImage(list->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    ~Page() { view->ShowPanel(nullptr, {}); }
    void paint() { list->viewport()->render(&image); }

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

// The same texts in a plain list: one item a row, its three lines as painted.
struct BareList
{
    explicit BareList(Page &page)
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
        view.show();
        QCoreApplication::processEvents();
        image = QImage(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    void paint() { view.viewport()->render(&image); }
    QStandardItemModel model;
    QListView view;
    QImage image;
};

void BM_UniversePatchPaintWholeList(benchmark::State &state)
{
    const int entries = int(state.range(0));
    Page page(entries);
    if (!page.ok) {
        state.SkipWithError("the universe page did not open");
        return;
    }
    BareList bare(page);
    BenchPeers::PairRatios ratios;
    BenchPeers::AlternatingPairs pairs;
    qint64 oursTotalNs = 0;
    const auto timed = [](auto &&paint) {
        QElapsedTimer timer;
        timer.start();
        paint();
        return double(timer.nsecsElapsed());
    };
    for (auto _ : state) {
        const auto [oursNs, theirsNs] = pairs.run([&] { return timed([&] { page.paint(); }); },
                                                  [&] { return timed([&] { bare.paint(); }); });
        state.SetIterationTime(oursNs / 1e9);
        oursTotalNs += qint64(oursNs);
        ratios.add(oursNs, theirsNs);
    }
    ratios.report(state, "ratio_to_QListView");
    state.counters["rows"] = entries;
    // The growth: constant while the painting stays linear in the rows.
    state.counters["us_per_row"] = double(oursTotalNs) / 1000.0 / double(entries * state.iterations());
}
BENCHMARK(BM_UniversePatchPaintWholeList)
    ->Arg(32)
    ->Arg(64)
    ->Arg(128)
    ->Apply(BenchPeers::minMedianMax)
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

} // namespace
