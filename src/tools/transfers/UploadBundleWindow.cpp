/*
 * Posts the archive and turns the connection's callbacks into progress text and bar positions. The
 * first show runs StartUpload; SendingProgressed then moves the bar from 0 to 70, Begin hands the
 * line over to the reply, and Append looks for the markers in its pieces. FILE_ReceiveACK or
 * FILE_ReceiveError ends the transfer. A null mConnection means that no transfer is under way, and
 * these callbacks then do nothing, so whoever ends the transfer clears it first.
 */
#include "tools/transfers/UploadBundleWindow.h"

#include "common/files/FileExtensions.h"
#include "common/text/StringExtensions.h"
#include "common/values/Variant.h"
#include "controls/buttons/SuperPushButton.h"
#include "device/controller/Morvantis.h"
#include "tools/transfers/TransferFormat.h"
#include "transport/webdav/MVWebDAVSocket.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>

namespace {

constexpr int kProgressRefreshMs = 250;

// What the number of a failed connection means, for the progress line.
QString ConnectionFailure(qint64 code)
{
    switch (code) {
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("Connection refused");
    case QAbstractSocket::HostNotFoundError:
        return QStringLiteral("Host not found");
    case MVWebDAVSocket::kConnectionLostError:
        return QStringLiteral("The connection was closed before the reply was complete");
    case MVWebDAVSocket::kNoAnswerError:
        return QStringLiteral("Nothing was sent or received for too long");
    case MVWebDAVSocket::kProtocolError:
        return QStringLiteral("The reply broke HTTP framing");
    case MVWebDAVSocket::kSourceReadError:
        return QStringLiteral("The archive could not be read whole");
    default:
        return QStringLiteral("Network error");
    }
}

} // namespace

UploadBundleWindow::UploadBundleWindow(Morvantis *morvantis, const QString &archive, QWidget *parent)
    : TransferWindow(QStringLiteral("Upload Show"), QStringLiteral("Uploading Show"),
                     QStringLiteral("Uploading…"), parent)
    , mMorvantis(morvantis)
    , mSrcItem(archive)
    , mShowName(StringExtensions::PathFileNoExtension(QFileInfo(archive).fileName()))
{
    // Lets the Morvantis pointer in NotifyUploadFinished pass through queued connections.
    qRegisterMetaType<Morvantis *>();
    TitleLabel()->setText(QStringLiteral("Uploading ") + mShowName);
}

UploadBundleWindow::~UploadBundleWindow()
{
    // Covers a window destroyed while the request is still running.
    StopTransfer();
}

void UploadBundleWindow::Event_Opening()
{
    StartUpload();
}

void UploadBundleWindow::StartUpload()
{
    auto body = std::make_unique<QFile>(mSrcItem);
    const QUrl base = Device::WebPageUrl(mMorvantis ? Variant::ToString(mMorvantis->ipAddress->value()) : QString());
    if (!FileExtensions::OpenForReading(*body) || base.isEmpty()) {
        AddProgress(QStringLiteral("Could not upload file"));
        SetProgressRed();
        return;
    }
    // Taken now because the file is moved into PostToPage below; SendingProgressed measures
    // against it.
    mUploadLength = body->size();
    AddProgress(QStringLiteral("Starting upload of \"") + mShowName + QStringLiteral("\" to '")
                + Variant::ToString(mMorvantis->deviceName->value()) + QStringLiteral("'."));
    // QUrl::port() is -1 when the URL names none; with port 8080 the host "box" becomes
    // "box:8080".
    const QString address
        = base.port() < 0 ? base.host() : base.host() + QLatin1Char(':') + QString::number(base.port());
    const MVWebDAVSocket::HeaderCollection fields {
        { QStringLiteral("Content-Type"), QStringLiteral("application/x-morvantis-package") },
        { QStringLiteral("User-Agent"), QStringLiteral("Morvantis Vavazi") },
        { QStringLiteral("Content-Disposition"),
          QStringLiteral("attachment; filename=\"") + QFileInfo(mSrcItem).fileName() + QLatin1Char('"') },
        { QStringLiteral("Accept-Encoding"), QStringLiteral("identity") },
    };
    // The body streams from the file: an archive of any size costs no more memory.
    mConnection = new MVWebDAVSocket(nullptr, QString());
    // Timeout and signal are set up before PostToPage starts the request, so the first piece sent
    // is already reported.
    mConnection->setNoAnswerTimeout(mTimeoutMs);
    connect(mConnection, &MVWebDAVSocket::BodySent, this,
            [this](qint64 sent, qint64) { SendingProgressed(sent); });
    mConnection->PostToPage(address, QStringLiteral("/upload.cgi"), fields, std::move(body), this, this,
                            QVariant());
}

void UploadBundleWindow::SendingProgressed(qint64 sent)
{
    // Once the reply has begun, a late sending figure must not overwrite its text.
    if (isClosed() || !mConnection || mHeadersSeen)
        return;
    // Told of every piece the system takes: the text and the bar change a few
    // times a second, the end at once.
    if (sent < mUploadLength && mShownAt.isValid() && mShownAt.elapsed() < kProgressRefreshMs)
        return;
    // The clock is invalid until the first update, so the first piece is shown without waiting.
    mShownAt.start();
    // An empty archive has 0 of 0 bytes sent and lands here too.
    if (sent >= mUploadLength) {
        AddProgress(QStringLiteral("Processing show file..."));
        ProgressIndicator()->setValue(70);
        return;
    }
    // With 512000 of 1024000 bytes sent the line reads "Uploaded 500K (50%)" and the bar stands at
    // 35; the last 30 steps are left for the controller's processing.
    const double fraction = mUploadLength > 0 ? double(sent) / double(mUploadLength) : 0.0;
    AddProgress(QStringLiteral("Uploaded ") + TransferFormat::Kilobytes(sent) + QStringLiteral("K (")
                + TransferFormat::OptionalDigits(fraction * 100.0) + QStringLiteral("%)"));
    ProgressIndicator()->setValue(int(70.0 * fraction));
}

bool UploadBundleWindow::Begin(qint64)
{
    if (isClosed() || !mConnection)
        return false;
    mHeadersSeen = true;
    // Append adds its dots to this text: three pieces without a marker make it "Processing...".
    AddProgress(QStringLiteral("Processing"));
    return true;
}

bool UploadBundleWindow::Append(QByteArrayView piece)
{
    if (isClosed() || !mConnection)
        return false;
    // After a refusal the rest of the reply is still accepted, but it no longer changes the line.
    if (piece.isEmpty() || mRefused)
        return true;
    const QString text = QString::fromUtf8(piece);
    if (text.contains(QLatin1String("[Done]"), Qt::CaseInsensitive)) {
        // The marker alone does not finish the upload: the success steps wait for FILE_ReceiveACK.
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
    return true;
}

void UploadBundleWindow::FILE_ReceiveACK(const QString &, qint64, const QVariant &)
{
    if (isClosed() || !mConnection)
        return;
    mConnection = nullptr;
    // A complete reply does not undo an "[Error]": the red line stays and the window waits for
    // Close.
    if (mRefused)
        return;
    ContentReceived();
}

void UploadBundleWindow::FILE_ReceiveError(qint64 code, const QString &, const QVariant &)
{
    if (isClosed() || !mConnection)
        return;
    mConnection = nullptr;
    // Status 404 gives the first text; code 0, the socket's refused connection, gives "An error 0
    // occurred (Connection refused)".
    if (code >= 300 && code <= 599)
        Failed(QStringLiteral("The device refused the show: status %1").arg(code));
    else
        Failed(QStringLiteral("An error %1 occurred (%2)").arg(code).arg(ConnectionFailure(code)));
}

void UploadBundleWindow::ContentReceived()
{
    AddProgress(QStringLiteral("Upload complete"));
    SwitchCancelToClose();
    mCancelClose = true;
    // The window closes itself after the second, so the button may not cut the event off.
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
    if (MVWebDAVSocket *connection = mConnection) {
        // Cleared before Abandon, so an answer that arrives during the call finds no connection
        // and is ignored.
        mConnection = nullptr;
        connection->Abandon();
    }
}

void UploadBundleWindow::CancelButton_Pressed()
{
    // Cancel or Close: a request still under way is dropped, and no event.
    StopTransfer();
    CloseWindow();
}
