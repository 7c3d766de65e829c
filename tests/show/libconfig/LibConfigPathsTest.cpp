// Reading, setting and removing values by comma path.
#include "common/Exception.h"
#include "show/libconfig/Config.h"

#include <gtest/gtest.h>

using LibConfig::Config;
using LibConfig::ConfigPtr;
using LibConfig::Value;

namespace {

// a = 5; b = "x\ty" (escaped); g = { n = 1; }; l = ( 10, { k = 2; } );
class SampleTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The doubled backslash puts the two characters \t into the text, so the parser has to
        // decode the escape itself.
        ASSERT_TRUE(root.AddDataToConfig("a = 5;\nb = \"x\\ty\";\ng = { n = 1; };\nl = ( 10, { k = 2; } );\n"));
    }
    Config root;
};

// Turns a throw into a number that can be compared. It gives 0 when nothing was thrown, and an
// exception of another type passes through and fails the test.
int ErrorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const RuntimeException &error) {
        return error.errorNumber();
    }
    return 0;
}

} // namespace

TEST_F(SampleTree, TypedReadersFollowThePathTable)
{
    EXPECT_EQ(root.GetIntValue("a", 7), 5);
    EXPECT_EQ(root.GetIntValue("missing", 7), 7);
    // A group has no number, so the default comes back, just as for a missing name.
    EXPECT_EQ(root.GetIntValue("g", 7), 7);
    EXPECT_EQ(root.GetStringValue("b", "d"), "x\ty");
    EXPECT_EQ(root.GetStringValue("a", "d"), "5");
    EXPECT_EQ(root.GetStringValue("g", "d"), "d");
    EXPECT_EQ(root.GetIntValue("l,0", 7), 10);
    EXPECT_EQ(root.GetIntValue("l,5", 7), 7);
    EXPECT_EQ(root.GetIntValue("l,x", 7), 7);
    // A group inside a list can be read as a string: the result is its written form with the
    // braces.
    EXPECT_EQ(root.GetStringValue("l,1", "d"), "{\n    k = 2;\n}");
    EXPECT_EQ(root.GetIntValue("l,1,k", 7), 2);
    // Names match regardless of case.
    EXPECT_EQ(root.GetIntValue("G,N", 7), 1);
    // An index is cut to its whole part, so 1.9 selects element 1.
    EXPECT_EQ(root.GetIntValue("l,1.9,k", 7), 2);

    const ConfigPtr element = root.GetConfigValue("l,1");
    ASSERT_TRUE(element);
    EXPECT_EQ(root.GetValue("l,1", true).node(), element) << "the tree's own node, not a copy";
    // The change is made through the pointer and read through the root, which works only if both
    // refer to one node.
    element->SetIntValue("k", 3);
    EXPECT_EQ(root.GetIntValue("l,1,k", 0), 3);
    EXPECT_FALSE(root.GetConfigValue("nothing,here"));

    EXPECT_EQ(ErrorOf([&] { root.GetConfigValue("a"); }), Config::kInvalidCast);
    // An index past the end quietly gives the default, as "l,5" did above, but a negative one
    // throws, whether the call reads, sets or removes.
    EXPECT_EQ(ErrorOf([&] { root.GetIntValue("l,-1", 0); }), Config::kOutOfRange);
    EXPECT_EQ(ErrorOf([&] { root.SetIntValue("l,-1", 0); }), Config::kOutOfRange);
    EXPECT_EQ(ErrorOf([&] { root.RemoveValue("l,-2,k"); }), Config::kOutOfRange);
    // The calls that threw must not have turned the root into a list or changed the length of "l".
    EXPECT_EQ(root.listCount(), 0);
    EXPECT_EQ(root.GetConfigValue("l")->listCount(), 2);
}

TEST(LibConfigValues, NumbersAndBooleansReadTheirLeadingText)
{
    // Only the bare word true, in whatever case, counts as true; 1 and the quoted "true" do not.
    // Numbers are read from the leading part, so "12abc" gives 12, "0x1F" stops at the x and gives
    // 0, and text without a number gives 0. Values out of range are clamped to the type's limits.
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the integer reader must not go
    // through one.
    const struct {
        const char *text;
        qint64 integer;
        double real;
        bool boolean;
    } cases[] = {
        { "true", 0, 0, true },        { "TRUE", 0, 0, true },     { "True", 0, 0, true },
        { "1", 1, 1, false },          { "yes", 0, 0, false },     { "\"true\"", 0, 0, false },
        { "2.9", 2, 2.9, false },      { "-2.9", -2, -2.9, false }, { "12abc", 12, 12, false },
        { "0x1F", 0, 0, false },       { "1e3", 1000, 1000, false }, { "1e-05", 0, 1e-5, false },
        { "inf", 0, 0, false },        { "nan", 0, 0, false },     { ".5", 0, 0.5, false },
        { "1e999", std::numeric_limits<qint64>::max(), std::numeric_limits<double>::max(), false },
        { "-99999999999999999999", std::numeric_limits<qint64>::min(), -1e20, false },
        { "9007199254740993", 9007199254740993LL, 9007199254740992.0, false },
    };
    for (const auto &c : cases) {
        Config root;
        root.SetValue("v", Value(QByteArray(c.text)));
        // The default of -7 matches no row, so a result of 0 proves that the text was read and not
        // replaced by the default.
        EXPECT_EQ(root.GetIntValue("v", -7), c.integer) << c.text;
        EXPECT_DOUBLE_EQ(root.GetDoubleValue("v", -7), c.real) << c.text;
        // The default is the opposite of the expected answer, so falling back to it would fail.
        EXPECT_EQ(root.GetBoolValue("v", !c.boolean), c.boolean) << c.text;
    }
    Config empty;
    EXPECT_TRUE(empty.GetBoolValue("v", true));
    EXPECT_DOUBLE_EQ(empty.GetDoubleValue("v", 1.5), 1.5);
}

TEST(LibConfigValues, StringsComeBackUnchangedThroughTheEscapes)
{
    const QString texts[] = {
        QStringLiteral("plain"),         QStringLiteral("back\\tslash"), QStringLiteral("\\x0A literal"),
        QStringLiteral("quote \" here"), QStringLiteral("tab\there"),    QStringLiteral("cr\rlf\n"),
        QStringLiteral("Grüße ☃"),       QString(),
    };
    for (const QString &text : texts) {
        Config root;
        ASSERT_TRUE(root.SetStringValue("s", text, false));
        EXPECT_EQ(root.GetStringValue("s", "default"), text);
        Config reread;
        // Sends the value through the writer and the parser as well, where a badly escaped quote
        // or line break would end the string early.
        ASSERT_TRUE(reread.AddDataToConfig(root.StringValue(0))) << root.StringValue(0).constData();
        EXPECT_EQ(reread.GetStringValue("s", "default"), text);
    }
    Config root;
    root.SetStringValue("s", "\\\n\r\"\t", false);
    // Line feed and carriage return are written as \x0A and \x0D, while tab, quote and backslash
    // get their short forms.
    EXPECT_EQ(root.GetValue("s", true).text(), "\"\\\\\\x0A\\x0D\\\"\\t\"");
    // Unknown escapes and single quotes stay as they are.
    root.SetValue("u", Value(QByteArray("'a\\qb'")));
    EXPECT_EQ(root.GetStringValue("u", ""), "a\\qb");

    // With true as the last argument an empty text removes the entry, so a second call finds
    // nothing and returns false. With false, further down, the empty string is stored as a pair of
    // quotes.
    EXPECT_TRUE(root.SetStringValue("s", "", true));
    EXPECT_FALSE(root.GetValue("s", true).isText());
    EXPECT_FALSE(root.SetStringValue("s", "", true));
    root.SetStringValue("e", "", false);
    EXPECT_EQ(root.GetValue("e", true).text(), "\"\"");
}

// Every escape libconfig reads, read as libconfig reads it.
TEST(LibConfigValues, EveryLibconfigEscapeIsDecoded)
{
    const struct
    {
        const char *token;
        QByteArray bytes;
    } cases[] = {
        { "\"a\\nb\"", "a\nb" },
        { "\"\\r\\t\\f\"", "\r\t\f" },
        { "\"\\\\ \\\"\"", "\\ \"" },
        { "\"\\x41\\x4a\\x4Ab\"", "AJJb" },
        { "\"\\x0A\\x0d\\x7F\\xff\"", "\n\r\x7F\xFF" },
        { "\"a\\x00b\"", "ab" },
        // Not escapes: the backslash stands for itself.
        { "\"\\q\\b\\v\\0\\/\"", "\\q\\b\\v\\0\\/" },
        { "\"a\\x4\"", "a\\x4" },
        { "\"\\x\\xG1\"", "\\x\\xG1" },
        { "\"end\\\"", "end\\" },
    };
    // \x needs two hex digits, otherwise it stays as text. \x00 decodes to nothing, and the last
    // quote closes the token even after a backslash.
    for (const auto &c : cases)
        EXPECT_EQ(Config::DecodeBytes(c.token), c.bytes) << c.token;
    // Every control character is written so that it reads back; a NUL has no place.
    QByteArray all;
    for (int byte = 1; byte < 256; ++byte)
        all += char(byte);
    const QByteArray written = Config::EncodeBytes(all);
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and fail
    // the comparison.
    for (const char c : written)
        EXPECT_TRUE(uchar(c) >= 0x20) << int(c);
    EXPECT_EQ(Config::DecodeBytes(written), all);
    // The length of 5 carries the NUL into the call, and it is dropped from the result. A form
    // feed is written as \x0C, although \f is understood when reading.
    EXPECT_EQ(Config::EncodeBytes(QByteArray("a\0b\x01\f", 5)), "\"ab\\x01\\x0C\"");
}

TEST(LibConfigValues, SettingBuildsTheGroupsAndListsOnTheWay)
{
    Config root;
    ASSERT_TRUE(root.SetIntValue("a,b,c", 1));
    EXPECT_EQ(root.StringValue(0), "a = {\n    b = {\n        c = 1;\n    };\n};\n");

    Config ports;
    // The number 2 after a name that does not exist yet makes "ports" a list of three, whose first
    // two elements hold nothing.
    ASSERT_TRUE(ports.SetIntValue("ports,2,type", 4));
    const ConfigPtr list = ports.GetConfigValue("ports");
    ASSERT_EQ(list->listCount(), 3);
    EXPECT_TRUE(list->elementAt(0).isNothing());
    EXPECT_TRUE(list->elementAt(1).isNothing());
    EXPECT_EQ(ports.GetIntValue("ports,2,type", 0), 4);
    // A gap that exists reads as empty text, not as the default.
    EXPECT_EQ(ports.GetStringValue("ports,0", "default"), "");

    // Through an existing list the gaps become empty groups.
    ASSERT_TRUE(ports.SetIntValue("ports,4,type", 5));
    EXPECT_TRUE(list->elementAt(3).isNode());

    Config tree;
    ASSERT_TRUE(tree.AddDataToConfig("a = 1; g = { x = 1; }; e = { }; l = ( 1, 2 );"));
    // A plain value on the way is not replaced by a group: the call fails and "a" keeps its 1.
    EXPECT_FALSE(tree.SetValue("a,b", Value("2")));
    EXPECT_EQ(tree.GetIntValue("a", 0), 1);
    EXPECT_FALSE(tree.SetValue("l,x", Value("2")));
    EXPECT_FALSE(tree.SetValue("l,0,x", Value("2")));
    // What a number means depends on the node it meets. In "g", which already has a named entry, 3
    // becomes a name and the list stays empty; the empty group "e" below turns into a list of
    // four.
    ASSERT_TRUE(tree.SetValue("g,3", Value("9")));
    EXPECT_EQ(tree.GetConfigValue("g")->listCount(), 0);
    EXPECT_EQ(tree.GetIntValue("g,3", 0), 9);
    ASSERT_TRUE(tree.SetValue("e,3", Value("9")));
    EXPECT_EQ(tree.GetConfigValue("e")->listCount(), 4);
    ASSERT_TRUE(tree.SetBoolValue("flag", true));
    ASSERT_TRUE(tree.SetDoubleValue("d", 1e20));
    EXPECT_EQ(tree.GetValue("d", true).text(), "1e20");
    EXPECT_EQ(tree.GetDoubleValue("d", 0), 1e20);
    // Infinity is refused, and the earlier value is not at stake here because only the result is
    // checked.
    EXPECT_FALSE(tree.SetDoubleValue("d", std::numeric_limits<double>::infinity()));
    EXPECT_EQ(tree.GetValue("flag", true).text(), "true");
}

TEST(LibConfigValues, AnIndexBeyondTheLimitGrowsNothing)
{
    Config root;
    // The highest index is 65535, giving 65536 elements. The whole path has to be checked before
    // anything is built, otherwise "g,h,99999999999,x" would leave "g" and "h" behind.
    EXPECT_FALSE(root.SetIntValue("l,65536", 1));
    EXPECT_FALSE(root.SetIntValue("l,65536,x", 1));
    EXPECT_FALSE(root.SetIntValue("1e300", 1));
    EXPECT_FALSE(root.SetIntValue("g,h,99999999999,x", 1));
    EXPECT_EQ(root.StringValue(0), "") << "nothing made on the way";
    EXPECT_EQ(root.entryCount(), 0);
    EXPECT_EQ(root.listCount(), 0);

    ASSERT_TRUE(root.SetIntValue("l,65535", 1));
    EXPECT_EQ(root.GetConfigValue("l")->listCount(), 65536);
    EXPECT_FALSE(root.SetIntValue("l,65536,x", 1));
    EXPECT_EQ(root.GetConfigValue("l")->listCount(), 65536);
    // A negative index throws where a too large one returns false, but it too must not leave a
    // half-made "n".
    EXPECT_EQ(ErrorOf([&] { root.SetIntValue("n,-1", 1); }), Config::kOutOfRange);
    EXPECT_FALSE(root.GetValue("n", true).isNode()) << "a refused path leaves nothing behind";
}

TEST(LibConfigValues, RemovingTakesTheFirstMatchOrTheIndexedElement)
{
    Config root;
    ASSERT_TRUE(root.AddDataToConfig("l = ( 1, 2, 3 ); a = 1; a = 2; t = 3; g = { x = 1; };"));
    EXPECT_TRUE(root.RemoveValue("l,0"));
    // The later elements move down, so index 0 now holds the former second element.
    EXPECT_EQ(root.GetIntValue("l,0", 0), 2);
    EXPECT_EQ(root.GetConfigValue("l")->listCount(), 2);
    EXPECT_FALSE(root.RemoveValue("l,7"));
    EXPECT_FALSE(root.RemoveValue("l,7,x"));
    EXPECT_EQ(root.GetConfigValue("l")->listCount(), 2);
    EXPECT_FALSE(root.RemoveValue("t,x"));
    // Of the two entries named "a" only the first goes, so the next read finds the 2.
    EXPECT_TRUE(root.RemoveValue("A"));
    EXPECT_EQ(root.GetIntValue("a", 0), 2);
    EXPECT_TRUE(root.RemoveValue("g,x"));
    EXPECT_FALSE(root.RemoveValue("g,x"));
    // The list still holds 2 and 3; removing index 0 twice takes both because of the shift.
    EXPECT_TRUE(root.RemoveValue("l,0"));
    EXPECT_TRUE(root.RemoveValue("l,0"));
    EXPECT_FALSE(root.GetConfigValue("l")->isList()) << "an emptied list is an empty group";
}
