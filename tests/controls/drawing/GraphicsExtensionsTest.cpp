// The text printer's cuts and line breaks, centred text, tiling and the fixed paths.
#include "TestFont.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/Polygons.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace GraphicsExtensions;

namespace {

// The ellipsis is a single UTF-16 unit, so it counts as one in the Elide test, where each unit
// measures one.
const QString kEllipsis(QChar(0x2026));
const QString kLong = QStringLiteral("A description far wider than the rest of the line can hold");

// A painter on a blank image with the test font.
class Canvas : public ::testing::Test
{
protected:
    // The font is installed before the painter takes it, and the expected widths are measured with
    // the same application font. Printed positions can therefore be compared with measured ones.
    void SetUp() override
    {
        TestFont::Install();
        image = QImage(400, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        painter = std::make_unique<QPainter>(&image);
        painter->setFont(QApplication::font());
        painter->setPen(Qt::black);
    }
    // The painter must finish before the image it paints on goes away.
    void TearDown() override { painter.reset(); }
    // A deep copy, so that later painting on the canvas cannot alter the picture a test has kept
    // for comparison.
    QImage snapshot() { return image.copy(); }
    double width(const QString &text, bool bold = false) const
    {
        QFont font = QApplication::font();
        font.setBold(bold);
        return QFontMetricsF(font).horizontalAdvance(text);
    }

    QImage image;
    std::unique_ptr<QPainter> painter;
};

} // namespace

TEST_F(Canvas, PieceThatRunsToTheLimitIsCutAndEndsTheLine)
{
    // Starting at x 10 with a width of 100 puts the line's limit at 110, the number checked below.
    PrintOrigin(*painter, 10, 20, 100);
    PrintBold(*painter, QStringLiteral("Cue 1 "));
    EXPECT_FALSE(Printer().truncated);
    EXPECT_DOUBLE_EQ(Printer().printX, 10 + width(QStringLiteral("Cue 1 "), true));
    const double start = Printer().printX;
    Print(*painter, kLong);
    EXPECT_TRUE(Printer().truncated);
    EXPECT_LT(Printer().printX, 110);
    // The cut is the longest that fits: one character more would not.
    const double cutWidth = Printer().printX - start;
    // The printer does not tell how many characters it kept, so the count is recovered from the
    // printed width. The 0.01 absorbs rounding from subtracting the start position.
    qsizetype k = 0;
    while (k < kLong.size() && width(kLong.left(k + 1) + kEllipsis) <= cutWidth + 0.01)
        ++k;
    EXPECT_DOUBLE_EQ(cutWidth, width(kLong.left(k) + kEllipsis));
    EXPECT_GE(start + width(kLong.left(k + 1) + kEllipsis), 110);
    // Print follows PrintBold here, and the bold must not stay behind in the painter's font.
    EXPECT_FALSE(painter->font().bold());

    // Once a line is truncated, further pieces neither move the position nor touch a pixel.
    const QImage before = snapshot();
    const double x = Printer().printX;
    Print(*painter, QStringLiteral("more"));
    EXPECT_EQ(Printer().printX, x);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Canvas, PieceWithItsOwnWidthDoesNotStopTheLine)
{
    // An explicit width of 0 still cuts at the line's limit of 110. Unlike a call that leaves the
    // width out, it does not mark the line truncated, so later pieces still print.
    for (int pieceWidth : { 40, 0 }) {
        PrintOrigin(*painter, 10, 20, 100);
        PrintBold(*painter, QStringLiteral("Cue 1 "));
        const double start = Printer().printX;
        Print(*painter, kLong, pieceWidth);
        // The piece's own limit is its start plus its width plus one, with the fraction dropped: a
        // start of 50.6 and a width of 40 give 91.
        const double limit = pieceWidth > 0 ? std::trunc(start + pieceWidth + 1) : 110;
        EXPECT_LT(Printer().printX, limit) << pieceWidth;
        EXPECT_FALSE(Printer().truncated) << pieceWidth;
        const QImage before = snapshot();
        Print(*painter, QStringLiteral("next"));
        EXPECT_GT(Printer().printX, start) << pieceWidth;
        EXPECT_NE(snapshot(), before) << pieceWidth;
    }
}

TEST_F(Canvas, LineBreakMarkStartsANewLine)
{
    PrintOrigin(*painter, 10, 20, 300);
    // The mark is a backslash followed by the letter n, two characters in the text, not a newline
    // character.
    Print(*painter, QStringLiteral("One\\nTwo"));
    // The new line starts at the origin's x of 10, not at 0, and lies one font height lower.
    EXPECT_DOUBLE_EQ(Printer().printX, 10 + width(QStringLiteral("Two")));
    EXPECT_DOUBLE_EQ(Printer().printY, 20 + QFontMetricsF(painter->font()).height());
    EXPECT_FALSE(Printer().truncated);

    // A break also ends a cut line.
    PrintOrigin(*painter, 0, 20, 30);
    Print(*painter, kLong);
    ASSERT_TRUE(Printer().truncated);
    // The mark is honoured even though the line is already truncated. It clears the flag, and X is
    // then printed from the origin's x of 0.
    Print(*painter, QStringLiteral("\\nX"));
    EXPECT_FALSE(Printer().truncated);
    EXPECT_DOUBLE_EQ(Printer().printX, width(QStringLiteral("X")));
}

TEST_F(Canvas, EllipsisAloneAndEmptyText)
{
    PrintOrigin(*painter, 0, 20, 4);
    // With only 4 units of room the letter does not fit, so the ellipsis is printed alone, without
    // a check that it fits either.
    Print(*painter, QStringLiteral("W"));
    EXPECT_DOUBLE_EQ(Printer().printX, width(kEllipsis));
    EXPECT_TRUE(Printer().truncated);

    PrintOrigin(*painter, 5, 20, 100);
    const QImage before = snapshot();
    Print(*painter, QString());
    EXPECT_EQ(Printer().printX, 5);
    EXPECT_FALSE(Printer().truncated);
    EXPECT_EQ(snapshot(), before);
    // A negative space moves the position back: 5 - 3 = 2.
    PrintSpace(*painter, -3);
    EXPECT_EQ(Printer().printX, 2);
}

TEST_F(Canvas, ElideFindsTheLongestCut)
{
    const auto measure = [](const QString &s) { return double(s.size()); }; // one unit per character
    EXPECT_EQ(Elide(QStringLiteral("abcdef"), 7, measure), "abcdef");
    // The limit itself is out of bounds: six units do not fit in 6, so four letters and the
    // ellipsis, five units, are the longest cut. With a limit of 2, one letter and the ellipsis
    // would measure exactly 2, so only the ellipsis is left.
    EXPECT_EQ(Elide(QStringLiteral("abcdef"), 6, measure), QStringLiteral("abcd") + kEllipsis);
    EXPECT_EQ(Elide(QStringLiteral("abcdef"), 2, measure), kEllipsis);
    EXPECT_EQ(Elide(QStringLiteral("abcdef"), 0, measure), kEllipsis);
    // A character of two UTF-16 units is never split.
    const QString clef = QStringLiteral("ab") + QString::fromUcs4(U"\U0001D11E") + QStringLiteral("cd");
    // The text has six units. Three units and the ellipsis would measure 4 and fit below 5, but
    // that cut falls inside the clef's pair, so it moves back to two letters.
    EXPECT_EQ(Elide(clef, 5, measure), QStringLiteral("ab") + kEllipsis);
}

TEST_F(Canvas, CentredStringIsPlacedByItsTruncatedHalfWidth)
{
    const QString text = QStringLiteral("Centred");
    const int w = int(width(text));
    // The width is cut to a whole number first. The result is its integer half, while the drawing
    // uses the exact half: a width of 41 returns 20 and draws from 79.5.
    EXPECT_EQ(DrawCenteredString(*painter, text, 100, 40), w / 2);
    QImage expected(image.size(), image.format());
    expected.fill(Qt::transparent);
    QPainter reference(&expected);
    reference.setFont(QApplication::font());
    reference.setPen(Qt::black);
    reference.drawText(QPointF(100 - w / 2.0, 40), text);
    reference.end();
    EXPECT_EQ(snapshot(), expected);
}

TEST_F(Canvas, TilingCoversTheDevice)
{
    QImage tile(10, 10, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    // One marked pixel in the tile's corner shows where each copy starts. Copies begin at 0, 10
    // and 20 along both axes, the last ones cut off by the edge, which gives 3 x 3 = 9 marks.
    tile.setPixelColor(0, 0, Qt::red);
    QImage area(25, 25, QImage::Format_ARGB32_Premultiplied);
    area.fill(Qt::transparent);
    QPainter p(&area);
    TilePicture(p, QPixmap::fromImage(tile));
    p.end();
    int red = 0;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x)
            if (area.pixelColor(x, y) == QColor(Qt::red)) {
                EXPECT_EQ(x % 10, 0);
                EXPECT_EQ(y % 10, 0);
                ++red;
            }
    EXPECT_EQ(red, 9);
}

TEST(Polygons, FixedPoints)
{
    // A closed path repeats its first point at the end, so a triangle lists four points and the
    // diamond five.
    const auto points = [](const QPainterPath &path) {
        QList<QPointF> list;
        for (int i = 0; i < path.elementCount(); ++i)
            list << QPointF(path.elementAt(i));
        return list;
    };
    using L = QList<QPointF>;
    // The triangles are placed relative to the point passed in. This one spans 4 to each side and
    // 3 above and below: x 16 to 24, y 7 to 13.
    EXPECT_EQ(points(Polygons::MenuTriangle(20, 10)), (L { { 16, 7 }, { 20, 13 }, { 24, 7 }, { 16, 7 } }));
    EXPECT_EQ(points(Polygons::PlaybackTriangle(20, 10)), (L { { 16, 5 }, { 26, 10 }, { 16, 15 }, { 16, 5 } }));
    EXPECT_EQ(points(Polygons::PlaybackTriangleBorder(20, 10)), (L { { 15, 3 }, { 28, 10 }, { 15, 17 }, { 15, 3 } }));
    // The diamond takes no position: it is fixed around (16, 16), with its corners 14 away.
    EXPECT_EQ(points(Polygons::PlaybackDiamond()), (L { { 16, 30 }, { 30, 16 }, { 16, 2 }, { 2, 16 }, { 16, 30 } }));
    // Only the position moves, 1 + 10 and 2 + 20; the size stays 3 by 4.
    EXPECT_EQ(OffsetCopy(QRect(1, 2, 3, 4), QPoint(10, 20)), QRect(11, 22, 3, 4));
}
