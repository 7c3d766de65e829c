// The resource managers over a real show folder, live and offline: listing,
// diffing, the order of notifications, subscribers, and recovery.
#include "../../device/LogCapture.h"
#include "resources/ResourceTestSupport.h"
#include "async/ShowFixture.h"
#include "show/resources/FixtureResource.h"
#include "show/resources/FixtureResourceManager.h"
#include "show/resources/FunctionResource.h"
#include "show/resources/FunctionResourceManager.h"
#include "show/resources/PluginResource.h"
#include "show/resources/PluginResourceManager.h"

#include <gtest/gtest.h>

namespace {

// Gives Subscriber the text to print for a resource. The cast is unchecked, so it may only be used
// with managers that hold functions.
QString FunctionName(const Resource &resource)
{
    return static_cast<const FunctionResource &>(resource).name;
}

// Puts the name into the JSON text as it is, without escaping, so it must not contain quotes or
// backslashes. The name inside the file wins over the file's own name once loaded: Zeta.code can
// hold "Zeta2".
QByteArray FunctionFile(const QString &name)
{
    return QStringLiteral("{\"name\": \"%1\", \"code\": \"x\"}").arg(name).toUtf8();
}

// Sets up a function manager over two function files and one file it has to ignore, and runs each
// test in both modes. The manager is built but not yet listing: that begins with the first
// Subscribe or Refresh.
class Managers : public LiveAndOffline
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LiveAndOffline::SetUp());
        // The second argument picks the folder: false lists functions/, true lists handlers/.
        functions = std::make_unique<FunctionResourceManager>(show.host.get(), false);
        ASSERT_TRUE(show.write(QStringLiteral("functions/beta.code"), FunctionFile("beta")));
        ASSERT_TRUE(show.write(QStringLiteral("functions/Zeta.code"), FunctionFile("Zeta")));
        ASSERT_TRUE(show.write(QStringLiteral("functions/notes.txt"), "not a function"));
    }
    // Runs a listing to its end, including the loads it causes, so that the notifications have
    // been heard when it returns.
    bool list()
    {
        manager().Refresh();
        return host().waitForIdle();
    }

    std::unique_ptr<FunctionResourceManager> functions;
    FunctionResourceManager &manager() { return *functions; }
    Subscriber subscriber { FunctionName };
};

} // namespace

TEST_P(Managers, TheFirstSubscriberHearsLoadingThenTheSortedFunctions)
{
    manager().Subscribe(subscriber.delegate());
    // The states seen in these tests are 0 for no list yet, 1 while a listing runs and 2 once a
    // list is valid.
    EXPECT_EQ(manager().listState(), 1);
    ASSERT_TRUE(host().waitForIdle());
    // Each line is the kind of notification and the resources passed with it: 2 is loading, with
    // no list at all, 1 added, 3 no change, 4 removed and 5 reloaded. Zeta comes before beta
    // because capitals sort ahead of small letters.
    EXPECT_EQ(subscriber.heard, (QStringList { "2: nil", "1: Zeta, beta" }));
    EXPECT_TRUE(manager().IsValid());
    ASSERT_EQ(manager().List().size(), 2);
    EXPECT_TRUE(manager().List().first()->valid);
    // The working lists were emptied after the notifications.
    ASSERT_TRUE(subscriber.passed);
    EXPECT_TRUE(subscriber.passed->isEmpty());
}

TEST_P(Managers, ListingsReportAddedReloadedRemovedAndNoChange)
{
    manager().Subscribe(subscriber.delegate());
    ASSERT_TRUE(host().waitForIdle());
    // Held to prove later that a reload fills the same object, so that pointers kept elsewhere
    // stay good.
    const ResourcePtr zeta = manager().List().first();

    // Nothing changed on the device, so the notification carries the whole list instead of a list
    // of changes.
    ASSERT_TRUE(list());
    EXPECT_EQ(subscriber.heard.last(), QStringLiteral("3: Zeta, beta"));

    ASSERT_TRUE(show.write(QStringLiteral("functions/Zeta.code"), FunctionFile("Zeta2")));
    // Moves the time a day ahead, so the file differs from the earlier listing even if both writes
    // fall within one step of the file system's clock.
    ASSERT_TRUE(
        show.touch(QStringLiteral("functions/Zeta.code"), QDateTime::currentDateTimeUtc().addDays(1)));
    subscriber.heard.clear();
    ASSERT_TRUE(list());
    EXPECT_EQ(subscriber.heard, QStringList { "5: Zeta2" });
    EXPECT_EQ(manager().List().first(), zeta); // reloaded in place

    ASSERT_TRUE(QFile::remove(show.file(QStringLiteral("functions/beta.code"))));
    ASSERT_TRUE(show.write(QStringLiteral("functions/alpha.code"), FunctionFile("alpha")));
    subscriber.heard.clear();
    ASSERT_TRUE(list());
    // One listing with both kinds of change sends two notifications, additions before removals.
    // Each carries only the resources concerned.
    EXPECT_EQ(subscriber.heard, (QStringList { "1: alpha", "4: beta" }));
    QStringList names;
    for (const ResourcePtr &resource : manager().List())
        names << FunctionName(*resource);
    EXPECT_EQ(names, (QStringList { "Zeta2", "alpha" }));
}

TEST_P(Managers, SubscribersAreHeldByIdentityAndWeakly)
{
    // An empty delegate still starts the listing, so the real subscribers below arrive while it is
    // running.
    manager().Subscribe(ResourceManager::ResourceListDelegate());
    EXPECT_EQ(manager().listState(), 1);
    // Arriving during the first listing: the empty list, then the result.
    manager().Subscribe(subscriber.delegate());
    // The repeated call is answered at once with the current, empty list, but does not register a
    // second time: two lines "1: " are heard, then the result only once.
    manager().Subscribe(subscriber.delegate());
    // Created with new so that it can be destroyed while the listing is still under way. The
    // manager must then pass over it without calling into the deleted object.
    auto *gone = new Subscriber(FunctionName);
    manager().Subscribe(gone->delegate());
    delete gone;
    ASSERT_TRUE(host().waitForIdle());
    EXPECT_EQ(subscriber.heard, (QStringList { "1: ", "1: ", "1: Zeta, beta" }));

    // A newly made delegate removes the earlier registration because the two are matched by the
    // subscriber behind them. The count stays at 3 through another full listing.
    manager().Unsubscribe(subscriber.delegate());
    ASSERT_TRUE(list());
    EXPECT_EQ(subscriber.heard.size(), 3);
}

TEST_P(Managers, RefreshDuringAListingIsDroppedAndAddAndRemoveNotifyAtOnce)
{
    manager().Subscribe(subscriber.delegate());
    // Subscribe has already started a listing, so this call is dropped and not queued; one
    // directory request is all that is made.
    manager().Refresh();
    ASSERT_TRUE(host().waitForIdle());
    EXPECT_EQ(host().started.count(QStringLiteral("GetDirectory functions/")), 1);

    auto added = std::static_pointer_cast<FunctionResource>(
        manager().CreateResource(QStringLiteral("gamma.code"), QDateTime(), 0, false));
    // With false the resource joins the list without being stored. Subscribers hear of it before
    // the queue has run, and no file appears afterwards.
    manager().AddResource(added, false);
    EXPECT_EQ(subscriber.heard.last(), QStringLiteral("1: gamma"));
    ASSERT_TRUE(host().waitForIdle());
    EXPECT_FALSE(show.exists(QStringLiteral("functions/gamma.code")));

    // The list is now Zeta, beta, gamma, so index 1 is beta.
    const ResourcePtr beta = manager().List().at(1);
    manager().RemoveResource(beta);
    // Heard before waiting: the notification does not depend on the deletion, which still has to
    // go through the queue.
    EXPECT_EQ(subscriber.heard.last(), QStringLiteral("4: beta"));
    ASSERT_TRUE(host().waitForIdle());
    EXPECT_FALSE(show.exists(QStringLiteral("functions/beta.code")));

    // Added and not stored yet: the next listing keeps it, still to be
    // stored. Stored, then gone from the device, the listing after drops it.
    ASSERT_TRUE(list());
    EXPECT_EQ(subscriber.heard.last(), QStringLiteral("3: Zeta, gamma"));
    ASSERT_TRUE(manager().List().contains(added));
    // Storing ends the protection that kept gamma in the list while it had no file. From here its
    // absence from the folder means that it was deleted, so the next listing reports it as
    // removed.
    added->Store();
    ASSERT_TRUE(host().waitForIdle());
    ASSERT_TRUE(show.exists(QStringLiteral("functions/gamma.code")));
    ASSERT_TRUE(QFile::remove(show.file(QStringLiteral("functions/gamma.code"))));
    ASSERT_TRUE(list());
    EXPECT_EQ(subscriber.heard.last(), QStringLiteral("4: gamma"));
    EXPECT_FALSE(manager().List().contains(added));
}

TEST_P(Managers, FlushForgetsTheListAndTheNextSubscriberListsAnew)
{
    manager().Subscribe(subscriber.delegate());
    ASSERT_TRUE(host().waitForIdle());
    // Flush returns the manager to having no list. The next subscriber therefore counts as the
    // first again and hears the loading notification before the result.
    manager().Flush();
    EXPECT_FALSE(manager().IsValid());
    EXPECT_TRUE(manager().List().isEmpty());
    Subscriber late(FunctionName);
    manager().Subscribe(late.delegate());
    ASSERT_TRUE(host().waitForIdle());
    EXPECT_EQ(late.heard, (QStringList { "2: nil", "1: Zeta, beta" }));
    EXPECT_EQ(subscriber.heard.last(), QStringLiteral("1: Zeta, beta"));
}

INSTANTIATE_TEST_SUITE_P(Modes, Managers, ::testing::Bool(), ModeName);

// ---- Live: a missing folder, a failed listing

class LiveManagers : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(show.start(true)); }
    ShowFixture show;
    Subscriber subscriber { FunctionName };
};

// A missing folder lists as an empty one, and nothing is made on the card:
// the first store into it makes it. A missing show folder lists so too.
TEST_F(LiveManagers, AMissingFolderListsEmptyAndIsNotMade)
{
    FunctionResourceManager handlers(show.host.get(), true);
    handlers.Subscribe(subscriber.delegate());
    ASSERT_TRUE(show.host->waitForIdle());
    // An empty result counts as no change, since there was nothing before and nothing was found.
    EXPECT_EQ(subscriber.heard, (QStringList { "2: nil", "3: " }));
    // State 2, not 0: a missing folder is an answered listing, so the empty list is valid.
    EXPECT_EQ(handlers.listState(), 2);
    EXPECT_FALSE(QFileInfo::exists(show.file(QStringLiteral("handlers"))));
    EXPECT_EQ(show.host->started, (QStringList { "GetDirectory handlers/", "Callback" }));
}

TEST_F(LiveManagers, AMissingShowFolderListsEmptyToo)
{
    // Removes the show folder itself, one level above the folder being listed; the outcome has to
    // be the same and neither folder may come back.
    ASSERT_TRUE(QDir(show.file(QString())).removeRecursively());
    FunctionResourceManager functions(show.host.get(), false);
    functions.Subscribe(subscriber.delegate());
    ASSERT_TRUE(show.host->waitForIdle());
    EXPECT_EQ(subscriber.heard, (QStringList { "2: nil", "3: " }));
    EXPECT_EQ(functions.listState(), 2);
    EXPECT_EQ(show.host->started.filter(QStringLiteral("Create Directory")).size(), 0);
    EXPECT_FALSE(QFileInfo::exists(show.file(QString())));
}

TEST_F(LiveManagers, AFailedListingReturnsToItsStateAndTellsEverySubscriber)
{
    // Has to exist before the listing starts, or the line logged by the failure would be missed.
    LogCapture log;
    ASSERT_TRUE(show.write(QStringLiteral("functions/a.code"), FunctionFile("a")));
    FunctionResourceManager functions(show.host.get(), false);
    show.useCredentials("admin:wrong");
    functions.Subscribe(subscriber.delegate());
    ASSERT_TRUE(show.host->waitForIdle());
    // Subscribers hear the same two lines as for an empty folder. Only the list state tells the
    // cases apart: 0 after this failure, 2 after a listing that was answered.
    EXPECT_EQ(subscriber.heard, (QStringList { "2: nil", "3: " }));
    EXPECT_EQ(functions.listState(), 0);
    EXPECT_TRUE(log.lines.contains(QStringLiteral("GetDirectoryCallback Error 401")));

    show.useCredentials("admin:secret");
    // After a failure in state 0 a plain Refresh is enough; the subscriber is still registered and
    // needs no new Subscribe.
    functions.Refresh();
    ASSERT_TRUE(show.host->waitForIdle());
    EXPECT_EQ(subscriber.heard.last(), QStringLiteral("1: a"));

    // From a valid list, a failure keeps the list valid.
    show.useCredentials("admin:wrong");
    functions.Refresh();
    ASSERT_TRUE(show.host->waitForIdle());
    // The old list is passed on as unchanged and stays valid, so a passing failure does not take
    // away resources that were already loaded.
    EXPECT_EQ(subscriber.heard.last(), QStringLiteral("3: a"));
    EXPECT_TRUE(functions.IsValid());
}

TEST(LiveManager, AListingAnswered500FailsWithoutCreatingTheFolder)
{
    LogCapture log;
    DeviceDoubleOptions options;
    // Makes the device double answer requests for this folder with status 500. The options must be
    // complete before start is given them.
    options.cardDirectives << QStringLiteral("Redirect 500 /sdcard/shows/Gala/functions");
    ShowFixture show;
    ASSERT_TRUE(show.start(true, options));
    FunctionResourceManager functions(show.host.get(), false);
    Subscriber subscriber(FunctionName);
    functions.Subscribe(subscriber.delegate());
    ASSERT_TRUE(show.host->waitForIdle());
    EXPECT_EQ(subscriber.heard, (QStringList { "2: nil", "3: " }));
    // One request and nothing after it: a server error must not be taken for a missing folder,
    // which would end in a valid, empty list.
    EXPECT_EQ(show.host->started, QStringList { "GetDirectory functions/" });
    EXPECT_EQ(functions.listState(), 0);
    EXPECT_TRUE(log.lines.contains(QStringLiteral("GetDirectoryCallback Error 500")));
}

// ---- What each manager accepts and how it sorts

TEST(FunctionManager, AcceptsCodeFilesInAnyCaseAndSplitsOwnerAndName)
{
    // No host is needed here, because creating and comparing resources starts no request.
    FunctionResourceManager manager(nullptr, false);
    struct Case
    {
        const char *entry;
        bool folder;
        // The resource name is the entry without its extension; owner and name are its first two
        // parts. "a.b.c.code" gives resource "a.b.c", owner "a" and name "b", while an entry with
        // a single part, such as "Blink.CODE", has an empty owner.
        const char *resName, *className, *name; // resName "-": refused
    };
    const Case cases[] = {
        { "Blink.CODE", false, "Blink", "", "Blink" },
        { "blink.code", true, "-", "", "" },
        { "Lamp.on.code", false, "Lamp.on", "Lamp", "on" },
        { "a.b.c.code", false, "a.b.c", "a", "b" },
        { "notes.txt", false, "-", "", "" },
        { "code", false, "-", "", "" },
        // Without a valid function name the file would be stored as another one's.
        { ".code", false, "-", "", "" },
        { "9lives.code", false, "-", "", "" },
        { "two words.code", false, "-", "", "" },
        { "Lamp..code", false, "-", "", "" },
        { ".on.code", false, "-", "", "" },
        { "_under_9.code", false, "_under_9", "", "_under_9" },
    };
    LogCapture log;
    for (const Case &c : cases) {
        const auto created = std::static_pointer_cast<FunctionResource>(
            manager.CreateResource(QString::fromUtf8(c.entry), QDateTime(), 0, c.folder));
        if (QByteArray(c.resName) == "-") {
            EXPECT_FALSE(created) << c.entry;
            continue;
        }
        ASSERT_TRUE(created) << c.entry;
        EXPECT_EQ(created->resName, QString::fromUtf8(c.resName)) << c.entry;
        EXPECT_EQ(created->className, QString::fromUtf8(c.className)) << c.entry;
        EXPECT_EQ(created->name, QString::fromUtf8(c.name)) << c.entry;
        EXPECT_EQ(created->directory, QStringLiteral("functions/"));
    }
    // Entries with the right extension but an unusable name are refused with one log line each.
    // The quotation marks are part of the search because filter looks for substrings: a bare .code
    // would also match the lines of the other entries.
    for (const char *entry : { ".code", "9lives.code", "two words.code", "Lamp..code", ".on.code" })
        EXPECT_EQ(log.lines.filter(QStringLiteral("\u201C") + QString::fromUtf8(entry) + QStringLiteral("\u201D")).size(), 1)
            << entry;
    FunctionResource zeta, alpha;
    zeta.name = QStringLiteral("Zeta");
    alpha.name = QStringLiteral("alpha");
    // The comparison respects case: Z has a lower character code than a, so Zeta comes first.
    EXPECT_LT(manager.CompareResources(zeta, alpha), 0);
}

TEST(FixtureManager, AcceptsFoldersOfEightHexDigitsThatAreNotZero)
{
    FixtureResourceManager manager(nullptr);
    // Refused in turn: the number zero, seven digits, nine digits, a file instead of a folder, a
    // letter that is no hex digit, and a name that is no number.
    const std::pair<QString, bool> refused[] = {
        { "00000000/", true }, { "0000010/", true },  { "000000010/", true },
        { "00000010", false }, { "0000001Z/", true }, { "lamp.txt/", true },
    };
    for (const auto &[entry, folder] : refused)
        EXPECT_FALSE(manager.CreateResource(entry, QDateTime(), 0, folder)) << entry.toStdString();
    // Folder entries arrive with a closing slash. It is dropped from the resource name but kept in
    // the directory, to which the path adds profile.json.
    const ResourcePtr accepted = manager.CreateResource(QStringLiteral("00000010/"), QDateTime(), 0, true);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->resName, QStringLiteral("00000010"));
    EXPECT_EQ(accepted->directory, QStringLiteral("fixtures/00000010/"));
    EXPECT_EQ(accepted->Path(), QStringLiteral("fixtures/00000010/profile.json"));

    FixtureResource all, one;
    all.uuid = 0xFFFFFFFFu;
    one.uuid = 1;
    // Identifiers must be compared as unsigned numbers. Read as signed 32-bit values, 0xFFFFFFFF
    // would be -1 and sort before 1.
    EXPECT_GT(manager.CompareResources(all, one), 0);
}

TEST(PluginManager, TurnsFoldersIntoPlugInsAndIgnoresTheFilesBeside)
{
    PluginResourceManager manager(nullptr);
    // The instance file lies in the same listing as the plug-in folders. It belongs to the plug-in
    // of that name and must not become a resource itself.
    EXPECT_FALSE(manager.CreateResource(QStringLiteral("Fade Engine.conf"), QDateTime(), 0, false));
    const auto plugin = std::static_pointer_cast<PluginResource>(
        manager.CreateResource(QStringLiteral("Fade Engine/"), QDateTime(), 0, true));
    ASSERT_TRUE(plugin);
    EXPECT_EQ(plugin->name, QStringLiteral("Fade Engine"));
    EXPECT_EQ(plugin->Path(), QStringLiteral("plugins/Fade Engine/"));
    EXPECT_EQ(plugin->InstanceFilePath(), QStringLiteral("plugins/Fade Engine.conf"));
}

// ---- Fixture and plug-in folders are matched with their resources

TEST_P(Managers, FixtureAndPlugInFoldersKeepTheirResourcesFromListingToListing)
{
    // The identifier is hexadecimal, so 0000000a is 10, the number expected below. Folder and file
    // differ in the case of the letter, and the resource name keeps the folder's spelling.
    ASSERT_TRUE(show.write(QStringLiteral("fixtures/0000000A/profile.json"), "{\"uuid\":\"0000000a\"}"));
    ASSERT_TRUE(show.mkpath(QStringLiteral("fixtures/00000002")));
    ASSERT_TRUE(show.write(QStringLiteral("plugins/clock/plugin.js"), "run()"));
    ASSERT_TRUE(show.write(QStringLiteral("plugins/clock.conf"), "{}"));

    FixtureResourceManager fixtures(show.host.get());
    Subscriber profiles([](const Resource &resource) {
        return QString::number(static_cast<const FixtureResource &>(resource).uuid);
    });
    fixtures.Subscribe(profiles.delegate());
    PluginResourceManager plugins(show.host.get());
    Subscriber names(
        [](const Resource &resource) { return static_cast<const PluginResource &>(resource).name; });
    plugins.Subscribe(names.delegate());
    ASSERT_TRUE(host().waitForIdle());
    // The profile without its file is listed, unread, with identifier 0.
    EXPECT_EQ(profiles.heard.last(), QStringLiteral("1: 0, 10"));
    EXPECT_EQ(fixtures.FixtureWithUUID(10)->resName, QStringLiteral("0000000A"));
    // The unread profile can be looked up under 0 like any other, so finding a resource does not
    // mean it was loaded. An unknown identifier gives a null pointer.
    EXPECT_FALSE(fixtures.FixtureWithUUID(0)->valid);
    EXPECT_FALSE(fixtures.FixtureWithUUID(7));
    EXPECT_EQ(names.heard.last(), QStringLiteral("1: clock"));

    fixtures.Refresh();
    plugins.Refresh();
    ASSERT_TRUE(host().waitForIdle());
    // Kind 3 shows that each folder was matched with the resource it already had, the unread
    // profile included. A failed match would be heard as additions and removals instead.
    EXPECT_EQ(profiles.heard.last(), QStringLiteral("3: 0, 10"));
    EXPECT_EQ(names.heard.last(), QStringLiteral("3: clock"));
}
