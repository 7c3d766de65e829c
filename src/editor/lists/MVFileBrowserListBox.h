// One folder of the show as a tree of files and folders (name, size, kind and
// date), opened in place; adds a file from the computer, uploads files dropped
// from the desktop through the upload window and deletes the selected entry
// after a question. It never reads a device file. Listings follow the resource
// list's rules: the end at an empty name without the folder flag, a generation
// per listed folder, a missing folder made and listed at once, and a failed
// listing ends with Loading(false) and ListingFailed.
#pragma once

#include "controls/lists/SuperListBox.h"
#include "editor/EditorHost.h"
#include "editor/lists/MVFileBrowserRowData.h"
#include "transport/webdav/MVWebDAVListener.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <map>
#include <vector>

class QMimeData;

class MVFileBrowserListBox : public SuperListBox, public MVWebDAVListener, public MVController
{
    Q_OBJECT

public:
    explicit MVFileBrowserListBox(QWidget *parent = nullptr);
    ~MVFileBrowserListBox() override;

    // The root folder relative to the show, ending in "/" ("web/").
    QString path;
    // An added file whose name is taken asks whether to replace that file
    // instead of taking the next free name.
    bool askBeforeReplacing = false;

    Morvantis *morvantis() const override;
    void setMorvantis(Morvantis *morvantis) override;
    EditorHost *editorWindow() const override;
    void setEditorWindow(EditorHost *window) override;

    virtual void RefreshListing(const QString &folder, qint64 unused = -1);
    virtual void AddItemWithPath(const QString &entryPath, const QDateTime &modified, qint64 size, bool isFolder);
    void DeleteUnvisitedRows(const QString &folder);
    void UnvisitAllRows();
    virtual int RowWithPath(const QString &entryPath);
    virtual int ParentRowForPath(const QString &entryPath);
    virtual MVFileBrowserRowDataRef rowData(int row);
    virtual void setRowData(int row, const MVFileBrowserRowDataRef &data);
    virtual void RefreshRow(int row);
    virtual void RefreshRowWithPath(const QString &entryPath);
    // Adds a file chosen on the computer to the root folder, never over a file
    // of that name unasked: it takes the next free name ("bell 2.wav"), or
    // with askBeforeReplacing asks whether to replace that file.
    virtual void DoNew();
    virtual void DoDelete();
    void DoUploadFiles(const QString &destination, const QStringList &files);
    virtual void HandleCollapseRowForPath(const QString &uploadPath);
    virtual void HandleUploadFinished(const QString &uploadPath);
    // Raises UpdateListCaption for the selected row.
    void SendListCaption();
    qint64 dragOverRow() const { return mDragOverRow; }

    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64 size, bool isFolder,
                                   const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;
    void FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData) override;

signals:
    void DirectoryUpdated();
    void Loading(bool isLoading);
    void ListingFailed(qint64 code);
    // "/show/" + the selected row's path; empty without a selection.
    void UpdateListCaption(const QString &caption);

protected:
    bool KeyDown(const QString &key) override;
    bool PaintCellText(QPainter *g, int row, int column, int x, int y, bool drag) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void StartListing(const QString &folder);
    void EndListing(const QString &folder);
    void FailListing(const QString &folder, qint64 code);
    bool IsCurrentListing(const QVariant &userData) const;
    void UnvisitFolder(const QString &folder);
    QList<int> EntryRows(const QString &folder);
    void ShiftIndex(int first, int count);
    void Row_Expanding(int row);
    void ToggleSelected();
    void SetDragOverRow(qint64 row);
    // Declared when the list opens: the drop types it takes from then on.
    void AcceptDropTypes();
    QStringList DroppedFiles(const QMimeData *data) const;
    void NewStored(const QVariant &userData);
    void NewMoveFailed(qint64 code, const QVariant &userData);
    void AskToReplace(const QVariant &userData);
    void DropTemporary(const QVariant &userData);
    QString ShowRoot() const;
    QString RelativeToShow(const QString &uploadPath) const;
    void InsertPending(const QString &folder);
    static QStringList CellsFor(const MVFileBrowserRowData &data);

    QPointer<QObject> mMorvantis;
    QPointer<QObject> mEditorWindow;
    qint64 mDragOverRow = -1;
    QString mDropTypes;
    QHash<QString, quint64> mGenerations;
    quint64 mNextGeneration = 0;
    bool mSortPending = false;
    QHash<QString, int> mIndex;
    bool mIndexValid = false;
    // New entries of each running listing, by folder.
    struct PendingRows
    {
        std::vector<MVFileBrowserRowDataRef> rows;
        QSet<QString> paths;
    };
    std::map<QString, PendingRows> mPending;
};
