// The colour grid: its colours, the cell a value frames, clicks, drags and
// keys, and "Default" and "Other…" through the colour chooser.
#include "RecordingHooks.h"
#include "IndicatorColor.h"
#include "TestFont.h"
#include "TestSupport.h"
#include "controls/drawing/FlashPatterns.h"
#include "pickers/colors/ColorPropertyPalette.h"

#include <QImage>
#include <QPainter>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using Palette = ColorPropertyPalette;
// Twelve columns of 11 after a margin of 2 end at 134, inside the 135. Eight rows end at 90, and
// below them lies the strip with "Default" and "Other…". The cell positions in these tests depend
// on this number and on the size set in SetUp.
constexpr int kPitch = 11; // 135 px wide, as the colour window places it

// A point near the middle of a grid cell: column 1, row 3 gives 18, 40.
QPoint Cell(int column, int row)
{
    return { 2 + kPitch * column + 5, 2 + kPitch * row + 5 };
}
const QPoint kDefaultCell { 20, 8 * kPitch + 10 };
const QPoint kOtherCell { 100, 8 * kPitch + 10 };

// Feeds presses, drags and keys straight to a palette that is not shown, and collects each
// reported colour in order. The tests compare three things that must agree: the framed cell, the
// value, and the last report. Setting a value is silent, so what is collected comes from the
// user's actions alone.
class PaletteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        palette.resize(135, 110);
        QObject::connect(&palette, &Palette::ChangeColor, [this](const QColor &c) { reported << c; });
    }
    void Click(const QPoint &at)
    {
        // The release is sent only if the press was taken. A press that opens the chooser returns
        // false, since no drag can follow it.
        if (palette.MouseDown(at.x(), at.y()))
            palette.MouseUp(at.x(), at.y());
    }
    // x and y are the column and row in the grid, and both are -1 when the frame is on "Default"
    // or "Other…". z tells which of the three areas holds it.
    void ExpectSelection(qint64 x, qint64 y, qint64 z, const char *why)
    {
        EXPECT_EQ(palette.selX(), x) << why;
        EXPECT_EQ(palette.selY(), y) << why;
        EXPECT_EQ(palette.selZ(), z) << why;
    }
    // Records each request for a colour chooser and answers it from a queue, so no dialog has to
    // be worked by hand.
    RecordingHooks hooks;
    Palette palette;
    QList<QColor> reported;
};

TEST(PaletteColors, TheGridAsWrittenDown)
{
    struct Case { int column; int row; QRgb rgb; };
    const Case cases[] = {
        { 0, 0, 0xFFBFBF }, { 1, 0, 0xFFDFBF }, { 11, 0, 0xFFBFDF }, { 3, 1, 0xBFFF7F }, { 9, 2, 0x9F3FFF },
        { 0, 3, 0xFF0000 }, { 1, 3, 0xFF7F00 }, { 7, 3, 0x007FFF }, { 11, 3, 0xFF007F }, { 1, 4, 0xBF5F00 },
        { 10, 5, 0x7F007F }, { 1, 6, 0x3F1F00 }, { 11, 6, 0x3F001F }, { 0, 7, 0xFFFFFF }, { 1, 7, 0xE7E7E7 },
        { 6, 7, 0x737373 }, { 10, 7, 0x171717 }, { 11, 7, 0x000000 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(Palette::GetColor(c.column, c.row).rgb() & 0xFFFFFF, c.rgb) << c.column << "," << c.row;
    // All 96 cells must differ, because a value finds its cell by its colour alone. Two equal
    // cells would leave one that could never keep the frame.
    QSet<QRgb> all;
    for (int row = 0; row < Palette::kRows; ++row)
        for (int column = 0; column < Palette::kColumns; ++column)
            all.insert(Palette::GetColor(column, row).rgba());
    EXPECT_EQ(all.size(), 96);
}

TEST_F(PaletteTest, ValuesFrameTheirCellSilently)
{
    // The cell is found without regard to the pattern, so red with pattern 3 frames the plain red
    // cell and still keeps its 3.
    palette.setValue(Indicator(3, 255, 0, 0));
    ExpectSelection(0, 3, Palette::GridCell, "red");
    EXPECT_EQ(palette.value(), Indicator(3, 255, 0, 0)) << "the pattern is kept";

    // Pattern byte 255 marks the default whatever the other three bytes hold. The value reads back
    // as the one default colour, so the odd bytes are dropped.
    palette.setValue(Indicator(255, 0x12, 0x34, 0x56));
    ExpectSelection(-1, -1, Palette::DefaultCell, "default");
    EXPECT_EQ(palette.value(), FlashPatterns::DefaultColor());

    palette.setValue(Indicator(0, 0x12, 0x34, 0x56));
    ExpectSelection(-1, -1, Palette::OtherCell, "a colour of the user's own");
    EXPECT_TRUE(palette.customColor());
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(PaletteTest, AClickKeepsThePattern)
{
    palette.setValue(Indicator(3, 255, 0, 0));
    Click(Cell(1, 3));
    ExpectSelection(1, 3, Palette::GridCell, "orange");
    // Press and release together make one report, not one each.
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported.last(), Indicator(3, 255, 0x7F, 0));
    EXPECT_EQ(palette.value(), reported.last());
}

TEST_F(PaletteTest, KeysMoveAndWrap)
{
    // Keys 28 to 31 are left, right, up and down. 8 and 127 both choose "Default", and 65 stands
    // for a key that does nothing. Arrows wrap within their row or column: right from column 11
    // gives column 0 in the same row, and down from row 7 gives row 0.
    struct Case { QColor start; qint64 key; qint64 x; qint64 y; qint64 z; };
    const Case cases[] = {
        { Palette::GetColor(11, 4), 29, 0, 4, Palette::GridCell },   // right wraps in the row
        { Palette::GetColor(0, 4), 28, 11, 4, Palette::GridCell },   // left wraps back
        { Palette::GetColor(5, 7), 31, 5, 0, Palette::GridCell },    // down never reaches the strip
        { Palette::GetColor(5, 0), 30, 5, 7, Palette::GridCell },
        { FlashPatterns::DefaultColor(), 30, 0, 7, Palette::GridCell }, // up from "Default": white
        { FlashPatterns::DefaultColor(), 29, -1, -1, Palette::DefaultCell },
        { Indicator(0, 1, 2, 3), 28, -1, -1, Palette::OtherCell },
        { Palette::GetColor(2, 2), 8, -1, -1, Palette::DefaultCell },
        { Palette::GetColor(2, 2), 127, -1, -1, Palette::DefaultCell },
        { Palette::GetColor(2, 2), 65, 2, 2, Palette::GridCell },
    };
    for (const Case &c : cases) {
        // One palette serves all the cases, so each has to set its own start or it would go on
        // from where the last one ended.
        palette.setValue(c.start);
        palette.MoveSelection(c.key);
        ExpectSelection(c.x, c.y, c.z, "key");
    }
    palette.setValue(FlashPatterns::DefaultColor());
    palette.MoveSelection(30);
    EXPECT_EQ(palette.value(), QColor(255, 255, 255));
}

// An action that is given up puts the frame back and must leave the value that belongs there. Were
// the last report to differ from it, a listener would hold another colour than the palette shows.
TEST_F(PaletteTest, RestoresReportTheFramedCellsValue)
{
    struct Case
    {
        const char *why;
        QColor start;
        bool allowsDefault;
        std::function<void(Palette &)> act;
        qint64 z;
        QColor value;
    };
    const QColor custom = Indicator(2, 1, 2, 3);
    const auto dragOut = [](Palette &p) {
        ASSERT_TRUE(p.MouseDown(Cell(4, 4).x(), Cell(4, 4).y()));
        // 400, 400 is far outside the 135 by 110 palette, so the release chooses no cell and the
        // frame returns to where it was before the press.
        p.MouseDrag(400, 400);
        p.MouseUp(400, 400);
    };
    // Going back to "Default" or "Other…" restores the whole value, pattern 2 included. Going back
    // to a grid cell gives that cell's plain colour, so the third case starts with pattern 5 and
    // ends without it.
    const Case cases[] = {
        { "drag out from Default", FlashPatterns::DefaultColor(), true, dragOut, Palette::DefaultCell,
          FlashPatterns::DefaultColor() },
        { "drag out from Other", custom, true, dragOut, Palette::OtherCell, custom },
        { "drag out from a cell", Indicator(5, 255, 0, 0), true, dragOut, Palette::GridCell, QColor(255, 0, 0) },
        { "refused Default from Other", custom, false,
          [](Palette &p) {
              if (p.MouseDown(kDefaultCell.x(), kDefaultCell.y()))
                  p.MouseUp(kDefaultCell.x(), kDefaultCell.y());
          },
          Palette::OtherCell, custom },
    };
    for (const Case &c : cases) {
        palette.allowsDefault = c.allowsDefault;
        palette.setValue(c.start);
        // Removes what the case before reported, as the list is shared by all of them.
        reported.clear();
        c.act(palette);
        EXPECT_EQ(palette.selZ(), c.z) << c.why;
        EXPECT_EQ(palette.value(), c.value) << c.why;
        // Whether a restore is reported at all is left open. If it is, the last report has to be
        // the final value.
        if (!reported.isEmpty()) {
            EXPECT_EQ(reported.last(), c.value) << c.why;
        }
    }
}

TEST_F(PaletteTest, DefaultAndOtherThroughTheChooser)
{
    palette.allowsDefault = true;
    palette.setValue(Indicator(4, 255, 0, 0));
    Click(kDefaultCell);
    EXPECT_EQ(palette.value(), FlashPatterns::DefaultColor());
    EXPECT_EQ(reported.size(), 1);

    // Chosen: the colour keeps the pattern the value had; a grid colour frames its cell.
    palette.setValue(Indicator(4, 255, 0, 0));
    reported.clear();
    // Two answers for three presses on "Other…": the first gets 1, 2, 3, the second green, and the
    // third finds the queue empty, which counts as cancelling.
    hooks.answerNextColors({ QColor(1, 2, 3), QColor(0, 255, 0) });
    QList<bool> showing;
    QObject::connect(&palette, &Palette::ShowingColorPicker, [&](bool on) { showing << on; });
    EXPECT_FALSE(palette.MouseDown(kOtherCell.x(), kOtherCell.y())) << "no drag after the chooser";
    ASSERT_EQ(hooks.colorChoosers.size(), 1);
    EXPECT_EQ(hooks.colorChoosers[0].second, QStringLiteral("Choose a Color"));
    // The chooser opens on the current value, not on an empty one, with pattern 4 still in it.
    EXPECT_EQ(hooks.colorChoosers[0].first, Indicator(4, 255, 0, 0));
    EXPECT_EQ(showing, (QList<bool> { true, false }));
    EXPECT_EQ(palette.value(), Indicator(4, 1, 2, 3));
    EXPECT_EQ(palette.selZ(), Palette::OtherCell);
    EXPECT_EQ(reported.last(), Indicator(4, 1, 2, 3));

    palette.MouseDown(kOtherCell.x(), kOtherCell.y());
    // Pattern 4 has passed through both choices, and pure green sits at column 4, row 3, so the
    // frame moves from "Other…" into the grid.
    ExpectSelection(4, 3, Palette::GridCell, "green from the chooser is a grid colour");
    EXPECT_EQ(palette.value(), Indicator(4, 0, 255, 0));

    // Cancelled: back to the cell from before the press, nothing reported.
    reported.clear();
    palette.MouseDown(kOtherCell.x(), kOtherCell.y());
    ExpectSelection(4, 3, Palette::GridCell, "cancelled");
    // As after a drag out, the restored cell gives its plain colour, so pattern 4 is gone.
    EXPECT_EQ(palette.value(), QColor(0, 255, 0));
    EXPECT_EQ(reported.size(), 1) << "only the press's move to Other… is reported";
}

TEST_F(PaletteTest, PaintsTheFrameAndTheCustomColour)
{
    TestFont::Install();
    palette.setValue(Indicator(0, 0x20, 0x40, 0x60));
    QImage image(palette.size(), QImage::Format_RGB32);
    // Black is none of the three colours looked for, so a spot the palette fails to paint cannot
    // pass by chance.
    image.fill(Qt::black);
    {
        QPainter g(&image);
        palette.Paint(g);
    }
    EXPECT_EQ(image.pixel(Cell(0, 3)), qRgb(255, 0, 0));
    // This is the point 70, 92, inside the "Other…" cell. The frame is read at x = 66, the cell's
    // left edge.
    EXPECT_EQ(image.pixel(6 * kPitch + 4, 8 * kPitch + 4), qRgb(0x20, 0x40, 0x60)) << "Other… in the colour";
    EXPECT_EQ(image.pixel(6 * kPitch, 8 * kPitch + 10), qRgb(255, 255, 255)) << "its frame";
    TestSupport::saveScreenshot(palette, TestSupport::screenshotFolder() + QStringLiteral("/pickers-palette.png"));
}

} // namespace
