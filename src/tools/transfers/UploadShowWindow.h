// Uploads a local show folder into "shows/" of a show controller, one entry at
// a time over the device's file channel: the folder, its files, then each
// subfolder. A lost connection (102) repeats an entry at most three times, a
// second apart; an existing show on the device (405) is never overwritten.
// Cancel waits for the request in flight and then asks the device to delete
// the partly uploaded show; after any stop it closes at once, sending that
// command first when this window created the show folder.
#pragma once

#include "tools/transfers/TransferWindow.h"
#include "transport/http/MVHTTPListener.h"
#include "transport/webdav/MVWebDAVListener.h"

#include <QPointer>
#include <QStringList>

class Morvantis;

class UploadShowWindow : public TransferWindow, public MVWebDAVListener, public MVHTTPListener
{
    Q_OBJECT

public:
    UploadShowWindow(Morvantis *morvantis, const QString &folder, QWidget *parent = nullptr);
    ~UploadShowWindow() override;

    void setRetryDelay(int milliseconds) { mRetryDelayMs = milliseconds; }
    const QStringList &uploadQueue() const { return mUploadQueue; }

    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64 size, bool isFolder,
                                   const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;
    void FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData) override;
    void HTTP_ReceiveResponse(const QByteArray &reply, qint64 requestType, const QVariant &userData,
                              qint64 errorCode) override;

signals:
    void NotifyUploadFinished(UploadShowWindow *sender, const QString &folder, Morvantis *morvantis);

protected:
    void Event_Opening() override;
    void CancelButton_Pressed() override;

private:
    void AddDirectoryToQueue(const QString &path);
    void UploadNextQueueItem();
    void UploadPath(const QString &localPath);
    QString RemotePath(const QString &localPath) const;
    void Stop(const QString &text, bool red);
    void SendDeleteAndClose(int periodMs);
    bool SendDelete();

    QPointer<Morvantis> mMorvantis;
    QString mSrcFolder;
    QString mShowName;
    QString mSrcParentPath;
    QStringList mUploadQueue;
    qint64 mUploadItemCount = 0;
    QString mUploadQueueHead; // the show folder's own entry
    QString mCurrent; // the local entry of the request in flight
    int mRetries = 0;
    int mRetryDelayMs = 1000;
    bool mCancelling = false;
    bool mStopped = false; // nothing is in flight and nothing more is sent
    bool mCreatedShowFolder = false;
};
