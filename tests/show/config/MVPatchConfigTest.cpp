// The fixture patch file: entries read and written as records, loads and stores
// in order through the device object, and failures told rather than passed off
// as an empty patch.
#include "config/ConfigLoaderTestSupport.h"
#include "DeviceDouble.h"
#include "TestSupport.h"
#include "show/config/MVPatchConfig.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using ConfigLoaderTestSupport::OfflineShow;
using ConfigLoaderTestSupport::ScriptedController;

namespace {

// Every event of one patch, in order: "loaded", "stored", "error N".
class PatchEvents : public QObject
{
public:
    // With this as context, the connections end with the recorder, which the tests destroy before
    // the patch because they declare it after.
    explicit PatchEvents(MVPatchConfig &patch)
    {
        connect(&patch, &MVPatchConfig::ConfigLoaded, this, [this] { events << "loaded"; });
        connect(&patch, &MVPatchConfig::ConfigStored, this, [this] { events << "stored"; });
        connect(&patch, &MVPatchConfig::ConfigError, this,
                [this](MVPatchConfig *, qint64 code) { events << QStringLiteral("error %1").arg(code); });
    }
    // Returns once count events are there, without waiting to see if more follow; the tests then
    // compare the whole list, so an extra event that has already arrived also fails them.
    bool waitFor(qsizetype count) const
    {
        return TestSupport::waitFor([&] { return events.size() >= count; });
    }
    QStringList events;
};

// Leaves index at its default: SetPatchedFixture is told the position, and PatchedFixtureAt gives
// it back in index.
PatchedFixture Fixture(qint64 number, qint64 channel, const QString &name, quint32 uuid)
{
    PatchedFixture fixture;
    fixture.fixtureNumber = number;
    fixture.startChannel = channel;
    fixture.name = name;
    fixture.uuid = uuid;
    return fixture;
}

// One string per line: two on a line would read as one token.
const QByteArray kThreeFixtures = "patch = (\n"
                                  "    { fixture = 1; channel = 1; name = \"Wash (left\";\n"
                                  "      uuid = \"0a1b2c3d\"; },\n"
                                  "    { fixture = 2; channel = 17; name = \"Spot\"; },\n"
                                  "    { name = \"Bare\";\n uuid = \"FFx\"; }\n"
                                  ");\n";

} // namespace

TEST(PatchEntries, ReadAndWriteRecords)
{
    MVPatchConfig patch(nullptr, QString());
    EXPECT_EQ(patch.PatchedFixtureCount(), 0);
    EXPECT_FALSE(patch.PatchedFixtureAt(0));
    ASSERT_TRUE(patch.config->AddDataToConfig(kThreeFixtures));
    ASSERT_EQ(patch.PatchedFixtureCount(), 3);

    const auto first = patch.PatchedFixtureAt(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->fixtureNumber, 1);
    EXPECT_EQ(first->startChannel, 1);
    EXPECT_EQ(first->name, "Wash (left");
    EXPECT_EQ(first->uuid, 0x0A1B2C3Du);
    EXPECT_EQ(first->index, 0);
    // A missing uuid reads as 0, while missing numbers read as -1, as the third entry shows.
    EXPECT_EQ(patch.PatchedFixtureAt(1)->uuid, 0u);
    const auto bare = patch.PatchedFixtureAt(2);
    EXPECT_EQ(bare->fixtureNumber, -1);
    EXPECT_EQ(bare->startChannel, -1);
    // Hex digits are read up to the first character that is not one: "FFx" gives 0xFF, or 255.
    EXPECT_EQ(bare->uuid, 0xFFu);
    EXPECT_FALSE(patch.PatchedFixtureAt(3));
    EXPECT_FALSE(patch.PatchedFixtureAt(-1));

    // Replaced keys keep their place; the uuid is written upper case, eight digits.
    patch.SetPatchedFixture(0, Fixture(5, 33, QString(), 0xab));
    // An empty name removes the key, so nothing of "Wash (left" may survive; 0xab is padded to
    // 000000AB.
    EXPECT_EQ(patch.config->GetConfigValue("patch,0")->StringValue(0),
              "fixture = 5;\nchannel = 33;\nuuid = \"000000AB\";\n");
    EXPECT_EQ(patch.PatchedFixtureAt(0)->name, "");

    // An empty optional removes the entry and the later ones move up: Bare goes from 2 to 1, and
    // its index follows.
    patch.SetPatchedFixture(1, std::nullopt);
    ASSERT_EQ(patch.PatchedFixtureCount(), 2);
    EXPECT_EQ(patch.PatchedFixtureAt(1)->name, "Bare");
    EXPECT_EQ(patch.PatchedFixtureAt(1)->index, 1);

    // An index equal to the count appends: two entries and index 2 make three. Quotes inside a
    // name must come back unchanged.
    patch.SetPatchedFixture(2, Fixture(9, 100, "New \"one\"", 0xDEADBEEF));
    EXPECT_EQ(patch.PatchedFixtureCount(), 3);
    EXPECT_EQ(patch.PatchedFixtureAt(2)->name, "New \"one\"");

    MVPatchConfig fresh(nullptr, QString());
    // An empty list parses and takes its first entry at index 0; the exact text below pins the
    // layout, four spaces to a level.
    ASSERT_TRUE(fresh.config->AddDataToConfig("patch = ( );"));
    EXPECT_EQ(fresh.PatchedFixtureCount(), 0);
    fresh.SetPatchedFixture(0, Fixture(1, 1, "A", 1));
    EXPECT_EQ(fresh.config->StringValue(0), "patch = (\n    {\n        fixture = 1;\n        channel = 1;\n"
                                            "        name = \"A\";\n        uuid = \"00000001\";\n    }\n);\n");
}

TEST_F(OfflineShow, PatchLoadsEditsAndStoresInOrder)
{
    ASSERT_TRUE(write(MVPatchConfig::kPatchPath, kThreeFixtures));
    MVPatchConfig patch(controller, base());
    PatchEvents events(patch);
    patch.LoadConfig();
    // Even a local folder answers only from the event loop, so nothing may be recorded before
    // waitFor.
    EXPECT_TRUE(events.events.isEmpty()) << "answers come later";
    ASSERT_TRUE(events.waitFor(1));
    EXPECT_EQ(events.events, QStringList { "loaded" });
    ASSERT_EQ(patch.PatchedFixtureCount(), 3);

    patch.SetPatchedFixture(3, Fixture(4, 40, "Fourth", 4));
    ASSERT_TRUE(patch.StoreConfig());
    patch.SetPatchedFixture(0, std::nullopt); // after the first store's text was taken
    ASSERT_TRUE(patch.StoreConfig());
    // Queued behind both stores, so it must read the second one's text. The starting file also had
    // three entries, so the count alone proves little: four after the append, less Wash, leaves
    // Fourth at index 2.
    patch.LoadConfig();
    ASSERT_TRUE(events.waitFor(4));
    EXPECT_EQ(events.events, (QStringList { "loaded", "stored", "stored", "loaded" }));
    EXPECT_EQ(patch.PatchedFixtureCount(), 3);
    EXPECT_EQ(patch.PatchedFixtureAt(2)->name, "Fourth");
    EXPECT_FALSE(read(MVPatchConfig::kPatchPath).contains("Wash"));
}

TEST_F(OfflineShow, PatchFailuresAreToldAndNeverWrittenOver)
{
    // 404: a show without a patch is an empty patch.
    MVPatchConfig none(controller, base());
    PatchEvents noneEvents(none);
    none.LoadConfig();
    ASSERT_TRUE(noneEvents.waitFor(1));
    EXPECT_EQ(noneEvents.events, QStringList { "loaded" });
    EXPECT_EQ(none.PatchedFixtureCount(), 0);

    // A broken file, and one nesting ten thousand lists and groups in a
    // fixture: an error, and the half-read tree is not stored over it.
    const QByteArray broken[] = {
        "patch = (\n { fixture = 1; },\n { fixture = 2 }\n);\n",
        "patch = (\n { fixture = 1; },\n { fixture = 2; x = " + QByteArray("( { y = ").repeated(5000)
            + QByteArray("; } )").repeated(5000) + "; }\n);\n",
    };
    // The first text lacks the semicolon after fixture = 2; the second stacks 5000 pairs of list
    // and group, and that depth must also end in a parse error.
    for (const QByteArray &text : broken) {
        // The trace is cut to 60 characters because the second text runs to over 65,000; the two
        // agree for the first 43, so the cut still tells them apart.
        SCOPED_TRACE(text.left(60).toStdString());
        ASSERT_TRUE(write(MVPatchConfig::kPatchPath, text));
        MVPatchConfig patch(controller, base());
        PatchEvents events(patch);
        patch.LoadConfig();
        ASSERT_TRUE(events.waitFor(1));
        EXPECT_EQ(events.events, QStringList { QStringLiteral("error %1").arg(MVPatchConfig::kParseFailed) });
        EXPECT_EQ(patch.PatchedFixtureCount(), 1) << "what was read before the error stays readable";
        // The refusal is told twice: false at once, and a kIncompleteTree event.
        EXPECT_FALSE(patch.StoreConfig());
        ASSERT_TRUE(events.waitFor(2));
        EXPECT_EQ(events.events.last(), QStringLiteral("error %1").arg(MVPatchConfig::kIncompleteTree));
        // One more turn gives a queued write, if there were one, the chance to run before the file
        // is compared.
        QCoreApplication::processEvents();
        EXPECT_EQ(read(MVPatchConfig::kPatchPath), text);
    }

    // A store that fails (a file stands where the folder should be): the
    // error first, then the ConfigStored the patch page waits for.
    ASSERT_TRUE(QFile::remove(QDir(folder()).filePath(MVPatchConfig::kPatchPath)));
    // rmdir removes only an empty folder, so the patch file had to go first; the plain file
    // written next takes the folder's name.
    ASSERT_TRUE(QDir(folder()).rmdir("fixtures"));
    ASSERT_TRUE(write("fixtures", "in the way"));
    MVPatchConfig blocked(controller, base());
    PatchEvents blockedEvents(blocked);
    blocked.SetPatchedFixture(0, Fixture(1, 1, "A", 1));
    // True does not promise a written file: the failure comes later as events, and ConfigStored
    // marks the end of a store, not its success.
    ASSERT_TRUE(blocked.StoreConfig());
    ASSERT_TRUE(blockedEvents.waitFor(2));
    EXPECT_EQ(blockedEvents.events, (QStringList { "error 500", "stored" }));
}

TEST(PatchRequests, FailedLoadsOtherThan404AreErrorsAndBlockStores)
{
    auto controller = std::make_shared<ScriptedController>();
    controller->loadError = 500;
    MVPatchConfig patch(controller, "shows/Gala/");
    PatchEvents events(patch);
    patch.LoadConfig();
    ASSERT_TRUE(events.waitFor(1));
    EXPECT_EQ(events.events, QStringList { "error 500" });
    EXPECT_FALSE(patch.StoreConfig()) << "what is on the device is unknown";
    // Still the one load: the refused store never reached the controller.
    EXPECT_EQ(controller->requests, 1);

    // Requests that cannot start are answered, and the queue goes on.
    controller->loadError = 0;
    controller->storeError = 0;
    MVPatchConfig busy(controller, "shows/Gala/");
    PatchEvents busyEvents(busy);
    ASSERT_TRUE(busy.StoreConfig());
    busy.LoadConfig();
    ASSERT_TRUE(busyEvents.waitFor(3));
    const QString notStarted = QStringLiteral("error %1").arg(MVPatchConfig::kRequestNotStarted);
    // The store gives two events, its error and then ConfigStored; the load gives only its error,
    // since ConfigLoaded would present an unread patch as an empty one.
    EXPECT_EQ(busyEvents.events, (QStringList { notStarted, "stored", notStarted }));
}

TEST(PatchLive, LoadsAndStoresOnTheControllersCard)
{
    // Declared first, so it is destroyed last and outlives the controller and the patches that
    // talk to it.
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    auto controller = std::make_shared<Morvantis>();
    controller->externalAddress->setValue(device.address());
    controller->setHttpAuthCache(QString::fromLatin1(QByteArray("admin:secret").toBase64()));
    // Only the folder is made, so the first load gets 404 and the later store has a place to write
    // to.
    ASSERT_TRUE(QDir(device.sdCardFolder()).mkpath("shows/Gala/fixtures"));
    const QString file = QDir(device.sdCardFolder()).filePath("shows/Gala/fixtures/patch.cfg");

    MVPatchConfig patch(controller, "shows/Gala/");
    PatchEvents events(patch);
    patch.LoadConfig();
    ASSERT_TRUE(events.waitFor(1));
    EXPECT_EQ(events.events, QStringList { "loaded" }) << "404 is an empty patch";

    patch.SetPatchedFixture(0, Fixture(7, 1, "Live", 0x12345678));
    ASSERT_TRUE(patch.StoreConfig());
    patch.LoadConfig();
    ASSERT_TRUE(events.waitFor(3));
    EXPECT_EQ(events.events, (QStringList { "loaded", "stored", "loaded" }));
    EXPECT_EQ(patch.PatchedFixtureAt(0)->uuid, 0x12345678u);
    QFile stored(file);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_TRUE(stored.readAll().contains("uuid = \"12345678\";"));
    stored.close();

    // The card has no folder for it: the device's refusal, then ConfigStored.
    MVPatchConfig nowhere(controller, "shows/Missing/");
    PatchEvents nowhereEvents(nowhere);
    nowhere.SetPatchedFixture(0, Fixture(1, 1, "A", 1));
    ASSERT_TRUE(nowhere.StoreConfig());
    ASSERT_TRUE(nowhereEvents.waitFor(2));
    ASSERT_EQ(nowhereEvents.events.size(), 2);
    // Any 4xx code is accepted; a WebDAV server usually answers 409 when the parent folder is
    // missing.
    EXPECT_TRUE(nowhereEvents.events[0].startsWith("error 4")) << nowhereEvents.events[0].toStdString();
    EXPECT_EQ(nowhereEvents.events[1], "stored");

    // With no permission bits the server cannot open the file and answers 403, provided it does
    // not run as root, which ignores them. Unlike 404, this must not pass for an empty patch.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::Permissions()));
    MVPatchConfig refused(controller, "shows/Gala/");
    PatchEvents refusedEvents(refused);
    refused.LoadConfig();
    ASSERT_TRUE(refusedEvents.waitFor(1));
    EXPECT_EQ(refusedEvents.events, QStringList { "error 403" });
}
