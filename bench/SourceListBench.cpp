// The sidebar source list against a QTreeView over a QStandardItemModel with
// the same tree: four sections, items of three levels (each level-1 item with
// three children of two children each), all expanded, in a 200 × 400 view.
// Each of our costs must grow linearly with the number of items.
#include "Fitted.h"
#include "WidgetApplication.h"
#include "controls/sourcelist/SourceList.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>
#include <benchmark/benchmark.h>

namespace {

// Made at the first call and not at namespace scope, as a QPixmap needs the application object to
// exist.
const QPixmap &Icon()
{
    static const QPixmap icon = [] {
        QPixmap p(16, 16);
        p.fill(Qt::gray);
        return p;
    }();
    return icon;
}

// Level-1 items per section so that the list holds about count items.
int GroupsPerSection(int count)
{
    // One level-1 item brings 1 + 3 + 6 = 10 items, and there are four sections: 1000 gives 25 per
    // section, thus 1,000 items plus 4 section rows. Under 40 the division gives 0 and qMax keeps
    // one, so there is always a last leaf.
    return qMax(1, count / 4 / 10);
}

// last, when given, is overwritten with each leaf in turn and so ends as the bottom one of the
// list.
std::unique_ptr<SourceList> ShownSourceList(int count, SourceList::Ptr *last = nullptr)
{
    auto list = std::make_unique<SourceList>();
    list->Style = 2;
    list->resize(200, 400);
    for (int s = 0; s < 4; ++s) {
        const QString name = QStringLiteral("SECTION %1").arg(s);
        list->AppendSection(name, true, true);
        const SourceList::Ptr section = list->GetSection(name);
        for (int g = 0; g < GroupsPerSection(count); ++g) {
            auto one = SourceListItem::Create(QStringLiteral("Item %1").arg(g));
            one->Icon = Icon();
            list->AppendItem(one, section);
            one->setExpanded(true);
            for (int c = 0; c < 3; ++c) {
                auto two = SourceListItem::Create(QStringLiteral("Child %1").arg(c));
                list->AppendItem(two, one);
                two->setExpanded(true);
                for (int d = 0; d < 2; ++d) {
                    auto three = SourceListItem::Create(QStringLiteral("Leaf %1").arg(d));
                    three->BadgeCount = d + 1;
                    list->AppendItem(three, two);
                    if (last)
                        *last = three;
                }
            }
        }
    }
    // Rebuild runs once, after the whole tree is in place. The events that follow show are handled
    // before returning, so they do not fall into a caller's timing.
    list->Rebuild();
    list->show();
    QCoreApplication::processEvents();
    return list;
}

void Fill(QStandardItemModel &model, int count)
{
    // clear deletes the items of the previous fill, which the model owns, and resets an attached
    // view, which then forgets what was expanded; a caller with such a view must expand again.
    model.clear();
    for (int s = 0; s < 4; ++s) {
        auto *section = new QStandardItem(QStringLiteral("SECTION %1").arg(s));
        for (int g = 0; g < GroupsPerSection(count); ++g) {
            auto *one = new QStandardItem(QIcon(Icon()), QStringLiteral("Item %1").arg(g));
            for (int c = 0; c < 3; ++c) {
                auto *two = new QStandardItem(QStringLiteral("Child %1").arg(c));
                for (int d = 0; d < 2; ++d)
                    two->appendRow(new QStandardItem(QStringLiteral("Leaf %1").arg(d)));
                one->appendRow(two);
            }
            section->appendRow(one);
        }
        // The section joins the model with its subtree already attached, so a view is told of one
        // insertion per section and not of one per item.
        model.appendRow(section);
    }
}

// The view does not own the model, so the model must outlive it: callers declare the model first,
// as locals are destroyed in reverse order.
std::unique_ptr<QTreeView> ShownTree(QStandardItemModel *model)
{
    auto tree = std::make_unique<QTreeView>();
    tree->setHeaderHidden(true);
    // Lets the view take one row's height for all rows instead of measuring each.
    tree->setUniformRowHeights(true);
    // Qt does not deliver moves without a pressed button to a widget that has no mouse tracking,
    // and HoverMoves sends only such moves.
    tree->setMouseTracking(true);
    tree->setModel(model);
    tree->expandAll();
    tree->resize(200, 400);
    tree->show();
    QCoreApplication::processEvents();
    return tree;
}

template <typename View> void ScrollThrough(View *view)
{
    QScrollBar *bar = view->verticalScrollBar();
    // The step is at least 1, or a page step of 0 would loop for ever. With a maximum of 1000 and
    // a page step of 400 the stops are 0, 400 and 800.
    for (int value = 0; value <= bar->maximum(); value += qMax(1, bar->pageStep())) {
        bar->setValue(value);
        // repaint paints at once; with update the pages could merge into one paint.
        view->viewport()->repaint();
    }
}

void HoverMoves(QWidget *viewport)
{
    for (int i = 0; i < 1000; ++i) {
        // 37 shares no factor with 400, the height given to the views, so the moves reach 400
        // different heights before one repeats: 0, 37, 74 and so on to 370, then 7.
        const QPointF at(100, (i * 37) % 400);
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(viewport, &move);
    }
    QCoreApplication::processEvents();
}

void BM_SourceListRebuild(benchmark::State &state)
{
    auto list = ShownSourceList(int(state.range(0)));
    for (auto _ : state) {
        list->Rebuild();
        QCoreApplication::processEvents();
    }
    // The fit is made over the requested count, not the rows: 1000 stands for 1,004 rows with the
    // sections.
    state.SetComplexityN(state.range(0));
}

void BM_SourceTreeViewRebuild(benchmark::State &state)
{
    QStandardItemModel model;
    auto tree = ShownTree(&model);
    for (auto _ : state) {
        Fill(model, int(state.range(0)));
        tree->expandAll();
        QCoreApplication::processEvents();
    }
    state.SetComplexityN(state.range(0));
}

void BM_SourceListCollapseExpand(benchmark::State &state)
{
    auto list = ShownSourceList(int(state.range(0)));
    for (auto _ : state) {
        list->CollapseSection(QStringLiteral("SECTION 1"));
        // Handled between the two steps, so that the work posted by the collapse is done before
        // the expansion starts and is timed with it.
        QCoreApplication::processEvents();
        list->ExpandSection(QStringLiteral("SECTION 1"));
        QCoreApplication::processEvents();
    }
    state.SetComplexityN(state.range(0));
}

void BM_SourceTreeViewCollapseExpand(benchmark::State &state)
{
    QStandardItemModel model;
    Fill(model, int(state.range(0)));
    auto tree = ShownTree(&model);
    // Row 1 is "SECTION 1", the section the other side collapses. A plain index stays valid here,
    // as the loop changes the view and never the model.
    const QModelIndex section = model.index(1, 0);
    for (auto _ : state) {
        tree->collapse(section);
        QCoreApplication::processEvents();
        tree->expand(section);
        QCoreApplication::processEvents();
    }
    state.SetComplexityN(state.range(0));
}

void BM_SourceListScrollPaint(benchmark::State &state)
{
    auto list = ShownSourceList(int(state.range(0)));
    for (auto _ : state)
        ScrollThrough(list.get());
    state.SetComplexityN(state.range(0));
}

void BM_SourceTreeViewScrollPaint(benchmark::State &state)
{
    QStandardItemModel model;
    Fill(model, int(state.range(0)));
    auto tree = ShownTree(&model);
    for (auto _ : state)
        ScrollThrough(tree.get());
    state.SetComplexityN(state.range(0));
}

void BM_SourceListHover(benchmark::State &state)
{
    auto list = ShownSourceList(int(state.range(0)));
    for (auto _ : state)
        HoverMoves(list->viewport());
    state.SetComplexityN(state.range(0));
}

void BM_SourceTreeViewHover(benchmark::State &state)
{
    QStandardItemModel model;
    Fill(model, int(state.range(0)));
    auto tree = ShownTree(&model);
    for (auto _ : state)
        HoverMoves(tree->viewport());
    state.SetComplexityN(state.range(0));
}

void BM_SourceListRowOfLastItem(benchmark::State &state)
{
    SourceList::Ptr last;
    auto list = ShownSourceList(int(state.range(0)), &last);
    for (auto _ : state)
        benchmark::DoNotOptimize(list->RowNumberOfItem(last));
    state.SetComplexityN(state.range(0));
}

// The tree view's row of an item: walk the visible rows from the top, as the
// standard model keeps no row numbers of the expanded view.
void BM_SourceTreeViewRowOfLastItem(benchmark::State &state)
{
    QStandardItemModel model;
    Fill(model, int(state.range(0)));
    auto tree = ShownTree(&model);
    QStandardItem *section = model.item(3);
    // The same place in the tree as the leaf ShownSourceList hands out: last level-1 item of the
    // fourth section, third child, second leaf.
    QStandardItem *last = section->child(section->rowCount() - 1)->child(2)->child(1);
    const QModelIndex target = model.indexFromItem(last);
    for (auto _ : state) {
        int row = 0;
        // indexBelow steps over visible rows only, so the count relies on ShownTree having
        // expanded everything. For a count of 1000 the target is row 1003, counted from 0, and
        // each iteration walks all the rows above it.
        for (QModelIndex index = model.index(0, 0); index.isValid() && index != target; index = tree->indexBelow(index))
            ++row;
        benchmark::DoNotOptimize(row);
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

// The sizes arrive as state.range(0). A benchmark registered with this must call SetComplexityN,
// or the fit has no n to work with.
#define OV_SIZES                                                                                             \
    ->Arg(1000)->Arg(3000)->Arg(10000)->Apply(Fitted::As<benchmark::oN>)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_SourceListRebuild) OV_SIZES;
BENCHMARK(BM_SourceTreeViewRebuild) OV_SIZES;
BENCHMARK(BM_SourceListCollapseExpand) OV_SIZES;
BENCHMARK(BM_SourceTreeViewCollapseExpand) OV_SIZES;
BENCHMARK(BM_SourceListScrollPaint) OV_SIZES;
BENCHMARK(BM_SourceTreeViewScrollPaint) OV_SIZES;
BENCHMARK(BM_SourceListHover) OV_SIZES;
BENCHMARK(BM_SourceTreeViewHover) OV_SIZES;
BENCHMARK(BM_SourceListRowOfLastItem) OV_SIZES;
BENCHMARK(BM_SourceTreeViewRowOfLastItem) OV_SIZES;
