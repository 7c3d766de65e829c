// Downloads one show of a show controller as a show archive ("<show>.mv2") into
// a chosen folder: one GET of download.cgi on a connection of the window's own,
// the body written through the one atomic writer and committed only when the
// whole reply came with status 200, the disk has it and it reads to its end as
// a show archive, so an archive already there stays as it was after a refusal,
// a cut (announced length or not), a failed write or Cancel.
#pragma once

#include "tools/transfers/TransferWindow.h"

#include "tools/transfers/FileDownload.h"

#include <QPointer>

class Morvantis;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

class DownloadBundleWindow : public TransferWindow
{
    Q_OBJECT

public:
    DownloadBundleWindow(Morvantis *morvantis, const QString &showPath, const QString &destinationFolder,
                         QWidget *parent = nullptr);
    ~DownloadBundleWindow() override;

    // The announced size (0: none) and name, for the window's tests.
    qint64 approxSize() const { return mApproxSize; }
    QString downloadName() const { return mDownloadName; }
    // Nothing received for this long ends the download (tests shorten it).
    static constexpr int kStallMs = 60000;
    void setStallTimeout(int milliseconds) { mStallMs = milliseconds; }
    // In place of the disk flush before the archive takes its name (tests: a slow or failing disk).
    void setFlush(FileDownload::Flush flush) { mFile->setFlush(std::move(flush)); }

signals:
    // The stored archive, 1000 ms after a complete download, just before the window closes.
    void NotifyDownloadFinished(DownloadBundleWindow *sender, const QString &file);

protected:
    void Event_Opening() override;
    void CancelButton_Pressed() override;

private:
    void StartDownload();
    void HeadersReceived();
    void ReceivingProgressed();
    void FileReceived();
    void Committed(bool ok, const QString &reason);
    void ProgressUpdater();
    void Failed(const QString &text);
    void StopTransfer();

    QPointer<Morvantis> mMorvantis;
    QString mShowName;
    QString mDstFolder;
    QString mDstFile;
    QString mDownloadName;
    qint64 mApproxSize = 0;
    qint64 mBytesReceived = 0;
    int mStatus = 0;
    int mStallMs = kStallMs;
    bool mStopped = false;
    QNetworkAccessManager *mManager;
    QPointer<QNetworkReply> mConnection;
    QTimer *mRefresh;
    FileDownload *mFile;
};
