// Uploads one show archive to a show controller as the body of one POST to
// upload.cgi, streamed from the file on a connection of the window's own (the
// program's own HTTP socket, without an owner: no pool, no credentials), and
// follows the controller's processing through the reply's "[Done]" and
// "[Error]" markers. Only a complete reply with status 200 and no "[Error]"
// counts as success: then, a second later, NotifyUploadFinished and the window
// closes; any other end leaves the red reason and Close.
#pragma once

#include "tools/transfers/TransferWindow.h"
#include "transport/webdav/MVWebDAVListener.h"
#include "transport/webdav/MVWebDAVSink.h"

#include <QElapsedTimer>
#include <QPointer>

class Morvantis;
class MVWebDAVSocket;

class UploadBundleWindow : public TransferWindow, public MVWebDAVListener, public MVWebDAVSink
{
    Q_OBJECT

public:
    UploadBundleWindow(Morvantis *morvantis, const QString &archive, QWidget *parent = nullptr);
    ~UploadBundleWindow() override;

    // How long the connection may stay silent (60 s unless a test shortens it).
    void setTransferTimeout(int milliseconds) { mTimeoutMs = milliseconds; }

signals:
    void NotifyUploadFinished(UploadBundleWindow *sender, const QString &archive, Morvantis *morvantis);

protected:
    void Event_Opening() override;
    void CancelButton_Pressed() override;

private:
    void StartUpload();
    void SendingProgressed(qint64 sent);
    void ContentReceived();
    void Failed(const QString &text);
    void StopTransfer();

    // The connection's answers (public bases, so that the socket can watch this window go).
    bool Begin(qint64 size) override;
    bool Append(QByteArrayView piece) override;
    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;
    void FILE_ReceiveDirectoryItem(const QString &, const QDateTime &, qint64, bool,
                                   const QVariant &) override
    { }
    void FILE_ReceiveObjectData(const QVariant &, const QVariant &) override { }

    QPointer<Morvantis> mMorvantis;
    QString mSrcItem;
    QString mShowName;
    qint64 mUploadLength = 0;
    int mTimeoutMs = 60000;
    bool mCancelClose = false;
    bool mRefused = false;
    bool mHeadersSeen = false;
    QPointer<MVWebDAVSocket> mConnection;
    // When the sending progress was last shown.
    QElapsedTimer mShownAt;
};
