// Uploads one show archive to a show controller as the body of one POST to
// upload.cgi, streamed from the file on a connection of the window's own, and
// follows the controller's processing through the reply's "[Done]" and
// "[Error]" markers. Only a complete reply with status 200 and no "[Error]"
// counts as success: then, a second later, NotifyUploadFinished and the window
// closes; any other end leaves the red reason and Close.
#pragma once

#include "tools/transfers/TransferWindow.h"

#include <QElapsedTimer>
#include <QPointer>

class Morvantis;
class QFile;
class QNetworkAccessManager;
class QNetworkReply;

class UploadBundleWindow : public TransferWindow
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
    void HeadersReceived();
    void ReceivingProgressed();
    void ContentReceived();
    void Failed(const QString &text);
    void StopTransfer();

    QPointer<Morvantis> mMorvantis;
    QString mSrcItem;
    QString mShowName;
    qint64 mUploadLength = 0;
    int mTimeoutMs = 60000;
    bool mCancelClose = false;
    bool mRefused = false;
    bool mHeadersSeen = false;
    QNetworkAccessManager *mManager;
    QPointer<QNetworkReply> mConnection;
    QFile *mBody = nullptr;
    // When the sending progress was last shown.
    QElapsedTimer mShownAt;
};
