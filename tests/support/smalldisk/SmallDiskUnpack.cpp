// A second process for the archive tests on small file systems: it mounts a
// tmpfs of the given size on FOLDER, in a mount namespace that only it sees
// (its caller starts it through unshare --mount), and opens ARCHIVE into
// FOLDER/show as the program opens a show. It prints the debug log's lines
// ("log: ..."), the user's explanation ("why: ..."), every file unpacked with
// its size ("file: PATH=SIZE") and ends with 0 when the show opened, 1 when it
// was refused and 2 when the file system could not be made.
//   ov-small-disk-unpack BYTES FOLDER ARCHIVE
#include "common/DebugExtensions.h"
#include "show/archive/MorvantisProjectArchiver.h"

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

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: ov-small-disk-unpack BYTES FOLDER ARCHIVE\n");
        return 2;
    }
    const QByteArray options = "size=" + QByteArray(argv[1]);
    if (::mount("ov-small-disk", argv[2], "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0) {
        std::fprintf(stderr, "mount tmpfs %s on %s: %s\n", options.constData(), argv[2], std::strerror(errno));
        return 2;
    }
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
    for (QDirIterator it(destination, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        std::printf("file: %s=%lld\n", qPrintable(QDir(destination).relativeFilePath(path)),
                    static_cast<long long>(QFileInfo(path).size()));
    }
    return opened ? 0 : 1;
}
