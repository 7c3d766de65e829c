// The one-line display painted into images: what shows for each combination
// of line number, script and override, the console colours, and the line a
// script text area's selection puts into it.
#include "TestFont.h"
#include "TestSupport.h"
#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/fields/SuperTextArea.h"
#include "pickers/DravishDisplay.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

// The defaults describe an empty display, so `{}` in a test paints exactly that. The console flag
// stands last so that most cases can leave it out.
struct Shown
{
    QString code;
    qint64 line = 0;
    QString override;
    bool console = false;
};

class DisplayPaint : public ::testing::Test
{
protected:
    void SetUp() override { TestFont::Install(); }
    // The appearance object is shared by the whole process, so an override left behind would leak
    // into later tests.
    void TearDown() override { Appearance::instance().setOverride(Appearance::Mode::FollowPalette); }

    // Paints a fresh display straight into an image, without showing a widget, so equal settings
    // can be compared pixel by pixel.
    static QImage Paint(const Shown &shown)
    {
        DravishDisplay display;
        display.resize(400, 24);
        display.setCodeString(shown.code);
        display.setLineNumber(shown.line);
        display.setOverrideString(shown.override);
        display.consoleMode = shown.console;
        QImage image(display.size(), QImage::Format_RGB32);
        // Magenta makes an unpainted pixel stand out: the empty display must have a single colour
        // inside its border, and a gap would add a second one.
        image.fill(Qt::magenta);
        QPainter g(&image);
        QFont font = QApplication::font();
        // Smoothed glyph edges would blend text and background into in-between colours, while the
        // tests look for exact colour values.
        font.setStyleStrategy(QFont::NoAntialias);
        g.setFont(font);
        g.setRenderHint(QPainter::TextAntialiasing, false);
        display.Paint(g);
        return image;
    }
    // QRect's bottom() and right() are the last row and column inside the area, hence the
    // inclusive loops.
    static QSet<QRgb> Colours(const QImage &image, const QRect &area)
    {
        QSet<QRgb> found;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                found.insert(image.pixel(x, y));
        return found;
    }
};

TEST_F(DisplayPaint, WhatEachCombinationShows)
{
    // The override has to be set before painting and before the UIColor lookups, so that both
    // sides of the comparison use the same appearance.
    Appearance::instance().setOverride(Appearance::Mode::Light);
    const QImage empty = Paint({});
    // Shrinking the area by one pixel on each side leaves out the border, which the next two
    // checks sample at opposite corners of the 400 by 24 image.
    EXPECT_EQ(Colours(empty, empty.rect().adjusted(1, 1, -1, -1)), QSet<QRgb> { ColorExtensions::UIColor(2).rgb() });
    EXPECT_EQ(empty.pixel(0, 0), ColorExtensions::UIColor(42).rgb());
    EXPECT_EQ(empty.pixel(399, 23), ColorExtensions::UIColor(42).rgb());

    // Each left image must look exactly as the right one.
    struct Same { const char *why; Shown left; Shown right; };
    const Same cases[] = {
        { "line 0 draws no prefix", { "", 0, "" }, {} },
        { "a negative line draws no prefix", { "", -2, "" }, {} },
        { "the prefix alone for an empty script", { "", 3, "" }, { "", 0, "Line 3:  " } },
        { "the override hides prefix and script", { "GO 1", 3, "Multiple Line Selection" },
          { "", 0, "Multiple Line Selection" } },
    };
    for (const Same &c : cases)
        EXPECT_EQ(Paint(c.left), Paint(c.right)) << c.why;

    const QImage script = Paint({ "GO 1", 3, "" });
    EXPECT_NE(script, Paint({ "", 3, "" })) << "the script follows the prefix";
    // The unread rest comes in its own box after the commands.
    const QRgb restBox = 0xFFE5CF73;
    // pixel() returns an opaque alpha for this image format, so the constant needs its leading FF.
    // "GO 1" leaves nothing over and gets no box, while "GO 1 & STOP" does.
    EXPECT_FALSE(Colours(script, script.rect()).contains(restBox));
    const QImage rest = Paint({ "GO 1 & STOP", 0, "" });
    EXPECT_TRUE(Colours(rest, rest.rect()).contains(restBox));
}

TEST_F(DisplayPaint, ConsoleColoursHoldInBothAppearances)
{
    const Shown console { "GO 1 & STOP", 2, "", true };
    const Shown plain { "GO 1 & STOP", 2, "", false };
    Appearance::instance().setOverride(Appearance::Mode::Light);
    const QImage consoleLight = Paint(console);
    const QImage plainLight = Paint(plain);
    Appearance::instance().setOverride(Appearance::Mode::Dark);
    const QImage consoleDark = Paint(console);
    const QImage plainDark = Paint(plain);

    EXPECT_EQ(consoleLight, consoleDark) << "the console uses the dark token colours always";
    // Shows that switching the appearance really changes the painting; without it the equality
    // above could hold for a display that ignores the appearance altogether.
    EXPECT_NE(plainLight, plainDark);
    const QRgb background = qRgb(51, 51, 51);
    for (const QPoint corner : { QPoint(0, 0), QPoint(399, 0), QPoint(0, 23), QPoint(399, 23) })
        EXPECT_EQ(consoleLight.pixel(corner), background) << "no border";
    EXPECT_TRUE(Colours(consoleLight, consoleLight.rect()).contains(qRgb(255, 255, 255))) << "white prefix";
}

TEST(ScriptDisplayFollowing, TheTextAreasSelection)
{
    SuperTextArea area;
    area.setPlainText(QStringLiteral("GO 1\nSTOP\nFADE 3"));
    DravishDisplay display;
    // The display is the context object and is destroyed before the area, so the connection is
    // gone by the time the captured references would dangle.
    QObject::connect(&area, &SuperTextArea::SelectionChanged, &display, [&] { UpdateScriptDisplay(&area, display); });
    struct Case { int start; int end; qint64 line; QString code; QString override; QString text = {}; };
    const Case cases[] = {
        { 6, 6, 2, "STOP", "" },
        { 12, 14, 3, "FADE 3", "" },
        { 2, 7, 3, "FADE 3", "Multiple Line Selection" }, // only the override changes
        { 0, 0, 1, "GO 1", "" },
        { 0, 5, 1, "GO 1", "" }, // the line with its break
        { 14, 14, 3, "FADE 3", "" }, // the end of the text
        // A line separator within a paragraph ends a line too.
        { 12, 12, 3, "FADE 3", "", QStringLiteral("GO 1\nSTOP\u2028FADE 3") },
        { 6, 6, 2, "STOP", "", QStringLiteral("GO 1\nSTOP\u2028FADE 3") },
        { 6, 11, 2, "STOP", "Multiple Line Selection", QStringLiteral("GO 1\nSTOP\u2028FADE 3") },
        { 3, 3, 2, "", "", QStringLiteral("GO\n") }, // the empty last line
        { 0, 0, 1, "GO 1", "", QStringLiteral("GO\u00A01") }, // read as the plain text reads it
    };
    QString text = area.toPlainText();
    for (const Case &c : cases) {
        // An empty text means the case goes on with the current one. Setting the text again
        // needlessly would move the cursor and could disturb the values carried over from the
        // previous case.
        if (!c.text.isEmpty() && c.text != text) {
            text = c.text;
            area.setPlainText(text);
        }
        // textCursor() returns a copy. The first setPosition moves both ends, the second drags the
        // position away from the anchor, and the area sees the selection only at setTextCursor.
        QTextCursor cursor = area.textCursor();
        cursor.setPosition(c.start);
        cursor.setPosition(c.end, QTextCursor::KeepAnchor);
        area.setTextCursor(cursor);
        EXPECT_EQ(display.lineNumber(), c.line) << c.start;
        EXPECT_EQ(display.codeString(), c.code) << c.start;
        EXPECT_EQ(display.overrideString(), c.override) << c.start;
    }
    // Without a text area the display goes back to its empty state instead of keeping the last
    // line shown.
    UpdateScriptDisplay(nullptr, display);
    EXPECT_EQ(display.lineNumber(), 0);
    EXPECT_TRUE(display.codeString().isEmpty());
    EXPECT_TRUE(display.overrideString().isEmpty());
}

} // namespace
