#include "tools/transfers/UploadBundleWindow.h"

#include "common/text/StringExtensions.h"
#include "common/values/Variant.h"
#include "controls/buttons/SuperPushButton.h"
#include "device/controller/Morvantis.h"
#include "tools/transfers/TransferFormat.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressBar>

namespace {

constexpr int kProgressRefreshMs = 250;

} // namespace

UploadBundleWindow::UploadBundleWindow(Morvantis *morvantis, const QString &archive, QWidget *parent)
    : TransferWindow(QStringLiteral("Upload Show"), QStringLiteral("Uploading Show"), QStringLiteral("Uploading…"),
                     parent)
    , mMorvantis(morvantis)
    , mSrcItem(archive)
    , mShowName(StringExtensions::PathFileNoExtension(QFileInfo(archive).fileName()))
    , mManager(new QNetworkAccessManager(this))
{
    qRegisterMetaType<Morvantis *>();
    TitleLabel()->setText(QStringLiteral("Uploading ") + mShowName);
}

UploadBundleWindow::~UploadBundleWindow()
{
    StopTransfer();
}

void UploadBundleWindow::Event_Opening()
{
    StartUpload();
}

void UploadBundleWindow::StartUpload()
{
    mBody = new QFile(mSrcItem, this);
    const QUrl base = Device::WebPageUrl(mMorvantis ? Variant::ToString(mMorvantis->ipAddress->value()) : QString());
    if (!mBody->open(QIODevice::ReadOnly) || base.isEmpty()) {
        AddProgress(QStringLiteral("Could not upload file"));
        SetProgressRed();
        return;
    }
    mUploadLength = mBody->size();
    AddProgress(QStringLiteral("Starting upload of \"") + mShowName + QStringLiteral("\" to '")
                + Variant::ToString(mMorvantis->deviceName->value()) + QStringLiteral("'."));
    QUrl url = base;
    url.setPath(QStringLiteral("/upload.cgi"));
    QNetworkRequest request(url);
    request.setTransferTimeout(mTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-morvantis-package"));
    request.setHeader(QNetworkRequest::ContentLengthHeader, mUploadLength);
    request.setRawHeader("User-Agent", "Morvantis Vavazi");
    request.setRawHeader("Content-Disposition",
                         "attachment; filename=\"" + QFileInfo(mSrcItem).fileName().toUtf8() + '"');
    request.setRawHeader("Accept-Encoding", "identity");
    // The body streams from the file: an archive of any size costs no more memory.
    mConnection = mManager->post(request, mBody);
    connect(mConnection, &QNetworkReply::uploadProgress, this,
            [this](qint64 sent, qint64) { SendingProgressed(sent); });
    connect(mConnection, &QNetworkReply::metaDataChanged, this, &UploadBundleWindow::HeadersReceived);
    connect(mConnection, &QNetworkReply::readyRead, this, &UploadBundleWindow::ReceivingProgressed);
    connect(mConnection, &QNetworkReply::finished, this, &UploadBundleWindow::ContentReceived);
}

void UploadBundleWindow::SendingProgressed(qint64 sent)
{
    if (isClosed() || !mConnection || mHeadersSeen)
        return;
    // Told of every 16 KiB sent: the text and the bar change a few times a
    // second, the end at once, so the main thread keeps up with the socket.
    if (sent < mUploadLength && mShownAt.isValid() && mShownAt.elapsed() < kProgressRefreshMs)
        return;
    mShownAt.start();
    if (sent >= mUploadLength) {
        AddProgress(QStringLiteral("Processing show file..."));
        ProgressIndicator()->setValue(70);
        return;
    }
    const double fraction = mUploadLength > 0 ? double(sent) / double(mUploadLength) : 0.0;
    AddProgress(QStringLiteral("Uploaded ") + TransferFormat::Kilobytes(sent) + QStringLiteral("K (")
                + TransferFormat::OptionalDigits(fraction * 100.0) + QStringLiteral("%)"));
    ProgressIndicator()->setValue(int(70.0 * fraction));
}

void UploadBundleWindow::HeadersReceived()
{
    if (isClosed() || !mConnection || mHeadersSeen)
        return;
    mHeadersSeen = true;
    if (!mRefused)
        AddProgress(QStringLiteral("Processing"));
}

void UploadBundleWindow::ReceivingProgressed()
{
    // A reply the time-out aborted is closed: nothing is left to read.
    if (isClosed() || !mConnection || !mConnection->isOpen())
        return;
    const QByteArray piece = mConnection->readAll();
    if (piece.isEmpty() || mRefused)
        return;
    const QString text = QString::fromUtf8(piece);
    if (text.contains(QLatin1String("[Done]"), Qt::CaseInsensitive)) {
        AddProgress(QStringLiteral("Finished processing"));
        ProgressIndicator()->setValue(100);
    } else if (text.contains(QLatin1String("[Error]"), Qt::CaseInsensitive)) {
        // The controller could not take the archive: that stays the verdict.
        mRefused = true;
        AddProgress(QStringLiteral("An error occurred while uploading data"));
        SetProgressRed();
        SwitchCancelToClose();
        mCancelClose = true;
    } else {
        AddProgress(ProgressLabel()->text() + QLatin1Char('.'));
    }
}

void UploadBundleWindow::ContentReceived()
{
    if (isClosed() || !mConnection)
        return;
    ReceivingProgressed();
    QNetworkReply *reply = mConnection;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    const QString reason = reply->errorString();
    const QString phrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    StopTransfer();
    if (status == 0 && error != QNetworkReply::NoError) {
        Failed(QStringLiteral("An error %1 occurred (%2)").arg(int(error)).arg(reason));
        return;
    }
    if (mRefused)
        return;
    if (status != 200) {
        Failed(QStringLiteral("The device refused the show: status %1 %2").arg(status).arg(phrase).trimmed());
        return;
    }
    if (error != QNetworkReply::NoError) {
        Failed(QStringLiteral("An error %1 occurred (%2)").arg(int(error)).arg(reason));
        return;
    }
    AddProgress(QStringLiteral("Upload complete"));
    SwitchCancelToClose();
    mCancelClose = true;
    CancelButton()->setEnabled(false);
    StartCloseTimer(1000, [this] {
        emit NotifyUploadFinished(this, mSrcItem, mMorvantis);
        CloseWindow();
    });
}

void UploadBundleWindow::Failed(const QString &text)
{
    AddProgress(text);
    SetProgressRed();
    SwitchCancelToClose();
    mCancelClose = true;
}

void UploadBundleWindow::StopTransfer()
{
    DropReply(mConnection);
}

void UploadBundleWindow::CancelButton_Pressed()
{
    // Cancel or Close: a request still under way is dropped, and no event.
    StopTransfer();
    CloseWindow();
}
