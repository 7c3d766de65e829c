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
