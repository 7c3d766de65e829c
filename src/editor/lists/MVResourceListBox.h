// The list of one show folder as one row per record file, identified by the
// number that names the file. A refresh lists the folder through the editor
// window and marks and sweeps the rows; records are loaded lazily, one at a
// time, for rows whose file is new or changed. The owner panel decides which
// files belong, which record a row holds and what its cells show (handlers).
// With showHierarchical, sub-folders become expandable category rows.
//
// Listing rules: a listing ends at the entry with an empty name and no folder
// flag; each listing carries a generation in its user data, so entries of a
// superseded listing are ignored; a failed listing ends without a sweep
// (Loading(false), ListingFailed). The owner answers each record load with
// RowLoaded or RowLoadFailed, then calls RequestNextDirtyRow again.
#pragma once

#include "controls/actions/CommandTarget.h"
#include "editor/EditorHost.h"
#include "editor/lists/MVFileListbox.h"
#include "editor/lists/MVResourceListRowData.h"
#include "transport/webdav/MVWebDAVListener.h"

#include <QHash>
#include <QSet>

class MVResourceListBox : public MVFileListbox,
                          public MVWebDAVListener,
                          public MVController,
                          public CommandTarget
{
    Q_OBJECT

public:
    explicit MVResourceListBox(QWidget *parent = nullptr);
    ~MVResourceListBox() override;

    // --- design properties
    QString className;
    // The kind (resType) of the list's records: every number check (a move,
    // a copy, a paste, a duplicate) looks for rows of this kind.
    qint64 resourceType = 0;
    int columnToSort = 0;
    // A column whose text the owner sets itself (a live column): a refresh of the row leaves it.
    int ownerTextColumn = -1;
    QString resourceName;
    // The word of the paste question's "… or paste as a new …?"; empty:
    // resourceName in lower case.
    QString pasteAsNewName;
    QString selectCategoryAfterRefresh;
    qint64 selectIDAfterRefresh = -1;
    bool showHierarchical = false;

    // --- MVController
    Morvantis *morvantis() const override { return MVFileListbox::morvantis(); }
    void setMorvantis(Morvantis *morvantis) override { MVFileListbox::setMorvantis(morvantis); }
    EditorHost *editorWindow() const override;
    void setEditorWindow(EditorHost *window) override;

    // --- listing and loading
    void RefreshListing(qint64 selectID);
    // A listing is on its way: the rows are not all in yet.
    bool listing() const { return !mGenerations.isEmpty(); }
    // Asks the editor window to load the next dirty row's record for listener;
    // false (and Loading(false)) when none is left.
    bool RequestNextDirtyRow(MVWebDAVListener *listener);
    // The owner's answers to a load: the row is filled (a clone kept for
    // Revert), or marked with a warning and no longer dirty.
    void RowLoaded(const ResourcePtr &res);
    void RowLoadFailed(const ResourcePtr &res, qint64 code);
    void AddResourceWithID(qint64 id, const ResourcePtr &res, const QString &category, qint64 resType,
                           const QDateTime &modified);
    // A listing's rows it did not list go; when the chosen row is among them
    // none stays chosen and UserChanged follows, so the owner's page empties.
    void DeleteUnvisitedRows(const QString &category);
    void UnvisitAllRows();
    void RemoveNilRows();
    // The shown row leaves: no row stays chosen, now or after the next refresh,
    // since the selection would move on to a neighbour whose record nobody shows.
    void RemoveShownRow(int row);
    // The row that holds data; -1 when it is gone.
    int RowOfData(const MVResourceListRowDataRef &data);
    void RefreshRow(int row, bool sortColumnOnly);
    void RefreshRowWithResource(const ResourcePtr &res, bool sortColumnOnly);
    // The owner's text of a cell (its GetCellText event); empty without a handler.
    virtual QString GetCellText(const ResourcePtr &res, int column);

    // --- rows
    MVResourceListRowDataRef rowData(int row);
    void setRowData(int row, const MVResourceListRowDataRef &data);
    int RowWithID(qint64 id, const QString &category, qint64 resType);
    int RowWithResource(const ResourcePtr &res);
    int RowWithResourceItem(const ResourcePtr &res, const QString &category);
    void SelectRowWithID(qint64 id);
    // Chooses the row that holds data as the user would (UserChanged); a row
    // whose record went over to another row is found by its record, and a
    // row gone leaves none chosen.
    void ChooseRow(const MVResourceListRowDataRef &data);
    // A selection of the row holding `from` moves to the row holding `to`: its
    // record went over to that row. Like any selection set in code it raises
    // no UserChanged (the list raises that only inside the user's press or key).
    void MoveSelection(const MVResourceListRowDataRef &from, const MVResourceListRowDataRef &to);

    // --- categories (showHierarchical)
    void AddCategory(const QString &name, const ResourcePtr &res);
    void RefreshCategoryListing(const QString &categoryPath, qint64 selectID, const QString &category);
    int RowWithCategory(const QString &name);
    int RowWithName(const QString &name);
    int RowCountFolders();
    void SelectCategoryWithID(qint64 id);
    void SelectRowWithIDAndCategory(qint64 id, const QString &category);

    // --- clipboard: Copy and Cut load a record that is not loaded yet first;
    // Paste offers every record to the owner's PasteResource; the list's own
    // paste takes only resources of className.
    bool CopyResource(bool cut);
    // Asks before replacing a taken number; done runs when the resource is dealt with.
    void PasteResource(ResourcePtr res, std::function<void()> done = {});
    // Hears the store of a pasted record; none: the list, which lists again.
    MVWebDAVListener *pasteListener = nullptr;
    qint64 HighestID(const QString &category);
    // done hears true when writing over the number is fine (free, or "Overwrite").
    void VerifyResourceCopy(qint64 id, const QString &sourceText, const QString &targetText,
                            const QString &category, std::function<void(bool)> done);
    void VerifyResourceMove(const ResourcePtr &res, const QString &sourceText, const QString &targetText,
                            const QString &category, std::function<void(bool)> done);

    // --- CommandTarget: the Edit menu's Copy, Cut and Paste
    bool HandlesCommand(const QString &name) const override;
    bool RunCommand(const QString &name, int index) override;
    void MenuBarSelected() override;

    // --- MVWebDAVListener
    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64 size, bool isFolder,
                                   const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;
    void FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData) override;

    // Answers of the owner's events, for a panel that places the list.
    struct ResourceHandlers
    {
        std::function<bool(const QString &path)> ValidateFilePath;
        std::function<qint64(const QString &path)> ResTypeFromPath;
        std::function<ResourcePtr(qint64 id, qint64 resType)> MakeNewResource;
        std::function<QString(const ResourcePtr &res, int column)> GetCellText;
        // The typed key a cell sorts by (a number by its value); none: its text.
        std::function<QVariant(const ResourcePtr &res, int column)> GetSortKey;
        std::function<bool(const ResourcePtr &res)> IsResourceUnsaved;
        std::function<ResourcePtr(const QString &category)> MakeNewCategoryResource;
        // May change or replace the resource; true: the owner has dealt with it.
        std::function<bool(ResourcePtr &res)> PasteResource;
        // True: the owner has set the Edit items itself.
        std::function<bool()> EnableMenuItems;
    } resourceHandlers;

signals:
    void Loading(bool isLoading);
    void DirectoryUpdated();
    // A listing failed (the code of its answer); the rows stay as they were.
    void ListingFailed(qint64 code);
    // Backspace or forward Delete.
    void DeleteSelectedItems();

protected:
    virtual bool ValidateFilePath(const QString &path);
    virtual qint64 ResTypeFromPath(const QString &path);
    virtual ResourcePtr MakeNewResource(qint64 id, qint64 resType);
    virtual bool IsResourceUnsaved(const ResourcePtr &res);
    virtual ResourcePtr MakeNewCategoryResource(const QString &category);
    virtual bool PasteResourceEvent(ResourcePtr &res);
    virtual bool EnableMenuItems();
    bool KeyDown(const QString &key) override;
    bool HandleEditCopy() override;
    bool HandleEditCut() override;
    bool HandleEditPaste() override;

private:
    // The row SelectRowWithID (or, inCategory, SelectRowWithIDAndCategory)
    // selects; -1 for none.
    int RowToSelect(qint64 id, const QString &category, bool inCategory);
    void HandleFileEntry(const QString &name, const QDateTime &modified);
    void HandleFolderEntry(const QString &name);
    void EndListing(const QVariant &userData);
    void FailListing(qint64 code);
    // Starts one listing of folder (empty: the list's own folder) under a new generation.
    void StartListing(const QString &folder);
    bool IsCurrentListing(const QVariant &userData) const;
    void UnvisitScope(const QString &category);
    void SortRows();
    void Row_Expanding(int row);
    QString RelativeName(const QString &name) const;
    QString DirectoryFor(const QString &category) const;
    const QPixmap &WarningBadge();
    void InvalidateIndex();
    void EnsureIndex();
    void IndexAppendedRow(int row);
    bool RowMatches(int row, qint64 id, const QString &category, qint64 resType);
    void FinishCopy(const ResourcePtr &res, qint64 id, bool cut);
    void CopyFailed(const ResourcePtr &res);
    // True when userData was a load that Copy or Cut waited for (the user is told).
    bool CopyLoadFailed(const QVariant &userData);
    void PasteNext(QList<ResourcePtr> queue);
    void AddAndStore(const ResourcePtr &res);
    void AskOverwrite(const QString &message, std::function<void(bool)> done);

    QPointer<QObject> mEditorWindow;
    bool mDoNoRefreshOnExpand = false;
    // The generation of the running listing of each folder ("" for the list's own).
    QHash<QString, quint64> mGenerations;
    quint64 mNextGeneration = 0;
    // Rows added while a listing delivers are sorted once, at its end.
    int mDeliveringListing = 0;
    bool mSortPending = false;
    QPixmap mWarningBadge;
    // Rows by number and by record, for listings and chains of thousands.
    QMultiHash<qint64, int> mIdIndex;
    QMultiHash<const Resource *, int> mResIndex;
    int mIndexedRows = 0;
    bool mIndexValid = false;
    int mDirtyScanStart = 0;
};
