#include "device/FirmwareExtensions.h"

#include "common/DebugExtensions.h"
#include "common/files/FileExtensions.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace FirmwareExtensions {

namespace {

QString mFirmwareFolder;

} // namespace

QString GetFirmwareFolder()
{
    if (!mFirmwareFolder.isEmpty() && QFileInfo::exists(mFirmwareFolder))
        return mFirmwareFolder;
    const QString resources = FileExtensions::GetResourcesFolder();
    if (resources.isEmpty())
        return QString();
    mFirmwareFolder = QDir::fromNativeSeparators(resources) + QStringLiteral("/Firmware");
    return mFirmwareFolder;
}

QString GetFirmwareFile(const QString &prefix, const QString &extension)
{
    const QString folder = GetFirmwareFolder();
    if (folder.isEmpty()) {
        DebugExtensions::Log(QStringLiteral("Warning: No firmware folder in Resources"));
        return QString();
    }
    // The folder lists its items in no fixed order: take them by name, so that
    // the same file is found on every machine.
    const QStringList names = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        QFileInfo item(folder + QLatin1Char('/') + name);
        if (item.isSymLink()) {
            const QString target = item.canonicalFilePath();
            if (target.isEmpty())
                continue;
            item = QFileInfo(target);
        }
        const QString itemName = item.fileName();
        if (itemName.startsWith(prefix, Qt::CaseInsensitive)
            && itemName.endsWith(extension, Qt::CaseInsensitive))
            return item.filePath();
    }
    DebugExtensions::Log(QStringLiteral("Warning: No firmware file found in Resources"));
    return QString();
}

QString GetVersionStrFromFileName(const QString &name)
{
    // Anchored at the very end ("$" alone also matches before a final line
    // feed), and ASCII only: without regard to case "[a-z]" would also take
    // letters such as the long s and the Kelvin sign.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral("([A-Za-z]+)([.0-9dabDAB]+)(\\.(?:[mM][23]|[vV]7|[qQ]2)[fF])")));
    const QRegularExpressionMatch match = form.match(name);
    return match.hasMatch() ? match.captured(2) : QString();
}

} // namespace FirmwareExtensions
