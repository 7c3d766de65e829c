#include "tools/transfers/DownloadShowWindow.h"

#include "common/DebugExtensions.h"
#include "common/files/FileExtensions.h"
#include "common/text/StringExtensions.h"
#include "controls/buttons/SuperPushButton.h"
#include "device/controller/Morvantis.h"
#include "tools/transfers/TransferFiles.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace {

constexpr int kMaxRetries = 3;
constexpr qint64 kConnectionLost = 102;

} // namespace

DownloadShowWindow::DownloadShowWindow(Morvantis *morvantis, const QString &showPath,
                                       const QString &destinationFolder, QWidget *parent)
    : TransferWindow(QStringLiteral("Download Show"), QStringLiteral("Downloading Show"),
                     QStringLiteral("Downloading…"), parent)
    , mMorvantis(morvantis)
    , mShowPath(showPath)
    , mShowName(StringExtensions::PathLeaf(showPath))
    , mDstFolder(destinationFolder)
{
    TitleLabel()->setText(QStringLiteral("Downloading ") + mShowName);
}

DownloadShowWindow::~DownloadShowWindow() = default;

void DownloadShowWindow::Event_Opening()
{
    const QString native = QDir::toNativeSeparators(StringExtensions::PathStripTrailingSlash(mDstFolder));
    AddProgress(QStringLiteral("Starting download of \"") + mShowName + QStringLiteral("\" to '") + native
                + QStringLiteral("'."));
    mDstPath = native + QLatin1Char('/');
    DownloadDirectory(mShowPath);
}

QString DownloadShowWindow::LocalPath(const QString &remotePath) const
{
    // Only what lies inside the show folder on the device, and lands inside the destination.
    if (!remotePath.startsWith(QLatin1String("shows/")))
        return QString();
    const QString relative = remotePath.mid(6);
    const QString local = QDir::cleanPath(mDstPath + relative);
    const QString show = QDir::cleanPath(mDstPath + mShowName);
    if (relative.split(QLatin1Char('/')).contains(QLatin1String(".."))
        || !(local == show || local.startsWith(show + QLatin1Char('/'))))
        return QString();
    return local;
}

void DownloadShowWindow::DownloadDirectory(const QString &remotePath)
{
    if (!mMorvantis || !mMorvantis->GetDirectoryListingFromPath(QString(), remotePath, this, remotePath))
        Stop(QStringLiteral("The listing of '") + remotePath + QStringLiteral("' could not start."));
}

void DownloadShowWindow::DownloadFile(const QString &remotePath)
{
    if (!mMorvantis || !mMorvantis->RequestLoadFile(QString(), remotePath, this, remotePath))
        Stop(QStringLiteral("The download of '") + remotePath + QStringLiteral("' could not start."));
}

void DownloadShowWindow::FILE_ReceiveACK(const QString &, qint64, const QVariant &)
{
}

void DownloadShowWindow::FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &, qint64, bool isFolder,
                                                   const QVariant &userData)
{
    if (mTerminate || mStopped || isClosed())
        return;
    if (name.isEmpty()) {
        if (mTopLevel) {
            mTopLevel = false;
            ProgressIndicator()->setMaximum(int(mTopLevelItems.size()));
        }
        mRetries = 0;
        QTimer::singleShot(0, this, [this] { DownloadNextQueueItem(); });
        return;
    }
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
    if (!mFileQueue.isEmpty()) {
        const QString path = mFileQueue.takeFirst();
        DownloadFile(path);
        UpdateProgressBar(path);
    } else if (!mDirectoryQueue.isEmpty()) {
        const QString path = mDirectoryQueue.takeFirst();
        DownloadDirectory(path);
        UpdateProgressBar(path);
    } else {
        ProgressIndicator()->setValue(ProgressIndicator()->maximum());
        AddProgress(QStringLiteral("Done"));
        CancelButton()->setEnabled(false);
        StartCloseTimer(1000, [this] {
            emit NotifyDownloadFinished(this, QDir(mDstFolder).filePath(mShowName));
            CloseWindow();
        });
    }
}

void DownloadShowWindow::UpdateProgressBar(const QString &remotePath)
{
    const qsizetype index = mTopLevelItems.indexOf(remotePath);
    if (index >= 0 && !mStopped)
        ProgressIndicator()->setValue(int(index));
}

void DownloadShowWindow::FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData)
{
    if (mTerminate || mStopped || isClosed())
        return;
    const QString remote = userData.toString();
    const QString local = LocalPath(remote);
    if (local.isEmpty()) {
        Stop(QStringLiteral("Error: the device sent '") + remote
             + QStringLiteral("', which lies outside the show folder."));
        return;
    }
    AddProgress(QStringLiteral("Downloading ") + remote.mid(6));
    QString error;
    if (!FileExtensions::WriteFileAtomically(local, object.toByteArray(), &error)) {
        Stop(QStringLiteral("Error: '") + local + QStringLiteral("' could not be written (") + error
             + QStringLiteral(")."));
        return;
    }
    QTimer::singleShot(0, this, [this] { DownloadNextQueueItem(); });
}

void DownloadShowWindow::FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData)
{
    if (mStopped || isClosed())
        return;
    if (code == kConnectionLost && mRetries < kMaxRetries) {
        ++mRetries;
        DebugExtensions::Log(QStringLiteral("Trying \"") + path + QStringLiteral("\" again"));
        const QString remote = userData.toString();
        QTimer::singleShot(mRetryDelayMs, this, [this, remote] {
            if (mStopped || mTerminate || isClosed())
                return;
            if (StringExtensions::PathIsDirectory(remote))
                DownloadDirectory(remote);
            else
                DownloadFile(remote);
        });
        return;
    }
    Stop(QStringLiteral("Error %1 occurred for '%2'").arg(code).arg(path));
}

void DownloadShowWindow::Stop(const QString &text)
{
    mStopped = true;
    AddProgress(text);
    SetProgressRed();
}

void DownloadShowWindow::CancelButton_Pressed()
{
    mTerminate = true;
    CloseWindow();
}
