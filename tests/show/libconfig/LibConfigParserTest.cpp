// Reading group and list bodies into a tree, and marking a tree whose text
// stopped at an error.
#include "show/libconfig/Config.h"

#include <gtest/gtest.h>

using LibConfig::Config;

namespace {

struct ParseCase
{
    QByteArray text;
    bool complete;
    QByteArray written; // the tree afterwards, as the writer gives it
    bool marked = !complete;
};

// levels pairs of brackets around inner.
QByteArray Nested(const QByteArray &open, const QByteArray &close, int levels, const QByteArray &inner = {})
{
    return open.repeated(levels) + inner + close.repeated(levels);
}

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
        // Adjacent strings are one, comments between them too; each keeps its own escapes.
        { "s = \"a\" \"b\";", true, "s = \"ab\";\n" },
        { "s = \"a\"\n /* c */ \"b\" # d\n \"c\";", true, "s = \"abc\";\n" },
        { "s = \"x\\x4\" \"1\";", true, "s = \"x\\\\x41\";\n" },
        { "s = \"\\t\" \"\\x0a\";", true, "s = \"\\t\\x0A\";\n" },
        { "l = ( \"a\" \"b\", \"c\" );", true, "l = (\n    \"ab\",\n    \"c\"\n);\n" },
        { "s = \"a\" 1;", false, "" },
        // A string that its line ends before it closes makes the file unreadable.
        { "s = \"/* 1.5'\\\";", false, "" },
        { "a = 1; s = \"open\n; b = 2;", false, "a = 1;\n" },
        { "a = 1; s = \"a\" \"open\n; b = 2;", false, "a = 1;\n" },
        { "g = { s = \"a}; }; after = 1;", false, "" },
        { "\"open = 1;", false, "" },
        { "l = ( 1, \"open\n, 2 );", true, "l = (\n    1\n);\n", true },
        // Nesting past the bound stops the read there: nothing after it is taken.
        { "x = { y = " + Nested("(", ")", 10000) + "; }; after = 1;", false, "" },
        { "x = " + Nested("{ y = ", "; }", 10000, "1") + "; after = 1;", false, "" },
        { "a = 1; l = ( 2, " + Nested("( { y = ", "; } )", 5000) + ", 3 ); after = 1;", false,
          "a = 1;\nl = (\n    2,\n    {\n    }\n);\n" },
    };
    for (const ParseCase &c : cases) {
        Config root;
        const std::string shown = c.text.left(80).toStdString();
        EXPECT_EQ(root.AddDataToConfig(c.text), c.complete) << shown;
        EXPECT_EQ(root.StringValue(0), c.written) << shown;
        EXPECT_EQ(root.isIncomplete(), c.marked) << shown;
    }
}

TEST(LibConfigParser, MarksWhereReadingStopped)
{
    // Also a list cut short at a bad group, which the list parser itself does not report.
    const struct {
        QByteArray text;
        bool result;
        qint64 offset;
    } cases[] = {
        { "a = 1; b 2;", false, 9 },
        // The deepest level read, and the bracket one past it.
        { "x = " + Nested("(", ")", Config::kMaxDepth) + ";", true, -1 },
        { "x = " + Nested("(", ")", Config::kMaxDepth + 1) + ";", false, 4 + Config::kMaxDepth },
        // An empty slot there would be written back as a group one level deeper.
        { "x = " + Nested("(", ")", Config::kMaxDepth, ", 1") + ";", false, 4 + Config::kMaxDepth },
        { "x = " + Nested("(", ")", Config::kMaxDepth, "1, 2") + ";", true, -1 },
        { "x = " + Nested("{ y = ", "; }", Config::kMaxDepth + 1, "1") + ";", false, 4 + 6 * Config::kMaxDepth },
        { "g = { a = 1 };", false, 12 },
        { "p = ( { x = 1; }, { y = 2 }, { z = 3; } );", true, 26 },
        { "a = 1;", true, -1 },
    };
    for (const auto &c : cases) {
        Config root;
        EXPECT_EQ(root.AddDataToConfig(c.text), c.result) << c.text.left(80).toStdString();
        EXPECT_EQ(root.incompleteAt(), c.offset) << c.text.left(80).toStdString();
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
