// The colour property button: its face's widths and hit areas, presses, the
// window it opens on the clicked entry, and swatches on the blink clock.
#include "IndicatorColor.h"
#include "TestFont.h"
#include "TestSupport.h"
#include "controls/drawing/BlinkClock.h"
#include "controls/drawing/EdgeReading.h"
#include "controls/drawing/FlashPatterns.h"
#include "controls/drawing/OutlineStyle.h"
#include "controls/lists/SuperListBox.h"
#include "pickers/colors/ColorPropertyButton.h"
#include "pickers/colors/ColorPropertyPalette.h"
#include "pickers/colors/ColorPropertyWindow.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Checks the colour button from its painted face to the window it opens, mostly by calling Paint,
// MouseDown and MouseUp directly, and in the last tests through shown pages and key events. The
// button's lists map a row to a name and to a colour's position, and its window edits those same
// colours. Tests paint before they click or read widths, since they rely on the measurements of
// the face. The blink clock is one shared object, held in manual mode so that time never moves a
// swatch by itself.
class ColorButton : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestFont::Install();
        BlinkClock::instance().setManual(true);
        // The clock is shared between tests and keeps its phase, so it goes back to 0 here.
        // Otherwise a test that counts steps would depend on the one run before it.
        BlinkClock::instance().setPhase(0);
        button.resize(400, 20);
        QObject::connect(&button, &ColorPropertyButton::UserChanged, [this] { ++userChanged; });
    }
    void TearDown() override { BlinkClock::instance().setManual(false); }
    // The nine indicator colours of a station panel, all default.
    void NineDefaults()
    {
        button.propertyNames = { "On", "Off", "Mixed", "Locked", "Recorded", "User 1", "User 2", "User 3", "User 4" };
        // Row 0 (On) uses colour 4 and row 5 (User 1) uses colour 0. The order differs on purpose
        // from the rows, so mixing up a row with a colour position shows in the tests.
        button.propertyIndices = { 4, 5, 6, 7, 8, 0, 1, 2, 3 };
        button.propertyColors = QList<QColor>(9, FlashPatterns::DefaultColor());
    }
    void Paint()
    {
        QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
        QPainter g(&image);
        // A painter on a plain image does not start with the button's font. The expected widths
        // are measured in that font, so the face has to be drawn in it too.
        g.setFont(button.font());
        button.Paint(g);
    }
    void Click(int x)
    {
        // A refused press gets no release, as MouseDown's result says whether the button took it.
        // The height of 10 is the middle of the 20-pixel button.
        if (button.MouseDown(x, 10))
            button.MouseUp(x, 10);
    }
    // The width keeps its fraction. Expected values add the fixed pixels first and then cut to a
    // whole number, so a text 41.6 wide plus 20 gives 61.
    double Text(const QString &text) const { return QFontMetricsF(button.font()).horizontalAdvance(text); }

    ColorPropertyButton button;
    int userChanged = 0;
};

TEST_F(ColorButton, AllDefaultShowsDefaultAndOpensTheFirstEntry)
{
    NineDefaults();
    Paint();
    EXPECT_EQ(button.preferredWidth(), qint64(Text(QStringLiteral("Default")) + 20));
    // One pixel inside the right end of the face, which is still a hit. The test of presses
    // outside shows that one pixel beyond the width is refused.
    Click(int(button.preferredWidth()) - 1);
    ASSERT_NE(button.colorWindow(), nullptr);
    EXPECT_EQ(button.colorWindow()->selectedIndex(), 4) << "entry 0 (On) is colour 4";
    EXPECT_TRUE(button.highlighted());
    // After this call colorWindow() is null, so a window pointer kept from before should not be
    // used any more.
    button.colorWindow()->DoneButton_Pressed();
    EXPECT_EQ(button.colorWindow(), nullptr);
    EXPECT_FALSE(button.highlighted());
    EXPECT_EQ(userChanged, 0) << "closing reports nothing";
}

TEST_F(ColorButton, HiddenEntriesTakeNoRoom)
{
    button.propertyNames = { "On", "Off" };
    button.propertyIndices = { 0, 1 };
    button.propertyColors = { Indicator(0, 0, 255, 0), FlashPatterns::DefaultColor() };
    Paint();
    // 14-pixel swatch at 5, the name 18 pixels right of it.
    const qint64 onWidth = qint64(14 + 16 + Text(QStringLiteral("On")));
    EXPECT_EQ(button.preferredWidth(), onWidth + 5);
    EXPECT_EQ(button.xOrigins().value(0), -1);
    // Both sums come to 35 plus the name's width, so the hidden Off entry begins exactly where the
    // face ends. With a name 16.4 wide both are 51, and the click below at 50 still belongs to On.
    EXPECT_EQ(button.xOrigins().value(1), qint64(5 + 14 + 4 + Text(QStringLiteral("On"))) + 12);
    Click(int(button.preferredWidth()) - 1);
    ASSERT_NE(button.colorWindow(), nullptr);
    EXPECT_EQ(button.colorWindow()->selectedIndex(), 0) << "a click right of the On label opens On";
    button.colorWindow()->DoneButton_Pressed();
}

TEST_F(ColorButton, PressesOutsideTheFaceOrLeavingOpenNothing)
{
    NineDefaults();
    Paint();
    EXPECT_FALSE(button.MouseDown(int(button.preferredWidth()) + 1, 10));
    EXPECT_FALSE(button.highlighted());

    // Position 3 lies left of the swatch, which starts at 5, and still counts as part of the face.
    EXPECT_TRUE(button.MouseDown(3, 10));
    EXPECT_TRUE(button.highlighted());
    button.MouseExit();
    EXPECT_FALSE(button.highlighted());
    // The release comes back at the place of the press, yet must open nothing, because leaving has
    // already cancelled the press.
    button.MouseUp(3, 10);
    EXPECT_EQ(button.colorWindow(), nullptr);
}

TEST_F(ColorButton, EachChangeInTheWindowIsReportedOnce)
{
    button.propertyNames = { "On", "Off" };
    button.propertyIndices = { 0, 1 };
    button.propertyColors = { Indicator(1, 255, 0, 0), Indicator(0, 0, 0, 255) };
    Paint();
    Click(5);
    ColorPropertyWindow *window = button.colorWindow();
    ASSERT_NE(window, nullptr);
    // The key goes to the window's list, where the first row is selected. The new green also loses
    // pattern 1, since a colour picked by letter is steady.
    QTest::keyClicks(window->source(), QStringLiteral("g"));
    EXPECT_EQ(button.propertyColors[0], Indicator(0, 0, 255, 0)) << "edited in place";
    EXPECT_EQ(userChanged, 1);
    window->palette()->SelectCellByColor(ColorPropertyPalette::GetColor(0, 0));
    EXPECT_EQ(userChanged, 2);
    window->DoneButton_Pressed();
    // Still two: closing the window is not a change, so an owner that saves on UserChanged does
    // not save once more.
    EXPECT_EQ(userChanged, 2);
}

// The face is drawn once per look: a changed colour, a blink or a hidden
// entry must still reach the picture.
TEST_F(ColorButton, EachPaintShowsTheCurrentColours)
{
    button.propertyNames = { "On", "Off" };
    button.propertyIndices = { 0, 1 };
    button.propertyColors = { Indicator(0, 255, 0, 0), Indicator(0, 0, 0, 255) };
    // Gives the unlit swatch a colour that none of the lit ones has, so the blink can be told from
    // a change of colour.
    button.offColor = QColor(0, 0, 0);
    QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
    // Paints afresh and reads the middle of an entry's swatch. The first entry's origin is -1,
    // which is raised to 5, where the swatch starts. Half of its 14 pixels more gives x = 12.
    const auto swatchAt = [&](qint64 entry) {
        image.fill(Qt::white);
        QPainter g(&image);
        g.setFont(button.font());
        button.Paint(g);
        g.end();
        const qint64 x = button.xOrigins().value(entry, 5);
        return image.pixelColor(int(qMax<qint64>(x, 5)) + 7, 10);
    };
    EXPECT_EQ(swatchAt(0), QColor(255, 0, 0));
    button.propertyColors[0] = Indicator(0, 0, 255, 0);
    EXPECT_EQ(swatchAt(0), QColor(0, 255, 0)) << "a changed colour";
    button.propertyColors[0] = Indicator(3, 0, 255, 0); // "Fast": unlit on odd steps
    // Each call moves the button on by one flash step, so this one lands on an odd step and the
    // next on an even one. No clock is involved here.
    button.IndicatorUpdateAction();
    EXPECT_EQ(swatchAt(0), QColor(0, 0, 0)) << "the unlit phase";
    button.IndicatorUpdateAction();
    EXPECT_EQ(swatchAt(0), QColor(0, 255, 0)) << "lit again, from the first look";
    const QColor second = swatchAt(1);
    button.propertyColors[0] = FlashPatterns::DefaultColor();
    // With On back at the default its swatch disappears, and Off's blue moves to the left end
    // where On was.
    EXPECT_EQ(swatchAt(0), second) << "the hidden entry's place goes to the next";
}

TEST_F(ColorButton, SwatchesFollowTheirPatternsAndTheWindowBlinksInStep)
{
    button.propertyNames = { "On", "Off" };
    button.propertyIndices = { 0, 1 };
    button.propertyColors = { Indicator(1, 255, 0, 0), Indicator(0, 0, 0, 255) };
    button.show();
    // "Slow": lit for steps 0 to 3, unlit for 4 to 7.
    QList<bool> off;
    for (int step = 1; step <= 8; ++step) {
        BlinkClock::instance().Step();
        // The step runs from 0 to 7, so the eighth tick brings it back to 0.
        EXPECT_EQ(button.flashStep(), step % 8);
        off << button.blink(0);
        EXPECT_FALSE(button.blink(1)) << "a steady colour";
    }
    // The list starts at step 1, not 0: three lit steps, the four unlit ones from 4 to 7, then
    // step 0 again, lit.
    EXPECT_EQ(off, (QList<bool> { false, false, false, true, true, true, true, false }));

    Paint();
    Click(5);
    ColorPropertyWindow *window = button.colorWindow();
    ASSERT_NE(window, nullptr);
    // The loop above ended on step 0, so four more ticks reach step 4, the first unlit one. The
    // window was opened in between and has to follow without being painted or clicked.
    for (int step = 1; step <= 4; ++step)
        BlinkClock::instance().Step();
    EXPECT_TRUE(window->blink(0)) << "the open window hears the phase change";
    window->DoneButton_Pressed();

    ColorPropertyButton owned;
    // Takes the button off the shared clock. From here on only IndicatorUpdateAction moves its
    // step, and a tick of the clock leaves it where it was.
    owned.setUseInternalTimer(false);
    owned.propertyNames = { "Indicator" };
    owned.propertyIndices = { 0 };
    owned.propertyColors = { Indicator(1, 255, 0, 0) };
    owned.show();
    const qint64 before = owned.flashStep();
    BlinkClock::instance().Step();
    EXPECT_EQ(owned.flashStep(), before) << "the owner's timer steps it";
    for (int step = 0; step < 4; ++step)
        owned.IndicatorUpdateAction();
    EXPECT_EQ(owned.flashStep(), 4);
    EXPECT_TRUE(owned.blink(0));
}

} // namespace

// The pill's edge reads at 3:1 against the page and its face in either
// appearance, as every framed button's, and the walk reads it (its popup grey
// read 1.0-1.25:1).
TEST_F(ColorButton, ThePillsEdgeReadsAtThreeToOne)
{
    OutlineStyle::Install();
    // The fixture's own button only supplies the lists here. The one that is measured is a new
    // pill on a page of its own for each appearance.
    NineDefaults();
    TestSupport::inEachAppearance([&](const QString &look) {
        SCOPED_TRACE(look.toStdString());
        QWidget page;
        page.setAutoFillBackground(true);
        auto *layout = new QHBoxLayout(&page);
        layout->setContentsMargins(12, 12, 12, 12);
        auto *pill = new ColorPropertyButton(&page);
        pill->propertyNames = button.propertyNames;
        pill->propertyIndices = button.propertyIndices;
        pill->propertyColors = button.propertyColors;
        pill->setFixedSize(400, 20);
        layout->addWidget(pill);
        page.show();
        // A failed ASSERT inside a lambda leaves only this call of it, not the whole test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page, TestSupport::kProgramWaitMs));
        // The page's one Tab stop took the focus when shown.
        pill->clearFocus();
        // Read with the focus gone, as a focus ring around the pill would change the edge that is
        // being measured.
        const QList<EdgeReading::Reading> readings = EdgeReading::ReadPainted(&page);
        ASSERT_EQ(readings.size(), 1);
        EXPECT_EQ(readings.first().kind, EdgeReading::Kind::FramedButton);
        EXPECT_GE(readings.first().contrast, 3.0) << qPrintable(EdgeReading::Describe(readings.first()));
    });
}

// The keys reach the pill: Tab shows it by a ring that differs from the pill
// without it by 3:1 along its outline, in either appearance, and Space or
// Return opens the colours on the first entry, as a click there does.
TEST_F(ColorButton, TheKeysReachThePillItsRingReadsAtThreeToOneAndSpaceOpensIt)
{
    OutlineStyle::Install();
    NineDefaults();
    TestSupport::inEachAppearance([&](const QString &look) {
        for (const Qt::Key key : { Qt::Key_Space, Qt::Key_Return }) {
            SCOPED_TRACE(look.toStdString() + (key == Qt::Key_Space ? " Space" : " Return"));
            QWidget page;
            page.setAutoFillBackground(true);
            auto *layout = new QHBoxLayout(&page);
            layout->setContentsMargins(12, 12, 12, 12);
            // Gives the focus a place to start from. It is created before the pill because Tab
            // follows the order of creation, so one Tab leads from here to the pill.
            auto *other = new QPushButton(QStringLiteral("Other"), &page);
            auto *pill = new ColorPropertyButton(&page);
            pill->propertyNames = button.propertyNames;
            pill->propertyIndices = button.propertyIndices;
            pill->propertyColors = button.propertyColors;
            pill->setFixedSize(200, 20);
            layout->addWidget(other);
            layout->addWidget(pill);
            page.show();
            page.activateWindow();
            // A widget gets the keyboard focus only in an active window, so being exposed is not
            // enough here.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&page, TestSupport::kProgramWaitMs));
            other->setFocus(Qt::OtherFocusReason);
            // Grabbed while the other button has the focus. Both pictures show the pill in the
            // same size and look, so what differs between them is the ring.
            const QImage without = pill->grab().toImage();
            QTest::keyClick(other, Qt::Key_Tab);
            ASSERT_TRUE(pill->hasFocus()) << "Tab never reaches the pill";
            const QImage with = pill->grab().toImage();
            int changed = 0;
            for (int y = 0; y < with.height(); ++y)
                for (int x = 0; x < with.width(); ++x)
                    changed += TestSupport::contrastRatio(with.pixelColor(x, y), without.pixelColor(x, y)) >= 3.0;
            // Half the outline of the pill's face, in the picture's pixels.
            const int half = int((pill->preferredWidth() + pill->height()) * with.devicePixelRatio());
            ::testing::Test::RecordProperty(look.toStdString() + "Changed", changed);
            // Width plus height is half of a rectangle's outline. A face 70 wide and 20 high asks
            // for 90 changed pixels, or 180 on a screen with two pixels to the point. The face's
            // own width counts, not the widget's 200.
            EXPECT_GE(changed, half) << changed << " pixels changed by 3:1 of the " << half
                                     << " that half the pill's outline holds";
            QTest::keyClick(pill, key);
            ASSERT_NE(pill->colorWindow(), nullptr) << "the key opens nothing";
            EXPECT_EQ(pill->colorWindow()->selectedIndex(), 4) << "entry 0 (On) is colour 4";
            pill->colorWindow()->DoneButton_Pressed();
        }
    });
}
