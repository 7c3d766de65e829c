#include "tools/transfers/DownloadBundleWindow.h"

#include "common/DebugExtensions.h"
#include "common/files/FileExtensions.h"
#include "common/text/StringExtensions.h"
#include "common/values/Variant.h"
#include "controls/buttons/SuperPushButton.h"
#include "device/controller/Morvantis.h"
#include "tools/transfers/TransferFormat.h"
#include "transport/URLEncoding.h"

#include <QDir>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTimer>
#include <optional>

namespace {

constexpr int kRefreshMs = 250;
constexpr int kTimeoutMs = 60000;
// What the connection holds before it waits for the file to catch up, and the
// most taken from it at once: a large archive costs no more memory than this.
constexpr qint64 kReadBytes = 1024 * 1024;

// The size a Content-type value announces after its first ";" ("application/x;1234").
std::optional<qint64> AnnouncedSize(const QString &value)
{
    const qsizetype semicolon = value.indexOf(QLatin1Char(';'));
    if (semicolon < 1)
        return std::nullopt;
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?\\d+(?:\\.\\d*)?)"));
    const QRegularExpressionMatch match = number.match(value.mid(semicolon + 1));
    return match.hasMatch() ? qint64(std::trunc(match.captured(1).toDouble())) : 0;
}

} // namespace

DownloadBundleWindow::DownloadBundleWindow(Morvantis *morvantis, const QString &showPath,
                                           const QString &destinationFolder, QWidget *parent)
    : TransferWindow(QStringLiteral("Download Show"), QStringLiteral("Downloading Show"),
                     QStringLiteral("Downloading…"), parent)
    , mMorvantis(morvantis)
    , mShowName(StringExtensions::PathLeaf(showPath))
    , mDstFolder(destinationFolder)
    , mManager(new QNetworkAccessManager(this))
    , mRefresh(new QTimer(this))
    , mWriter(std::make_unique<FileExtensions::AtomicFileWriter>())
{
    TitleLabel()->setText(QStringLiteral("Downloading ") + mShowName);
    mRefresh->setInterval(kRefreshMs);
    connect(mRefresh, &QTimer::timeout, this, &DownloadBundleWindow::ProgressUpdater);
}

DownloadBundleWindow::~DownloadBundleWindow()
{
    StopTransfer();
}

void DownloadBundleWindow::Event_Opening()
{
    StartDownload();
}

void DownloadBundleWindow::StartDownload()
{
    AddProgress(QStringLiteral("Starting download to '") + QDir::toNativeSeparators(mDstFolder)
                + QLatin1Char('\''));
    mDstFile = QDir(mDstFolder).filePath(mShowName + QStringLiteral(".mv2"));
    const QString address = mMorvantis ? Variant::ToString(mMorvantis->ipAddress->value()) : QString();
    const QUrl base = Device::WebPageUrl(address);
    if (base.isEmpty()) {
        Failed(QStringLiteral("The download could not start: the device has no address."));
        return;
    }
    const QUrl url = QUrl::fromEncoded(base.toEncoded() + "/download.cgi/"
                                       + URLEncoding::URLEncodePath(mShowName).toUtf8());
    QNetworkRequest request(url);
    request.setTransferTimeout(kTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    mConnection = mManager->get(request);
    mConnection->setReadBufferSize(kReadBytes);
    connect(mConnection, &QNetworkReply::metaDataChanged, this, &DownloadBundleWindow::HeadersReceived);
    connect(mConnection, &QNetworkReply::readyRead, this, &DownloadBundleWindow::ReceivingProgressed);
    connect(mConnection, &QNetworkReply::finished, this, &DownloadBundleWindow::FileReceived);
    mRefresh->start();
}

void DownloadBundleWindow::HeadersReceived()
{
    if (isClosed() || mStopped || !mConnection || mStatus != 0)
        return;
    mStatus = mConnection->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (mStatus != 200)
        DebugExtensions::Log(QStringLiteral("Received bad status %1 during bundle download headers").arg(mStatus));
    for (const QNetworkReply::RawHeaderPair &header : mConnection->rawHeaderPairs()) {
        const QString name = QString::fromLatin1(header.first);
        const QString value = QString::fromUtf8(header.second);
        if (name.compare(QLatin1String("Content-Disposition"), Qt::CaseInsensitive) == 0) {
            const QStringList pieces = value.split(QLatin1Char('"'));
            if (pieces.size() >= 3) {
                mDownloadName = pieces[1];
                break;
            }
        } else if (name.compare(QLatin1String("Content-type"), Qt::CaseInsensitive) == 0) {
            if (const std::optional<qint64> size = AnnouncedSize(value))
                mApproxSize = *size;
        }
    }
    AddProgress(QStringLiteral("Beginning download"));
    if (mApproxSize == 0)
        ProgressIndicator()->setRange(0, 0);
    // Only a 200 body is the archive; anything else never reaches the file.
    if (mStatus == 200 && !mWriter->Open(mDstFile))
        Failed(QStringLiteral("The archive could not be stored: ") + mWriter->errorString());
}

void DownloadBundleWindow::ReceivingProgressed()
{
    if (mStopped || !mConnection)
        return;
    if (mChunk.isEmpty())
        mChunk.resize(kReadBytes);
    // Straight from the connection to the file through one buffer, so each byte is copied once.
    while (!mStopped && mConnection && mConnection->bytesAvailable() > 0) {
        const qint64 count = mConnection->read(mChunk.data(), mChunk.size());
        if (count <= 0)
            return;
        mBytesReceived += count;
        if (mStatus == 200 && !mWriter->Append(QByteArray::fromRawData(mChunk.constData(), count)))
            Failed(QStringLiteral("The archive could not be stored: ") + mWriter->errorString());
    }
}

void DownloadBundleWindow::ProgressUpdater()
{
    if (isClosed() || mStopped)
        return;
    AddProgress(QStringLiteral("Downloaded ") + TransferFormat::Kilobytes(mBytesReceived) + QLatin1Char('K'));
    if (mApproxSize >= 1)
        ProgressIndicator()->setValue(int(double(mBytesReceived) / double(mApproxSize) * 100.0));
}

void DownloadBundleWindow::FileReceived()
{
    if (isClosed() || mStopped || !mConnection)
        return;
    QNetworkReply *reply = mConnection;
    ReceivingProgressed();
    if (mStopped)
        return;
    mRefresh->stop();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    if (status != 0 && status != 200) {
        DebugExtensions::Log(QStringLiteral("Received bad status %1 during bundle download completion").arg(status));
        Failed(QStringLiteral("The device refused the download: status %1 %2")
                   .arg(status)
                   .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                   .trimmed());
        return;
    }
    if (error != QNetworkReply::NoError) {
        Failed(QStringLiteral("An error %1 occurred (%2)").arg(int(error)).arg(reply->errorString()));
        return;
    }
    if (!mWriter->Commit()) {
        Failed(QStringLiteral("The archive could not be stored: ") + mWriter->errorString());
        return;
    }
    StopTransfer();
    AddProgress(QStringLiteral("Download complete"));
    SwitchCancelToClose();
    CancelButton()->setEnabled(false);
    ProgressIndicator()->setRange(0, 100);
    ProgressIndicator()->setValue(100);
    AddProgress(QStringLiteral("Done"));
    StartCloseTimer(1000, [this] {
        // The file the archive was stored as, whatever name the device announced.
        emit NotifyDownloadFinished(this, mDstFile);
        CloseWindow();
    });
}

void DownloadBundleWindow::Failed(const QString &text)
{
    StopTransfer();
    AddProgress(text);
    SetProgressRed();
}

void DownloadBundleWindow::StopTransfer()
{
    mStopped = true;
    mRefresh->stop();
    if (mConnection) {
        QNetworkReply *reply = mConnection;
        mConnection = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    mWriter->Discard();
}

void DownloadBundleWindow::CancelButton_Pressed()
{
    // Whatever came so far is dropped; an archive already there stays.
    StopTransfer();
    CloseWindow();
}
