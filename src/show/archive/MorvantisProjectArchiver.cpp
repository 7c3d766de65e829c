/*
 * Packs a show folder into one file (header line, NUL byte, tar stream) and reads such files back,
 * to extract them or just to check them. When packing, a recursive folder walk feeds libarchive's
 * tar writer, whose output callback passes the bytes to an atomic file write. When reading, the
 * payload's start is found first, then libarchive pulls the rest through read and skip callbacks.
 * Internal steps throw Failure, which the public functions turn into a boolean, a log line or a
 * reason text. LibArchive::Available() must come before the first reader or writer, because a
 * failed load leaves the function table null.
 */
#include "show/archive/MorvantisProjectArchiver.h"

#include "common/DebugExtensions.h"
#include "common/files/FileExtensions.h"
#include "common/SystemHooks.h"
#include "show/archive/ArchiveExtraction.h"
#include "show/archive/LibArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using LibArchive::Api;

namespace MorvantisProjectArchiver {

namespace {

// Length of kSignature without its terminating NUL: nine letters, a space and a digit.
// PayloadOffset compares this many bytes and starts its NUL search right behind them, so both
// constants have to change together.
constexpr qint64 kSignatureLength = 11;
constexpr qint64 kChunk = 64 * 1024;

// Carries an error from any depth of packing or reading to the public functions. It does not
// derive from std::exception, so those functions need a separate catch clause for it.
struct Failure
{
    QString description;
    QString why = QString(); // the user's explanation: the disk's reserve, or a file that is no archive
};

struct WriterDeleter
{
    // Freeing a writer that was not closed makes libarchive close it first, which can still send
    // bytes through WriteToArchiveFile. The writer therefore has to be destroyed while its
    // ChunkWriter exists.
    void operator()(struct archive *writer) const { Api().archive_write_free(writer); }
};
struct ReaderDeleter
{
    // unique_ptr skips its deleter for a null pointer, so a PayloadReader abandoned before its
    // reader was made does not touch the function table.
    void operator()(struct archive *reader) const { Api().archive_read_free(reader); }
};
struct EntryDeleter
{
    void operator()(struct archive_entry *entry) const { Api().archive_entry_free(entry); }
};

// ---- Packing

// The tar stream goes straight into the archive's atomic file, behind the header.
la_ssize_t WriteToArchiveFile(struct archive *writer, void *client, const void *buffer, size_t length)
{
    // client is the address of the ChunkWriter that Pack gave to archive_write_open2, so it is
    // valid for as long as the producer callback runs.
    const auto &write = *static_cast<const FileExtensions::ChunkWriter *>(client);
    // fromRawData wraps libarchive's buffer without copying it; the bytes belong to libarchive and
    // may change once this callback returns.
    if (!write(QByteArray::fromRawData(static_cast<const char *>(buffer), qsizetype(length)))) {
        // The writer keeps the full reason; libarchive only needs to stop.
        Api().archive_set_error(writer, errno ? errno : EIO, "write refused");
        return -1;
    }
    // Reports the whole block as taken. A smaller count would make libarchive offer the remainder
    // again.
    return la_ssize_t(length);
}

// Walks the show folder and writes its items to an open writer. Walk lists a folder, Item decides
// what each listed path becomes, WriteEntry stores it, and Item calls Walk again for folders. The
// root itself gets no entry, as the walk starts with its contents.
class Packer
{
public:
    Packer(struct archive *writer, const QString &root)
        : mWriter(writer)
        , mRoot(root)
        , mEntry(Api().archive_entry_new())
    { }

    void Walk(const QString &folder, const QString &relative)
    {
        // The canonical path stays in mWalking while this folder is being listed. Item uses it to
        // spot a link leading back up the chain, which would otherwise recurse without end.
        // Removing it afterwards lets a later link to a finished folder be packed as a second
        // copy.
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        mWalking.insert(canonical);
        // Unsorted: the entries of a folder in the order the file system lists them.
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = it.fileName();
            Item(path, relative.isEmpty() ? name : relative + QLatin1Char('/') + name, name);
            mTurns.Between();
        }
        mWalking.remove(canonical);
    }

private:
    void Item(const QString &path, const QString &relative, const QString &name)
    {
        // lstat describes the link itself rather than what it points to, which is what lets the
        // S_ISLNK branch below see links at all.
        const QByteArray native = QFile::encodeName(path);
        struct stat status
        {
        };
        if (::lstat(native.constData(), &status) != 0)
            throw Failure { QStringLiteral("reader.NextHeader failed with \"%1:%2\"")
                                .arg(-errno)
                                .arg(QString::fromLocal8Bit(std::strerror(errno))) };
        QString source = path;
        if (S_ISLNK(status.st_mode)) {
            // As the folder copy does: follow links that stay inside the show.
            const QString target = QFileInfo(path).canonicalFilePath();
            // The slash in the prefix test keeps sibling folders out: with root /a/show, a target
            // of /a/show2/x does not match. A dangling link has an empty canonical path. The stat
            // call replaces the link's data in status with the target's, so type, size and times
            // below describe what is really packed.
            if (target.isEmpty() || !(target == mRoot || target.startsWith(mRoot + QLatin1Char('/')))
                || ::stat(QFile::encodeName(target).constData(), &status) != 0) {
                DebugExtensions::Log(QStringLiteral("PackProject: link left out = ") + path);
                return;
            }
            if (S_ISDIR(status.st_mode) && mWalking.contains(target)) {
                DebugExtensions::Log(QStringLiteral("PackProject: link into a folder being packed left out = ")
                                     + path);
                return;
            }
            // Only the place to read from changes. relative keeps the link's own position and
            // name, so the archive holds a plain file or folder where the link was.
            source = target;
        }
        const bool folder = S_ISDIR(status.st_mode);
        if (!folder && !S_ISREG(status.st_mode)) {
            DebugExtensions::Log(QStringLiteral("PackProject: neither file nor folder, left out = ") + path);
            return;
        }
        // Dot-named items get no entry; a dot-named folder's contents still go in.
        if (!name.startsWith(QLatin1Char('.')))
            WriteEntry(source, relative, status);
        // Also runs for a dot-named folder that got no entry: a file a in .cfg is stored as
        // ./.cfg/a, so its path still names the folder.
        if (folder)
            Walk(source, relative);
    }

    void WriteEntry(const QString &source, const QString &relative, const struct stat &status)
    {
        // One entry object serves the whole walk. Clearing it first keeps fields of the previous
        // item out of this header.
        struct archive_entry *entry = mEntry.get();
        Api().archive_entry_clear(entry);
        const QByteArray name = QByteArrayLiteral("./") + QFile::encodeName(relative);
        Api().archive_entry_copy_pathname(entry, name.constData());
        const bool folder = S_ISDIR(status.st_mode);
        Api().archive_entry_set_filetype(entry, folder ? AE_IFDIR : AE_IFREG);
        // The mask drops the file type bits and keeps the permissions with setuid, setgid and
        // sticky: 0100644 becomes 0644. The type was set separately above.
        Api().archive_entry_set_perm(entry, status.st_mode & 07777);
        Api().archive_entry_set_uid(entry, status.st_uid);
        Api().archive_entry_set_gid(entry, status.st_gid);
        Api().archive_entry_set_mtime(entry, status.st_mtim.tv_sec, status.st_mtim.tv_nsec);
        // A tar header states the size ahead of the data, so it must be known here, and CopyData
        // then has to deliver exactly that many bytes.
        Api().archive_entry_set_size(entry, folder ? 0 : status.st_size);
        const int header = Api().archive_write_header(mWriter, entry);
        if (header != ARCHIVE_OK)
            throw Failure { QStringLiteral("writer.WriteHeader failed with ")
                            + ArchiveExtraction::StatusText(mWriter, header) };
        if (!folder && status.st_size > 0)
            CopyData(source, status.st_size);
        const int finish = Api().archive_write_finish_entry(mWriter);
        if (finish != ARCHIVE_OK)
            throw Failure { QStringLiteral("writer.FinishEntry failed with ")
                            + ArchiveExtraction::StatusText(mWriter, finish) };
    }

    // Copies the number of bytes promised in the header, not whatever the file holds by now. With
    // full reads, a size of 150000 goes as 65536, 65536 and 18928 bytes. Bytes appended since the
    // stat are ignored; a file that has become shorter ends the pack, because its entry could not
    // be filled.
    void CopyData(const QString &source, qint64 size)
    {
        QFile file(source);
        QString reason;
        if (!FileExtensions::OpenForReading(file, &reason, QIODevice::Unbuffered))
            throw Failure { QStringLiteral("writer.WriteData failed with \"-30:") + reason
                            + QStringLiteral(" = ") + source + QLatin1Char('"') };
        if (mBuffer.size() < kChunk)
            mBuffer.resize(kChunk);
        qint64 left = size;
        while (left > 0) {
            const qint64 read = file.read(mBuffer.data(), std::min(left, kChunk));
            if (read <= 0)
                throw Failure { QStringLiteral("writer.WriteData failed with \"-30:the file changed while it "
                                               "was packed = ")
                                + source + QLatin1Char('"') };
            const la_ssize_t written = Api().archive_write_data(mWriter, mBuffer.constData(), size_t(read));
            // libarchive returns a negative status on error and otherwise the count it took. A
            // short count has no status of its own, so it is reported as fatal.
            if (written != la_ssize_t(read))
                throw Failure { QStringLiteral("writer.WriteData failed with ")
                                + ArchiveExtraction::StatusText(mWriter, written < 0 ? int(written) : ARCHIVE_FATAL) };
            left -= read;
        }
    }

    // Borrowed from Pack, which keeps the writer alive longer than the Packer.
    struct archive *mWriter;
    QString mRoot;
    std::unique_ptr<struct archive_entry, EntryDeleter> mEntry;
    QSet<QString> mWalking;
    // Grown once to kChunk and reused for the files that follow.
    QByteArray mBuffer;
    ArchiveExtraction::TurnGiver mTurns;
};

void Pack(const QString &sourcePath, const QString &archivePath)
{
    // Resolved once so that the prefix tests here and in Item compare canonical paths with each
    // other.
    const QString root = QFileInfo(sourcePath).canonicalFilePath();
    if (root.isEmpty() || !QFileInfo(root).isDir() || !QFileInfo(root).isReadable())
        throw Failure { QStringLiteral("reader.Open failed = ") + sourcePath };
    // An archive inside the folder being packed could be picked up by its own walk. The parent
    // folder is resolved rather than the archive, which may not exist yet and would then give an
    // empty path. With root /shows/a, /shows/a/out/x.mv2 is refused and /shows/ab/x.mv2 is
    // accepted.
    const QString archiveFolder = QFileInfo(QFileInfo(archivePath).absolutePath()).canonicalFilePath();
    if (archiveFolder == root || archiveFolder.startsWith(root + QLatin1Char('/')))
        throw Failure { QStringLiteral("writer.CreateFile failed = ") + archivePath
                        + QStringLiteral(" (inside the folder it would hold)") };

    QString unavailable;
    if (!LibArchive::Available(&unavailable))
        throw Failure { QStringLiteral("writer.CreateFile failed = ") + archivePath + QStringLiteral(": ") + unavailable };

    // These three tell the failure stages apart after the atomic write: opened unset means the
    // producer did not run, packFailure means tar writing failed, and produced means the failure
    // came after the producer had finished.
    std::optional<Failure> packFailure;
    bool opened = false;
    bool produced = false;
    QString error;
    const bool written = FileExtensions::WriteFileAtomically(
        archivePath,
        [&](const FileExtensions::ChunkWriter &write, QString *produceError) {
            opened = true;
            // The NUL marks where the header ends and the tar begins. PayloadOffset looks for the
            // first one, so the header text must not contain any.
            if (!write(HeaderLine() + '\0'))
                return false;
            // Declared inside the producer so that it is freed before write goes out of scope.
            std::unique_ptr<struct archive, WriterDeleter> writer(Api().archive_write_new());
            Api().archive_write_set_format_gnutar(writer.get());
            // As when writing to a regular file: the last block is not padded.
            Api().archive_write_set_bytes_in_last_block(writer.get(), 1);
            auto *client = const_cast<FileExtensions::ChunkWriter *>(&write);
            if (Api().archive_write_open2(writer.get(), client, nullptr, WriteToArchiveFile, nullptr, nullptr)
                != ARCHIVE_OK) {
                packFailure = Failure { QStringLiteral("writer.CreateFile failed = ") + archivePath };
                *produceError = packFailure->description;
                return false;
            }
            try {
                // The temporary Packer, and the entry it owns, are gone at the end of this
                // statement, before the writer is closed.
                Packer(writer.get(), root).Walk(root, QString());
                // Closing writes the tar's end blocks, which List later insists on. It is done
                // explicitly because the deleter would discard the status.
                const int closed = Api().archive_write_close(writer.get());
                if (closed != ARCHIVE_OK)
                    throw Failure { QStringLiteral("writer.Close failed with ")
                                    + ArchiveExtraction::StatusText(writer.get(), closed) };
            } catch (const Failure &failure) {
                packFailure = failure;
                *produceError = failure.description;
                return false;
            }
            produced = true;
            return true;
        },
        &error);
    if (written)
        return;
    if (!opened)
        throw Failure { QStringLiteral("writer.CreateFile failed = ") + archivePath + QStringLiteral(": ") + error };
    // A refused write reaches the packer only as "write refused"; the writer knows why.
    if (packFailure)
        throw Failure { error == packFailure->description ? error
                                                          : packFailure->description + QStringLiteral(": ") + error };
    // Reached without a packFailure: either the finished content could not be put in place, or the
    // header was refused before any tar writer existed.
    throw Failure { (produced ? QStringLiteral("writer.Close failed = ") : QStringLiteral("writer.CreateFile failed = "))
                    + archivePath + QStringLiteral(": ") + error };
}

// ---- Unpacking

struct PayloadSource
{
    QFile *file = nullptr;
    QByteArray buffer;
};

// Hands libarchive the next piece of the payload. Returning 0 tells it the file has ended; the
// buffer stays valid until the next call overwrites it.
la_ssize_t ReadPayload(struct archive *reader, void *client, const void **buffer)
{
    auto *source = static_cast<PayloadSource *>(client);
    const qint64 read = source->file->read(source->buffer.data(), source->buffer.size());
    if (read < 0) {
        // The text goes through "%s" so that a percent sign in it is not taken as a format.
        Api().archive_set_error(reader, EIO, "%s", source->file->errorString().toLocal8Bit().constData());
        return -1;
    }
    *buffer = source->buffer.constData();
    return la_ssize_t(read);
}

// Lets libarchive pass over data without reading it. The step is cut to what is left, so a request
// for 1000 bytes with 300 remaining moves 300. Returning 0 makes libarchive read its way forward
// instead.
la_int64_t SkipPayload(struct archive *, void *client, la_int64_t request)
{
    auto *source = static_cast<PayloadSource *>(client);
    const qint64 left = source->file->size() - source->file->pos();
    const qint64 skipped = std::min<qint64>(request, std::max<qint64>(left, 0));
    return source->file->seek(source->file->pos() + skipped) ? skipped : 0;
}

// Where the payload starts: after the first NUL from offset 11 on of a new-form
// file (the whole file without one), 0 for an older one; -1 for neither form.
qint64 PayloadOffset(QFile &file)
{
    const QByteArray start = file.read(kSignatureLength);
    if (start.size() == kSignatureLength && start.compare(kSignature, Qt::CaseInsensitive) == 0) {
        // position is the file offset at which the next chunk starts. If the header's NUL is at
        // offset 80, it is found at index 69 of the first chunk, and 11 + 69 + 1 gives 81, the
        // first payload byte.
        qint64 position = kSignatureLength;
        for (;;) {
            const QByteArray chunk = file.read(kChunk);
            if (chunk.isEmpty())
                return 0;
            const qsizetype nul = chunk.indexOf('\0');
            if (nul >= 0)
                return position + nul + 1;
            position += chunk.size();
        }
    }
    if (start.size() >= 2 && start.left(2).compare("BZ", Qt::CaseInsensitive) == 0)
        return 0;
    return -1;
}

// An open reader of an archive's payload, with the file and buffer it reads from.
struct PayloadReader
{
    QFile file;
    PayloadSource source;
    qint64 offset = 0;
    // Declared last so that it is destroyed first, while the file and buffer its callbacks use
    // still exist.
    std::unique_ptr<struct archive, ReaderDeleter> reader;
};

// Fills the caller's object in place, because libarchive keeps the address of payload.source and
// that in turn points at payload.file. The object must stay where it is until its reader is freed.
void OpenPayload(PayloadReader &payload, const QString &archivePath)
{
    QFile &file = payload.file;
    file.setFileName(archivePath);
    QString reason;
    if (!FileExtensions::OpenForReading(file, &reason))
        throw Failure { QStringLiteral("reader.OpenData failed = ") + archivePath + QStringLiteral(": ") + reason };
    payload.offset = PayloadOffset(file);
    // Said by the caller's one message, which names the file: a box of its
    // own here named none.
    if (payload.offset < 0)
        throw Failure { QStringLiteral("File format not understood = ") + archivePath,
                        QStringLiteral("The format of this Morvantis file is not recognized.") };
    // Finding the offset has read past it, up to a whole chunk, so the position is set back before
    // libarchive starts.
    if (!file.seek(payload.offset))
        throw Failure { QStringLiteral("reader.OpenData failed = ") + archivePath };

    QString unavailable;
    if (!LibArchive::Available(&unavailable))
        throw Failure { QStringLiteral("reader.OpenData failed = ") + archivePath + QStringLiteral(": ") + unavailable };
    payload.reader.reset(Api().archive_read_new());
    struct archive *reader = payload.reader.get();
    // Every format but mtree, whose entries may name files of this machine.
    ArchiveExtraction::SupportEveryFormatButMtree(reader);
    if (!ArchiveExtraction::SupportBuiltInFilters(reader))
        throw Failure { QStringLiteral("reader.SupportFilter failed with ")
                        + ArchiveExtraction::StatusText(reader, ARCHIVE_WARN) };
    payload.source = PayloadSource { &file, QByteArray(kChunk, '\0') };
    Api().archive_read_set_callback_data(reader, &payload.source);
    Api().archive_read_set_read_callback(reader, ReadPayload);
    Api().archive_read_set_skip_callback(reader, SkipPayload);
    // Opening already reads from the payload to detect its filters, so the callbacks and their
    // data have to be set before this.
    if (Api().archive_read_open1(reader) != ARCHIVE_OK)
        throw Failure { QStringLiteral("reader.OpenData failed = ") + archivePath };
}

void Unpack(const QString &archivePath, const QString &destination)
{
    PayloadReader payload;
    OpenPayload(payload, archivePath);
    QString error;
    QString why;
    if (!ArchiveExtraction::ExtractAll(payload.reader.get(), destination, ExtractionLimits::ForShows(), &error, &why))
        throw Failure { error, why };
}

// A tar ends with two zero blocks; a reader takes one cut between entries as its end.
constexpr qint64 kTarBlockBytes = 512;
constexpr qint64 kTarEndBytes = 2 * kTarBlockBytes;

// Reads every entry and its data and throws at the first problem. Any status but ARCHIVE_OK or
// ARCHIVE_EOF counts as one, warnings included.
void List(const QString &archivePath)
{
    PayloadReader payload;
    OpenPayload(payload, archivePath);
    struct archive *reader = payload.reader.get();
    for (;;) {
        struct archive_entry *entry = nullptr;
        const int next = Api().archive_read_next_header(reader, &entry);
        if (next == ARCHIVE_EOF)
            break;
        if (next != ARCHIVE_OK)
            throw Failure { QStringLiteral("reader.NextHeader failed with ")
                            + ArchiveExtraction::StatusText(reader, next) };
        // The blocks are dropped; fetching them is what brings a cut or damaged entry to light.
        for (;;) {
            const void *block = nullptr;
            size_t length = 0;
            la_int64_t offset = 0;
            const int read = Api().archive_read_data_block(reader, &block, &length, &offset);
            if (read == ARCHIVE_EOF)
                break;
            if (read != ARCHIVE_OK)
                throw Failure { QStringLiteral("reader.ReadData failed with ")
                                + ArchiveExtraction::StatusText(reader, read) };
        }
    }
    // A compressed payload's own stream says where it ends; a plain tar needs its end blocks.
    QFile &file = payload.file;
    // Moves the file underneath the reader, which is possible here because no more entries are
    // read from it.
    if (!file.seek(payload.offset))
        throw Failure { QStringLiteral("reader.OpenData failed = ") + archivePath };
    const QByteArray magic = file.read(2);
    const bool compressed = magic == QByteArrayLiteral("BZ") || magic == QByteArrayLiteral("\x1f\x8b");
    if (compressed)
        return;
    const qint64 payloadSize = file.size() - payload.offset;
    // A 100-byte file makes a tar of 2048 bytes: header block, data block, two zero blocks. Cut to
    // 1536, it still divides by 512, but its last 1024 bytes include the data block, so the
    // comparison with zeros fails.
    const bool ended = payloadSize >= kTarEndBytes && payloadSize % kTarBlockBytes == 0
        && file.seek(file.size() - kTarEndBytes)
        && file.read(kTarEndBytes) == QByteArray(kTarEndBytes, '\0');
    if (!ended)
        throw Failure { QStringLiteral("the archive ends without its end blocks = ") + archivePath };
}

} // namespace

// The text must go on starting with kSignature, or PayloadOffset would not recognize new archives.
// Version and date vary in length, which is why readers search for the NUL instead of using a
// fixed offset.
QByteArray HeaderLine()
{
    const QString date = QLocale().toString(SystemHooks::Now(), QLocale::ShortFormat);
    return (QStringLiteral("Morvantis 2 Data File v1.1, Created by Ostrand Vavazi v")
            + QCoreApplication::applicationVersion() + QStringLiteral(" on ") + date)
        .toUtf8();
}

bool PackProject(const QString &sourcePath, const QString &archivePath)
{
    try {
        Pack(sourcePath, archivePath);
        return true;
    } catch (const Failure &failure) {
        DebugExtensions::Log(QStringLiteral("PackProject: ") + failure.description);
    } catch (const std::exception &error) {
        DebugExtensions::Log(QStringLiteral("PackProject: ") + QString::fromUtf8(error.what()));
    }
    return false;
}

QString WhyUnreadable(const QString &archivePath)
{
    QFile file(archivePath);
    if (!file.exists())
        return QStringLiteral("There is no file of that name.");
    // Opening alone does not prove that the content can be read, so one byte is tried. An empty
    // file gives 0, not a negative count, and passes here; its format is judged when it is
    // unpacked.
    char first = 0;
    if (!file.open(QIODevice::ReadOnly) || file.read(&first, 1) < 0)
        return QStringLiteral("It can not be read: ") + file.errorString() + QLatin1Char('.');
    return {};
}

// *reason is written on failure and left as it was on success.
bool ReadsToItsEnd(const QString &archivePath, QString *reason)
{
    try {
        List(archivePath);
        return true;
    } catch (const Failure &failure) {
        if (reason)
            *reason = failure.description;
    } catch (const std::exception &error) {
        if (reason)
            *reason = QString::fromUtf8(error.what());
    }
    return false;
}

bool UnpackProject(const QString &archivePath, const QString &destination, QString *why)
{
    // Cleared first so that a failure without a user sentence, such as a std::exception, leaves it
    // empty instead of holding an earlier text.
    if (why)
        why->clear();
    try {
        Unpack(archivePath, destination);
        return true;
    } catch (const Failure &failure) {
        DebugExtensions::Log(QStringLiteral("UnpackProject: ") + failure.description);
        if (why)
            *why = failure.why;
    } catch (const std::exception &error) {
        DebugExtensions::Log(QStringLiteral("UnpackProject: ") + QString::fromUtf8(error.what()));
    }
    // Reached after a failure, when Unpack has already released its reader and file. The deletion
    // has its own try block so that an exception from it is logged and the caller still gets
    // false.
    try {
        FileExtensions::DeleteEntireFolder(destination);
    } catch (const std::exception &error) {
        DebugExtensions::Log(QStringLiteral("UnpackProject: ") + QString::fromUtf8(error.what()));
    }
    return false;
}

} // namespace MorvantisProjectArchiver
