// The sectioned list box against a QTreeView over a QStandardItemModel: rows
// in sections of 100 with three columns, shown in a 400 × 400 view. Each of
// our costs must grow linearly with the number of rows.
#include "Fitted.h"
#include "WidgetApplication.h"
#include "controls/lists/SuperListBox.h"

#include <QApplication>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>
#include <benchmark/benchmark.h>

namespace {

// Sections count towards the total: 1,000 rows are 10 section rows, at 0, 100, 200 and so on, each
// followed by 99 items.
std::vector<SuperListModel::Row> Rows(int count)
{
    std::vector<SuperListModel::Row> rows;
    rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        SuperListModel::Row row;
        if (i % 100 == 0) {
            row.kind = ListRoles::RowKind::Section;
            row.cells = QStringList { QStringLiteral("Section %1").arg(i / 100) };
        } else {
            row.cells = QStringList { QStringLiteral("Cue %1").arg(i), QString::number(i * 3), QStringLiteral("Stage") };
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Builds the same rows for the tree view. A leading "-" marks a section, and
// BM_TreeViewSectionAndItem looks for it, so the two must change together.
void Fill(QStandardItemModel &model, int count)
{
    model.clear();
    // clear() also sets the column count to zero, so it is set again on each fill.
    model.setColumnCount(3);
    for (int i = 0; i < count; ++i) {
        QList<QStandardItem *> items;
        // Sections get two empty items as well: model.item() returns null where no item was set,
        // and BM_TreeViewUpdates writes to column 1 of section rows too.
        if (i % 100 == 0)
            items << new QStandardItem(QStringLiteral("-Section %1").arg(i / 100)) << new QStandardItem
                  << new QStandardItem;
        else
            items << new QStandardItem(QStringLiteral("Cue %1").arg(i)) << new QStandardItem(QString::number(i * 3))
                  << new QStandardItem(QStringLiteral("Stage"));
        model.appendRow(items);
    }
}

SuperListBox *ShownList()
{
    auto *list = new SuperListBox;
    list->setColumnCount(3);
    list->setColumnWidths(QStringLiteral("200,100,*"));
    list->resize(400, 400);
    list->show();
    // Handles the events of the first showing here, before the caller starts timing. The caller
    // owns the returned widget.
    QCoreApplication::processEvents();
    return list;
}

// The tree does not own the model; callers declare the model first, so that it is destroyed after
// the tree.
QTreeView *ShownTree(QStandardItemModel *model)
{
    auto *tree = new QTreeView;
    tree->setRootIsDecorated(false);
    // Lets the view take one row's height for all rows instead of measuring each.
    tree->setUniformRowHeights(true);
    tree->setModel(model);
    tree->resize(400, 400);
    tree->show();
    QCoreApplication::processEvents();
    return tree;
}

void BM_ListBoxReset(benchmark::State &state)
{
    std::unique_ptr<SuperListBox> list(ShownList());
    for (auto _ : state) {
        // The rows are made inside the timed loop, as Fill makes its items in the tree's
        // benchmark, so both figures include building the texts.
        list->listModel()->ResetRows(Rows(int(state.range(0))));
        QCoreApplication::processEvents();
    }
    state.SetComplexityN(state.range(0));
}

void BM_TreeViewReset(benchmark::State &state)
{
    QStandardItemModel model;
    std::unique_ptr<QTreeView> tree(ShownTree(&model));
    for (auto _ : state) {
        Fill(model, int(state.range(0)));
        QCoreApplication::processEvents();
    }
    state.SetComplexityN(state.range(0));
}

void BM_ListBoxUpdates(benchmark::State &state)
{
    std::unique_ptr<SuperListBox> list(ShownList());
    const int rows = int(state.range(0));
    list->listModel()->ResetRows(Rows(rows));
    int n = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            // Scatters the writes over the list. 7919 is prime and divides none of the sizes used,
            // so the 1,000 rows of a pass are all different: with 1,000 rows the order is 0, 919,
            // 838 and so on until each was hit once. The largest product, 999 * 7919, fits an int.
            const int row = (i * 7919) % rows;
            // n keeps growing across passes, so a cell never gets the number it was given in an
            // earlier pass.
            list->setCellText(row, 1, QString::number(++n));
        }
        // Runs once after all 1,000 writes, so the repaints they ask for can be merged, and their
        // cost is part of the time.
        QCoreApplication::processEvents();
    }
    state.SetComplexityN(state.range(0));
}

void BM_TreeViewUpdates(benchmark::State &state)
{
    QStandardItemModel model;
    std::unique_ptr<QTreeView> tree(ShownTree(&model));
    const int rows = int(state.range(0));
    Fill(model, rows);
    int n = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            const int row = (i * 7919) % rows;
            model.item(row, 1)->setText(QString::number(++n));
        }
        QCoreApplication::processEvents();
    }
    state.SetComplexityN(state.range(0));
}

// Pages from the top and paints at each stop: with a maximum of 1,000 and a page of 380 it paints
// at 0, 380 and 760. The page step must be above 0 or the loop would not end, so the view has to
// be shown and sized first.
template<typename View> void ScrollThrough(View *view)
{
    QScrollBar *bar = view->verticalScrollBar();
    for (int value = 0; value <= bar->maximum(); value += bar->pageStep()) {
        bar->setValue(value);
        // repaint() paints at once; update() would let the stops collapse into a single paint.
        view->viewport()->repaint();
    }
}

void BM_ListBoxScrollPaint(benchmark::State &state)
{
    std::unique_ptr<SuperListBox> list(ShownList());
    list->listModel()->ResetRows(Rows(int(state.range(0))));
    for (auto _ : state)
        ScrollThrough(list.get());
    state.SetComplexityN(state.range(0));
}

void BM_TreeViewScrollPaint(benchmark::State &state)
{
    QStandardItemModel model;
    std::unique_ptr<QTreeView> tree(ShownTree(&model));
    Fill(model, int(state.range(0)));
    for (auto _ : state)
        ScrollThrough(tree.get());
    state.SetComplexityN(state.range(0));
}

void BM_ListBoxSectionAndItem(benchmark::State &state)
{
    std::unique_ptr<SuperListBox> list(ShownList());
    const int rows = int(state.range(0));
    for (auto _ : state) {
        // Only the lookups are timed. The reset is needed in each pass, since numbers kept from
        // the pass before would make later passes cheaper than the first.
        state.PauseTiming();
        list->listModel()->ResetRows(Rows(rows)); // the numbers are counted anew
        state.ResumeTiming();
        int section = 0, item = 0, sum = 0;
        for (int row = 0; row < rows; ++row) {
            list->GetSectionAndItemFromRow(row, section, item);
            sum += section + item;
        }
        // Keeps the compiler from dropping the loop, whose sum is otherwise unused.
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(state.range(0));
}

// The same numbers over the standard model, walked from row 0 for every row:
// it has nothing to keep them in.
void BM_TreeViewSectionAndItem(benchmark::State &state)
{
    QStandardItemModel model;
    const int rows = int(state.range(0));
    Fill(model, rows);
    for (auto _ : state) {
        int sum = 0;
        for (int row = 0; row < rows; ++row) {
            // Starting at -1 makes the first section 0 and its first item 0. Row 0 gives section
            // 0, item -1; row 99 gives 0 and 98; row 100 gives 1 and -1.
            int section = -1, item = -1;
            // The steps grow with the square of the rows: 500,500 for 1,000 rows, about 50 million
            // for 10,000.
            for (int r = 0; r <= row; ++r) {
                const bool isSection = model.item(r, 0)->text().startsWith(QLatin1Char('-'));
                const bool previousIsItem = r == 0 || !model.item(r - 1, 0)->text().startsWith(QLatin1Char('-'));
                // A section row directly below another one does not raise the number, so adjacent
                // sections would share it; Fill makes no such rows.
                if (isSection && previousIsItem)
                    ++section;
                item = isSection ? -1 : item + 1;
            }
            sum += section + item;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

// Range gives 1,000 and 10,000 and DenseRange adds 2,000, 5,000 and 8,000, so the growth is judged
// from five sizes.
BENCHMARK(BM_ListBoxReset)
    ->RangeMultiplier(10)
    ->Range(1000, 10000)
    ->DenseRange(2000, 8000, 3000)
    ->Apply(Fitted::As<benchmark::oN>)
    ->Unit(benchmark::kMillisecond);
// The tree view is only the yardstick, so it runs at the two end sizes and without Fitted.
BENCHMARK(BM_TreeViewReset)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListBoxUpdates)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(10000)
    ->Apply(Fitted::As<benchmark::oN>)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeViewUpdates)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListBoxScrollPaint)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(10000)
    ->Apply(Fitted::As<benchmark::oN>)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeViewScrollPaint)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListBoxSectionAndItem)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(10000)
    ->Apply(Fitted::As<benchmark::oN>)
    ->Unit(benchmark::kMicrosecond);
// Reported in milliseconds, while the list box's counterpart above is in microseconds; mind the
// units when comparing them.
BENCHMARK(BM_TreeViewSectionAndItem)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
