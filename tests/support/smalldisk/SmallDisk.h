// What the small-disk helper programs share: the tmpfs they mount (each in a
// mount namespace that only it sees, started through unshare --mount), the
// figures they print, and a show of one large file that is unpacked while it
// is still coming, held part way through that file.
#pragma once

#include "show/archive/ArchiveExtraction.h"
#include "show/archive/LibArchive.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace SmallDisk {

// A tmpfs of bytes (a number text) on folder; false, said on stderr, where it cannot be made.
inline bool Mount(const char *bytes, const char *folder)
{
    const QByteArray options = "size=" + QByteArray(bytes);
    if (::mount("ov-small-disk", folder, "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0)
        return true;
    std::fprintf(stderr, "mount tmpfs %s on %s: %s\n", options.constData(), folder, std::strerror(errno));
    return false;
}

inline qint64 FreeBytes(const QString &disk)
{
    struct statvfs status {};
    if (::statvfs(QFile::encodeName(disk).constData(), &status) != 0)
        return -1;
    return qint64(status.f_bavail) * qint64(status.f_frsize);
}

// "file: PATH=SIZE" for every file below folder.
inline void PrintFiles(const QString &folder)
{
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        std::printf("file: %s=%lld\n", qPrintable(QDir(folder).relativeFilePath(path)),
                    static_cast<long long>(QFileInfo(path).size()));
    }
}

// The least free space of the disk seen whenever Note is called.
class Lowest
{
public:
    explicit Lowest(const QString &disk)
        : mDisk(disk)
        , mLowest(FreeBytes(disk))
    {
    }
    void Note()
    {
        const qint64 free = FreeBytes(mDisk);
        for (qint64 seen = mLowest; free < seen && !mLowest.compare_exchange_weak(seen, free);) { }
    }
    qint64 bytes() const { return mLowest; }

private:
    QString mDisk;
    std::atomic<qint64> mLowest;
};

// "free: N", "lowest: N" and "reserve: N" of the disk.
inline void PrintFigures(const QString &disk, const Lowest &lowest)
{
    const ArchiveExtraction::DiskSpace space = ArchiveExtraction::SpaceOf(disk);
    std::printf("free: %lld\nlowest: %lld\nreserve: %lld\n", static_cast<long long>(space.availableBytes),
                static_cast<long long>(lowest.bytes()),
                static_cast<long long>(ArchiveExtraction::ReserveOf(space.totalBytes)));
}

// A show of one file of zeros, a tar made as the unpack reads it (nothing of
// it lies on any disk first), as a show's archive comes from a slow medium:
// the reader waits before the piece past heldAfter bytes of the file until
// Release, with everything before it written.
class HeldShow
{
public:
    HeldShow(const QByteArray &name, qint64 size, qint64 heldAfter)
        : mHeader(kBlock, '\0')
        , mZeros(kPiece, '\0')
        , mHeldAfter(heldAfter)
        , mStreamZeros((size + kBlock - 1) / kBlock * kBlock + 2 * kBlock) // the file, padded, and the end
    {
        // A ustar header: name, mode, owner, size, time, checksum, type, magic.
        char *header = mHeader.data();
        std::memcpy(header, name.constData(), std::min<qsizetype>(name.size(), 99));
        std::snprintf(header + 100, 8, "%07o", 0644);
        std::snprintf(header + 108, 8, "%07o", 0);
        std::snprintf(header + 116, 8, "%07o", 0);
        std::snprintf(header + 124, 12, "%011llo", static_cast<unsigned long long>(size));
        std::snprintf(header + 136, 12, "%011llo", 1700000000ULL);
        header[156] = '0';
        std::memcpy(header + 257, "ustar\0" "00", 8);
        std::memset(header + 148, ' ', 8);
        unsigned sum = 0;
        for (char byte : mHeader)
            sum += static_cast<unsigned char>(byte);
        std::snprintf(header + 148, 8, "%06o", sum);
        header[155] = ' ';
    }

    // Unpacks it into destination as a show opens (ExtractionLimits::ForShows), on the calling thread.
    bool Unpack(const QString &destination, QString *why)
    {
        using LibArchive::Api;
        QString unavailable;
        if (!LibArchive::Available(&unavailable)) {
            std::fprintf(stderr, "%s\n", qPrintable(unavailable));
            Ended();
            return false;
        }
        const std::unique_ptr<struct archive, int (*)(struct archive *)> reader(Api().archive_read_new(),
                                                                                Api().archive_read_free);
        ArchiveExtraction::SupportEveryFormatButMtree(reader.get());
        ArchiveExtraction::SupportBuiltInFilters(reader.get());
        Api().archive_read_set_callback_data(reader.get(), this);
        Api().archive_read_set_read_callback(reader.get(), &HeldShow::Read);
        QString error;
        const bool opened = Api().archive_read_open1(reader.get()) == ARCHIVE_OK
            && ArchiveExtraction::ExtractAll(reader.get(), destination, ExtractionLimits::ForShows(), &error, why);
        if (!opened)
            std::fprintf(stderr, "the show did not open: %s\n", qPrintable(error));
        Ended();
        return opened;
    }
    // Returns once the reader waits, or the unpack ended before it.
    void WaitHeld() { mReached.acquire(); }
    void Release() { mGo.release(); }

private:
    static constexpr qint64 kBlock = 512;
    static constexpr qint64 kPiece = 64 * 1024;

    static la_ssize_t Read(struct archive *, void *client, const void **buffer)
    {
        auto *self = static_cast<HeldShow *>(client);
        if (!self->mHeaderGiven) {
            self->mHeaderGiven = true;
            *buffer = self->mHeader.constData();
            return la_ssize_t(kBlock);
        }
        // Asked for more: every piece given before is written.
        if (self->mGiven >= self->mHeldAfter && !self->mHeld.exchange(true)) {
            self->mReached.release();
            self->mGo.acquire();
        }
        const qint64 count = std::min(kPiece, self->mStreamZeros - self->mGiven);
        self->mGiven += count;
        *buffer = self->mZeros.constData();
        return la_ssize_t(count);
    }
    void Ended()
    {
        if (!mHeld.exchange(true))
            mReached.release();
    }

    QByteArray mHeader;
    QByteArray mZeros;
    qint64 mHeldAfter;
    qint64 mStreamZeros;
    qint64 mGiven = 0; // of the zeros after the header
    bool mHeaderGiven = false;
    std::atomic<bool> mHeld = false;
    QSemaphore mReached;
    QSemaphore mGo;
};

} // namespace SmallDisk
