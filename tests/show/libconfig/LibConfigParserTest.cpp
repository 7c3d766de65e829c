// Reading group and list bodies into a tree, and marking a tree whose text
// stopped at an error.
#include "show/libconfig/Config.h"

#include <gtest/gtest.h>

using LibConfig::Config;

namespace {

struct ParseCase
{
    const char *text;
    bool complete;
    const char *written; // the tree afterwards, as the writer gives it
    bool marked = !complete;
};

} // namespace

TEST(LibConfigParser, ReadsTheSyntaxTable)
{
    const ParseCase cases[] = {
        { "", true, "" },
        { "# only a comment\n", true, "" },
        { "a = 1;", true, "a = 1;\n" },
        { "a = 1", false, "" },
        { "a = 1; b 2;", false, "a = 1;\n" },
        { "a : 1;", false, "" },
        { "x = [1, 2];", false, "" },
        { "a = 1; a = 2;", true, "a = 1;\na = 2;\n" },
        { "g = { }; l = ( );", true, "g = {\n};\nl = {\n};\n" },
        { "g = { a = 1 };", false, "" },
        { "l = ( 1, , 2 );", true, "l = (\n    1,\n    {\n    },\n    2\n);\n" },
        { "l = ( , 1 );", true, "l = (\n    {\n    },\n    1\n);\n" },
        { "l = ( 1, 2, );", true, "l = (\n    1,\n    2\n);\n" },
        { "l = ( 1 2 );", true, "l = (\n    1,\n    2\n);\n" },
        { "l = ( # note\n 1 );", true, "l = (\n    1\n);\n" },
        { "l = ( {a = 1}, 2 );", true, "l = {\n};\n", true },
        { "g = { a = 1;", false, "" },
        { "s = \"x\";", true, "s = \"x\";\n" },
        { "\"q n\" = 1;", true, "\"q n\" = 1;\n" },
        { "a = =; b = ,;", true, "a = =;\nb = ,;\n" },
        { "a = 1 # c\n;", false, "" },
        { "a = #x\n;", false, "" },
        { "a = /* x */ 1;", false, "" },
    };
    for (const ParseCase &c : cases) {
        Config root;
        EXPECT_EQ(root.AddDataToConfig(c.text), c.complete) << c.text;
        EXPECT_EQ(root.StringValue(0), QByteArray(c.written)) << c.text;
        EXPECT_EQ(root.isIncomplete(), c.marked) << c.text;
    }
}

TEST(LibConfigParser, MarksWhereReadingStopped)
{
    // Also a list cut short at a bad group, which the list parser itself does not report.
    const struct {
        const char *text;
        bool result;
        qint64 offset;
    } cases[] = {
        { "a = 1; b 2;", false, 9 },
        { "g = { a = 1 };", false, 12 },
        { "p = ( { x = 1; }, { y = 2 }, { z = 3; } );", true, 26 },
        { "a = 1;", true, -1 },
    };
    for (const auto &c : cases) {
        Config root;
        EXPECT_EQ(root.AddDataToConfig(c.text), c.result) << c.text;
        EXPECT_EQ(root.incompleteAt(), c.offset) << c.text;
    }
    Config list;
    list.AddListToConfig("{ a = 1; }, { b }");
    EXPECT_EQ(list.listCount(), 1);
    EXPECT_TRUE(list.isIncomplete());
}

TEST(LibConfigParser, ANameWithAnUnbalancedBracketKeepsTheRestOfTheFile)
{
    Config root;
    ASSERT_TRUE(root.AddDataToConfig("patch = (\n  { fixture = 1; name = \"Wash (left\"; },\n"
                                     "  { fixture = 2; name = \"Spot }\"; }\n);\nafter = 5;\n"));
    EXPECT_EQ(root.GetIntValue("patch,1,fixture", -1), 2);
    EXPECT_EQ(root.GetStringValue("patch,1,name", ""), "Spot }");
    EXPECT_EQ(root.GetIntValue("after", -1), 5);
    EXPECT_FALSE(root.isIncomplete());
}
