#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/deviceviews/ChannelGrid.h"
#include "RecordingPaintDevice.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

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
