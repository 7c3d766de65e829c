#include "controls/lists/SuperListBox.h"

#include "common/SystemHooks.h"
#include "common/text/CaptionText.h"
#include "controls/lists/ListSelection.h"

#include <QAccessible>
#include <QApplication>
#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <optional>
#include <utility>

// Paints every cell through the list, so the paint hooks see each one.
class SuperListBoxDelegate : public QStyledItemDelegate
{
public:
    explicit SuperListBoxDelegate(SuperListBox *list)
        : QStyledItemDelegate(list)
        , mList(list)
    { }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The tree view paints every cell of a row that needs any: a cell outside the
        // repainted area would draw nothing that shows.
        if (mList->mPainting && !mList->mPaintRegion.intersects(option.rect))
            return;
        if (mList->mHidingFocusFrame)
            painter->setClipping(false);
        mList->PaintCell(painter, option.rect, index.row(), index.column(),
                         option.state.testFlag(QStyle::State_Selected));
        if (mList->mHidingFocusFrame)
            painter->setClipRect(QRect());
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return QSize(40, mList->mRowHeight);
    }

    // The list ticks its rows itself (its owner's click or Space): Qt's own
    // toggling would take presses at every checkable cell's left edge.
    bool editorEvent(QEvent *, QAbstractItemModel *, const QStyleOptionViewItem &, const QModelIndex &) override
    {
        return false;
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        mList->mEditor = editor;
        mEditedCell = index;
        return editor;
    }

protected:
    // The delegate watches its editors: each typed key is offered to the list first.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && watched == mList->mEditor.data() && mEditedCell.isValid()) {
            const auto *press = static_cast<QKeyEvent *>(event);
            const QString key = SuperListBox::KeyText(press);
            mList->keyModifiers = press->modifiers();
            if (!key.isEmpty() && mList->CellKeyDown(mEditedCell.row(), mEditedCell.column(), key))
                return true;
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    SuperListBox *mList;
    mutable QPersistentModelIndex mEditedCell;
};

// The list's header: its presses and the painting of each heading are the list's events.
class SuperListBoxHeader : public QHeaderView
{
public:
    explicit SuperListBoxHeader(SuperListBox *list)
        : QHeaderView(Qt::Horizontal, list)
        , mList(list)
    {
        // As the tree view's own header.
        setSectionsMovable(true);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    void setModel(QAbstractItemModel *model) override
    {
        if (model == this->model())
            return;
        for (const QMetaObject::Connection &connection : std::as_const(mModelConnections))
            disconnect(connection);
        mModelConnections.clear();
        mContentSizes.clear();
        // Connected ahead of the header's own slots, which measure again.
        if (model)
            ForgetMeasuresOnChangesOf(model);
        QHeaderView::setModel(model);
    }

private:
    void ForgetMeasuresOnChangesOf(QAbstractItemModel *model)
    {
        const auto forget = [this] { mContentSizes.clear(); };
        mModelConnections << connect(model, &QAbstractItemModel::headerDataChanged, this, forget)
                          << connect(model, &QAbstractItemModel::modelReset, this, forget)
                          << connect(model, &QAbstractItemModel::columnsInserted, this, forget)
                          << connect(model, &QAbstractItemModel::columnsRemoved, this, forget)
                          << connect(model, &QAbstractItemModel::columnsMoved, this, forget);
        // Sorting the rows leaves the headings as they are.
        mModelConnections << connect(model, &QAbstractItemModel::layoutChanged, this,
                                     [this](const QList<QPersistentModelIndex> &, QAbstractItemModel::LayoutChangeHint hint) {
                                         if (hint != QAbstractItemModel::VerticalSortHint)
                                             mContentSizes.clear();
                                     });
    }

protected:
    // The widths and the header's own size hint ask for the same headings
    // many times while a list is built and laid out; each is measured once
    // until its text, the font, the style or the sort indicator changes.
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        if (font() != mContentFont || style() != mContentStyle || isSortIndicatorShown() != mContentSortIndicator) {
            mContentSizes.clear();
            mContentFont = font();
            mContentStyle = style();
            mContentSortIndicator = isSortIndicatorShown();
        }
        const auto kept = mContentSizes.constFind(logicalIndex);
        if (kept != mContentSizes.cend())
            return *kept;
        const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        mContentSizes.insert(logicalIndex, size);
        return size;
    }

    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        if (!rect.isValid())
            return;
        painter->save();
        painter->translate(rect.topLeft());
        painter->setClipRect(QRect(QPoint(0, 0), rect.size()));
        const bool painted = mList->PaintHeaderBackground(painter, logicalIndex);
        painter->restore();
        if (!painted) {
            QHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        QStyleOptionHeader option;
        initStyleOptionForIndex(&option, logicalIndex);
        option.rect = rect;
        style()->drawControl(QStyle::CE_HeaderLabel, &option, painter, this);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        const QPoint p = mList->viewport()->mapFrom(mList, viewport()->mapTo(mList, event->position().toPoint()));
        if (mList->MouseDown(p.x(), p.y())) {
            event->accept();
            return;
        }
        QHeaderView::mousePressEvent(event);
    }

private:
    SuperListBox *mList;
    QList<QMetaObject::Connection> mModelConnections;
    // Each heading's measured size, by logical index, for the font, style
    // and sort indicator below.
    mutable QHash<int, QSize> mContentSizes;
    mutable QFont mContentFont;
    mutable QPointer<QStyle> mContentStyle;
    mutable bool mContentSortIndicator = false;
};

SuperListBox::SuperListBox(QWidget *parent)
    : SuperListBox(nullptr, parent)
{ }

SuperListBox::SuperListBox(SuperListModel *model, QWidget *parent)
    : QTreeView(parent)
    , mModel(model ? model : new SuperListModel(this))
{
    mModel->setParent(this);
    setHeader(new SuperListBoxHeader(this));
    mSelection = new ListSelection(this, mModel);
    setModel(mModel);
    mSelection->Install([this](int row) { ChooseFromOutside(row); },
                        [this](bool inside) { forceUserChanged = inside; });
    setItemDelegate(new SuperListBoxDelegate(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    setAllColumnsShowFocus(true);
    header()->setStretchLastSection(true);
    header()->setSectionsClickable(true);
    setAccessibleName(QStringLiteral("List"));
    mModel->SetComparison([this](int row1, int row2, int column) -> std::optional<int> {
        int result = 0;
        if (RowComparison(row1, row2, column, result))
            return result;
        return std::nullopt;
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &SuperListBox::Selection_Changed);
    // A reset reports no selection change; the list has no row selected after it.
    connect(mModel, &QAbstractItemModel::modelReset, this, [this] {
        if (mLastSelectedRow != -1)
            ProcessSelectionChange(false);
    });
    connect(header(), &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder order) {
        mSortedColumn = column;
        mSortOrder = order;
    });
}

SuperListBox::~SuperListBox() = default;

// --- rows

void SuperListBox::setColumnCount(int count)
{
    mModel->SetColumnCount(count);
    ApplyColumnWidths();
}

void SuperListBox::setHeadings(const QStringList &headings)
{
    mModel->SetHeadings(headings);
}

int SuperListBox::AddRow(const QStringList &cells)
{
    if (mInsertionRow >= 0) {
        SuperListModel::Row row;
        row.cells = cells;
        row.depth = mInsertionDepth;
        return mModel->InsertRow(mInsertionRow++, row);
    }
    return mModel->AddRow(cells);
}

int SuperListBox::AddFolder(const QStringList &cells)
{
    mHierarchical = true;
    SuperListModel::Row row;
    row.cells = cells;
    row.expandable = true;
    if (mInsertionRow >= 0) {
        row.depth = mInsertionDepth;
        return mModel->InsertRow(mInsertionRow++, row);
    }
    return mModel->InsertRow(-1, row);
}

int SuperListBox::AddSection(const QString &title)
{
    return mModel->AddSection(title);
}

int SuperListBox::AddSpacer()
{
    return mModel->AddSpacer();
}

void SuperListBox::InsertRow(int row, const QStringList &cells, int depth)
{
    SuperListModel::Row data;
    data.cells = cells;
    data.depth = depth;
    mModel->InsertRow(row, data);
}

void SuperListBox::RemoveRow(int row)
{
    mModel->RemoveRows(row, 1);
}

void SuperListBox::DeleteAllRows()
{
    mModel->DeleteAllRows();
}

void SuperListBox::setRowExpanded(int row, bool expanded)
{
    if (!mModel->Expandable(row) || mModel->Expanded(row) == expanded)
        return;
    // A press on the triangle is never a user selection.
    mMouseDown = false;
    mModel->SetExpandedFlag(row, expanded);
    if (expanded) {
        const int previousRow = mInsertionRow, previousDepth = mInsertionDepth;
        mInsertionRow = row + 1;
        mInsertionDepth = mModel->Depth(row) + 1;
        emit RowExpanding(row);
        mInsertionRow = previousRow;
        mInsertionDepth = previousDepth;
    } else {
        int end = row + 1;
        while (end < RowCount() && mModel->Depth(end) > mModel->Depth(row))
            ++end;
        mModel->RemoveRows(row + 1, end - row - 1);
        emit RowCollapsing(row);
    }
}

void SuperListBox::setColumnWidths(const QString &widths)
{
    mColumnWidths = widths;
    ApplyColumnWidths();
}

void SuperListBox::ApplyColumnWidths()
{
    const QStringList entries = mColumnWidths.split(QLatin1Char(','));
    const int total = viewport()->width();
    QList<int> widths;
    int used = 0, stars = 0;
    for (int column = 0; column < ColumnCount(); ++column) {
        const QString entry = entries.value(column).trimmed();
        int w = -1;
        if (entry.endsWith(QLatin1Char('%')))
            w = int(total * entry.chopped(1).toDouble() / 100.0);
        else if (!entry.isEmpty() && !entry.endsWith(QLatin1Char('*')))
            w = int(entry.toDouble());
        if (w < 0)
            ++stars;
        else
            used += w;
        widths.append(w);
    }
    const int share = stars ? qMax(0, (total - used) / stars) : 0;
    QList<bool> flexible;
    for (int column = 0; column < widths.size(); ++column) {
        const QString entry = entries.value(column).trimmed();
        flexible.append(widths[column] < 0 || (widths[column] != 0 && entry.endsWith(QLatin1Char('%'))));
        header()->setSectionResizeMode(column, QHeaderView::Interactive);
        // A width of 0 hides the column: the header would keep its least
        // width. A star's share stays shown, as small as the header allows.
        header()->setSectionHidden(column, widths[column] == 0);
        if (widths[column] < 0)
            widths[column] = share;
    }
    if (!header()->isHidden())
        KeepHeadingsWhole(widths, flexible, total);
    for (int column = 0; column < widths.size(); ++column)
        if (!header()->isSectionHidden(column))
            header()->resizeSection(column, widths[column]);
}

void SuperListBox::KeepHeadingsWhole(QList<int> &widths, const QList<bool> &flexible, int total) const
{
    // In a narrow list no share or percentage column cuts its heading: what
    // the columns then need past the list's width comes from the flexible
    // columns wider than their headings, each giving in proportion to its
    // room, then in the same way from the fixed columns with a heading.
    QList<int> least(widths.size(), 0);
    for (int column = 0; column < widths.size(); ++column) {
        if (header()->isSectionHidden(column))
            continue;
        least[column] = header()->sectionSizeHint(column);
        if (flexible[column])
            widths[column] = qMax(widths[column], least[column]);
    }
    const auto give = [&](const std::function<bool(int)> &gives) {
        int spare = 0;
        for (int column = 0; column < widths.size(); ++column)
            if (gives(column))
                spare += qMax(0, widths[column] - least[column]);
        const int past = int(std::accumulate(widths.cbegin(), widths.cend(), 0)) - total;
        const int given = qMin(past, spare);
        int left = given;
        for (int column = 0; column < widths.size() && left > 0; ++column) {
            const int room = gives(column) ? qMax(0, widths[column] - least[column]) : 0;
            const int part = std::min({ left, room, int(std::ceil(double(given) * room / spare)) });
            widths[column] -= part;
            left -= part;
        }
    };
    give([&](int column) { return flexible[column]; });
    give([&](int column) {
        return !flexible[column] && !header()->isSectionHidden(column)
            && !model()->headerData(column, Qt::Horizontal).toString().trimmed().isEmpty();
    });
}

int SuperListBox::ColumnWidthFromText(int column) const
{
    const QString entry = mColumnWidths.split(QLatin1Char(',')).value(column).trimmed();
    if (entry.endsWith(QLatin1Char('%')))
        return int(width() * entry.chopped(1).toDouble() / 100.0);
    return int(entry.toDouble()); // "*" and "" read as 0
}

void SuperListBox::setDefaultRowHeight(int height)
{
    mRowHeight = qMax(1, height);
    doItemsLayout();
}

int SuperListBox::scrollPosition() const
{
    return verticalScrollBar()->value();
}

void SuperListBox::setScrollPosition(int row)
{
    verticalScrollBar()->setValue(row);
}

bool SuperListBox::RowSelected(int row) const
{
    return mModel->ValidRow(row) && selectionModel()->isRowSelected(row, {});
}

void SuperListBox::setRowSelected(int row, bool selected)
{
    if (!mModel->ValidRow(row))
        return;
    const ListSelection::Own own(mSelection);
    const QItemSelection rowSelection(mModel->index(row, 0), mModel->index(row, ColumnCount() - 1));
    selectionModel()->select(rowSelection, selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

bool SuperListBox::multipleSelection() const
{
    return selectionMode() != QAbstractItemView::SingleSelection;
}

void SuperListBox::setMultipleSelection(bool multiple)
{
    setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

int SuperListBox::RowFromY(int y) const
{
    if (y < 0)
        return -1;
    return scrollPosition() + y / mRowHeight;
}

int SuperListBox::ColumnFromX(int x) const
{
    return header()->logicalIndexAt(x);
}

QRect SuperListBox::visualRect(const QModelIndex &index) const
{
    const QRect place = QTreeView::visualRect(index);
    // The cell being edited keeps its place: the view would hide its
    // editor, and the edit with the keys would end, as the row scrolls away.
    if (mEditor && index.row() == editingRow && index.column() == editingColumn)
        return place;
    return place.intersects(viewport()->rect()) ? place : QRect();
}

QRect SuperListBox::CellRect(int row, int column) const
{
    return QRect(header()->sectionViewportPosition(column), (row - scrollPosition()) * mRowHeight,
                 header()->sectionSize(column), mRowHeight);
}

// --- selection

int SuperListBox::selectedRow() const
{
    // The lowest selected row, from the selection's ranges rather than a
    // walk over every row.
    int first = -1;
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        if (range.isValid() && (first < 0 || range.top() < first))
            first = range.top();
    }
    return first;
}

void SuperListBox::setSelectedRow(int row)
{
    const ListSelection::Own own(mSelection);
    if (row < 0 || !mModel->ValidRow(row)) {
        selectionModel()->clearSelection();
        return;
    }
    const QItemSelection rowSelection(mModel->index(row, 0), mModel->index(row, ColumnCount() - 1));
    if (!multipleSelection())
        mLastSelectedRow = row;
    // Another row's cell goes straight to the row's name cell: by the first
    // cell, currentChanged moved it there again, a second change on every
    // switch. A row already current (the focus put it there) still goes by its
    // first cell, so that its choice is a change the reader hears.
    const bool sameRow = currentIndex().isValid() && currentIndex().row() == row;
    const int column = !sameRow && mRowNameColumn >= 0 && mRowNameColumn < ColumnCount() ? mRowNameColumn : 0;
    selectionModel()->setCurrentIndex(mModel->index(row, column), QItemSelectionModel::NoUpdate);
    selectionModel()->select(rowSelection, QItemSelectionModel::ClearAndSelect);
}

QList<int> SuperListBox::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString SuperListBox::GetSelectedItemName() const
{
    const int row = selectedRow();
    return row < 0 ? QString() : CellText(row, 0).trimmed();
}

void SuperListBox::Selection_Changed()
{
    ProcessSelectionChange(false);
}

void SuperListBox::ProcessSelectionChange(bool doublePressed)
{
    if (mKeyMovesRow)
        return;
    int row = selectedRow();
    if (row >= 0 && IsSectionRow(row)) {
        // Slides down off the section; the nested change does the rest. A
        // section at the end has nothing below it: the selection clears.
        if (row + 1 < RowCount())
            setSelectedRow(row + 1);
        else
            setSelectedRow(-1);
        return;
    }
    if (doublePressed && row == mLastSelectedRow) {
        emit DoublePressed();
        mMouseDown = false;
        forceUserChanged = false;
        return;
    }
    mLastSelectedRow = row;
    emit SelectionChanged();
    if (forceUserChanged || ((mMouseDown || mKeyboardNav) && mSurpressUserChanged == 0))
        emit UserChanged();
    mMouseDown = false;
    forceUserChanged = false;
}

bool SuperListBox::EndCellEdit()
{
    if (editingRow == -1 || editingColumn == -1)
        return true;
    QString text = CellText(editingRow, editingColumn);
    if (auto *field = qobject_cast<QLineEdit *>(mEditor.data()))
        text = field->text();
    if (ValidateCell(editingRow, editingColumn, text)) {
        SystemHooks::Beep();
        return false;
    }
    if (mEditor) {
        commitData(mEditor);
        closeEditor(mEditor, QAbstractItemDelegate::NoHint);
    }
    return true;
}

void SuperListBox::EditCellBegin(int row, int column)
{
    const bool editing = editingRow != -1 && editingColumn != -1;
    if (editing && (row != editingRow || column != editingColumn)) {
        if (!EndCellEdit())
            return;
    } else if (editing && mEditor) {
        // The cell being edited opens again: the view would refuse to edit it
        // twice, so its text is taken (CellAction) and a new editor opens.
        commitData(mEditor);
        closeEditor(mEditor, QAbstractItemDelegate::NoHint);
    }
    lastRow = row;
    lastColumn = column;
    const QModelIndex index = mModel->index(row, column);
    if (index.isValid())
        edit(index);
    editingRow = row;
    editingColumn = column;
}

void SuperListBox::CancelCellEdit()
{
    editingRow = -1;
    editingColumn = -1;
    if (QWidget *editor = mEditor) {
        mEditor = nullptr;
        QTreeView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
}

void SuperListBox::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTreeView::closeEditor(editor, hint);
    if (editor == mEditor)
        mEditor = nullptr;
    const int row = editingRow, column = editingColumn;
    if (row == -1)
        return;
    emit CellAction(row, column);
    editingRow = -1;
    editingColumn = -1;
}

void SuperListBox::paintEvent(QPaintEvent *event)
{
    mPaintRegion = event->region();
    mPainting = true;
    ++mPaints;
    mChangedArea = QRect();
    mChangedPixels = 0;
    mTextPenReady = false;
    // Plain rows show the viewport's own fill beneath their texts; only a
    // list that keeps text pictures needs its colour.
    mPaintBackground = QColor();
    if (keepRepeatedTextPictures) {
        const QBrush fill = viewport()->palette().brush(viewport()->backgroundRole());
        if (viewport()->autoFillBackground() && fill.style() == Qt::SolidPattern && fill.isOpaque())
            mPaintBackground = fill.color();
    }
    QTreeView::paintEvent(event);
    DrawListFocusOutline();
    mPainting = false;
    mPaintBackground = QColor();
    mPaintRegion = QRegion();
}

void SuperListBox::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    // Rows out of sight need no repaint, and the tree view would look each one
    // up from the top: a change there costs nothing. An open editor or an
    // assistive client still hears of every change.
    const int first = scrollPosition();
    const int last = first + VisibleRows() + 1;
    if (topLeft.isValid() && bottomRight.isValid() && !mEditor && !QAccessible::isActive()) {
        if (bottomRight.row() < first || topLeft.row() > last)
            return;
        // A run of cells repaints the run's area, found by its columns and its
        // first and last rows (the rows stand one under the other) rather than
        // by looking up each index.
        if (isVisible()) {
            QRect area;
            for (int column = topLeft.column(); column <= bottomRight.column(); ++column)
                area |= CellRect(topLeft.row(), column) | CellRect(bottomRight.row(), column);
            area = area.intersected(viewport()->rect());
            if (area.isEmpty())
                return;
            const QRect joined = mChangedArea | area;
            const qint64 pixels = mChangedPixels + qint64(area.width()) * area.height();
            if (joinChangedCells && qint64(joined.width()) * joined.height() * 2 <= pixels * 3) {
                mChangedArea = joined;
                mChangedPixels = pixels;
                viewport()->update(joined);
            } else {
                viewport()->update(area);
            }
            return;
        }
    }
    QTreeView::dataChanged(topLeft, bottomRight, roles);
}

int SuperListBox::VisibleRows() const
{
    return int(double(viewport()->height()) / double(mRowHeight));
}

bool SuperListBox::IsSelectionVisible() const
{
    const int row = selectedRow();
    if (row < 0)
        return false;
    return scrollPosition() <= row && row <= scrollPosition() + VisibleRows() - 1;
}

void SuperListBox::MakeSureSelectionIsVisible()
{
    if (!IsSelectionVisible())
        ScrollSelectionToMiddle();
}

void SuperListBox::ScrollSelectionToMiddle()
{
    const int row = selectedRow();
    if (row >= 0)
        setScrollPosition(int(row - VisibleRows() / 2.0));
}

void SuperListBox::SortWithNoUpdates()
{
    ++mSurpressUserChanged;
    mModel->sort(mSortedColumn, mSortOrder);
    --mSurpressUserChanged;
}

// --- events with a result

bool SuperListBox::SelectionWillChange(int current, int proposed)
{
    return handlers.SelectionWillChange && handlers.SelectionWillChange(current, proposed);
}

bool SuperListBox::CellClick(int row, int column, int x, int y)
{
    return handlers.CellClick && handlers.CellClick(row, column, x, y);
}

bool SuperListBox::KeyDown(const QString &key)
{
    return handlers.KeyDown && handlers.KeyDown(key);
}

bool SuperListBox::CellKeyDown(int row, int column, const QString &key)
{
    return handlers.CellKeyDown && handlers.CellKeyDown(row, column, key);
}

bool SuperListBox::MouseDown(int x, int y)
{
    return handlers.MouseDown && handlers.MouseDown(x, y);
}

bool SuperListBox::DragRow(QDrag *drag, int row)
{
    return handlers.DragRow && handlers.DragRow(drag, row);
}

bool SuperListBox::ValidateCell(int row, int column, const QString &text)
{
    return handlers.ValidateCell && handlers.ValidateCell(row, column, text);
}

bool SuperListBox::RowComparison(int row1, int row2, int column, int &result)
{
    return handlers.RowComparison && handlers.RowComparison(row1, row2, column, result);
}

bool SuperListBox::HandleEditCopy()
{
    return handlers.HandleEditCopy && handlers.HandleEditCopy();
}

bool SuperListBox::HandleEditCut()
{
    return handlers.HandleEditCut && handlers.HandleEditCut();
}

bool SuperListBox::HandleEditPaste()
{
    return handlers.HandleEditPaste && handlers.HandleEditPaste();
}

bool SuperListBox::PaintCellBackground(QPainter *g, int row, int column)
{
    return handlers.PaintCellBackground && handlers.PaintCellBackground(g, row, column);
}

bool SuperListBox::PaintCellText(QPainter *g, int row, int column, int x, int y, bool drag)
{
    return handlers.PaintCellText && handlers.PaintCellText(g, row, column, x, y, drag);
}

void SuperListBox::CellIconPaint(QPainter *g, int row, int column, int &x, int y)
{
    if (handlers.CellIconPaint)
        handlers.CellIconPaint(g, row, column, x, y);
}

bool SuperListBox::PaintHeaderBackground(QPainter *g, int column)
{
    return handlers.PaintHeaderBackground && handlers.PaintHeaderBackground(g, column);
}

// --- mouse and keys

void SuperListBox::mousePressEvent(QMouseEvent *event)
{
    const ListSelection::Own own(mSelection);
    mMouseDown = false;
    const QPoint p = event->position().toPoint();
    if (MouseDown(p.x(), p.y())) {
        event->accept();
        return;
    }
    const int row = RowFromY(p.y());
    const int column = ColumnFromX(p.x());
    const bool contextual = event->button() == Qt::RightButton
        || (event->button() == Qt::LeftButton && event->modifiers().testFlag(Qt::MetaModifier));
    if (RowButtonPress(row, column) || HoverCellPress(row, column, p.x(), p.y(), contextual)) {
        event->accept();
        return;
    }
    // The triangle of an expandable row.
    if (column == 0 && mModel->Expandable(row)) {
        const int left = header()->sectionViewportPosition(0) + mModel->Depth(row) * 16;
        if (p.x() >= left && p.x() < left + 14) {
            setRowExpanded(row, !RowExpanded(row));
            event->accept();
            return;
        }
    }
    // Below the last row there is no row: a press there selects none (a
    // contextual one leaves the selection to its menu).
    const bool belowRows = row >= RowCount() && !contextual;
    const int proposed = belowRows ? -1 : row;
    if (proposed != mLastSelectedRow && SelectionWillChange(mLastSelectedRow, proposed)) {
        event->accept();
        return;
    }
    mMouseDown = true;
    lastRow = row;
    lastColumn = column;
    if (belowRows) {
        // The user's change: it raises UserChanged.
        setSelectedRow(-1);
        mMouseDown = false;
        event->accept();
        return;
    }
    if (row < 0 || row >= RowCount() || IsSectionRow(row)) {
        // Swallowed; no later change in code may count as the user's.
        mMouseDown = false;
        event->accept();
        return;
    }
    const QRect cell = CellRect(row, column);
    if (CellClick(row, column, p.x() - cell.left(), p.y() - cell.top())) {
        mMouseDown = false;
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
    // A press that changed nothing leaves no user mark behind.
    mMouseDown = false;
}

void SuperListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    const ListSelection::Own own(mSelection);
    const QPoint p = event->position().toPoint();
    const int row = RowFromY(p.y());
    if (row < 0 || row >= RowCount() || IsSectionRow(row) || hoverColumn == ColumnFromX(p.x()))
        return;
    if (selectedRow() != mLastSelectedRow) {
        mMouseDown = true;
        ProcessSelectionChange(false);
        return;
    }
    ProcessSelectionChange(true);
}

void SuperListBox::mouseMoveEvent(QMouseEvent *event)
{
    const ListSelection::Own own(mSelection);
    const QPoint p = event->position().toPoint();
    const int row = RowFromY(p.y());
    const int column = ColumnFromX(p.x());
    if (event->buttons() != Qt::NoButton) {
        // MouseDrag: the hover cell shows pressed only while the pointer is over it.
        if (hoverRow >= 0 && mHoverMouseDown) {
            const bool pressed = column == hoverColumn && row == hoverRow;
            if (pressed != hoverInButton) {
                hoverInButton = pressed;
                RepaintCell(hoverRow, hoverColumn);
            }
            return;
        }
        // Dragging never sweeps the selection past the veto; only a drag may start.
        if (dragEnabled())
            QTreeView::mouseMoveEvent(event);
        return;
    }
    emit MouseMove(p.x(), p.y());
    TrackRowButton(row, column, p.x());
    TrackHover(row, column, p.x(), p.y());
}

void SuperListBox::mouseReleaseEvent(QMouseEvent *event)
{
    const ListSelection::Own own(mSelection);
    const QPoint p = event->position().toPoint();
    const bool hoverPress = mHoverMouseDown;
    mHoverMouseDown = false;
    if (hoverInButton) {
        hoverInButton = false;
        emit HoverAction(hoverRow);
        hoverDeadZone = QPointF(p.x(), p.y());
        RepaintCell(hoverRow, hoverColumn);
    }
    if (hoverPress)
        emit HoverReleased(hoverRow);
    else
        QTreeView::mouseReleaseEvent(event);
}

void SuperListBox::leaveEvent(QEvent *event)
{
    emit MouseExit();
    if (mHoverButton != -1) {
        if (const SuperListBoxButtonRef button = ButtonObject(mHoverButton))
            button->hover = false;
        RepaintCell(mHoverButton, ColumnCount() - 1);
        mHoverButton = -1;
    }
    if (mHoverMouseDown) {
        if (hoverInButton) {
            hoverInButton = false;
            RepaintCell(hoverRow, hoverColumn);
        }
    } else if (hoverRow >= 0) {
        RepaintCell(hoverRow, hoverColumn);
        hoverRow = -1;
    }
    QTreeView::leaveEvent(event);
}

void SuperListBox::TrackRowButton(int row, int column, int x)
{
    const SuperListBoxButtonRef button = column == ColumnCount() - 1 ? ButtonObject(row) : nullptr;
    if (button && x > width() - button->buttonNormal.width() - 4) {
        if (mHoverButton != -1 && mHoverButton != row) {
            if (const SuperListBoxButtonRef old = ButtonObject(mHoverButton); old && old->hover) {
                old->hover = false;
                RepaintCell(mHoverButton, ColumnCount() - 1);
            }
        }
        mHoverButton = row;
        if (!button->hover) {
            button->hover = true;
            RepaintCell(row, ColumnCount() - 1);
        }
        return;
    }
    if (mHoverButton != -1) {
        if (const SuperListBoxButtonRef old = ButtonObject(mHoverButton); old && old->hover) {
            old->hover = false;
            RepaintCell(mHoverButton, ColumnCount() - 1);
        }
        mHoverButton = -1;
    }
}

void SuperListBox::TrackHover(int row, int column, int x, int y)
{
    if (hoverDeadZone.x() != 0) {
        if (x >= hoverDeadZone.x() - 3 && x <= hoverDeadZone.x() + 3 && y >= hoverDeadZone.y() - 3
            && y <= hoverDeadZone.y() + 3)
            return;
        hoverDeadZone = QPointF(0, 0);
    }
    if (column == hoverColumn && hoverColumn >= 0) {
        if (row != hoverRow) {
            if (hoverRow >= 0)
                RepaintCell(hoverRow, hoverColumn);
            hoverRow = row;
            RepaintCell(hoverRow, hoverColumn);
        }
    } else if (hoverRow >= 0) {
        RepaintCell(hoverRow, hoverColumn);
        hoverRow = -1;
    }
}

bool SuperListBox::RowButtonPress(int row, int column)
{
    if (column == ColumnCount() - 1 && ButtonObject(row) && row == mHoverButton) {
        emit ButtonAction(row);
        return true;
    }
    return false;
}

bool SuperListBox::HoverCellPress(int row, int column, int x, int y, bool contextual)
{
    if (hoverColumn < 0 || column != hoverColumn || !mModel->ValidRow(row))
        return false;
    hoverInButton = true;
    mHoverMouseDown = true;
    hoverRow = row;
    hoverDeadZone = QPointF(0, 0);
    RepaintCell(row, hoverColumn);
    if (contextual) {
        emit HoverContextualAction(row, x, y);
        mHoverMouseDown = false;
        hoverInButton = false;
    } else {
        emit HoverPressed(row);
    }
    return true;
}

QString SuperListBox::KeyText(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up: return QChar(30);
    case Qt::Key_Down: return QChar(31);
    case Qt::Key_Left: return QChar(28);
    case Qt::Key_Right: return QChar(29);
    case Qt::Key_Home: return QChar(1);
    case Qt::Key_End: return QChar(4);
    case Qt::Key_PageUp: return QChar(11);
    case Qt::Key_PageDown: return QChar(12);
    case Qt::Key_Enter: return QChar(3);
    case Qt::Key_Return: return QChar(13);
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QChar(9);
    case Qt::Key_Backspace: return QChar(8);
    case Qt::Key_Delete: return QChar(127);
    case Qt::Key_Escape: return QChar(27);
    default: return event->text();
    }
}

void SuperListBox::keyPressEvent(QKeyEvent *event)
{
    const ListSelection::Own own(mSelection);
    mTypedSearch.SetKey(event);
    const auto keyHandled = qScopeGuard([this] { mTypedSearch.SetKey(nullptr); });
    const QString key = KeyText(event);
    keyModifiers = event->modifiers();
    if (KeyDown(key)) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Space && checkColumn() >= 0) {
        event->accept();
        const int row = currentIndex().isValid() ? currentIndex().row() : selectedRow();
        if (row >= 0 && row < RowCount() && !IsSectionRow(row))
            PressCheck(row);
        return;
    }
    if (event->key() != Qt::Key_Up && event->key() != Qt::Key_Down) {
        if (multipleSelection()) {
            QTreeView::keyPressEvent(event);
            return;
        }
        // Home, End and the page keys choose the row the view would move to
        // as an arrow chooses it (asked first, the user's change), without
        // the view's own move there and back, which a reader heard as three
        // rows.
        const std::optional<CursorAction> move = event->key() == Qt::Key_Home ? std::optional(MoveHome)
            : event->key() == Qt::Key_End                                      ? std::optional(MoveEnd)
            : event->key() == Qt::Key_PageUp                                   ? std::optional(MovePageUp)
            : event->key() == Qt::Key_PageDown ? std::optional(MovePageDown)
                                               : std::nullopt;
        if (move && event->modifiers() == Qt::NoModifier) {
            event->accept();
            const int from = selectedRow();
            const QModelIndex to = moveCursor(*move, event->modifiers());
            int target = to.isValid() ? to.row() : -1;
            while (target >= 0 && target < RowCount() && IsSectionRow(target))
                ++target;
            if (target >= 0 && target < RowCount() && target != from)
                ChooseRowByKey(from, target);
            return;
        }
        // Space and the others move the view's own row: the row it chose is
        // chosen again as an arrow chooses it, so that the owner shows the
        // row marked.
        const int before = selectedRow();
        ++mKeyMovesRow;
        QTreeView::keyPressEvent(event);
        int target = currentIndex().isValid() ? currentIndex().row() : -1;
        if (selectedRow() != before)
            setSelectedRow(before);
        --mKeyMovesRow;
        while (target >= 0 && target < RowCount() && IsSectionRow(target))
            ++target;
        if (target >= 0 && target < RowCount() && target != before)
            ChooseRowByKey(before, target);
        else if (before >= 0)
            setSelectedRow(before);
        return;
    }
    event->accept();
    const int current = selectedRow();
    int target;
    if (event->key() == Qt::Key_Up) {
        target = (current < 0 ? RowCount() : current) - 1;
        while (target >= 0 && IsSectionRow(target))
            --target;
        if (target < 0)
            return;
    } else {
        target = current + 1;
        while (target < RowCount() && IsSectionRow(target))
            ++target;
        if (target >= RowCount())
            return;
    }
    ChooseRowByKey(current, target);
}

void SuperListBox::ChooseRowByKey(int current, int target)
{
    if (SelectionWillChange(current, target))
        return;
    mKeyboardNav = true;
    setSelectedRow(target);
    mKeyboardNav = false;
    MakeSureSelectionIsVisible();
}

void SuperListBox::timerEvent(QTimerEvent *event)
{
    // The view's own timers (its scrolling while a drag goes on) are the list's.
    const ListSelection::Own own(mSelection);
    QTreeView::timerEvent(event);
}

void SuperListBox::ChooseFromOutside(int target)
{
    while (target >= 0 && target < RowCount() && IsSectionRow(target))
        ++target;
    if (target >= RowCount() || target == selectedRow())
        return;
    ChooseRowByKey(selectedRow(), target);
}

void SuperListBox::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    // A hidden header does not stretch its sections with the list, so the
    // cells (what assistive tools are told of them) keep the width the list
    // had when made.
    if (!mColumnWidths.isEmpty() || header()->isHidden())
        ApplyColumnWidths();
}

void SuperListBox::showEvent(QShowEvent *event)
{
    QTreeView::showEvent(event);
    if (!mOpened) {
        mOpened = true;
        emit Opening();
    }
}

void SuperListBox::setCheckColumn(int column)
{
    mModel->SetCheckColumn(column, mRowNameColumn);
}

void SuperListBox::PressCheck(int row)
{
    const bool before = mModel->RowChecked(row);
    emit CheckPressed(row);
    if (!QAccessible::isActive() || !mModel->ValidRow(row) || mModel->RowChecked(row) == before)
        return;
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(this);
    QAccessibleTableInterface *table = list ? list->tableInterface() : nullptr;
    const int column = currentIndex().isValid() ? currentIndex().column() : checkColumn();
    if (QAccessibleInterface *cell = table ? table->cellAt(row, column) : nullptr) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(cell, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void SuperListBox::setRowNameColumn(int column)
{
    mRowNameColumn = column;
    if (checkColumn() >= 0)
        mModel->SetCheckColumn(checkColumn(), column);
    const QModelIndex current = currentIndex();
    if (column >= 0 && current.isValid() && current.column() != column && column < ColumnCount())
        selectionModel()->setCurrentIndex(current.sibling(current.row(), column), QItemSelectionModel::NoUpdate);
}

void SuperListBox::keyboardSearch(const QString &search)
{
    if (mRowNameColumn >= 0 && mRowNameColumn < ColumnCount() && !currentIndex().isValid() && RowCount() > 0)
        selectionModel()->setCurrentIndex(mModel->index(0, mRowNameColumn), QItemSelectionModel::NoUpdate);
    const QModelIndex found = mTypedSearch.Find(*this, search);
    if (!found.isValid())
        return;
    // Inside a key the key's own handling chooses the row it came to; a name
    // typed otherwise (an input method's text) is chosen here, as a key would.
    if (mKeyMovesRow) {
        setCurrentIndex(found);
        return;
    }
    const int from = selectedRow();
    int target = found.row();
    while (target < RowCount() && IsSectionRow(target))
        ++target;
    if (target < RowCount() && target != from)
        ChooseRowByKey(from, target);
}

void SuperListBox::setNameLabel(QLabel *label)
{
    if (!label)
        return;
    label->setBuddy(this);
    // A table's interface reads only the view's own name, never its buddy's text.
    setAccessibleName(CaptionText::AsRead(label->text()));
}

void SuperListBox::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // A press or a move keeps the cell's column; the row's name cell is made
    // current instead, and only its change is told (the focus event among it).
    if (mRowNameColumn >= 0 && mRowNameColumn < ColumnCount() && current.isValid()
        && current.column() != mRowNameColumn) {
        selectionModel()->setCurrentIndex(current.sibling(current.row(), mRowNameColumn),
                                          QItemSelectionModel::NoUpdate);
        return;
    }
    // Qt's tree tells a reader every change of its current cell as a focus
    // event, with the keys elsewhere too: a tick in the device groups, which
    // filters the device list, was heard as a device. Without the keys the
    // change is only drawn.
    if (QAccessible::isActive() && !hasFocus()) {
        viewport()->update();
        QAbstractItemView::currentChanged(current, previous);
        return;
    }
    QTreeView::currentChanged(current, previous);
}

void SuperListBox::startDrag(Qt::DropActions supportedActions)
{
    const int row = selectedRow();
    if (row < 0)
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(mModel->mimeData({ mModel->index(row, 0) }));
    if (!DragRow(drag, row)) {
        delete drag;
        return;
    }
    if (dragRealImage)
        drag->setPixmap(QPixmap::fromImage(DragImage(row)));
    drag->exec(supportedActions);
}

void SuperListBox::RepaintCell(int row, int column)
{
    if (mModel->ValidRow(row) && column >= 0)
        viewport()->update(CellRect(row, column));
}
