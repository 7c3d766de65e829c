// Downloads one show of a show controller as a show archive ("<show>.mv2") into
// a chosen folder: one GET of download.cgi on a connection of the window's own,
// the body written through the one atomic writer and committed only when the
// whole reply came with status 200, so an archive already there stays as it was
// after a refusal, a cut, a failed write or Cancel.
#pragma once

#include "tools/transfers/TransferWindow.h"

#include <QByteArray>
#include <QPointer>
#include <memory>

class Morvantis;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
namespace FileExtensions {
class AtomicFileWriter;
}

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
    bool mStopped = false;
    QNetworkAccessManager *mManager;
    QPointer<QNetworkReply> mConnection;
    QTimer *mRefresh;
    std::unique_ptr<FileExtensions::AtomicFileWriter> mWriter;
    QByteArray mChunk; // the one buffer each piece passes through on its way to the file
};
