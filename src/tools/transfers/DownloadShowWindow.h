// Copies a show folder of a show controller ("shows/Gala/") into a local
// folder, listing the device folders and fetching their files one at a time
// over the device's file channel; files before folders, folders breadth
// first. Each file comes over the file channel a piece at a time and reaches
// the disk as it arrives, the way the archive download's does (FileDownload);
// it takes its name only once all of it came and the disk has it. A listed path that would
// leave the destination is refused, and a lost connection (102) repeats a
// request at most three times, a second apart.
#pragma once

#include "tools/transfers/FileDownload.h"
#include "tools/transfers/TransferWindow.h"
#include "transport/webdav/MVWebDAVListener.h"
#include "transport/webdav/MVWebDAVSink.h"

#include <QPointer>
#include <QStringList>

class Morvantis;

class DownloadShowWindow : public TransferWindow, public MVWebDAVListener, public MVWebDAVSink
{
    Q_OBJECT

public:
    DownloadShowWindow(Morvantis *morvantis, const QString &showPath, const QString &destinationFolder,
                       QWidget *parent = nullptr);
    ~DownloadShowWindow() override;

    void setRetryDelay(int milliseconds) { mRetryDelayMs = milliseconds; }
    // In place of the disk flush before a file takes its name (tests).
    void setFlush(FileDownload::Flush flush) { mFile->setFlush(std::move(flush)); }

    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64 size, bool isFolder,
                                   const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;
    void FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData) override;
    bool Begin(qint64 size) override;
    bool Append(QByteArrayView piece) override;

signals:
    // The downloaded show folder, 1000 ms after the last file, just before the window closes.
    void NotifyDownloadFinished(DownloadShowWindow *sender, const QString &folder);

protected:
    void Event_Opening() override;
    void CancelButton_Pressed() override;

private:
    void DownloadDirectory(const QString &remotePath);
    void DownloadFile(const QString &remotePath);
    void FileCommitted(bool ok, const QString &reason);
    void Retry(const QString &remotePath);
    void DropFileRequest();
    void DownloadNextQueueItem();
    void UpdateProgressBar(const QString &remotePath);
    bool VisitDirectory(const QString &remotePath);
    // The local path of a listed path, or none when it would leave the destination.
    QString LocalPath(const QString &remotePath) const;
    void Stop(const QString &text);
    void StopUnwritten(const QString &reason);

    QPointer<Morvantis> mMorvantis;
    FileDownload *mFile;
    QString mFileRemote; // the file under way
    QString mFileLocal;
    QString mShowPath;
    QString mShowName;
    QString mDstFolder;
    QString mDstPath;
    QStringList mFileQueue;
    QStringList mDirectoryQueue;
    QStringList mTopLevelItems;
    bool mTopLevel = true;
    bool mTerminate = false;
    bool mStopped = false;
    // A file's request is under way: its body has not all come yet.
    bool mFetching = false;
    int mRetries = 0;
    int mRetryDelayMs = 1000;
};
