// The appearance follows the palette, flips once per change, and can be pinned.
#include "common/colors/Appearance.h"

#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class PaletteAppearance : public ::testing::Test
{
protected:
    void SetUp() override { mOriginal = QGuiApplication::palette(); }
    void TearDown() override
    {
        QGuiApplication::setPalette(mOriginal);
        Appearance::instance().setOverride(Appearance::Mode::FollowPalette);
    }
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
    setWindowColour(QColor(240, 240, 240));
    ASSERT_FALSE(Appearance::IsDark());
    QSignalSpy flips(&Appearance::instance(), &Appearance::changed);

    setWindowColour(QColor(40, 40, 40));
    ASSERT_EQ(flips.count(), 1);
    EXPECT_TRUE(flips.at(0).at(0).toBool());
    EXPECT_TRUE(Appearance::IsDark());

    // Another dark palette is no flip.
    setWindowColour(QColor(60, 50, 50));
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
        qputenv("OV_APPEARANCE", c.value);
        EXPECT_EQ(Appearance::instance().override(), c.mode);
        EXPECT_EQ(Appearance::IsDark(), c.dark);
        if (c.mode != Appearance::Mode::FollowPalette) {
            setWindowColour(c.dark ? QColor(250, 250, 250) : QColor(20, 20, 20));
            EXPECT_EQ(Appearance::IsDark(), c.dark) << "a palette change keeps the pinned one";
        }
    }
    qunsetenv("OV_APPEARANCE");
    delete &Appearance::instance();
}
