// Plug-in files and loading; change detection and storing are in PluginResourceStore.cpp.
#include "show/resources/PluginResource.h"

#include "common/Exception.h"
#include "common/text/StringExtensions.h"
#include "show/async/AsyncItem.h"
#include "show/async/ShowFileHost.h"
#include "show/resources/JSONMembers.h"

#include <QJsonDocument>

PluginResource::PluginResource(ShowFileHost *editorWindow)
    : Resource(ShowFileHostObject(editorWindow))
{ }

QString PluginResource::FileExtension() const
{
    return QString();
}

// The plug-in is a folder, so its path is the directory itself, closing "/" included, with no file
// name or extension added. PluginResourceManager matches listed folders against this.
QString PluginResource::Path() const
{
    return directory;
}

QString PluginResource::InstanceFilePath() const
{
    // The slash has to go first: "plugins/Lamp/" becomes "plugins/Lamp.conf", beside the folder,
    // where plain appending would give "plugins/Lamp/.conf" inside it.
    return StringExtensions::PathStripTrailingSlash(directory) + QStringLiteral(".conf");
}

ResourcePtr PluginResource::NewInstance() const
{
    auto instance = std::make_shared<PluginResource>();
    instance->mEditorWindow = mEditorWindow;
    return instance;
}

std::shared_ptr<PluginResource> PluginResource::mOriginalResource() const
{
    // Null while there is no stored copy, as during a first load, so callers have to test the
    // result.
    return std::dynamic_pointer_cast<PluginResource>(mOriginal);
}

// ---- Loading

void PluginResource::Load(ResourceLoadedDelegate delegate)
{
    Resource::Load(std::move(delegate));
    ShowFileHost *window = RequiredShowFileHost(mEditorWindow, QStringLiteral("The plug-in"));
    using Completion
        = void (PluginResource::*)(const QString &, const QByteArray &, const QVariant &, qint64);
    // Pairs each file with the method that takes its answer. The icon must stay last, because its
    // callback marks the plug-in valid, tells the delegate and makes the stored copy, counting on
    // the other four answers being in by then. A further file belongs before it.
    const std::pair<QString, Completion> files[] = {
        { InstanceFilePath(), &PluginResource::RequestLoadConfigCallback },
        { directory + QStringLiteral("meta.json"), &PluginResource::RequestLoadMetaCallback },
        { directory + QStringLiteral("plugin.js"), &PluginResource::RequestLoadJavaScriptCallback },
        { directory + QStringLiteral("readme.md"), &PluginResource::RequestLoadInfoCallback },
        { directory + QStringLiteral("icon.png"), &PluginResource::RequestLoadIconCallback },
    };
    for (const auto &file : files) {
        // Copied out of the array because the lambda runs after Load has returned and files is
        // gone. The weak pointer keeps a queued answer from reaching a destroyed plug-in, and it
        // requires the plug-in to be owned by a shared_ptr.
        const Completion completion = file.second;
        window->AsyncAdd(
            AsyncItem::LoadFile(
                file.first,
                WhileAlive(weak_from_this(),
                           [completion](PluginResource *plugin, const QString &at, const QByteArray &data,
                                        const QVariant &userData, qint64 status) {
                               (plugin->*completion)(at, data, userData, status);
                           }),
                QVariant()),
            false);
    }
}

void PluginResource::RequestLoadConfigCallback(const QString &, const QByteArray &data, const QVariant &,
                                               qint64)
{
    try {
        ReadInstances(data);
    } catch (const RuntimeException &) {
        // Kept as it was.
    }
}

void PluginResource::RequestLoadMetaCallback(const QString &, const QByteArray &data, const QVariant &,
                                             qint64)
{
    try {
        ReadMeta(data);
    } catch (const RuntimeException &) {
        // Read as far as it went.
    }
}

void PluginResource::RequestLoadJavaScriptCallback(const QString &, const QByteArray &data, const QVariant &,
                                                   qint64)
{
    // Unlike the icon, the text is replaced even by empty data, which leaves code empty.
    code = QString::fromUtf8(data);
}

void PluginResource::RequestLoadInfoCallback(const QString &, const QByteArray &data, const QVariant &,
                                             qint64)
{
    info = QString::fromUtf8(data);
}

void PluginResource::RequestLoadIconCallback(const QString &, const QByteArray &data, const QVariant &,
                                             qint64)
{
    if (!data.isEmpty()) {
        // Bytes that decode to no picture leave the icon as it was.
        const QImage decoded = QImage::fromData(data);
        if (!decoded.isNull())
            icon = decoded;
    }
    // Last answer of the load: the plug-in becomes valid even if the picture or another file
    // brought nothing usable.
    valid = true;
    if (const ResourceLoadedDelegate delegate = mResourceLoadedDelegate)
        delegate(*this);
    mOriginal = Clone();
}

// Both exceptions, for text that is no JSON object and for a member of the wrong type, come before
// instances is assigned, so a bad file changes nothing. As instances is a value and not a shared
// list, the stored copy is brought up to date by an assignment of its own.
void PluginResource::ReadInstances(const QByteArray &data)
{
    const QJsonObject file = JSONMembers::Object(data);
    const QString key = QStringLiteral("instances");
    if (!file.contains(key)) {
        // None differs from empty: a file holding {} gives none, while {"instances": {}} gives an
        // object without members.
        instances.reset();
    } else {
        const QJsonValue value = file.value(key);
        if (!value.isObject())
            throw RuntimeException(QStringLiteral("\"instances\" is not an object"));
        instances = value.toObject();
    }
    // Re-reading the file does not make the plug-in touched.
    if (const auto original = mOriginalResource())
        original->instances = instances;
}

void PluginResource::ReadMeta(const QByteArray &data)
{
    const QJsonObject meta = JSONMembers::Object(data);
    // The order decides what survives a fault: an array under "date" throws after author, brief
    // and className were taken, and leaves the later members and all five lists as they were.
    author = JSONMembers::Text(meta, QStringLiteral("author"));
    brief = JSONMembers::Text(meta, QStringLiteral("brief"));
    className = JSONMembers::Text(meta, QStringLiteral("class"));
    date = JSONMembers::Text(meta, QStringLiteral("date"));
    description = JSONMembers::Text(meta, QStringLiteral("description"));
    email = JSONMembers::Text(meta, QStringLiteral("email"));
    service = JSONMembers::Boolean(meta, QStringLiteral("service"));
    version = JSONMembers::Text(meta, QStringLiteral("version"));
    web = JSONMembers::Text(meta, QStringLiteral("web"));
    // The pairs copy the shared pointers, not the arrays, so writing through list changes the
    // plug-in's own lists.
    const std::pair<QString, List> lists[] = {
        { QStringLiteral("exports"), exports },
        { QStringLiteral("handlers"), handlers },
        { QStringLiteral("instanceExports"), instanceExports },
        { QStringLiteral("instanceHandlers"), instanceHandlers },
        { QStringLiteral("settings"), settings },
    };
    for (const auto &[key, list] : lists) {
        // A key missing from the file leaves its list untouched instead of emptying it.
        if (!meta.contains(key))
            continue;
        // In place: the stored copy holds the same list.
        *list = QJsonArray();
        const QJsonValue value = meta.value(key);
        // The list is already empty at this point. With 5 under "handlers", exports is filled,
        // handlers stays empty and the three lists after it keep their old content.
        if (!value.isArray())
            throw RuntimeException(QStringLiteral("\"") + key + QStringLiteral("\" is not a list"));
        const QJsonArray elements = value.toArray();
        for (const QJsonValue &element : elements) {
            // Elements are appended one at a time, so those before a bad one remain: [{}, {}, 7]
            // throws with two in the list.
            if (!element.isObject())
                throw RuntimeException(QStringLiteral("An element of \"") + key
                                       + QStringLiteral("\" is not an object"));
            list->append(element);
        }
    }
}
