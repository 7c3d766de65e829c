// A second process for the tests of the program's writers at once on a small
// file system: it mounts a tmpfs of BYTES on FOLDER, in a mount namespace
// that only it sees (its caller starts it through unshare --mount). A show of
// one 150 MiB file unpacks on a thread of its own and is held once 100 MiB of
// that file are on the disk; meanwhile a download of DOWNLOAD bytes comes in
// 1 MiB pieces, half of them before and half after the fixture library reads
// the GDTF files of DEFINITIONS (its temporary folder on the tmpfs, as at
// start-up); then the show goes on to its end. It prints the fixtures read
// ("fixture: NAME"), the library's errors ("error: ..."), "download: 0|1"
// with its refusal ("refused: ..."), "opened: 0|1" and "why: ..." for the
// show, and the disk's figures ("free: N", "lowest: N", the least seen before
// any piece was taken and at the end, "reserve: N").
//   ov-small-disk-writers BYTES FOLDER DEFINITIONS DOWNLOAD
#include "SmallDisk.h"
#include "show/gdtf/AvailableFixtureDefinition.h"
#include "show/gdtf/FixtureLibrary.h"
#include "tools/transfers/FileDownload.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <thread>

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// Takes pieces of 1 MiB, the last one short, until count bytes in all; false once one is refused.
bool TakePieces(FileDownload &download, qint64 count)
{
    const QByteArray piece(kMiB, '\0');
    for (qint64 taken = 0; taken < count; taken += kMiB) {
        if (!download.Take(QByteArrayView(piece).first(std::min(kMiB, count - taken))))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: ov-small-disk-writers BYTES FOLDER DEFINITIONS DOWNLOAD\n");
        return 2;
    }
    // The program's temporary folder lies in the cache location: here, on the tmpfs.
    qputenv("XDG_CACHE_HOME", QByteArray(argv[2]) + "/cache");
    QCoreApplication app(argc, argv);
    if (!SmallDisk::Mount(argv[1], argv[2]))
        return 2;
    const QString disk = QFile::decodeName(argv[2]);
    const QString destination = disk + QStringLiteral("/show");
    const QString downloads = disk + QStringLiteral("/downloads");
    if (!QDir().mkpath(destination) || !QDir().mkpath(downloads)) {
        std::fprintf(stderr, "could not make the folders on %s\n", argv[2]);
        return 2;
    }
    const qint64 downloadBytes = QByteArray(argv[4]).toLongLong();

    SmallDisk::Lowest lowest(disk);
    ArchiveExtraction::DiskClaim::SetTakeHook([&](const ArchiveExtraction::DiskClaim &, qint64) { lowest.Note(); });
    SmallDisk::HeldShow show("./sounds/a.wav", 150 * kMiB, 100 * kMiB);
    QString why;
    bool opened = false;
    std::thread worker([&] { opened = show.Unpack(destination, &why); });
    show.WaitHeld();

    FileDownload download;
    bool downloaded = download.Open(downloads + QStringLiteral("/Show.mv2")) && TakePieces(download, downloadBytes / 2);
    const std::shared_ptr<FixtureLibrary> library = FixtureLibrary::Empty();
    library->LoadFixturesFromDirectory(QFile::decodeName(argv[3]));
    downloaded = downloaded && TakePieces(download, downloadBytes - downloadBytes / 2);
    if (downloaded) {
        QEventLoop loop;
        QObject::connect(&download, &FileDownload::Committed, &loop, [&](bool ok, const QString &reason) {
            downloaded = ok;
            if (!ok)
                std::fprintf(stderr, "the download was not committed: %s\n", qPrintable(reason));
            loop.quit();
        });
        download.Commit();
        loop.exec();
    }
    const QString refused = downloaded ? QString() : download.errorString();
    download.Discard();

    show.Release();
    worker.join();
    ArchiveExtraction::DiskClaim::SetTakeHook({});
    lowest.Note();
    for (const auto &definition : library->definitions)
        std::printf("fixture: %s\n", qPrintable(definition->name));
    for (const QString &line : std::as_const(library->errors))
        std::printf("error: %s\n", qPrintable(line));
    std::printf("download: %d\nrefused: %s\nopened: %d\nwhy: %s\n", downloaded ? 1 : 0, qPrintable(refused),
                opened ? 1 : 0, qPrintable(why));
    SmallDisk::PrintFigures(disk, lowest);
    return 0;
}
