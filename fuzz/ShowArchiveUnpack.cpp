// Show archives and plug-in packages as they arrive from outside: unpacking
// either fails and leaves nothing, or makes only plain files (0644) and
// folders (0755) inside its destination. Nothing ever lands beside it.
#include "FuzzSupport.h"
#include "show/archive/MorvantisProjectArchiver.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <sys/stat.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::EnsureApplication();
    QTemporaryDir sandbox;
    if (!sandbox.isValid())
        std::abort();
    const QString archive = sandbox.filePath(QStringLiteral("input.mv2"));
    {
        QFile file(archive);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    const QString work = sandbox.filePath(QStringLiteral("work"));
    const QString destination = work + QStringLiteral("/show");
    if (!QDir().mkpath(destination))
        std::abort();

    const bool unpacked = MorvantisProjectArchiver::UnpackProject(archive, destination);

    const QStringList beside = QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (beside != (unpacked ? QStringList { QStringLiteral("show") } : QStringList {}))
        std::abort();
    if (QDir(sandbox.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        != QStringList({ QStringLiteral("input.mv2"), QStringLiteral("work") }))
        std::abort();
    if (!unpacked)
        return 0;
    QDirIterator it(destination, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        struct stat status
        {
        };
        if (::lstat(QFile::encodeName(it.next()).constData(), &status) != 0)
            std::abort();
        const bool plain = (S_ISREG(status.st_mode) && (status.st_mode & 07777) == 0644)
            || (S_ISDIR(status.st_mode) && (status.st_mode & 07777) == 0755);
        if (!plain)
            std::abort();
    }
    return 0;
}
