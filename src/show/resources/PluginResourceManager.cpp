/*
 * Turns the folders under "plugins/" into PluginResource objects, orders them by name, matches
 * listing keys with them and removes them. Creation and matching both settle on a path with a
 * closing "/", so either spelling of a folder leads to the same entry.
 */
#include "show/resources/PluginResourceManager.h"

#include "common/text/StringExtensions.h"
#include "show/async/ShowFileHost.h"
#include "show/resources/PluginResource.h"

PluginResourceManager::PluginResourceManager(ShowFileHost *editorWindow, QObject *parent)
    : ResourceManager(editorWindow, parent)
{ }

QString PluginResourceManager::ManagedFolder() const
{
    return QStringLiteral("plugins/");
}

bool PluginResourceManager::IsEntryOf(const Resource &resource, const QString &key) const
{
    // Listings name folders with or without their trailing "/".
    return resource.Path().compare(StringExtensions::PathForceTrailingSlash(key), Qt::CaseInsensitive) == 0;
}

ResourcePtr PluginResourceManager::CreateResource(const QString &name, const QDateTime &modified, qint64,
                                                  bool isDirectory)
{
    if (!isDirectory)
        return nullptr;
    auto plugin = std::make_shared<PluginResource>(editorWindow());
    // "Lamp" and "Lamp/" both give the name "Lamp" and the directory "plugins/Lamp/".
    // PluginResource appends its file names directly to that directory, so the closing slash is
    // required.
    plugin->name = name.endsWith(QLatin1Char('/')) ? name.chopped(1) : name;
    plugin->directory = ManagedFolder() + plugin->name + QLatin1Char('/');
    plugin->resModified = modified.isValid() ? std::make_shared<QDateTime>(modified) : nullptr;
    return plugin;
}

qint64 PluginResourceManager::CompareResources(const Resource &a, const Resource &b) const
{
    return static_cast<const PluginResource &>(a).name.compare(static_cast<const PluginResource &>(b).name,
                                                               Qt::CaseSensitive);
}

void PluginResourceManager::RemovePlugin(const ResourcePtr &resource, StoreCompletion completion)
{
    auto plugin = std::dynamic_pointer_cast<PluginResource>(resource);
    // Null or a resource of another type ends here, without a call to the completion.
    if (!plugin)
        return;
    // Unlisted before the deletions are queued, so the entry goes without waiting for their
    // answers; plugin holds a reference of its own until Delete has returned.
    Unlist(resource);
    plugin->Delete(std::move(completion));
}
