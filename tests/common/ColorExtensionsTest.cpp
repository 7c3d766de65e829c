// Interface colours in both appearances, web colour texts, blends and swatches.
#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"

#include <QGuiApplication>
#include <QPalette>
#include <functional>
#include <gtest/gtest.h>

using namespace ColorExtensions;

namespace {

// The HexRgb name leaves the alpha out, so it is appended as a decimal number and a wrong opacity
// fails the comparison too. An opaque QColor(255, 128, 0) becomes "#FF8000 255".
QString Hex(const QColor &c)
{
    return QStringLiteral("%1 %2").arg(c.name(QColor::HexRgb).toUpper()).arg(c.alpha());
}

// Pins set by a test live in the shared Appearance instance, so they are released after each test;
// otherwise later tests would run in the last pinned appearance.
class ColorInAppearance : public ::testing::Test
{
protected:
    void TearDown() override { Appearance::instance().setOverride(Appearance::Mode::FollowPalette); }
    void pin(bool dark)
    {
        Appearance::instance().setOverride(dark ? Appearance::Mode::Dark : Appearance::Mode::Light);
    }
};

} // namespace

TEST_F(ColorInAppearance, TableValuesByIndexAndAppearance)
{
    // Read once, before anything is pinned. The loop at the end compares both appearances with it,
    // so those indices must give the palette's window text, and a pin alone must not alter it.
    const QString text = QGuiApplication::palette().color(QPalette::WindowText).name().toUpper() + " 255";
    struct Case
    {
        qint64 index;
        const char *light;
        const char *dark;
    };
    // Indices outside the table, -1 and 1000, give the same orange as 50 instead of failing. Some
    // entries, such as 35 and 49, are the same in both appearances.
    const Case cases[] = {
        { 0, "#FFFFFF 255", "#FFFFFF 255" },   { 5, "#E0E0E0 255", "#3C3C3C 255" },
        { 19, "#FFFF55 255", "#FFFF54 255" },  { 25, "#E5E7E8 255", "#2B2C2E 255" },
        { 35, "#0000FF 255", "#0000FF 255" },  { 40, "#C8001A 255", "#FF7A72 255" },
        { 49, "#3279F6 255", "#3279F6 255" },  { 50, "#FF8000 255", "#FF8000 255" },
        { -1, "#FF8000 255", "#FF8000 255" },  { 1000, "#FF8000 255", "#FF8000 255" },
    };
    for (const Case &c : cases) {
        pin(false);
        EXPECT_EQ(Hex(UIColor(c.index)), QString::fromLatin1(c.light)) << c.index;
        pin(true);
        EXPECT_EQ(Hex(UIColor(c.index)), QString::fromLatin1(c.dark)) << c.index;
    }
    for (qint64 index : { 22, 33, 45 }) {
        pin(false);
        EXPECT_EQ(Hex(UIColor(index)), text) << index;
        pin(true);
        EXPECT_EQ(Hex(UIColor(index)), text) << index;
    }
}

// The tones follow the appearance, and the dark ones read at 4.5:1 on the
// source list's dark grounds (its window active: 29, inactive: 43).
TEST_F(ColorInAppearance, TonesFollowTheAppearanceAndTheDarkOnesReadOnTheDarkLists)
{
    const struct
    {
        Tone tone;
        const char *name;
        const char *light;
    } tones[] = { { Tone::SectionHeading, "heading", "#515F6E 255" },
                  { Tone::SectionAction, "action", "#5B5D69 255" },
                  { Tone::Warning, "warning", "#A05000 255" } };
    for (const auto &t : tones) {
        pin(false);
        EXPECT_EQ(Hex(ToneColor(t.tone)), QString::fromLatin1(t.light)) << t.name;
        // The form without a flag uses the current appearance, so under each pin it has to agree
        // with the form that names the appearance.
        EXPECT_EQ(ToneColor(t.tone), ToneColor(t.tone, false)) << t.name;
        pin(true);
        EXPECT_EQ(ToneColor(t.tone), ToneColor(t.tone, true)) << t.name;
        // The dark tones have no fixed values in the table above; they are held to the contrast
        // limit instead, so they can be retuned as long as they stay readable.
        for (const qint64 ground : { 29, 43 })
            EXPECT_GE(ContrastRatio(ToneColor(t.tone, true), UIColor(ground, true)), 4.5)
                << t.name << " on " << ground;
    }
    // Both read on the light lists too (36 active, 29 inactive).
    for (const auto &t : tones)
        for (const qint64 ground : { 36, 29 })
            EXPECT_GE(ContrastRatio(ToneColor(t.tone, false), UIColor(ground, false)), 4.5)
                << t.name << " on " << ground;
}

// The texts the table gives for the page, secondary (28), red (40), the
// warning's orange and an edited caption's blue, read at 4.5:1 on every ground of their appearance they
// stand on: the program's window, the window background (48), controls (2),
// alternating rows (1) and text backgrounds (44).
TEST(ColorExtensions, PageTextsReadOnEveryGroundOfTheirAppearance)
{
    // No appearance is pinned in this test: the light window comes from the running palette, the
    // dark one from DarkPalette(), and all table colours are asked for with an explicit flag. It
    // therefore relies on the running palette being light.
    const QColor lightWindow = QGuiApplication::palette().color(QPalette::Window);
    const QColor darkWindow = Appearance::DarkPalette().color(QPalette::Window);
    const struct
    {
        const char *name;
        // A function rather than a colour, because each text has a different ink per appearance
        // and is looked up inside the loop.
        std::function<QColor(bool dark)> ink;
    } texts[] = { { "secondary (28)", [](bool dark) { return UIColor(28, dark); } },
                  { "red (40)", [](bool dark) { return UIColor(40, dark); } },
                  { "warning", [](bool dark) { return ToneColor(Tone::Warning, dark); } },
                  { "edited", [](bool dark) { return ToneColor(Tone::Edited, dark); } } };
    // Two appearances, four texts and five grounds make 40 checks, so a changed ink or ground
    // colour can fail far from where it was edited.
    for (const bool dark : { false, true })
        for (const auto &text : texts) {
            const QColor ink = text.ink(dark);
            EXPECT_GE(ContrastRatio(ink, dark ? darkWindow : lightWindow), 4.5)
                << text.name << (dark ? " dark" : " light") << " on the window";
            for (const qint64 ground : { 48, 2, 1, 44 })
                EXPECT_GE(ContrastRatio(ink, UIColor(ground, dark)), 4.5)
                    << text.name << (dark ? " dark" : " light") << " on " << ground;
        }
}

TEST(ColorExtensions, MakeWebColor)
{
    // Takes transparency, the reverse of alpha: 64 gives an alpha of 191, which is written as .75.
    const auto transparent = [](int r, int g, int b, int transparency) { return QColor(r, g, b, 255 - transparency); };
    EXPECT_EQ(MakeWebColor(QColor(0x80, 0x80, 0x80), false), "#808080");
    EXPECT_EQ(MakeWebColor(QColor(0x80, 0x80, 0x80), true), "#808080");
    EXPECT_EQ(MakeWebColor(QColor(0x2A, 0x66, 0xD3)), "#2A66D3");
    // With false there is no rgba() form, so the alpha is folded into the channels as if over
    // black: 200 * 127 / 255 = 99.6, cut to 99, which is hex 63.
    EXPECT_EQ(MakeWebColor(transparent(200, 200, 200, 128), false), "#636363");
    EXPECT_EQ(MakeWebColor(transparent(128, 128, 128, 128), true), "rgba(128,128,128,.5)");
    EXPECT_EQ(MakeWebColor(transparent(1, 2, 3, 64), true), "rgba(1,2,3,.75)");
    EXPECT_EQ(MakeWebColor(transparent(1, 2, 3, 255), true), "rgba(1,2,3,0)");
}

TEST(ColorExtensions, WebColor)
{
    // Three or six hex digits are accepted, with at most one leading #, and three are doubled, so
    // #abc becomes #AABBCC. Anything else gives opaque black. "#+12345" and " 12345" have the
    // right length and guard against a number parser that would accept a sign or a space.
    const struct
    {
        const char *text;
        const char *colour;
    } cases[] = {
        { "#fff", "#FFFFFF 255" },    { "fff", "#FFFFFF 255" },     { "#ffffff", "#FFFFFF 255" },
        { "#2A66d3", "#2A66D3 255" }, { "2a66d3", "#2A66D3 255" },  { "#abc", "#AABBCC 255" },
        { "#ffff", "#000000 255" },   { "", "#000000 255" },        { "#", "#000000 255" },
        { "#ggg", "#000000 255" },    { "#+12345", "#000000 255" }, { " 12345", "#000000 255" },
        { "##fff", "#000000 255" },   { "#ff00ff00", "#000000 255" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(Hex(WebColor(QString::fromLatin1(c.text))), QString::fromLatin1(c.colour)) << c.text;
}

TEST(ColorExtensions, MixIsOpaqueAndTruncates)
{
    // The alphas of 100 and 50 are there to show that they do not reach the result, which is
    // opaque even at the ends 0 and 1.
    const QColor a(10, 20, 30, 100);
    const QColor b(200, 100, 0, 50);
    EXPECT_EQ(Hex(Mix(a, b, 0)), "#0A141E 255");
    EXPECT_EQ(Hex(Mix(a, b, 1)), "#C86400 255");
    EXPECT_EQ(Hex(Mix(a, b, 0.5)), "#693C0F 255");
    // 255 * 0.3 is 76.5 and is cut to 76, hex 4C; rounding up would give 4D.
    EXPECT_EQ(Hex(Mix(QColor(0, 0, 0), QColor(255, 255, 255), 0.3)), "#4C4C4C 255");
    EXPECT_EQ(Hex(CorrectSRGB(a)), Hex(a));
}

TEST(ColorExtensions, FixtureSwatches)
{
    // Swatches show the hue at full strength, so levels of 10 and 255 give the same red.
    EXPECT_EQ(Hex(RGBAToColor(10, 0, 0, 0)), "#FF0000 255");
    EXPECT_EQ(Hex(RGBAToColor(255, 0, 0, 0)), "#FF0000 255");
    // The fourth value is a light of its own and not an opacity: alone it gives orange, and the
    // result stays opaque.
    EXPECT_EQ(Hex(RGBAToColor(0, 0, 0, 255)), "#FF7F00 255");
    EXPECT_EQ(Hex(RGBWToColor(0, 0, 0, 201)), "#FFFFFF 255");
    EXPECT_EQ(Hex(RGBWToColor(0, 0, 0, 200)), "#FEFEFE 255");
    // Red and the fourth light add up to about 510 red and 127 green; scaled so that red is 255,
    // green comes to 63, hex 3F.
    EXPECT_EQ(Hex(RGBAWToColor(255, 0, 0, 255, 0)), "#FF3F00 255");
    // Scaling 100 up to full lands just under 255 and is cut to 254, so FE is the expected value
    // here.
    EXPECT_EQ(Hex(RGBAToColor(100, 0, 0, 0)), "#FE0000 255");
    // Nothing lit: the swatch is black rather than a division by zero.
    EXPECT_EQ(Hex(RGBAToColor(0, 0, 0, 0)), "#000000 255");
    EXPECT_EQ(Hex(RGBAWToColor(0, 0, 0, 0, 0)), "#000000 255");
    EXPECT_EQ(Hex(RGBWToColor(0, 0, 0, 0)), "#000000 255");
}
