/*
 * Works through a show folder as a loop driven by the device's answers: a listing fills the two
 * queues, its end starts the next item, and a file goes from its request through Begin, Append and
 * the acknowledgement to a commit, after which the next item starts. Because items run one after
 * another, a single FileDownload and one set of mFileRemote, mFileLocal and mFetching serve them
 * in turn. The remote path travels with each request as user data, so an answer can be matched to
 * it. Stop and Cancel set flags that the callbacks and timers test and that nothing resets.
 */
#include "tools/transfers/DownloadShowWindow.h"

#include "common/DebugExtensions.h"
#include "common/files/FileExtensions.h"
#include "common/text/StringExtensions.h"
#include "controls/buttons/SuperPushButton.h"
#include "device/controller/Morvantis.h"
#include "tools/transfers/TransferFiles.h"
#include "transport/http/ReplyFailure.h"
#include "transport/webdav/MVWebDAVSocket.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace {

constexpr int kMaxRetries = 3;
constexpr qint64 kConnectionLost = MVWebDAVSocket::kConnectionLostError;

} // namespace

DownloadShowWindow::DownloadShowWindow(Morvantis *morvantis, const QString &showPath,
                                       const QString &destinationFolder, QWidget *parent)
    : TransferWindow(QStringLiteral("Download Show"), QStringLiteral("Downloading Show"),
                     QStringLiteral("Downloading…"), parent)
    , mMorvantis(morvantis)
    , mFile(new FileDownload(this))
    , mShowPath(showPath)
    , mShowName(StringExtensions::PathLeaf(showPath))
    , mDstFolder(destinationFolder)
{
    TitleLabel()->setText(QStringLiteral("Downloading ") + mShowName);
    connect(mFile, &FileDownload::Committed, this, &DownloadShowWindow::FileCommitted);
}

DownloadShowWindow::~DownloadShowWindow()
{
    DropFileRequest();
}

void DownloadShowWindow::Event_Opening()
{
    const QString native = QDir::toNativeSeparators(StringExtensions::PathStripTrailingSlash(mDstFolder));
    AddProgress(QStringLiteral("Starting download of \"") + mShowName + QStringLiteral("\" to '") + native
                + QStringLiteral("'."));
    // Must be set before the first listing is requested, because LocalPath builds its results on
    // it.
    mDstPath = native + QLatin1Char('/');
    DownloadDirectory(mShowPath);
}

QString DownloadShowWindow::LocalPath(const QString &remotePath) const
{
    // Only what lies inside the show folder on the device, and lands inside the destination.
    if (!remotePath.startsWith(QLatin1String("shows/")))
        return QString();
    // The 6 is the length of "shows/". For the show "Gala" and an mDstPath of "/data/", the path
    // "shows/Gala/media/a.mov" becomes "/data/Gala/media/a.mov".
    const QString relative = remotePath.mid(6);
    const QString local = QDir::cleanPath(mDstPath + relative);
    const QString show = QDir::cleanPath(mDstPath + mShowName);
    // The slash in the prefix test keeps out siblings: "/data/Gala2/x" starts with "/data/Gala"
    // but not with "/data/Gala/". A ".." step is refused even where the cleaned path would land
    // inside the show.
    if (relative.split(QLatin1Char('/')).contains(QLatin1String(".."))
        || !(local == show || local.startsWith(show + QLatin1Char('/'))))
        return QString();
    return local;
}

void DownloadShowWindow::DownloadDirectory(const QString &remotePath)
{
    // The path goes along as user data: FILE_ReceiveDirectoryItem recognises the folder's own
    // entry by it, and FILE_ReceiveError learns from it what to request again. mMorvantis is null
    // once the device object is gone.
    if (!mMorvantis || !mMorvantis->GetDirectoryListingFromPath(QString(), remotePath, this, remotePath))
        Stop(QStringLiteral("The listing of '") + remotePath + QStringLiteral("' could not start."));
}

void DownloadShowWindow::DownloadFile(const QString &remotePath)
{
    // Drops what an earlier attempt left, so a repeated file starts again from its first byte.
    DropFileRequest();
    mFileRemote = remotePath;
    mFileLocal = LocalPath(remotePath);
    if (mFileLocal.isEmpty()) {
        Stop(QStringLiteral("The download of '") + remotePath + QStringLiteral("' could not start."));
        return;
    }
    AddProgress(QStringLiteral("Downloading ") + remotePath.mid(6));
    // Set before the request, so that an error reported during the call itself is taken as this
    // file's and not as a late one.
    mFetching = true;
    // The window is both listener and sink here: the body comes through Begin and Append, the
    // outcome through FILE_ReceiveACK or FILE_ReceiveError.
    if (!mMorvantis || !mMorvantis->RequestFetchFileInto(QString(), remotePath, this, this, remotePath))
        Stop(QStringLiteral("The download of '") + remotePath + QStringLiteral("' could not start."));
}

bool DownloadShowWindow::Begin(qint64 size)
{
    if (mStopped || mTerminate || isClosed())
        return false;
    if (!mFile->Open(mFileLocal, size)) {
        // A file that cannot be opened ends the whole download, not just this file, because Stop
        // sets mStopped.
        StopUnwritten(mFile->errorString());
        return false;
    }
    return true;
}

bool DownloadShowWindow::Append(QByteArrayView piece)
{
    // A request dropped meanwhile ends here: its answer is no longer wanted.
    if (mStopped || mTerminate || isClosed() || !mFile->isOpen())
        return false;
    if (!mFile->Take(piece)) {
        StopUnwritten(mFile->errorString());
        return false;
    }
    return true;
}

void DownloadShowWindow::StopUnwritten(const QString &reason)
{
    Stop(QStringLiteral("Error: '") + mFileLocal + QStringLiteral("' could not be written (") + reason
         + QStringLiteral(")."));
}

void DownloadShowWindow::FileCommitted(bool ok, const QString &reason)
{
    if (mStopped || mTerminate || isClosed())
        return;
    DropFileRequest();
    if (!ok) {
        StopUnwritten(reason);
        return;
    }
    // Deferred to the event loop because this slot runs inside a signal of mFile, and the next
    // file would discard and reopen that same object before the signal had returned.
    QTimer::singleShot(0, this, [this] { DownloadNextQueueItem(); });
}

void DownloadShowWindow::DropFileRequest()
{
    // The channel's request, if one is under way, ends at its next piece.
    mFile->Discard();
}

void DownloadShowWindow::FILE_ReceiveACK(const QString &, qint64 kind, const QVariant &userData)
{
    // An acknowledgement of another kind, or for a file other than the one under way, must not
    // commit a file whose body is still coming.
    if (mStopped || mTerminate || isClosed() || kind != Fetched || userData.toString() != mFileRemote)
        return;
    // From here on FILE_ReceiveError treats an error for this file as late, so it cannot discard
    // what is being flushed.
    mFetching = false;
    // All came: the file takes its name once the disk has it.
    if (mFile->isOpen())
        mFile->Commit();
    else
        StopUnwritten(mFile->errorString());
}

void DownloadShowWindow::FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &, qint64, bool isFolder,
                                                   const QVariant &userData)
{
    if (mTerminate || mStopped || isClosed())
        return;
    // An empty name marks the end of a listing.
    if (name.isEmpty()) {
        // The first listing is that of the show folder itself and alone sets the scale of the bar,
        // one step for each entry collected from it.
        if (mTopLevel) {
            mTopLevel = false;
            ProgressIndicator()->setMaximum(int(mTopLevelItems.size()));
        }
        mRetries = 0;
        QTimer::singleShot(0, this, [this] { DownloadNextQueueItem(); });
        return;
    }
    // The listing also names the folder itself, and that entry creates the local folder. Files
    // wait in the queue until the listing has ended, so the folder is made before they are
    // written.
    if (name == userData.toString()) {
        VisitDirectory(name);
        return;
    }
    if (LocalPath(name).isEmpty()) {
        Stop(QStringLiteral("Error: the device listed '") + name
             + QStringLiteral("', which lies outside the show folder."));
        return;
    }
    if (mTopLevel)
        mTopLevelItems.append(name);
    if (isFolder)
        mDirectoryQueue.append(name);
    else if (!TransferFiles::IsSystemLitter(StringExtensions::PathLeaf(name)))
        mFileQueue.append(name);
}

bool DownloadShowWindow::VisitDirectory(const QString &remotePath)
{
    const QString local = LocalPath(remotePath);
    if (local.isEmpty()) {
        Stop(QStringLiteral("Error: the device listed '") + remotePath
             + QStringLiteral("', which lies outside the show folder."));
        return false;
    }
    AddProgress(QStringLiteral("Creating ") + local);
    if (!QDir().mkpath(local)) {
        Stop(QStringLiteral("Error: the folder '") + local + QStringLiteral("' could not be created."));
        return false;
    }
    return true;
}

void DownloadShowWindow::DownloadNextQueueItem()
{
    if (mTerminate || mStopped || isClosed())
        return;
    mRetries = 0;
    // A folder is listed only when no file is waiting, so mFileQueue holds the files of one
    // listing at a time. New folders join the end of their queue, behind those found earlier.
    if (!mFileQueue.isEmpty()) {
        const QString path = mFileQueue.takeFirst();
        DownloadFile(path);
        UpdateProgressBar(path);
    } else if (!mDirectoryQueue.isEmpty()) {
        const QString path = mDirectoryQueue.takeFirst();
        DownloadDirectory(path);
        UpdateProgressBar(path);
    } else {
        // Positions count from 0, so the last item leaves the bar at least one step short; this
        // fills it.
        ProgressIndicator()->setValue(ProgressIndicator()->maximum());
        AddProgress(QStringLiteral("Done"));
        // All files are stored by now, so there is nothing left to cancel during the last second.
        CancelButton()->setEnabled(false);
        StartCloseTimer(1000, [this] {
            emit NotifyDownloadFinished(this, QDir(mDstFolder).filePath(mShowName));
            CloseWindow();
        });
    }
}

void DownloadShowWindow::UpdateProgressBar(const QString &remotePath)
{
    // With eight top-level entries, starting the third one listed sets the bar to 2 of 8. Entries
    // of deeper folders are not found and leave the bar where it is.
    const qsizetype index = mTopLevelItems.indexOf(remotePath);
    if (index >= 0 && !mStopped)
        ProgressIndicator()->setValue(int(index));
}

// This window requests only listings and files, so object data has no use here.
void DownloadShowWindow::FILE_ReceiveObjectData(const QVariant &, const QVariant &)
{
}

void DownloadShowWindow::FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData)
{
    if (mStopped || mTerminate || isClosed())
        return;
    const QString remote = userData.toString();
    // An error of a listing is always handled. One of a file counts only if it names the file
    // under way while its body is still coming.
    if (!StringExtensions::PathIsDirectory(remote) && (remote != mFileRemote || !mFetching)) {
        // A late word of a request that has ended (its file may be on its way to the disk).
        DebugExtensions::Log(QStringLiteral("Ignored error %1 of the finished download of \"").arg(code) + remote
                             + QStringLiteral("\""));
        return;
    }
    mFetching = false;
    // What came of a file cut short never takes its name.
    mFile->Discard();
    // mRetries climbs from 0 to 3, so a request is sent up to four times and the fourth loss falls
    // through to Stop. The repeat calls DownloadFile or DownloadDirectory directly, because
    // DownloadNextQueueItem would reset the count and take a different item.
    if (code == kConnectionLost && mRetries < kMaxRetries) {
        ++mRetries;
        DebugExtensions::Log(QStringLiteral("Trying \"") + path + QStringLiteral("\" again"));
        QTimer::singleShot(mRetryDelayMs, this, [this, remote] {
            // The user may have cancelled while the delay ran.
            if (mStopped || mTerminate || isClosed())
                return;
            if (StringExtensions::PathIsDirectory(remote))
                DownloadDirectory(remote);
            else
                DownloadFile(remote);
        });
        return;
    }
    if (code == MVWebDAVSocket::kNoAnswerError) {
        // The device's sockets wait the default time for a byte.
        Stop(QStringLiteral("Error: '%1' could not be downloaded. ").arg(path)
             + ReplyFailure::StallText(QStringLiteral("The device"), MVWebDAVSocket::defaultNoAnswerTimeoutMs()));
        return;
    }
    Stop(QStringLiteral("Error %1 occurred for '%2'").arg(code).arg(path));
}

void DownloadShowWindow::Stop(const QString &text)
{
    // Set first, so that pieces and answers still to come are ignored. Files already committed
    // stay on the disk, and the window stays open with the reason.
    mStopped = true;
    DropFileRequest();
    AddProgress(text);
    SetProgressRed();
}

void DownloadShowWindow::CancelButton_Pressed()
{
    // Whatever came of the file under way is dropped; the files done stay.
    mTerminate = true;
    DropFileRequest();
    CloseWindow();
}
