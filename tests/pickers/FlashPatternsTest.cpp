// Indicator colours' flash patterns: the steps each pattern lights, the byte
// a colour carries, its replacement and the pictures.
#include "TestSupport.h"
#include "common/values/Colors.h"
#include "controls/drawing/FlashPatterns.h"
#include "controls/drawing/Pictures.h"

#include <gtest/gtest.h>

namespace {

// Colours are built from their parts, never from a written-down word.
QColor Indicator(quint8 pattern, int red, int green, int blue)
{
    // Goes through WithPattern so that the tests depend on no particular byte layout when they
    // build a colour.
    return FlashPatterns::WithPattern(QColor(red, green, blue), pattern);
}

TEST(FlashPatterns, StepsLabelsAndMasks)
{
    // The mask is read from its highest bit down, one bit per step: 0xE4 is 11100100, which gives
    // "XXX..X..". Numbers above 15, here 20 and 255, have no label and stay lit throughout.
    struct Case { quint8 pattern; const char *label; quint8 mask; const char *steps; };
    const Case cases[] = {
        { 0, "None", 0xFF, "XXXXXXXX" },      { 1, "Slow", 0xF0, "XXXX...." },
        { 2, "Medium", 0xCC, "XX..XX.." },    { 3, "Fast", 0xAA, "X.X.X.X." },
        { 4, "Short", 0xC0, "XX......" },     { 5, "Long", 0xFC, "XXXXXX.." },
        { 6, "Pulse", 0x80, "X......." },     { 7, "Double", 0xA0, "X.X....." },
        { 8, "Triple", 0xA8, "X.X.X..." },    { 9, "Slow Wink", 0x7F, ".XXXXXXX" },
        { 10, "Fast Wink", 0x77, ".XXX.XXX" }, { 11, "Long/Short", 0xE4, "XXX..X.." },
        { 12, "Slow 2", 0x0F, "....XXXX" },   { 13, "Medium 2", 0x33, "..XX..XX" },
        { 14, "Fast 2", 0x55, ".X.X.X.X" },   { 15, "Double 2", 0x0A, "....X.X." },
        { 20, "", 0xFF, "XXXXXXXX" },         { 255, "", 0xFF, "XXXXXXXX" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FlashPatterns::Label(c.pattern), QLatin1String(c.label)) << int(c.pattern);
        EXPECT_EQ(FlashPatterns::Mask(c.pattern), c.mask) << int(c.pattern);
        const QColor color = Indicator(c.pattern, 10, 20, 30);
        EXPECT_EQ(FlashPatterns::PatternOf(color), c.pattern);
        QString steps;
        // The expected strings are eight characters long, so this comparison also fixes the number
        // of phases.
        for (int step = 0; step < FlashPatterns::kPhases; ++step)
            steps += FlashPatterns::IsLit(color, step) ? u'X' : u'.';
        EXPECT_EQ(steps, QLatin1String(c.steps)) << int(c.pattern);
        const QString picture = FlashPatterns::PictureName(c.pattern);
        // Patterns 0 to 15 have a picture, and the name is empty beyond that.
        EXPECT_EQ(picture.isEmpty(), c.pattern > 15);
        if (!picture.isEmpty()) {
            EXPECT_TRUE(Pictures::Exists(picture)) << picture.toStdString();
            EXPECT_FALSE(Pictures::FileFor(picture, true).isEmpty());
            EXPECT_NE(Pictures::FileFor(picture, true), Pictures::FileFor(picture, false)) << "a dark twin";
        }
    }
}

TEST(FlashPatterns, ReplacingThePatternKeepsTheColour)
{
    const QColor slowRed = Indicator(1, 255, 0, 0);
    // The alpha goes from 254 for pattern 1 to 248 for pattern 7, while the red stays as it was.
    const QColor doubled = FlashPatterns::WithPattern(slowRed, 7);
    EXPECT_EQ(FlashPatterns::PatternOf(doubled), 7);
    // rgb() reports an opaque alpha whatever the colour holds, so this compares the colour parts
    // alone.
    EXPECT_EQ(doubled.rgb(), QColor(255, 0, 0).rgb());
    // The byte is the stored transparency: 255 minus the alpha.
    EXPECT_EQ(doubled.alpha(), 255 - 7);
    // In the packed word the top byte is the pattern itself, 7, and not the alpha of 248.
    EXPECT_EQ(Colors::ColorToUInt32(doubled) >> 24, 7u);
    // A pattern of 255 means alpha 0, so the default is fully transparent black, and by the table
    // above it counts as steadily lit.
    EXPECT_EQ(FlashPatterns::PatternOf(FlashPatterns::DefaultColor()), 255);
    // The mask removes the opaque alpha byte that rgb() puts on top.
    EXPECT_EQ(FlashPatterns::DefaultColor().rgb() & 0xFFFFFF, 0u);
}

} // namespace
