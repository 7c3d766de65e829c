/*
 * Loads, checks, stores and deletes a fixture profile held as a JSON object. The loaded bytes go
 * through RequestLoadJSONCallback, which sets json and uuid. Store prepares all contents first,
 * then queues one write per file with the show file host, and a shared outcome gathers the results
 * for the completion. mOriginal is the copy that Touched compares with and Revert goes back to.
 */
#include "show/resources/FixtureResource.h"

#include "common/Exception.h"
#include "common/files/FileExtensions.h"
#include "common/text/StringExtensions.h"
#include "show/async/AsyncItem.h"
#include "show/async/ShowFileHost.h"
#include "show/profile/DeviceFixtureProfile.h"
#include "show/resources/JSONFileLoad.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QList>
#include <QPair>

FixtureResource::FixtureResource(ShowFileHost *editorWindow)
    : Resource(ShowFileHostObject(editorWindow))
{ }

QString FixtureResource::FileName() const
{
    return QStringLiteral("profile.json");
}

ResourcePtr FixtureResource::NewInstance() const
{
    auto instance = std::make_shared<FixtureResource>();
    // The copy needs the same host, as Store and Delete queue their work there.
    instance->mEditorWindow = mEditorWindow;
    return instance;
}

ResourcePtr FixtureResource::Clone() const
{
    if (!json)
        throw RuntimeException(QStringLiteral("The fixture profile has no JSON object to clone"));
    // The cast needs the base copy to be a FixtureResource, which is the type NewInstance makes.
    const auto copy = std::static_pointer_cast<FixtureResource>(Resource::Clone());
    copy->uuid = uuid;
    copy->json = json; // a value: the clone's edits stay its own
    return copy;
}

std::shared_ptr<FixtureResource> FixtureResource::mOriginalResource() const
{
    // Null when there is no original, so callers must check.
    return std::dynamic_pointer_cast<FixtureResource>(mOriginal);
}

// ---- Loading

void FixtureResource::Load(ResourceLoadedDelegate delegate)
{
    JSONFileLoad::Load(*this, std::move(delegate), QStringLiteral("The fixture profile"));
}

void FixtureResource::RequestLoadJSONCallback(const QString &, const QByteArray &data, const QVariant &,
                                              qint64)
{
    JSONFileLoad::Take(*this, data, [this](const QJsonObject &file) {
        json = file;
        const QJsonValue member = json->value(QStringLiteral("uuid"));
        if (!member.isString())
            throw RuntimeException(QStringLiteral("The profile has no \"uuid\" text"));
        // Eight hexadecimal digits in either case, as the profile's folder is
        // named: anything else would read as another profile's identifier.
        const QString text = member.toString();
        // The length is checked first because toUInt would also take a shorter text. Eight
        // hexadecimal digits always fit in 32 bits.
        bool ok = text.size() == 8;
        const quint32 value = ok ? text.toUInt(&ok, 16) : 0;
        if (!ok || !StringExtensions::OnlyContainsChars(text, QStringLiteral("0-9A-Fa-f")))
            throw RuntimeException(QStringLiteral("The profile's \"uuid\" is not eight hexadecimal digits"));
        uuid = value;
    });
}

// ---- Change detection, storing, reverting

bool FixtureResource::Touched() const
{
    if (Resource::Touched())
        return true;
    const auto original = mOriginalResource();
    // A profile without an original counts as touched, so its first Store does write.
    return !original || uuid != original->uuid;
}

QString FixtureResource::StoreRefusal() const
{
    if (!json)
        return QStringLiteral("The fixture profile has no JSON object");
    if (!mediaList.isEmpty() && sourceDirectory.isEmpty())
        return QStringLiteral("The fixture profile names pictures but has no source folder");
    // The names come from inside the GDTF file: one that is no plain file name
    // could write outside the fixture's folder.
    for (const QString &picture : std::as_const(mediaList)) {
        // Checked with the extension, as this is the name Store writes.
        if (!FileExtensions::IsAcceptableName(picture + QStringLiteral(".png")))
            return QStringLiteral("The fixture profile names a picture that is no plain file name: ") + picture;
    }
    return QString();
}

void FixtureResource::Store(StoreCompletion completion)
{
    // Nothing is queued for an untouched profile: the original is renewed and the completion runs
    // at once, before Store returns.
    if (!Touched()) {
        mOriginal = Clone();
        if (completion)
            completion(0);
        return;
    }
    ShowFileHost *window = RequiredShowFileHost(mEditorWindow, QStringLiteral("The fixture profile"));
    // A refusal is thrown and does not reach the completion.
    if (const QString refusal = StoreRefusal(); !refusal.isEmpty())
        throw RuntimeException(refusal);
    // Everything is made before anything is queued.
    const QByteArray configuration = GDTFHelpers::MakeCFGFromJSON(*json)->StringValue(0);
    // File names are appended directly, so the folder text must end with its separator.
    const QString folder = StringExtensions::PathDir(Path());
    QList<QPair<QString, QByteArray>> writes;
    writes.append({ Path(), QJsonDocument(*json).toJson(QJsonDocument::Compact) });
    // The name follows from FileName: "profile.json" gives "profile.cfg".
    writes.append({ folder + StringExtensions::PathFileNoExtension(FileName()) + QStringLiteral(".cfg"),
                    configuration });
    // An empty sourceDirectory does no harm here, because StoreRefusal then lets only an empty
    // picture list through.
    const QDir wheels(QDir(sourceDirectory).filePath(QStringLiteral("wheels")));
    for (const QString &picture : std::as_const(mediaList)) {
        QFile file(wheels.filePath(picture + QStringLiteral(".png")));
        if (FileExtensions::OpenForReading(file)) // a missing picture is skipped
            writes.append({ folder + picture + QStringLiteral(".png"), file.readAll() });
    }

    // Shared because the queued writes finish after this function has returned.
    const auto outcome = std::make_shared<StoreOutcome>();
    for (const auto &[path, bytes] : std::as_const(writes))
        window->AsyncAdd(AsyncItem::StoreFile(path, bytes, QVariant(), StoreOutcome::NoteStore(outcome)),
                         false);
    // Must come after the writes are queued. shared_from_this throws unless a shared_ptr owns the
    // profile, so one created on the stack cannot be stored.
    StoreOutcome::Finish(window, outcome, shared_from_this(), std::move(completion));
}

void FixtureResource::Revert()
{
    const auto original = mOriginalResource();
    // A profile without an original has nothing to go back to and stays as it is.
    if (!original)
        return;
    Resource::Revert();
    uuid = original->uuid;
    json = original->json;
}

void FixtureResource::Delete()
{
    ShowFileHost *window = RequiredShowFileHost(mEditorWindow, QStringLiteral("The fixture profile"));
    // Deletes the folder rather than one file, so the JSON, the configuration and the pictures go
    // together.
    window->AsyncAdd(AsyncItem::DeleteFile(StringExtensions::PathDir(Path()), QVariant(), {}), false);
}
