/*
 * Checks how an unpacked fixture definition folder becomes a record with its identity, modes and
 * newest revision. Each test builds XML text, writes it as description.xml into a temporary folder
 * and passes that folder to GDTFHelpers::LoadGDTF, which answers null when the description cannot
 * be used. Mode ids and uuids are compared with fixed digests, so a change in how they are derived
 * shows up here. The tables run many small documents through the same folder, each overwriting the
 * one before.
 */
#include "show/gdtf/GDTFHelpers.h"

#include "gdtf/GDTFTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace GDTFTest;

namespace {

class GDTFLoad : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
    // folder.
    void SetUp() override { ASSERT_TRUE(mFolder.isValid()); }

    // Replaces any earlier description.xml, so one test can load several documents in turn. The
    // caller owns the record, which is null for a refused document.
    std::unique_ptr<AvailableFixtureDefinition> load(const QByteArray &xml)
    {
        EXPECT_TRUE(writeFile(mFolder.filePath("description.xml"), xml));
        return GDTFHelpers::LoadGDTF(mFolder.path());
    }

    std::unique_ptr<AvailableFixtureDefinition> loadType(const QString &attributes, const QString &children)
    {
        return load(description(attributes, children));
    }

    // Deleted together with the test object, so the path kept in a record's directory is valid
    // only during the test.
    QTemporaryDir mFolder;
};

// Builds one DMXMode with a channel per offset. A null string leaves the Offset attribute out
// altogether, whereas an empty one would write Offset="".
QString mode(const QString &name, const QStringList &offsets)
{
    QString channels;
    for (const QString &offset : offsets)
        channels += offset.isNull() ? QStringLiteral("<DMXChannel DMXBreak=\"2\"/>")
                                    : QStringLiteral("<DMXChannel DMXBreak=\"2\" Offset=\"%1\"/>").arg(offset);
    return QStringLiteral("<DMXMode Name=\"%1\" Geometry=\"Body\"><DMXChannels>%2</DMXChannels></DMXMode>")
        .arg(name, channels);
}

} // namespace

TEST_F(GDTFLoad, ReadsIdentityAndModesOfTheWorkedExample)
{
    const auto definition = loadType(
        "Name=\"Spot\" ShortName=\"Sp\" LongName=\"Spot 575\" Manufacturer=\"Maker\" Description=\"A spot\" "
        "FixtureTypeID=\"12345678-9ABC-DEF0-1234-56789ABCDEF0\" Thumbnail=\"thumb\"",
        "<DMXModes>" + mode("Standard", { "1" }) + "</DMXModes>");
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->name, "Spot");
    EXPECT_EQ(definition->shortName, "Sp");
    EXPECT_EQ(definition->longName, "Spot 575");
    EXPECT_EQ(definition->manufacturer, "Maker");
    EXPECT_EQ(definition->description, "A spot");
    EXPECT_EQ(definition->thumbnail, "thumb");
    // The hyphens are dropped, which leaves 32 hexadecimal digits.
    EXPECT_EQ(definition->fixtureTypeID, "123456789ABCDEF0123456789ABCDEF0");
    EXPECT_EQ(definition->directory, mFolder.path());
    EXPECT_EQ(definition->gdtf.tagName(), "FixtureType");
    EXPECT_TRUE(definition->source.isEmpty());
    ASSERT_EQ(definition->modes.size(), 1u);
    const DMXMode &standard = *definition->modes.front();
    EXPECT_EQ(standard.name, "Standard");
    // The MD5 digest of the mode's name "Standard"; the fixture type plays no part in it.
    EXPECT_EQ(standard.id, "EB6D8AE6F20283755B339C0DC273988B");
    // The first four bytes of the mode's digest combined by XOR with the first four of the fixture
    // type ID: EB6D8AE6 with 12345678 gives F959DC9E.
    EXPECT_EQ(standard.uuid, 0xF959DC9Eu);
    EXPECT_EQ(standard.channels, 1);
    EXPECT_EQ(standard.remoteID, -1);
    // A plain pointer back to the record that owns the mode, so it must not be used after that
    // record is gone.
    EXPECT_EQ(standard.fixtureDefinition, definition.get());
}

TEST_F(GDTFLoad, ModeUUIDsOfOddFixtureTypeIDs)
{
    // The empty name's digest is D41D8CD98F00B204E9800998ECF8427E.
    struct Case
    {
        const char *id;
        const char *name;
        quint32 uuid;
    };
    // With an empty name the digest starts D41D8CD9, so each expected value shows which ID bytes
    // took part. "FF" changes only the first byte, D4 to 2B; "FFFFFF" also turns 1D into E2 and 8C
    // into 73.
    const Case cases[] = {
        { "00000000000000000000000000000000", "", 0xD41D8CD9u },
        { "", "", 0xD41D8CD9u },          // no id: every byte counts as 0
        { "FF", "", 0x2B1D8CD9u },        // a short id: the missing bytes count as 0
        { "FFFFFF", "", 0x2BE273D9u },
        { "FFzz", "", 0x2B1D8CD9u },      // decoding stops at the first pair that is no hexadecimal
        { "F", "", 0xD41D8CD9u },         // a lone digit is no byte
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(GDTFHelpers::ModeUUID(QString::fromUtf8(c.id), QString::fromUtf8(c.name)), c.uuid);
    }
}

TEST_F(GDTFLoad, FootprintIsTheLargestLastOffset)
{
    struct Case
    {
        const char *label;
        QStringList offsets;
        qint64 channels;
    };
    // Each channel counts with the last number of its Offset, and the mode takes the largest of
    // these. "1", "2,3" and "7" give 1, 3 and 7, so 7; "5,4" alone gives 4, although 5 is larger.
    // "None" and a missing Offset count as 0.
    const Case cases[] = {
        { "1, 2,3, 7", { "1", "2,3", "7" }, 7 },
        { "last number, not largest", { "5,4" }, 4 },
        { "None", { "None" }, 0 },
        { "absent", { QString() }, 0 },
        { "no channels", {}, 0 },
        { "fraction cut", { "3.9" }, 3 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const auto definition = loadType("FixtureTypeID=\"\"", "<DMXModes>" + mode("M", c.offsets) + "</DMXModes>");
        ASSERT_TRUE(definition);
        ASSERT_EQ(definition->modes.size(), 1u);
        EXPECT_EQ(definition->modes.front()->channels, c.channels);
    }
    // A mode without a DMXChannels child at all.
    const auto bare = loadType("", "<DMXModes><DMXMode Name=\"Bare\"/></DMXModes>");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->modes.front()->channels, 0);
}

TEST_F(GDTFLoad, NewestRevisionGivesDateAndNote)
{
    struct Case
    {
        const char *label;
        const char *revisions;
        const char *date;
        const char *note;
    };
    // A revision replaces the one held only when its date is strictly later, so document order
    // decides between equal dates. A date that cannot be read never wins: month 13 in "2099-13-45"
    // leaves the 2020 revision in place. With no readable date, the starting date of year 1 and an
    // empty note remain.
    const Case cases[] = {
        { "none", "", "0001-01-01 00:00:00", "" },
        { "later wins", "<Revision Date=\"2020-05-01T08:00:00\" Text=\"old\"/><Revision Date=\"2021-01-02T09:30:00\" Text=\"new\"/>",
          "2021-01-02 09:30:00", "new" },
        { "earlier after later", "<Revision Date=\"2021-01-02T09:30:00\" Text=\"new\"/><Revision Date=\"2020-05-01T08:00:00\" Text=\"old\"/>",
          "2021-01-02 09:30:00", "new" },
        { "same date: first", "<Revision Date=\"2021-01-02T09:30:00\" Text=\"first\"/><Revision Date=\"2021-01-02T09:30:00\" Text=\"second\"/>",
          "2021-01-02 09:30:00", "first" },
        { "unreadable never newest", "<Revision Date=\"yesterday\" Text=\"bad\"/>", "0001-01-01 00:00:00", "" },
        { "unreadable after a good one", "<Revision Date=\"2020-05-01T08:00:00\" Text=\"good\"/><Revision Date=\"2099-13-45T99:00:00\" Text=\"bad\"/>",
          "2020-05-01 08:00:00", "good" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const auto definition = loadType("", QStringLiteral("<Revisions>%1</Revisions>").arg(QString::fromUtf8(c.revisions)));
        ASSERT_TRUE(definition);
        EXPECT_EQ(definition->revisionDate.toString("yyyy-MM-dd HH:mm:ss"), QString::fromUtf8(c.date));
        EXPECT_EQ(definition->revisionNote, QString::fromUtf8(c.note));
    }
}

TEST_F(GDTFLoad, SameModeNamesShareIdAndUUID)
{
    const auto definition =
        loadType("FixtureTypeID=\"0A1B2C3D-0000-0000-0000-000000000000\"",
                 "<DMXModes>" + mode("Twice", { "1" }) + mode("Twice", { "1", "2" }) + "</DMXModes>");
    ASSERT_TRUE(definition);
    ASSERT_EQ(definition->modes.size(), 2u);
    // Both values come from the mode's name and the fixture type ID, which are equal here, so
    // neither can tell the two modes apart; only their position and content do. Both modes are
    // still kept, in document order.
    EXPECT_EQ(definition->modes[0]->id, definition->modes[1]->id);
    EXPECT_EQ(definition->modes[0]->uuid, definition->modes[1]->uuid);
    EXPECT_EQ(definition->modes[1]->channels, 2);
}

TEST_F(GDTFLoad, UnreadableDescriptionsGiveNoRecord)
{
    // Has to come before the first load(), which would put a description.xml into the folder.
    EXPECT_FALSE(GDTFHelpers::LoadGDTF(mFolder.path())) << "no description.xml";
    struct Case
    {
        const char *label;
        QByteArray xml;
    };
    // Well-formed XML with 300 nested elements under FixtureType: it is refused for its depth
    // alone.
    QByteArray deep = "<GDTF><FixtureType>";
    for (int i = 0; i < 300; ++i)
        deep += "<Geometry>";
    for (int i = 0; i < 300; ++i)
        deep += "</Geometry>";
    deep += "</FixtureType></GDTF>";
    // The FixtureType must be a direct child of the root, so one wrapped in another element is not
    // found. The binary case passes its length of 5 because its first byte is NUL, at which a
    // plain string constructor would stop and repeat the empty case.
    const Case cases[] = {
        { "no FixtureType", "<GDTF><Other/></GDTF>" },
        { "FixtureType below the root's child", "<GDTF><A><FixtureType/></A></GDTF>" },
        { "not well-formed", "<GDTF><FixtureType></GDTF>" },
        { "empty", "" },
        { "binary", QByteArray("\x00\x01\x02PK", 5) },
        { "nested too deep", deep },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_FALSE(load(c.xml));
    }
    // The counterpart to the refusals: a bare FixtureType without attributes or modes is enough
    // for a record.
    EXPECT_TRUE(load("<GDTF><FixtureType/></GDTF>"));
}
