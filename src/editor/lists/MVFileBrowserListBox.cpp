/*
 * Shows the show's folders as a tree of rows fed by asynchronous listings. RefreshListing or an
 * opened row clears the marks of a folder's entries and StartListing sends a tagged request;
 * arriving items update known rows or wait in mPending, and EndListing inserts those, sorts once
 * and deletes the rows left unmarked. mIndex, mGenerations and mPending are keyed by lower-case
 * path. Adding, deleting and uploading files go through the editor window or the upload window and
 * lead back to a new listing.
 */
#include "editor/lists/MVFileBrowserListBox.h"
#include "editor/lists/MVFileBrowserDropTypes.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "common/text/LocaleFormat.h"
#include "common/text/StringConversions.h"
#include "common/text/StringExtensions.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/drawing/Pictures.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHooks.h"
#include "editor/lists/MVResourceListRowData.h"
#include "show/async/AsyncItem.h"

#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QStandardPaths>

using namespace ResourceListing;

namespace {

// HTTP status codes: WebDAV answers 412 to a move that may not overwrite when its target exists.
constexpr qint64 kNotFound = 404;
constexpr qint64 kDestinationExists = 412;
// Names tried for an added file before the user is told.
constexpr int kNameAttempts = 20;

QString FolderOf(const QString &entryPath)
{
    // The slash is stripped first, since PathDir of a folder path is the folder itself: "cues/a/"
    // gives "cues/", not "cues/a/".
    return StringExtensions::PathDir(StringExtensions::PathStripTrailingSlash(entryPath));
}

// The user data of an added file's steps: its store under a name of its own,
// then its move to the first free name, or over the file of its name once the
// user chose to replace it.
QVariant NewTag(const QString &temporary, const QString &target, int attempt, bool replacing = false)
{
    // The positions are fixed: marker, temporary path, target path, attempt, replacing. The
    // readers below index the list by them.
    return QVariantList { QStringLiteral("new"), temporary, target, attempt, replacing };
}

bool IsNewTag(const QVariant &userData)
{
    // Other requests carry a folder path, nothing or a listing tag, so both the length and the
    // marker are checked.
    const QVariantList list = userData.toList();
    return list.size() == 5 && list[0].toString() == u"new";
}

// "bell.wav", then "bell 2.wav", "bell 3.wav" ...
QString Candidate(const QString &target, int attempt)
{
    if (attempt <= 1)
        return target;
    // PathDir keeps its trailing slash, so the parts join directly: "rec/bell.wav" at attempt 2 is
    // "rec/" + "bell" + " 2" + ".wav". A name without an extension gets no dot: "notes 2".
    const QString folder = StringExtensions::PathDir(target);
    const QString file = StringExtensions::PathFile(target);
    const QString extension = StringExtensions::PathExtension(file);
    const QString stem = StringExtensions::PathFileNoExtension(file);
    return folder + stem + QStringLiteral(" %1").arg(attempt)
        + (extension.isEmpty() ? QString() : QLatin1Char('.') + extension);
}

} // namespace

// The "special/any" type takes every local file; other drags carry none.
QStringList MVFileBrowserListBox::DroppedFiles(const QMimeData *data) const
{
    QStringList files;
    // mDropTypes is empty until the Opening signal has run AcceptDropTypes; before that no drag is
    // taken.
    if (!data || mDropTypes.isEmpty())
        return files;
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

MVFileBrowserListBox::MVFileBrowserListBox(QWidget *parent)
    : SuperListBox(parent)
{
    // The drop target is framed in PaintCellText instead.
    setDropIndicatorShown(false);
    connect(this, &SuperListBox::Opening, this, &MVFileBrowserListBox::AcceptDropTypes);
    connect(this, &SuperListBox::RowExpanding, this, &MVFileBrowserListBox::Row_Expanding);
    connect(this, &SuperListBox::UserChanged, this, &MVFileBrowserListBox::SendListCaption);
    connect(this, &SuperListBox::DoublePressed, this, &MVFileBrowserListBox::ToggleSelected);
    // The index follows inserted and removed rows; a sort or reset rebuilds it.
    const auto invalidate = [this] { mIndexValid = false; };
    // Rows 3 to 5 inserted call ShiftIndex(3, 3); the same rows removed call ShiftIndex(3, -3).
    connect(listModel(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { ShiftIndex(first, last - first + 1); });
    connect(listModel(), &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex &, int first, int last) { ShiftIndex(first, -(last - first + 1)); });
    // After these signals any row may stand elsewhere, so the index is dropped and built again at
    // the next lookup.
    connect(listModel(), &QAbstractItemModel::layoutChanged, this, invalidate);
    connect(listModel(), &QAbstractItemModel::modelReset, this, invalidate);
}

MVFileBrowserListBox::~MVFileBrowserListBox() = default;

Morvantis *MVFileBrowserListBox::morvantis() const
{
    return qobject_cast<Morvantis *>(mMorvantis.data());
}

void MVFileBrowserListBox::setMorvantis(Morvantis *morvantis)
{
    mMorvantis = morvantis;
}

EditorHost *MVFileBrowserListBox::editorWindow() const
{
    return EditorHostOf(mEditorWindow);
}

void MVFileBrowserListBox::setEditorWindow(EditorHost *window)
{
    mEditorWindow = EditorHostObject(window);
}

QString MVFileBrowserListBox::ShowRoot() const
{
    EditorHost *window = editorWindow();
    return window ? StringExtensions::PathForceTrailingSlash(window->showPath()) : QString();
}

// ---- rows

MVFileBrowserRowDataRef MVFileBrowserListBox::rowData(int row)
{
    // Takes the -1 of a missing selection or a failed lookup and answers null, which callers test
    // instead of the row.
    if (row < 0 || row >= RowCount())
        return nullptr;
    MVFileBrowserRowDataRef data = RowData(row).value<MVFileBrowserRowDataRef>();
    // A row without data gets an empty record, so a valid row does not give null. The record is
    // shared: a change through the pointer reaches the row without setRowData.
    if (!data) {
        data = std::make_shared<MVFileBrowserRowData>();
        SuperListBox::setRowData(row, QVariant::fromValue(data));
    }
    return data;
}

void MVFileBrowserListBox::setRowData(int row, const MVFileBrowserRowDataRef &data)
{
    if (row >= 0 && row < RowCount())
        SuperListBox::setRowData(row, QVariant::fromValue(data));
}

void MVFileBrowserListBox::ShiftIndex(int first, int count)
{
    if (!mIndexValid)
        return;
    // On removal the entries of the removed rows go and later ones move up: ShiftIndex(3, -3)
    // erases 3, 4 and 5 and turns 7 into 4. On insertion the entries from first on move down: two
    // rows at 2 turn 2 into 4.
    for (auto it = mIndex.begin(); it != mIndex.end();) {
        if (count < 0 && it.value() >= first && it.value() < first - count) {
            it = mIndex.erase(it);
            continue;
        }
        if (it.value() >= first)
            it.value() += count;
        ++it;
    }
    // New rows that already carry their data are indexed here. RowData is read directly, since
    // rowData would attach an empty record to a row that AddItemWithPath is still building.
    for (int row = first; count > 0 && row < first + count; ++row) {
        const MVFileBrowserRowDataRef data = RowData(row).value<MVFileBrowserRowDataRef>();
        if (data && !data->path.isEmpty())
            mIndex.insert(data->path.toLower(), row);
    }
}

int MVFileBrowserListBox::RowWithPath(const QString &entryPath)
{
    // An index by path, rebuilt after the rows changed: a listing of thousands
    // of entries looks every one of them up.
    if (!mIndexValid) {
        mIndex.clear();
        // Runs upwards, so that of two rows with the same path the upper one is found.
        for (int row = RowCount() - 1; row >= 0; --row)
            mIndex.insert(rowData(row)->path.toLower(), row);
        mIndexValid = true;
    }
    const auto found = mIndex.constFind(entryPath.toLower());
    return found == mIndex.constEnd() ? -1 : *found;
}

int MVFileBrowserListBox::ParentRowForPath(const QString &entryPath)
{
    // For a folder the caller strips the trailing slash first; with it the folder's own row is
    // found, which dragMoveEvent makes use of.
    return RowWithPath(StringExtensions::PathDir(entryPath));
}

// Builds the texts in column order: name, size, kind, date. An entry without a valid date leaves
// the last one empty. InsertPending uses them for new rows, RefreshRow for rows already shown.
QStringList MVFileBrowserListBox::CellsFor(const MVFileBrowserRowData &data)
{
    const QLocale locale = LocaleFormat::Current();
    const QDateTime local = data.lastModified.toLocalTime();
    return { StringExtensions::PathLeaf(data.path),
             data.isDirectory ? QStringLiteral("-") : StringConversions::FileSizeString(data.fileSize),
             data.isDirectory ? QStringLiteral("Folder") : StringConversions::FileTypeFromPath(data.path),
             data.lastModified.isValid() ? locale.toString(local.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                     + locale.toString(local.time(), QLocale::ShortFormat)
                                         : QString() };
}

void MVFileBrowserListBox::RefreshRow(int row)
{
    const MVFileBrowserRowDataRef data = rowData(row);
    if (!data)
        return;
    const QStringList cells = CellsFor(*data);
    for (int column = 0; column < qMin(ColumnCount(), int(cells.size())); ++column)
        setCellText(row, column, cells[column]);
}

void MVFileBrowserListBox::RefreshRowWithPath(const QString &entryPath)
{
    RefreshRow(RowWithPath(entryPath));
}

void MVFileBrowserListBox::UnvisitAllRows()
{
    for (int row = 0; row < RowCount(); ++row)
        rowData(row)->visited = false;
}

// The rows of a folder's direct entries: the block of rows one level below its
// row, or the rows at the top level for a folder that has no row (the root).
QList<int> MVFileBrowserListBox::EntryRows(const QString &folder)
{
    QList<int> rows;
    const int parent = RowWithPath(folder);
    if (parent < 0 && !folder.isEmpty() && folder.compare(path, Qt::CaseInsensitive) != 0) {
        // A folder without a row that is not the root: found by its paths.
        for (int row = 0; row < RowCount(); ++row)
            if (FolderOf(rowData(row)->path).compare(folder, Qt::CaseInsensitive) == 0)
                rows << row;
        return rows;
    }
    // A folder at depth 1 has its entries at depth 2: rows at depth 3 belong to open subfolders
    // and are skipped, and the first row at depth 1 or less ends the block. For the root the depth
    // is 0 and the scan runs to the last row.
    const int depth = parent < 0 ? 0 : RowDepth(parent) + 1;
    for (int row = parent + 1; row < RowCount(); ++row) {
        const int rowDepth = RowDepth(row);
        if (rowDepth < depth)
            break;
        if (rowDepth == depth)
            rows << row;
    }
    return rows;
}

// Only the folder's own entries: listings of other folders keep their marks.
void MVFileBrowserListBox::UnvisitFolder(const QString &folder)
{
    for (int row : EntryRows(folder))
        rowData(row)->visited = false;
}

void MVFileBrowserListBox::AddItemWithPath(const QString &entryPath, const QDateTime &modified, qint64 size,
                                           bool isFolder)
{
    const QString itemPath = isFolder ? StringExtensions::PathForceTrailingSlash(entryPath) : entryPath;
    int row = RowWithPath(itemPath);
    const bool isNew = row < 0;
    if (isNew) {
        // Without its slash, or a folder would be looked up as its own parent.
        const int parent = ParentRowForPath(StringExtensions::PathStripTrailingSlash(itemPath));
        const qint64 depth = parent < 0 ? 0 : rowData(parent)->indentLevel + 1;
        SuperListModel::Row added;
        added.cells = QStringList(QString());
        added.depth = int(depth);
        added.expandable = isFolder;
        // Goes directly below its parent, or to the top of the list; the pending sort puts it in
        // its place.
        row = listModel()->InsertRow(parent + 1, added);
        const MVFileBrowserRowDataRef data = rowData(row);
        data->path = itemPath;
        data->indentLevel = depth;
        data->dirty = true;
        // ShiftIndex ran during InsertRow, when the row had no path yet, so the entry is added
        // here.
        if (mIndexValid)
            mIndex.insert(itemPath.toLower(), row);
    }
    const MVFileBrowserRowDataRef data = rowData(row);
    // Sorted once at the end of the listing, not after every entry; by name, an
    // entry listed again keeps its place.
    if (isNew || sortedColumn() != 0 || data->isDirectory != isFolder)
        mSortPending = true;
    data->visited = true;
    data->lastModified = modified;
    data->fileSize = size;
    // Set after the comparison above, which needs the old kind to notice a change.
    data->isDirectory = isFolder;
    RefreshRow(row);
}

void MVFileBrowserListBox::DeleteUnvisitedRows(const QString &folder)
{
    const QList<int> rows = EntryRows(folder);
    // From the bottom up, so that removing a row does not shift the ones still to be handled.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        const int row = *it;
        if (row >= RowCount() || rowData(row)->visited)
            continue;
        // Collapsed before removal, so that an open folder does not leave its rows behind.
        setRowExpanded(row, false);
        RemoveRow(row);
    }
}

// ---- listings

void MVFileBrowserListBox::RefreshListing(const QString &folder, qint64)
{
    if (!morvantis()) {
        DebugExtensions::Assert(QStringLiteral("morvantis is nil"));
        return;
    }
    // The marks go before the request: entries the new listing does not name are still unmarked at
    // its end and are then deleted.
    UnvisitFolder(folder);
    setSortedColumn(0);
    setSortOrder(Qt::AscendingOrder);
    if (!folder.isEmpty())
        StartListing(folder);
    emit Loading(true);
}

void MVFileBrowserListBox::StartListing(const QString &folder)
{
    // A new listing of the same folder overtakes the one before it: if 7 is under way and 8
    // starts, answers tagged 7 no longer match and are dropped, and the rows it had gathered are
    // discarded. Listings of different folders run side by side.
    const quint64 generation = ++mNextGeneration;
    mGenerations.insert(folder.toLower(), generation);
    mPending.erase(folder.toLower());
    EditorHost *window = editorWindow();
    // Queued, so that the failure is told after the Loading(true) that RefreshListing emits once
    // this returns.
    if (!window || !window->GetDirectoryListingFromPath(folder, this, ListingTag(generation, folder)))
        QMetaObject::invokeMethod(
            this, [this, folder] { FailListing(folder, AsyncItem::kNotStarted); }, Qt::QueuedConnection);
}

bool MVFileBrowserListBox::IsCurrentListing(const QVariant &userData) const
{
    if (!IsListingTag(userData))
        return false;
    // A finished listing has no entry here, so answers that come after its end are ignored as
    // well.
    const auto found = mGenerations.constFind(ListingFolder(userData).toLower());
    return found != mGenerations.constEnd() && *found == ListingGeneration(userData);
}

void MVFileBrowserListBox::FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64 size,
                                                     bool isFolder, const QVariant &userData)
{
    if (!IsCurrentListing(userData))
        return;
    const QString folder = ListingFolder(userData);
    // The end of a listing arrives through this same call, so it is tested before the item is read
    // as an entry.
    if (IsListingEnd(name, isFolder)) {
        EndListing(folder);
        return;
    }
    // A listing may name the root itself, which has no row, so that entry is passed over.
    if (name.isEmpty() || StringExtensions::PathForceTrailingSlash(name).compare(path, Qt::CaseInsensitive) == 0)
        return;
    // An opened folder's own entry updates its row; everything else is its content.
    const QString itemPath = isFolder ? StringExtensions::PathForceTrailingSlash(name) : name;
    if (RowWithPath(itemPath) >= 0) {
        AddItemWithPath(itemPath, modified, size, isFolder);
        return;
    }
    // New rows of a listing are inserted together at its end, below their folder.
    PendingRows &pending = mPending[folder.toLower()];
    // An entry named twice in one listing gives one row; the values of the first stay.
    if (pending.paths.contains(itemPath.toLower()))
        return;
    pending.paths.insert(itemPath.toLower());
    auto data = std::make_shared<MVFileBrowserRowData>();
    data->path = itemPath;
    data->dirty = true;
    // Marked at once, or DeleteUnvisitedRows would remove the new row in the same EndListing.
    data->visited = true;
    data->lastModified = modified;
    data->fileSize = size;
    data->isDirectory = isFolder;
    pending.rows.push_back(data);
}

void MVFileBrowserListBox::InsertPending(const QString &folder)
{
    const auto found = mPending.find(folder.toLower());
    if (found == mPending.end())
        return;
    // Taken out first, so a second call for the folder finds nothing left to insert.
    const std::vector<MVFileBrowserRowDataRef> pending = std::move(found->second.rows);
    mPending.erase(found);
    if (pending.empty())
        return;
    // Looked up now and not at the request, as other listings may have moved the row meanwhile.
    const int parent = RowWithPath(folder);
    const qint64 depth = parent < 0 ? 0 : rowData(parent)->indentLevel + 1;
    // A folder opened afresh has no rows below it yet: its new rows are put in
    // order among themselves and the whole list need not be sorted again.
    const bool fresh = parent >= 0 && (parent + 1 >= RowCount() || RowDepth(parent + 1) <= RowDepth(parent))
        && sortedColumn() == 0;
    std::vector<MVFileBrowserRowDataRef> ordered = pending;
    if (fresh) {
        // As the model keys a cell: a name that reads wholly as a number by its value.
        const auto key = [](const MVFileBrowserRowDataRef &data) {
            const QString name = StringExtensions::PathLeaf(data->path);
            bool number = false;
            const double value = name.trimmed().toDouble(&number);
            return number ? QVariant(value) : QVariant(name);
        };
        // A fresh folder sets no pending sort, so this order has to match the model's: "9" comes
        // before "10" by value, descending order turns the comparison round, and equal names stay
        // as they arrived.
        std::stable_sort(ordered.begin(), ordered.end(), [&](const auto &a, const auto &b) {
            const int c = SuperListModel::CompareKeys(key(a), key(b));
            return sortOrder() == Qt::AscendingOrder ? c < 0 : c > 0;
        });
    }
    std::vector<SuperListModel::Row> rows;
    rows.reserve(pending.size());
    for (const MVFileBrowserRowDataRef &data : ordered) {
        data->indentLevel = depth;
        SuperListModel::Row row;
        row.cells = CellsFor(*data);
        row.depth = int(depth);
        row.expandable = data->isDirectory;
        // Set before the insertion, so that ShiftIndex finds the path and indexes the row.
        row.rowData = QVariant::fromValue(data);
        rows.push_back(std::move(row));
    }
    // One call for the whole block, so the index shifts once and not per entry.
    listModel()->InsertRows(parent + 1, std::move(rows));
    if (!fresh)
        mSortPending = true;
}

void MVFileBrowserListBox::EndListing(const QString &folder)
{
    // The gathered rows go in first, so that one sort covers them and the changed rows. Unmarked
    // rows can be deleted here because the listing is complete: an entry it did not name is no
    // longer in the folder.
    InsertPending(folder);
    mGenerations.remove(folder.toLower());
    if (mSortPending) {
        mSortPending = false;
        SortWithNoUpdates();
    }
    DeleteUnvisitedRows(folder);
    emit DirectoryUpdated();
    emit Loading(false);
    SendListCaption();
}

void MVFileBrowserListBox::FailListing(const QString &folder, qint64 code)
{
    // Unlike EndListing this deletes nothing: a listing that broke off does not prove that the
    // unnamed entries are gone. What had arrived is kept.
    InsertPending(folder);
    mGenerations.remove(folder.toLower());
    if (mSortPending) {
        mSortPending = false;
        SortWithNoUpdates();
    }
    emit Loading(false);
    emit ListingFailed(code);
}

void MVFileBrowserListBox::Row_Expanding(int row)
{
    const MVFileBrowserRowDataRef data = rowData(row);
    if (!data || !data->isDirectory)
        return;
    UnvisitFolder(data->path);
    StartListing(data->path);
}

void MVFileBrowserListBox::ToggleSelected()
{
    const int row = selectedRow();
    if (row >= 0)
        setRowExpanded(row, !RowExpanded(row));
}

void MVFileBrowserListBox::FILE_ReceiveACK(const QString &, qint64 kind, const QVariant &userData)
{
    // An added file passes through two answers that both carry the tag: Stored leads to the move,
    // Moved to a new listing of the target's folder.
    if (IsNewTag(userData)) {
        if (kind == Stored)
            NewStored(userData);
        else if (kind == Moved)
            RefreshListing(FolderOf(userData.toList()[2].toString()));
        return;
    }
    // The user data of a delete is the folder to list again; DropTemporary sends none, so its
    // answer ends here.
    if ((kind == Deleted || kind == Stored) && !userData.toString().isEmpty())
        RefreshListing(userData.toString());
}

void MVFileBrowserListBox::FILE_ReceiveError(qint64 code, const QString &, const QVariant &userData)
{
    // Covers a failed store as well as a failed move, as both carry the tag.
    if (IsNewTag(userData)) {
        NewMoveFailed(code, userData);
        return;
    }
    // An error of an overtaken listing must not end the current one.
    if (!IsCurrentListing(userData))
        return;
    const QString folder = ListingFolder(userData);
    // A missing folder lists as an empty one: nothing is made on the card
    // before a file is stored there, whose store makes its folder.
    if (code == kNotFound) {
        EndListing(folder);
        return;
    }
    FailListing(folder, code);
}

void MVFileBrowserListBox::FILE_ReceiveObjectData(const QVariant &, const QVariant &) { }

// ---- new, delete, upload

void MVFileBrowserListBox::DoNew()
{
    SystemHooks::FileChooser request =
        SystemHooks::OpenFileRequest(QStringLiteral("Select a File to Add"), QString(), QStringLiteral("Add"));
    request.startFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString chosen = SystemHooks::ChooseFile(request);
    if (chosen.isEmpty())
        return;
    QFile file(chosen);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    // A file that was read in part must not be stored as if it were whole.
    if (file.error() != QFileDevice::NoError)
        return;
    file.close();
    // The target lies in path, the browser's root, whatever row is selected. For "bell.wav" the
    // store goes to ".adding-bell.wav" there, and the tag starts at attempt 1, the plain name.
    const QString target = path + QFileInfo(chosen).fileName();
    // Stored under a name of its own, then moved to a name that is free: a
    // store would replace a file of that name without a word.
    const QString temporary = path + QStringLiteral(".adding-") + QFileInfo(chosen).fileName();
    if (EditorHost *window = editorWindow())
        window->RequestStoreFile(temporary, bytes, this, NewTag(temporary, target, 1));
}

void MVFileBrowserListBox::NewStored(const QVariant &userData)
{
    const QVariantList tag = userData.toList();
    const QString temporary = tag[1].toString();
    const QString target = tag[2].toString();
    const int attempt = tag[3].toInt();
    const bool replacing = tag[4].toBool();
    EditorHost *window = editorWindow();
    // The tag goes along unchanged, so a refusal knows which attempt it was. The last argument
    // keeps the move from overwriting unless the user chose to replace.
    if (window)
        window->RequestMoveFile(temporary, Candidate(target, attempt), this, userData, !replacing);
}

void MVFileBrowserListBox::NewMoveFailed(qint64 code, const QVariant &userData)
{
    const QVariantList tag = userData.toList();
    const QString temporary = tag[1].toString();
    const QString target = tag[2].toString();
    const int attempt = tag[3].toInt();
    EditorHost *window = editorWindow();
    if (!window)
        return;
    // There are three ways on: ask, try the next name, or give up. A refusal after the user chose
    // Replace has tag[4] set and does not ask again.
    if (code == kDestinationExists && askBeforeReplacing && !tag[4].toBool()) {
        AskToReplace(userData);
        return;
    }
    // Attempt 1 is the plain name; the last one tried is "bell 20.wav".
    if (code == kDestinationExists && attempt < kNameAttempts && !askBeforeReplacing) {
        NewStored(NewTag(temporary, target, attempt + 1));
        return;
    }
    // Giving up, after a failed store too, takes the temporary file away before the user is told.
    DropTemporary(userData);
    SystemHooks::Message message;
    message.icon = SystemHooks::MessageIcon::Caution;
    message.text = QStringLiteral("The file \"%1\" could not be added.").arg(StringExtensions::PathLeaf(target));
    message.explanation = code == kDestinationExists
        ? QStringLiteral("The folder already holds files of that name.")
        : QStringLiteral("The show did not take it (error %1).").arg(code);
    SystemHooks::ShowWindowMessage(message, this->window(), [](int) {});
}

void MVFileBrowserListBox::AskToReplace(const QVariant &userData)
{
    const QVariantList tag = userData.toList();
    const QString target = tag[2].toString();
    SystemHooks::Message question;
    question.icon = SystemHooks::MessageIcon::Caution;
    question.text = QStringLiteral("A file with the name \"%1\" already exists in \"%2\". Do you want to replace it?")
                        .arg(StringExtensions::PathLeaf(target), FolderOf(target));
    question.explanation = QStringLiteral("Replacing it overwrites its current contents.");
    question.buttons = QStringList { QStringLiteral("Replace"), QStringLiteral("Cancel") };
    question.cancelButton = 1;
    QPointer<MVFileBrowserListBox> self(this);
    // The answer can come when the list is gone, hence the QPointer; the tag is copied into the
    // function for that time.
    SystemHooks::ShowWindowMessage(question, window(), [self, tag](int answer) {
        if (!self)
            return;
        // Replace starts again at attempt 1, the plain name, now with overwriting allowed. Any
        // other answer removes the temporary file.
        if (answer == 0)
            self->NewStored(NewTag(tag[1].toString(), tag[2].toString(), 1, true));
        else
            self->DropTemporary(tag);
    });
}

// The added file's own name goes; the show's folder is as it was.
void MVFileBrowserListBox::DropTemporary(const QVariant &userData)
{
    // With empty user data the answer, good or bad, starts no listing and no retry.
    if (EditorHost *window = editorWindow())
        window->RequestDeletePath(userData.toList()[1].toString(), this, QVariant());
}

void MVFileBrowserListBox::DoDelete()
{
    const MVFileBrowserRowDataRef data = rowData(selectedRow());
    if (!data)
        return;
    // Copied now: the selection or the rows can change while the question is open.
    const QString target = data->path;
    QPointer<MVFileBrowserListBox> self(this);
    const auto remove = [self, target] {
        if (!self)
            return;
        // The parent folder goes along as user data and is listed again on success: "cues/a/" when
        // "cues/a/x.wav" is deleted.
        if (EditorHost *window = self->editorWindow())
            window->RequestDeletePath(target, self, FolderOf(target));
    };
    if (ModifierKeyDetector::OptionKeyDown()) {
        remove();
        return;
    }
    SystemHooks::Message question;
    question.icon = SystemHooks::MessageIcon::Stop;
    // Folder rows keep their path with a trailing slash, so the path alone tells the kind.
    question.text = QStringLiteral("Do you want to delete the ")
        + (target.endsWith(QLatin1Char('/')) ? QStringLiteral("directory ") : QStringLiteral("file "))
        + QLatin1Char('"') + StringExtensions::PathLeaf(target) + QStringLiteral("\"?");
    question.explanation = QStringLiteral("This operation cannot be undone.");
    question.buttons = QStringList { QStringLiteral("Delete"), QStringLiteral("Cancel") };
    question.cancelButton = 1;
    SystemHooks::ShowWindowMessage(question, window(), [remove](int answer) {
        if (answer == 0)
            remove();
    });
}

void MVFileBrowserListBox::DoUploadFiles(const QString &destination, const QStringList &files)
{
    // The upload window writes past the window's file requests: an archive's
    // show is changed from its first file on, even when it ends early or is cancelled.
    EditorHost *host = editorWindow();
    if (host && !host->bundlePath().isEmpty())
        host->MarkChanged();
    QPointer<MVFileBrowserListBox> self(this);
    // The paths these callbacks get include the show's folder, which RelativeToShow takes off.
    EditorHooks::UploadCallbacks callbacks;
    callbacks.collapseRow = [self](const QString &uploadPath) {
        if (self)
            self->HandleCollapseRowForPath(uploadPath);
    };
    callbacks.finished = [self](const QString &uploadPath) {
        if (self)
            self->HandleUploadFinished(uploadPath);
    };
    EditorHooks::UploadFiles(window(), morvantis(), destination, files, callbacks);
}

// The upload window's path less the show's folder.
QString MVFileBrowserListBox::RelativeToShow(const QString &uploadPath) const
{
    QString relative = uploadPath;
    const QString root = ShowRoot();
    // With root "shows/A/", "shows/A/cues/b/" becomes "cues/b/". Case is ignored, and a path
    // without the root stays as it is; so does any path when no window gives a root.
    const qsizetype at = relative.indexOf(root, 0, Qt::CaseInsensitive);
    if (at >= 0)
        relative.remove(at, root.size());
    return relative;
}

void MVFileBrowserListBox::HandleCollapseRowForPath(const QString &uploadPath)
{
    const int row = RowWithPath(RelativeToShow(uploadPath));
    // Opening the row again then starts a new listing.
    if (row >= 0)
        setRowExpanded(row, false);
}

void MVFileBrowserListBox::HandleUploadFinished(const QString &uploadPath)
{
    RefreshListing(RelativeToShow(uploadPath));
}

void MVFileBrowserListBox::SendListCaption()
{
    const MVFileBrowserRowDataRef data = rowData(selectedRow());
    emit UpdateListCaption(data ? QStringLiteral("/show/") + data->path : QString());
}

// ---- keys, painting, drops

bool MVFileBrowserListBox::KeyDown(const QString &key)
{
    // Backspace. It is taken even with nothing selected and not passed to the base class.
    if (key == QChar(8)) {
        if (selectedRow() >= 0)
            DoDelete();
        return true;
    }
    return SuperListBox::KeyDown(key);
}

bool MVFileBrowserListBox::PaintCellText(QPainter *g, int row, int column, int x, int y, bool drag)
{
    if (column != 0 || drag)
        return false;
    const MVFileBrowserRowDataRef data = rowData(row);
    if (!data)
        return false;
    // Frames the folder a drag would drop into, as set by dragMoveEvent. The rectangle is inset by
    // 1 on each side, hence the width and height less 2.
    if (row == mDragOverRow) {
        g->save();
        g->setPen(QPen(palette().color(QPalette::Highlight), 2));
        g->setBrush(Qt::NoBrush);
        g->drawRoundedRect(QRectF(1, 1, CellRect(row, 0).width() - 2, CellRect(row, 0).height() - 2), 5, 5);
        g->restore();
    }
    const QPixmap picture = Pictures::Get(data->isDirectory ? QStringLiteral("File_Folder")
                                                             : QStringLiteral("File_Document"),
                                          this);
    // Past the triangle of a folder row, at every depth alike.
    const int left = qMax(x, RowDepth(row) * 16 + 14);
    // At depth 2 left is at least 46, so the picture stands at 49 or beyond and the name at 70 or
    // beyond.
    g->drawPixmap(left + 3, 1, picture);
    g->drawText(left + 24, y, CellText(row, 0));
    return true;
}

void MVFileBrowserListBox::AcceptDropTypes()
{
    mDropTypes = MVFileBrowserDropTypes::All();
    setAcceptDrops(true);
    // Drag events of a scroll area arrive through its viewport, so that has to accept them too.
    viewport()->setAcceptDrops(true);
}

void MVFileBrowserListBox::SetDragOverRow(qint64 row)
{
    // Move events repeat over one row; nothing is painted again until the row changes. -1 stands
    // for no row.
    if (row == mDragOverRow)
        return;
    const qint64 old = mDragOverRow;
    mDragOverRow = row;
    for (qint64 changed : { old, row })
        if (changed >= 0)
            viewport()->update(CellRect(int(changed), 0));
}

void MVFileBrowserListBox::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag not accepted here gets no move or drop events.
    if (DroppedFiles(event->mimeData()).isEmpty())
        return;
    event->acceptProposedAction();
}

void MVFileBrowserListBox::dragMoveEvent(QDragMoveEvent *event)
{
    if (DroppedFiles(event->mimeData()).isEmpty())
        return;
    const int row = RowFromY(event->position().toPoint().y());
    // Null when the pointer is over no row; the drop then goes to the root folder.
    const MVFileBrowserRowDataRef data = rowData(row);
    // A folder row itself, the folder of a file row, none for the root's files.
    SetDragOverRow(data ? ParentRowForPath(StringExtensions::PathDir(data->path)) : -1);
    event->acceptProposedAction();
}

void MVFileBrowserListBox::dropEvent(QDropEvent *event)
{
    const QStringList files = DroppedFiles(event->mimeData());
    // Read before SetDragOverRow(-1) clears it. The folder framed during the drag decides, not the
    // row under the pointer.
    const MVFileBrowserRowDataRef target = mDragOverRow >= 0 ? rowData(int(mDragOverRow)) : nullptr;
    // The upload takes the path with the show's folder in front: "shows/A/" and a drop on
    // "cues/b/" give "shows/A/cues/b/".
    const QString destination = ShowRoot() + (target ? StringExtensions::PathDir(target->path) : path);
    SetDragOverRow(-1);
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    DoUploadFiles(destination, files);
}
