/*
 * Keeps a list's rows in one flat vector and serves them to Qt views, with nesting recorded as a
 * depth on the row instead of as parent indexes. Texts are stored directly or marked as pending;
 * TextOf makes a pending text the first time it is read, and display, accessible text, sorting and
 * CellText all go through it. Row insertions, removals and resets run between Qt's begin and end
 * calls, while visible cell edits report through Changed, which merges notices while they are
 * held. Section numbers are cached: changes to the rows clear mNumbersValid, and the next question
 * about numbers runs Renumber.
 */
#include "controls/lists/SuperListModel.h"

#include "common/text/StringExtensions.h"

#include <algorithm>
#include <utility>

using ListRoles::RowKind;

SuperListModel::SuperListModel(QObject *parent)
    : QAbstractItemModel(parent)
{ }

void SuperListModel::SetColumnCount(int count)
{
    // At least one column is kept, because Changed clamps into 0 to mColumnCount - 1 and that
    // range must not be empty.
    count = qMax(1, count);
    if (count == mColumnCount)
        return;
    beginResetModel();
    mColumnCount = count;
    endResetModel();
}

void SuperListModel::SetHeadings(const QStringList &headings)
{
    mHeadings = headings;
    // The notice spans the columns, not the headings given, so a column that lost its heading is
    // refreshed too.
    emit headerDataChanged(Qt::Horizontal, 0, mColumnCount - 1);
}

// Returns the row number actually used: a negative row or one past the end appends, which is how
// AddRow and AddSection add at the bottom with -1.
int SuperListModel::InsertRow(int row, const Row &data)
{
    if (row < 0 || row > RowCount())
        row = RowCount();
    beginInsertRows({}, row, row);
    mRows.insert(mRows.begin() + row, data);
    // Cleared before endInsertRows, since that call signals views at once and they may ask for
    // section numbers while it runs.
    mNumbersValid = false;
    endInsertRows();
    return row;
}

void SuperListModel::InsertRows(int row, std::vector<Row> rows)
{
    // An empty batch must stop here: beginInsertRows would otherwise get a last row that lies
    // before the first.
    if (rows.empty())
        return;
    if (row < 0 || row > RowCount())
        row = RowCount();
    beginInsertRows({}, row, row + int(rows.size()) - 1);
    mRows.insert(mRows.begin() + row, std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    mNumbersValid = false;
    endInsertRows();
}

int SuperListModel::AddRow(const QStringList &cells, int depth)
{
    Row row;
    row.cells = cells;
    row.depth = depth;
    return InsertRow(-1, row);
}

int SuperListModel::AddSection(const QString &title)
{
    Row row;
    row.cells = QStringList { title };
    // The kind follows from the title, so an empty title gives a spacer; AddSpacer relies on this.
    row.kind = title.isEmpty() ? RowKind::Spacer : RowKind::Section;
    return InsertRow(-1, row);
}

int SuperListModel::AddSpacer()
{
    return AddSection(QString());
}

void SuperListModel::RemoveRows(int row, int count)
{
    if (row < 0 || count <= 0 || row >= RowCount())
        return;
    // Trims the count to the rows that exist. With 10 rows, removing 5 from row 8 gives min(5, 2)
    // = 2, so rows 8 to 9 go.
    count = qMin(count, RowCount() - row);
    beginRemoveRows({}, row, row + count - 1);
    mRows.erase(mRows.begin() + row, mRows.begin() + row + count);
    mNumbersValid = false;
    endRemoveRows();
}

void SuperListModel::DeleteAllRows()
{
    ResetRows({});
}

void SuperListModel::ResetRows(std::vector<Row> rows)
{
    beginResetModel();
    mRows = std::move(rows);
    mNumbersValid = false;
    endResetModel();
}

namespace {

// A column's bit in Row::later; none past column 63.
quint64 LaterBit(int column)
{
    // The test for 64 is needed because shifting a 64-bit value by 64 or more is undefined. A
    // result of 0 makes a wide column look as if nothing is pending.
    return column < 64 ? quint64(1) << column : 0;
}

} // namespace

// Returns the raw text, without the section marker that CellText adds. The reference points into
// the row's cells or to a shared empty string, so it holds only until those cells change. Though
// const, the call may fill a pending cell.
const QString &SuperListModel::TextOf(int row, int column) const
{
    static const QString none;
    if (!ValidRow(row) || column < 0)
        return none;
    const Row &r = mRows[size_t(row)];
    const quint64 bit = LaterBit(column);
    if (r.later & bit) {
        // Cleared first: a maker that reads the cell gets its old text.
        r.later &= ~bit;
        // With no maker, or one that returns nothing, the old text stays and the bit is already
        // cleared, so the maker is not asked again until SetCellTextLater marks the cell anew. No
        // change is signalled here: that was done when the cell was marked. The row reference is
        // held across the call, so a maker must not add or remove rows.
        if (std::optional<QString> made = mCellTextMaker ? mCellTextMaker(row, column) : std::nullopt) {
            if (r.cells.size() <= column)
                r.cells.resize(column + 1);
            r.cells[column] = std::move(*made);
        }
    }
    return column < r.cells.size() ? r.cells.at(column) : none;
}

QString SuperListModel::AccessibleText(int row, int column) const
{
    if (mAccessibleText)
        if (const std::optional<QString> shown = mAccessibleText(row, column))
            return *shown;
    // The box (or its mark) says nothing by itself: it is the row's box.
    if (column == mCheckColumn && mCheckNameColumn >= 0 && mCheckNameColumn != column && ValidRow(row)
        && Kind(row) == RowKind::Item)
        return AccessibleText(row, mCheckNameColumn);
    // A section's title without its marker, as it is shown.
    return TextOf(row, column);
}

void SuperListModel::SetCheckColumn(int column, int nameColumn)
{
    // No signal is sent here, so views already showing the rows are not told that their check
    // states and flags differ.
    mCheckColumn = column;
    mCheckNameColumn = nameColumn;
}

bool SuperListModel::RowChecked(int row) const
{
    // The checked state is simply the tag of the check column read as a bool; SetCellTag on that
    // column is what changes it.
    return mCheckColumn >= 0 && CellTag(row, mCheckColumn).toBool();
}

QString SuperListModel::CellText(int row, int column) const
{
    if (!ValidRow(row) || column < 0)
        return QString();
    const QString &text = TextOf(row, column);
    // Section rows carry a leading minus in column 0: the title "Fruit" reads back as "-Fruit",
    // and a spacer as "-". SetCellText expects the title without it.
    if (column == 0 && mRows[size_t(row)].kind != RowKind::Item)
        return QLatin1Char('-') + text;
    return text;
}

void SuperListModel::SetCellTextLater(int row, int column)
{
    if (!ValidRow(row) || column < 0 || column >= mColumnCount)
        return;
    Row &r = mRows[size_t(row)];
    if (column >= 64 || r.kind != RowKind::Item) {
        // A section's title decides its kind, and a wide column has no bit: made now.
        if (std::optional<QString> made = mCellTextMaker ? mCellTextMaker(row, column) : std::nullopt)
            SetCellText(row, column, *made);
        return;
    }
    // Marks the cell and signals the change at once. A view that shows the cell then asks for its
    // text and has it made; for a cell nobody reads, the maker does not run.
    r.later |= LaterBit(column);
    Changed(row, column);
}

void SuperListModel::SetCellText(int row, int column, const QString &text)
{
    if (!ValidRow(row) || column < 0 || column >= mColumnCount)
        return;
    Row &r = mRows[size_t(row)];
    if (r.cells.size() <= column)
        r.cells.resize(column + 1);
    const quint64 bit = LaterBit(column);
    // Equal text is skipped only when nothing is pending. With the bit set, the stored text is out
    // of date, so a match with it proves nothing, and the write must go on to clear the bit.
    if (!(r.later & bit) && r.cells[column] == text)
        return;
    r.later &= ~bit;
    r.cells[column] = text;
    if (column == 0 && r.kind != RowKind::Item) {
        // A section keeps its kind; only its title changes.
        r.kind = text.isEmpty() ? RowKind::Spacer : RowKind::Section;
        mNumbersValid = false;
    }
    Changed(row, column);
}

void SuperListModel::SetRowTexts(int row, const QStringList &texts)
{
    // Section rows take the single-cell path because a new title may change their kind. For an
    // invalid row, SetCellText ignores the texts one by one.
    if (!ValidRow(row) || mRows[size_t(row)].kind != RowKind::Item) {
        for (int column = 0; column < texts.size(); ++column)
            SetCellText(row, column, texts[column]);
        return;
    }
    Row &r = mRows[size_t(row)];
    // Texts beyond the last column are dropped.
    const int count = int(qMin<qsizetype>(texts.size(), mColumnCount));
    if (r.cells.size() < count)
        r.cells.resize(count);
    // Start of the current run of changed columns, or -1 outside a run. Neighbouring changes share
    // one notice: if columns 1, 2 and 4 of 5 change, column 3 closes the run 1 to 2, and the end
    // of the loop sends 4 to 4.
    int runStart = -1;
    for (int column = 0; column < count; ++column) {
        const quint64 bit = LaterBit(column);
        if (!(r.later & bit) && r.cells[column] == texts[column]) {
            if (runStart >= 0)
                Changed(row, runStart, column - 1);
            runStart = -1;
            continue;
        }
        r.later &= ~bit;
        r.cells[column] = texts[column];
        if (runStart < 0)
            runStart = column;
    }
    if (runStart >= 0)
        Changed(row, runStart, count - 1);
}

QVariant SuperListModel::CellTag(int row, int column) const
{
    // value() gives an invalid QVariant for a column without a tag, so rows need not hold a tag
    // for every column.
    return ValidRow(row) ? mRows[size_t(row)].tags.value(column) : QVariant();
}

void SuperListModel::SetCellTag(int row, int column, const QVariant &tag)
{
    if (!ValidRow(row) || column < 0)
        return;
    Row &r = mRows[size_t(row)];
    if (r.tags.size() <= column)
        r.tags.resize(column + 1);
    r.tags[column] = tag;
    // Tags may sit on columns past the last shown one. Changed then reports the nearest shown
    // column: with 3 columns, a tag on column 5 signals column 2.
    Changed(row, column);
}

void SuperListModel::SetCellToolTip(int row, int column, const QString &text)
{
    if (!ValidRow(row) || column < 0)
        return;
    Row &r = mRows[size_t(row)];
    if (r.toolTips.size() <= column)
        r.toolTips.resize(column + 1);
    // Stored without a change notice; the tip is read when a view asks for it.
    r.toolTips[column] = text;
}

QString SuperListModel::CellToolTip(int row, int column) const
{
    if (!ValidRow(row))
        return QString();
    const QString stored = mRows[size_t(row)].toolTips.value(column);
    // A stored tip wins over the source, and an empty stored tip counts as none, so setting an
    // empty text hands the cell back to mToolTipSource.
    if (!stored.isEmpty() || !mToolTipSource)
        return stored;
    return mToolTipSource(row, column).value_or(QString());
}

void SuperListModel::SetSortKey(int row, int column, const QVariant &key)
{
    if (!ValidRow(row) || column < 0)
        return;
    Row &r = mRows[size_t(row)];
    if (r.sortKeys.size() <= column)
        r.sortKeys.resize(column + 1);
    r.sortKeys[column] = key;
}

QVariant SuperListModel::SortKey(int row, int column) const
{
    if (!ValidRow(row))
        return QVariant();
    // Made first: its maker may set the key.
    const QString &cell = TextOf(row, column);
    const Row &r = mRows[size_t(row)];
    const QVariant key = r.sortKeys.value(column);
    if (key.isValid())
        return key;
    // A text that reads wholly as a number sorts by its value.
    bool ok = false;
    const double number = cell.trimmed().toDouble(&ok);
    if (ok)
        return number;
    return cell;
}

QVariant SuperListModel::RowData(int row) const
{
    return ValidRow(row) ? mRows[size_t(row)].rowData : QVariant();
}

void SuperListModel::SetRowData(int row, const QVariant &data)
{
    if (ValidRow(row))
        mRows[size_t(row)].rowData = data;
}

QList<QPixmap> SuperListModel::Badges(int row) const
{
    return ValidRow(row) ? mRows[size_t(row)].badges : QList<QPixmap>();
}

void SuperListModel::SetBadges(int row, const QList<QPixmap> &badges)
{
    if (!ValidRow(row))
        return;
    mRows[size_t(row)].badges = badges;
    Changed(row, 0);
}

RowKind SuperListModel::Kind(int row) const
{
    // An invalid row counts as an item, whereas IsSectionRow answers false for it; the two agree.
    return ValidRow(row) ? mRows[size_t(row)].kind : RowKind::Item;
}

bool SuperListModel::IsSectionRow(int row) const
{
    return ValidRow(row) && mRows[size_t(row)].kind != RowKind::Item;
}

int SuperListModel::Depth(int row) const
{
    return ValidRow(row) ? mRows[size_t(row)].depth : 0;
}

bool SuperListModel::Expandable(int row) const
{
    return ValidRow(row) && mRows[size_t(row)].expandable;
}

bool SuperListModel::Expanded(int row) const
{
    return ValidRow(row) && mRows[size_t(row)].expanded;
}

void SuperListModel::SetExpandedFlag(int row, bool expanded)
{
    if (!ValidRow(row))
        return;
    // Records the flag and repaints column 0. No child rows are added or removed here.
    mRows[size_t(row)].expanded = expanded;
    Changed(row, 0);
}

// Rebuilds the numbers in one pass. Neighbouring section rows open a single section, since opening
// needs an item or the top of the list before it. For item, section, spacer, item, item, the
// values {section, item, sectionFromMinus1, itemInSection} are {0,0,-1,0}, {1,0,0,-1}, {1,0,0,-1},
// {1,0,0,0}, {1,1,0,1}.
void SuperListModel::Renumber() const
{
    mNumbers.assign(mRows.size(), Numbers());
    mFirstItemOfSection.clear();
    int section = -1, item = -1, sectionFromMinus1 = -1, itemInSection = -1;
    bool previousIsItem = true;
    for (size_t row = 0; row < mRows.size(); ++row) {
        const bool isSection = mRows[row].kind != RowKind::Item;
        const bool opening = isSection && previousIsItem;
        if (opening) {
            ++section;
            ++sectionFromMinus1;
        } else if (section < 0) {
            // Items above the first section row form section 0 here but -1 in sectionFromMinus1.
            // The first section row then gets 1 if such items exist and 0 if it is the top row.
            section = 0;
        }
        // Row 0 and rows after an item count for the sectioned selection.
        if (previousIsItem)
            item = isSection ? 0 : item + 1;
        itemInSection = isSection ? -1 : itemInSection + 1;
        // Notes the first item row below a section. A last section without items gets no entry,
        // and FirstItemRowOfSection answers -1 for it.
        if (!isSection && sectionFromMinus1 >= 0) {
            while (int(mFirstItemOfSection.size()) <= sectionFromMinus1)
                mFirstItemOfSection.push_back(-1);
            if (mFirstItemOfSection[size_t(sectionFromMinus1)] < 0)
                mFirstItemOfSection[size_t(sectionFromMinus1)] = int(row);
        }
        mNumbers[row] = { section, item, sectionFromMinus1, itemInSection };
        previousIsItem = !isSection;
    }
    mNumbersValid = true;
}

const SuperListModel::Numbers &SuperListModel::NumbersOf(int row) const
{
    static const Numbers none;
    if (!mNumbersValid)
        Renumber();
    if (mNumbers.empty())
        return none;
    // Out-of-range rows are clamped, so -1 gets the numbers of row 0 and a row past the end those
    // of the last. The empty list is handled above, as it leaves nothing to clamp to.
    return mNumbers[size_t(qBound(0, row, RowCount() - 1))];
}

int SuperListModel::FirstItemRowOfSection(int section) const
{
    if (!mNumbersValid)
        Renumber();
    // Sections are counted here as in sectionFromMinus1, where -1 means the items at the top.
    if (section == -1) {
        // Items before the first section row.
        return !mRows.empty() && mRows[0].kind == RowKind::Item ? 0 : -1;
    }
    if (section < 0 || section >= int(mFirstItemOfSection.size()))
        return -1;
    return mFirstItemOfSection[size_t(section)];
}

namespace {

bool IsNumberKey(const QVariant &key)
{
    const int type = key.typeId();
    return type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong
        || type == QMetaType::UInt || type == QMetaType::ULongLong;
}

// A sort key read once before sorting, so that comparisons copy nothing.
struct TypedKey
{
    bool isNumber = false;
    double number = 0;
    QString folded; // the text in folded case
};

TypedKey TypedKeyOf(const QVariant &key)
{
    TypedKey typed;
    typed.isNumber = IsNumberKey(key);
    if (typed.isNumber)
        typed.number = key.toDouble();
    else
        typed.folded = StringExtensions::FoldCase(key.toString());
    return typed;
}

// Numbers before texts, numbers by value, texts without regard to case.
int CompareTyped(const TypedKey &a, const TypedKey &b)
{
    if (a.isNumber && b.isNumber)
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    if (a.isNumber != b.isNumber)
        return a.isNumber ? -1 : 1;
    return a.folded.compare(b.folded, Qt::CaseSensitive);
}

} // namespace

int SuperListModel::CompareKeys(const QVariant &a, const QVariant &b)
{
    return CompareTyped(TypedKeyOf(a), TypedKeyOf(b));
}

void SuperListModel::sort(int column, Qt::SortOrder order)
{
    if (mRows.size() < 2 || column < 0 || column >= mColumnCount)
        return;
    // Must come before any row moves: views and proxies use this signal to save their persistent
    // indexes, which are remapped at the end.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<TypedKey> keys;
    keys.reserve(mRows.size());
    for (int row = 0; row < RowCount(); ++row) {
        // A key set on the row is read in place, not copied, once its cell is made.
        TextOf(row, column);
        const QVariantList &set = mRows[size_t(row)].sortKeys;
        keys.push_back(column < set.size() && set[column].isValid() ? TypedKeyOf(set[column])
                                                                    : TypedKeyOf(SortKey(row, column)));
    }
    // Takes row numbers from before the sort, which stay valid since mRows is not touched until
    // newOrder is complete. A comparison that returns nothing leaves the pair to the keys.
    // Descending order tests c > 0 instead of reversing the result, so equal rows keep their order
    // both ways.
    const auto compare = [&](int r1, int r2) {
        std::optional<int> result;
        if (mComparison)
            result = mComparison(r1, r2, column);
        const int c = result ? *result : CompareTyped(keys[size_t(r1)], keys[size_t(r2)]);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    };
    // Sorts the siblings of [first, end) at depth, keeping every row's
    // children below it; section rows at depth 0 stay where they are.
    std::vector<int> newOrder;
    newOrder.reserve(mRows.size());
    std::function<void(int, int, int)> sortRange = [&](int first, int end, int depth) {
        std::vector<std::pair<int, int>> blocks; // (start, end) of each sibling with its children
        int row = first;
        while (row < end) {
            // A block runs until the next row that is not deeper. Depths 0, 1, 1, 0 give the
            // blocks (0, 3) and (3, 4); if the second sorts first, newOrder starts with 3, then 0,
            // then the sorted children 1 and 2.
            int next = row + 1;
            while (next < end && mRows[size_t(next)].depth > depth)
                ++next;
            blocks.emplace_back(row, next);
            row = next;
        }
        std::stable_sort(blocks.begin(), blocks.end(),
                         [&](const auto &a, const auto &b) { return compare(a.first, b.first); });
        for (const auto &[start, stop] : blocks) {
            newOrder.push_back(start);
            if (stop - start > 1)
                sortRange(start + 1, stop, depth + 1);
        }
    };
    int row = 0;
    const int count = RowCount();
    while (row < count) {
        // Section rows keep their positions and split the items into runs, so an item does not
        // leave its section when sorted.
        if (mRows[size_t(row)].kind != RowKind::Item) {
            newOrder.push_back(row++);
            continue;
        }
        int end = row;
        while (end < count && mRows[size_t(end)].kind == RowKind::Item)
            ++end;
        // The run's first row sets the depth that counts as its top level.
        sortRange(row, end, mRows[size_t(row)].depth);
        row = end;
    }
    std::vector<Row> rows;
    rows.reserve(mRows.size());
    std::vector<int> newRowOf(mRows.size());
    for (size_t i = 0; i < newOrder.size(); ++i) {
        // Rows are moved out, which works because newOrder names every old row exactly once.
        rows.push_back(std::move(mRows[size_t(newOrder[i])]));
        // The inverse of newOrder, from old row to new. For newOrder {2, 0, 1} it becomes {1, 2,
        // 0}: old row 0 now stands at row 1.
        newRowOf[size_t(newOrder[i])] = int(i);
    }
    mRows = std::move(rows);
    mNumbersValid = false;
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &index : from)
        to.append(createIndex(newRowOf[size_t(index.row())], index.column()));
    // Selections and current items held as persistent indexes follow their rows through this
    // remapping, which has to be done before layoutChanged tells views to use them.
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void SuperListModel::Changed(int row, int column)
{
    // Clamped because index() gives an invalid index for a column that is not shown, and the
    // notice would then name no cell.
    const int shown = qBound(0, column, mColumnCount - 1);
    if (mNoticesHeld > 0) {
        Changed(row, shown, shown);
        return;
    }
    const QModelIndex i = index(row, shown);
    emit dataChanged(i, i);
}

void SuperListModel::Changed(int row, int firstColumn, int lastColumn)
{
    if (mNoticesHeld == 0) {
        emit dataChanged(index(row, firstColumn), index(row, lastColumn));
        return;
    }
    for (HeldNotice &held : mHeldNotices) {
        // Extends a held rectangle downwards when the next row changed in the same columns. Rows
        // 4, 5 and 6 changed in column 0 end as one notice for 4 to 6; going upwards, or changing
        // the same row twice, adds separate entries.
        if (held.lastRow + 1 == row && held.firstColumn == firstColumn && held.lastColumn == lastColumn) {
            held.lastRow = row;
            return;
        }
    }
    // A row's runs are few: more rectangles than that are told as they come.
    constexpr size_t kMostHeld = 8;
    // A full list is sent even though notices are still on hold, which keeps the search above
    // short. The hold reduces signals; it does not promise silence until release.
    if (mHeldNotices.size() == kMostHeld)
        SendHeldNotices();
    mHeldNotices.push_back({ row, row, firstColumn, lastColumn });
}

void SuperListModel::SendHeldNotices()
{
    // The list is emptied before anything is emitted, so a slot that edits cells adds to a fresh
    // list and not to the one being walked.
    const std::vector<HeldNotice> held = std::exchange(mHeldNotices, {});
    for (const HeldNotice &notice : held)
        emit dataChanged(index(notice.firstRow, notice.firstColumn), index(notice.lastRow, notice.lastColumn));
}

void SuperListModel::HoldChangeNotices()
{
    // Holds nest: only the release that brings the count back to 0 sends what was gathered.
    ++mNoticesHeld;
}

void SuperListModel::ReleaseChangeNotices()
{
    // A release without a matching hold is ignored, so the count cannot go below 0.
    if (mNoticesHeld > 0 && --mNoticesHeld == 0)
        SendHeldNotices();
}

QModelIndex SuperListModel::index(int row, int column, const QModelIndex &parent) const
{
    // A valid parent has no children in this model, in line with rowCount and columnCount, which
    // return 0 for it.
    if (parent.isValid() || !ValidRow(row) || column < 0 || column >= mColumnCount)
        return {};
    return createIndex(row, column);
}

QModelIndex SuperListModel::parent(const QModelIndex &) const
{
    return {};
}

int SuperListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : RowCount();
}

int SuperListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : mColumnCount;
}

QVariant SuperListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !ValidRow(index.row()))
        return {};
    const Row &r = mRows[size_t(index.row())];
    switch (role) {
    case ListRoles::Display:
    case Qt::EditRole:
        // Reading a cell here is what usually makes a pending text. Section titles come without
        // the minus that CellText adds.
        return TextOf(index.row(), index.column());
    case ListRoles::SortKey:
        return SortKey(index.row(), index.column());
    case Qt::AccessibleTextRole:
        return AccessibleText(index.row(), index.column());
    case Qt::AccessibleDescriptionRole:
        return mAccessibleDescription ? QVariant(mAccessibleDescription(index.row(), index.column())) : QVariant();
    case Qt::ToolTipRole: {
        const QString tip = CellToolTip(index.row(), index.column());
        // An empty tip becomes an invalid value, so that views see no tip at all.
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    case ListRoles::Kind:
        return int(r.kind);
    case ListRoles::RowData:
        return r.rowData;
    case ListRoles::CellTag:
        return r.tags.value(index.column());
    case ListRoles::Badges:
        return QVariant::fromValue(r.badges);
    case Qt::CheckStateRole:
        // The state belongs to the row, so it is answered alike for whichever column is asked, and
        // not at all for section rows.
        if (mCheckColumn < 0 || r.kind != RowKind::Item)
            return {};
        return int(RowChecked(index.row()) ? Qt::Checked : Qt::Unchecked);
    default:
        return {};
    }
}

bool SuperListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Other roles are refused, the check state among them. For an accepted edit the result is true
    // even if the text was the same and no change was signalled.
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    SetCellText(index.row(), index.column(), value.toString());
    return true;
}

Qt::ItemFlags SuperListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Section rows can be selected but not edited or dragged through a view; code can still rename
    // them with SetCellText.
    if (!IsSectionRow(index.row()))
        flags |= Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
    if (mCheckColumn >= 0 && Kind(index.row()) == RowKind::Item)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant SuperListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return mHeadings.value(section);
    return {};
}
