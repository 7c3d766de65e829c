// Safe extraction of an archive that libarchive reads into a destination
// folder, for every archive that comes from outside (show archives, plug-in
// packages, fixture definitions). Only regular files and folders are made, with
// the modes 0644 and 0755 set here; links, hard links, FIFOs and devices are
// refused. Every entry path is checked here before libarchive sees it: no
// absolute path, no "..", "./" and "." components dropped, the entry naming the
// destination itself skipped, and then joined to the canonical destination, so
// nothing is written outside it and nothing depends on the working folder. The
// disk writer adds its own refusals (SECURE_NODOTDOT, SECURE_SYMLINKS). Every
// libarchive status below ARCHIVE_OK fails; so does passing a limit.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <functional>

struct archive;

struct ExtractionLimits
{
    qint64 maxEntries = 0;
    qint64 maxPathBytes = 0; // of one entry's path below the destination
    qint64 maxTotalBytes = 0; // of all files' contents together
    // Also never more of the destination's disk than leaves its reserve free
    // (ArchiveExtraction::ReserveOf): other programs on it can still save.
    bool useFreeSpace = false;
    bool backslashSeparates = false; // "\" is a path separator too (zip files made on Windows)

    // Shows hold sound and video files: bounded by the free disk space.
    static ExtractionLimits ForShows();
};

namespace ArchiveExtraction {

// The file system a folder lies on; -1 where it cannot be asked.
struct DiskSpace
{
    qint64 totalBytes = -1;
    qint64 availableBytes = -1; // to this user
    qint64 blockBytes = -1;
};
using DiskSpaceQuery = std::function<DiskSpace(const QString &folder)>;
// Replaces the question asked of a destination's file system (a test fakes a
// small disk); an empty function puts QStorageInfo's answer back.
void SetDiskSpaceQuery(DiskSpaceQuery query);
// The free space an unpack or a download never takes: the smaller of 1 GiB and
// 5 % of the file system.
qint64 ReserveOf(qint64 totalBytes);
// The file system folder lies on, as the query set above answers.
DiskSpace SpaceOf(const QString &folder);
// What of it a writer may still take, -1 for no bound: its free space less its
// reserve, which *reserve (if given) receives.
qint64 RoomOf(const DiskSpace &disk, qint64 *reserve = nullptr);
// What a file of size bytes takes of a disk with blocks of blockBytes: a block
// for its entry and its contents in whole blocks.
qint64 FileTakes(qint64 size, qint64 blockBytes);
// The user's explanation of a refusal for the reserve: doing names what was
// stopped ("Unpacking it", "Downloading it"), file what it was writing, needed
// what that takes of the disk (moreThan: at least that, for a file whose end
// is not known) and free what is free there now, less what the program's
// other writers have taken and not yet written (others: whether there are any).
QString ReserveRefusal(const QString &doing, qint64 reserve, const QString &file, qint64 needed, qint64 free,
                       bool moreThan = false, bool others = false);

// The one account of every disk the program writes outside bytes to (unpacks
// of shows, plug-in packages and fixture definitions; downloads), on any
// thread. A writer holds a claim while it writes and takes what it is about
// to write before writing it; what every live claim on one file system took
// counts against that disk's room together, so two writers at once keep the
// reserve as one alone does. The disk's free space is asked when the first
// claim on it opens, and again whenever a claim ends while others still
// write: what an ended writer left or removed is then counted as the disk
// has it, and what the others took and have not yet written is kept aside.
// So each writer tells what reached the disk as it writes it (Wrote), not
// only at a file's end: the part of a large file already written is then
// counted once, as the disk has it, not once more as still to come.
class DiskClaim
{
public:
    // A claim on the disk folder lies on.
    explicit DiskClaim(const QString &folder);
    ~DiskClaim();
    DiskClaim(const DiskClaim &) = delete;
    DiskClaim &operator=(const DiskClaim &) = delete;

    // Takes bytes more of the disk; false, taking nothing, when that would
    // leave less than its reserve free beside what the other claims took.
    bool Take(qint64 bytes);
    // For one file written piece by piece: takes what a file of size bytes
    // needs (FileTakes) beyond what this claim took already.
    bool TakeFile(qint64 size);
    // For one file whose size is known before its first byte (a reply that
    // announced it): takes all it needs at once; a refusal names that size.
    bool TakeWholeFile(qint64 size) { return Take(ArchiveExtraction::FileTakes(size, mBlock)); }
    // bytes more of what was taken are on the disk now, as its free space
    // counts them (a piece of a file just written).
    void Wrote(qint64 bytes);
    // The one file this claim is for is size bytes long on the disk now: what
    // it takes there of what was taken counts as written.
    void FileWritten(qint64 size);
    // All that was taken is on the disk now, as its free space counts it.
    void Written();
    // The disk's block size (4096 where it cannot be asked).
    qint64 blockBytes() const { return mBlock; }
    // The reserve the last refusal of Take kept, and the user's explanation of it (ReserveRefusal).
    qint64 reserve() const { return mReserve; }
    QString Refusal(const QString &doing, const QString &file) const;

    // Called before each Take on the taking thread, outside the account's
    // lock: tests hold one writer there while another writes.
    using TakeHook = std::function<void(const DiskClaim &claim, qint64 bytes)>;
    static void SetTakeHook(TakeHook hook);
    qint64 taken() const { return mTaken; }

private:
    friend struct DiskAccount;
    quint64 mDisk = 0; // the file system's device number
    QString mFolder;
    qint64 mTaken = 0;
    qint64 mWritten = 0;
    qint64 mBlock = 4096;
    // The last refusal's figures.
    qint64 mReserve = 0;
    qint64 mNeeded = 0;
    qint64 mFree = 0;
    bool mMoreThan = false;
    bool mOthers = false;
};

// Extracts every entry of reader, which is open, into destination (an existing
// folder). False with a description in *error on the first failure; whatever
// was already written stays for the caller to remove. Against the disk each
// entry counts a block, and a file its size rounded up to whole blocks: a
// million empty folders fill a disk as surely as one large file; the disk is
// one DiskClaim's, shared with every other writer. When the disk was the
// reason (its reserve, or full all the same), *refusal (if given) is the
// user's explanation (ReserveRefusal), so a caller can tell the user why.
bool ExtractAll(struct archive *reader, const QString &destination, const ExtractionLimits &limits,
                QString *error, QString *refusal = nullptr);

// The entry path as it will be made below the destination: "" to skip the entry
// (it names the destination itself), or none with a reason when it is refused.
bool CleanEntryPath(const QByteArray &path, bool backslashSeparates, QByteArray *cleaned, QString *reason);

// Between entries other threads get a turn: every 10 ms, not at every entry,
// since a yield on a busy machine can cost a whole time slice.
class TurnGiver
{
public:
    TurnGiver() { mSince.start(); }
    void Between();

private:
    QElapsedTimer mSince;
};

// "\"status:error text\"" of a libarchive object, as the failure texts give it.
QString StatusText(struct archive *object, int status);

// Enables what archive_read_support_format_all does, without mtree: an mtree
// text names files of this machine as its entries' contents ("contents=..."),
// so extracting one would copy local files into the destination.
void SupportEveryFormatButMtree(struct archive *reader);

// Enables the two compressions show archives and fixture definitions come in,
// gzip and bzip2, and no other: libarchive would run an installed program
// (lrzip, grzip, lzop, ...) for a payload that starts with its signature. False,
// and the reader must not be opened, when this libarchive lacks either library
// and would run the gzip or bzip2 program instead.
bool SupportBuiltInFilters(struct archive *reader);

} // namespace ArchiveExtraction
