// Fixture profiles: reading "uuid" from "profile.json", storing the folder's
// files (the JSON, its configuration text, the wheel pictures), deleting the
// folder, and what an unconvertible profile or a failed write leaves.
#include "show/resources/FixtureResource.h"
#include "async/ShowFixture.h"
#include "common/Exception.h"
#include "show/async/AsyncItem.h"
#include "show/profile/DeviceFixtureProfile.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// A small profile that can be converted to configuration text: one channel with one function. Its
// identifier is hexadecimal, so "0000000A" is the number 10.
const QByteArray kProfile = R"({"uuid":"0000000A","channelCount":1,"channels":[[{"size":1,"channel":1,)"
                            R"("attribute":"Dimmer","functions":[{"name":"Intensity"}]}]]})";

// Text that does not parse gives an empty object rather than an error, because QJsonDocument then
// holds no object.
QJsonObject Profile(const QByteArray &text = kProfile)
{
    return QJsonDocument::fromJson(text).object();
}

// Each TEST_P runs in both modes of the base fixture, which also provides the show folder and the
// host with its queue. The host's started list names the operations that were run, so tests can
// check their order or that there were none.
class Fixtures : public LiveAndOffline
{
protected:
    // Only names the folder; nothing is read. The resource gets a raw pointer to the host, which
    // the fixture's show owns.
    std::shared_ptr<FixtureResource> profile(const QString &folder)
    {
        auto resource = std::make_shared<FixtureResource>(show.host.get());
        resource->resName = folder;
        resource->directory = QStringLiteral("fixtures/") + folder + QLatin1Char('/');
        return resource;
    }
    // Load() finishes through the host's queue, so the fields may be examined only after
    // waitForIdle(). EXPECT is used because ASSERT cannot return from a function that has a
    // result.
    std::shared_ptr<FixtureResource> loaded(const QString &folder)
    {
        auto resource = profile(folder);
        resource->Load([this](Resource &) { ++loads; });
        EXPECT_TRUE(host().waitForIdle());
        return resource;
    }
    // Counts load callbacks; a test that checks it sets it back to 0 before each load.
    int loads = 0;
};

} // namespace

TEST_P(Fixtures, ReadsTheIdentifierInEitherCaseAndKeepsWhatItReadBeforeAFault)
{
    struct Case
    {
        const char *file;
        bool valid;
        quint32 uuid;
        bool json;
    };
    // An identifier must be a string of exactly eight hexadecimal digits. When it is not, the
    // resource is not valid, but a file that parses as an object still leaves its json.
    const Case cases[] = {
        { R"({"uuid":"00ABCDEF"})", true, 0xABCDEF, true },
        { R"({"uuid":"00abcdef"})", true, 0xABCDEF, true },
        // Not eight hexadecimal digits: no identifier (it would read as another one).
        { R"({"uuid":"1FFFFFFFF"})", false, 0, true },
        { R"({"uuid":"00zz00AB"})", false, 0, true },
        { R"({"uuid":"ABCDEF"})", false, 0, true },
        { R"({"uuid":" 0ABCDEF"})", false, 0, true },
        { R"({"name":"no identifier"})", false, 0, true },
        { R"({"uuid":"xyz"})", false, 0, true },
        { R"({"uuid":7})", false, 0, true },
        { "not json", false, 0, false },
        { "", false, 0, false },
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(show.write(QStringLiteral("fixtures/00000001/profile.json"), c.file));
        loads = 0;
        const auto resource = loaded(QStringLiteral("00000001"));
        // The callback comes exactly once, for unusable files too, so a caller waiting for it is
        // not left hanging.
        EXPECT_EQ(loads, 1) << c.file;
        EXPECT_EQ(resource->valid, c.valid) << c.file;
        EXPECT_EQ(resource->uuid, c.uuid) << c.file;
        EXPECT_EQ(bool(resource->json), c.json) << c.file;
    }
    // A reload that fails keeps what the first read gave.
    ASSERT_TRUE(show.write(QStringLiteral("fixtures/00000001/profile.json"), R"({"uuid":"00000005"})"));
    const auto resource = loaded(QStringLiteral("00000001"));
    ASSERT_TRUE(show.write(QStringLiteral("fixtures/00000001/profile.json"), "broken"));
    // An empty callback is accepted.
    resource->Load({});
    ASSERT_TRUE(host().waitForIdle());
    EXPECT_TRUE(resource->valid);
    EXPECT_EQ(resource->uuid, 5u);
    // Still untouched: the failed reload changed neither the fields nor the stored copy they are
    // compared with.
    EXPECT_FALSE(resource->Touched());

    // The folder exists but has no profile.json, so here the read itself fails.
    ASSERT_TRUE(show.mkpath(QStringLiteral("fixtures/00000002")));
    const auto missing = loaded(QStringLiteral("00000002"));
    EXPECT_FALSE(missing->valid);
    EXPECT_FALSE(missing->json);
}

TEST_P(Fixtures, StoresTheJSONItsConfigurationTextAndThePicturesThatExist)
{
    QTemporaryDir source;
    ASSERT_TRUE(QDir(source.path()).mkpath(QStringLiteral("wheels")));
    QFile gobo(source.filePath(QStringLiteral("wheels/gobo1.png")));
    // write() returns the number of bytes taken, 9 for this text.
    ASSERT_TRUE(gobo.open(QIODevice::WriteOnly) && gobo.write("PNG bytes") == 9);
    // Closing flushes the bytes to disk before Store() needs the picture.
    gobo.close();

    ASSERT_TRUE(show.mkpath(QStringLiteral("fixtures")));
    auto resource = profile(QStringLiteral("0000000A"));
    resource->uuid = 10;
    resource->json = Profile();
    // gobo2 has no picture in the source folder; it is skipped without failing the store.
    resource->mediaList = QStringList { "gobo1", "gobo2" };
    resource->sourceDirectory = source.path();
    // The profile's folder does not exist yet, so its creation has to be queued ahead of the files
    // that go into it.
    host().AsyncAdd(AsyncItem::CreateDirectory(QStringLiteral("fixtures/0000000A/"), {}, QVariant()), false);
    // A start value that is not 0 makes the later 0 proof that the callback ran.
    qint64 status = -5;
    resource->Store([&](qint64 code) { status = code; });
    // The profile counts as stored as soon as Store() returns, before the queue has written
    // anything.
    EXPECT_FALSE(resource->Touched());
    ASSERT_TRUE(host().waitForIdle());
    EXPECT_EQ(status, 0);
    // The callback is queued last, so its code arrives after all the files.
    EXPECT_EQ(host().started,
              (QStringList { "Create Directory fixtures/0000000A/", "Store fixtures/0000000A/profile.json",
                             "Store fixtures/0000000A/profile.cfg", "Store fixtures/0000000A/gobo1.png",
                             "Callback" }));
    const QByteArray written = show.read(QStringLiteral("fixtures/0000000A/profile.json"));
    EXPECT_FALSE(written.contains('\n'));
    EXPECT_EQ(QJsonDocument::fromJson(written).object(), Profile());
    // Python reads the file independently; this key comes first although uuid leads in the source
    // text.
    EXPECT_TRUE(
        show.pythonJSON(QStringLiteral("fixtures/0000000A/profile.json")).startsWith("{\"channelCount\": 1"));
    EXPECT_EQ(show.read(QStringLiteral("fixtures/0000000A/profile.cfg")),
              GDTFHelpers::MakeCFGFromJSON(Profile())->StringValue(0));
    EXPECT_EQ(show.read(QStringLiteral("fixtures/0000000A/gobo1.png")), "PNG bytes");

    // Only the identity and the identifier count: a changed object alone is not stored.
    host().started.clear();
    // An edit inside the JSON leaves uuid as it was, so Touched() does not see it and Store()
    // queues nothing.
    resource->json->insert(QStringLiteral("name"), QStringLiteral("changed"));
    EXPECT_FALSE(resource->Touched());
    resource->Store();
    ASSERT_TRUE(host().waitForIdle());
    EXPECT_TRUE(host().started.isEmpty());

    host().started.clear();
    resource->Delete();
    ASSERT_TRUE(host().waitForIdle());
    // One deletion of the folder takes all its files with it.
    EXPECT_EQ(host().started, QStringList { "Delete fixtures/0000000A/" });
    EXPECT_FALSE(show.exists(QStringLiteral("fixtures/0000000A")));
}

TEST_P(Fixtures, AProfileThatCannotBeStoredWritesNothingAtAll)
{
    QTemporaryDir source;
    ASSERT_TRUE(QDir(source.path()).mkpath(QStringLiteral("wheels/sub")));
    // The pictures really exist at the places the bad names lead to, so a refusal comes from the
    // name and not from a missing file.
    for (const char *name : { "x.png", "wheels/gobo1.png", "wheels/sub/x.png" }) {
        QFile picture(source.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly) && picture.write("PNG bytes") == 9);
    }
    struct Case
    {
        const char *name;
        QByteArray json;
        QStringList pictures;
    };
    const Case cases[] = {
        { "unconvertible", R"({"uuid":"0000000B","channelCount":1})", {} },
        // Wheel-picture names come from inside the GDTF file.
        { "picture out of the folder", kProfile, { "gobo1", "../x" } },
        { "picture in a subfolder", kProfile, { "sub/x" } },
        { "picture with a control character", kProfile, { "x\n" } },
    };
    ASSERT_TRUE(show.mkpath(QStringLiteral("fixtures/0000000B")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto resource = profile(QStringLiteral("0000000B"));
        resource->uuid = 11;
        resource->json = Profile(c.json);
        resource->mediaList = c.pictures;
        resource->sourceDirectory = source.path();
        // Store() throws before anything is queued. In the second case gobo1 is acceptable and
        // comes first, yet not even the JSON is written.
        EXPECT_THROW(resource->Store(), RuntimeException);
        EXPECT_TRUE(resource->Touched());
        ASSERT_TRUE(host().waitForIdle());
        EXPECT_TRUE(host().started.isEmpty());
        EXPECT_FALSE(show.exists(QStringLiteral("fixtures/0000000B/profile.json")));
        // From fixtures/0000000B/, "../x" would have ended up here.
        EXPECT_FALSE(show.exists(QStringLiteral("fixtures/x.png")));
    }
}

TEST_P(Fixtures, AFailedWriteMakesTheProfileTouchedAgain)
{
    // A folder with content stands where the file should go, so the write cannot succeed in either
    // mode.
    ASSERT_TRUE(show.mkpath(QStringLiteral("fixtures/0000000C/profile.json/inside")));
    auto resource = profile(QStringLiteral("0000000C"));
    resource->uuid = 12;
    resource->json = Profile();
    qint64 status = 0;
    resource->Store([&](qint64 code) { status = code; });
    ASSERT_TRUE(host().waitForIdle());
    EXPECT_NE(status, 0);
    EXPECT_TRUE(resource->Touched());
    // There was no earlier stored copy to go back to, so none is left and the profile counts as
    // touched.
    EXPECT_FALSE(resource->mOriginal);
}

INSTANTIATE_TEST_SUITE_P(Modes, Fixtures, ::testing::Bool(), ModeName);

TEST(Fixture, AClonesProfileIsItsOwnAndRevertNeedsAStoredCopy)
{
    FixtureResource resource;
    // An empty resource cannot be cloned; with uuid and json set, the same call succeeds below.
    EXPECT_THROW(resource.Clone(), RuntimeException);
    resource.uuid = 3;
    resource.json = Profile();
    // With no stored copy Revert() leaves the fields alone instead of clearing them.
    resource.Revert();
    EXPECT_EQ(resource.uuid, 3u);

    const auto copy = std::static_pointer_cast<FixtureResource>(resource.Clone());
    EXPECT_EQ(copy->uuid, 3u);
    // The clone has its own JSON object, so this edit must not reach the source.
    copy->json->insert(QStringLiteral("uuid"), QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(resource.json->value(QStringLiteral("uuid")).toString(), QStringLiteral("0000000A"));
    EXPECT_TRUE(copy->mediaList.isEmpty());

    EXPECT_THROW(resource.Store(), RuntimeException); // no editor window
}
