// Keycap strings read and written as the station panels store them, and a
// label beginning with "%" kept whole.
#include "pickers/keycaps/MVKeycapString.h"

#include <gtest/gtest.h>

namespace {

QString Text(const char *text)
{
    return QString::fromUtf8(text);
}

// A stored string is an optional metadata part between two "%" signs, then the label. Each row
// gives the stored text and what the getters must read from it, with -1 for a number that is not
// there.
TEST(KeycapString, Reading)
{
    struct Case { const char *stored, *metadata, *label; qint64 font, icon, size; int lines; };
    // In "%Font: 1;icon:x;size:2:9%A\nB\n" the key matches in any case and the blank is skipped,
    // so font is 1. An icon that is no number reads 0, and a size with a second colon reads -1.
    // For "icon:7;icon:9" the first entry counts, and "2.9e0" is cut down to 2. A lone "%" with no
    // partner belongs to the label.
    const Case cases[] = {
        { "", "", "", -1, -1, -1, 0 },
        { "Play", "", "Play", -1, -1, -1, 1 },
        { "%font:2;icon:5%Stop", "font:2;icon:5", "Stop", 2, 5, -1, 1 },
        { "%size:3%", "size:3", "", -1, -1, 3, 0 },
        { "%abc", "", "%abc", -1, -1, -1, 1 },
        { "%Font: 1;icon:x;size:2:9%A\nB\n", "Font: 1;icon:x;size:2:9", "A\nB\n", 1, 0, -1, 2 },
        { "%icon:7;icon:9%X", "icon:7;icon:9", "X", -1, 7, -1, 1 },
        { "A\nB\nC\nD", "", "A\nB\nC\nD", -1, -1, -1, 3 },
        { "\n", "", "\n", -1, -1, -1, 0 },
        { "A\n\n\n", "", "A\n\n\n", -1, -1, -1, 1 },
        { "\n\nC", "", "\n\nC", -1, -1, -1, 3 },
        { "%size:2.9e0;font:-3%x", "size:2.9e0;font:-3", "x", -3, -1, 2, 1 },
    };
    for (const Case &c : cases) {
        MVKeycapString keycap;
        keycap.setStr(Text(c.stored));
        EXPECT_EQ(keycap.metadataStr(), Text(c.metadata)) << c.stored;
        EXPECT_EQ(keycap.labelStr(), Text(c.label)) << c.stored;
        EXPECT_EQ(keycap.font(), c.font) << c.stored;
        EXPECT_EQ(keycap.icon(), c.icon) << c.stored;
        EXPECT_EQ(keycap.size(), c.size) << c.stored;
        EXPECT_EQ(keycap.lineCount(), c.lines) << c.stored;
    }
    // The table gives 3 lines for this same text, so lineCount stops there, while line() still
    // reaches the fourth. Numbering starts at 1, and numbers outside the text give an empty
    // string.
    MVKeycapString four;
    four.setStr(Text("A\nB\nC\nD"));
    EXPECT_EQ(four.line(4), QStringLiteral("D"));
    EXPECT_EQ(four.line(5), QString());
    EXPECT_EQ(four.line(0), QString());
}

TEST(KeycapString, Writing)
{
    enum Op { Font, Icon, Size, Label, Metadata };
    // Font, Icon and Size rows use value; Label and Metadata rows use text. The other one is
    // ignored.
    struct Case { const char *before; Op op; qint64 value; const char *text; const char *after; };
    // Setting -1 removes the entry, while 0 is stored as a value. Both "%" signs go with the last
    // entry, unless the label itself begins with "%". A known key is rewritten where it stands,
    // every duplicate with it, and a new one goes at the end.
    const Case cases[] = {
        { "Play", Font, 2, "", "%font:2%Play" },
        { "%font:2%Play", Icon, 7, "", "%font:2;icon:7%Play" },
        { "%font:2;icon:7%Play", Font, -1, "", "%icon:7%Play" },
        { "%icon:7%Play", Icon, -1, "", "Play" },
        { "Play", Size, -1, "", "Play" },
        { "%size:0%Play", Size, -1, "", "Play" },
        { "Play", Size, 0, "", "%size:0%Play" },
        { "%Font: 1;x%Play", Font, 2, "", "%font:2;x%Play" },
        { "%icon:7;icon:9%X", Icon, 3, "", "%icon:3;icon:3%X" },
        { "%size:3%Play", Label, 0, "Stop", "%size:3%Stop" },
        { "%size:3%Play", Metadata, 0, "", "Play" },
        { "%;icon:2%Play", Size, 1, "", "%icon:2;size:1%Play" },
        // A label that begins with "%" is kept whole behind an empty metadata part.
        { "", Label, 0, "%5%off", "%%%5%off" },
        { "%font:1%%5%off", Font, -1, "", "%%%5%off" },
        { "%size:3%Play", Label, 0, "%", "%size:3%%" },
    };
    for (const Case &c : cases) {
        MVKeycapString keycap;
        keycap.setStr(Text(c.before));
        switch (c.op) {
        case Font: keycap.setFont(c.value); break;
        case Icon: keycap.setIcon(c.value); break;
        case Size: keycap.setSize(c.value); break;
        case Label: keycap.setLabelStr(Text(c.text)); break;
        case Metadata: keycap.setMetadataStr(Text(c.text)); break;
        }
        EXPECT_EQ(keycap.str(), Text(c.after)) << c.before << " op " << int(c.op);
    }
    // Stored bare, "%5%off" would read back as metadata "5" and label "off". The empty part in
    // front prevents that.
    MVKeycapString percent;
    percent.setLabelStr(Text("%5%off"));
    EXPECT_EQ(percent.labelStr(), Text("%5%off")) << "the user's label reads back exactly";
    EXPECT_EQ(percent.metadataStr(), QString());
    EXPECT_EQ(percent.size(), -1);
}

} // namespace
