// Change detection, storing, reverting, cloning and deleting of a plug-in.
#include "show/resources/PluginResource.h"

#include "common/Exception.h"
#include "show/async/AsyncItem.h"
#include "show/async/ShowFileHost.h"

#include <QJsonDocument>
#include <QList>
#include <QPair>

namespace {

// Gives the comparisons below and Store the stored copy, and throws when there is none. Touched
// and Revert must cope with a plug-in that has no copy, so they ask mOriginalResource themselves.
std::shared_ptr<PluginResource> Original(const PluginResource &plugin)
{
    const auto original = plugin.mOriginalResource();
    if (!original)
        throw RuntimeException(QStringLiteral("The plug-in has no stored copy"));
    return original;
}

} // namespace

// True when a compared field differs from the stored copy, which is what makes Store rewrite
// meta.json. A field added to this comparison must also be copied in Clone, or it could look
// changed straight after a store.
bool PluginResource::IsMetaChanged() const
{
    const auto o = Original(*this);
    return author != o->author || brief != o->brief || className != o->className || date != o->date
        || description != o->description || email != o->email || exports != o->exports
        || handlers != o->handlers || instanceExports != o->instanceExports
        || instanceHandlers != o->instanceHandlers || service != o->service || version != o->version
        || web != o->web;
}

bool PluginResource::IsCodeChanged() const
{
    return code != Original(*this)->code;
}

bool PluginResource::IsInfoChanged() const
{
    return info != Original(*this)->info;
}

// The missing copy has to be handled before the last line, because the Is...Changed methods throw
// without one. A plug-in with no stored copy therefore counts as touched.
bool PluginResource::Touched() const
{
    if (Resource::Touched())
        return true;
    const auto original = mOriginalResource();
    if (!original)
        return true;
    return instances != original->instances || IsMetaChanged() || IsCodeChanged() || IsInfoChanged();
}

// Builds the whole of meta.json, whichever field changed. The four export and handler objects and
// settings are dereferenced unchecked, so they must be set by the time this runs. The class name
// is written for a service only.
QByteArray PluginResource::MetaText() const
{
    QJsonObject meta;
    meta.insert(QStringLiteral("author"), author);
    meta.insert(QStringLiteral("brief"), brief);
    if (service)
        meta.insert(QStringLiteral("class"), className);
    meta.insert(QStringLiteral("date"), date);
    meta.insert(QStringLiteral("description"), description);
    meta.insert(QStringLiteral("email"), email);
    meta.insert(QStringLiteral("exports"), *exports);
    meta.insert(QStringLiteral("handlers"), *handlers);
    meta.insert(QStringLiteral("instanceExports"), *instanceExports);
    meta.insert(QStringLiteral("instanceHandlers"), *instanceHandlers);
    meta.insert(QStringLiteral("service"), service);
    meta.insert(QStringLiteral("settings"), *settings);
    meta.insert(QStringLiteral("version"), version);
    meta.insert(QStringLiteral("web"), web);
    return QJsonDocument(meta).toJson(QJsonDocument::Indented);
}

// Without instances the text is an empty JSON object rather than empty bytes, so the file still
// parses.
QByteArray PluginResource::InstancesText() const
{
    QJsonObject file;
    if (instances)
        file.insert(QStringLiteral("instances"), *instances);
    return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

// Writes only the files whose content differs from the stored copy: if just the code was edited,
// one write of plugin.js is queued. Throws when the plug-in has no stored copy, before anything is
// queued.
void PluginResource::Store(StoreCompletion completion)
{
    const auto original = Original(*this);
    QList<QPair<QString, QByteArray>> writes;
    if (instances != original->instances)
        writes.append({ InstanceFilePath(), InstancesText() });
    if (IsMetaChanged())
        writes.append({ directory + QStringLiteral("meta.json"), MetaText() });
    if (IsCodeChanged())
        writes.append({ directory + QStringLiteral("plugin.js"), code.toUtf8() });
    if (IsInfoChanged())
        writes.append({ directory + QStringLiteral("readme.md"), info.toUtf8() });
    // With nothing to write, no window is needed: the stored copy is renewed and completion runs
    // with 0 before Store returns. In the other case completion runs later, from the callback that
    // Finish queues.
    if (writes.isEmpty()) {
        mOriginal = Clone();
        if (completion)
            completion(0);
        return;
    }
    ShowFileHost *window = RequiredShowFileHost(mEditorWindow, QStringLiteral("The plug-in"));
    const auto outcome = std::make_shared<StoreOutcome>();
    for (const auto &[path, bytes] : std::as_const(writes))
        window->AsyncAdd(AsyncItem::StoreFile(path, bytes, QVariant(), StoreOutcome::NoteStore(outcome)),
                         false);
    // Must come after the loop, since Finish's callback judges the writes queued ahead of it.
    // shared_from_this requires that a shared_ptr owns the plug-in.
    StoreOutcome::Finish(window, outcome, shared_from_this(), std::move(completion));
}

// Does nothing without a stored copy. The local pointer keeps that copy alive while the base class
// and the assignments below run.
void PluginResource::Revert()
{
    const auto o = mOriginalResource();
    if (!o)
        return;
    Resource::Revert();
    author = o->author;
    brief = o->brief;
    className = o->className;
    code = o->code;
    date = o->date;
    description = o->description;
    email = o->email;
    info = o->info;
    service = o->service;
    version = o->version;
    web = o->web;
    exports = o->exports;
    handlers = o->handlers;
    instanceExports = o->instanceExports;
    instanceHandlers = o->instanceHandlers;
    settings = o->settings;
    icon = o->icon;
    instances = o->instances;
}

// The result serves as the stored copy, so a field missing here is lost to both the comparisons
// and Revert.
ResourcePtr PluginResource::Clone() const
{
    // The cast is unchecked: Resource::Clone has to produce a PluginResource here.
    const auto copy = std::static_pointer_cast<PluginResource>(Resource::Clone());
    copy->author = author;
    copy->brief = brief;
    copy->className = className;
    copy->code = code;
    copy->date = date;
    copy->description = description;
    copy->email = email;
    copy->info = info;
    copy->name = name;
    copy->service = service;
    copy->version = version;
    copy->web = web;
    copy->exports = exports;
    copy->handlers = handlers;
    copy->instanceExports = instanceExports;
    copy->instanceHandlers = instanceHandlers;
    copy->settings = settings;
    copy->icon = icon;
    copy->instances = instances;
    return copy;
}

// Queues both deletions and returns; taking the plug-in out of a list is left to the caller.
void PluginResource::Delete(StoreCompletion completion)
{
    ShowFileHost *window = RequiredShowFileHost(mEditorWindow, QStringLiteral("The plug-in"));
    // Shared because the callbacks outlive this call. The first real failure is kept and a file
    // that is already gone is not one: 404 then 500 reports 500, while 404 twice reports 0.
    auto failure = std::make_shared<qint64>(0);
    auto note = [failure](const QString &, qint64 status, const QVariant &) {
        if (status != 0 && status != 404 && *failure == 0)
            *failure = status;
    };
    window->AsyncAdd(AsyncItem::DeleteFile(Path(), QVariant(), note), false);
    window->AsyncAdd(AsyncItem::DeleteFile(InstanceFilePath(), QVariant(), note), false);
    // Queued behind the deletions, so that it reads their final result.
    if (completion)
        window->AsyncAdd(AsyncItem::Callback([failure, completion](const QVariant &) { completion(*failure); },
                                             QVariant()),
                         false);
}
