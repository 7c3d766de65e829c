// The fixture chooser through its stand-in: a new profile written into the
// show and "LOAD PATCH" sent after its files, a listed one answered at once,
// a failed store answered with its code and no reload.
#include "WebLibTestSupport.h"

#include "tools/FixtureChooserHook.h"
#include "tools/webui/WebLibFixtures.h"

using namespace WebLibTest;

namespace {

ChosenFixture Choice(quint32 uuid)
{
    ChosenFixture choice;
    choice.uuid = uuid;
    choice.profile = [](QStringList *media) {
        media->clear();
        return QJsonObject { { "name", "Spot" }, { "channels", QJsonArray() } };
    };
    return choice;
}

class Fixtures : public ::testing::Test, public BridgeFixture
{
protected:
    // The hook is reached through static calls, so a script or record left by one test would
    // otherwise carry over into the next.
    void TearDown() override { FixtureChooserHook::ResetAll(); }

    // Starts the live device double and fills the fixture list, waiting for the refresh because a
    // choice is checked against that list. A failed ASSERT leaves only this helper, so callers
    // wrap it in ASSERT_NO_FATAL_FAILURE.
    void Open(const DeviceDoubleOptions &options = {})
    {
        ASSERT_TRUE(show.start(true, options));
        host = show.host.get();
        show.host->fixtureList = std::make_unique<FixtureResourceManager>(show.host.get());
        show.host->fixtureList->Refresh();
        ASSERT_TRUE(show.host->waitForIdle());
        ASSERT_TRUE(show.host->fixtureList->IsValid());
    }
    // Picks the commands sent to /exe.cgi out of all recorded HTTP requests, in recorded order, so
    // file transfers don't count.
    QStringList Commands() const
    {
        QStringList commands;
        for (const QJsonObject &entry : show.device.recordOf(QStringLiteral("http")))
            if (entry.value(QLatin1String("path")).toString() == QLatin1String("/exe.cgi"))
                commands << entry.value(QLatin1String("command")).toString();
        return commands;
    }

    ShowFixtureOf<WebHost> show;
};

} // namespace

TEST_F(Fixtures, ANewProfileIsStoredThenThePatchReloadedAndAListedOneAnswersAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // The leading zero shows both spellings: the reply carries "a1b2c3d", while the folder is
    // padded to eight upper-case digits, "0A1B2C3D".
    FixtureChooserHook::Script(Choice(0x0A1B2C3D));
    EXPECT_EQ(bridge.request("chooseFixture", {}), "");
    EXPECT_EQ(FixtureChooserHook::Recorded(), QStringList { "Chooser" });
    // Listed at once, stored later.
    EXPECT_TRUE(show.host->fixtureList->FixtureWithUUID(0x0A1B2C3D));
    EXPECT_TRUE(replies.isEmpty());
    ASSERT_TRUE(show.host->waitForIdle());
    ASSERT_TRUE(TestSupport::waitFor([&] { return !replies.isEmpty(); }));
    EXPECT_EQ(replies, QStringList { "handleChooseFixture [\"a1b2c3d\"]" });
    EXPECT_TRUE(show.exists(QStringLiteral("fixtures/0A1B2C3D/profile.json")));
    EXPECT_TRUE(show.exists(QStringLiteral("fixtures/0A1B2C3D/profile.cfg")));
    // The reload is a separate request that may reach the device after the page has its reply, so
    // it is awaited before the commands are compared.
    ASSERT_FALSE(show.device.waitForRecord([](const QJsonObject &entry) {
        return entry.value(QLatin1String("path")) == QLatin1String("/exe.cgi");
    }).isEmpty());
    ASSERT_TRUE(show.answered());
    EXPECT_EQ(Commands(), QStringList { "LOAD PATCH" });

    // Chosen again: nothing written, no reload, the answer at once.
    replies.clear();
    FixtureChooserHook::Script(Choice(0x0A1B2C3D));
    // The other spelling and the extra argument make no difference to the request.
    EXPECT_EQ(bridge.request("CHOOSEFIXTURE", { 1 }), "");
    EXPECT_EQ(replies, QStringList { "handleChooseFixture [\"a1b2c3d\"]" });
    EXPECT_EQ(show.host->waiting(), 0);
    EXPECT_FALSE(show.host->running());
    ASSERT_TRUE(show.answered());
    // The record still holds the first reload, so a second one would show here as two entries.
    EXPECT_EQ(Commands(), QStringList { "LOAD PATCH" });
    // Cancel: no answer.
    replies.clear();
    // No choice was scripted for this request, which stands for a cancelled dialog.
    EXPECT_EQ(bridge.request("chooseFixture", {}), "");
    EXPECT_TRUE(replies.isEmpty());
}

TEST_F(Fixtures, AFailedStoreAnswersItsCodeAndTheDeviceIsNotToldToReload)
{
    DeviceDoubleOptions options;
    // Only a PUT of profile.cfg fails with 500; reads and the other files are served as usual. The
    // uuid 0x42 gives the folder 00000042.
    options.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'PUT'\">")
                           << QStringLiteral("Redirect 500 /sdcard/shows/Gala/fixtures/00000042/profile.cfg")
                           << QStringLiteral("</If>");
    ASSERT_NO_FATAL_FAILURE(Open(options));
    FixtureChooserHook::Script(Choice(0x42));
    EXPECT_EQ(bridge.request("chooseFixture", {}), "");
    ASSERT_TRUE(show.host->waitForIdle());
    ASSERT_TRUE(TestSupport::waitFor([&] { return !replies.isEmpty(); }));
    // A failure adds its code as a second argument; a success sends the uuid alone.
    EXPECT_EQ(replies, QStringList { "handleChooseFixture [\"42\",\"500\"]" });
    ASSERT_TRUE(show.answered());
    EXPECT_TRUE(Commands().isEmpty());
}

TEST(WebLibFixtureChooser, WithoutAWindowOrAListedShowItAnswersAFailure)
{
    BridgeFixture f;
    FixtureChooserHook::Script(Choice(1));
    EXPECT_EQ(f.bridge.request("chooseFixture", {}), "");
    Morvantis controller;
    WebHost window(&controller, QStringLiteral("shows/Gala/"));
    // This window has no fixture list, so the answer changes from "-2" for no window to "-1".
    f.host = &window;
    FixtureChooserHook::Script(Choice(1));
    EXPECT_EQ(f.bridge.request("chooseFixture", {}), "");
    EXPECT_EQ(f.replies, (QStringList { "handleChooseFixture [\"\",\"-2\"]", "handleChooseFixture [\"\",\"-1\"]" }));
    EXPECT_EQ(WebLibFixtures::ProfileFolder(0xAB), "fixtures/000000AB/");
    // A plain TEST has no TearDown to clear the hook.
    FixtureChooserHook::ResetAll();
}
