#include "editor/FolderUpload.h"

#include "common/SystemHooks.h"
#include "show/async/ShowFileHost.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace FolderUpload {

namespace {

// What an upload's steps note: the first failure and where it happened.
struct UploadState
{
    qint64 failure = 0;
    QString failedPath;
};

QString WithSlash(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// Runs step(host) while the host lives; otherwise the queue is gone anyway.
AsyncItemPtr HostStep(ShowFileHost *host, std::function<void(ShowFileHost *)> step)
{
    QPointer<QObject> guard(dynamic_cast<QObject *>(host));
    return AsyncItem::Callback(
        [guard, host, step](const QVariant &) {
            if (guard)
                step(host);
        },
        QVariant());
}

void QueueDirectory(ShowFileHost *host, const QString &localPath, const QString &remotePath,
                    const std::shared_ptr<UploadState> &upload)
{
    auto note = [upload](const QString &path, qint64 status) {
        if (status != 0 && upload->failure == 0) {
            upload->failure = status;
            upload->failedPath = path;
        }
    };
    host->AsyncAdd(AsyncItem::CreateDirectory(
                       remotePath, [note](const QString &path, const QVariant &, qint64 status) { note(path, status); },
                       {}),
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
        // The file is read a piece at a time while it is sent, so memory never
        // holds it whole; after a failure the remaining files are not sent.
        host->AsyncAdd(HostStep(host,
                                [upload, note, local, destination](ShowFileHost *window) {
                                    if (upload->failure != 0)
                                        return;
                                    window->AsyncAdd(AsyncItem::StoreLocalFile(
                                                         destination, local, {},
                                                         [note](const QString &path, qint64 status, const QVariant &) {
                                                             note(path, status);
                                                         }),
                                                     true);
                                }),
                       false);
    }
    for (const QFileInfo &folder : folders)
        QueueDirectory(host, folder.absoluteFilePath(), remotePath + folder.fileName() + QLatin1Char('/'), upload);
}

} // namespace

bool Skipped(const QString &name)
{
    return name.startsWith(QLatin1String("._")) || name.startsWith(QLatin1String(".DS_"), Qt::CaseInsensitive)
        || name.contains(QChar(13));
}

void Queue(ShowFileHost *host, const QString &localPath, const QString &remotePath, AsyncItem::CallbackDelegate done)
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
    QueueDirectory(host, localPath, tempDir, upload);
    // Decided when every step before has run: the move, or the clean-up.
    host->AsyncAdd(HostStep(host,
                            [upload, tempDir, finalDir, done](ShowFileHost *window) {
                                if (upload->failure != 0) {
                                    window->AsyncAdd(AsyncItem::DeleteFile(tempDir, {}, {}), true);
                                    SystemHooks::Message message;
                                    message.icon = SystemHooks::MessageIcon::Stop;
                                    message.text = QStringLiteral("Unable to upload the folder \"%1\".").arg(finalDir);
                                    message.explanation
                                        = QStringLiteral("Storing \"%1\" failed with code %2; nothing was kept.")
                                              .arg(upload->failedPath)
                                              .arg(upload->failure);
                                    SystemHooks::ShowMessage(message);
                                    if (done)
                                        done(upload->failure);
                                    return;
                                }
                                window->AsyncAdd(AsyncItem::MovePath(tempDir, finalDir,
                                                                     [done](const QString &, const QString &,
                                                                            qint64 status, const QVariant &) {
                                                                         if (done)
                                                                             done(status);
                                                                     }),
                                                 true);
                            }),
                   false);
}

} // namespace FolderUpload
