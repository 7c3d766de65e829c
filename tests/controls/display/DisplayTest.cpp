/*
 * Checks display widgets and the web viewer's text helpers through the values they return, such as
 * line positions, slices and warning texts, with no pixels compared. Tests that measure text
 * install the test font before building their widgets. The warning test takes over the shared
 * BlinkClock, steps it by hand and gives it back at the end.
 */
#include "controls/display/HeadingLabel.h"
#include "controls/display/RoundedPlacard.h"
#include "controls/display/StatusBubbleControl.h"
#include "controls/display/SuperSeparator.h"
#include "controls/display/WarningIconCanvas.h"
#include "controls/display/WarningListCanvas.h"
#include "controls/drawing/BlinkClock.h"
#include "controls/web/HTMLViewerTexts.h"
#include "TestFont.h"

#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(HeadingLabel, LinesRiseFromTheBottomBaseline)
{
    TestFont::Install();
    HeadingLabel label;
    label.resize(60, 27);
    // The separator is the two characters backslash and n, since the doubled backslash in the
    // literal is one in the string.
    label.setLabel(QStringLiteral("Start\\nChannel"));
    const QFontMetrics metrics(HeadingLabel::Font(label.font()));
    const auto lines = label.Lines(metrics);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].first, QStringLiteral("Channel"));
    // Lines are listed from the bottom up, each point being the centre and the baseline: x is 60 /
    // 2 = 30, and y is 3 above the height of 27.
    EXPECT_EQ(lines[0].second, QPoint(30, 24));
    EXPECT_EQ(lines[1].first, QStringLiteral("Start"));
    EXPECT_EQ(lines[1].second.y(), 24 - (metrics.height() - 2));
    // A line feed is no separator.
    label.setLabel(QStringLiteral("A\nB"));
    EXPECT_EQ(label.Lines(metrics).size(), 1);
}

TEST(SuperSeparator, ThreeSlices)
{
    using P = SuperSeparator::Slice;
    const auto narrow = SuperSeparator::Slices(200);
    ASSERT_EQ(narrow.size(), 2);
    // At 200 wide there is no middle: the right half lands at 100 and is read from 200, which fits
    // a source 300 wide.
    EXPECT_EQ(narrow[1].sourceX, 200);
    EXPECT_EQ(narrow[1].targetX, 100);
    const auto wide = SuperSeparator::Slices(500);
    ASSERT_EQ(wide.size(), 3);
    const P middle = wide[1], right = wide[2];
    EXPECT_EQ(middle.sourceX, 150);
    // At 500 wide the two 150 wide ends leave 500 - 2 * 150 = 200 for the middle, and the right
    // end starts at 500 - 150 = 350.
    EXPECT_EQ(middle.targetWidth, 200);
    EXPECT_EQ(right.sourceX, 150);
    EXPECT_EQ(right.targetX, 350);
}

TEST(Placards, TintAndBubbleAlignment)
{
    RoundedPlacard placard;
    placard.hasArrow = true;
    EXPECT_FALSE(placard.Tinted());
    // Black counts as no tint, just like an unset colour.
    placard.tint = QColor(0, 0, 0);
    EXPECT_FALSE(placard.Tinted());
    placard.tint = QColor(0, 122, 255);
    EXPECT_TRUE(placard.Tinted());

    TestFont::Install();
    StatusBubbleControl bubble;
    bubble.resize(300, 20);
    bubble.setCaption(QStringLiteral("Model matches"));
    const QFontMetrics metrics(bubble.font());
    EXPECT_EQ(bubble.BubbleRect(metrics).width(), 300);
    bubble.align = 3;
    // QRect::right() is the last column inside the rectangle, so the edge is one more.
    EXPECT_EQ(bubble.BubbleRect(metrics).right() + 1, 300);
    EXPECT_LT(bubble.BubbleRect(metrics).width(), 300);
    bubble.status = 1;
    EXPECT_EQ(bubble.BulletName(), QStringLiteral("Bullet_Warning"));
}

TEST(WarningListCanvas, RotatesOnTheBlinkClockAndFollowsTheIcons)
{
    // In manual mode the rotation moves by the Step() calls below, so the counts do not depend on
    // timing.
    BlinkClock::instance().setManual(true);
    QWidget panel;
    auto *layout = new QVBoxLayout(&panel);
    auto *list = new WarningListCanvas(&panel);
    auto *icon = new WarningIconCanvas(&panel);
    layout->addWidget(list);
    layout->addWidget(icon);
    icon->setToolTip(QStringLiteral("Local address in use"));
    panel.show();
    EXPECT_TRUE(list->isRotating());

    icon->setShow(true);
    // Showing an icon that is already shown must not list its tool tip twice.
    icon->setShow(true);
    EXPECT_EQ(list->warnings().size(), 1);
    EXPECT_EQ(list->DisplayedText(), QStringLiteral("Local address in use"));
    list->AddWarning(QStringLiteral("Second"));
    list->AddWarning(QStringLiteral("Third"));
    // Duplicates are found regardless of case, so this adds nothing.
    list->AddWarning(QStringLiteral("THIRD"));
    EXPECT_EQ(list->warnings().size(), 3);

    // One step short of a full turn leaves the first warning up; the next step moves on.
    for (int i = 0; i < WarningListCanvas::kStepsPerWarning - 1; ++i)
        BlinkClock::instance().Step();
    EXPECT_EQ(list->index(), 0);
    BlinkClock::instance().Step();
    EXPECT_EQ(list->index(), 1);
    EXPECT_EQ(list->DisplayedText(), QStringLiteral("Second (2 of 3)"));

    // A click advances at once, without waiting for the clock.
    QTest::mouseClick(list, Qt::LeftButton);
    EXPECT_EQ(list->index(), 2);
    for (int i = 0; i < WarningListCanvas::kStepsPerWarning - 1; ++i)
        BlinkClock::instance().Step();
    EXPECT_EQ(list->index(), 2);

    // The displayed warning was the last one, so index 2 no longer exists and the display wraps to
    // 0.
    list->RemoveWarning(QStringLiteral("Third"));
    EXPECT_EQ(list->index(), 0);
    // Moves to index 1, so that hiding the icon removes the entry before the displayed one.
    // "Second" stays up at index 0, without the count because it is alone.
    list->AdvanceDisplayedWarning();
    icon->setShow(false);
    EXPECT_EQ(list->warnings(), QStringList { QStringLiteral("Second") });
    EXPECT_EQ(list->index(), 0);
    EXPECT_EQ(list->DisplayedText(), QStringLiteral("Second"));

    // An icon without a parent only changes its visibility.
    WarningIconCanvas loose;
    loose.setShow(true);
    EXPECT_TRUE(loose.isVisible());
    // The clock is one instance for the whole process, so later tests would otherwise inherit
    // manual mode.
    BlinkClock::instance().setManual(false);
}

TEST(HTMLViewerTexts, UserAgentAndColourScheme)
{
    EXPECT_TRUE(HTMLViewerTexts::UserAgent().startsWith(QStringLiteral("Morvantis Vavazi/")));
    // Pages without the web interface's script take no scheme (tests/tools/web/SuperHTMLViewerTest.cpp).
    EXPECT_EQ(HTMLViewerTexts::ColorSchemeScript(true),
              QStringLiteral("if (typeof WebLib !== 'undefined') WebLib.handleMessage('colorScheme', 'dark')"));
    // The flag changes only the last argument. For an undeclared name typeof gives 'undefined'
    // instead of throwing, so the guard works on a page without the script.
    EXPECT_EQ(HTMLViewerTexts::ColorSchemeScript(false),
              QStringLiteral("if (typeof WebLib !== 'undefined') WebLib.handleMessage('colorScheme', 'light')"));
}
