/*
 * Holds the rows of the variables table and merges three sources into them: the file through
 * ReadFile, the controller's report through ApplyReport and the user's typing through setData.
 * Names tie the sources together, ignoring case, and the flags on a row record where it came from,
 * which decides whether a later report or RemoveDeviceRows may drop it. Written and Scopes read
 * the merged rows back out. Each change to the rows is announced with the matching Qt model
 * signals, and a finished edit ends in RowEdited.
 */
#include "editors/variables/VariablesListModel.h"

#include "common/text/StringExtensions.h"

#include <QHash>

#include <algorithm>
#include <numeric>

namespace {

const QString kNone = QStringLiteral("(none)");

} // namespace

VariablesListModel::VariablesListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void VariablesListModel::ReadFile(const QList<VariablesFile::Variable> &variables)
{
    beginResetModel();
    for (const VariablesFile::Variable &variable : variables) {
        // A name the file holds twice lands on one row: the first spelling stays and the last
        // value and scope win.
        int row = RowForVariable(variable.name);
        if (row < 0) {
            Row added;
            added.name = variable.name;
            mRows.append(added);
            row = int(mRows.size()) - 1;
        }
        Row &r = mRows[row];
        // An empty value in the file counts as no default, as in setData, so Written keeps such a
        // variable only when it is non-volatile.
        r.defaultValue = variable.value.isEmpty() ? std::nullopt : std::optional<QString>(variable.value);
        r.nonVolatile = variable.nonVolatile;
        // The file now names the row, so a later report that leaves it out marks it instead of
        // removing it.
        r.fromDevice = false;
        r.added = false;
    }
    Sort();
    endResetModel();
}

QStringList VariablesListModel::NeedingValues() const
{
    QStringList names;
    for (const Row &r : mRows)
        if (r.added && !r.name.isEmpty() && !r.nonVolatile && !r.defaultValue)
            names << r.name;
    return names;
}

QList<VariablesFile::Variable> VariablesListModel::Written() const
{
    QList<VariablesFile::Variable> written;
    // A non-volatile row without a default is written with an empty value, which ReadFile turns
    // back into no default.
    for (const Row &r : mRows)
        if (r.nonVolatile || r.defaultValue)
            written.append({ r.name, r.defaultValue.value_or(QString()), r.nonVolatile });
    return written;
}

void VariablesListModel::ApplyReport(const QList<VariablesTexts::Reported> &reported)
{
    // Runs parallel to mRows: an entry must be appended with each row added below, or the clean-up
    // pass would look at the wrong rows.
    QList<bool> seen(mRows.size(), false);
    bool added = false;
    // The rows by name, ignoring case, looked up once per report (the first row of a name, as RowForVariable).
    QHash<QString, int> byName;
    byName.reserve(mRows.size());
    // Backwards, because insert replaces an earlier entry: with one name on rows 2 and 5, 5 goes
    // in first and 2 takes its place.
    for (int row = int(mRows.size()) - 1; row >= 0; --row)
        byName.insert(mRows[row].name.toCaseFolded(), row);
    for (const VariablesTexts::Reported &variable : reported) {
        const QString key = variable.name.toCaseFolded();
        const int row = byName.value(key, -1);
        if (row < 0) {
            // Stored before the row is appended, while the size still equals the new row's index.
            // A second report of the same name then updates this row instead of adding another.
            byName.insert(key, int(mRows.size()));
            beginInsertRows({}, int(mRows.size()), int(mRows.size()));
            mRows.append(Row { variable.name, std::nullopt, variable.value, variable.nonVolatile, variable.name,
                                // A non-volatile one is the show's to keep.
                                !variable.nonVolatile, false });
            endInsertRows();
            seen.append(true);
            added = true;
            continue;
        }
        seen[row] = true;
        Row &r = mRows[row];
        // The current value only: the row's default value and scope are the file's or the user's.
        r.current = variable.value;
        r.reportedName = variable.name;
        r.notReported = false;
    }
    // Rows only the controller knew go with its report; the file's and the
    // user's stay, marked, so an Apply still stores them.
    for (int row = int(mRows.size()) - 1; row >= 0; --row) {
        // Going from the end, a removal shifts only rows already handled, so seen and mRows still
        // agree for the lower ones.
        if (seen[row])
            continue;
        if (mRows[row].fromDevice) {
            beginRemoveRows({}, row, row);
            mRows.removeAt(row);
            endRemoveRows();
            continue;
        }
        mRows[row].current.reset();
        mRows[row].notReported = true;
    }
    // Added rows stand at the end and must be sorted in, which takes a reset, and a reset loses
    // the views' selection. A report that only changes values or removes rows avoids that.
    if (added) {
        beginResetModel();
        Sort();
        endResetModel();
    } else if (!mRows.isEmpty()) {
        emit dataChanged(index(0, 0), index(int(mRows.size()) - 1, ColumnCount - 1));
    }
}

void VariablesListModel::RemoveDeviceRows()
{
    // From the end, so that removing a row does not shift those still to be checked.
    for (int row = int(mRows.size()) - 1; row >= 0; --row)
        if (mRows[row].fromDevice)
            RemoveRow(row);
}

QList<VariablesTexts::ScopedName> VariablesListModel::Scopes() const
{
    QList<VariablesTexts::ScopedName> scopes;
    for (const Row &r : mRows)
        scopes.append({ r.name, r.nonVolatile });
    return scopes;
}

int VariablesListModel::RowForVariable(const QString &name) const
{
    for (int row = 0; row < mRows.size(); ++row)
        if (mRows[row].name.compare(name, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

int VariablesListModel::AddRow()
{
    // The end is also where Sort puts rows without a name, so the new row stays there until
    // setData gives it one and Resort moves it.
    const int row = int(mRows.size());
    beginInsertRows({}, row, row);
    Row added;
    added.added = true;
    mRows.append(added);
    endInsertRows();
    return row;
}

void VariablesListModel::RemoveRow(int row)
{
    if (row < 0 || row >= mRows.size())
        return;
    beginRemoveRows({}, row, row);
    mRows.removeAt(row);
    endRemoveRows();
}

int VariablesListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(mRows.size());
}

int VariablesListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant VariablesListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= mRows.size())
        return {};
    const Row &r = mRows[index.row()];
    // The check box is all this column shows; the other roles get an empty answer here and never
    // reach the value cells' rules below.
    if (index.column() == NonVolatileColumn)
        return role == Qt::CheckStateRole ? QVariant(r.nonVolatile ? Qt::Checked : Qt::Unchecked) : QVariant();
    if (role == Qt::ToolTipRole && index.column() == NameColumn && r.notReported)
        return tr("Not reported by the controller");
    if (role == NoValueRole)
        return (index.column() == DefaultColumn && !r.defaultValue) || (index.column() == CurrentColumn && !r.current);
    // A current "5" against a default "5" is no difference; against "6" or no default at all it is
    // one. Without a current value there is nothing to compare.
    if (role == DiffersFromDefaultRole)
        return index.column() == CurrentColumn && r.current && (!r.defaultValue || *r.current != *r.defaultValue);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case NameColumn:
        return r.name;
    case DefaultColumn:
        if (r.defaultValue)
            return *r.defaultValue;
        // The editor must open empty: with the placeholder in it, closing the editor could store
        // "(none)" as a real value.
        if (role == Qt::EditRole)
            return QString();
        // What the user's new variable still needs before the show keeps it.
        return r.added && !r.name.isEmpty() && !r.nonVolatile ? tr("(needs a value)") : kNone;
    case CurrentColumn:
        if (r.notReported && role == Qt::DisplayRole)
            return tr("(not reported)");
        return r.current ? *r.current : (role == Qt::EditRole ? QString() : kNone);
    }
    return {};
}

QVariant VariablesListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case NameColumn:
        return QStringLiteral("Variable");
    case DefaultColumn:
        return QStringLiteral("Default Value");
    case CurrentColumn:
        return QStringLiteral("Current Value");
    case NonVolatileColumn:
        return QStringLiteral("Non-Volatile");
    }
    return {};
}

Qt::ItemFlags VariablesListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Without the editable flag no text editor opens here; the change arrives in setData under the
    // check state role.
    if (index.column() == NonVolatileColumn)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool VariablesListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= mRows.size())
        return false;
    const int row = index.row();
    Row &r = mRows[row];
    // A full copy, since r is changed below and Resort may replace the list r points into, while
    // RowEdited still has to tell the old name and values.
    const Row before = r;
    switch (index.column()) {
    case NameColumn: {
        if (role != Qt::EditRole)
            return false;
        const QString name = value.toString().trimmed();
        // Leaving the name as it was is no edit, except on a new row still without one: there the
        // empty name is reported as refused.
        if (name == r.name) {
            if (name.isEmpty())
                emit NameRefused(row);
            return false;
        }
        const int other = RowForVariable(name);
        // The row itself may be the match, so changing only the case, "Intro" to "intro", passes.
        // An empty name fails in Sendable, and a comma is refused because ScopeLists joins names
        // with commas.
        if (!VariablesTexts::Sendable(name) || name.contains(QLatin1Char(',')) || (other >= 0 && other != row)) {
            emit NameRefused(row);
            return false;
        }
        r.name = name;
        break;
    }
    case DefaultColumn:
    case CurrentColumn: {
        if (role != Qt::EditRole)
            return false;
        const QString text = value.toString();
        std::optional<QString> &cell = index.column() == DefaultColumn ? r.defaultValue : r.current;
        // A current value typed empty is a value; a default typed empty is none.
        const std::optional<QString> next
            = text.isEmpty() && index.column() == DefaultColumn ? std::nullopt : std::optional<QString>(text);
        // An editor closed without a change ends here, so it neither signals an edit nor makes a
        // controller's row the user's.
        if (cell == next)
            return false;
        cell = next;
        if (index.column() == CurrentColumn)
            r.notReported = false;
        else if (!r.current)
            // The controller has no value yet: the default is what it gets.
            r.current = r.defaultValue;
        break;
    }
    case NonVolatileColumn:
        if (role != Qt::CheckStateRole)
            return false;
        r.nonVolatile = value.toInt() == Qt::Checked;
        if (r.nonVolatile == before.nonVolatile)
            return false;
        break;
    default:
        return false;
    }
    // An edited row is the user's: it stays when the live column goes.
    r.fromDevice = false;
    // The whole row, because one cell affects others: the scope and name decide whether the
    // default cell says "(needs a value)", and the default decides whether the current value
    // differs. It goes out before Resort, while row is still the right place.
    emit dataChanged(this->index(row, 0), this->index(row, ColumnCount - 1));
    // Only a new name can change the order. The signal after it carries the row's place once
    // sorted, so a receiver can look the row up directly.
    const int now = index.column() == NameColumn ? Resort(row) : row;
    emit RowEdited(now, index.column(), before);
    return true;
}

namespace {

bool SortsBefore(const VariablesListModel::Row &a, const VariablesListModel::Row &b)
{
    // Rows without a name yet stay last.
    if (a.name.isEmpty() != b.name.isEmpty())
        return b.name.isEmpty();
    return StringExtensions::NaturalSort(a.name, b.name) < 0;
}

} // namespace

// Signals nothing itself, so callers must hold a model reset around it. Being stable, it keeps
// rows that compare equal in their former order.
void VariablesListModel::Sort()
{
    std::stable_sort(mRows.begin(), mRows.end(), SortsBefore);
}

// Works out the new order on row numbers first and then moves the rows as a layout change, which
// lets views keep their selection where a reset would lose it.
int VariablesListModel::Resort(int row)
{
    // order[i] is the old row that belongs at place i, and moved is its inverse. Rows B, C, A give
    // order 2, 0, 1 and moved 1, 2, 0: B goes from row 0 to row 1.
    QList<int> order(mRows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return SortsBefore(mRows[a], mRows[b]); });
    // Ascending numbers mean every row already stands in its place, so no layout signals are
    // needed.
    if (std::is_sorted(order.begin(), order.end()))
        return row;
    // Must come before mRows changes, so that views can save what they need against the old order.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<int> moved(mRows.size());
    QList<Row> sorted;
    sorted.reserve(mRows.size());
    for (int i = 0; i < order.size(); ++i) {
        moved[order[i]] = i;
        sorted.append(mRows[order[i]]);
    }
    mRows = std::move(sorted);
    // Taken after the first layout signal, so indexes that views made persistent in answer to it
    // are moved too.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &index : from)
        to.append(this->index(moved[index.row()], index.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    return moved[row];
}
