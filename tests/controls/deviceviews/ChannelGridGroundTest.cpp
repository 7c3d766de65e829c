#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/deviceviews/ChannelGrid.h"
#include "RecordingPaintDevice.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QStaticText>

#include <gtest/gtest.h>

namespace {

class ChannelGridGround : public ::testing::Test
{
protected:
    void TearDown() override { Appearance::instance().setOverride(Appearance::Mode::FollowPalette); }
};

} // namespace

// A paint of new levels over the same layout draws the ground, frame and tiles
// as one kept picture instead of filling the background and every tile again.
TEST_F(ChannelGridGround, NewLevelsDrawTheKeptGroundWithoutFills)
{
    Appearance::instance().setOverride(Appearance::Mode::Light);
    ChannelGrid grid;
    const QSize size(6 + 16 * 26 + 6 + 1, 302);
    grid.resize(size);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        grid.setValues(QByteArray(512, char(round * 40)));
        RecordingPaintDevice device(size);
        QPainter g(&device);
        grid.Render(g, size.width(), size.height());
        g.end();
        EXPECT_EQ(device.engine.rects, 0);
        EXPECT_EQ(device.engine.pictures, 1);
    }
    EXPECT_EQ(grid.groundFills(), 1);
}

// The kept ground follows the appearance, the scroll position and the size:
// tiles, gaps, the frame and the space past the last row in their colours.
TEST_F(ChannelGridGround, TheKeptGroundFollowsItsLayoutAndColours)
{
    ChannelGrid grid;
    grid.setValues(QByteArray(40, char(0))); // 16 tiles a row: two whole rows and 8 tiles
    const struct
    {
        const char *name;
        Appearance::Mode mode;
        qint64 startingRow;
        int width;
        int grounds;
    } cases[] = {
        { "light", Appearance::Mode::Light, 0, 6 + 16 * 26 + 6 + 1, 1 },
        { "same again", Appearance::Mode::Light, 0, 6 + 16 * 26 + 6 + 1, 1 },
        { "dark", Appearance::Mode::Dark, 0, 6 + 16 * 26 + 6 + 1, 2 },
        { "scrolled", Appearance::Mode::Dark, 1, 6 + 16 * 26 + 6 + 1, 3 },
        { "narrower", Appearance::Mode::Dark, 0, 6 + 8 * 26 + 6 + 1, 4 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Appearance::instance().setOverride(c.mode);
        grid.setStartingRow(c.startingRow);
        const int perRow = (c.width - 13) / 26;
        QImage image(c.width, 200, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter g(&image);
        grid.Render(g, c.width, 200);
        g.end();
        EXPECT_EQ(grid.groundFills(), c.grounds);
        const QRgb tile = ColorExtensions::UIColor(36).rgb(), ground = ColorExtensions::UIColor(2).rgb();
        EXPECT_EQ(image.pixel(0, 0), ColorExtensions::UIColor(42).rgb());
        EXPECT_EQ(image.pixel(7, 7), tile);                    // a tile's corner
        EXPECT_EQ(image.pixel(6 + 24, 10), ground);            // the gap after it
        EXPECT_EQ(image.pixel(6 + (perRow - 1) * 26 + 1, 7), tile); // the row's last tile
        const int rows = int((40 + perRow - 1) / perRow - c.startingRow);
        EXPECT_EQ(image.pixel(7, 6 + rows * 30 + 1), ground); // past the last row
    }
}

// A paint of one area copies the kept ground from the same place in the
// first row in view where that row holds the same pixels, so the changed
// levels of every row read one band of it; a row cut short, the frame's
// bottom line and the gap under a row are copied from where they are. What
// the paint leaves is what a whole paint of the new levels draws.
TEST_F(ChannelGridGround, AnAreaCopiesTheGroundFromTheFirstRowThatLooksAlike)
{
    Appearance::instance().setOverride(Appearance::Mode::Light);
    const int width = 6 + 16 * 26 + 6 + 1; // 16 tiles a row
    const auto level = [](int row) { return QRect(4, 6 + row * 30 + 14, 420, 10); };
    const struct
    {
        const char *name;
        int channels;
        qint64 startingRow;
        int height;
        QRect area;
        int sourceTop;
    } cases[] = {
        { "a whole row's levels", 512, 0, 302, level(3), 6 + 14 },
        { "scrolled, a row below the first", 512, 5, 302, level(2), 6 + 14 },
        { "the last row in view, cut by the bottom", 512, 0, 302, level(9), 6 + 14 },
        { "the row of the last 8 channels", 40, 0, 302, level(2), 6 + 2 * 30 + 14 },
        { "the first row in view cut short", 40, 2, 302, level(0), 6 + 14 },
        { "over the frame's bottom line", 512, 0, 6 + 3 * 30 + 20, QRect(4, 6 + 3 * 30 + 14, 420, 6), 6 + 3 * 30 + 14 },
        { "into the gap under a row", 512, 0, 302, QRect(4, 6 + 30 + 20, 420, 10), 6 + 30 + 20 },
        { "in the first row", 512, 0, 302, level(0), 6 + 14 },
        { "the numbers of three tiles", 512, 0, 302, QRect(6 + 3 * 26, 6 + 30 + 2, 70, 10), 6 + 2 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray before(c.channels, '\0'), after(c.channels, '\0');
        for (int i = 0; i < c.channels; ++i) {
            before[i] = char(i * 7 % 256);
            after[i] = char((i * 7 + 100) % 256);
        }
        ChannelGrid grid;
        grid.setStartingRow(c.startingRow);
        grid.setValues(after);
        QImage whole(width, c.height, QImage::Format_RGB32);
        QPainter w(&whole);
        grid.Render(w, width, c.height);
        w.end();

        grid.setValues(before);
        QImage shown(width, c.height, QImage::Format_RGB32);
        QPainter g(&shown);
        grid.Render(g, width, c.height);
        grid.setValues(after);
        const QRegion region(c.area);
        g.setClipRegion(region);
        grid.Render(g, width, c.height, &region);
        g.end();
        QImage expected = whole;
        QPainter e(&expected);
        grid.setValues(before);
        e.setClipRegion(QRegion(expected.rect()) - region);
        grid.Render(e, width, c.height);
        e.end();
        EXPECT_EQ(shown, expected);

        RecordingPaintDevice device(QSize(width, c.height));
        QPainter r(&device);
        grid.setValues(after);
        grid.Render(r, width, c.height, &region);
        r.end();
        ASSERT_EQ(device.engine.imageSources.size(), 1);
        EXPECT_EQ(device.engine.imageSources.front().toRect(), c.area.translated(0, c.sourceTop - c.area.top()));
    }
}

// The tiles' numbers and levels go out as one run of glyphs a colour, and draw
// the pixels that each text laid out on its own draws, centred on the tile's
// lines by its advance and the line's height, at either scale.
TEST_F(ChannelGridGround, TheTextsAreOneRunAColourWithEachLaidOutTextsPixels)
{
    Appearance::instance().setOverride(Appearance::Mode::Light);
    const QSize size(6 + 16 * 26 + 6 + 1, 302); // 16 tiles a row, 10 rows in view
    QByteArray levels(300, '\0');
    for (int i = 0; i < levels.size(); ++i)
        levels[i] = char(i * 37 % 256);
    ChannelGrid grid;
    grid.setValues(levels);

    RecordingPaintDevice device(size);
    QPainter r(&device);
    grid.Render(r, size.width(), size.height());
    r.end();
    EXPECT_EQ(device.engine.texts.size(), 2);

    for (const int scale : { 1, 2 }) {
        SCOPED_TRACE(scale);
        QImage shown(size * scale, QImage::Format_RGB32);
        shown.setDevicePixelRatio(scale);
        QPainter g(&shown);
        grid.Render(g, size.width(), size.height());
        g.end();

        QImage expected(size * scale, QImage::Format_RGB32);
        expected.setDevicePixelRatio(scale);
        QPainter e(&expected);
        e.fillRect(QRect(QPoint(), size), ColorExtensions::UIColor(2));
        e.setPen(ColorExtensions::UIColor(42));
        e.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
        QFont font = e.font();
        font.setPixelSize(10);
        e.setFont(font);
        const qreal half = QFontMetricsF(font).height() / 2;
        const auto draw = [&](const QString &text, int x, int y) {
            QStaticText laidOut(text);
            laidOut.setTextFormat(Qt::PlainText);
            laidOut.prepare(e.transform(), font);
            e.drawStaticText(QPointF(x - int(laidOut.size().width()) / 2.0, y - half), laidOut);
        };
        for (int i = 0; i < 160; ++i) {
            const QRect tile(6 + i % 16 * 26, 6 + i / 16 * 30, 24, 28);
            e.fillRect(tile, ColorExtensions::UIColor(36));
            e.setPen(ColorExtensions::UIColor(42));
            draw(QString::number(i + 1), tile.left() + 12, tile.top() + 8);
            e.setPen(ColorExtensions::UIColor(22));
            draw(QString::number(quint8(levels.at(i))), tile.left() + 12, tile.top() + 19);
        }
        e.end();
        EXPECT_EQ(shown, expected);
    }
}
