// The appearance follows the palette, flips once per change, and can be pinned;
// the program's dark palette, and the palette following a chosen appearance.
#include "common/colors/Appearance.h"
#include "ScopedEnvironment.h"
#include "TestSupport.h"

#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The palette and the Appearance instance are shared by the whole process, so what a test changes
// here would leak into the next one. The fixture saves the palette before each test and afterwards
// puts it back, with no pin, no desktop scheme and a palette that does not follow.
class PaletteAppearance : public ::testing::Test
{
protected:
    void SetUp() override { mOriginal = QGuiApplication::palette(); }
    void TearDown() override
    {
        QGuiApplication::setPalette(mOriginal);
        Appearance::instance().setOverride(Appearance::Mode::FollowPalette);
        Appearance::instance().setDesktopScheme(Appearance::Scheme::None);
        Appearance::instance().setPaletteFollows(false);
    }
    // Works on a copy of the current palette and replaces the window colour in all colour groups,
    // leaving the other roles alone. The window colour is what these tests use to make the palette
    // light or dark.
    static void setWindowColour(const QColor &colour)
    {
        QPalette palette = QGuiApplication::palette();
        palette.setColor(QPalette::Window, colour);
        QGuiApplication::setPalette(palette);
    }
    QPalette mOriginal;
};

} // namespace

TEST_F(PaletteAppearance, DarkPaletteFlipsOnce)
{
    // Starts from a known light state before the spy is attached, so the counts below do not
    // depend on the palette of the machine.
    setWindowColour(QColor(240, 240, 240));
    ASSERT_FALSE(Appearance::IsDark());
    QSignalSpy flips(&Appearance::instance(), &Appearance::changed);

    setWindowColour(QColor(40, 40, 40));
    // The count is read right after the palette is set, with no event loop run in between, so the
    // signal has to arrive during that call. Its argument is the new state, true for dark.
    ASSERT_EQ(flips.count(), 1);
    EXPECT_TRUE(flips.at(0).at(0).toBool());
    EXPECT_TRUE(Appearance::IsDark());

    // Another dark palette is no flip.
    setWindowColour(QColor(60, 50, 50));
    // The lightness is the mean of the largest and smallest channel, here (60 + 50) / 2 = 55,
    // which is still below 128.
    EXPECT_EQ(flips.count(), 1);

    // Lightness 128 is light, 127 dark.
    setWindowColour(QColor(128, 128, 128));
    EXPECT_EQ(flips.count(), 2);
    EXPECT_FALSE(Appearance::IsDark());
    setWindowColour(QColor(127, 127, 127));
    EXPECT_EQ(flips.count(), 3);
    EXPECT_TRUE(Appearance::IsDark());
}

TEST_F(PaletteAppearance, OverrideWinsOverThePalette)
{
    setWindowColour(QColor(240, 240, 240));
    QSignalSpy flips(&Appearance::instance(), &Appearance::changed);
    Appearance::instance().setOverride(Appearance::Mode::Dark);
    EXPECT_TRUE(Appearance::IsDark());
    setWindowColour(QColor(250, 250, 250));
    EXPECT_TRUE(Appearance::IsDark());
    // Dropping the pin falls back to the palette, which is light at 250. That is the second flip;
    // the first was the pin itself, and the palette change in between made none.
    Appearance::instance().setOverride(Appearance::Mode::FollowPalette);
    EXPECT_FALSE(Appearance::IsDark());
    EXPECT_EQ(flips.count(), 2);
}

TEST_F(PaletteAppearance, TheEnvironmentPinsTheAppearanceAtStart)
{
    struct Case
    {
        const char *value;
        QColor window;
        Appearance::Mode mode;
        bool dark;
    };
    // The value is matched without regard to case or surrounding white space. An unknown word such
    // as "dim" pins nothing, so its row is dark only because the window is 40. The pinned rows
    // start with a window of the opposite lightness, so their result cannot come from the palette.
    const Case cases[] = {
        { "dark", QColor(240, 240, 240), Appearance::Mode::Dark, true },
        { " Light\n", QColor(40, 40, 40), Appearance::Mode::Light, false },
        { "DARK", QColor(240, 240, 240), Appearance::Mode::Dark, true },
        { "dim", QColor(40, 40, 40), Appearance::Mode::FollowPalette, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        setWindowColour(c.window);
        // The next use makes a fresh instance, which reads the environment.
        delete &Appearance::instance();
        // Has to be in place before the next call to instance(), because the value is read when
        // the instance is made.
        const ScopedEnvironmentVariable appearance("OV_APPEARANCE", c.value);
        EXPECT_EQ(Appearance::instance().override(), c.mode);
        EXPECT_EQ(Appearance::IsDark(), c.dark);
        // Unpinned rows are left out, as there a new window colour is meant to change the
        // appearance.
        if (c.mode != Appearance::Mode::FollowPalette) {
            setWindowColour(c.dark ? QColor(250, 250, 250) : QColor(20, 20, 20));
            EXPECT_EQ(Appearance::IsDark(), c.dark) << "a palette change keeps the pinned one";
        }
    }
    // Drops the instance made under the last row's variable, so that the next use builds one
    // outside that scope.
    delete &Appearance::instance();
}

TEST(DarkPalette, DisabledTextsLoseContrastAgainstWhatTheyAreDrawnOn)
{
    const QPalette dark = Appearance::DarkPalette();
    // Each text role is paired with the background role it is drawn on, since contrast only means
    // something between the two.
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
        { QPalette::WindowText, QPalette::Window },
        { QPalette::Text, QPalette::Base },
        { QPalette::ButtonText, QPalette::Button },
    };
    for (const auto &[text, ground] : pairs) {
        SCOPED_TRACE(int(text));
        const double enabled = TestSupport::contrastRatio(dark.color(QPalette::Active, text), dark.color(QPalette::Active, ground));
        const double disabled
            = TestSupport::contrastRatio(dark.color(QPalette::Disabled, text), dark.color(QPalette::Disabled, ground));
        EXPECT_GT(enabled, 7.0);
        // The limits work together: with an enabled ratio of 12, the disabled one has to lie
        // between 1.5 and 6, visibly weaker but not gone.
        EXPECT_LT(disabled, enabled * 0.5);
        EXPECT_GT(disabled, 1.5) << "still legible";
        // A window that loses the focus keeps its text colours; only disabling dims them.
        EXPECT_EQ(dark.color(QPalette::Inactive, text), dark.color(QPalette::Active, text));
    }
    // Every group has the dark selection and links, not the light defaults.
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        EXPECT_LT(dark.color(group, QPalette::Window).lightness(), 128);
        EXPECT_LT(dark.color(group, QPalette::Base).lightness(), 128);
        EXPECT_EQ(dark.color(group, QPalette::Link), dark.color(QPalette::Active, QPalette::Link));
    }
    EXPECT_NE(dark.color(QPalette::Highlight), QPalette().color(QPalette::Highlight));
}

TEST(DarkPalette, PlaceholderTextIsReadableOnAFieldAndFainterThanText)
{
    const QPalette dark = Appearance::DarkPalette();
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        SCOPED_TRACE(int(group));
        const QColor base = dark.color(group, QPalette::Base);
        const QColor placeholder = dark.color(group, QPalette::PlaceholderText);
        // As drawn: blended over the field's background.
        const double a = placeholder.alphaF();
        // A placeholder may be translucent, so its own colour says little about contrast. Each
        // channel is weighted by the alpha: a channel of 200 at alpha 0.5 over a base of 40 is
        // seen as 120.
        const QColor shown = QColor::fromRgbF(float(placeholder.redF() * a + base.redF() * (1 - a)),
                                              float(placeholder.greenF() * a + base.greenF() * (1 - a)),
                                              float(placeholder.blueF() * a + base.blueF() * (1 - a)));
        EXPECT_GE(TestSupport::contrastRatio(shown, base), 4.5);
        EXPECT_LT(TestSupport::contrastRatio(shown, base), TestSupport::contrastRatio(dark.color(group, QPalette::Text), base));
    }
}

TEST_F(PaletteAppearance, AChosenDarkAppearanceBringsTheDarkPalette)
{
    setWindowColour(QColor(240, 240, 240));
    // Taken after the window colour is set, because this exact palette has to come back after
    // every row.
    const QPalette light = QGuiApplication::palette();
    const QPalette dark = Appearance::DarkPalette();
    struct Case
    {
        const char *name;
        bool follows;
        Appearance::Mode mode;
        Appearance::Scheme desktop;
        bool dark;
        bool darkPalette;
    };
    // The order of precedence is the pin, then the desktop's scheme, then the palette. The two
    // expected flags differ only in the last row, where the appearance is dark while the palette
    // stays light because it does not follow.
    const Case cases[] = {
        { "pinned dark", true, Appearance::Mode::Dark, Appearance::Scheme::None, true, true },
        { "the desktop's dark", true, Appearance::Mode::FollowPalette, Appearance::Scheme::Dark, true, true },
        { "pinned light over the desktop's dark", true, Appearance::Mode::Light, Appearance::Scheme::Dark, false, false },
        { "pinned dark over the desktop's light", true, Appearance::Mode::Dark, Appearance::Scheme::Light, true, true },
        { "the desktop's light", true, Appearance::Mode::FollowPalette, Appearance::Scheme::Light, false, false },
        { "nothing chosen", true, Appearance::Mode::FollowPalette, Appearance::Scheme::None, false, false },
        // Tests pin the appearance without the palette.
        { "pinned dark, palette left alone", false, Appearance::Mode::Dark, Appearance::Scheme::None, true, false },
    };
    Appearance &appearance = Appearance::instance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        appearance.setPaletteFollows(c.follows);
        appearance.setOverride(c.mode);
        appearance.setDesktopScheme(c.desktop);
        EXPECT_EQ(Appearance::IsDark(), c.dark);
        // Comparing the equality with a flag covers both directions: the dark palette has to be
        // there when expected and absent otherwise.
        EXPECT_EQ(QGuiApplication::palette() == dark, c.darkPalette);
        // Back to nothing chosen: the palette from before returns.
        appearance.setOverride(Appearance::Mode::FollowPalette);
        appearance.setDesktopScheme(Appearance::Scheme::None);
        appearance.setPaletteFollows(false);
        EXPECT_FALSE(Appearance::IsDark());
        EXPECT_EQ(QGuiApplication::palette(), light);
    }
}
