// The station settings file: defaults, typed keys, escapes, order, and
// Debian's libconfig++ reading what the station writes to the same values.
#include "records/RecordTestSupport.h"

#include "common/text/StringConversions.h"
#include "show/records/StationResource.h"

#include <gtest/gtest.h>
#include <libconfig.h++>

namespace {

// Parses the text into a new station, with no file or host involved. The result comes back
// unchecked even when the text is refused, which the test of faulty texts depends on.
std::shared_ptr<StationResource> Read(const QByteArray &text)
{
    auto station = std::make_shared<StationResource>();
    station->setStringValue(text);
    return station;
}

} // namespace

TEST(StationRecord, AStationWhoseFileNeverCameReadsItsDefaults)
{
    StationResource listed(3);
    listed.directory = QStringLiteral("stations/3/");
    // The file name is the same for any station; only the directory tells station 3 from another.
    EXPECT_EQ(listed.Path(), QStringLiteral("stations/3/station.cfg"));
    EXPECT_EQ(listed.buttons(), 0);
    EXPECT_EQ(listed.ports(), 0);
    // An absent driver reads as -1, not 0, which is why the counts above are 0 and not those of
    // driver 0.
    EXPECT_EQ(listed.driverID(), -1);
    EXPECT_EQ(listed.hubID(), -1);
    EXPECT_EQ(listed.station(), -1);
    EXPECT_EQ(listed.viewportWidth(), 640);
    EXPECT_EQ(listed.viewportHeight(), 400);
    EXPECT_EQ(listed.viewportScaleMode(), 4);
    EXPECT_FALSE(listed.hasPages());
    EXPECT_EQ(listed.name(), QString());
    // Defaults come from the getters and are never entered in the record, so an empty station
    // writes an empty text.
    EXPECT_EQ(StationResource().StringValue(), QByteArray());
    // Absent colours are black with alpha 255.
    EXPECT_EQ(StringConversions::ColorToString(listed.colors(4)), QStringLiteral("000000FF"));
    EXPECT_EQ(StringConversions::ColorToString(listed.colors(12)), QStringLiteral("000000FF"));
}

TEST(StationRecord, CountsDefaultFromDriverZeroOnly)
{
    // Driver 0 has to be written out for its counts to apply: buttons, contacts and outputs then
    // default to 8 and ports to 2.
    auto station = Read("driverID = 0;\n");
    EXPECT_EQ(station->buttons(), 8);
    EXPECT_EQ(station->contacts(), 8);
    EXPECT_EQ(station->outputs(), 8);
    EXPECT_EQ(station->ports(), 2);
    // An entry that is present wins over the driver's default, even when it is negative.
    station = Read("driverID = 0;\nbuttons = -1;\n");
    EXPECT_EQ(station->buttons(), -1);
    EXPECT_EQ(Read("driverID = 1;\n")->buttons(), 0);
}

TEST(StationRecord, BooleansAreIntegersAndTextsAreEscaped)
{
    EXPECT_TRUE(Read("hasPages = 2;\n")->hasPages());
    // The libconfig literal true is not an integer, so it reads like an absent entry.
    EXPECT_FALSE(Read("hasPages = true;\n")->hasPages());
    StationResource station;
    station.setHasPages(true);
    station.setName(QString());
    station.setColors(4, QColor(0, 255, 0));
    // Entries appear in the order of the setter calls. An empty name is still written, and an
    // opaque colour has six digits with no alpha pair.
    EXPECT_EQ(station.StringValue(), QByteArray("hasPages = 1;\nname = \"\";\nonColor = \"00FF00\";\n"));
    // Quote, tab, line feed, backslash and carriage return all have to survive being escaped on
    // writing and unescaped on reading.
    const QString awkward = QStringLiteral("A \"B\"\tC\nD\\E\r");
    station.setName(awkward);
    EXPECT_EQ(Read(station.StringValue())->name(), awkward);
    EXPECT_EQ(Read("offColor = \"102030\";\n")->colors(5).alpha(), 255);
}

TEST(StationRecord, UnknownEntriesKeepTheirPlaceAndOrderDecidesEquality)
{
    // futureKey has no getter here. Its value must come back as 0x10, not as 16, so the original
    // spelling has to be kept.
    const QByteArray text = "station = 4;\nstyle = \"Quarn\";\nfutureKey = 0x10;\n";
    auto station = Read(text);
    EXPECT_EQ(station->StringValue(), text);
    // Setting an existing key replaces its value in place; moving it to the end would change the
    // text and break equality.
    station->setStation(5);
    EXPECT_EQ(station->StringValue(), QByteArray("station = 5;\nstyle = \"Quarn\";\nfutureKey = 0x10;\n"));
    // These are the same three entries with the same values, but style comes first, and that is
    // enough to make the records unequal.
    const auto reordered = Read("style = \"Quarn\";\nstation = 5;\nfutureKey = 0x10;\n");
    EXPECT_FALSE(station->IsEqualTo(reordered.get()));
}

TEST(StationRecord, WhatTheStationWritesReadsAlikeInLibconfig)
{
    StationResource station;
    station.setName(QStringLiteral("Foyer \"north\"\tdoor"));
    station.setStyle(QStringLiteral("Veyra"));
    station.setDriverID(4);
    station.setButtons(-1);
    station.setStation(12);
    station.setHubID(0);
    station.setWebAccess(true);
    station.setUserName(QStringLiteral("desk"));
    station.setPassword(QStringLiteral("p\\w"));
    station.setViewportWidth(1024);
    station.setColors(0, QColor(1, 2, 3, 128));
    const QByteArray text = station.StringValue();

    // libconfig++ acts as an independent reader, so an error shared by the station's own writer
    // and parser cannot hide.
    libconfig::Config oracle;
    ASSERT_NO_THROW(oracle.readString(text.toStdString())) << text.toStdString();
    const libconfig::Setting &root = oracle.getRoot();
    EXPECT_EQ(std::string(root["name"].c_str()), station.name().toStdString());
    EXPECT_EQ(std::string(root["style"].c_str()), "Veyra");
    // The conversion to int throws when an entry holds a string, so these lines check the written
    // type as well as the value.
    EXPECT_EQ(int(root["driverID"]), 4);
    EXPECT_EQ(int(root["buttons"]), -1);
    EXPECT_EQ(int(root["station"]), 12);
    EXPECT_EQ(int(root["webAccess"]), 1);
    EXPECT_EQ(std::string(root["password"].c_str()), "p\\w");
    // Index 0 is user1Color. An alpha below 255 adds a fourth pair, and 128 is expected as 7F,
    // which is 127.
    EXPECT_EQ(std::string(root["user1Color"].c_str()), "0102037F");
    // Eleven setters were called, so there are eleven entries: no default is written along with
    // them.
    EXPECT_EQ(root.getLength(), 11);
}

TEST(StationRecord, ATextThatDoesNotParseIsRefusedAndTheCloneKeepsTheMark)
{
    // The first fault is a plain syntax error. The second opens a list and a group 5000 times, so
    // a parser that recursed without a limit could run out of stack.
    const QByteArray faults[] = {
        "buttons = = 4;",
        // Ten thousand nested lists and groups: no crash.
        "buttons = " + QByteArray("( { y = ").repeated(5000) + QByteArray("; } )").repeated(5000) + ";",
    };
    for (const QByteArray &fault : faults) {
        // Only the first 40 bytes label a failure, since the nested text is about 65,000 bytes
        // long.
        SCOPED_TRACE(fault.left(40).toStdString());
        // One good entry stands before the fault and one after it, to show that reading stops at
        // the fault but keeps what came earlier.
        auto station = Read("name = \"Desk\";\n" + fault + "\nports = 3;\n");
        EXPECT_EQ(station->name(), QStringLiteral("Desk"));
        EXPECT_EQ(station->ports(), 0); // lost after the fault
        EXPECT_FALSE(station->StoreRefusal().isEmpty());
        EXPECT_FALSE(station->Clone()->StoreRefusal().isEmpty());
    }
    // The mark has to be set first, on the same object, for the next read to have something to
    // clear.
    auto station = Read("name = \"Desk\";\nbuttons = = 4;\nports = 3;\n");
    // A text that does parse clears the mark.
    station->setStringValue("name = \"Desk\";\n");
    EXPECT_TRUE(station->StoreRefusal().isEmpty());
    EXPECT_TRUE(station->Clone()->StoreRefusal().isEmpty());
}

TEST(StationRecord, WellFormedFilesReadAsLibconfigReadsThem)
{
    // The second text mixes both comment styles, two entries on one line and escapes. The third
    // has an empty string, a zero and a key without a getter.
    const char *const files[] = {
        "name = \"Lobby\";\nstyle = \"Brevond\";\ndriverID = 1;\nbuttons = 12;\nstation = 3;\n",
        "// written by hand\nname = \"Say \\\"hi\\\"\\tnow\";   hubID = 32;\n# another "
        "comment\nviewportWidth = 800;\n",
        "zone = \"\";\nwebAccess = 0;\nuserName = \"a\\\\b\";\nonColor = \"FF0000\";\nextra = 7;\n",
    };
    for (const char *text : files) {
        SCOPED_TRACE(text);
        libconfig::Config oracle;
        ASSERT_NO_THROW(oracle.readString(text));
        const auto station = Read(text);
        EXPECT_TRUE(station->StoreRefusal().isEmpty());
        const libconfig::Setting &root = oracle.getRoot();
        // Looking up a missing key in libconfig++ throws, so exists() comes first; an absent text
        // counts as empty, as it does in the station.
        const auto text_of = [&](const char *key) {
            return root.exists(key) ? std::string(root[key].c_str()) : std::string();
        };
        // The caller passes the station's own default as absent, for example 640 for
        // viewportWidth, so both sides agree on a missing key.
        const auto int_of = [&](const char *key, int absent) {
            return root.exists(key) ? int(root[key]) : absent;
        };
        EXPECT_EQ(station->name().toStdString(), text_of("name"));
        EXPECT_EQ(station->style().toStdString(), text_of("style"));
        EXPECT_EQ(station->userName().toStdString(), text_of("userName"));
        EXPECT_EQ(station->zone().toStdString(), text_of("zone"));
        EXPECT_EQ(station->driverID(), int_of("driverID", -1));
        EXPECT_EQ(station->hubID(), int_of("hubID", -1));
        EXPECT_EQ(station->station(), int_of("station", -1));
        EXPECT_EQ(station->viewportWidth(), int_of("viewportWidth", 640));
        EXPECT_EQ(station->webAccess(), int_of("webAccess", 0) != 0);
        // What the station writes back is read by libconfig++ to the same entries.
        libconfig::Config rewritten;
        // Equal lengths show that unknown keys such as extra survive and that no defaults are
        // added; comments are not counted as entries.
        ASSERT_NO_THROW(rewritten.readString(station->StringValue().toStdString()));
        EXPECT_EQ(rewritten.getRoot().getLength(), root.getLength());
    }
}
