/*
 * Copies one show folder under shows/ on the controller, one entry at a time, and takes a partly
 * sent show back when the user gives up. Event_Opening lists the folder, UploadNextQueueItem and
 * UploadPath send the next entry, and its acknowledgement leads back to UploadNextQueueItem on the
 * next turn. An error either repeats the entry or ends in Stop, after which the window waits for
 * its button. Cancelling waits for the entry in flight; the delete command follows only if this
 * window created the show folder.
 */
#include "tools/transfers/UploadShowWindow.h"

#include "common/DebugExtensions.h"
#include "common/files/FileExtensions.h"
#include "common/text/StringExtensions.h"
#include "common/values/Variant.h"
#include "controls/buttons/SuperPushButton.h"
#include "device/DravishStrings.h"
#include "device/controller/Morvantis.h"
#include "tools/transfers/TransferFiles.h"

#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace {

// Per entry: the first try and three more, since UploadNextQueueItem resets the count and the
// retry goes straight to UploadPath.
constexpr int kMaxRetries = 3;
constexpr qint64 kConnectionLost = 102;
constexpr qint64 kShowExists = 405;

} // namespace

UploadShowWindow::UploadShowWindow(Morvantis *morvantis, const QString &folder, QWidget *parent)
    : TransferWindow(QStringLiteral("Upload Show"), QStringLiteral("Uploading Show"), QStringLiteral("Uploading…"),
                     parent)
    , mMorvantis(morvantis)
    , mSrcFolder(folder)
    , mShowName(StringExtensions::PathLeaf(folder))
    , mSrcParentPath(StringExtensions::PathDir(StringExtensions::PathStripTrailingSlash(folder)))
{
    qRegisterMetaType<Morvantis *>();
    TitleLabel()->setText(QStringLiteral("Uploading ") + mShowName);
}

UploadShowWindow::~UploadShowWindow() = default;

void UploadShowWindow::Event_Opening()
{
    const QString deviceName = mMorvantis ? Variant::ToString(mMorvantis->deviceName->value()) : QString();
    AddProgress(QStringLiteral("Starting upload of \"") + mShowName + QStringLiteral("\" to '") + deviceName
                + QStringLiteral("'."));
    // The name becomes a folder on the card and goes into the delete command.
    if (!FileExtensions::IsAcceptableName(mShowName)) {
        Stop(QStringLiteral("The name \"") + mShowName + QStringLiteral("\" cannot be used for a show."), true);
        return;
    }
    AddDirectoryToQueue(mSrcFolder);
    // The first entry is the show folder itself; FILE_ReceiveACK compares against it to learn that
    // the folder was created here.
    mUploadQueueHead = mUploadQueue.value(0);
    mUploadItemCount = mUploadQueue.size() - 1;
    ProgressIndicator()->setMaximum(int(qMax<qint64>(mUploadItemCount, 0)));
    UploadNextQueueItem();
}

void UploadShowWindow::AddDirectoryToQueue(const QString &path)
{
    // Folder, its files, then each subfolder; links within the show only.
    mUploadQueue = FileExtensions::ListTreeForUpload(StringExtensions::PathForceTrailingSlash(path), TransferFiles::IsSystemLitter);
}

QString UploadShowWindow::RemotePath(const QString &localPath) const
{
    // With mSrcParentPath "/home/", the file "/home/Demo/a.wav" gives "Demo/a.wav" here and goes
    // to "shows/Demo/a.wav".
    const QString relative = localPath.startsWith(mSrcParentPath) ? localPath.mid(mSrcParentPath.size()) : localPath;
    return QStringLiteral("shows/") + StringExtensions::PathNormalize(relative);
}

void UploadShowWindow::UploadNextQueueItem()
{
    if (isClosed() || mStopped)
        return;
    // Checked between entries, so the delete command does not overtake a request still being
    // answered.
    if (mCancelling) {
        SendDeleteAndClose(3000);
        return;
    }
    mRetries = 0;
    if (!mUploadQueue.isEmpty()) {
        ProgressIndicator()->setValue(int(mUploadItemCount - (mUploadQueue.size() - 1)));
        UploadPath(mUploadQueue.takeFirst());
        return;
    }
    ProgressIndicator()->setValue(ProgressIndicator()->maximum());
    AddProgress(QStringLiteral("Done"));
    CancelButton()->setEnabled(false);
    StartCloseTimer(1000, [this] {
        emit NotifyUploadFinished(this, mSrcFolder, mMorvantis);
        CloseWindow();
    });
}

void UploadShowWindow::UploadPath(const QString &localPath)
{
    // Kept for the retry in FILE_ReceiveError and for the folder check in FILE_ReceiveACK.
    mCurrent = localPath;
    const QFileInfo item(localPath);
    if (!item.exists()) {
        Stop(QStringLiteral("Error: File '") + localPath + QStringLiteral("' does not exist."), false);
        return;
    }
    const QString remote = RemotePath(localPath);
    bool started = false;
    if (item.isDir()) {
        AddProgress(QStringLiteral("Creating ") + remote);
        started = mMorvantis && mMorvantis->RequestCreateDirectory(QString(), remote, this, QVariant());
    } else {
        AddProgress(QStringLiteral("Uploading ") + remote);
        QString reason;
        if (!TransferFiles::CanRead(localPath, &reason)) {
            Stop(QStringLiteral("Error: File '") + localPath + QStringLiteral("' cannot be read (") + reason
                     + QStringLiteral(")."),
                 true);
            return;
        }
        // Read while it is sent: a long sound file costs no more memory than a short one.
        started = mMorvantis && mMorvantis->RequestStoreLocalFile(QString(), remote, localPath, this, QVariant());
    }
    // An error answered inside the request may already have stopped the upload; its own text then
    // stays.
    if (!started && !isClosed() && !mStopped)
        Stop(QStringLiteral("The upload of '") + remote + QStringLiteral("' could not start."), true);
}

void UploadShowWindow::FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &)
{
    if (isClosed())
        return;
    if (kind == FolderCreated || kind == Stored) {
        // Set only on success for the first entry. If the show was there before, the creation
        // fails with 405, the flag stays false and SendDelete leaves that show alone.
        if (kind == FolderCreated && mCurrent == mUploadQueueHead)
            mCreatedShowFolder = true;
        // An answer given inside the request (an offline show) takes the next step on the next turn.
        QTimer::singleShot(0, this, [this] { UploadNextQueueItem(); });
        return;
    }
    if (kind == Deleted)
        DebugExtensions::Log(QStringLiteral("ACK Delete '") + path + QLatin1Char('\''));
    else
        DebugExtensions::Log(QStringLiteral("Received Unknown ACK '") + path + QStringLiteral("', ")
                             + QString::number(kind));
}

void UploadShowWindow::FILE_ReceiveDirectoryItem(const QString &, const QDateTime &, qint64, bool, const QVariant &)
{
}

void UploadShowWindow::FILE_ReceiveObjectData(const QVariant &, const QVariant &)
{
}

void UploadShowWindow::FILE_ReceiveError(qint64 code, const QString &path, const QVariant &)
{
    if (isClosed() || mStopped)
        return;
    const QString line = QStringLiteral("Error %1 occurred for '%2'").arg(code).arg(path);
    if (mCancelling) {
        DebugExtensions::Log(line);
        // Nothing is in flight any more: the delete command follows at once.
        SendDeleteAndClose(3000);
        return;
    }
    // Code 102 on tries one to three raises mRetries to 1, 2 and 3; on the fourth the test fails
    // and Stop ends the upload.
    if (code == kConnectionLost && mRetries < kMaxRetries) {
        ++mRetries;
        DebugExtensions::Log(QStringLiteral("Trying \"") + path + QStringLiteral("\" again"));
        const QString entry = mCurrent;
        QTimer::singleShot(mRetryDelayMs, this, [this, entry] {
            if (isClosed() || mStopped)
                return;
            // Cancel may be pressed during the delay, when no request is in flight whose answer
            // could act on it.
            if (mCancelling) {
                SendDeleteAndClose(3000);
                return;
            }
            UploadPath(entry);
        });
        return;
    }
    if (code == kShowExists) {
        Stop(QStringLiteral("ERROR: Cannot overwrite existing show file."), true);
        return;
    }
    Stop(line, code == kConnectionLost);
}

void UploadShowWindow::HTTP_ReceiveResponse(const QByteArray &, qint64, const QVariant &, qint64)
{
    // The delete command's answer, whatever it says.
    if (!isClosed())
        CloseWindow();
}

void UploadShowWindow::Stop(const QString &text, bool red)
{
    // The window stays open; mStopped turns the button into an immediate close and keeps late
    // errors from changing the text.
    mStopped = true;
    AddProgress(text);
    if (red)
        SetProgressRed();
}

void UploadShowWindow::SendDeleteAndClose(int periodMs)
{
    // Set first, so a late upload answer cannot start another entry.
    mStopped = true;
    // Without a created folder, or with a command that could not be sent, there is no answer to
    // wait for.
    if (!SendDelete()) {
        CloseWindow();
        return;
    }
    // No answer within the period: the window goes anyway, without the event.
    StartCloseTimer(periodMs, [this] { CloseWindow(); });
}

bool UploadShowWindow::SendDelete()
{
    if (!mCreatedShowFolder || !mMorvantis)
        return false;
    // Cleared before sending, so the command goes out at most once.
    mCreatedShowFolder = false;
    // The name stands between quotes in the command, so it is escaped; Demo gives DELETE SHOW
    // "Demo".
    const QString command = QStringLiteral("DELETE SHOW \"") + DravishStrings::Escape(mShowName) + QLatin1Char('"');
    return mMorvantis->SendDravish(command, this, QVariant(), -1);
}

void UploadShowWindow::CancelButton_Pressed()
{
    if (mStopped) {
        // Nothing is in flight: the partly uploaded show goes, the window at once.
        SendDelete();
        CloseWindow();
        return;
    }
    // Only a flag is set: the answer in flight or the pending retry sees it and sends the delete.
    // The button is disabled so that it cannot be pressed again meanwhile.
    mCancelling = true;
    CancelButton()->setEnabled(false);
    AddProgress(QStringLiteral("Cancelling"));
}
