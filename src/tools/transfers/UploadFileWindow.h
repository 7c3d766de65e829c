// Uploads files and folders dropped on the device file browser into one
// folder of a show controller's card or of an offline show, one request at a
// time: each dropped folder with everything in it (names beginning with "."
// inside it left out), each entry placed relative to its own dropped item's
// parent. A folder that exists already is filled, never replaced; failures
// are counted and the upload ends "Done, with N errors" in red.
#pragma once

#include "tools/transfers/TransferWindow.h"
#include "transport/webdav/MVWebDAVListener.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class Morvantis;

class UploadFileWindow : public TransferWindow, public MVWebDAVListener
{
    Q_OBJECT

public:
    UploadFileWindow(Morvantis *morvantis, const QString &destinationPath, const QStringList &items,
                     QWidget *parent = nullptr);
    ~UploadFileWindow() override;

    struct Entry
    {
        QString path; // the native path; a folder's ends with "/"
        QString parent; // the folder holding its dropped item, ending with "/"
    };
    const QList<Entry> &uploadQueue() const { return mUploadQueue; }
    qint64 errorCount() const { return mErrorCount; }

    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64 size, bool isFolder,
                                   const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;
    void FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData) override;

signals:
    // A device folder whose row the browser should collapse.
    void CollapseRowForPath(UploadFileWindow *sender, const QString &path);
    // The destination folder, 1000 ms after the last entry, just before the window closes.
    void NotifyUploadFinished(UploadFileWindow *sender, const QString &path);

protected:
    void Event_Opening() override;
    void CancelButton_Pressed() override;

private:
    void AddDirectoryToQueue(const QString &path, const QString &parent);
    void AddFileToQueue(const QString &path, const QString &parent);
    void UploadNextQueueItem();
    void UploadPath(const Entry &entry);
    void CountError(const QString &text);
    QString DestinationPath(const Entry &entry) const;

    QPointer<Morvantis> mMorvantis;
    QString mDstPath;
    QStringList mSrcItems;
    QList<Entry> mUploadQueue;
    qint64 mUploadItemCount = 0;
    qint64 mErrorCount = 0;
    bool mTerminate = false;
    bool mFolderRequest = false;
};
