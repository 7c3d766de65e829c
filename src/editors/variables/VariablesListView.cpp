/*
 * Wraps the table's input handling so that a choice made by the user can be told from one made
 * elsewhere. The event overrides hold a ListSelection::Own while the base class runs, which marks
 * any selection change in that call as the table's own. Other row choices come through
 * ChooseFromOutside, which ends in the same ChooseCell. A new override that can change the
 * selection needs the same guard.
 */
#include "editors/variables/VariablesListView.h"

#include "controls/lists/ListSelection.h"

#include <algorithm>

VariablesListView::VariablesListView(QAbstractItemModel *model, QWidget *parent)
    : QTableView(parent)
    , mSelection(new ListSelection(this, model))
{
    setModel(model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // After setModel, which gives the view a fresh selection model and would displace one
    // installed earlier.
    mSelection->Install([this](int row) { ChooseFromOutside(row); });
}

void VariablesListView::ChooseCell(const QModelIndex &cell)
{
    const ListSelection::Own own(mSelection);
    setCurrentIndex(cell);
}

void VariablesListView::ChooseNone()
{
    const ListSelection::Own own(mSelection);
    // Drops the current cell as well; clearSelection in ChooseFromOutside leaves it.
    selectionModel()->clear();
}

void VariablesListView::ChooseFromOutside(int row)
{
    if (row < 0) {
        const ListSelection::Own own(mSelection);
        clearSelection();
        return;
    }
    if (row >= model()->rowCount(rootIndex()))
        return;
    // Keeps the current column; with no current cell that is -1, raised to 0.
    ChooseCell(model()->index(row, std::max(0, currentIndex().column()), rootIndex()));
}

bool VariablesListView::focusNextPrevChild(bool next)
{
    const QModelIndex current = currentIndex();
    // With 3 rows and 4 columns, Tab leaves from row 2, column 3 and Shift+Tab from row 0, column
    // 0. Without a current cell both leave at once.
    const bool atEnd = !current.isValid()
        || (next ? current.row() == model()->rowCount() - 1 && current.column() == model()->columnCount() - 1
                 : current.row() == 0 && current.column() == 0);
    // Names the scroll area's version to skip the item view's, which would turn the Tab into
    // another move between cells.
    if (atEnd && !editing())
        return QAbstractScrollArea::focusNextPrevChild(next);
    const ListSelection::Own own(mSelection);
    return QTableView::focusNextPrevChild(next);
}

void VariablesListView::mousePressEvent(QMouseEvent *event)
{
    const ListSelection::Own own(mSelection);
    QTableView::mousePressEvent(event);
}

void VariablesListView::mouseMoveEvent(QMouseEvent *event)
{
    const ListSelection::Own own(mSelection);
    QTableView::mouseMoveEvent(event);
}

void VariablesListView::mouseReleaseEvent(QMouseEvent *event)
{
    const ListSelection::Own own(mSelection);
    QTableView::mouseReleaseEvent(event);
}

void VariablesListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const ListSelection::Own own(mSelection);
    QTableView::mouseDoubleClickEvent(event);
}

void VariablesListView::keyPressEvent(QKeyEvent *event)
{
    const ListSelection::Own own(mSelection);
    QTableView::keyPressEvent(event);
}

void VariablesListView::timerEvent(QTimerEvent *event)
{
    // The view's own timers (its scrolling while a drag goes on).
    const ListSelection::Own own(mSelection);
    QTableView::timerEvent(event);
}

void VariablesListView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab or Enter in a cell's editor moves to the next cell.
    const ListSelection::Own own(mSelection);
    QTableView::closeEditor(editor, hint);
}
