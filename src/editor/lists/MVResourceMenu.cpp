/*
 * Keeps a popup menu of numbered records in step with a folder listing and loads the records one
 * at a time. RefreshListing clears the visited marks and requests the listing; its folders go to
 * FolderEntry, and its end entry removes the rows that were not visited. New or changed rows are
 * marked dirty. RequestNextDirtyRow requests the first dirty one that can be loaded, and RowLoaded
 * or RowLoadFailed must clear that mark before the next call. Each row carries its number as tag
 * and a shared row record under a role of its own.
 */
#include "editor/lists/MVResourceMenu.h"

#include "common/DebugExtensions.h"
#include "common/text/StringExtensions.h"
#include "controls/drawing/Pictures.h"
#include "device/controller/Morvantis.h"
#include "show/async/AsyncItem.h"

#include <algorithm>

using namespace ResourceListing;

MVResourceMenu::MVResourceMenu(QWidget *parent)
    : SuperPopupMenu(parent)
{ }

MVResourceMenu::~MVResourceMenu() = default;

Morvantis *MVResourceMenu::morvantis() const
{
    return qobject_cast<Morvantis *>(mMorvantis.data());
}

void MVResourceMenu::setMorvantis(Morvantis *morvantis)
{
    mMorvantis = morvantis;
}

EditorHost *MVResourceMenu::editorWindow() const
{
    return EditorHostOf(mEditorWindow);
}

void MVResourceMenu::setEditorWindow(EditorHost *window)
{
    mEditorWindow = EditorHostObject(window);
}

QString MVResourceMenu::GetRowText(const ResourcePtr &res)
{
    return menuHandlers.GetRowText ? menuHandlers.GetRowText(res) : QString();
}

bool MVResourceMenu::IsResourceUnsaved(const ResourcePtr &res)
{
    return menuHandlers.IsResourceUnsaved && menuHandlers.IsResourceUnsaved(res);
}

// ---- rows and records

bool MVResourceMenu::IsEntryRow(int row) const
{
    // The bounds are tested first, so callers can pass the -1 of a failed lookup or of an empty
    // selection.
    return row >= 0 && row < count() && RowTag(row) != kUndefinedTag;
}

int MVResourceMenu::EntryCount() const
{
    int entries = 0;
    for (int row = 0; row < count(); ++row)
        entries += IsEntryRow(row) ? 1 : 0;
    return entries;
}

void MVResourceMenu::SortByRowTagAt()
{
    const MVResourceListRowDataRef selected = SelectedRowData();
    // The selection is remembered by number, since the records change rows below.
    const qint64 selectedID = selected ? selected->resID : -1;
    // The entries only: the undefined entry keeps its place on top.
    QList<int> rows;
    QList<std::pair<qint64, MVResourceListRowDataRef>> entries;
    for (int row = 0; row < count(); ++row) {
        if (!IsEntryRow(row))
            continue;
        rows << row;
        entries.append({ RowTag(row), rowData(row) });
    }
    // The sorted entries go back into the same rows: tags 30, 10, 20 in rows 1 to 3 become 10, 20,
    // 30 there, and an undefined entry in row 0 is not touched. Equal numbers keep their order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (qsizetype i = 0; i < rows.size(); ++i) {
        setItemData(rows[i], QVariant::fromValue(entries[i].first));
        setRowData(rows[i], entries[i].second);
        // The row's warning is its record's: it goes with it.
        const bool failed = entries[i].second && entries[i].second->loadFailed;
        setItemIcon(rows[i], failed ? Pictures::Icon(QStringLiteral("Bullet_Warning")) : QIcon());
        // The text is not moved with the entry but made anew from its record.
        RefreshRow(rows[i], false);
    }
    // The setting is a counter. Raising and lowering it by one leaves a suspension by the caller
    // in force.
    setDisableChangeEvents(disableChangeEvents() + 1);
    SelectRowWithID(selectedID);
    setDisableChangeEvents(disableChangeEvents() - 1);
}

MVResourceListRowDataRef MVResourceMenu::rowData(int row)
{
    if (!IsEntryRow(row))
        return nullptr;
    MVResourceListRowDataRef data = itemData(row, kRecordRole).value<MVResourceListRowDataRef>();
    // An entry row without a record gets an empty one that is stored in the row, so changes made
    // through the returned pointer last. Null therefore means a row out of range or the undefined
    // entry.
    if (!data) {
        data = std::make_shared<MVResourceListRowData>();
        setItemData(row, QVariant::fromValue(data), kRecordRole);
    }
    return data;
}

void MVResourceMenu::setRowData(int row, const MVResourceListRowDataRef &data)
{
    if (IsEntryRow(row))
        setItemData(row, QVariant::fromValue(data), kRecordRole);
}

void MVResourceMenu::InsertRowQuietly(int index, const QString &text, qint64 tag)
{
    const int selected = currentIndex();
    setDisableChangeEvents(disableChangeEvents() + 1);
    insertItem(index, text, QVariant::fromValue(tag));
    // QComboBox selects the first row added; the menu selects none itself.
    if (selected < 0)
        setCurrentIndex(-1);
    setDisableChangeEvents(disableChangeEvents() - 1);
}

void MVResourceMenu::DeleteRow(int row)
{
    if (row < 0 || row >= count())
        return;
    removeItem(row);
}

void MVResourceMenu::RemoveAllRows()
{
    clear();
}

int MVResourceMenu::RowToInsertID(qint64 id)
{
    // Relies on the rows being in ascending order: with 10, 20 and 40 in rows 0 to 2, number 30
    // goes to row 2 and 50 to the end. The undefined entry has no record and is passed over.
    for (int row = 0; row < count(); ++row)
        if (const MVResourceListRowDataRef data = rowData(row); data && data->resID > id)
            return row;
    return count();
}

void MVResourceMenu::AddResourceWithID(qint64 id, const ResourcePtr &res, const QString &category, qint64,
                                       const QDateTime &modified)
{
    const int found = RowWithID(id);
    // A known number keeps its row, record and category; the record passed in is not taken over.
    // It is only marked as visited, and as dirty when its time differs, so that it is loaded
    // again.
    if (found >= 0) {
        const MVResourceListRowDataRef data = rowData(found);
        data->visited = true;
        if (ModifiedChanged(data->lastModified, modified)) {
            data->lastModified = modified;
            data->dirty = true;
        }
        return;
    }
    const int row = RowToInsertID(id);
    InsertRowQuietly(row, QString::number(id) + QStringLiteral(": "), id);
    auto data = std::make_shared<MVResourceListRowData>();
    data->resID = id;
    data->res = res;
    data->category = category;
    data->visited = true;
    // A new row is dirty even when it comes with a record, so that the lazy loading picks it up.
    data->dirty = true;
    data->loading = !res;
    data->lastModified = modified;
    setRowData(row, data);
    RefreshRow(row, data->loading);
}

void MVResourceMenu::RefreshRow(int row, bool loading)
{
    const MVResourceListRowDataRef data = rowData(row);
    if (!data)
        return;
    // The asterisk is only the text of a row being loaded; the loading mark in the row's record is
    // not changed here.
    ReplaceRow(row, loading ? QStringLiteral("*") : GetRowText(data->res));
}

void MVResourceMenu::RefreshRowWithResource(const ResourcePtr &res, bool loading)
{
    RefreshRow(RowWithResource(res), loading);
}

int MVResourceMenu::RowWithID(qint64 id, const QString &, qint64)
{
    // No row matches a negative number, so selecting -1 clears the selection. The category and
    // type are ignored here.
    if (id < 0)
        return -1;
    for (int row = 0; row < count(); ++row)
        if (const MVResourceListRowDataRef data = rowData(row); data && data->resID == id)
            return row;
    return -1;
}

int MVResourceMenu::RowWithResource(const ResourcePtr &res)
{
    if (!res)
        return -1;
    for (int row = 0; row < count(); ++row)
        if (const MVResourceListRowDataRef data = rowData(row); data && data->res == res)
            return row;
    return -1;
}

ResourcePtr MVResourceMenu::GetResourceByID(qint64 id)
{
    const MVResourceListRowDataRef data = rowData(RowWithID(id));
    return data ? data->res : nullptr;
}

qint64 MVResourceMenu::HighestID()
{
    // -1 tells that the menu has no entries.
    qint64 highest = -1;
    for (int row = 0; row < count(); ++row)
        if (const MVResourceListRowDataRef data = rowData(row))
            highest = qMax(highest, data->resID);
    return highest;
}

qint64 MVResourceMenu::FirstID()
{
    for (int row = 0; row < count(); ++row)
        if (const MVResourceListRowDataRef data = rowData(row))
            return data->resID;
    return -1;
}

MVResourceListRowDataRef MVResourceMenu::SelectedRowData()
{
    return rowData(currentIndex());
}

void MVResourceMenu::SelectRowWithID(qint64 id)
{
    setCurrentIndex(RowWithID(id));
}

void MVResourceMenu::UnvisitAllRows()
{
    for (int row = 0; row < count(); ++row)
        if (const MVResourceListRowDataRef data = rowData(row))
            data->visited = false;
}

void MVResourceMenu::DeleteUnvisitedRows()
{
    // Runs from the bottom up because a removal shifts the rows below it: after row 2 is deleted,
    // the former row 3 has already been checked.
    for (int row = count() - 1; row >= 0; --row) {
        const MVResourceListRowDataRef data = rowData(row);
        // Records the owner reports as unsaved stay, although the listing did not name them.
        if (data && !data->visited && !IsResourceUnsaved(data->res))
            DeleteRow(row);
    }
}

// ---- listing

void MVResourceMenu::RefreshListing(qint64 selectID)
{
    if (!morvantis()) {
        DebugExtensions::Assert(QStringLiteral("morvantis is nil"));
        return;
    }
    UnvisitAllRows();
    // -1 means no new wish, so a selection still waiting from an earlier call is kept.
    if (selectID != -1)
        selectIDAfterRefresh = selectID;
    emit Loading(true);
    if (path.isEmpty())
        return;
    // The new number makes the answers of a listing still under way count as outdated: once 5
    // runs, entries tagged 4 are dropped.
    ++mGeneration;
    // Set before the request, so that an answer arriving during the call is not ignored.
    mListing = true;
    EditorHost *window = editorWindow();
    if (!window || !window->GetDirectoryListingFromPath(path, this, ListingTag(mGeneration, path)))
        FailListing(AsyncItem::kNotStarted);
}

void MVResourceMenu::FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &, qint64, bool isFolder,
                                               const QVariant &userData)
{
    if (!mListing || ListingGeneration(userData) != mGeneration)
        return;
    // The end entry must be tested before the files are skipped, because it is not marked as a
    // folder and the listing would never end.
    if (IsListingEnd(name, isFolder)) {
        EndListing();
        return;
    }
    if (!isFolder)
        return;
    QString folder = name;
    // Full and bare names both end as the bare folder name: with path "pages/", "pages/12/"
    // becomes "12". The listed folder itself becomes empty and "pages/12/a/" still contains a
    // slash, so both are skipped. For full names the path must end in a slash, or "/12" would be
    // skipped too.
    const qsizetype at = folder.indexOf(path, 0, Qt::CaseInsensitive);
    if (at >= 0)
        folder.remove(at, path.size());
    folder = StringExtensions::PathStripTrailingSlash(folder);
    if (folder.isEmpty() || folder.contains(QLatin1Char('/')))
        return;
    FolderEntry(folder, name);
}

void MVResourceMenu::EndListing()
{
    // Cleared before the signals, so that a receiver can start a new listing without its mark
    // being overwritten.
    mListing = false;
    // Rows are deleted only after a complete listing, and before the selection, which is then made
    // among the rows that remain.
    DeleteUnvisitedRows();
    if (selectIDAfterRefresh != -1) {
        SelectRowWithID(selectIDAfterRefresh);
        selectIDAfterRefresh = -1;
    }
    emit DirectoryUpdated();
    emit Loading(false);
}

void MVResourceMenu::FailListing(qint64 code)
{
    // The unvisited rows stay, since an interrupted listing does not show that their folders are
    // gone. The waiting selection also stays for the next refresh.
    mListing = false;
    emit Loading(false);
    emit ListingFailed(code);
}

void MVResourceMenu::FILE_ReceiveError(qint64 code, const QString &, const QVariant &userData)
{
    // An error of an outdated listing must not end the running one.
    if (mListing && IsListingTag(userData) && ListingGeneration(userData) == mGeneration)
        FailListing(code);
}

void MVResourceMenu::FILE_ReceiveACK(const QString &, qint64, const QVariant &) { }
// Record data is not taken here: the answer to a load goes to the listener passed to
// RequestNextDirtyRow.
void MVResourceMenu::FILE_ReceiveObjectData(const QVariant &, const QVariant &) { }

// ---- lazy loading

bool MVResourceMenu::RequestNextDirtyRow(MVWebDAVListener *listener)
{
    // At most one load is under way per call. True means an answer will follow, after which the
    // caller marks the row and calls again; without that mark the same row would be requested
    // again. False means nothing is left to load.
    for (int row = 0; row < count(); ++row) {
        const MVResourceListRowDataRef data = rowData(row);
        if (!data || !data->dirty || !data->res || IsResourceUnsaved(data->res))
            continue;
        emit Loading(true);
        EditorHost *window = editorWindow();
        if (window && window->RequestLoadResource(data->res, listener, QVariant()))
            return true;
        // A refused request counts as a failed load. That clears the dirty mark, and the loop goes
        // on to the next row.
        RowLoadFailed(data->res, AsyncItem::kNotStarted);
    }
    emit Loading(false);
    return false;
}

void MVResourceMenu::RowLoaded(const ResourcePtr &res)
{
    // The row may have been removed while its record was loading; the answer is then dropped.
    const int row = RowWithResource(res);
    if (row < 0)
        return;
    if (MarkLoaded(*rowData(row), *res))
        setItemIcon(row, QIcon());
    RefreshRow(row, false);
}

void MVResourceMenu::RowLoadFailed(const ResourcePtr &res, qint64 code)
{
    const int row = RowWithResource(res);
    // The icon is set only at the first failure, and a later successful load removes it.
    if (row >= 0 && MarkLoadFailed(*rowData(row), *res, code))
        setItemIcon(row, Pictures::Icon(QStringLiteral("Bullet_Warning")));
}
