/*
 * Keeps the rows in step with a folder on the device by mark and sweep: a refresh clears the
 * visited marks, arriving entries set them again or add rows, and the end of the listing removes
 * what is still unmarked. New and changed rows are marked dirty, and a chain of single loads works
 * through them from mDirtyScanStart downwards. Lookups by number or record use two hashes that are
 * built on demand and checked against the live rows. Each row's state is a shared data object, so
 * code that must follow a row through sorts and removals holds that object and not a row number.
 */
#include "editor/lists/MVResourceListBox.h"

#include "common/DebugExtensions.h"
#include "common/text/StringExtensions.h"
#include "controls/drawing/Pictures.h"
#include "show/async/AsyncItem.h"

#include <algorithm>
#include <typeinfo>

using namespace ResourceListing;

namespace {
// The HTTP status for a resource that does not exist.
constexpr qint64 kNotFound = 404;
}

MVResourceListBox::MVResourceListBox(QWidget *parent)
    : MVFileListbox(parent)
{
    connect(this, &SuperListBox::RowExpanding, this, &MVResourceListBox::Row_Expanding);
    // Rows appended one by one keep the index; any other change rebuilds it.
    connect(listModel(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int) {
        // With 10 rows indexed, an insert at row 10 leaves the entries right, while one at row 4
        // shifts rows 4 to 9 and makes their entries wrong.
        if (first != mIndexedRows)
            InvalidateIndex();
    });
    const auto invalidate = [this] { InvalidateIndex(); };
    connect(listModel(), &QAbstractItemModel::rowsRemoved, this, invalidate);
    connect(listModel(), &QAbstractItemModel::layoutChanged, this, invalidate);
    connect(listModel(), &QAbstractItemModel::modelReset, this, invalidate);
    // A refreshed row's texts are made when first read: only the rows shown
    // (or searched, sorted, read aloud) pay for cells of thousands of characters.
    listModel()->SetCellTextMaker([this](int row, int column) -> std::optional<QString> {
        const MVResourceListRowDataRef data = rowData(row);
        if (!data)
            return std::nullopt;
        // A failing cell keeps its text.
        try {
            QString text = GetCellText(data->res, column);
            // The key is set together with the text, so both come from the same state of the
            // record. An exception thrown here also ends in the handler below.
            if (resourceHandlers.GetSortKey)
                listModel()->SetSortKey(row, column, resourceHandlers.GetSortKey(data->res, column));
            return text;
        } catch (const std::exception &error) {
            DebugExtensions::Log(QStringLiteral("RefreshRow: ") + QString::fromUtf8(error.what()));
            return std::nullopt;
        }
    });
}

void MVResourceListBox::InvalidateIndex()
{
    mIndexValid = false;
    // Once rows have moved, the rows above the old mark are no longer known to be clean, so the
    // next dirty scan starts at the top.
    mDirtyScanStart = 0;
}

void MVResourceListBox::EnsureIndex()
{
    if (mIndexValid)
        return;
    // Multi hashes are used because a number need not be unique: record 3 can stand in two
    // categories, or as two kinds of record.
    mIdIndex.clear();
    mResIndex.clear();
    for (int row = 0; row < RowCount(); ++row) {
        const MVResourceListRowDataRef data = rowData(row);
        mIdIndex.insert(data->resID, row);
        if (data->res)
            mResIndex.insert(data->res.get(), row);
    }
    mIndexedRows = RowCount();
    mIndexValid = true;
}

// An appended row is indexed once its number and record are set.
void MVResourceListBox::IndexAppendedRow(int row)
{
    // Only the row directly behind the indexed ones may be added. Skipping one would move
    // mIndexedRows past a row that is in neither hash, and the tail scans would not reach it
    // either.
    if (!mIndexValid || row != mIndexedRows)
        return;
    const MVResourceListRowDataRef data = rowData(row);
    mIdIndex.insert(data->resID, row);
    if (data->res)
        mResIndex.insert(data->res.get(), row);
    ++mIndexedRows;
}

MVResourceListBox::~MVResourceListBox() = default;

EditorHost *MVResourceListBox::editorWindow() const
{
    return EditorHostOf(mEditorWindow);
}

void MVResourceListBox::setEditorWindow(EditorHost *window)
{
    mEditorWindow = EditorHostObject(window);
}

// ---- owner events

bool MVResourceListBox::ValidateFilePath(const QString &path)
{
    // Without a handler every file is refused, so the owner has to set one before it refreshes, or
    // a subclass has to override this.
    return resourceHandlers.ValidateFilePath && resourceHandlers.ValidateFilePath(path);
}

qint64 MVResourceListBox::ResTypeFromPath(const QString &path)
{
    return resourceHandlers.ResTypeFromPath ? resourceHandlers.ResTypeFromPath(path) : 0;
}

ResourcePtr MVResourceListBox::MakeNewResource(qint64 id, qint64 resType)
{
    // A null result is allowed: the row is listed without a record, and the dirty scan passes over
    // it.
    return resourceHandlers.MakeNewResource ? resourceHandlers.MakeNewResource(id, resType) : nullptr;
}

QString MVResourceListBox::GetCellText(const ResourcePtr &res, int column)
{
    return resourceHandlers.GetCellText ? resourceHandlers.GetCellText(res, column) : QString();
}

bool MVResourceListBox::IsResourceUnsaved(const ResourcePtr &res)
{
    return resourceHandlers.IsResourceUnsaved && resourceHandlers.IsResourceUnsaved(res);
}

ResourcePtr MVResourceListBox::MakeNewCategoryResource(const QString &category)
{
    return resourceHandlers.MakeNewCategoryResource ? resourceHandlers.MakeNewCategoryResource(category)
                                                     : nullptr;
}

// ---- listing

void MVResourceListBox::RefreshListing(qint64 selectID)
{
    if (!morvantis()) {
        DebugExtensions::Assert(QStringLiteral("morvantis is nil"));
        return;
    }
    // The marks are cleared before the request goes out, since entries may set them as soon as it
    // has started.
    UnvisitScope(QString());
    // -1 leaves a selection that an earlier refresh asked for pending, so the refresh after a
    // store does not cancel it.
    if (selectID != -1)
        selectIDAfterRefresh = selectID;
    setSortedColumn(columnToSort);
    setSortOrder(Qt::AscendingOrder);
    emit Loading(true);
    if (!path.isEmpty())
        StartListing(QString());
}

void MVResourceListBox::RefreshCategoryListing(const QString &categoryPath, qint64 selectID,
                                               const QString &category)
{
    if (!morvantis()) {
        DebugExtensions::Assert(QStringLiteral("morvantis is nil"));
        return;
    }
    UnvisitScope(StringExtensions::PathLeaf(categoryPath));
    // Together with a category, selectID 0 means the category row itself, as RowToSelect reads it.
    if (selectID != -1) {
        selectIDAfterRefresh = selectID;
        selectCategoryAfterRefresh = category;
    }
    emit Loading(true);
    StartListing(categoryPath);
}

void MVResourceListBox::StartListing(const QString &folder)
{
    // A second request for the same folder replaces the first one's generation: after 4 and then
    // 5, entries tagged 4 no longer pass IsCurrentListing. It is recorded before the request so
    // that entries delivered during the call are accepted.
    const quint64 generation = ++mNextGeneration;
    mGenerations.insert(folder, generation);
    // The first lookup of this listing then builds the index from the present numbers. RowWithID
    // relies on that, because it leaves out its full scan while entries are handled.
    InvalidateIndex();
    EditorHost *window = editorWindow();
    const QVariant tag = ListingTag(generation, folder);
    if (!window || !window->GetDirectoryListingFromPath(folder.isEmpty() ? path : folder, this, tag)) {
        // A request that did not start gets no answer, so its entry goes at once; otherwise
        // listing() would stay true.
        mGenerations.remove(folder);
        FailListing(AsyncItem::kNotStarted);
    }
}

bool MVResourceListBox::IsCurrentListing(const QVariant &userData) const
{
    if (!IsListingTag(userData))
        return false;
    // A finished or failed listing has no entry here, so its late answers are dropped just like
    // those of a superseded one.
    const auto found = mGenerations.constFind(ListingFolder(userData));
    return found != mGenerations.constEnd() && *found == ListingGeneration(userData);
}

// A flat listing marks every row; in hierarchical mode the folder's listing
// marks its category rows and a category's listing its own rows, so listings
// of different folders running together never sweep each other's rows.
void MVResourceListBox::UnvisitScope(const QString &category)
{
    for (int row = 0; row < RowCount(); ++row) {
        const MVResourceListRowDataRef data = rowData(row);
        if (!showHierarchical || (category.isEmpty() ? data->folder
                                                     : !data->folder
                                                           && data->category.compare(category, Qt::CaseInsensitive)
                                                               == 0))
            data->visited = false;
    }
}

void MVResourceListBox::UnvisitAllRows()
{
    for (int row = 0; row < RowCount(); ++row)
        rowData(row)->visited = false;
}

QString MVResourceListBox::RelativeName(const QString &name) const
{
    // Cuts out the first occurrence of the folder, whatever its case: with path "timers/",
    // "timers/12.timer" becomes "12.timer". Text in front of the folder stays, and a name without
    // the folder comes back unchanged.
    QString relative = name;
    const QString folder = StringExtensions::PathForceTrailingSlash(path);
    const qsizetype at = relative.indexOf(folder, 0, Qt::CaseInsensitive);
    if (at >= 0)
        relative.remove(at, folder.size());
    return relative;
}

QString MVResourceListBox::DirectoryFor(const QString &category) const
{
    // Relies on path ending in a slash: "pages/" and "p3" give "pages/p3/".
    return category.isEmpty() ? path : path + category + QLatin1Char('/');
}

void MVResourceListBox::FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64,
                                                  bool isFolder, const QVariant &userData)
{
    if (!IsCurrentListing(userData))
        return;
    if (IsListingEnd(name, isFolder)) {
        EndListing(userData);
        return;
    }
    if (isFolder) {
        if (showHierarchical)
            HandleFolderEntry(name);
        return;
    }
    // While the counter is above zero, SortRows only notes that a sort is due and RowWithID skips
    // its last full scan. Without it, each file of a long listing would cost another pass over the
    // rows.
    ++mDeliveringListing;
    HandleFileEntry(name, modified);
    --mDeliveringListing;
}

void MVResourceListBox::HandleFolderEntry(const QString &name)
{
    QString folder = name;
    const qsizetype at = folder.indexOf(path, 0, Qt::CaseInsensitive);
    if (at >= 0)
        folder.remove(at, path.size());
    folder = StringExtensions::PathStripTrailingSlash(folder);
    // The list's own folder is empty once path is cut off, and a deeper folder still holds a
    // slash; neither is a category.
    if (folder.isEmpty() || folder.contains(QLatin1Char('/')))
        return;
    AddCategory(folder, nullptr);
}

void MVResourceListBox::HandleFileEntry(const QString &name, const QDateTime &modified)
{
    const QString relative = RelativeName(name);
    if (relative.isEmpty())
        return;
    QString category;
    if (!StringExtensions::PathDir(relative).isEmpty()) {
        // Files in sub-folders belong to categories; a flat list has none, and a
        // hierarchical list shows only files of its category folders.
        if (!showHierarchical)
            return;
        category = StringExtensions::PathStripTrailingSlash(StringExtensions::PathDir(relative));
        // A file counts only when its category row is already there, so the folder's own listing
        // has to come before the category's. Deeper paths such as "p3/old/7.timer" are left out.
        if (category.contains(QLatin1Char('/')) || RowWithCategory(category) < 0)
            return;
    } else if (showHierarchical) {
        return;
    }
    if (!ValidateFilePath(relative))
        return;
    const std::optional<qint64> number = NumberFromFileName(relative);
    if (!number) {
        // Every such file would share row 0 and load "0.ext" in its place.
        DebugExtensions::Log(QStringLiteral("Not listed: its name does not begin with a number: ") + name);
        return;
    }
    // The null record makes AddResourceWithID create one for a new row and mark that row as
    // loading.
    AddResourceWithID(*number, nullptr, category, ResTypeFromPath(relative), modified);
    // "3x.timer" and "007.timer" are not the file that the number names: the
    // row's record keeps its own file's name, so it loads and stores that file.
    const MVResourceListRowDataRef data = rowData(RowWithID(*number, category, ResTypeFromPath(relative)));
    const QString file = StringExtensions::PathFile(relative);
    if (data && data->res && data->res->resName.isEmpty()
        && data->res->FileName().compare(file, Qt::CaseInsensitive) != 0)
        data->res->resName = StringExtensions::PathFileNoExtension(file);
    // "7.MACRO": a name that differs only in case is read and stored as listed.
    if (data && data->res && data->res->FileName() != file) {
        data->res->listedFileName = file;
        data->res->listedID = data->res->resID;
    }
}

void MVResourceListBox::EndListing(const QVariant &userData)
{
    const QString folder = ListingFolder(userData);
    // Removed first, so listing() already tells the truth when the signals below reach the owner.
    mGenerations.remove(folder);
    // The sort has to come before the sweep and the selection, because it moves rows and would
    // make row numbers taken earlier point elsewhere.
    if (mSortPending) {
        mSortPending = false;
        SortWithNoUpdates();
    }
    const QString category = folder.isEmpty() ? QString() : StringExtensions::PathLeaf(folder);
    DeleteUnvisitedRows(category);
    if (selectIDAfterRefresh != -1) {
        // The row to choose, as the user chooses it (asked, then UserChanged):
        // the page shows the row the list marks, a copy's too.
        const int shown = selectedRow();
        const int chosen = RowToSelect(selectIDAfterRefresh, selectCategoryAfterRefresh,
                                       !selectCategoryAfterRefresh.isEmpty());
        // The wish is cleared before the row is chosen: the owner may answer the choice with a
        // refresh that sets a new wish, which clearing afterwards would wipe out.
        selectIDAfterRefresh = -1;
        selectCategoryAfterRefresh.clear();
        if (chosen != shown)
            ChooseRowByKey(shown, chosen);
    }
    emit DirectoryUpdated();
    emit Loading(false);
}

void MVResourceListBox::FailListing(qint64 code)
{
    // Entries that arrived before the failure may have added rows, so their postponed sort is
    // still due.
    if (mSortPending) {
        mSortPending = false;
        SortWithNoUpdates();
    }
    emit Loading(false);
    emit ListingFailed(code);
}

void MVResourceListBox::SortRows()
{
    if (mDeliveringListing > 0)
        mSortPending = true;
    else
        SortWithNoUpdates();
}

// ---- rows

void MVResourceListBox::AddResourceWithID(qint64 id, const ResourcePtr &res, const QString &category,
                                          qint64 resType, const QDateTime &modified)
{
    // A row that is already listed keeps its record object, and the res passed in is ignored. The
    // row is marked as visited and becomes dirty again only if the file's time has changed.
    const int found = RowWithID(id, category, resType);
    if (found >= 0) {
        const MVResourceListRowDataRef data = rowData(found);
        data->visited = true;
        if (data->res)
            data->res->directory = DirectoryFor(category);
        if (ModifiedChanged(data->lastModified, modified)) {
            data->lastModified = modified;
            data->dirty = true;
            // Moves the start of the dirty scan up to this row: with the mark at 40 and row 12
            // changed, the next scan begins at 12. Left at 40, it would miss the change.
            mDirtyScanStart = qMin(mDirtyScanStart, found);
        }
        return;
    }
    int row = -1;
    if (showHierarchical && !category.isEmpty()) {
        const int categoryRow = RowWithCategory(category);
        if (categoryRow < 0)
            return;
        // Opening the category raises RowExpanding, and Row_Expanding would answer with another
        // listing of the category that is being filled. The flag holds that back.
        if (!RowExpanded(categoryRow)) {
            mDoNoRefreshOnExpand = true;
            setRowExpanded(categoryRow, true);
            mDoNoRefreshOnExpand = false;
        }
        // With its category at row 5 the record goes in at row 6, above those added earlier; the
        // sort then sets the order.
        row = categoryRow + 1;
        InsertRow(row, QStringList(), 1);
    } else {
        row = AddRow(QStringList());
    }
    const MVResourceListRowDataRef data = rowData(row);
    data->resID = id;
    data->res = res ? res : MakeNewResource(id, resType);
    if (data->res)
        data->res->directory = DirectoryFor(category);
    data->category = category;
    data->visited = true;
    data->dirty = true;
    // Only a row without a given record shows as loading. Both kinds start out dirty, so a record
    // handed in by the caller is requested from the device too.
    data->loading = !res;
    data->lastModified = modified;
    if (row == RowCount() - 1)
        IndexAppendedRow(row);
    else
        InvalidateIndex();
    mDirtyScanStart = qMin(mDirtyScanStart, row);
    // An unloaded row gets text in the sort column alone, so it can already be sorted into place;
    // the other cells stay blank until RowLoaded.
    RefreshRow(row, data->loading);
    SortRows();
}

void MVResourceListBox::AddCategory(const QString &name, const ResourcePtr &res)
{
    // The name is compared without regard to case, and a category already listed keeps its record
    // and its number.
    const int found = RowWithCategory(name);
    if (found >= 0) {
        rowData(found)->visited = true;
        return;
    }
    const int row = AddFolder(QStringList());
    const MVResourceListRowDataRef data = rowData(row);
    data->category = name;
    data->folder = true;
    data->res = res ? res : MakeNewCategoryResource(name);
    // The number comes from digits at the very start of the name; "p12" has none there and gets 0.
    data->resID = LeadingDigits(name).value_or(0);
    if (data->res)
        data->res->directory = path + name + QLatin1Char('/');
    data->visited = true;
    data->dirty = true;
    data->loading = !res;
    RefreshRow(row, data->loading);
    SortRows();
}

void MVResourceListBox::DeleteUnvisitedRows(const QString &category)
{
    // The data object is remembered instead of the row number, which shifts as rows above it are
    // removed.
    const MVResourceListRowDataRef shown = selectedRow() >= 0 ? rowData(selectedRow()) : nullptr;
    // Runs from the bottom up, so that a removal does not shift the rows still to be checked.
    for (int row = RowCount() - 1; row >= 0; --row) {
        const MVResourceListRowDataRef data = rowData(row);
        if (data->visited)
            continue;
        if (!showHierarchical) {
            // A flat list keeps the row of an unsaved record even though its file was not listed,
            // because removing it would drop the user's changes from the list.
            if (!IsResourceUnsaved(data->res))
                RemoveRow(row);
        } else if (category.isEmpty()) {
            if (data->folder) {
                setRowExpanded(row, false);
                RemoveRow(row);
            }
        } else if (!data->folder && data->category.compare(category, Qt::CaseInsensitive) == 0) {
            RemoveRow(row);
        }
    }
    // The view hands the selection of a removed row to a neighbour that no
    // owner shows (a click on it changed nothing): none stays chosen, and the
    // owner hears it as a choice of none and empties its page.
    if (shown && RowOfData(shown) < 0) {
        forceUserChanged = true;
        setSelectedRow(-1);
        // If the flag still stands after setSelectedRow, no UserChanged is taken to have gone out,
        // so it is raised here. This way the owner hears of the lost row once.
        if (forceUserChanged) {
            forceUserChanged = false;
            emit UserChanged();
        }
    }
}

// Compares the shared pointers and not the contents, so two rows with equal values are told apart.
// Null data gives -1.
int MVResourceListBox::RowOfData(const MVResourceListRowDataRef &data)
{
    for (int row = 0; data && row < RowCount(); ++row)
        if (rowData(row) == data)
            return row;
    return -1;
}

void MVResourceListBox::RemoveNilRows()
{
    for (int row = RowCount() - 1; row >= 0; --row) {
        // Closing a row can take others away with it, so the row number is checked against the
        // present count on each turn.
        if (row >= RowCount() || rowData(row)->res)
            continue;
        setRowExpanded(row, false);
        RemoveRow(row);
    }
}

void MVResourceListBox::RemoveShownRow(int row)
{
    RemoveRow(row);
    setSelectedRow(-1);
    selectIDAfterRefresh = -1;
}

void MVResourceListBox::ChooseRow(const MVResourceListRowDataRef &data)
{
    int row = RowOfData(data);
    if (row < 0 && data && data->res)
        row = RowWithResource(data->res);
    // The flag covers this one call. Left set, it could make a later selection in code pass for
    // the user's.
    forceUserChanged = true;
    setSelectedRow(row);
    forceUserChanged = false;
}

void MVResourceListBox::MoveSelection(const MVResourceListRowDataRef &from, const MVResourceListRowDataRef &to)
{
    const int selected = selectedRow();
    if (!from || selected < 0 || rowData(selected) != from)
        return;
    // When no row holds `to` this is -1, and the selection is cleared.
    const int row = RowOfData(to);
    // A selection set in code is never the user's: no UserChanged follows.
    setSelectedRow(row);
}

void MVResourceListBox::RefreshRow(int row, bool sortColumnOnly)
{
    if (row < 0 || row >= RowCount())
        return;
    // Cells set for later are filled by the text maker from the constructor when they are first
    // read, so the owner's handlers can run long after this call and see the record as it is then.
    for (int column = 0; column < ColumnCount(); ++column) {
        if (column == ownerTextColumn)
            continue;
        if (sortColumnOnly && column != columnToSort)
            setCellText(row, column, QString());
        else
            setCellTextLater(row, column);
    }
}

void MVResourceListBox::RefreshRowWithResource(const ResourcePtr &res, bool sortColumnOnly)
{
    const int row = RowWithResource(res);
    if (row >= 0)
        RefreshRow(row, sortColumnOnly);
}

// Returns null only for a row out of range: a row without data is given an empty object, which is
// stored at once. The object is shared with the list, so callers change the row by writing through
// the pointer.
MVResourceListRowDataRef MVResourceListBox::rowData(int row)
{
    if (row < 0 || row >= RowCount())
        return nullptr;
    MVResourceListRowDataRef data = RowData(row).value<MVResourceListRowDataRef>();
    if (!data) {
        data = std::make_shared<MVResourceListRowData>();
        SuperListBox::setRowData(row, QVariant::fromValue(data));
    }
    return data;
}

void MVResourceListBox::setRowData(int row, const MVResourceListRowDataRef &data)
{
    if (row >= 0 && row < RowCount())
        SuperListBox::setRowData(row, QVariant::fromValue(data));
}

bool MVResourceListBox::RowMatches(int row, qint64 id, const QString &category, qint64 resType)
{
    const MVResourceListRowDataRef data = rowData(row);
    // Rows without a record never match, not even when their number does.
    if (data->resID != id || !data->res || data->res->resType != resType)
        return false;
    // In hierarchical mode an empty category asks for the category row itself, whereas in a flat
    // list it is the ordinary case for a record.
    if (showHierarchical && category.isEmpty())
        return data->folder;
    return !data->folder && data->category.compare(category, Qt::CaseInsensitive) == 0;
}

int MVResourceListBox::RowWithID(qint64 id, const QString &category, qint64 resType)
{
    if (id < 0)
        return -1;
    EnsureIndex();
    QList<int> candidates = mIdIndex.values(id);
    // The hash returns its values in no useful order; sorting them makes the topmost matching row
    // win.
    std::sort(candidates.begin(), candidates.end());
    // An entry is only a hint. Each candidate is checked against the live row, because the record
    // may have been renumbered or replaced since the index was built.
    for (int row : candidates)
        if (row < RowCount() && RowMatches(row, id, category, resType))
            return row;
    // Rows appended but not indexed yet.
    for (int row = mIndexedRows; row < RowCount(); ++row)
        if (RowMatches(row, id, category, resType))
            return row;
    // An owner may have renumbered a row's record since the index was built;
    // while a listing delivers (the index built at its start) a miss is a miss.
    if (mDeliveringListing == 0)
        for (int row = 0; row < qMin(mIndexedRows, RowCount()); ++row)
            if (RowMatches(row, id, category, resType))
                return row;
    return -1;
}

int MVResourceListBox::RowWithResource(const ResourcePtr &res)
{
    if (!res)
        return -1;
    EnsureIndex();
    QList<int> candidates = mResIndex.values(res.get());
    std::sort(candidates.begin(), candidates.end());
    // The hash holds bare addresses, which keep no record alive. Comparing with the row's own
    // pointer rules out an address that now belongs to another record.
    for (int row : candidates)
        if (row < RowCount() && rowData(row)->res == res)
            return row;
    for (int row = mIndexedRows; row < RowCount(); ++row)
        if (rowData(row)->res == res)
            return row;
    // The owner may have given a row another record since the index was built.
    for (int row = 0; row < mIndexedRows && row < RowCount(); ++row)
        if (rowData(row)->res == res && !candidates.contains(row))
            return row;
    return -1;
}

// Finds a row by number, kind, category and C++ class instead of by identity, so a separate copy
// of a record finds the row of its original.
int MVResourceListBox::RowWithResourceItem(const ResourcePtr &res, const QString &category)
{
    if (!res)
        return -1;
    for (int row = 0; row < RowCount(); ++row) {
        const MVResourceListRowDataRef data = rowData(row);
        if (data->resID == res->resID && data->res && data->res->resType == res->resType
            && data->category.compare(category, Qt::CaseInsensitive) == 0
            && typeid(*data->res) == typeid(*res))
            return row;
    }
    return -1;
}

void MVResourceListBox::SelectRowWithID(qint64 id)
{
    setSelectedRow(RowToSelect(id, QString(), false));
}

int MVResourceListBox::RowToSelect(qint64 id, const QString &category, bool inCategory)
{
    for (int row = 0; row < RowCount(); ++row) {
        const MVResourceListRowDataRef data = rowData(row);
        // Without inCategory only rows with an empty category count. With it, 0 picks the category
        // row and any other number a record: ("p3", 0) is the row of p3, ("p3", 7) is record 7
        // inside it.
        if (!inCategory) {
            if (data->resID == id && data->category.isEmpty())
                return row;
        } else if (data->category.compare(category, Qt::CaseInsensitive) == 0
                   && ((id == 0 && data->folder) || (id != 0 && !data->folder && data->resID == id))) {
            return row;
        }
    }
    return -1;
}

// ---- categories

int MVResourceListBox::RowWithCategory(const QString &name)
{
    if (name.isEmpty())
        return -1;
    for (int row = 0; row < RowCount(); ++row) {
        const MVResourceListRowDataRef data = rowData(row);
        if (data->folder && data->category.compare(name, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

int MVResourceListBox::RowWithName(const QString &name)
{
    // Unlike RowWithCategory, this also matches record rows that carry the category's name, and
    // returns the topmost of them.
    if (name.isEmpty())
        return -1;
    for (int row = 0; row < RowCount(); ++row)
        if (rowData(row)->category.compare(name, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

int MVResourceListBox::RowCountFolders()
{
    int count = 0;
    for (int row = 0; row < RowCount(); ++row)
        count += rowData(row)->folder ? 1 : 0;
    return count;
}

void MVResourceListBox::SelectCategoryWithID(qint64 id)
{
    for (int row = 0; row < RowCount(); ++row) {
        const MVResourceListRowDataRef data = rowData(row);
        // Sets the state of every row, so a row selected earlier loses its selection unless it is
        // a category with this number.
        setRowSelected(row, data->folder && data->resID == id);
    }
}

void MVResourceListBox::SelectRowWithIDAndCategory(qint64 id, const QString &category)
{
    setSelectedRow(RowToSelect(id, category, true));
}

void MVResourceListBox::Row_Expanding(int row)
{
    if (mDoNoRefreshOnExpand || !showHierarchical)
        return;
    const MVResourceListRowDataRef data = rowData(row);
    if (!data || !data->folder)
        return;
    const QString folder = data->res ? StringExtensions::PathDir(data->res->Path()) : DirectoryFor(data->category);
    // A selected category asks for itself, as number 0, and so is still the chosen row after the
    // listing. For any other, -1 asks for no change of selection.
    if (RowSelected(row))
        RefreshCategoryListing(folder, 0, data->category);
    else
        RefreshCategoryListing(folder, -1, QString());
}

// ---- lazy loading

bool MVResourceListBox::RequestNextDirtyRow(MVWebDAVListener *listener)
{
    // Rows above mDirtyScanStart are known clean: a chain does not scan them again.
    bool cleanSoFar = true;
    // With rows 0 to 2 clean, row 3 unsaved and row 4 dirty, the mark rises to 3 and stays there
    // while row 4 is requested. Row 3 is therefore looked at again on the next call.
    for (int row = qMin(mDirtyScanStart, RowCount()); row < RowCount(); ++row) {
        const MVResourceListRowDataRef data = rowData(row);
        if (!data->dirty || !data->res) {
            if (cleanSoFar)
                mDirtyScanStart = row + 1;
            continue;
        }
        // An unsaved record is not loaded, since the file's content would replace the user's
        // changes. Its row stays dirty and its turn comes once it is saved.
        if (IsResourceUnsaved(data->res)) {
            cleanSoFar = false;
            continue;
        }
        // The row is still dirty while its load runs. The owner has to answer with RowLoaded or
        // RowLoadFailed before asking for the next row, or the same record would be requested
        // again.
        emit Loading(true);
        EditorHost *window = editorWindow();
        if (window && window->RequestLoadResource(data->res, listener, QVariant()))
            return true;
        // Not started: no answer will come, so the chain goes on past it.
        RowLoadFailed(data->res, AsyncItem::kNotStarted);
    }
    emit Loading(false);
    return false;
}

const QPixmap &MVResourceListBox::WarningBadge()
{
    // Fetched once and kept, so that RowLoaded takes away the same picture that was added.
    if (mWarningBadge.isNull())
        mWarningBadge = Pictures::Get(QStringLiteral("Bullet_Warning"), this);
    return mWarningBadge;
}

void MVResourceListBox::RowLoaded(const ResourcePtr &res)
{
    // The row may have been removed while its record was loading; the answer is then dropped.
    const int row = RowWithResource(res);
    if (row < 0)
        return;
    const bool hadFailed = MarkLoaded(*rowData(row), *res);
    // A file whose text is no record is as unreadable as one whose read
    // failed: it wears the same warning badge, not only the number's tone.
    if (!res->valid)
        BadgeAdd(row, WarningBadge(), true);
    else if (hadFailed || !listModel()->Badges(row).isEmpty())
        BadgeRemove(row, WarningBadge());
    // All columns are made anew, since all but the sort column were blanked while the row was
    // loading.
    RefreshRow(row, false);
    // A cell whose text stayed (the number) is drawn as loaded all the same.
    InvalidateRow(row);
}

void MVResourceListBox::RowLoadFailed(const ResourcePtr &res, qint64 code)
{
    const int row = RowWithResource(res);
    // A new modification time makes it dirty, and so retries it.
    if (row >= 0 && MarkLoadFailed(*rowData(row), *res, code)) {
        BadgeAdd(row, WarningBadge(), true);
        InvalidateRow(row);
    }
}

// ---- file results

void MVResourceListBox::FILE_ReceiveACK(const QString &, qint64 kind, const QVariant &)
{
    // A store or a deletion can change which files exist, so the folder is listed again, with no
    // new wish for the selection.
    if (kind == Deleted || kind == Stored)
        RefreshListing(-1);
}

void MVResourceListBox::FILE_ReceiveError(qint64 code, const QString &, const QVariant &userData)
{
    // Has to come first: a load that Copy or Cut waits for is no listing, and the check below
    // would drop its failure without telling the user.
    if (CopyLoadFailed(userData))
        return;
    if (!IsCurrentListing(userData))
        return;
    // A missing folder lists as an empty one: nothing is made on the card
    // before a record is stored there, whose store makes its folder.
    if (code == kNotFound) {
        // Ending the listing normally runs the sweep, so rows left over from a folder that is gone
        // disappear; FailListing would keep them.
        EndListing(userData);
        return;
    }
    // Only this folder's listing ends here; those of other categories keep their generations and
    // go on.
    mGenerations.remove(ListingFolder(userData));
    FailListing(code);
}

