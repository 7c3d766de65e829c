/*
 * Turns each folder below "functions" into a PluginResource, built in two steps: LoadRootFunctions
 * creates the module with safe defaults, then ReadModule fills in what it can from the folder's
 * files. A failed read therefore costs that module its content but never its place in the result.
 */
#include "tools/functions/FunctionModules.h"

#include "common/files/FileExtensions.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace FunctionModules {

namespace {

// The guarded steps: a failure ends them for this module and keeps what was stored.
void ReadModule(const QString &folder, PluginResource &module)
{
    QFile meta(folder + QStringLiteral("/meta.json"));
    if (!meta.open(QIODevice::ReadOnly))
        return;
    const QByteArray text = meta.readAll();
    meta.close();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return;
    const QJsonObject categories = document.object();
    QJsonObject instances;
    // The wrapping adds the "list" member by which FunctionTreeModel::ChildRows knows a category:
    // {"Math": [f]} becomes {"Math": {"name": "Math", "list": [f]}}.
    for (auto it = categories.begin(); it != categories.end(); ++it)
        instances.insert(it.key(), QJsonObject { { QStringLiteral("name"), it.key() },
                                                 { QStringLiteral("list"), it.value() } });
    module.instances = instances;
    // Reached only once "meta.json" has parsed, so a module without readable categories has no
    // icon either.
    QFile icon(folder + QStringLiteral("/icon.png"));
    if (!icon.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = icon.readAll();
    if (!bytes.isEmpty())
        module.icon = QImage::fromData(bytes);
}

} // namespace

QList<Module> LoadRootFunctions(const QString &resourcesFolder, ShowFileHost *host)
{
    QList<Module> result;
    if (resourcesFolder.isEmpty())
        return result;
    const QDir functions(resourcesFolder + QStringLiteral("/functions"));
    if (!functions.exists())
        return result;
    const QFileInfoList entries
        = functions.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo &entry : entries) {
        // The listing includes hidden folders, so one hidden by attribute counts as a module; only
        // a leading dot excludes it.
        if (entry.fileName().startsWith(QLatin1Char('.')))
            continue;
        auto module = std::make_shared<PluginResource>(host);
        module->name = entry.fileName();
        module->instances = QJsonObject();
        ReadModule(entry.absoluteFilePath(), *module);
        // Set whatever ReadModule achieved, because the chooser paints nothing for a plug-in that
        // is not valid.
        module->valid = true;
        result.append(module);
    }
    return result;
}

QList<Module> LoadRootFunctions(ShowFileHost *host)
{
    return LoadRootFunctions(FileExtensions::GetResourcesFolder(), host);
}

} // namespace FunctionModules
