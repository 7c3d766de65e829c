/*
 * Copies, lists, deletes, locates, checks and writes files and folders with Qt and POSIX calls.
 * Copies and upload listings walk a tree with one shared CopyWalk, whose resolved root and stack
 * of open folders let mayVisit and leadsBack judge each link. Deletion keeps apart from that walk
 * and goes down through folder descriptors. Some functions throw RuntimeException on failure,
 * others answer false, a few of them with a reason text. Replacing a file in one step goes through
 * AtomicFileWriter: Open, then Append, then Commit or Discard, where the first failure blocks
 * every later step until the next Open.
 */
#include "common/files/FileExtensions.h"

#include "common/text/StringExtensions.h"

#include "common/DebugExtensions.h"
#include "common/Exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileExtensions {

namespace {

QString child(const QString &folder, const QString &name)
{
    // "/" and "a" give "/a", not "//a". An empty folder would also give "/a", an item of the root
    // directory, so callers such as GetDocumentsFolder test for empty first.
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// The whole list is read, sorted by name, before the caller handles its first entry, so items made
// during a walk do not turn up in it. A folder that cannot be read gives an empty list.
QFileInfoList children(const QString &folder)
{
    // System lists broken links and special files too, so that a delete sees them.
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
}

// Makes the folder; an item already there is no failure of its own.
void createFolder(const QString &path)
{
    // mkdir makes one level only, so the parent must exist. It also fails for an item already
    // there, which may be a file: callers must test isDir afterwards.
    if (QDir().mkdir(path) || QFileInfo::exists(path))
        return;
    throw RuntimeException(QStringLiteral("Could not create the folder ") + path);
}

// The state of one walk, passed by reference through the recursion. folders is a stack: every
// append needs its removeLast, or a sibling visited later would be mistaken for an ancestor.
struct CopyWalk
{
    QString root; // the source tree, links resolved
    QStringList folders; // the folders on the current copy path, links resolved
    bool copyDotFiles = false;
};

bool insideTree(const QString &path, const QString &root)
{
    // Compares text only, so both paths must be resolved beforehand. The added slash keeps
    // "/a/showroom" out of "/a/show"; a root of "/" already has its slash. The root itself counts
    // as inside.
    return path == root || path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

bool copyChild(const QFileInfo &item, const QString &destination, CopyWalk &walk);
bool leadsBack(const QString &path, const QStringList &folders, const QString &what);

// True also for an item left out on purpose; false ends the whole walk, and what was copied until
// then stays in place. A folder that cannot be created leaves as createFolder's exception instead.
bool copyItem(const QString &path, const QString &name, const QString &destination, CopyWalk &walk)
{
    const QFileInfo info(path);
    // isDir looks through links, so a link to a folder is copied as a real folder with its
    // contents. The dot rule sits in this branch, which is why a folder named ".git" is still
    // copied.
    if (!info.isDir()) {
        if (!walk.copyDotFiles && name.startsWith(QLatin1Char('.')))
            return true;
        // QFile::copy reads through a link and refuses to replace a file.
        return QFile::copy(path, child(destination, name));
    }
    const QString resolved = info.canonicalFilePath();
    if (leadsBack(path, walk.folders, QStringLiteral("Copy")))
        return true;
    const QString target = child(destination, name);
    createFolder(target);
    // createFolder accepts whatever already has this name. An existing folder is filled further; a
    // file in the way ends the copy here.
    if (!QFileInfo(target).isDir())
        return false;
    walk.folders.append(resolved);
    bool copied = true;
    for (const QFileInfo &entry : children(path)) {
        if (!copyChild(entry, target, walk)) {
            // Leaves the loop rather than the function, so that removeLast still balances the
            // append above.
            copied = false;
            break;
        }
    }
    walk.folders.removeLast();
    return copied;
}

// The link rule of every walk over a tree: a link is followed only to an item
// inside the tree, never nowhere or outside it; pipes, sockets and devices are
// left out (reading them would block or make no sense). Logs what it leaves out.
bool mayVisit(const QFileInfo &item, const QString &root, const QString &what)
{
    if (item.isSymLink()) {
        const QString target = item.canonicalFilePath();
        // A broken link resolves to an empty path. A link to the root itself passes this test,
        // since the root counts as inside, and is caught later by leadsBack, which finds the root
        // on the stack.
        if (target.isEmpty() || !insideTree(target, root)) {
            DebugExtensions::Log(what + QStringLiteral(" left out the link ") + item.filePath()
                                 + QStringLiteral(": it leads outside the folder being copied"));
            return false;
        }
    }
    // Both tests look through links, so a link to a pipe inside the tree is left out as well.
    if (!item.isDir() && !item.isFile()) {
        DebugExtensions::Log(what + QStringLiteral(" left out the special file ") + item.filePath());
        return false;
    }
    return true;
}

// A folder already on the walk's path (a link back to an ancestor) would never end.
bool leadsBack(const QString &path, const QStringList &folders, const QString &what)
{
    // Only ancestors are refused. In "/a/b" the stack holds "/a" and "/a/b", so a link there to
    // "/a" is left out, while two links to a sibling folder "/a/c" are each followed.
    if (!folders.contains(QFileInfo(path).canonicalFilePath()))
        return false;
    DebugExtensions::Log(what + QStringLiteral(" left out the folder link ") + path
                         + QStringLiteral(": it leads back into the folders being copied"));
    return true;
}

// An item left out answers true, so that one odd link or socket does not end the copy of its
// neighbours.
bool copyChild(const QFileInfo &item, const QString &destination, CopyWalk &walk)
{
    if (!mayVisit(item, walk.root, QStringLiteral("Copy")))
        return true;
    return copyItem(item.filePath(), item.fileName(), destination, walk);
}

void listTree(const QString &folder, const std::function<bool(const QString &name)> &skip, CopyWalk &walk,
              QStringList &entries)
{
    if (leadsBack(folder, walk.folders, QStringLiteral("Upload")))
        return;
    entries.append(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
    walk.folders.append(QFileInfo(folder).canonicalFilePath());
    // Subfolders wait here until the files of this level are listed. A folder "t" with "a/x" and
    // "b.txt" gives "t/", "t/b.txt", "t/a/", "t/a/x", although "a" sorts first.
    QStringList subfolders;
    for (const QFileInfo &entry : children(folder)) {
        // skip is asked first, so an item the caller does not want is never logged as left out.
        if (skip(entry.fileName()) || !mayVisit(entry, walk.root, QStringLiteral("Upload")))
            continue;
        if (entry.isDir())
            subfolders.append(entry.filePath());
        else
            entries.append(entry.filePath());
    }
    for (const QString &subfolder : std::as_const(subfolders))
        listTree(subfolder, skip, walk, entries);
    walk.folders.removeLast();
}

// Where path leads once its links are resolved, for a path whose end need not
// exist yet: the deepest existing folder resolved, the rest appended.
QString resolvedPath(const QString &path)
{
    // With "/u/link" leading to "/data", the path "/u/link/new/sub" climbs to "/u/link" and
    // collects "new" and "sub", which gives "/data/new/sub". The path is made absolute first so
    // that the climb ends at "/" at the latest.
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList rest;
    while (!QFileInfo::exists(existing) && existing != QLatin1String("/")) {
        rest.prepend(QFileInfo(existing).fileName());
        existing = QFileInfo(existing).path();
    }
    QString resolved = QFileInfo(existing).canonicalFilePath();
    for (const QString &part : std::as_const(rest))
        resolved = child(resolved, part);
    return resolved;
}

// A folder copied into itself or one of its subfolders would grow until the
// disk is full.
bool refusedIntoItself(const QString &root, const QString &destination)
{
    // root must be resolved and not empty: with an empty one insideTree would compare against "/"
    // and every absolute destination would be refused. Both callers make sure of this by testing
    // isDir first. Copying "/a/show" into "/a" is allowed, into "/a/show" itself is not.
    if (!insideTree(resolvedPath(destination), root))
        return false;
    DebugExtensions::Log(QStringLiteral("Copy refused: ") + destination + QStringLiteral(" lies inside ") + root);
    return true;
}

// "show//" becomes "show", while "/" stays. A closing slash would leave QFileInfo::fileName empty
// and make lstat follow a link instead of describing it.
QString stripTrailingSlash(const QString &path)
{
    QString result = path;
    while (result.size() > 1 && result.endsWith(QLatin1Char('/')))
        result.chop(1);
    return result;
}

void removeOrThrow(const QString &path, bool folder)
{
    const bool removed = folder ? QDir().rmdir(path) : QFile::remove(path);
    if (!removed)
        throw RuntimeException(QStringLiteral("Could not remove ") + path);
}

// Everything in the open folder, by the names its file system holds: a name that
// is no text in the locale's encoding (an archive's "\xff") goes too. The plain
// files of each level go before its folders; a link is removed, never followed.
void removeChildren(int folder, const QString &shown)
{
    // closedir also closes the descriptor that fdopendir took over. The duplicate is given away
    // for that, because folder is still needed below for every unlinkat and openat and belongs to
    // the caller.
    const int listed = ::dup(folder);
    DIR *entries = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!entries) {
        if (listed >= 0)
            ::close(listed);
        throw RuntimeException(QStringLiteral("Could not remove ") + shown);
    }
    // All names are gathered before the first removal, since readdir does not promise what it
    // returns while entries vanish. They stay raw bytes; decoding is for messages only.
    QList<QByteArray> files;
    QList<QByteArray> folders;
    while (const struct dirent *entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat status
        {
        };
        // Without following links, a link to a folder counts as a file and is unlinked. A name
        // whose status cannot be read also lands in files, where unlinkat decides.
        const bool isFolder = ::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISDIR(status.st_mode);
        (isFolder ? folders : files).append(name);
    }
    ::closedir(entries);
    const auto failed = [&shown](const QByteArray &name) {
        return RuntimeException(QStringLiteral("Could not remove ") + shown + u'/' + QFile::decodeName(name));
    };
    // ENOENT means that something else removed the file in the meantime, which is the result
    // wanted anyway.
    for (const QByteArray &name : std::as_const(files))
        if (::unlinkat(folder, name.constData(), 0) != 0 && errno != ENOENT)
            throw failed(name);
    for (const QByteArray &name : std::as_const(folders)) {
        // Opened relative to the parent's descriptor and without following links: if the folder
        // was swapped for a link since the listing, this fails instead of emptying the link's
        // target. One descriptor stays open for each level of depth.
        const int child = ::openat(folder, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (child < 0)
            throw failed(name);
        try {
            removeChildren(child, shown + u'/' + QFile::decodeName(name));
        } catch (...) {
            ::close(child);
            // No object owns the raw descriptor, so it is closed by hand on this path and on the
            // normal one.
            throw;
        }
        ::close(child);
        if (::unlinkat(folder, name.constData(), AT_REMOVEDIR) != 0)
            throw failed(name);
    }
}

// The executable's folder: in a build tree the top of the tree, when
// installed the prefix's bin/.
QString applicationFolder()
{
    return QCoreApplication::applicationDirPath();
}

// Names the folder that GetTemporaryFolder uses; another value would start a new folder and leave
// the present one behind in the cache.
const char *const kBundleIdentifier = "org.ostrand.vavazi";

} // namespace

bool CopyFileOrFolder(const QString &source, const QString &destinationFolder, bool copyDotFiles)
{
    // With "show/" the file name would be empty, and the children would land directly in
    // destinationFolder instead of in a "show" folder there.
    const QString path = stripTrailingSlash(source);
    const QFileInfo info(path);
    CopyWalk walk;
    walk.root = info.canonicalFilePath();
    walk.copyDotFiles = copyDotFiles;
    if (info.isDir() && refusedIntoItself(walk.root, destinationFolder))
        return false;
    return copyItem(path, info.fileName(), destinationFolder, walk);
}

bool CopyFolderTo(const QString &source, const QString &destinationFolder, bool copyDotFiles)
{
    const QFileInfo info(source);
    if (!info.isDir())
        return true;
    // Tested before createFolder, so a refused copy does not even leave an empty destination
    // folder.
    if (refusedIntoItself(info.canonicalFilePath(), destinationFolder))
        return false;
    createFolder(destinationFolder);
    if (!QFileInfo(destinationFolder).isDir())
        return false;
    CopyWalk walk;
    walk.root = info.canonicalFilePath();
    // copyItem normally pushes the folder it enters, but the top folder does not pass through it
    // here. Without this entry a link back to the top would be followed once more.
    walk.folders.append(walk.root);
    walk.copyDotFiles = copyDotFiles;
    for (const QFileInfo &entry : children(source)) {
        if (!copyChild(entry, destinationFolder, walk))
            return false;
    }
    return true;
}

// skip is not asked about folder itself. Dot files are listed like others unless skip names them,
// as copyDotFiles plays no part in a listing.
QStringList ListTreeForUpload(const QString &folder, const std::function<bool(const QString &name)> &skip)
{
    CopyWalk walk;
    walk.root = QFileInfo(stripTrailingSlash(folder)).canonicalFilePath();
    QStringList entries;
    if (!walk.root.isEmpty())
        listTree(folder, skip, walk, entries);
    return entries;
}

void DeleteEntireFolder(const QString &item)
{
    if (item.isEmpty())
        return;
    const QString path = stripTrailingSlash(item);
    const QByteArray native = QFile::encodeName(path);
    struct stat status
    {
    };
    // lstat describes a link itself, so a link to a folder takes the single-file branch below and
    // its target is left alone.
    if (::lstat(native.constData(), &status) != 0)
        return;
    if (!S_ISDIR(status.st_mode)) {
        removeOrThrow(path, false);
        return;
    }
    const int folder = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        throw RuntimeException(QStringLiteral("Could not remove ") + path);
    try {
        removeChildren(folder, path);
    } catch (...) {
        ::close(folder);
        throw;
    }
    ::close(folder);
    // rmdir takes only an empty folder, so this must follow removeChildren. An item added in
    // between makes it throw.
    removeOrThrow(path, true);
}

QString GetAppPeerFolderByName(const QString &name)
{
    const QString folder = applicationFolder();
    return folder.isEmpty() ? QString() : child(folder, name);
}

QString GetDocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        return {};
    const QString folder = child(documents, DocumentsFolderName());
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        return {};
    return folder;
}

QString DocumentsFolderName()
{
    return QStringLiteral("Morvantis Vavazi");
}

QString GetResourcesFolder()
{
    // Asked from the fixture loader's thread too.
    static QMutex mutex;
    static QString cached;
    static QString cachedFor; // the variable's value it was found for
    const QString named = qEnvironmentVariable("OV_RESOURCES");
    const QMutexLocker lock(&mutex);
    // Every call checks that the folder still exists, so one that was removed or not yet there is
    // searched for again. The lock covers cached and cachedFor together, as they are valid only as
    // a pair.
    if (!cached.isEmpty() && named == cachedFor && QFileInfo(cached).isDir())
        return cached;
    cachedFor = named;
    QString path = named;
    if (path.isEmpty()) {
        path = child(applicationFolder(), QStringLiteral("resources"));
        // From "/usr/bin" this gives "/usr/share/ostrand-vavazi/resources".
        if (!QFileInfo(path).isDir())
            path = QDir::cleanPath(
                child(applicationFolder(), QStringLiteral("../share/ostrand-vavazi/resources")));
    }
    // Resolving gives an empty text when nothing exists there. The cleaned path is then returned
    // all the same, so a result is no proof that the folder exists.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    cached = resolved.isEmpty() ? QDir::cleanPath(path) : resolved;
    return cached;
}

QString GetTemporaryFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache))
        throw RuntimeException(QStringLiteral("No cache folder for the temporary folder"));
    const QString folder = child(cache, QString::fromLatin1(kBundleIdentifier));
    const QByteArray native = QFile::encodeName(folder);
    // EEXIST is the usual case from the second run on. It says nothing about what the item is,
    // hence the checks that follow.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        throw RuntimeException(QStringLiteral("Could not create the temporary folder ") + folder
                                   + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)),
                               errno);
    // Shows are unpacked here: it must be the user's own folder, not a link or
    // an item that someone else put in its place.
    struct stat status
    {
    };
    if (::lstat(native.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
        throw RuntimeException(QStringLiteral("The temporary folder ") + folder
                               + QStringLiteral(" is not a folder of this user"));
    // 0077 selects the group's and others' bits: mode 0750 leaves 0050, so the folder is set back
    // to 0700. A folder that was already there may have been opened up since.
    if ((status.st_mode & 0077) != 0 && ::chmod(native.constData(), 0700) != 0)
        throw RuntimeException(QStringLiteral("Could not make the temporary folder private: ") + folder,
                               errno);
    return folder;
}

// The literal's four backslashes make two in the string, which a character class reads as one:
// nine characters in the string stand for eight forbidden ones.
bool HasForbiddenCharacter(const QString &name)
{
    // As a regular-expression character class.
    static const QString forbidden = QStringLiteral("+?`:;/\\\\\"");
    return StringExtensions::ContainsChars(name, forbidden);
}

// Only the exact names "." and ".." are refused; ".hidden" and "..." pass. The category test
// covers tab, line break and the other control characters.
bool IsAcceptableName(const QString &name)
{
    if (name.isEmpty() || HasForbiddenCharacter(name) || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

// A folder counts by holding plugin.js, whatever its own name is. Anything else counts by its
// extension alone, in any case, without being opened or even having to exist.
bool IsValidMorvantisPlugin(const QString &item)
{
    if (QFileInfo(item).isDir())
        return QFileInfo::exists(child(item, QStringLiteral("plugin.js")));
    return StringExtensions::PathExtension(item).compare(QLatin1String("m2p"), Qt::CaseInsensitive) == 0;
}

bool IsValidMorvantisProject(const QString &item)
{
    // A folder's URL path ends with "/": a folder item without one counts too.
    if (StringExtensions::PathIsDirectory(item) || QFileInfo(item).isDir())
        return QFileInfo::exists(child(item, QStringLiteral("show.cfg")));
    return StringExtensions::PathExtension(item).compare(QLatin1String("mv2"), Qt::CaseInsensitive) == 0;
}

QString NewFolderItemCreatePath(const QString &path, PathKind)
{
    const QString directory
        = StringExtensions::PlatformPath(StringExtensions::PathDir(StringExtensions::PlatformPath(path)));
    // Walks from slash to slash: "/a/b/" gives the prefixes "/", "/a/" and "/a/b/", and each
    // missing one is made in turn, as mkdir makes a single level.
    for (qsizetype slash = directory.indexOf(QLatin1Char('/')); slash >= 0;
         slash = directory.indexOf(QLatin1Char('/'), slash + 1)) {
        const QString prefix = directory.left(slash + 1);
        if (QFileInfo::exists(prefix))
            continue;
        // The second test accepts a folder that another process made between the two calls.
        if (!QDir().mkdir(prefix) && !QFileInfo(prefix).isDir())
            throw RuntimeException(QStringLiteral("Could not create the folder ") + prefix);
    }
    return StringExtensions::PlatformPath(path);
}

std::unique_ptr<QFile> OpenOrCreate(const QString &file)
{
    auto stream = std::make_unique<QFile>(file);
    // ReadWrite creates a missing file but does not truncate an existing one. The number passed on
    // failure is Qt's file error code, not errno as in GetTemporaryFolder.
    if (!stream->open(QIODevice::ReadWrite))
        throw RuntimeException(QStringLiteral("Could not open ") + file + QStringLiteral(": ")
                                   + stream->errorString(),
                               int(stream->error()));
    return stream;
}

bool OpenForReading(QFile &file, QString *reason, QIODevice::OpenMode mode)
{
    const auto refuse = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    // Not blocking while the kind is unknown: a FIFO opens at once this way.
    const int descriptor = ::open(QFile::encodeName(file.fileName()).constData(),
                                  O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat status
    {
    };
    // Judging the open descriptor rather than the path means that the item tested is the very one
    // that will be read. status starts as zeros, so a failed fstat gives "it is not a regular
    // file".
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        const bool folder = S_ISDIR(status.st_mode);
        ::close(descriptor);
        return refuse(folder ? QStringLiteral("it is a folder") : QStringLiteral("it is not a regular file"));
    }
    const int flags = ::fcntl(descriptor, F_GETFL);
    // The flag was needed only for the opening, so reads behave normally from here on. Once open
    // succeeds, file owns the descriptor and closes it.
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0
        || !file.open(descriptor, mode | QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return refuse(file.errorString());
    }
    return true;
}

bool WriteFileAtomically(const QString &path, const QByteArray &contents, QString *error)
{
    return WriteFileAtomically(
        path, [&](const ChunkWriter &write, QString *) { return write(contents); }, error);
}

bool WriteFileAtomically(const QString &path,
                         const std::function<bool(const ChunkWriter &write, QString *error)> &produce,
                         QString *error)
{
    AtomicFileWriter file;
    QString reason;
    if (file.Open(path)) {
        QString produceError;
        // A producer that goes on after a refused chunk still fails.
        const bool produced = produce([&](const QByteArray &chunk) { return file.Append(chunk); }, &produceError);
        if (produced && file.Commit())
            return true;
        // A write error recorded by the writer outranks the producer's own text, because a
        // producer may have stopped only since write answered false.
        if (!produced && file.errorString().isEmpty())
            reason = produceError.isEmpty() ? QStringLiteral("the contents could not be read") : produceError;
    }
    if (reason.isEmpty())
        reason = file.errorString();
    file.Discard();
    if (error)
        *error = reason;
    return false;
}

// file is set only from a successful Open until Commit or Discard. A reason that is not empty bars
// Append and Commit; total counts the bytes of chunks written whole.
struct AtomicFileWriter::Private
{
    std::unique_ptr<QSaveFile> file;
    QString reason;
    qint64 total = 0;
};

AtomicFileWriter::AtomicFileWriter()
    : d(std::make_unique<Private>())
{
}

AtomicFileWriter::~AtomicFileWriter()
{
    Discard();
}

bool AtomicFileWriter::Open(const QString &path)
{
    // The writer can be used again: an unfinished earlier write is dropped first, with its target
    // left as it was.
    Discard();
    d->reason.clear();
    d->total = 0;
    d->file = std::make_unique<QSaveFile>(path);
    // Unbuffered: a buffered write that stops short (a full disk) is flushed
    // without an error, and the cut file would replace the whole one.
    if (d->file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    d->reason = d->file->errorString();
    d->file.reset();
    return false;
}

bool AtomicFileWriter::Append(const QByteArray &chunk)
{
    // After one short write a later chunk would follow a gap, so nothing more is accepted.
    if (!d->file || !d->reason.isEmpty())
        return false;
    const qint64 written = d->file->write(chunk);
    if (written == chunk.size()) {
        d->total += written;
        return true;
    }
    // With 4096 bytes written before and 300 of a 1000-byte chunk taken, this reads "only 4396 of
    // 5096 bytes written". A failed write returns -1, which counts as 0.
    d->reason = QStringLiteral("only %1 of %2 bytes written: %3")
                    .arg(d->total + qMax(written, qint64(0)))
                    .arg(d->total + chunk.size())
                    .arg(QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

bool AtomicFileWriter::Commit()
{
    if (!d->file) {
        if (d->reason.isEmpty())
            d->reason = QStringLiteral("the file is not open");
        return false;
    }
    // A recorded failure skips the commit altogether, so a cut file never replaces the target.
    // After success the writer is closed, and a second Commit answers "the file is not open".
    if (d->reason.isEmpty() && d->file->commit()) {
        d->file.reset();
        return true;
    }
    // Taken before Discard, which destroys the object that holds the error text.
    if (d->reason.isEmpty())
        d->reason = d->file->errorString();
    Discard();
    return false;
}

// Leaves reason alone, so errorString still explains the failure afterwards. Calling it twice, or
// with nothing open, does nothing.
void AtomicFileWriter::Discard()
{
    if (!d->file)
        return;
    d->file->cancelWriting();
    d->file.reset();
}

// Call it while the file is open. Refusals also come back as a task that fails when run, so the
// caller has one place to look. The task does not touch the writer: its failure is not known to
// Commit, and the caller must act on the result.
AtomicFileWriter::FlushTask AtomicFileWriter::Flusher(ContentCheck check) const
{
    const auto refuse = [](const QString &reason) {
        return [reason](QString *error) {
            if (error)
                *error = reason;
            return false;
        };
    };
    if (!d->file)
        return refuse(d->reason.isEmpty() ? QStringLiteral("the file is not open") : d->reason);
    if (!d->reason.isEmpty())
        return refuse(d->reason);
    // The duplicate refers to the same open file, so it stays valid after the writer closes its
    // own descriptor. It is shared because std::function copies what it holds, and the copies must
    // not each close it.
    const int descriptor = ::fcntl(d->file->handle(), F_DUPFD_CLOEXEC, 0);
    if (descriptor < 0)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    // Closed with the last copy of the task, on whichever thread that is.
    const std::shared_ptr<const int> handle(new int(descriptor), [](const int *fd) {
        ::close(*fd);
        delete fd;
    });
    // A failed fsync ends the task before check runs. The captured handle keeps the descriptor
    // open, and thus its /proc path usable, for as long as check is reading.
    return [handle, check = std::move(check)](QString *error) {
        if (::fsync(*handle) != 0) {
            if (error)
                *error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        // Opened anew through the handle, so the reader has an offset of its own.
        return !check || check(QStringLiteral("/proc/self/fd/%1").arg(*handle), error);
    };
}

bool AtomicFileWriter::isOpen() const
{
    return bool(d->file);
}

QString AtomicFileWriter::errorString() const
{
    return d->reason;
}

} // namespace FileExtensions
