// A second process for the archive tests on small file systems: it mounts a
// tmpfs of the given size on FOLDER, in a mount namespace that only it sees
// (its caller starts it through unshare --mount), and opens ARCHIVE into
// FOLDER/show as the program opens a show. It prints the debug log's lines
// ("log: ..."), the user's explanation ("why: ..."), every file unpacked with
// its size ("file: PATH=SIZE") and ends with 0 when the show opened, 1 when it
// was refused and 2 when the file system could not be made.
//   ov-small-disk-unpack BYTES FOLDER ARCHIVE
// With --fixtures it reads the GDTF files of DEFINITIONS into a fixture library
// whose temporary folder lies on the tmpfs, as the program does at start-up,
// and prints, while the library still lives, the fixtures it read ("fixture:
// NAME"), its error list ("error: ..."), the bytes left free and the reserve
// ("free: N", "reserve: N") and every file on the tmpfs ("file: PATH=SIZE").
// PICTURES, when given, is the library's bound of pictures in bytes, so that
// a small disk proves it too.
//   ov-small-disk-unpack BYTES FOLDER --fixtures DEFINITIONS [PICTURES]
// With --together it does both at once, by hand: the writer named by HELD
// ("library" or "show") runs on a thread of its own and is held before it
// takes its second large piece (1 MiB or more, after 1 MiB taken) until the
// other has run to its end on the main thread. HELD "outside" holds the show
// so, while another program (a plain file, "outside.bin") fills the disk to
// its last MiB; the library reads nothing then. Besides the lines above
// ("why: " and "opened: 0|1" for the show) it prints the least free space
// seen before any piece was taken and at the end ("lowest: N").
//   ov-small-disk-unpack BYTES FOLDER --together HELD DEFINITIONS ARCHIVE
// With --claims a show of one file of LARGE bytes unpacks on a thread of its
// own and is held once WRITTEN bytes of that file are on the disk; meanwhile
// a second claim takes 8 KiB, writes them and ends, and then a third asks for
// THIRD bytes (and writes them when granted). It prints "second: 0|1",
// "third: 0|1", the third's refusal ("refused: ..."), "why: " and "opened: "
// for the show, and the figures ("free: N", "lowest: N", "reserve: N").
//   ov-small-disk-unpack BYTES FOLDER --claims LARGE WRITTEN THIRD
#include "SmallDisk.h"
#include "common/DebugExtensions.h"
#include "show/archive/ArchiveExtraction.h"
#include "show/archive/MorvantisProjectArchiver.h"
#include "show/gdtf/AvailableFixtureDefinition.h"
#include "show/gdtf/FixtureLibrary.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <thread>

namespace {

using SmallDisk::FreeBytes;
using SmallDisk::PrintFiles;

QStringList sLog;

void Collect(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, "ov.debug") == 0)
        sLog << message;
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

int ReadFixtures(const QString &disk, const QString &definitions)
{
    const std::shared_ptr<FixtureLibrary> library = FixtureLibrary::Empty();
    library->LoadFixturesFromDirectory(definitions);
    for (const auto &definition : library->definitions)
        std::printf("fixture: %s\n", qPrintable(definition->name));
    for (const QString &line : std::as_const(library->errors))
        std::printf("error: %s\n", qPrintable(line));
    const ArchiveExtraction::DiskSpace space = ArchiveExtraction::SpaceOf(disk);
    std::printf("free: %lld\nreserve: %lld\n", static_cast<long long>(space.availableBytes),
                static_cast<long long>(ArchiveExtraction::ReserveOf(space.totalBytes)));
    PrintFiles(disk);
    return 0;
}

int Together(const QString &disk, const QString &held, const QString &definitions, const QString &archive)
{
    constexpr qint64 kLarge = 1024 * 1024;
    const QString destination = disk + QStringLiteral("/show");
    if (!QDir().mkpath(destination)) {
        std::fprintf(stderr, "could not make %s\n", qPrintable(destination));
        return 2;
    }
    std::atomic<qint64> lowest = FreeBytes(disk);
    const auto note = [&] {
        const qint64 free = FreeBytes(disk);
        for (qint64 seen = lowest; free < seen && !lowest.compare_exchange_weak(seen, free);) { }
    };
    QSemaphore reached; // the held writer waits, or ended without waiting
    QSemaphore go;
    std::atomic<bool> waited = false;
    static thread_local bool tHeld = false;
    ArchiveExtraction::DiskClaim::SetTakeHook([&](const ArchiveExtraction::DiskClaim &claim, qint64 bytes) {
        note();
        if (!tHeld || waited || bytes < kLarge || claim.taken() < kLarge)
            return;
        waited = true;
        reached.release();
        go.acquire();
    });
    const std::shared_ptr<FixtureLibrary> library = FixtureLibrary::Empty();
    QString why;
    bool opened = false;
    const auto readLibrary = [&] { library->LoadFixturesFromDirectory(definitions); };
    const auto openShow = [&] { opened = MorvantisProjectArchiver::UnpackProject(archive, destination, &why); };
    const bool libraryHeld = held == QLatin1String("library");
    const bool outside = held == QLatin1String("outside");
    std::thread worker([&] {
        tHeld = true;
        if (libraryHeld)
            readLibrary();
        else
            openShow();
        if (!waited.exchange(true))
            reached.release();
    });
    reached.acquire();
    if (libraryHeld) {
        openShow();
    } else if (outside) {
        QFile filler(disk + QStringLiteral("/outside.bin"));
        const QByteArray block(1024 * 1024, '\0');
        if (filler.open(QIODevice::WriteOnly)) {
            while (FreeBytes(disk) > kLarge && filler.write(block) == block.size()) { }
        }
        filler.close();
        note();
    } else {
        readLibrary();
    }
    go.release();
    worker.join();
    ArchiveExtraction::DiskClaim::SetTakeHook({});
    note();
    for (const auto &definition : library->definitions)
        std::printf("fixture: %s\n", qPrintable(definition->name));
    for (const QString &line : std::as_const(library->errors))
        std::printf("error: %s\n", qPrintable(line));
    std::printf("why: %s\nopened: %d\n", qPrintable(why), opened ? 1 : 0);
    const ArchiveExtraction::DiskSpace space = ArchiveExtraction::SpaceOf(disk);
    std::printf("free: %lld\nlowest: %lld\nreserve: %lld\n", static_cast<long long>(space.availableBytes),
                static_cast<long long>(lowest.load()),
                static_cast<long long>(ArchiveExtraction::ReserveOf(space.totalBytes)));
    PrintFiles(disk);
    return 0;
}

// Writes bytes into a file of the disk, as a writer holding a claim does.
bool WriteZeros(const QString &path, qint64 bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(bytes, '\0')) == bytes && file.flush();
}

int Claims(const QString &disk, qint64 large, qint64 written, qint64 thirdBytes)
{
    const QString destination = disk + QStringLiteral("/show");
    if (!QDir().mkpath(destination)) {
        std::fprintf(stderr, "could not make %s\n", qPrintable(destination));
        return 2;
    }
    SmallDisk::Lowest lowest(disk);
    ArchiveExtraction::DiskClaim::SetTakeHook([&](const ArchiveExtraction::DiskClaim &, qint64) { lowest.Note(); });
    SmallDisk::HeldShow show("./sounds/a.wav", large, written);
    QString why;
    bool opened = false;
    std::thread worker([&] { opened = show.Unpack(destination, &why); });
    show.WaitHeld();
    bool second = false;
    {
        ArchiveExtraction::DiskClaim claim(disk);
        second = claim.Take(8192) && WriteZeros(disk + QStringLiteral("/second.bin"), 8192);
        if (second)
            claim.Written();
    }
    ArchiveExtraction::DiskClaim claim(disk);
    const bool third = claim.Take(thirdBytes) && WriteZeros(disk + QStringLiteral("/third.bin"), thirdBytes);
    if (third)
        claim.Written();
    const QString refused = third ? QString() : claim.Refusal(QStringLiteral("Downloading it"), QStringLiteral("third.bin"));
    lowest.Note();
    show.Release();
    worker.join();
    ArchiveExtraction::DiskClaim::SetTakeHook({});
    lowest.Note();
    std::printf("second: %d\nthird: %d\nrefused: %s\nwhy: %s\nopened: %d\n", second ? 1 : 0, third ? 1 : 0,
                qPrintable(refused), qPrintable(why), opened ? 1 : 0);
    SmallDisk::PrintFigures(disk, lowest);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool fixtures = (argc == 5 || argc == 6) && qstrcmp(argv[3], "--fixtures") == 0;
    const bool together = argc == 7 && qstrcmp(argv[3], "--together") == 0;
    const bool claims = argc == 7 && qstrcmp(argv[3], "--claims") == 0;
    // The program's temporary folder lies in the cache location: here, on the tmpfs.
    if (fixtures || together)
        qputenv("XDG_CACHE_HOME", QByteArray(argv[2]) + "/cache");
    QCoreApplication app(argc, argv);
    if (argc != 4 && !fixtures && !together && !claims) {
        std::fprintf(stderr, "usage: ov-small-disk-unpack BYTES FOLDER ARCHIVE\n"
                             "       ov-small-disk-unpack BYTES FOLDER --fixtures DEFINITIONS [PICTURES]\n"
                             "       ov-small-disk-unpack BYTES FOLDER --together library|show DEFINITIONS ARCHIVE\n"
                             "       ov-small-disk-unpack BYTES FOLDER --claims LARGE WRITTEN THIRD\n");
        return 2;
    }
    if (!SmallDisk::Mount(argv[1], argv[2]))
        return 2;
    if (claims)
        return Claims(QFile::decodeName(argv[2]), QByteArray(argv[4]).toLongLong(), QByteArray(argv[5]).toLongLong(),
                      QByteArray(argv[6]).toLongLong());
    if (fixtures && argc == 6)
        FixtureLibrary::SetPictureBound(QByteArray(argv[5]).toLongLong());
    if (fixtures)
        return ReadFixtures(QFile::decodeName(argv[2]), QFile::decodeName(argv[4]));
    if (together)
        return Together(QFile::decodeName(argv[2]), QFile::decodeName(argv[4]), QFile::decodeName(argv[5]),
                        QFile::decodeName(argv[6]));
    const QString destination = QFile::decodeName(argv[2]) + QStringLiteral("/show");
    if (!QDir().mkpath(destination)) {
        std::fprintf(stderr, "could not make %s\n", qPrintable(destination));
        return 2;
    }
    qInstallMessageHandler(&Collect);
    const_cast<QLoggingCategory &>(ovDebugLog()).setEnabled(QtDebugMsg, true);
    QString why;
    const bool opened = MorvantisProjectArchiver::UnpackProject(QFile::decodeName(argv[3]), destination, &why);
    for (const QString &line : sLog)
        std::printf("log: %s\n", qPrintable(line));
    std::printf("why: %s\n", qPrintable(why));
    PrintFiles(destination);
    return opened ? 0 : 1;
}
