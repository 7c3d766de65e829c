/*
 * Runs one download as a chain of signals: opening the window sends the request, the headers
 * decide whether the body goes to the file, arriving bytes are moved into it, and the end of the
 * reply either fails or starts the commit, whose answer leads to the closing of the window. A
 * timer refreshes the shown count independently of the arrivals. Failure, Cancel, success and
 * destruction go through StopTransfer, which sets mStopped for good. The slots test that flag
 * before acting, so a late signal changes nothing and a window serves a single download.
 */
#include "tools/transfers/DownloadBundleWindow.h"

#include "common/DebugExtensions.h"
#include "common/text/StringExtensions.h"
#include "common/values/Variant.h"
#include "controls/buttons/SuperPushButton.h"
#include "device/controller/Morvantis.h"
#include "show/archive/MorvantisProjectArchiver.h"
#include "tools/transfers/TransferFormat.h"
#include "transport/URLEncoding.h"
#include "transport/http/ReplyFailure.h"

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
const QString kCut = QStringLiteral("The download was cut short: the archive does not read to its end, so it was "
                                    "not stored.");

// The size a Content-type value announces after its first ";" ("application/x;1234").
std::optional<qint64> AnnouncedSize(const QString &value)
{
    // A value with no semicolon, or with one at its very start, announces nothing; that differs
    // from the 0 returned below.
    const qsizetype semicolon = value.indexOf(QLatin1Char(';'));
    if (semicolon < 1)
        return std::nullopt;
    // The number right after the semicolon counts and its fraction is cut: "application/x; 1234.7"
    // gives 1234. "text/html; charset=utf-8" has no number there and gives 0, which is treated as
    // an unknown size.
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
    , mFile(new FileDownload(this))
{
    TitleLabel()->setText(QStringLiteral("Downloading ") + mShowName);
    mRefresh->setInterval(kRefreshMs);
    connect(mRefresh, &QTimer::timeout, this, &DownloadBundleWindow::ProgressUpdater);
    connect(mFile, &FileDownload::Committed, this, &DownloadBundleWindow::Committed);
    // A reply without a length that ends early looks complete; the announced size is
    // only approximate. What came must read as a whole archive before it replaces one.
    mFile->setCheck([](const QString &path, QString *error) {
        // FileDownload runs this on its worker thread after the flush, so it captures nothing and
        // must not touch the window.
        if (MorvantisProjectArchiver::ReadsToItsEnd(path))
            return true;
        if (error)
            *error = kCut;
        return false;
    });
}

DownloadBundleWindow::~DownloadBundleWindow()
{
    // mRefresh and mFile are children of the window and are deleted only after this body, so both
    // can still be used here.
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
    // The path is built from the requested show: "Gala" and the folder "/data" give
    // "/data/Gala.mv2". mDownloadName has no part in it.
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
    // This limits the time without progress, not the whole transfer, so a large show may take far
    // longer than mStallMs.
    request.setTransferTimeout(mStallMs);
    // A redirect is not followed; its status reaches FileReceived and is reported there as a
    // refusal.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    mConnection = mManager->get(request);
    // With its buffer bounded, the reply stops reading from the network until ReceivingProgressed
    // has taken what it holds.
    FileDownload::Bound(mConnection);
    connect(mConnection, &QNetworkReply::metaDataChanged, this, &DownloadBundleWindow::HeadersReceived);
    connect(mConnection, &QNetworkReply::readyRead, this, &DownloadBundleWindow::ReceivingProgressed);
    connect(mConnection, &QNetworkReply::finished, this, &DownloadBundleWindow::FileReceived);
    mRefresh->start();
}

void DownloadBundleWindow::HeadersReceived()
{
    // Qt can emit metaDataChanged more than once. A nonzero mStatus shows that the headers were
    // handled, so the file is not opened a second time.
    if (isClosed() || mStopped || !mConnection || mStatus != 0)
        return;
    mStatus = mConnection->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (mStatus != 200)
        DebugExtensions::Log(QStringLiteral("Received bad status %1 during bundle download headers").arg(mStatus));
    for (const QNetworkReply::RawHeaderPair &header : mConnection->rawHeaderPairs()) {
        const QString name = QString::fromLatin1(header.first);
        const QString value = QString::fromUtf8(header.second);
        if (name.compare(QLatin1String("Content-Disposition"), Qt::CaseInsensitive) == 0) {
            // Splitting at the quotes turns attachment; filename="Gala.mv2" into three pieces with
            // the name in the middle. A value without a quoted part gives fewer and is passed
            // over.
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
    // A range from 0 to 0 makes the bar show a busy state, since no percentage can be worked out
    // without a size.
    if (mApproxSize == 0)
        ProgressIndicator()->setRange(0, 0);
    // Only a 200 body is the archive; anything else never reaches the file.
    if (mStatus == 200 && !mFile->Open(mDstFile, FileDownload::AnnouncedSize(mConnection)))
        Failed(QStringLiteral("The archive could not be stored: ") + mFile->errorString());
}

void DownloadBundleWindow::ReceivingProgressed()
{
    if (mStopped || !mConnection)
        return;
    // The body of a refusal is thrown away but must still be read: a large one would otherwise
    // fill the bounded buffer and the reply would not finish.
    if (mStatus != 200) {
        mBytesReceived += mConnection->skip(mConnection->bytesAvailable());
        return;
    }
    if (!mFile->Take(mConnection))
        Failed(QStringLiteral("The archive could not be stored: ") + mFile->errorString());
    mBytesReceived = mFile->bytesTaken();
}

void DownloadBundleWindow::ProgressUpdater()
{
    if (isClosed() || mStopped)
        return;
    AddProgress(QStringLiteral("Downloaded ") + TransferFormat::Kilobytes(mBytesReceived) + QLatin1Char('K'));
    // 1500000 bytes of an announced 6000000 set the bar to 25. The announced size is approximate,
    // so the result can pass 100; QProgressBar ignores a value above its maximum.
    if (mApproxSize >= 1)
        ProgressIndicator()->setValue(int(double(mBytesReceived) / double(mApproxSize) * 100.0));
}

void DownloadBundleWindow::FileReceived()
{
    if (isClosed() || mStopped || !mConnection)
        return;
    QNetworkReply *reply = mConnection;
    // Bytes may still wait in the reply when it finishes. They are moved first so that the count
    // compared below is complete; a write that fails here has already been reported and has set
    // mStopped.
    ReceivingProgressed();
    if (mStopped)
        return;
    mRefresh->stop();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    // The status is judged before the error because Qt reports a status such as 404 as an error
    // too, and the status tells the user more. Status 0 means that no HTTP answer came, which the
    // error below explains.
    if (status != 0 && status != 200) {
        DebugExtensions::Log(QStringLiteral("Received bad status %1 during bundle download completion").arg(status));
        Failed(QStringLiteral("The device refused the download: status %1 %2")
                   .arg(status)
                   .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                   .trimmed());
        return;
    }
    if (error != QNetworkReply::NoError) {
        Failed(ReplyFailure::Text(error, reply->errorString(), QStringLiteral("The device"), mStallMs));
        return;
    }
    // Qt may end a reply whose connection closed early without an error;
    // fewer bytes than the announced length is that closing all the same.
    const qint64 announced = FileDownload::AnnouncedSize(reply);
    // 4200 bytes taken of 5000 announced count as a cut. A reply without a length gives -1 and
    // passes, which leaves a missing end to the check set in the constructor.
    if (announced > 0 && mFile->bytesTaken() < announced) {
        Failed(ReplyFailure::Text(QNetworkReply::RemoteHostClosedError, QString(), QStringLiteral("The device"), mStallMs));
        return;
    }
    // The flush runs elsewhere; meanwhile the line keeps the last count and Cancel still drops it all.
    ProgressUpdater();
    mFile->Commit();
}

void DownloadBundleWindow::Committed(bool ok, const QString &reason)
{
    if (isClosed() || mStopped)
        return;
    if (!ok) {
        // kCut is a whole sentence and is shown as it is; other reasons need the prefix to say
        // what failed.
        Failed(reason == kCut ? kCut : QStringLiteral("The archive could not be stored: ") + reason);
        return;
    }
    StopTransfer();
    AddProgress(QStringLiteral("Download complete"));
    SwitchCancelToClose();
    CancelButton()->setEnabled(false);
    // Ends the busy state of a download without a size, so that 100 shows as a full bar.
    ProgressIndicator()->setRange(0, 100);
    ProgressIndicator()->setValue(100);
    AddProgress(QStringLiteral("Done"));
    StartCloseTimer(1000, [this] {
        // The file the archive was stored as, whatever name the device announced.
        emit NotifyDownloadFinished(this, mDstFile);
        CloseWindow();
    });
}

// Leaves the window open, so the reason stays readable until the user closes it.
void DownloadBundleWindow::Failed(const QString &text)
{
    StopTransfer();
    AddProgress(text);
    SetProgressRed();
}

void DownloadBundleWindow::StopTransfer()
{
    // Set before the reply is dropped: if that raises a last finished signal, FileReceived must
    // find the flag set and return.
    mStopped = true;
    mRefresh->stop();
    DropReply(mConnection);
    mFile->Discard();
}

void DownloadBundleWindow::CancelButton_Pressed()
{
    // Whatever came so far is dropped; an archive already there stays.
    StopTransfer();
    CloseWindow();
}
