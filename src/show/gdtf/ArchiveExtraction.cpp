/*
 * Unpacks an open libarchive reader into an existing folder and returns an empty string, or a text
 * naming the stage that failed. For each entry ExtractAll checks the count, the path through
 * CleanEntryPath, the type and any declared size before it rewrites the entry's path below the
 * destination and lets the disk writer create it. The first failure ends the run; what was written
 * before it stays on disk, and the reader is left for the caller to free.
 */
#include "show/gdtf/ArchiveExtraction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <archive.h>
#include <archive_entry.h>
#include <memory>

namespace ArchiveExtraction {

namespace {

struct WriterDeleter
{
    void operator()(archive *writer) const { archive_write_free(writer); }
};

QString Failure(const char *stage, int status, const QString &message)
{
    // The message goes in last, because arg() also replaces markers such as %1 found in text
    // already inserted, and an entry name may contain them.
    return QStringLiteral("%1 failed with \"%2:%3\"").arg(QLatin1String(stage)).arg(status).arg(message);
}

QString Failure(const char *stage, int status, archive *a)
{
    // Null when libarchive has set no message.
    const char *text = archive_error_string(a);
    return Failure(stage, status, text ? QString::fromUtf8(text) : QString());
}

QString EntryPath(archive_entry *entry)
{
    // Null when the name cannot be given as UTF-8; its bytes are then decoded with the local file
    // name encoding.
    if (const char *utf8 = archive_entry_pathname_utf8(entry))
        return QString::fromUtf8(utf8);
    if (const char *local = archive_entry_pathname(entry))
        return QFile::decodeName(local);
    return QString();
}

} // namespace

// Starts out as refused, so that each early return refuses. "a/./b//c" becomes "a/b/c" and "./"
// becomes empty without being refused, while "a/../b" is refused even though it would stay inside.
QString CleanEntryPath(const QString &path, bool backslashSeparates, bool *refused)
{
    *refused = true;
    QString text = path;
    if (text.contains(QChar(0)))
        return QString();
    // Comes before the tests for a leading slash and for "..", which would otherwise miss "\a" and
    // "a\..\b".
    if (backslashSeparates)
        text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (text.startsWith(QLatin1Char('/')))
        return QString();
    QStringList steps;
    for (const QString &step : text.split(QLatin1Char('/'))) {
        if (step == QLatin1String(".."))
            return QString();
        if (!step.isEmpty() && step != QLatin1String("."))
            steps.append(step);
    }
    *refused = false;
    return steps.join(QLatin1Char('/'));
}

QString ExtractAll(archive *reader, const QString &destination, const Limits &limits)
{
    // libarchive's link check walks the whole joined path, so the destination
    // must be free of links itself (a temporary folder below /tmp -> /private/tmp).
    const QString root = QFileInfo(destination).canonicalFilePath();
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return Failure("writer.WriteHeader", ARCHIVE_FATAL, QStringLiteral("The destination folder does not exist"));

    std::unique_ptr<archive, WriterDeleter> writer(archive_write_disk_new());
    if (!writer)
        return Failure("writer.WriteHeader", ARCHIVE_FATAL, QStringLiteral("Out of memory"));
    archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_NODOTDOT
                                                     | ARCHIVE_EXTRACT_SECURE_SYMLINKS);

    qint64 entries = 0;
    qint64 totalBytes = 0;
    for (;;) {
        archive_entry *entry = nullptr;
        const int next = archive_read_next_header(reader, &entry);
        if (next == ARCHIVE_EOF)
            break;
        // Warnings end the run too, as everything but ARCHIVE_OK does.
        if (next != ARCHIVE_OK)
            return Failure("reader.NextHeader", next, reader);
        if (++entries > limits.maxEntries)
            return Failure("reader.NextHeader", ARCHIVE_FAILED,
                           QStringLiteral("The archive holds more than %1 entries").arg(limits.maxEntries));

        const QString name = EntryPath(entry);
        bool refused = false;
        const QString relative = CleanEntryPath(name, limits.backslashSeparates, &refused);
        if (refused)
            return Failure("writer.WriteHeader", ARCHIVE_FAILED, QStringLiteral("Refused entry path %1").arg(name));
        const mode_t type = archive_entry_filetype(entry);
        const bool folder = type == AE_IFDIR;
        // A hard link can carry the type of a regular file, so the link targets are tested apart
        // from the type.
        if ((type != AE_IFREG && !folder) || archive_entry_hardlink(entry) || archive_entry_symlink(entry))
            return Failure("writer.WriteHeader", ARCHIVE_FAILED,
                           QStringLiteral("Only files and folders are extracted: %1").arg(name));
        if (relative.toUtf8().size() > limits.maxPathBytes)
            return Failure("writer.WriteHeader", ARCHIVE_FAILED, QStringLiteral("Entry path too long: %1").arg(name));
        if (relative.isEmpty()) {
            // The entry that names the destination itself ("./").
            QThread::yieldCurrentThread();
            continue;
        }
        // Subtracting avoids the overflow that adding a huge declared size to totalBytes could
        // cause. An entry without a declared size is held to the limit by the count in the loop
        // below.
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > limits.maxTotalBytes - totalBytes)
            return Failure("writer.WriteHeader", ARCHIVE_FAILED,
                           QStringLiteral("The archive holds more than %1 bytes").arg(limits.maxTotalBytes));

        archive_entry_copy_pathname(entry, QFile::encodeName(root + QLatin1Char('/') + relative).constData());
        // Modes from the archive, such as a set-user-ID bit or a missing write bit, are replaced.
        archive_entry_set_perm(entry, folder ? 0755 : 0644);
        const int header = archive_write_header(writer.get(), entry);
        if (header != ARCHIVE_OK)
            return Failure("writer.WriteHeader", header, writer.get());

        if (!folder) {
            for (;;) {
                const void *block = nullptr;
                size_t size = 0;
                la_int64_t offset = 0;
                const int read = archive_read_data_block(reader, &block, &size, &offset);
                if (read == ARCHIVE_EOF)
                    break;
                if (read != ARCHIVE_OK)
                    return Failure("reader.ReadData", read, reader);
                totalBytes += qint64(size);
                // The offset is tested as well, because a sparse entry can place a few bytes very
                // far out and make a huge file with a small byte total.
                if (totalBytes > limits.maxTotalBytes || offset > limits.maxTotalBytes)
                    return Failure("writer.WriteData", ARCHIVE_FAILED,
                                   QStringLiteral("The archive holds more than %1 bytes").arg(limits.maxTotalBytes));
                const la_ssize_t written = archive_write_data_block(writer.get(), block, size, offset);
                if (written != ARCHIVE_OK)
                    return Failure("writer.WriteData", int(written), writer.get());
            }
        }
        const int finish = archive_write_finish_entry(writer.get());
        if (finish != ARCHIVE_OK)
            return Failure("writer.FinishEntry", finish, writer.get());
        QThread::yieldCurrentThread();
    }
    // Closing applies the folder times held back until now, which writing files into the folders
    // would have changed, so its failure counts as well.
    const int closed = archive_write_close(writer.get());
    if (closed != ARCHIVE_OK)
        return Failure("writer.Close", closed, writer.get());
    return QString();
}

} // namespace ArchiveExtraction
