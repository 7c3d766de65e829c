// The popup menu over the sub-folders of one show folder that the page and
// station menus share: one row per listed folder in ascending number, the row's
// tag its number, a row record held by its row (so the undefined entry the
// popup puts on top moves the records with their rows), a re-listing that
// marks and sweeps the rows, and lazy loading of the dirty rows for a listener
// that the owner names. A subclass reads a folder entry into a number and a
// record (FolderEntry). The listing rules are the resource list's: the end at
// an empty name without the folder flag, a generation per listing, and a
// failed listing ends with Loading(false) and ListingFailed.
#pragma once

#include "controls/SuperPopupMenu.h"
#include "editor/EditorHost.h"
#include "editor/lists/MVResourceListRowData.h"
#include "transport/webdav/MVWebDAVListener.h"

#include <QPointer>
#include <functional>

class MVResourceMenu : public SuperPopupMenu, public MVWebDAVListener, public MVController
{
    Q_OBJECT

public:
    explicit MVResourceMenu(QWidget *parent = nullptr);
    ~MVResourceMenu() override;

    // The listed folder relative to the show, with a trailing "/".
    QString path;
    qint64 selectIDAfterRefresh = -1;

    Morvantis *morvantis() const override;
    void setMorvantis(Morvantis *morvantis) override;
    EditorHost *editorWindow() const override;
    void setEditorWindow(EditorHost *window) override;

    virtual void RefreshListing(qint64 selectID);
    virtual void AddResourceWithID(qint64 id, const ResourcePtr &res, const QString &category, qint64 resType,
                                   const QDateTime &modified);
    virtual bool RequestNextDirtyRow(MVWebDAVListener *listener);
    // The owner's answers to a load, as in the resource list.
    void RowLoaded(const ResourcePtr &res);
    void RowLoadFailed(const ResourcePtr &res, qint64 code);
    virtual void RefreshRow(int row, bool loading);
    virtual void RefreshRowWithResource(const ResourcePtr &res, bool loading);
    virtual int RowWithID(qint64 id, const QString &category = {}, qint64 resType = 0);
    virtual int RowWithResource(const ResourcePtr &res);
    virtual ResourcePtr GetResourceByID(qint64 id);
    virtual qint64 HighestID();
    virtual MVResourceListRowDataRef SelectedRowData();
    virtual void SelectRowWithID(qint64 id);
    // None for a row outside the menu and for the undefined entry's two rows.
    virtual MVResourceListRowDataRef rowData(int row);
    virtual void setRowData(int row, const MVResourceListRowDataRef &data);
    // A row that stands for a folder: not the undefined entry or its separator.
    bool IsEntryRow(int row) const;
    int EntryCount() const;
    // Sorts the rows by number, keeping the selected one, without change events:
    // a renumbered row goes to its place.
    void SortByRowTagAt();
    // The lowest numbered entry; -1 when there is none.
    qint64 FirstID();
    virtual void DeleteRow(int row);
    virtual void RemoveAllRows();
    void UnvisitAllRows();
    void DeleteUnvisitedRows();
    int RowToInsertID(qint64 id);

    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64 size, bool isFolder,
                                   const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;
    void FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData) override;

    struct MenuHandlers
    {
        std::function<QString(const ResourcePtr &res)> GetRowText;
        std::function<bool(const ResourcePtr &res)> IsResourceUnsaved;
    } menuHandlers;

signals:
    void Loading(bool isLoading);
    void DirectoryUpdated();
    void ListingFailed(qint64 code);

protected:
    virtual QString GetRowText(const ResourcePtr &res);
    virtual bool IsResourceUnsaved(const ResourcePtr &res);
    // One listed folder: its name below path (no "/"), and the entry as listed.
    virtual void FolderEntry(const QString &folderName, const QString &entryPath) = 0;
    // The item data role of the row record.
    static constexpr int kRecordRole = Qt::UserRole + 1;

private:
    void InsertRowQuietly(int index, const QString &text, qint64 tag);
    void EndListing();
    void FailListing(qint64 code);

    QPointer<QObject> mMorvantis;
    QPointer<QObject> mEditorWindow;
    quint64 mGeneration = 0;
    bool mListing = false;
};
