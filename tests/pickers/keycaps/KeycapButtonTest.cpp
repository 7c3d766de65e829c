// Keycaps: every built-in icon drawn in one colour, the button's layouts
// (defaults, two tiers, icons, sizes) and the window editing the button's keycap.
#include "TestFont.h"
#include "TestSupport.h"
#include "common/colors/ColorExtensions.h"
#include "controls/SuperPopupMenu.h"
#include "controls/fields/SuperTextArea.h"
#include "pickers/keycaps/MVIconLibrary.h"
#include "pickers/keycaps/MVKeycapButton.h"
#include "pickers/keycaps/MVKeycapString.h"
#include "pickers/keycaps/MVKeycapWindow.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Covers keycaps from the built-in drawings up to the popover that edits them. The icon tests walk
// the whole library at three heights and count pixels. The KeycapButtonPaint fixture paints an 80
// by 80 button into an image and compares ink in fixed areas, so layouts are judged by where
// something is drawn rather than by exact pixels. The last test opens the window from the button
// and checks that each change in a menu or the label reaches the button's own keycap and is
// reported once.
TEST(KeycapIcons, EveryIconDrawsInItsOneColourAtEveryHeight)
{
    // Icon numbers run from 1 to 107. Numbers on either side give an empty drawing here and a null
    // image from IconImage, not a neighbouring icon.
    EXPECT_TRUE(MVIconLibrary::SVG(0).isEmpty());
    EXPECT_TRUE(MVIconLibrary::SVG(-1).isEmpty());
    EXPECT_TRUE(MVIconLibrary::SVG(108).isEmpty());
    ASSERT_EQ(MVIconLibrary::Names().size(), 107);
    EXPECT_EQ(MVIconLibrary::Names().first(), QStringLiteral("Home"));
    EXPECT_EQ(MVIconLibrary::Names().last(), QStringLiteral("Chevron Down"));
    // The name Forward occurs twice, so a name does not identify an icon; the number does.
    EXPECT_NE(MVIconLibrary::SVG(15), MVIconLibrary::SVG(47)) << "two drawings called Forward";
    const QColor red(200, 0, 0);
    QSet<QByteArray> drawings;
    for (qint64 icon = 1; icon <= 107; ++icon) {
        const QLatin1String svg = MVIconLibrary::SVG(icon);
        EXPECT_TRUE(svg.startsWith(QLatin1String("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 64 64\">")));
        // Copies the bytes into a set, where equal drawings would collapse into one. The size of
        // 107 after the loop therefore proves that no two icons share a drawing.
        drawings.insert(QByteArray(svg.data(), svg.size()));
        for (const int height : { 16, 22, 32 }) {
            const QImage image = MVKeycapButton::IconImage(icon, height, red, 1.0);
            ASSERT_EQ(image.size(), QSize(height, height)) << icon;
            int inked = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    if (pixel.alpha() == 0)
                        continue;
                    ++inked;
                    // Edge pixels are partly covered; the covered ones are the colour itself.
                    if (pixel.alpha() == 255) {
                        // The mask drops the alpha byte and leaves the plain colour to compare,
                        // 0xC80000 here.
                        ASSERT_EQ(pixel.rgb() & 0xFFFFFF, red.rgb() & 0xFFFFFF) << icon << " at " << x << "," << y;
                    }
                }
            // A tenth of the square is a lower bound against empty or tiny drawings: more than 25
            // of 256 pixels at height 16 and more than 102 of 1024 at height 32.
            EXPECT_GT(inked, height * height / 10) << MVIconLibrary::Names()[int(icon - 1)].toStdString() << " " << height;
            EXPECT_LT(inked, height * height) << "holes and background stay clear: " << icon;
        }
    }
    EXPECT_EQ(drawings.size(), 107);
    EXPECT_TRUE(MVKeycapButton::IconImage(108, 22, red, 1.0).isNull());
}

TEST(KeycapFaces, BothFacesShipWithTheProgram)
{
    // QFontInfo tells which font was really matched, whereas QFont would repeat the requested name
    // even when another face stands in for it.
    EXPECT_EQ(QFontInfo(MVKeycapButton::KeycapFont(false, 13)).family(), QStringLiteral("Source Sans 3"));
    const QFont black = MVKeycapButton::KeycapFont(true, 36);
    // A prefix is enough here, as the family may be reported with the weight in its name. The
    // weight itself is checked separately.
    EXPECT_TRUE(QFontInfo(black).family().startsWith(QStringLiteral("Source Sans 3")));
    EXPECT_EQ(QFontInfo(black).weight(), int(QFont::Black));
}

// The button's painting with the text calls recorded.
class KeycapButtonPaint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestFont::Install();
        // The fixed areas in the tests below are measured for this size and have to move if it
        // changes.
        button.resize(80, 80);
    }
    // Ink rows: the topmost and bottommost painted rows inside the key outline.
    QImage Paint()
    {
        QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents, so without the fill leftover bytes could count as
        // ink.
        image.fill(Qt::transparent);
        QPainter g(&image);
        button.Paint(g);
        return image;
    }
    // Pixels inside the key outline that differ from the background.
    int Ink(const QImage &image, QRect area = QRect(14, 14, 52, 52)) const
    {
        // Sampled just left of the default area at mid height, where the key's own background is
        // expected. Anything drawn over this point would upset every count.
        const QRgb background = image.pixel(12, 40);
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += image.pixel(x, y) != background;
        return count;
    }
    MVKeycapButton button;
};

TEST_F(KeycapButtonPaint, LayoutsFollowTheKeycap)
{
    // No keycap text is set yet, so the default string is what gets painted.
    button.defaultStr = QStringLiteral("7");
    const QImage empty = Paint();
    EXPECT_GT(Ink(empty), 0) << "the definition's number";

    button.setKeycapStr(QStringLiteral("PAGE\n3"));
    const QImage tiers = Paint();
    // The number's 36 points reach well below the middle.
    EXPECT_GT(Ink(tiers, QRect(14, 46, 52, 12)), 40);
    // The same text with size 1 puts both lines at 13 points. The band from row 46 to 57, which
    // the large number filled before, must now hold less ink.
    button.setKeycapStr(QStringLiteral("%size:1%PAGE\n3"));
    const QImage small = Paint();
    EXPECT_LT(Ink(small, QRect(14, 46, 52, 12)), Ink(tiers, QRect(14, 46, 52, 12))) << "two 13-point lines";

    // The label is just a line break, so the icon stands alone in the middle: 24 + 32 + 24 makes
    // up the 80 pixels.
    button.setKeycapStr(QStringLiteral("%icon:5%\n"));
    const QImage iconAlone = Paint();
    EXPECT_GT(Ink(iconAlone, QRect(24, 24, 32, 32)), 200) << "a 32-pixel icon";
    // 108 is one past the library. The upper rows stay clear, but the label keeps the lower place
    // it would have under an icon.
    button.setKeycapStr(QStringLiteral("%icon:108%Go"));
    const QImage noIcon = Paint();
    EXPECT_EQ(Ink(noIcon, QRect(14, 14, 52, 24)), 0) << "icon 108 draws no picture";
    EXPECT_GT(Ink(noIcon, QRect(14, 40, 52, 20)), 0) << "the label alone, lowered";
}

TEST_F(KeycapButtonPaint, TheWindowEditsTheButtonsOwnKeycap)
{
    QWidget form;
    button.setParent(&form);
    form.show();
    int userChanged = 0;
    QObject::connect(&button, &MVKeycapButton::UserChanged, [&] { ++userChanged; });
    // Settings stand between the percent signs and the label follows. Filling the controls from
    // them must not look like an edit, so the counter is still 0 below.
    button.setKeycapStr(QStringLiteral("%icon:5;font:2;size:0%Old"));
    ASSERT_TRUE(button.MouseDown(70, 70)) << "a press anywhere";
    button.MouseUp(70, 70);
    MVKeycapWindow *window = button.keycapWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->iconMenu()->currentText(), QStringLiteral("5: Unlock"));
    EXPECT_EQ(window->fontMenu()->currentText(), QStringLiteral("Source Sans 3 Black"));
    EXPECT_EQ(window->sizeMenu()->currentText(), QStringLiteral("Auto"));
    EXPECT_EQ(window->labelTextArea()->mText(), QStringLiteral("Old"));
    EXPECT_EQ(window->labelTextArea()->textCursor().selectedText(), QStringLiteral("Old"));
    EXPECT_EQ(userChanged, 0) << "filling the controls reports nothing";

    window->iconMenu()->setCurrentIndex(window->iconMenu()->findText(QStringLiteral("107: Chevron Down")));
    // Qt sends activated for a user's choice but not for setCurrentIndex, so the test emits it by
    // hand after each change of row.
    emit window->iconMenu()->activated(window->iconMenu()->currentIndex());
    EXPECT_EQ(button.keycap()->icon(), 107);
    window->fontMenu()->setCurrentIndex(0);
    emit window->fontMenu()->activated(0);
    EXPECT_EQ(button.keycap()->font(), -1);
    // Row 0 means no icon. Icon and font are then left out of the text while size 0 is still
    // written, giving %size:0%Old after three reported changes.
    window->iconMenu()->setCurrentIndex(0);
    emit window->iconMenu()->activated(0);
    EXPECT_EQ(button.keycapStr(), QStringLiteral("%size:0%Old"));
    EXPECT_EQ(userChanged, 3);

    window->labelTextArea()->setFocus();
    // The label was selected on opening, so N replaces Old instead of following it. N, Return and
    // 5 are three edits, which takes the count from 3 to 6.
    QTest::keyClicks(window->labelTextArea(), QStringLiteral("N"));
    QTest::keyClick(window->labelTextArea(), Qt::Key_Return);
    QTest::keyClicks(window->labelTextArea(), QStringLiteral("5"));
    EXPECT_EQ(button.keycap()->labelStr(), QStringLiteral("N\n5")) << "typing replaced the label, Return added a line";
    EXPECT_EQ(userChanged, 6);

    QStringList order;
    QObject::connect(window, &MVKeycapWindow::ChangeKeycapStr, [&] { order << QStringLiteral("ChangeKeycapStr"); });
    QObject::connect(window, &MVKeycapWindow::WillBeClosing, [&] { order << QStringLiteral("WillBeClosing"); });
    // Return adds a line, but Enter on the keypad closes the window. The keycap text has to be
    // handed over before the closing is announced.
    QTest::keyClick(window->labelTextArea(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(order, (QStringList { "ChangeKeycapStr", "WillBeClosing" }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !button.editor(); }));
    EXPECT_FALSE(button.highlighted());

    button.setKeycapStr(QStringLiteral("%icon:200%X"));
    button.MouseDown(1, 1);
    button.MouseUp(1, 1);
    window = button.keycapWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->iconMenu()->currentIndex(), -1) << "no row for icon 200";
    // Icon 200 has no menu row, so the index is -1. Closing, even when told twice, must not write
    // that index back, and the keycap keeps 200.
    window->DidDeactivate();
    window->DidDeactivate();
    EXPECT_EQ(button.keycap()->icon(), 200);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !button.editor(); }));
    // The button is a fixture member, not a heap object. Left as a child, it would be deleted by
    // the form when that goes out of scope, and destroyed again with the fixture.
    button.setParent(nullptr);
}

} // namespace
