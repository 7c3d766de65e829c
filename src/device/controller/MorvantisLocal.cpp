// The file requests of local-folder mode: an offline show, unpacked into a
// folder, served as if it were a controller. The work is done at once on the
// disk; every answer comes on a deferred call, after the request has returned,
// in the form a live controller gives it.
//
// Error codes of local answers: 404 a missing file or resource to load; 403 a
// path that leaves the show folder (checked cleaned and with links resolved,
// step by step, so that no folder outside is ever created); 412 a rename that
// must not replace an existing destination; 500 a failed write of a stored file;
// 422 (DeviceResource::kStoreRefused, live too) a record whose StoreRefusal()
// names a value its file cannot hold: nothing is written or renumbered.
#include "device/controller/MorvantisLocalFolder.h"

#include "common/DebugExtensions.h"
#include "common/Exception.h"
#include "common/files/FileExtensions.h"
#include "common/text/StringExtensions.h"
#include "common/SystemHooks.h"
#include "common/WeakRef.h"
#include "device/controller/MorvantisExceptions.h"
#include "transport/webdav/MVWebDAVListener.h"
#include "transport/webdav/MVWebDAVRecord.h"
#include "transport/webdav/MVWebDAVSink.h"
#include "transport/webdav/MVWebDAVSocket.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using enum MVWebDAVListener::AckKind;

namespace {

constexpr qint64 kOutsideShowFolder = 403;
constexpr qint64 kNotFound = 404;
constexpr qint64 kDestinationExists = 412;
constexpr qint64 kWriteFailed = 500;
// Links followed while resolving one path, as the kernel allows.
constexpr int kMaxLinks = 40;

// The listener of an answer, held weakly when it is a QObject.
using LocalListener = WeakRef<MVWebDAVListener>;

QVariant ListenerValue(MVWebDAVListener *listener)
{
    return QVariant::fromValue(LocalListener(listener));
}

MVWebDAVListener *ListenerOf(const QVariantList &record)
{
    return record.isEmpty() ? nullptr : record.first().value<LocalListener>().get();
}

// ---- Keeping every path inside the show folder

bool Inside(const QString &path, const QString &root)
{
    // "" is the file system's root.
    return root.isEmpty() || path == root || path.startsWith(root + QLatin1Char('/'));
}

std::optional<QString> LinkTarget(const QByteArray &native)
{
    QByteArray buffer(PATH_MAX, '\0');
    const ssize_t length = ::readlink(native.constData(), buffer.data(), size_t(buffer.size()));
    if (length <= 0 || length >= buffer.size())
        return std::nullopt;
    buffer.truncate(length);
    return QFile::decodeName(buffer);
}

// Walks the parts from current ("" for the root) as the kernel does: ".."
// goes to the parent of what has been resolved so far, a link is replaced by
// its resolved target, a missing part is taken as it stands. With a root,
// every step must stay inside it.
std::optional<QString> Walk(QString current, const QString &path, int &linksLeft, const QString *root)
{
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            current.truncate(qMax<qsizetype>(0, current.lastIndexOf(QLatin1Char('/'))));
        } else {
            const QString next = current + QLatin1Char('/') + part;
            const QByteArray native = QFile::encodeName(next);
            struct stat status
            {
            };
            if (::lstat(native.constData(), &status) == 0 && S_ISLNK(status.st_mode)) {
                if (--linksLeft < 0)
                    return std::nullopt;
                const std::optional<QString> target = LinkTarget(native);
                if (!target)
                    return std::nullopt;
                const std::optional<QString> resolved = Walk(
                    target->startsWith(QLatin1Char('/')) ? QString() : current, *target, linksLeft, nullptr);
                if (!resolved)
                    return std::nullopt;
                current = *resolved;
            } else {
                current = next;
            }
        }
        if (root && !Inside(current, *root))
            return std::nullopt;
    }
    return current;
}

// The show folder resolved, and the resolved place of a path inside it; none
// when the path leaves the folder at any step.
std::optional<QString> ResolvedInShowFolder(const QString &basePath, const QString &path)
{
    if (basePath.contains(QChar(0)) || path.contains(QChar(0)))
        return std::nullopt;
    int linksLeft = kMaxLinks;
    const QString absoluteBase
        = QDir::isAbsolutePath(basePath) ? basePath : QDir::currentPath() + QLatin1Char('/') + basePath;
    const std::optional<QString> root = Walk(QString(), absoluteBase, linksLeft, nullptr);
    if (!root)
        return std::nullopt;
    linksLeft = kMaxLinks;
    return Walk(*root, path, linksLeft, &*root);
}

// ---- Disk work

QString Joined(const QString &basePath, const QString &path)
{
    return StringExtensions::PlatformPath(StringExtensions::PathCombine(basePath, path));
}

bool ItemExists(const QString &file)
{
    return QFileInfo::exists(file);
}

void WriteAtomicallyOrThrow(const QString &file, const QByteArray &bytes)
{
    QString error;
    if (!FileExtensions::WriteFileAtomically(file, bytes, &error))
        throw RuntimeException(QStringLiteral("Could not write ") + file + QStringLiteral(": ") + error);
}

// A new file of the head followed by what lies past it in source; source stays.
void WriteOverCopyOrThrow(const QString &source, const QString &destination, const QByteArray &head)
{
    QFile in(source);
    QString reason;
    if (!FileExtensions::OpenForReading(in, &reason))
        throw RuntimeException(QStringLiteral("Could not read ") + source + QStringLiteral(": ") + reason);
    QString error;
    const bool written = FileExtensions::WriteFileAtomically(
        destination,
        [&](const FileExtensions::ChunkWriter &write, QString *readError) {
            if (!write(head))
                return false;
            if (in.size() <= head.size())
                return true;
            if (!in.seek(head.size())) {
                *readError = in.errorString();
                return false;
            }
            while (!in.atEnd()) {
                const QByteArray chunk = in.read(1 << 20);
                if (chunk.isEmpty()) {
                    *readError = in.errorString();
                    return false;
                }
                if (!write(chunk))
                    return false;
            }
            return true;
        },
        &error);
    if (!written)
        throw RuntimeException(QStringLiteral("Could not write ") + destination + QStringLiteral(": ") + error);
}

void CopyFileOrThrow(const QString &source, const QString &destination)
{
    WriteOverCopyOrThrow(source, destination, QByteArray());
}

void RemoveFileOrThrow(const QString &file)
{
    if (!ItemExists(file) && !QFileInfo(file).isSymLink())
        return;
    if (!QFile::remove(file))
        throw RuntimeException(QStringLiteral("Could not remove ") + file);
}

QString RenameError(const QString &source, const QString &destination)
{
    return QStringLiteral("Could not move ") + source + QStringLiteral(" to ") + destination
        + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

bool Rename(const QString &source, const QString &destination)
{
    return ::rename(QFile::encodeName(source).constData(), QFile::encodeName(destination).constData()) == 0;
}

// Puts what is at the destination aside, places the new item, and only then
// removes the old one; a failure puts the old one back.
void ReplaceOrThrow(const QString &destination, const std::function<void()> &place)
{
    const QString target = StringExtensions::PathStripTrailingSlash(destination);
    if (!ItemExists(target) && !QFileInfo(target).isSymLink()) {
        place();
        return;
    }
    QString aside = target + QStringLiteral(".replaced");
    for (int n = 2; ItemExists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = target + QStringLiteral(".replaced") + QString::number(n);
    if (!Rename(target, aside))
        throw RuntimeException(RenameError(target, aside));
    try {
        place();
    } catch (...) {
        try {
            FileExtensions::DeleteEntireFolder(target);
        } catch (const RuntimeException &) { }
        Rename(aside, target);
        throw;
    }
    FileExtensions::DeleteEntireFolder(aside);
}

void RenameOrThrow(const QString &source, const QString &destination)
{
    if (Rename(source, destination))
        return;
    // An existing folder, or an item of the other kind, is replaced as a live MOVE does.
    if (errno != ENOTEMPTY && errno != EEXIST && errno != EISDIR && errno != ENOTDIR)
        throw RuntimeException(RenameError(source, destination));
    ReplaceOrThrow(destination, [&] {
        if (!Rename(source, destination))
            throw RuntimeException(RenameError(source, destination));
    });
}

// False when the destination exists: nothing is moved.
bool RenameNoReplaceOrThrow(const QString &source, const QString &destination)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(destination);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    if (errno == EINVAL || errno == ENOSYS) {
        // A file system without the atomic form.
        if (ItemExists(destination) || QFileInfo(destination).isSymLink())
            return false;
        if (Rename(source, destination))
            return true;
    }
    throw RuntimeException(RenameError(source, destination));
}

} // namespace

// ---- Deferred answers

MorvantisLocalFolder::MorvantisLocalFolder(QObject *controller)
    : QObject(controller)
{ }

void MorvantisLocalFolder::PostLocalACK(MVWebDAVListener *listener, const QString &path, qint64 kind,
                             const QVariant &userData)
{
    if (!listener)
        return;
    const QVariantList record { ListenerValue(listener), path, kind, userData };
    QTimer::singleShot(0, this, [this, record] { RequestACKCallback(record); });
}

void MorvantisLocalFolder::PostLocalError(MVWebDAVListener *listener, qint64 code, const QString &path,
                               const QVariant &userData)
{
    if (!listener)
        return;
    const QVariantList record { ListenerValue(listener), code, path, userData };
    QTimer::singleShot(0, this, [this, record] { RequestErrorCallback(record); });
}

void MorvantisLocalFolder::RefuseOutsideShowFolder(MVWebDAVListener *listener, const QString &path,
                                        const QVariant &userData)
{
    DebugExtensions::Log(QStringLiteral("Local-folder request refused: ") + path
                         + QStringLiteral(" lies outside the show folder"));
    PostLocalError(listener, kOutsideShowFolder, path, userData);
}

bool MorvantisLocalFolder::RefusedOutsideShowFolder(const QString &basePath, const QString &path,
                                                    MVWebDAVListener *listener, const QVariant &userData)
{
    if (ResolvedInShowFolder(basePath, path))
        return false;
    RefuseOutsideShowFolder(listener, path, userData);
    return true;
}

void MorvantisLocalFolder::GetDirectoryListingFromPathCallback(const QVariantList &listing)
{
    for (const QVariant &entry : listing) {
        const QVariantList item = entry.toList();
        if (MVWebDAVListener *listener = ListenerOf(item))
            listener->FILE_ReceiveDirectoryItem(item.value(1).toString(), item.value(2).toDateTime(),
                                                item.value(3).toLongLong(), item.value(4).toBool(),
                                                item.value(5));
    }
}

void MorvantisLocalFolder::RequestACKCallback(const QVariantList &record)
{
    if (MVWebDAVListener *listener = ListenerOf(record))
        listener->FILE_ReceiveACK(record.value(1).toString(), record.value(2).toLongLong(), record.value(3));
}

void MorvantisLocalFolder::RequestErrorCallback(const QVariantList &record)
{
    if (MVWebDAVListener *listener = ListenerOf(record))
        listener->FILE_ReceiveError(record.value(1).toLongLong(), record.value(2).toString(),
                                    record.value(3));
}

void MorvantisLocalFolder::RequestLocalLoadFileCallback(const QVariantList &record)
{
    if (MVWebDAVListener *listener = ListenerOf(record))
        listener->FILE_ReceiveObjectData(record.value(1), record.value(2));
}

void MorvantisLocalFolder::RequestLocalLoadResourceCallback(const QVariantList &record)
{
    RequestLocalLoadFileCallback(record);
}

// ---- Listing and loading

bool MorvantisLocalFolder::LocalGetDirectoryListingFromPath(const QString &basePath, const QString &path,
                                                 MVWebDAVListener *listener, const QVariant &userData)
{
    const QString folder = Joined(basePath, path);
    if (folder.contains(QChar(0))) {
        SystemHooks::Message message;
        message.icon = SystemHooks::MessageIcon::Stop;
        message.text = QStringLiteral("This window must close because the show file is no longer available.");
        SystemHooks::ShowMessage(message);
        throw MorvantisExceptions::CloseEditorWindow(QStringLiteral("The show folder cannot hold ") + folder);
    }
    if (RefusedOutsideShowFolder(basePath, path, listener, userData))
        return true;

    QVariantList listing;
    if (listener) {
        const QVariant held = ListenerValue(listener);
        listing.append(QVariant(QVariantList { held, path, QDateTime(), qint64(0), true, userData }));
        const QFileInfo info(folder);
        if (info.isDir()) {
            const QFileInfoList entries = QDir(folder).entryInfoList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
            for (const QFileInfo &entry : entries) {
                const QString name = entry.isDir() ? entry.fileName() + QLatin1Char('/') : entry.fileName();
                listing.append(
                    QVariant(QVariantList { held, StringExtensions::PathCombine(path, name),
                                            entry.lastModified(), entry.size(), entry.isDir(), userData }));
            }
        }
        listing.append(QVariant(QVariantList { held, QString(), QDateTime(), qint64(0), false, userData }));
    }
    QTimer::singleShot(0, this, [this, listing] { GetDirectoryListingFromPathCallback(listing); });
    return true;
}

bool MorvantisLocalFolder::LocalRequestLoadFile(const QString &basePath, const QString &path, MVWebDAVListener *listener,
                                     const QVariant &userData)
{
    if (RefusedOutsideShowFolder(basePath, path, listener, userData))
        return true;
    const QString file = Joined(basePath, path);
    const QFileInfo info(file);
    if (!info.exists()) {
        PostLocalError(listener, kNotFound, path, userData);
        return true;
    }
    if (!listener)
        return true;
    // A folder or a FIFO in place of the file is refused like an unreadable file.
    QFile stream(file);
    QString reason;
    if (!FileExtensions::OpenForReading(stream, &reason))
        throw RuntimeException(QStringLiteral("Could not read ") + file + QStringLiteral(": ") + reason);
    const QByteArray bytes = stream.readAll();
    const QVariantList record { ListenerValue(listener), bytes, userData };
    QTimer::singleShot(0, this, [this, record] { RequestLocalLoadFileCallback(record); });
    return true;
}

bool MorvantisLocalFolder::LocalRequestLoadResource(const QString &basePath, const DeviceResourcePtr &resource,
                                         MVWebDAVListener *listener, const QVariant &userData)
{
    const QString path = resource->Path();
    // Refused like a missing file: false, and the error on the deferred call.
    if (RefusedOutsideShowFolder(basePath, path, listener, userData))
        return false;
    const QString file = Joined(basePath, path);
    if (!ItemExists(file)) {
        PostLocalError(listener, kNotFound, path, userData);
        return false;
    }
    QFile stream(file);
    QString reason;
    if (!FileExtensions::OpenForReading(stream, &reason))
        throw RuntimeException(QStringLiteral("Could not read ") + file + QStringLiteral(": ") + reason);
    // Locally the whole file from the range's start: a cue's stream data comes too.
    if (const std::optional<DeviceResource::ByteRange> range = resource->Range())
        stream.seek(range->start);
    const QByteArray bytes = stream.readAll();
    stream.close();
    resource->setStringValue(bytes);
    if (listener) {
        const QVariantList record { ListenerValue(listener), QVariant::fromValue(MVWebDAVRecordPtr(resource)),
                                    userData };
        QTimer::singleShot(0, this, [this, record] { RequestLocalLoadResourceCallback(record); });
    }
    return true;
}

bool MorvantisLocalFolder::LocalRequestFetchFileInto(const QString &basePath, const QString &path,
                                                     MVWebDAVSink *sink, MVWebDAVListener *listener,
                                                     const QVariant &userData)
{
    if (RefusedOutsideShowFolder(basePath, path, listener, userData))
        return true;
    const QString file = Joined(basePath, path);
    if (!QFileInfo(file).exists()) {
        PostLocalError(listener, kNotFound, path, userData);
        return true;
    }
    // Later, as from the device: the caller is not called back from inside its own request.
    QTimer::singleShot(0, this, [file, path, userData, target = WeakRef<MVWebDAVSink>(sink),
                                 receiver = LocalListener(listener)] {
        const auto answer = [&](qint64 code) {
            if (MVWebDAVListener *to = receiver.get()) {
                if (code == 0)
                    to->FILE_ReceiveACK(path, Fetched, userData);
                else
                    to->FILE_ReceiveError(code, path, userData);
            }
        };
        if (!receiver || !target)
            return;
        QFile stream(file);
        QString reason;
        if (!FileExtensions::OpenForReading(stream, &reason)) {
            DebugExtensions::Log(QStringLiteral("Could not read ") + file + QStringLiteral(": ") + reason);
            answer(kWriteFailed);
            return;
        }
        // The file's size is known, as a device's answer announces it.
        if (!target->Begin(stream.isSequential() ? -1 : stream.size())) {
            answer(MVWebDAVSocket::kSinkWriteError);
            return;
        }
        QByteArray piece(MVWebDAVSocket::kPutPieceBytes, Qt::Uninitialized);
        for (;;) {
            const qint64 got = stream.read(piece.data(), piece.size());
            if (got == 0)
                break;
            if (got < 0) {
                DebugExtensions::Log(QStringLiteral("Could not read ") + file + QStringLiteral(": ")
                                     + stream.errorString());
                answer(kWriteFailed);
                return;
            }
            if (!target || !target->Append(QByteArrayView(piece.constData(), got))) {
                answer(MVWebDAVSocket::kSinkWriteError);
                return;
            }
        }
        answer(0);
    });
    return true;
}

// ---- Storing

bool MorvantisLocalFolder::LocalRequestStoreFile(const QString &basePath, const QString &path, const QByteArray &data,
                                      MVWebDAVListener *listener, const QVariant &userData)
{
    if (RefusedOutsideShowFolder(basePath, path, listener, userData))
        return true;
    QString error;
    try {
        const QString file = FileExtensions::NewFolderItemCreatePath(Joined(basePath, path));
        if (FileExtensions::WriteFileAtomically(file, data, &error)) {
            PostLocalACK(listener, path, Stored, userData);
            return true;
        }
    } catch (const RuntimeException &failure) {
        error = failure.message();
    }
    // The file queue waits for an answer: a failed write is one too.
    DebugExtensions::Log(QStringLiteral("Could not store ") + path + QStringLiteral(": ") + error);
    PostLocalError(listener, kWriteFailed, path, userData);
    return true;
}

bool MorvantisLocalFolder::LocalRequestStoreLocalFile(const QString &basePath, const QString &path,
                                                      const QString &sourceFile, MVWebDAVListener *listener,
                                                      const QVariant &userData)
{
    if (RefusedOutsideShowFolder(basePath, path, listener, userData))
        return true;
    try {
        CopyFileOrThrow(sourceFile, FileExtensions::NewFolderItemCreatePath(Joined(basePath, path)));
        PostLocalACK(listener, path, Stored, userData);
    } catch (const RuntimeException &failure) {
        // The file queue waits for an answer: a failed copy is one too.
        DebugExtensions::Log(QStringLiteral("Could not store ") + path + QStringLiteral(": ") + failure.message());
        PostLocalError(listener, kWriteFailed, path, userData);
    }
    return true;
}

bool MorvantisLocalFolder::LocalRequestStoreResource(const QString &basePath, const DeviceResourcePtr &resource,
                                          MVWebDAVListener *listener, const QVariant &userData)
{
    if (RefuseUnstorableRecord(this, *resource, listener, userData))
        return true;
    const qint64 oldID = resource->resID;
    const qint64 pendingID = resource->newResID;
    const QString oldPath = resource->Path();
    if (pendingID != -1) {
        resource->resID = pendingID;
        resource->newResID = -1;
    }
    const QString newPath = resource->Path();
    const bool renumbers = newPath != oldPath;
    const QString answerPath = renumbers ? oldPath + QLatin1Char(',') + newPath : newPath;
    if (!ResolvedInShowFolder(basePath, newPath) || (renumbers && !ResolvedInShowFolder(basePath, oldPath))) {
        // Nothing was done: the resource keeps the number it came with.
        resource->resID = oldID;
        resource->newResID = pendingID;
        RefuseOutsideShowFolder(listener, answerPath, userData);
        return true;
    }

    // Failures of the disk are raised to the caller; no answer follows.
    const QByteArray bytes = resource->StringValue();
    const bool ranged = resource->StoreRange().has_value();
    if (!renumbers) {
        const QString file = FileExtensions::NewFolderItemCreatePath(Joined(basePath, newPath));
        // A ranged record keeps the file's bytes past the ones written; the
        // file is replaced whole, so a full disk cannot leave it half written.
        if (ranged && QFileInfo(file).isFile())
            WriteOverCopyOrThrow(file, file, bytes);
        else
            WriteAtomicallyOrThrow(file, bytes);
    } else {
        // The old file goes only once the new one is stored; a ranged record
        // keeps the old file's bytes past the ones written.
        const QString oldFile = Joined(basePath, oldPath);
        const QString newFile = Joined(basePath, newPath);
        if (ranged)
            WriteOverCopyOrThrow(oldFile, newFile, bytes);
        else
            WriteAtomicallyOrThrow(newFile, bytes);
        RemoveFileOrThrow(oldFile);
    }
    PostLocalACK(listener, answerPath, Stored, userData);
    return true;
}

// ---- Deleting, moving, copying and creating folders

bool MorvantisLocalFolder::LocalRequestDeletePath(const QString &basePath, const QString &path,
                                       MVWebDAVListener *listener, const QVariant &userData)
{
    if (RefusedOutsideShowFolder(basePath, path, listener, userData))
        return true;
    FileExtensions::DeleteEntireFolder(Joined(basePath, path));
    PostLocalACK(listener, path, Deleted, userData);
    return true;
}

bool MorvantisLocalFolder::LocalRequestMoveFile(const QString &basePath, const QString &sourcePath,
                                     const QString &destinationPath, MVWebDAVListener *listener,
                                     const QVariant &userData, bool doNotReplace)
{
    const QString answerPath = sourcePath + QLatin1Char(',') + destinationPath;
    const std::optional<QString> source = ResolvedInShowFolder(basePath, sourcePath);
    const std::optional<QString> destination = ResolvedInShowFolder(basePath, destinationPath);
    if (!source || !destination) {
        RefuseOutsideShowFolder(listener, answerPath, userData);
        return true;
    }
    const QString sourceFile = Joined(basePath, sourcePath);
    const QString destinationFile = Joined(basePath, destinationPath);
    if (!ItemExists(sourceFile))
        return false;
    if (doNotReplace) {
        if (!RenameNoReplaceOrThrow(sourceFile, destinationFile)) {
            PostLocalError(listener, kDestinationExists, answerPath, userData);
            return true;
        }
    } else {
        RenameOrThrow(sourceFile, destinationFile);
    }
    PostLocalACK(listener, answerPath, Moved, userData);
    return true;
}

bool MorvantisLocalFolder::LocalRequestCopyFile(const QString &basePath, const QString &sourcePath,
                                     const QString &destinationPath, MVWebDAVListener *listener,
                                     const QVariant &userData)
{
    const QString answerPath = sourcePath + QLatin1Char(',') + destinationPath;
    const std::optional<QString> source = ResolvedInShowFolder(basePath, sourcePath);
    const std::optional<QString> destination = ResolvedInShowFolder(basePath, destinationPath);
    if (!source || !destination) {
        RefuseOutsideShowFolder(listener, answerPath, userData);
        return true;
    }
    const QString sourceFile = Joined(basePath, sourcePath);
    const QString destinationFile = Joined(basePath, destinationPath);
    const QFileInfo sourceInfo(sourceFile);
    if (!sourceInfo.exists())
        return false;
    // A copy replaces what is at the destination, as a live COPY does.
    if (sourceInfo.isDir()) {
        // A folder copied into itself would never end.
        if (Inside(*destination, *source))
            throw RuntimeException(QStringLiteral("Cannot copy ") + sourcePath
                                   + QStringLiteral(" into itself"));
        ReplaceOrThrow(destinationFile, [&] {
            if (!FileExtensions::CopyFolderTo(sourceFile, destinationFile, true))
                throw RuntimeException(QStringLiteral("Could not copy ") + sourcePath + QStringLiteral(" to ")
                                       + destinationPath);
        });
    } else if (QFileInfo(destinationFile).isDir()) {
        ReplaceOrThrow(destinationFile, [&] { CopyFileOrThrow(sourceFile, destinationFile); });
    } else {
        CopyFileOrThrow(sourceFile, destinationFile);
    }
    PostLocalACK(listener, answerPath, Copied, userData);
    return true;
}

bool MorvantisLocalFolder::LocalRequestCreateDirectory(const QString &basePath, const QString &path,
                                            MVWebDAVListener *listener, const QVariant &userData)
{
    if (RefusedOutsideShowFolder(basePath, path, listener, userData))
        return true;
    // Every missing folder of the path, its last part too with or without a
    // final "/", as a live MKCOL makes "media/new"; a folder that cannot be
    // made (a file in its place) throws and is not acknowledged.
    QString folder = Joined(basePath, path);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    FileExtensions::NewFolderItemCreatePath(folder);
    PostLocalACK(listener, path, FolderCreated, userData);
    return true;
}
