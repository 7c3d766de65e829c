#include "show/archive/ArchiveExtraction.h"

#include "common/text/StringConversions.h"
#include "show/archive/LibArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStorageInfo>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <map>
#include <memory>
#include <optional>
#include <sys/stat.h>

using LibArchive::Api;
using ArchiveExtraction::DiskSpace;

namespace {

struct DiskWriterDeleter
{
    void operator()(struct archive *writer) const { Api().archive_write_free(writer); }
};
struct EntryDeleter
{
    void operator()(struct archive_entry *entry) const { Api().archive_entry_free(entry); }
};

DiskSpace StorageSpace(const QString &folder)
{
    const QStorageInfo storage(folder);
    if (!storage.isValid())
        return {};
    return { storage.bytesTotal(), storage.bytesAvailable(), storage.blockSize() };
}

ArchiveExtraction::DiskSpaceQuery &SpaceQuery()
{
    static ArchiveExtraction::DiskSpaceQuery query = StorageSpace;
    return query;
}

qint64 RoundedUp(qint64 bytes, qint64 block)
{
    return (bytes + block - 1) / block * block;
}

} // namespace

ExtractionLimits ExtractionLimits::ForShows()
{
    ExtractionLimits limits;
    limits.maxEntries = 1000000;
    limits.maxPathBytes = 4000;
    limits.maxTotalBytes = qint64(1) << 40; // 1 TiB
    limits.useFreeSpace = true;
    return limits;
}

namespace ArchiveExtraction {

void SetDiskSpaceQuery(DiskSpaceQuery query)
{
    SpaceQuery() = query ? std::move(query) : DiskSpaceQuery(StorageSpace);
}

qint64 ReserveOf(qint64 totalBytes)
{
    // At most 1 GiB: shows open into the program's temporary folder, and a
    // share of a large disk kept free would refuse them where they fit.
    return std::min(qint64(1) << 30, std::max(qint64(0), totalBytes) / 20);
}

DiskSpace SpaceOf(const QString &folder)
{
    return SpaceQuery()(folder);
}

qint64 RoomOf(const DiskSpace &disk, qint64 *reserve)
{
    const qint64 kept = disk.availableBytes >= 0 ? ReserveOf(disk.totalBytes) : 0;
    if (reserve)
        *reserve = kept;
    return disk.availableBytes >= 0 ? std::max(qint64(0), disk.availableBytes - kept) : -1;
}

qint64 FileTakes(qint64 size, qint64 blockBytes)
{
    const qint64 block = blockBytes > 0 ? blockBytes : 4096;
    return block + RoundedUp(size, block);
}

QString ReserveRefusal(const QString &doing, qint64 reserve, const QString &file, qint64 needed, qint64 free,
                       bool moreThan, bool others)
{
    const auto size = [](qint64 bytes) {
        return StringConversions::FileSizeString(std::max(qint64(0), bytes), StringConversions::SizeUnits::Binary);
    };
    return QStringLiteral("%1 would leave less than %2 free on the disk it goes to; "
                          "that much is kept free for other programs. The disk is too full for \"%3\": "
                          "it needs %4%5, with %6 free%7.")
        .arg(doing, size(reserve), file, moreThan ? QStringLiteral("more than ") : QString(), size(needed), size(free),
             others ? QStringLiteral(" beside what this program is still writing there") : QString());
}

// ---- The disk account

struct DiskAccount
{
    struct Disk
    {
        qint64 base = 0; // the free space when last asked, less what the live claims had not yet written
        qint64 counted = 0; // taken by the claims since
        qint64 reserve = 0;
        qint64 block = 4096;
        bool bounded = false;
        // A claim ended since the disk was last asked: its owner may have
        // removed files since (a failed unpack's folder, a definition's models).
        bool stale = false;
        std::vector<DiskClaim *> claims;
    };

    static DiskAccount &Instance()
    {
        static DiskAccount account;
        return account;
    }

    // Asks the disk again; false (nothing changed) when it cannot be asked.
    static bool Ask(Disk &disk, const QString &folder)
    {
        const DiskSpace space = ArchiveExtraction::SpaceOf(folder);
        if (space.availableBytes < 0)
            return false;
        qint64 unwritten = 0;
        for (const DiskClaim *claim : disk.claims)
            unwritten += claim->mTaken - claim->mWritten;
        disk.base = space.availableBytes - unwritten;
        disk.counted = 0;
        disk.reserve = ArchiveExtraction::ReserveOf(space.totalBytes);
        disk.bounded = true;
        disk.stale = false;
        if (space.blockBytes > 0)
            disk.block = space.blockBytes;
        return true;
    }

    QMutex mutex;
    std::map<quint64, Disk> disks;
    DiskClaim::TakeHook hook;
};

namespace {

// The file system's device number of folder, or of the nearest folder above it that is there.
quint64 DeviceOf(const QString &folder)
{
    QString path = QFileInfo(folder).absoluteFilePath();
    for (;;) {
        struct stat status {};
        if (::stat(QFile::encodeName(path).constData(), &status) == 0)
            return quint64(status.st_dev);
        const QString up = QFileInfo(path).path();
        if (up == path)
            return 0;
        path = up;
    }
}

} // namespace

DiskClaim::DiskClaim(const QString &folder)
    : mDisk(DeviceOf(folder))
    , mFolder(folder)
{
    DiskAccount &account = DiskAccount::Instance();
    const QMutexLocker lock(&account.mutex);
    DiskAccount::Disk &disk = account.disks[mDisk];
    if (disk.claims.empty())
        disk.bounded = DiskAccount::Ask(disk, mFolder);
    mBlock = disk.block;
    disk.claims.push_back(this);
}

DiskClaim::~DiskClaim()
{
    DiskAccount &account = DiskAccount::Instance();
    const QMutexLocker lock(&account.mutex);
    const auto found = account.disks.find(mDisk);
    if (found == account.disks.end())
        return;
    DiskAccount::Disk &disk = found->second;
    std::erase(disk.claims, this);
    if (disk.claims.empty()) {
        account.disks.erase(found);
        return;
    }
    // What this writer left (or its caller removed) is seen as the disk has it now.
    for (const DiskClaim *claim : disk.claims) {
        if (DiskAccount::Ask(disk, claim->mFolder))
            break;
    }
    disk.stale = true;
}

void DiskClaim::SetTakeHook(TakeHook hook)
{
    DiskAccount &account = DiskAccount::Instance();
    const QMutexLocker lock(&account.mutex);
    account.hook = std::move(hook);
}

bool DiskClaim::Take(qint64 bytes)
{
    DiskAccount &account = DiskAccount::Instance();
    TakeHook hook;
    {
        const QMutexLocker lock(&account.mutex);
        hook = account.hook;
    }
    if (hook)
        hook(*this, bytes);
    const QMutexLocker lock(&account.mutex);
    DiskAccount::Disk &disk = account.disks[mDisk];
    if (disk.bounded) {
        qint64 free = disk.base - disk.counted;
        if (bytes > free - disk.reserve && disk.stale && DiskAccount::Ask(disk, mFolder))
            free = disk.base - disk.counted;
        if (bytes > free - disk.reserve) {
            mReserve = disk.reserve;
            mNeeded = bytes;
            mFree = free;
            mMoreThan = false;
            mOthers = std::any_of(disk.claims.begin(), disk.claims.end(), [this](const DiskClaim *claim) {
                return claim != this && claim->mTaken > claim->mWritten;
            });
            return false;
        }
        disk.counted += bytes;
    }
    mTaken += bytes;
    return true;
}

bool DiskClaim::TakeFile(qint64 size)
{
    const qint64 whole = ArchiveExtraction::FileTakes(size, mBlock);
    const qint64 more = whole - mTaken;
    if (more <= 0 || Take(more))
        return true;
    // The user reads what the file needed in all, more than it could have of
    // what was free for it (how far past that the last piece went is chance).
    mFree += mTaken;
    mNeeded = std::max(qint64(0), mFree - mReserve);
    mMoreThan = true;
    return false;
}

void DiskClaim::Wrote(qint64 bytes)
{
    const QMutexLocker lock(&DiskAccount::Instance().mutex);
    mWritten = std::min(mTaken, mWritten + std::max(qint64(0), bytes));
}

void DiskClaim::FileWritten(qint64 size)
{
    const qint64 onDisk = ArchiveExtraction::FileTakes(size, mBlock);
    const QMutexLocker lock(&DiskAccount::Instance().mutex);
    mWritten = std::min(mTaken, std::max(mWritten, onDisk));
}

void DiskClaim::Written()
{
    const QMutexLocker lock(&DiskAccount::Instance().mutex);
    mWritten = mTaken;
}

QString DiskClaim::Refusal(const QString &doing, const QString &file) const
{
    return ArchiveExtraction::ReserveRefusal(doing, mReserve, file, mNeeded, mFree, mMoreThan, mOthers);
}

QString StatusText(struct archive *object, int status)
{
    const char *text = object ? Api().archive_error_string(object) : nullptr;
    return QStringLiteral("\"%1:%2\"").arg(status).arg(text ? QString::fromLocal8Bit(text) : QString());
}

void TurnGiver::Between()
{
    if (mSince.elapsed() < 10)
        return;
    QThread::yieldCurrentThread();
    mSince.restart();
}

bool CleanEntryPath(const QByteArray &path, bool backslashSeparates, QByteArray *cleaned, QString *reason)
{
    if (path.contains('\0')) {
        *reason = QStringLiteral("a NUL byte in the path");
        return false;
    }
    QByteArray normal = path;
    if (backslashSeparates)
        normal.replace('\\', '/');
    if (normal.startsWith('/')) {
        *reason = QStringLiteral("an absolute path");
        return false;
    }
    QByteArrayList kept;
    for (const QByteArray &component : normal.split('/')) {
        if (component.isEmpty() || component == ".")
            continue;
        if (component == "..") {
            *reason = QStringLiteral("a \"..\" component");
            return false;
        }
        kept << component;
    }
    *cleaned = kept.join('/');
    return true;
}

bool ExtractAll(struct archive *reader, const QString &destination, const ExtractionLimits &limits,
                QString *error, QString *refusal)
{
    const QString root = QFileInfo(destination).canonicalFilePath();
    if (root.isEmpty() || !QFileInfo(root).isDir()) {
        *error = QStringLiteral("destination is no folder = ") + destination;
        return false;
    }
    const qint64 budget = limits.maxTotalBytes;
    // What the disk may still take, shared with every other writer on it.
    std::optional<DiskClaim> claim;
    qint64 block = 1;
    if (limits.useFreeSpace) {
        claim.emplace(root);
        block = claim->blockBytes();
    }
    const auto diskTakes = [&](qint64 bytes) { return !claim || claim->Take(bytes); };
    const auto diskFull = [&](const QString &shown) {
        if (refusal)
            *refusal = claim->Refusal(QStringLiteral("Unpacking it"), shown);
        return QStringLiteral("entry refused, the disk would be left with less than %1 bytes free, "
                              "the reserve an unpack never takes = ")
                   .arg(claim->reserve())
            + shown;
    };
    // A write the disk itself refused: it is full all the same (another program filled it).
    const auto writeFailed = [&](const QString &what, struct archive *object, int status, const QString &shown,
                                 qint64 needed) {
        const int number = Api().archive_errno(object);
        if (refusal && (number == ENOSPC || number == EDQUOT)) {
            const DiskSpace space = SpaceOf(root);
            *refusal = ReserveRefusal(QStringLiteral("Unpacking it"), ReserveOf(space.totalBytes), shown, needed,
                                      space.availableBytes);
        }
        return what + StatusText(object, status);
    };

    std::unique_ptr<struct archive, DiskWriterDeleter> writer(Api().archive_write_disk_new());
    // Permissions, owners, ACLs, flags and attributes of the archive are not
    // taken: the modes are ours. No symbolic link can lie on a path written
    // here: every entry that is a link or anything but a file or folder is
    // refused below, and the destination is a fresh folder of the program's.
    // The writer's own check for them (SECURE_SYMLINKS) opened and examined
    // every folder from the file system's root down for each entry, six
    // times the system calls of the entry's own writing.
    Api().archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_NODOTDOT);
    Api().archive_write_disk_set_standard_lookup(writer.get());

    const QByteArray nativeRoot = QFile::encodeName(root);
    std::unique_ptr<struct archive_entry, EntryDeleter> target(Api().archive_entry_new());
    qint64 entries = 0;
    qint64 written = 0;
    TurnGiver turns;
    for (;;) {
        struct archive_entry *entry = nullptr;
        const int next = Api().archive_read_next_header(reader, &entry);
        if (next == ARCHIVE_EOF)
            break;
        if (next != ARCHIVE_OK) {
            *error = QStringLiteral("reader.NextHeader failed with ") + StatusText(reader, next);
            return false;
        }
        const char *rawPath = Api().archive_entry_pathname(entry);
        const QByteArray path = rawPath ? QByteArray(rawPath) : QByteArray();
        const QString shown = QFile::decodeName(path);
        if (++entries > limits.maxEntries) {
            *error = QStringLiteral("more than %1 entries").arg(limits.maxEntries);
            return false;
        }
        QByteArray relative;
        QString reason;
        if (!rawPath || !CleanEntryPath(path, limits.backslashSeparates, &relative, &reason)) {
            *error = QStringLiteral("entry refused, ") + (rawPath ? reason : QStringLiteral("no path")) + QStringLiteral(" = ") + shown;
            return false;
        }
        const mode_t type = Api().archive_entry_filetype(entry);
        if (Api().archive_entry_hardlink(entry) || Api().archive_entry_symlink(entry) || (type != AE_IFREG && type != AE_IFDIR)) {
            *error = QStringLiteral("entry refused, not a plain file or folder = ") + shown;
            return false;
        }
        if (relative.isEmpty()) {
            // "./", which tar writes first for the folder itself.
            if (type != AE_IFDIR) {
                *error = QStringLiteral("entry refused, a file in place of the destination = ") + shown;
                return false;
            }
            continue;
        }
        if (relative.size() > limits.maxPathBytes) {
            *error = QStringLiteral("entry refused, a path longer than %1 bytes = ").arg(limits.maxPathBytes) + shown;
            return false;
        }
        const bool sized = Api().archive_entry_size_is_set(entry);
        const qint64 size = sized ? Api().archive_entry_size(entry) : 0;
        if (size < 0 || size > budget - written) {
            *error = QStringLiteral("entry refused, more than %1 bytes in all = ").arg(budget) + shown;
            return false;
        }
        // A block for the entry itself and its size in whole blocks; a file
        // of no stated size counts a block for its last one, the rest as it
        // streams.
        if (!diskTakes(sized ? FileTakes(size, block) : 2 * block)) {
            *error = diskFull(shown);
            return false;
        }

        Api().archive_entry_clear(target.get());
        Api().archive_entry_copy_pathname(target.get(), (nativeRoot + '/' + relative).constData());
        Api().archive_entry_set_filetype(target.get(), type);
        Api().archive_entry_set_perm(target.get(), type == AE_IFDIR ? 0755 : 0644);
        if (Api().archive_entry_mtime_is_set(entry))
            Api().archive_entry_set_mtime(target.get(), Api().archive_entry_mtime(entry), Api().archive_entry_mtime_nsec(entry));
        if (type == AE_IFREG && sized)
            Api().archive_entry_set_size(target.get(), size);

        const int header = Api().archive_write_header(writer.get(), target.get());
        if (header != ARCHIVE_OK) {
            *error = writeFailed(QStringLiteral("writer.WriteHeader failed with "), writer.get(), header, shown, size);
            return false;
        }
        if (type == AE_IFREG) {
            for (;;) {
                const void *block = nullptr;
                size_t length = 0;
                la_int64_t offset = 0;
                const int read = Api().archive_read_data_block(reader, &block, &length, &offset);
                if (read == ARCHIVE_EOF)
                    break;
                if (read != ARCHIVE_OK) {
                    *error = QStringLiteral("writer.WriteData failed with ") + StatusText(reader, read);
                    return false;
                }
                // The bytes written in all count against the budget; where a
                // block lies counts only against its own entry's size.
                const qint64 end = sized ? size : budget;
                if (offset < 0 || qint64(length) > budget - written || offset > end - qint64(length)) {
                    *error = QStringLiteral("entry refused, more than %1 bytes in all = ").arg(budget) + shown;
                    return false;
                }
                if (!sized && !diskTakes(qint64(length))) {
                    *error = diskFull(shown);
                    return false;
                }
                written += qint64(length);
                const la_ssize_t stored = Api().archive_write_data_block(writer.get(), block, length, offset);
                if (stored < ARCHIVE_OK) {
                    *error = writeFailed(QStringLiteral("writer.WriteData failed with "), writer.get(), int(stored),
                                         shown, sized ? size : qint64(length));
                    return false;
                }
                // On the disk now: a claim that ends meanwhile asks the disk,
                // which counts this part already.
                if (claim)
                    claim->Wrote(qint64(length));
            }
        }
        const int finish = Api().archive_write_finish_entry(writer.get());
        if (finish != ARCHIVE_OK) {
            *error = writeFailed(QStringLiteral("writer.FinishEntry failed with "), writer.get(), finish, shown, size);
            return false;
        }
        if (claim)
            claim->Written();
        turns.Between();
    }
    const int closed = Api().archive_write_close(writer.get());
    if (closed != ARCHIVE_OK) {
        *error = QStringLiteral("writer.Close failed with ") + StatusText(writer.get(), closed);
        return false;
    }
    return true;
}

void SupportEveryFormatButMtree(struct archive *reader)
{
    Api().archive_read_support_format_7zip(reader);
    Api().archive_read_support_format_ar(reader);
    Api().archive_read_support_format_cab(reader);
    Api().archive_read_support_format_cpio(reader);
    Api().archive_read_support_format_empty(reader);
    Api().archive_read_support_format_iso9660(reader);
    Api().archive_read_support_format_lha(reader);
    Api().archive_read_support_format_rar(reader);
    Api().archive_read_support_format_rar5(reader);
    Api().archive_read_support_format_tar(reader);
    Api().archive_read_support_format_warc(reader);
    Api().archive_read_support_format_xar(reader);
    Api().archive_read_support_format_zip(reader);
}

bool SupportBuiltInFilters(struct archive *reader)
{
    // ARCHIVE_WARN says the filter is there, but as an outside program.
    const bool gzip = Api().archive_read_support_filter_gzip(reader) == ARCHIVE_OK;
    const bool bzip2 = Api().archive_read_support_filter_bzip2(reader) == ARCHIVE_OK;
    return gzip && bzip2;
}

} // namespace ArchiveExtraction
