// Writing a tree back as text, and what reads back unchanged.
#include "show/libconfig/Config.h"

#include <gtest/gtest.h>

using LibConfig::Config;
using LibConfig::Value;

TEST(LibConfigWriter, LaysOutGroupsListsAndEmptyNodes)
{
    Config root;
    EXPECT_EQ(root.StringValue(0), "");
    root.SetStringValue("s", "abc", false);
    // Missing nodes on a path are created by the kind of the next component: a name makes "g" a
    // group, a number makes "l" a list.
    root.SetIntValue("g,a", 1);
    root.SetIntValue("l,0", 1);
    root.SetIntValue("l,1", 2);
    // An empty node has no entries to show whether it is a list, and is written with braces.
    root.SetValue("e", Value(std::make_shared<Config>()));
    EXPECT_EQ(root.StringValue(0), "s = \"abc\";\n"
                                   "g = {\n    a = 1;\n};\n"
                                   "l = (\n    1,\n    2\n);\n"
                                   "e = {\n};\n");

    Config list;
    list.SetIntValue("p,0,a", 1);
    list.SetIntValue("p,1,b", 2);
    EXPECT_EQ(list.StringValue(0), "p = (\n    {\n        a = 1;\n    },\n    {\n        b = 2;\n    }\n);\n");

    Config gaps;
    // Setting index 2 first leaves 0 and 1 without a value. Each still gets its own line and
    // comma, so that 7 keeps its position.
    gaps.SetIntValue("l,2", 7);
    EXPECT_EQ(gaps.StringValue(0), "l = (\n    ,\n    ,\n    7\n);\n");
    gaps.SetValue("l,3", Value());
    EXPECT_EQ(gaps.StringValue(0), "l = (\n    ,\n    ,\n    7,\n    \n);\n");
}

TEST(LibConfigWriter, WrittenTextReadsBackEntryForEntry)
{
    const QByteArray text = "show = { name = \"Gala (left\"; version = 3; };\n"
                            "dmx = { universeCount = 2; universes = ( { channels = 512; name = \"A}\"; },"
                            " { channels = 170; } ); };\n"
                            "dup = 1; dup = 2; words = ( a, b.c, -1.5 ); # dropped\n";
    // The first reading may normalise layout and drop the comment, so the check for unchanged text
    // compares the first written text with the second.
    Config first;
    ASSERT_TRUE(first.AddDataToConfig(text));
    const QByteArray written = first.StringValue(0);
    Config second;
    ASSERT_TRUE(second.AddDataToConfig(written));
    EXPECT_EQ(second.StringValue(0), written);
    EXPECT_EQ(second.GetStringValue("dmx,universes,0,name", ""), "A}");
    // Five entries are show, dmx, both dup entries and words; the repeated name is kept.
    EXPECT_EQ(second.entryCount(), 5);
    EXPECT_FALSE(written.contains("dropped"));
}
