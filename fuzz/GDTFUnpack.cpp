// Fixture definition files (.gdtf) as they arrive from outside: the container
// is unpacked with "\" as a separator too and within its limits, making only
// plain files (0644) and folders (0755) inside the destination, whether or not
// it fails; a failure is one message naming the file.
#include "FuzzSupport.h"
#include "show/gdtf/FixtureErrorList.h"
#include "show/gdtf/GDTFHelpers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <sys/stat.h>

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::EnsureApplication();
    FuzzSupport::BoundWrittenFiles();
    const FuzzSupport::Sandbox sandbox;
    Check(sandbox.isValid());
    const QString file = sandbox.filePath(QStringLiteral("input.gdtf"));
    {
        QFile out(file);
        Check(out.open(QIODevice::WriteOnly));
        out.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    const QString work = sandbox.filePath(QStringLiteral("work"));
    const QString destination = work + QStringLiteral("/fixture");
    Check(QDir().mkpath(destination));

    FixtureErrorList::Clear();
    const bool unpacked = GDTFHelpers::UnpackGDTF(file, destination);
    const QStringList lines = FixtureErrorList::Lines();
    if (unpacked)
        Check(lines.isEmpty());
    else
        Check(lines.size() == 1
              && lines.first().startsWith(QStringLiteral("An error occurred while unpacking GDTF file \"input.gdtf\" (")));

    const auto everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    Check(QDir(work).entryList(everything) == QStringList { QStringLiteral("fixture") });
    Check(QDir(sandbox.path()).entryList(everything)
          == QStringList({ QStringLiteral("input.gdtf"), QStringLiteral("work") }));
    qint64 entries = 0;
    qint64 bytes = 0;
    QDirIterator it(destination, everything, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat status
        {
        };
        Check(::lstat(QFile::encodeName(path).constData(), &status) == 0);
        Check((S_ISREG(status.st_mode) && (status.st_mode & 07777) == 0644)
              || (S_ISDIR(status.st_mode) && (status.st_mode & 07777) == 0755));
        // Every "\" became a separator.
        Check(!it.fileName().contains(QLatin1Char('\\')));
        ++entries;
        if (S_ISREG(status.st_mode))
            bytes += status.st_size;
    }
    // Folders made on the way for an entry's path count beside the entries.
    Check(bytes <= GDTFHelpers::kMaxGDTFBytes);
    Check(entries <= GDTFHelpers::kMaxGDTFEntries * (GDTFHelpers::kMaxGDTFPathBytes / 2 + 1));
    return 0;
}
