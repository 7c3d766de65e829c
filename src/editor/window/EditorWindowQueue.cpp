// The window's queue of file operations (one at a time; the next starts on a
// deferred call), its progress window and the folder upload: a tree copied
// under a temporary name and moved to its own name only when every step went
// well.
#include "editor/window/EditorWindow.h"

#include "common/SystemHooks.h"
#include "controls/progress/AsyncProgressWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

void EditorWindow::AsyncAdd(const std::shared_ptr<AsyncItem> &item, bool atFront)
{
    if (!item)
        return;
    item->setEditorWindow(this);
    if (atFront)
        mAsyncQueue.push_front(item);
    else
        mAsyncQueue.push_back(item);
    AsyncContinue(false);
}

void EditorWindow::AsyncContinue(bool finished)
{
    if (mAsyncRunning && !finished)
        return;
    auto startNext = [this] {
        if (mAsyncQueue.empty()) {
            mAsyncRunning = false;
            if (mAsyncWindow) {
                mAsyncWindow->close();
                mAsyncWindow->deleteLater();
                mAsyncWindow = nullptr;
            }
            emit AsyncIdle();
            return;
        }
        const std::shared_ptr<AsyncItem> item = mAsyncQueue.front();
        mAsyncQueue.pop_front();
        if (mAsyncWindow)
            mAsyncWindow->SetProgressValue(mAsyncQueueSize - qint64(mAsyncQueue.size()));
        mAsyncRunning = true;
        item->Start();
    };
    if (!finished) {
        startNext();
        return;
    }
    if (mAsyncStartPending)
        return;
    mAsyncStartPending = true;
    QTimer::singleShot(0, this, [this, startNext] {
        mAsyncStartPending = false;
        startNext();
    });
}

void EditorWindow::AsyncOpenProgressModal(const QString &title, QWidget *parent)
{
    // An idle queue has nothing to show, and nothing would close the window.
    if (asyncIdle() && !mAsyncWindow)
        return;
    const bool created = !mAsyncWindow;
    if (created) {
        mAsyncWindow = new AsyncProgressWindow(this);
        mAsyncWindow->setWindowModality(Qt::WindowModal);
    }
    mAsyncWindow->TitleLabel()->setText(title);
    mAsyncQueueSize = qint64(mAsyncQueue.size()) - 1;
    if (!parent)
        parent = QApplication::activeWindow() ? QApplication::activeWindow() : this;
    mAsyncWindow->PlaceOver(parent->frameGeometry());
    mAsyncWindow->SetProgressValue(0);
    mAsyncWindow->SetProgressMaximum(mAsyncQueueSize);
    if (created)
        mAsyncWindow->show();
}

// ---- Folder upload

namespace {

// Names the upload leaves out: resource forks, Finder records, broken names.
bool Skipped(const QString &name)
{
    return name.startsWith(QLatin1String("._")) || name.startsWith(QLatin1String(".DS_"), Qt::CaseInsensitive)
        || name.contains(QChar(13));
}

QString WithSlash(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

} // namespace

void EditorWindow::AsyncUpload(const QString &localPath, const QString &remotePath, AsyncItem::CallbackDelegate done)
{
    QString trimmed = remotePath;
    if (trimmed.endsWith(QLatin1Char('/')) || trimmed.endsWith(QLatin1Char('\\')))
        trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf(QLatin1Char('/'));
    const QString parentDir = WithSlash(slash >= 0 ? trimmed.left(slash + 1) : QString());
    const QString leaf = WithSlash(trimmed.mid(slash + 1));
    const QString tempDir = parentDir + QStringLiteral(".TEMP_") + leaf;
    const QString finalDir = parentDir + leaf;

    const auto upload = std::make_shared<UploadState>();
    AsyncAddUploadDirectory(localPath, tempDir, upload);
    // Decided when every step before has run: the move, or the clean-up.
    AsyncAdd(AsyncItem::Callback(
                 WhileAlive(this, [upload, tempDir, finalDir, done](EditorWindow *window, const QVariant &) {
                     if (upload->failure != 0) {
                         window->AsyncAdd(AsyncItem::DeleteFile(tempDir, {}, {}), true);
                         SystemHooks::Message message;
                         message.icon = SystemHooks::MessageIcon::Stop;
                         message.text = QStringLiteral("Unable to upload the folder \"%1\".").arg(finalDir);
                         message.explanation = QStringLiteral("Storing \"%1\" failed with code %2; nothing was kept.")
                                                   .arg(upload->failedPath)
                                                   .arg(upload->failure);
                         SystemHooks::ShowMessage(message);
                         if (done)
                             done(upload->failure);
                         return;
                     }
                     window->AsyncAdd(AsyncItem::MovePath(tempDir, finalDir,
                                                          [done](const QString &, const QString &, qint64 status,
                                                                 const QVariant &) {
                                                              if (done)
                                                                  done(status);
                                                          }),
                                      true);
                 }),
                 QVariant()),
             false);
}

void EditorWindow::AsyncAddUploadDirectory(const QString &localPath, const QString &remotePath,
                                           const std::shared_ptr<UploadState> &upload)
{
    auto note = [upload](const QString &path, qint64 status) {
        if (status != 0 && upload->failure == 0) {
            upload->failure = status;
            upload->failedPath = path;
        }
    };
    AsyncAdd(AsyncItem::CreateDirectory(
                 remotePath, [note](const QString &path, const QVariant &, qint64 status) { note(path, status); }, {}),
             false);
    const QFileInfoList entries = QDir(localPath).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    QFileInfoList folders;
    for (const QFileInfo &entry : entries) {
        if (Skipped(entry.fileName()))
            continue;
        if (entry.isDir()) {
            folders << entry;
            continue;
        }
        const QString local = entry.absoluteFilePath();
        const QString destination = WithSlash(remotePath) + entry.fileName();
        // The file is read when its turn comes, so the queue holds one file at a time.
        AsyncAdd(AsyncItem::Callback(
                     WhileAlive(this, [upload, note, local, destination](EditorWindow *window, const QVariant &) {
                         if (upload->failure != 0)
                             return;
                         QFile file(local);
                         if (!file.open(QIODevice::ReadOnly)) {
                             note(local, 404);
                             return;
                         }
                         window->AsyncAdd(AsyncItem::StoreFile(destination, file.readAll(), {},
                                                               [note](const QString &path, qint64 status,
                                                                      const QVariant &) { note(path, status); }),
                                          true);
                     }),
                     QVariant()),
                 false);
    }
    for (const QFileInfo &folder : folders)
        AsyncAddUploadDirectory(folder.absoluteFilePath(), remotePath + folder.fileName() + QLatin1Char('/'), upload);
}
