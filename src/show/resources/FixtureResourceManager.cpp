/*
 * Turns the folders listed under "fixtures/" into FixtureResource objects, orders them and finds
 * them again. CreateResource filters the folder names and fills in an entry, and IsEntryOf later
 * ties a listing key to that entry by its folder path. Sorting and lookup use the numeric
 * identifier instead of the path.
 */
#include "show/resources/FixtureResourceManager.h"

#include "common/text/StringExtensions.h"
#include "show/async/ShowFileHost.h"
#include "show/resources/FixtureResource.h"

FixtureResourceManager::FixtureResourceManager(ShowFileHost *editorWindow, QObject *parent)
    : ResourceManager(editorWindow, parent)
{ }

QString FixtureResourceManager::ManagedFolder() const
{
    return QStringLiteral("fixtures/");
}

bool FixtureResourceManager::IsEntryOf(const Resource &resource, const QString &key) const
{
    // A profile's Path names the "profile.json" inside the listed folder.
    return resource.directory.compare(StringExtensions::PathForceTrailingSlash(key), Qt::CaseInsensitive)
        == 0;
}

ResourcePtr FixtureResourceManager::CreateResource(const QString &name, const QDateTime &modified, qint64,
                                                   bool isDirectory)
{
    if (!isDirectory)
        return nullptr;
    const QString leaf = StringExtensions::PathLeaf(name);
    // Eight hexadecimal digits, every one of them: the devices name the folders so.
    if (leaf.size() != 8 || !StringExtensions::OnlyContainsChars(leaf, QStringLiteral("0-9A-Fa-f")))
        return nullptr;
    // Eight zeros pass the digit test above, so the zero identifier needs a refusal of its own.
    if (StringExtensions::HexValue(leaf) == 0)
        return nullptr;
    auto profile = std::make_shared<FixtureResource>(editorWindow());
    profile->resName = leaf;
    // The closing "/" matters: IsEntryOf forces one onto the key, so a directory without it would
    // match no key.
    profile->directory = ManagedFolder() + leaf + QLatin1Char('/');
    profile->resModified = modified.isValid() ? std::make_shared<QDateTime>(modified) : nullptr;
    return profile;
}

qint64 FixtureResourceManager::CompareResources(const Resource &a, const Resource &b) const
{
    const quint32 left = static_cast<const FixtureResource &>(a).uuid;
    const quint32 right = static_cast<const FixtureResource &>(b).uuid;
    // Compared, not subtracted: in quint32, 1 - 2 wraps to 4294967295 and would sort the smaller
    // identifier last.
    return left < right ? -1 : (left > right ? 1 : 0);
}

std::shared_ptr<FixtureResource> FixtureResourceManager::FixtureWithUUID(quint32 uuid) const
{
    for (const ResourcePtr &resource : mList) {
        // The cast is unchecked, so mList may hold nothing but FixtureResource objects, the type
        // CreateResource makes.
        auto profile = std::static_pointer_cast<FixtureResource>(resource);
        if (profile->uuid == uuid)
            return profile;
    }
    return nullptr;
}
