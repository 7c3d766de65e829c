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
//   ov-small-disk-unpack BYTES FOLDER --fixtures DEFINITIONS
#include "common/DebugExtensions.h"
#include "show/archive/ArchiveExtraction.h"
#include "show/archive/MorvantisProjectArchiver.h"
#include "show/gdtf/AvailableFixtureDefinition.h"
#include "show/gdtf/FixtureLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLoggingCategory>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/mount.h>

namespace {

QStringList sLog;

void Collect(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, "ov.debug") == 0)
        sLog << message;
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

void PrintFiles(const QString &folder)
{
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        std::printf("file: %s=%lld\n", qPrintable(QDir(folder).relativeFilePath(path)),
                    static_cast<long long>(QFileInfo(path).size()));
    }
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

} // namespace

int main(int argc, char *argv[])
{
    const bool fixtures = argc == 5 && qstrcmp(argv[3], "--fixtures") == 0;
    // The program's temporary folder lies in the cache location: here, on the tmpfs.
    if (fixtures)
        qputenv("XDG_CACHE_HOME", QByteArray(argv[2]) + "/cache");
    QCoreApplication app(argc, argv);
    if (argc != 4 && !fixtures) {
        std::fprintf(stderr, "usage: ov-small-disk-unpack BYTES FOLDER ARCHIVE\n"
                             "       ov-small-disk-unpack BYTES FOLDER --fixtures DEFINITIONS\n");
        return 2;
    }
    const QByteArray options = "size=" + QByteArray(argv[1]);
    if (::mount("ov-small-disk", argv[2], "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0) {
        std::fprintf(stderr, "mount tmpfs %s on %s: %s\n", options.constData(), argv[2], std::strerror(errno));
        return 2;
    }
    if (fixtures)
        return ReadFixtures(QFile::decodeName(argv[2]), QFile::decodeName(argv[4]));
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
