/*
 * Converts JSON fixture profiles to LibConfig trees with MakeCFGFromJSON and checks the group
 * written for each DMX slot. The profiles pass through profile(), which parses them, and
 * slotTexts(), which flattens the resulting "channels" list into one line per slot, so that both
 * the values and the order of the entries are compared. Further tests cover profiles that must be
 * refused with an exception, and the codes LookupAttributeType gives for attribute names. The
 * tests share no state.
 */
#include "show/profile/DeviceFixtureProfile.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace GDTFHelpers;

namespace {

// Uses EXPECT because the ASSERT macros need a function returning void. A profile with a JSON
// mistake therefore marks the test as failed and goes on with an empty object.
QJsonObject profile(const char *json)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
    return document.object();
}

// Each slot's group as "name=value" words in the tree's order.
QStringList slotTexts(const LibConfig::ConfigPtr &tree)
{
    QStringList texts;
    // A tree for zero slots has no "channels" entry at all, which gives an empty list here.
    const LibConfig::ConfigPtr channels = tree->GetConfigValue("channels");
    if (!channels)
        return texts;
    for (qint64 i = 0; i < channels->listCount(); ++i) {
        const LibConfig::ConfigPtr group = channels->elementAt(i).node();
        QStringList words;
        // An element without a node gives an empty line instead of being skipped, so later slots
        // keep their index.
        for (qint64 e = 0; group && e < group->entryCount(); ++e)
            words << QString::fromUtf8(group->nameAt(e) + "=" + group->valueAt(e).text());
        texts << words.join(' ');
    }
    return texts;
}

// A profile of one DMX channel entry with a single logical channel.
QString oneChannel(qint64 count, const char *logical)
{
    // The outer array holds the DMX channel entries, the inner one the logical channels of an
    // entry. The count goes in first and is a plain number, so it cannot bring in a marker that
    // the second arg() would replace.
    return QStringLiteral(R"({"channelCount":%1,"channels":[[%2]]})").arg(count).arg(QString::fromUtf8(logical));
}

} // namespace

TEST(DeviceFixtureProfile, SlotsOfOneChannel)
{
    struct Case
    {
        const char *label;
        qint64 count;
        const char *logical;
        QStringList expected;
    };
    // Channel addresses count from 1, and slots no entry addresses get default=0 highlight=0.
    // Two-byte values are split with the high byte on the first address: 32768 is 0x8000, giving
    // 128 and 0; 258 is 0x0102, giving 1 and 2; 513 is 0x0201, giving 2 and 1. Consecutive
    // addresses get flags 2 and 4, addresses apart get none, and snap adds 16, hence 18 and 20.
    // The priority of 192 appears where master is missing or empty. The name comes from the first
    // function, the type from the channel's attribute.
    const Case cases[] = {
        { "8 bit with master", 1,
          R"({"size":1,"channel":1,"attribute":"Dimmer","master":"Grand","highlight":255,"functions":[{"name":"Dimmer"}]})",
          { "attributeName=\"Dimmer\" attributeType=1 highlight=255" } },
        { "16 bit, consecutive", 4,
          R"({"size":2,"channel":[3,4],"attribute":"Pan","default":32768,"functions":[{"name":"Pan"}]})",
          { "default=0 highlight=0", "default=0 highlight=0",
            "attributeName=\"Pan\" attributeType=2 flags=2 priority=192 default=128",
            "flags=4 priority=192 default=0" } },
        { "16 bit with snap", 4,
          R"({"size":2,"channel":[3,4],"attribute":"Pan","snap":true,"default":32768,"functions":[{"name":"Pan"}]})",
          { "default=0 highlight=0", "default=0 highlight=0",
            "attributeName=\"Pan\" attributeType=2 flags=18 priority=192 default=128",
            "flags=20 priority=192 default=0" } },
        { "16 bit, apart", 9,
          R"({"size":2,"channel":[5,9],"attribute":"x","default":258,"highlight":513,"functions":[{}]})",
          { "default=0 highlight=0", "default=0 highlight=0", "default=0 highlight=0", "default=0 highlight=0",
            "priority=192 default=1 highlight=2", "default=0 highlight=0", "default=0 highlight=0",
            "default=0 highlight=0", "priority=192 default=2 highlight=1" } },
        { "24 bit", 3,
          R"({"size":3,"channel":[1,2,3],"attribute":"Tilt","master":"M","snap":"TRUE","default":65536,"functions":[{"name":"T"}]})",
          { "attributeName=\"T\" attributeType=3 flags=18 default=0", "default=0 highlight=0", "default=0 highlight=0" } },
        { "one byte above 255 as it stands", 1,
          R"({"size":1,"channel":1,"attribute":"colorsub_c","master":"","default":300,"functions":[{"name":"C"}]})",
          { "attributeName=\"C\" attributeType=10 priority=192 default=300" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const LibConfig::ConfigPtr tree = MakeCFGFromJSON(profile(oneChannel(c.count, c.logical).toUtf8()));
        EXPECT_EQ(slotTexts(tree), c.expected);
    }
}

TEST(DeviceFixtureProfile, LaterEntriesWinAndOnlyTheFirstLogicalChannelCounts)
{
    // Both entries address slot 1. The first has no master and would carry priority=192; its
    // absence from the result shows that the later entry replaces the whole group and is not
    // merged into it.
    const LibConfig::ConfigPtr tree = MakeCFGFromJSON(profile(R"({"channelCount":1,"channels":[
        [{"size":1,"channel":1,"attribute":"Dimmer","functions":[{"name":"First"}]}],
        [{"size":1,"channel":1,"attribute":"Pan","master":"M","functions":[{"name":"Second"}]},
         {"size":1,"channel":1,"attribute":"Tilt","functions":[{"name":"Ignored"}]}]]})"));
    EXPECT_EQ(slotTexts(tree), QStringList({ "attributeName=\"Second\" attributeType=2" }));
    EXPECT_EQ(tree->StringValue(0), "channels = (\n    {\n        attributeName = \"Second\";\n"
                                    "        attributeType = 2;\n    }\n);\n");

    // An empty object for "channels" is accepted when there are no slots, and so is a missing
    // "channelCount" beside an empty array. Leaving out "channels" itself is an error, as the next
    // test shows.
    const LibConfig::ConfigPtr empty = MakeCFGFromJSON(profile(R"({"channelCount":0,"channels":{}})"));
    EXPECT_EQ(empty->StringValue(0), "");
    EXPECT_EQ(MakeCFGFromJSON(profile(R"({"channels":[]})"))->StringValue(0), "");
}

TEST(DeviceFixtureProfile, ProfilesItCannotConvertAreRefused)
{
    // The first three lack a usable "channels" array or logical channel. The next four lack an
    // address, an attribute or an array of functions. Two-byte channels need an array of two
    // addresses, and each address must be a number from 1 to "channelCount": with a count of 2,
    // [2,3] fails on its second byte. The last two have a negative count and one far too large to
    // build slots for.
    const char *const refused[] = {
        R"({"channelCount":1})",
        R"({"channelCount":1,"channels":[{}]})",
        R"({"channelCount":1,"channels":[[]]})",
        R"({"channelCount":1,"channels":[[{"size":1,"attribute":"A","functions":[{}]}]]})",
        R"({"channelCount":1,"channels":[[{"size":1,"channel":1,"functions":[{}]}]]})",
        R"({"channelCount":1,"channels":[[{"size":1,"channel":1,"attribute":"A"}]]})",
        R"({"channelCount":1,"channels":[[{"size":1,"channel":1,"attribute":"A","functions":{}}]]})",
        R"({"channelCount":2,"channels":[[{"size":2,"channel":1,"attribute":"A","functions":[{}]}]]})",
        R"({"channelCount":2,"channels":[[{"size":2,"channel":[1],"attribute":"A","functions":[{}]}]]})",
        R"({"channelCount":1,"channels":[[{"size":1,"channel":2,"attribute":"A","functions":[{}]}]]})",
        R"({"channelCount":1,"channels":[[{"size":1,"channel":0,"attribute":"A","functions":[{}]}]]})",
        R"({"channelCount":2,"channels":[[{"size":2,"channel":[2,3],"attribute":"A","functions":[{}]}]]})",
        R"({"channelCount":1,"channels":[[{"size":1,"channel":"1","attribute":"A","functions":[{}]}]]})",
        R"({"channelCount":0,"channels":[[{"size":1,"channel":1,"attribute":"A","functions":[{}]}]]})",
        R"({"channelCount":-1,"channels":[]})",
        R"({"channelCount":1e12,"channels":[]})",
    };
    for (const char *json : refused) {
        SCOPED_TRACE(json);
        EXPECT_THROW(MakeCFGFromJSON(profile(json)), std::exception);
    }
}

TEST(DeviceFixtureProfile, AttributeCodes)
{
    struct Case
    {
        const char *name;
        quint8 code;
    };
    // Names match without regard to letter case but must match in full, so the trailing blank in
    // "Dimmer " already gives 0, the code for an unknown name. Several names may share one code:
    // ColorAdd_R, ColorRGB_Red and ColorSub_C all give 10.
    const Case cases[] = {
        { "Dimmer", 1 },       { "dimmer", 1 },        { "Pan", 2 },          { "TILT", 3 },
        { "ColorAdd_R", 10 },  { "ColorRGB_Red", 10 }, { "ColorSub_C", 10 },  { "ColorSub_M", 11 },
        { "ColorSub_Y", 12 },  { "ColorSub_R", 13 },   { "ColorSub_G", 14 },  { "ColorSub_B", 15 },
        { "ColorRGB_Yellow", 15 }, { "ColorAdd_RY", 16 }, { "ColorAdd_RM", 21 }, { "ColorAdd_UV", 25 },
        { "HSB_Hue", 26 },     { "HSB_Quality", 29 },  { "CIE_X", 30 },       { "CIE_Brightness", 32 },
        { "Gobo1", 0 },        { "", 0 },              { "Dimmer ", 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LookupAttributeType(QString::fromUtf8(c.name)), c.code);
    }
}
