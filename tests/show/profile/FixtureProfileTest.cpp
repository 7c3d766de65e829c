/*
 * Packs small GDTF descriptions into archives, loads them through UnpackGDTF and LoadGDTF, and
 * compares the JSON that MakeJSONFromDMXMode builds for one mode with the expected profile. Each
 * test calls load() first and then picks a mode from the definition it returns. A mode refers back
 * to its fixture definition, from which the profile takes the data that belongs to the whole
 * fixture, so the definition has to stay alive during the conversion. Converting also fills the
 * global gGDTFMediaList with the media names used.
 */
#include "show/gdtf/GDTFHelpers.h"
#include "show/profile/FixtureProfile.h"

#include "gdtf/GDTFTestSupport.h"
#include "profile/ProfileTestSupport.h"

#include <QTemporaryDir>

using namespace GDTFHelpers;
using ProfileTest::expectJSON;

namespace {

// GoogleTest makes a new object for each test, so neither the folder nor the loaded definition
// carries over to the next one.
class FixtureProfile : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running without a folder to write to.
    void SetUp() override { ASSERT_TRUE(mFolder.isValid()); }

    // Packs the description into a .gdtf, extracts and reads it as the library does.
    const AvailableFixtureDefinition &load(const QString &attributes, const QString &children)
    {
        const QString file = GDTFTest::makeArchive(
            mFolder.filePath("Fixture.gdtf"), "zip",
            { GDTFTest::entry("description.xml", QString::fromUtf8(GDTFTest::description(attributes, children))) });
        const QString folder = mFolder.filePath("Fixture.gdtf.d");
        QDir().mkpath(folder);
        EXPECT_TRUE(UnpackGDTF(file, folder));
        // The returned reference points into mDefinition, so it holds until the next load() or the
        // end of the test.
        mDefinition = LoadGDTF(folder);
        EXPECT_TRUE(mDefinition);
        return *mDefinition;
    }

    QTemporaryDir mFolder;
    // Declared after the folder and so destroyed before it: the definition is gone by the time its
    // extracted files are removed.
    std::unique_ptr<AvailableFixtureDefinition> mDefinition;
};

const char *const kWorkedExample = "Name=\"Spot\" Manufacturer=\"Maker\" Description=\"A spot\" Thumbnail=\"thumb\" "
                                   "FixtureTypeID=\"12345678-9ABC-DEF0-1234-56789ABCDEF0\"";

} // namespace

TEST_F(FixtureProfile, FullProfileOfTheWorkedExample)
{
    // "Standard" is the second mode, so the test would notice if the first one were always taken.
    // The second DMX channel has no logical channel and comes out as an empty object that keeps
    // its place in "channels".
    const AvailableFixtureDefinition &definition = load(kWorkedExample, R"(
        <AttributeDefinitions><Attributes><Attribute Name="Dimmer" Pretty="Dim" PhysicalUnit="None"/></Attributes></AttributeDefinitions>
        <Wheels><Wheel Name="W"><Slot Name="S" MediaFileName="gobo"/></Wheel></Wheels>
        <PhysicalDescriptions><Emitters><Emitter Name="White" Color="0.3,0.3,100"/></Emitters></PhysicalDescriptions>
        <Models><Model Name="Body"/></Models>
        <Geometries><Geometry Name="Body" Model="Body"/></Geometries>
        <DMXModes>
          <DMXMode Name="Other"/>
          <DMXMode Name="Standard" Geometry="Body"><DMXChannels>
            <DMXChannel Offset="1" Highlight="255/1"><LogicalChannel Attribute="Dimmer">
              <ChannelFunction Name="Dimmer" Attribute="Dimmer" Default="0/1"/></LogicalChannel></DMXChannel>
            <DMXChannel Offset="3,2"/>
          </DMXChannels></DMXMode>
        </DMXModes>
        <Revisions><Revision Date="2021-03-04T10:20:30" Text=""/></Revisions>)");
    ASSERT_EQ(definition.modes.size(), 2u);
    // The old entry must be gone afterwards, which shows that the conversion replaces the list and
    // does not append to it.
    gGDTFMediaList = QStringList { "old" };
    const QJsonObject profile = MakeJSONFromDMXMode(*definition.modes[1]);
    // The dashes of the fixture type ID are dropped. The uuid is the ID's first eight digits xor
    // those of modeID: 12345678 xor EB6D8AE6 gives F959DC9E.
    expectJSON(profile, R"({
      "manufacturer":"Maker","name":"Spot","mode":"Standard","modeGeometry":"Body","description":"A spot",
      "fixtureTypeID":"123456789ABCDEF0123456789ABCDEF0","modeID":"EB6D8AE6F20283755B339C0DC273988B",
      "uuid":"F959DC9E","srcType":"GDTF 4","srcDate":"2021-03-04 10:20:30","srcNote":"","thumbnail":"thumb",
      "channelCount":2,
      "channels":[[{"size":1,"attribute":"Dimmer","highlight":255,"channel":1,
                    "functions":[{"valueFrom":0,"name":"Dimmer","attribute":"Dimmer","default":0}]}],{}],
      "emitters":{"white":{"key":"white","colorSpace":"undefined","xyY":[0.3,0.3,100],"wavelengths":{}}},
      "attributes":[{"name":"Dimmer","pretty":"Dim"}],
      "wheels":[{"name":"W","slots":[{"name":"S","media":"gobo"}]}],
      "geometries":[{"name":"Body","model":"Body","items":{}}],
      "models":[{"name":"Body"}]})");
    EXPECT_EQ(profile.value("uuid").toString(), QStringLiteral("%1").arg(definition.modes[1]->uuid, 8, 16, QLatin1Char('0')).toUpper());
    // Only the wheel slot's media name is listed; the thumbnail is not.
    EXPECT_EQ(gGDTFMediaList, QStringList({ "gobo" }));
}

TEST_F(FixtureProfile, ABareFixtureTypeWritesOnlyTheKeysThatAlwaysStand)
{
    // A mode name with a quotation mark is found like any other; a revision whose
    // date does not read gives no "srcDate" or "srcNote".
    const AvailableFixtureDefinition &definition =
        load("FixtureTypeID=\"\"", R"(<DMXModes><DMXMode Name="Q&quot;uote"/></DMXModes>
                                     <Revisions><Revision Date="not a date" Text="x"/></Revisions>)");
    ASSERT_EQ(definition.modes.size(), 1u);
    const QJsonObject profile = MakeJSONFromDMXMode(*definition.modes[0]);
    // The expected ID and uuid are computed with the library's own functions, so this test checks
    // how they are written out; the worked example above pins actual digest values.
    const QString uuid = QStringLiteral("%1").arg(ModeUUID("", "Q\"uote"), 8, 16, QLatin1Char('0')).toUpper();
    const QString id = ModeDigest("Q\"uote").toHex().toUpper();
    // Without channels or emitters these keys hold empty objects, not empty arrays. Both markers
    // are filled by a single arg() call, so inserted text is not searched for markers again.
    expectJSON(profile, QStringLiteral(R"({"manufacturer":"","name":"","mode":"Q\"uote","modeGeometry":"",
        "fixtureTypeID":"","modeID":"%1","uuid":"%2","srcType":"GDTF 4","channelCount":0,"channels":{},"emitters":{}})")
                            .arg(id, uuid)
                            .toUtf8()
                            .constData());
}

TEST_F(FixtureProfile, UUIDsKeepTheirLeadingZero)
{
    // E176A6DB xor the digest of "Standard" (EB6D8AE6...) is 0A1B2C3D.
    const AvailableFixtureDefinition &definition =
        load("FixtureTypeID=\"E176A6DB\"", "<DMXModes><DMXMode Name=\"Standard\"/></DMXModes>");
    ASSERT_EQ(definition.modes.size(), 1u);
    EXPECT_EQ(definition.modes[0]->uuid, 0x0A1B2C3Du);
    // Eight digits are always written: without the padding this would read "A1B2C3D".
    EXPECT_EQ(MakeJSONFromDMXMode(*definition.modes[0]).value("uuid").toString(), "0A1B2C3D");
}

TEST_F(FixtureProfile, AModeThatNoLongerExistsFails)
{
    load("", "<DMXModes><DMXMode Name=\"Standard\"/></DMXModes>");
    // Built by hand to stand for a mode whose definition no longer has it. The conversion looks
    // the mode up by name in fixtureDefinition, and "standard" does not find "Standard".
    DMXMode gone;
    gone.name = "standard"; // names match with letter case
    gone.fixtureDefinition = mDefinition.get();
    EXPECT_THROW(MakeJSONFromDMXMode(gone), std::exception);
    // A mode never attached to a definition has to throw as well.
    DMXMode orphan;
    EXPECT_THROW(MakeJSONFromDMXMode(orphan), std::exception);
}
