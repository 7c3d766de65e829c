#include "show/archive/WorkingFolders.h"

#include "common/DebugExtensions.h"
#include "common/Exception.h"
#include "common/files/FileExtensions.h"
#include "common/text/StringExtensions.h"
#include "common/SystemHooks.h"
#include "show/archive/MorvantisProjectArchiver.h"

#include <QDir>
#include <QTemporaryDir>

namespace WorkingFolders {

QString Create(const QString &archivePath)
{
    const QString leaf = StringExtensions::PathLeaf(archivePath);
    QTemporaryDir folder(QDir(FileExtensions::GetTemporaryFolder()).filePath(leaf + QStringLiteral("-XXXXXX")));
    if (!folder.isValid())
        throw RuntimeException(QStringLiteral("Could not create a working folder for ") + leaf);
    folder.setAutoRemove(false);
    return folder.path();
}

bool Finish(const QString &workingFolder, const QString &bundlePath, bool changed)
{
    if (workingFolder.isEmpty())
        return true;
    if (changed && !MorvantisProjectArchiver::PackProject(workingFolder, bundlePath)) {
        SystemHooks::Message message;
        message.icon = SystemHooks::MessageIcon::Stop;
        message.text = QStringLiteral("Unable to save changes to \"") + bundlePath + QStringLiteral("\".");
        message.explanation = QStringLiteral("The edited show stays in \"") + workingFolder + QStringLiteral("\".");
        SystemHooks::ShowMessage(message);
        return false;
    }
    try {
        FileExtensions::DeleteEntireFolder(workingFolder);
    } catch (const std::exception &error) {
        DebugExtensions::Log(QStringLiteral("WorkingFolders: ") + QString::fromUtf8(error.what()));
    }
    return true;
}

} // namespace WorkingFolders
