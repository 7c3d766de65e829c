// The fixture patch page's adding of fixtures and its profile updates.
#include "editors/patch/DMXFixtureEditorPanel.h"

#include "common/Exception.h"
#include "common/SystemHooks.h"
#include "common/text/StringConversions.h"
#include "controls/lists/SuperListBox.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHost.h"
#include "editors/fixtures/AddFixtureWindow.h"
#include "editors/fixtures/FixtureLibraryHooks.h"
#include "show/async/AsyncItem.h"
#include "show/config/MVPatchConfig.h"
#include "show/gdtf/AvailableFixtureDefinition.h"
#include "show/gdtf/GDTFHelpers.h"
#include "show/profile/FixtureProfile.h"
#include "show/resources/FixtureResource.h"
#include "show/resources/FixtureResourceManager.h"

#include <QLocale>
#include <QSet>

using namespace PatchList;

namespace {

// Builds the label used in messages, such as "Spot (Basic)" for name "Spot" and mode "Basic". A
// missing key reads as an empty string, so an empty object gives " ()".
QString DisplayName(const QJsonObject &json)
{
    return QStringLiteral("%1 (%2)").arg(json.value(QStringLiteral("name")).toString(),
                                         json.value(QStringLiteral("mode")).toString());
}

// The order of the date is fixed by the pattern while the month name and the short time come from
// the user's locale. Callers pass local time, as nothing is converted here.
QString LocaleDate(const QDateTime &date)
{
    const QLocale locale;
    return locale.toString(date.date(), QStringLiteral("MMM d, yyyy")) + QLatin1Char(' ')
        + locale.toString(date.time(), QLocale::ShortFormat);
}

} // namespace

// NextFixtureNumber adds one to the number of the last entry it is given, so the proposal depends
// on the order in which Fixtures() returns them.
qint64 DMXFixtureEditorPanel::GetNextPatchedFixture()
{
    return NextFixtureNumber(Fixtures());
}

// The profile table is built afresh on each call, so a profile added a moment ago already counts
// with its channels.
qint64 DMXFixtureEditorPanel::GetNextPatchedChannel()
{
    return NextChannel(Fixtures(), ProfileTable(mFixtureManager()));
}

bool DMXFixtureEditorPanel::DoChannelsFitInUniverse(qint64 channel, qint64 channelCount) const
{
    return universeLayout().DoChannelsFitInUniverse(channel, channelCount);
}

// Passing -1 for the number or the channel asks for a proposal; other values go to the window as
// they are. Nothing is patched here: the change comes through AddFixture once the window reports
// its values.
void DMXFixtureEditorPanel::DoAddFixture(qint64 fixtureNumber, qint64 startChannel, quint32 uuid)
{
    if (!mPatchLoaded || mReadOnly)
        return;
    if (fixtureNumber == -1)
        fixtureNumber = GetNextPatchedFixture();
    if (startChannel == -1)
        startChannel = GetNextPatchedChannel();
    // Window-modal: the page goes on; the window closes itself after AddFixture or Cancel.
    auto *window = new AddFixtureWindow(fixtureNumber, startChannel, uuid, dialogParent());
    window->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<DMXFixtureEditorPanel> self(this);
    connect(window, &AddFixtureWindow::AddFixture, this,
            [self](AddFixtureWindow *, const DMXMode &mode, qint64 first, qint64 start, qint64 count, qint64 step) {
                if (self)
                    self->AddFixture(mode, first, start, count, step);
            });
    window->open();
}

// Stores a profile and reports the outcome through then, which may be empty. Failure has two
// routes: a nonzero status that arrives later, and an exception that calls then(-1) before this
// method returns. Callers must therefore have everything then needs in place before they call.
void DMXFixtureEditorPanel::StoreProfile(const std::shared_ptr<FixtureResource> &profile,
                                         std::function<void(qint64)> then)
{
    const QString name = profile->json ? DisplayName(*profile->json) : profile->resName;
    const QPointer<DMXFixtureEditorPanel> self(this);
    const QPointer<QObject> windowObject = EditorHostObject(editorWindow());
    try {
        // The closure holds copies of the name and the window object and does not use the panel,
        // so a failure is still told when the page has gone in the meantime.
        profile->Store([=](qint64 status) {
            if (status != 0) {
                SystemHooks::ShowWindowMessage(
                    { SystemHooks::MessageIcon::Caution,
                      QStringLiteral("The fixture profile “%1” could not be stored.").arg(name),
                      QStringLiteral("The device answered with code %1.").arg(status), {}, -1 },
                    windowObject, {});
            }
            if (then)
                then(status);
        });
    } catch (const RuntimeException &error) {
        TellUser(QStringLiteral("The fixture profile “%1” could not be stored.").arg(name), error.message());
        if (then)
            then(-1);
    }
}

// Works in three stages: confirm the replacing of numbers in use, make sure the show has a profile
// for the mode, then write the placements into the working patch. Each early return comes before
// the patch is changed, so a cancelled or failed call leaves its entries as they were.
void DMXFixtureEditorPanel::AddFixture(const DMXMode &mode, qint64 firstFixture, qint64 startChannel, qint64 count,
                                       qint64 step)
{
    if (!mPatch || !mPatchLoaded || mReadOnly)
        return;
    FixtureResourceManager *manager = mFixtureManager();
    EditorHost *window = editorWindow();
    if (!manager || !window)
        return;

    // Numbers in use are replaced only when the user says so.
    QSet<qint64> taken;
    for (const PatchedFixture &fixture : Fixtures())
        taken.insert(fixture.fixtureNumber);
    QList<qint64> replaced;
    // The new numbers run without gaps from firstFixture: 5 with a count of 3 checks 5, 6 and 7.
    // If 6 is patched, only 6 is named in the question.
    for (qint64 i = 0; i < count; ++i) {
        if (taken.contains(firstFixture + i))
            replaced << firstFixture + i;
    }
    const QPointer<DMXFixtureEditorPanel> guard(this);
    if (!replaced.isEmpty()) {
        QStringList numbers;
        for (const qint64 number : std::as_const(replaced))
            numbers << QString::number(number);
        const int answer = SystemHooks::ShowMessage(
            { SystemHooks::MessageIcon::Caution,
              replaced.size() == 1 ? QStringLiteral("Fixture %1 is already patched.").arg(numbers.first())
                                   : QStringLiteral("Fixtures %1 are already patched.").arg(numbers.join(QStringLiteral(", "))),
              QStringLiteral("Replacing removes the patched fixture with that number."),
              { QStringLiteral("Replace"), QStringLiteral("Cancel") }, 1 });
        // Answer 0 is the "Replace" button. The panel may have been destroyed while the question
        // was open, so guard is checked before any member is used again.
        if (answer != 0 || !guard)
            return;
    }

    // Fixtures of one mode share one profile, found by the mode's uuid. A profile that is already
    // in the show is used as it stands, even if the library has a newer one.
    std::shared_ptr<FixtureResource> profile = manager->FixtureWithUUID(mode.uuid);
    if (!profile) {
        auto fresh = std::make_shared<FixtureResource>(window);
        try {
            fresh->json = GDTFHelpers::MakeJSONFromDMXMode(mode);
        } catch (const RuntimeException &error) {
            TellUser(QStringLiteral("The fixture profile of “%1” could not be made.").arg(mode.name), error.message());
            return;
        }
        // The media list is a global, read straight after MakeJSONFromDMXMode with no other
        // conversion in between. UpdateFixtureProfile keeps the same order.
        fresh->mediaList = GDTFHelpers::gGDTFMediaList;
        // The trailing slash is needed, because file names are appended directly to the directory
        // when stale files are deleted.
        fresh->directory = QStringLiteral("fixtures/") + StringConversions::Hex32(mode.uuid) + QStringLiteral("/");
        fresh->resName = StringConversions::Hex32(mode.uuid);
        fresh->uuid = mode.uuid;
        fresh->sourceDirectory = mode.fixtureDefinition ? mode.fixtureDefinition->directory : QString();
        // Asked before the folder is queued and the resource is registered, so a refused profile
        // leaves neither behind and no fixture points to it.
        if (const QString refusal = fresh->StoreRefusal(); !refusal.isEmpty()) {
            TellUser(QStringLiteral("The fixture profile “%1” could not be stored.").arg(DisplayName(*fresh->json)),
                     refusal);
            return;
        }
        // The folder is queued ahead of the store, since the profile's files are written into it.
        window->AsyncAdd(AsyncItem::CreateDirectory(fresh->directory, {}, QVariant()), false);
        // The profile must be registered before the ProfileTable below is built from the manager.
        // Otherwise the lookup would find no facts and the fixtures would be placed as if they had
        // one channel.
        manager->AddResource(fresh, false);
        const QPointer<DMXFixtureEditorPanel> self(this);
        // The fixtures are patched below without waiting for this answer. A failure does not take
        // them out again; it marks the page touched.
        StoreProfile(fresh, [self](qint64 status) {
            if (status != 0 && self && self->parentPanel)
                self->parentPanel->setTouched(true);
        });
        profile = fresh;
    }

    const ProfileTable profiles(manager);
    const ProfileFacts *facts = profiles.find(mode.uuid);
    const qint64 channelCount = facts ? facts->fittingCount() : 1;
    // Place spaces the fixtures by step and moves one that would cross the end of a universe.
    // Starting with fixture 10 at channel 1, a count of 3 and a step of 16 gives 10 at 1, 11 at 17
    // and 12 at 33, if all fit.
    for (const Placement &placement : Place(firstFixture, startChannel, count, step, channelCount, universeLayout())) {
        const qint64 entries = mPatch->PatchedFixtureCount();
        for (qint64 i = 0; i < entries; ++i) {
            const std::optional<PatchedFixture> fixture = mPatch->PatchedFixtureAt(i);
            if (fixture && fixture->fixtureNumber == placement.fixtureNumber) {
                // An entry with the same number is taken out before the new one is added. The loop
                // stops at once, because its bound was read before this change.
                mPatch->SetPatchedFixture(i, std::nullopt);
                break;
            }
        }
        PatchedFixture added;
        added.fixtureNumber = placement.fixtureNumber;
        added.startChannel = placement.startChannel;
        added.uuid = mode.uuid;
        // The count is read again here, so the new entry goes to the end whatever the removal did
        // to the count.
        mPatch->SetPatchedFixture(mPatch->PatchedFixtureCount(), added);
    }
    BuildList();
    if (parentPanel)
        parentPanel->setTouched(true);
}

// ---- Profile updates

bool DMXFixtureEditorPanel::IsFixtureOutdated(const FixtureResource &profile)
{
    // A profile without JSON is treated as an empty object, which reads as format version 0 and so
    // counts as outdated.
    const QJsonObject json = profile.json.value_or(QJsonObject());
    // Checked before the library is consulted, so a profile in an old format is outdated even when
    // the library does not know its mode.
    if (ProfileFormatVersion(json) < 4)
        return true;
    mModes.Take(FixtureLibraryHooks::Library());
    const DMXMode *mode = mModes.ModeWithUUID(profile.uuid);
    // Without a definition there is no revision to compare with, so a profile in a current format
    // is left unmarked.
    if (!mode || !mode->fixtureDefinition)
        return false;
    return IsOutdated(json, mode->fixtureDefinition->revisionDate);
}

void DMXFixtureEditorPanel::DisplayFixtureUpdateDialog(const std::shared_ptr<FixtureResource> &profile)
{
    const QJsonObject json = profile->json.value_or(QJsonObject());
    const qint64 version = ProfileFormatVersion(json);
    // Taking the library again costs nothing while it is the same object; after a reload it
    // rebuilds the index, so the lookup below does not use old modes.
    mModes.Take(FixtureLibraryHooks::Library());
    const DMXMode *mode = mModes.ModeWithUUID(profile->uuid);
    // This also covers a profile in an old format: it counts as outdated, but cannot be updated
    // without a definition to make it from.
    if (!mode || !mode->fixtureDefinition) {
        SystemHooks::ShowWindowMessage({ SystemHooks::MessageIcon::Note,
                                         QStringLiteral("The GDTF definition file cannot be found for this fixture."),
                                         {}, {}, -1 },
                                       EditorHostObject(editorWindow()), {});
        return;
    }
    const QString name = mode->fixtureDefinition->name + QStringLiteral(", ") + mode->name;
    const QDateTime revision = mode->fixtureDefinition->revisionDate.toLocalTime();
    const std::optional<QDateTime> date = ProfileDate(json);
    QString explanation;
    // The old format takes precedence over the dates. ProfileDate returns year 1 for a missing
    // date and no value for an unreadable one; both end in the last branch, so no meaningless date
    // is shown.
    if (version < 4) {
        explanation = QStringLiteral("The fixture definition in the show file was created by an earlier version of "
                                     "Ostrand Vavazi.  The fixture should be updated to ensure it functions as "
                                     "expected.\n");
    } else if (date && date->date().year() > 1) {
        explanation = QStringLiteral("The fixture definition in the show file was modified on [%1].  A newer version "
                                     "of this profile from [%2] is now available.")
                          .arg(LocaleDate(*date), LocaleDate(revision));
    } else {
        explanation = QStringLiteral("The fixture definition in the show file has no modification date.  A newer "
                                     "version of this profile from [%1] is now available.")
                          .arg(LocaleDate(revision));
    }
    const QPointer<DMXFixtureEditorPanel> self(this);
    // The answer comes later, when the page or the profile may be gone. The weak pointer avoids
    // keeping a removed profile alive just for this question.
    const std::weak_ptr<FixtureResource> weak = profile;
    SystemHooks::ShowWindowMessage(
        { SystemHooks::MessageIcon::Note,
          QStringLiteral("Do you want to update the fixture definition for \"%1\"?").arg(name), explanation,
          { QStringLiteral("Update Fixture"), QStringLiteral("Cancel") }, 1 },
        EditorHostObject(editorWindow()), [self, weak](int answer) {
            if (answer != 0 || !self)
                return;
            if (const std::shared_ptr<FixtureResource> target = weak.lock())
                self->UpdateFixtureProfile(target);
        });
}

// Replaces the contents of the existing resource, keeping its uuid and folder, so patched fixtures
// need no change. After a successful store the chain runs through the window's queue: list the
// folder, delete stale files, then have the device reload its patch.
void DMXFixtureEditorPanel::UpdateFixtureProfile(const std::shared_ptr<FixtureResource> &profile)
{
    EditorHost *window = editorWindow();
    // The mode is looked up again because the library may have changed while the dialog was open.
    mModes.Take(FixtureLibraryHooks::Library());
    const DMXMode *mode = mModes.ModeWithUUID(profile->uuid);
    if (!window || !mode)
        return;
    QJsonObject json;
    try {
        // The result goes into a local first, so a failed conversion leaves the profile as it was.
        json = GDTFHelpers::MakeJSONFromDMXMode(*mode);
    } catch (const RuntimeException &error) {
        TellUser(QStringLiteral("The fixture profile of “%1” could not be made.").arg(mode->name), error.message());
        return;
    }
    // The profile is written over in its folder; what it no longer names goes once that has succeeded.
    const std::optional<QJsonObject> oldJSON = profile->json;
    const QStringList oldMedia = profile->mediaList;
    const QString oldSource = profile->sourceDirectory;
    profile->json = json;
    profile->mediaList = GDTFHelpers::gGDTFMediaList;
    profile->sourceDirectory = mode->fixtureDefinition ? mode->fixtureDefinition->directory : QString();
    // The refusal is judged on the profile's current fields, so the new values have to be set
    // first and are put back if it refuses.
    if (const QString refusal = profile->StoreRefusal(); !refusal.isEmpty()) {
        TellUser(QStringLiteral("The fixture profile “%1” could not be stored.").arg(DisplayName(json)), refusal);
        profile->json = oldJSON;
        profile->mediaList = oldMedia;
        profile->sourceDirectory = oldSource;
        return;
    }
    // Only the identity counts as a change of a profile: without its stored copy it is written whole.
    const ResourcePtr storedBefore = profile->mOriginal;
    // The earlier copy is held in storedBefore, so a failed store can put it back along with the
    // old fields.
    profile->mOriginal.reset();
    // Names are kept in lower case and compared in lower case, so a difference in case alone never
    // marks a file as stale. A picture "Gobo1" keeps "gobo1.png".
    QSet<QString> keep { QStringLiteral("profile.json"), QStringLiteral("profile.cfg") };
    for (const QString &picture : std::as_const(profile->mediaList))
        keep.insert((picture + QStringLiteral(".png")).toLower());
    const QString folder = profile->directory;
    const QPointer<QObject> windowObject = EditorHostObject(window);
    const std::weak_ptr<FixtureResource> weak = profile;
    const QPointer<DMXFixtureEditorPanel> self(this);
    StoreProfile(profile, [=](qint64 status) {
        // The window is looked up again at each step of the chain, since it may close between two
        // queued calls. The chain then simply ends.
        EditorHost *host = EditorHostOf(windowObject);
        if (status != 0) {
            // The card holds the old profile, or part of the new one: the mark stays.
            if (const std::shared_ptr<FixtureResource> target = weak.lock()) {
                target->json = oldJSON;
                target->mediaList = oldMedia;
                target->sourceDirectory = oldSource;
                target->mOriginal = storedBefore;
            }
            if (self)
                self->mFixtureList->viewport()->update();
            return;
        }
        if (!host)
            return;
        // The listing calls back once per entry, and its closure holds its captures by value, so
        // the names are gathered in a shared list.
        auto stale = std::make_shared<QStringList>();
        host->AsyncAdd(
            AsyncItem::GetDirectory(
                folder,
                [=](const QString &name, const QDateTime &, qint64, bool isDirectory, const QVariant &, qint64 code) {
                    // Code 0 with a name is an entry, and subfolders are passed over. Code -1
                    // starts the deletions; any other code does nothing, so no file is deleted and
                    // no reload is sent from that call.
                    if (code == 0 && !name.isEmpty() && !isDirectory && !name.endsWith(QLatin1Char('/'))
                        && !keep.contains(name.toLower()))
                        *stale << name;
                    if (code != -1)
                        return;
                    EditorHost *later = EditorHostOf(windowObject);
                    if (!later)
                        return;
                    for (const QString &file : std::as_const(*stale))
                        later->AsyncAdd(AsyncItem::DeleteFile(folder + file, QVariant(), {}), false);
                    // Queued behind the deletions, so the device is told to reload after they have
                    // had their turn. It is queued even when nothing was stale, because the
                    // profile itself has changed.
                    later->AsyncAdd(AsyncItem::Callback(
                                        [windowObject](const QVariant &) {
                                            if (EditorHost *last = EditorHostOf(windowObject)) {
                                                if (Morvantis *device = last->morvantis())
                                                    device->SendDravish(QStringLiteral("LOAD PATCH"), nullptr,
                                                                        QVariant(), -1);
                                            }
                                        },
                                        QVariant()),
                                    false);
                },
                QVariant()),
            false);
    });
    // The profile in memory already has its new contents, or its old ones again if the store threw
    // at once, so the rows are repainted without waiting for the device.
    mFixtureList->viewport()->update();
}
