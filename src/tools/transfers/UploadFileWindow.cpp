/*
 * Works through a queue of local paths, sending one request and waiting for its answer before
 * taking the next. Event_Opening fills the queue from the dropped items, and UploadNextQueueItem
 * hands the first entry to UploadPath. FILE_ReceiveACK, FILE_ReceiveError and CountError bring
 * control back to UploadNextQueueItem through a zero timer until the queue is empty. Failed
 * entries add to mErrorCount and do not end the run, except that a path no longer on disk halts
 * it.
 */
#include "tools/transfers/UploadFileWindow.h"

#include "common/DebugExtensions.h"
#include "common/files/FileExtensions.h"
#include "common/text/StringExtensions.h"
#include "common/values/Variant.h"
#include "controls/buttons/SuperPushButton.h"
#include "device/controller/Morvantis.h"
#include "tools/transfers/TransferFiles.h"

#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace {

constexpr qint64 kExists = 405;

// Wider than TransferFiles::IsSystemLitter: any leading dot counts, so ".cache" inside a dropped
// folder is left out.
bool IsHidden(const QString &name)
{
    return name.startsWith(QLatin1Char('.'));
}

QString ParentOf(const QString &item)
{
    // The slash is stripped first, so that "/home/media/" gives "/home/" and not the folder
    // itself.
    return StringExtensions::PathDir(StringExtensions::PathStripTrailingSlash(item));
}

} // namespace

UploadFileWindow::UploadFileWindow(Morvantis *morvantis, const QString &destinationPath, const QStringList &items,
                                   QWidget *parent)
    : TransferWindow(QStringLiteral("Upload File"), QStringLiteral("Uploading File"), QStringLiteral("Uploading…"),
                     parent)
    , mMorvantis(morvantis)
    , mDstPath(destinationPath)
    , mSrcItems(items)
{
    TitleLabel()->setText(QStringLiteral("Uploading Files"));
}

UploadFileWindow::~UploadFileWindow() = default;

void UploadFileWindow::Event_Opening()
{
    const QString deviceName = mMorvantis ? Variant::ToString(mMorvantis->deviceName->value()) : QString();
    AddProgress(QStringLiteral("Starting upload of files to '") + deviceName + QStringLiteral("'."));
    for (const QString &item : std::as_const(mSrcItems)) {
        // The dropped items themselves go whatever their names.
        if (QFileInfo(item).isDir())
            AddDirectoryToQueue(item, ParentOf(item));
        else
            AddFileToQueue(item, ParentOf(item));
    }
    // Index of the last entry: five entries give a range of 0 to 4, and an empty queue gives -1,
    // which is raised to 0 for the bar.
    mUploadItemCount = mUploadQueue.size() - 1;
    ProgressIndicator()->setMaximum(int(qMax<qint64>(mUploadItemCount, 0)));
    UploadNextQueueItem();
}

void UploadFileWindow::AddFileToQueue(const QString &path, const QString &parent)
{
    mUploadQueue.append({ path, parent });
}

void UploadFileWindow::AddDirectoryToQueue(const QString &path, const QString &parent)
{
    // Each entry keeps the parent of the dropped folder, not its own, so DestinationPath can
    // rebuild the whole tree.
    for (const QString &entry : FileExtensions::ListTreeForUpload(path, IsHidden))
        mUploadQueue.append({ entry, parent });
}

QString UploadFileWindow::DestinationPath(const Entry &entry) const
{
    // With parent "/home/" and mDstPath "shows/Demo/", the path "/home/media/a.wav" becomes
    // "shows/Demo/media/a.wav". The parts are joined as they are, so mDstPath must end with "/".
    const QString relative = entry.path.startsWith(entry.parent) ? entry.path.mid(entry.parent.size()) : entry.path;
    return mDstPath + relative;
}

void UploadFileWindow::UploadNextQueueItem()
{
    if (mTerminate || isClosed())
        return;
    if (!mUploadQueue.isEmpty()) {
        // Worked out before takeFirst: of five entries the first shows 4 - (5 - 1) = 0 and the
        // last 4 - (1 - 1) = 4.
        ProgressIndicator()->setValue(int(mUploadItemCount - (mUploadQueue.size() - 1)));
        UploadPath(mUploadQueue.takeFirst());
        return;
    }
    ProgressIndicator()->setValue(int(qMax<qint64>(mUploadItemCount, 0)));
    if (mErrorCount > 0) {
        AddProgress(QStringLiteral("Done, with %1 error%2").arg(mErrorCount).arg(mErrorCount == 1 ? "" : "s"));
        SetProgressRed();
    } else {
        AddProgress(QStringLiteral("Done"));
    }
    CancelButton()->setEnabled(false);
    // The event is sent even when errors were counted.
    StartCloseTimer(1000, [this] {
        emit NotifyUploadFinished(this, mDstPath);
        CloseWindow();
    });
}

void UploadFileWindow::UploadPath(const Entry &entry)
{
    const QFileInfo item(entry.path);
    if (!item.exists()) {
        // The upload halts here; Cancel closes the window.
        AddProgress(QStringLiteral("Error: File '") + entry.path + QStringLiteral("' does not exist."));
        SetProgressRed();
        return;
    }
    const QString destination = DestinationPath(entry);
    bool started = false;
    // Set before the request goes out, because an offline show can answer inside the call and
    // FILE_ReceiveError reads it.
    mFolderRequest = item.isDir();
    if (mFolderRequest) {
        AddProgress(QStringLiteral("Creating ") + destination);
        started = mMorvantis && mMorvantis->RequestCreateDirectory(QString(), destination, this, QVariant());
    } else {
        AddProgress(QStringLiteral("Uploading ") + destination);
        QString reason;
        if (!TransferFiles::CanRead(entry.path, &reason)) {
            CountError(QStringLiteral("Error: File '") + entry.path + QStringLiteral("' cannot be read (") + reason
                       + QStringLiteral(")."));
            return;
        }
        // Read while it is sent: a file of any size costs no more memory than a small one.
        started = mMorvantis && mMorvantis->RequestStoreLocalFile(QString(), destination, entry.path, this, QVariant());
    }
    if (!started && !mTerminate && !isClosed())
        CountError(QStringLiteral("Error: the upload of '") + destination + QStringLiteral("' could not start."));
}

void UploadFileWindow::CountError(const QString &text)
{
    ++mErrorCount;
    AddProgress(text);
    DebugExtensions::Log(text);
    // The zero timer returns to the event loop first, so a long run of unreadable files does not
    // nest one call inside the next.
    QTimer::singleShot(0, this, [this] { UploadNextQueueItem(); });
}

void UploadFileWindow::FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &)
{
    if (mTerminate || isClosed())
        return;
    if (kind == FolderCreated || kind == Stored) {
        // An offline folder is acknowledged inside the request: the next step waits for the next turn.
        QTimer::singleShot(0, this, [this] { UploadNextQueueItem(); });
        return;
    }
    DebugExtensions::Log(QStringLiteral("Received Unknown ACK '") + path + QStringLiteral("', ")
                         + QString::number(kind));
}

void UploadFileWindow::FILE_ReceiveError(qint64 code, const QString &path, const QVariant &)
{
    if (mTerminate || isClosed())
        return;
    // Code 405 is forgiven for a folder only; for a file it is counted like the others.
    if (code == kExists && mFolderRequest) {
        // The folder is there already: it is filled, and what else it holds stays.
        QTimer::singleShot(0, this, [this] { UploadNextQueueItem(); });
        return;
    }
    CountError(QStringLiteral("Error %1 occurred for '%2'").arg(code).arg(path));
}

void UploadFileWindow::FILE_ReceiveDirectoryItem(const QString &, const QDateTime &, qint64, bool, const QVariant &)
{
}

void UploadFileWindow::FILE_ReceiveObjectData(const QVariant &, const QVariant &)
{
}

void UploadFileWindow::CancelButton_Pressed()
{
    // The request under way is not aborted here; mTerminate makes its late answer fall away. What
    // has already arrived is not removed from the device.
    mTerminate = true;
    CloseWindow();
}
