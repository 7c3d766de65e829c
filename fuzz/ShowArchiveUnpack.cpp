// Show archives and plug-in packages as they arrive from outside: unpacking
// either fails and leaves nothing, or makes only plain files (0644) and
// folders (0755) inside its destination. Nothing ever lands beside it. What
// it unpacked packs and unpacks again to the same tree, less the dot-named
// items the packer leaves out.
#include "FuzzSupport.h"
#include "show/archive/MorvantisProjectArchiver.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <sys/stat.h>

namespace {

// Every item below folder: "/" for a folder, else the file's bytes. *bytes
// adds up the sizes of the files; *plain is false at an item neither plain
// file (0644) nor folder (0755), *named false at a name that does not
// decode as UTF-8.
QMap<QString, QByteArray> Tree(const QString &folder, qint64 *bytes, bool *plain, bool *named)
{
    QMap<QString, QByteArray> items;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat status
        {
        };
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
            *named = false;
            continue;
        }
        *plain = *plain
            && ((S_ISREG(status.st_mode) && (status.st_mode & 07777) == 0644)
                || (S_ISDIR(status.st_mode) && (status.st_mode & 07777) == 0755));
        if (it.fileName().contains(QChar::ReplacementCharacter))
            *named = false;
        const QString relative = QDir(folder).relativeFilePath(path);
        if (S_ISDIR(status.st_mode)) {
            items.insert(relative, QByteArrayLiteral("/"));
        } else {
            *bytes += status.st_size;
            QFile file(path);
            items.insert(relative, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        }
    }
    return items;
}

// The tree a pack and unpack keep: dot-named items have no entry, but what
// lies below a dot-named folder does, and makes its folders again.
QMap<QString, QByteArray> Packed(const QMap<QString, QByteArray> &items)
{
    QMap<QString, QByteArray> kept;
    for (auto it = items.constBegin(); it != items.constEnd(); ++it) {
        const QStringList parts = it.key().split(QLatin1Char('/'));
        if (parts.last().startsWith(QLatin1Char('.')))
            continue;
        kept.insert(it.key(), it.value());
        for (qsizetype i = 1; i < parts.size(); ++i)
            kept.insert(parts.first(i).join(QLatin1Char('/')), QByteArrayLiteral("/"));
    }
    return kept;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::EnsureApplication();
    FuzzSupport::BoundWrittenFiles();
    const FuzzSupport::Sandbox sandbox;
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
    qint64 bytes = 0;
    bool plain = true;
    bool named = true;
    const QMap<QString, QByteArray> first = Tree(destination, &bytes, &plain, &named);
    if (!plain)
        std::abort();
    // The round trip, for trees small enough to read whole and names Qt
    // decodes (a name that is not UTF-8 cannot be walked by name).
    if (!named || bytes > (1 << 20))
        return 0;
    const QString again = sandbox.filePath(QStringLiteral("again.mv2"));
    const QString back = sandbox.filePath(QStringLiteral("back"));
    if (!MorvantisProjectArchiver::PackProject(destination, again) || !QDir().mkpath(back)
        || !MorvantisProjectArchiver::UnpackProject(again, back))
        std::abort();
    qint64 backBytes = 0;
    if (Tree(back, &backBytes, &plain, &named) != Packed(first) || !plain)
        std::abort();
    return 0;
}
