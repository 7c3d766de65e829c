// The program's file-system helpers. A file item is an absolute or relative
// path (QString, "/"-separated); the empty path is "none".
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace FileExtensions {

// Every caller passes native paths ("/" paths are native here).
enum class PathKind { Native };

// Copies source into destinationFolder (a folder recursively). Files whose name
// begins with "." are left out unless copyDotFiles; folders are copied whatever
// their name. A link is copied as the item it leads to; a link that leads out
// of the source tree or nowhere, or to a folder already being copied (a cycle),
// is left out and logged. False when a target folder cannot be made because a
// file is in the way, or a file copy fails (an existing file is not replaced),
// and, before anything is copied, when a folder would go into itself or one
// of its own subfolders.
bool CopyFileOrFolder(const QString &source, const QString &destinationFolder, bool copyDotFiles);
// Copies the children of source into destinationFolder itself; true for a
// source that is no folder; false, copying nothing, when destinationFolder
// lies inside source.
bool CopyFolderTo(const QString &source, const QString &destinationFolder, bool copyDotFiles);

// The entries of an upload of folder, depth first: the folder itself (with a
// closing "/"), its files, then each subfolder with its contents; children by
// name. Children for which skip(name) holds are left out with everything in
// them; links follow the folder copy's rule (to items inside the tree only,
// never back into a folder on the way), pipes, sockets and devices are left
// out. Empty for a folder that does not exist.
QStringList ListTreeForUpload(const QString &folder, const std::function<bool(const QString &name)> &skip);

// Removes a file, or a folder with everything in it (the plain files of each
// level before its folders). A link is removed itself, never followed.
// Nothing for none or a missing item; a failed removal throws RuntimeException.
void DeleteEntireFolder(const QString &item);

// The item of that name beside the executable (not created), or none.
QString GetAppPeerFolderByName(const QString &name);
// "Morvantis Vavazi" in the user's documents folder, created when missing, or none.
QString GetDocumentsFolder();
// That folder's name, for texts that tell the user where it is.
QString DocumentsFolderName();
// The resources folder: $OV_RESOURCES when set, else resources/ beside the
// executable (a build tree), else share/ostrand-vavazi/resources of the install
// prefix. Kept while it exists and the variable names the same folder.
QString GetResourcesFolder();
// The program's own temporary folder: one fixed folder per user in the cache
// location, kept between runs, mode 0700; throws RuntimeException when the
// item there is not a real folder of the user.
QString GetTemporaryFolder();

// A name that may become a file or folder: not empty, none of the eight
// characters +?`:;/\ and the double quote, not "." or "..", no control character.
bool IsAcceptableName(const QString &name);
// Whether the name holds one of those eight characters.
bool HasForbiddenCharacter(const QString &name);

bool IsValidMorvantisPlugin(const QString &item);
bool IsValidMorvantisProject(const QString &item);

// Creates the missing folders of the directory part of path (all of it for a
// path ending in "/") and returns the item for the whole path, which is not
// created. Throws RuntimeException when a folder cannot be created.
QString NewFolderItemCreatePath(const QString &path, PathKind kind = PathKind::Native);

// Opens file (named, not open) for reading when it is a regular file; a
// folder, a FIFO, a device or a socket is refused at once (a FIFO would wait
// for a writer for good), as is a file that cannot be opened. False with the
// reason in *reason ("it is a folder", "it is not a regular file", or the
// system's reason); never throws. mode: ReadOnly and its flags.
bool OpenForReading(QFile &file, QString *reason = nullptr, QIODevice::OpenMode mode = QIODevice::ReadOnly);

// Opens the file for reading and writing at its start, keeping its content, or
// creates it. Throws RuntimeException when it can do neither.
std::unique_ptr<QFile> OpenOrCreate(const QString &file);

// Replaces the file with contents in one step (write, then rename): a failure
// leaves the old file as it was and says why in error.
bool WriteFileAtomically(const QString &path, const QByteArray &contents, QString *error = nullptr);

// Hands one chunk to the file; false when not all of it reached the file.
using ChunkWriter = std::function<bool(const QByteArray &chunk)>;
// The streaming form, for contents too large to hold at once: produce passes
// its bytes to write in order and answers false (saying why in error) when it
// cannot read its own source. Any failure leaves the old file as it was.
bool WriteFileAtomically(const QString &path,
                         const std::function<bool(const ChunkWriter &write, QString *error)> &produce,
                         QString *error = nullptr);

// The incremental form, for contents that arrive in pieces (a download): Open,
// Append as they come, then Commit to replace the file in one step, or Discard
// to leave the old file (or none) as it was. The same rules as
// WriteFileAtomically: unbuffered, every count checked, the first failure kept.
class AtomicFileWriter
{
public:
    AtomicFileWriter();
    ~AtomicFileWriter(); // discards what was not committed
    AtomicFileWriter(const AtomicFileWriter &) = delete;
    AtomicFileWriter &operator=(const AtomicFileWriter &) = delete;

    bool Open(const QString &path);
    // False once any piece did not reach the file; later pieces are not written.
    bool Append(const QByteArray &chunk);
    bool Commit();
    void Discard();
    bool isOpen() const;
    // Writes what reached the file so far through to the disk, so that a Commit
    // after it has little left to wait for. The task may run on any thread: it
    // holds a handle of its own, so the writer may meanwhile commit or discard.
    using FlushTask = std::function<bool(QString *error)>;
    // check, when given, reads what was flushed (through a path of the task's own
    // handle) before the task succeeds, so a file that fails it is never committed.
    using ContentCheck = std::function<bool(const QString &path, QString *error)>;
    FlushTask Flusher(ContentCheck check = {}) const;
    // Why the last step failed.
    QString errorString() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace FileExtensions
