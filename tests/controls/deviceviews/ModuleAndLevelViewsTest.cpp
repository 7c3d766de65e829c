#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/deviceviews/ChannelGrid.h"
#include "controls/deviceviews/ModuleChooser.h"
#include "controls/deviceviews/ModulePushbutton.h"
#include "controls/deviceviews/UniverseVisualizer.h"
#include "TestSupport.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void Mouse(QWidget &w, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, w.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &event);
}

QImage Render(QWidget &w)
{
    QImage image(w.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    w.render(&image);
    return image;
}

QRgb Pixel(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFFu;
}

// Counts paints without a screen: render() goes through paintEvent.
template<typename View> class Counted : public View
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        View::paintEvent(event);
    }
};

class Light : public ::testing::Test
{
protected:
    void SetUp() override { Appearance::instance().setOverride(Appearance::Mode::Light); }
    void TearDown() override { Appearance::instance().setOverride(Appearance::Mode::FollowPalette); }
};

} // namespace

// ---- Module strip

TEST(ModuleChooser, TilesFromTheGeometry)
{
    ModuleChooser strip;
    strip.resize(552, 104); // gap 8, tiles 62 wide
    EXPECT_EQ(strip.IndexForCoordinates(10, 10), -1); // no tiles yet
    strip.moduleCount = 8;
    EXPECT_EQ(strip.IndexForCoordinates(10, 10), 0);
    EXPECT_EQ(strip.IndexForCoordinates(66, 10), -1); // the gap
    EXPECT_EQ(strip.IndexForCoordinates(7 * 70 + 1, 103), 7);
    EXPECT_EQ(strip.tileRect(7).right(), 552);
}

TEST(ModuleChooser, SelectionAndDoublePress)
{
    ModuleChooser strip;
    strip.resize(552, 104);
    strip.moduleCount = 8;
    QSignalSpy changed(&strip, &ModuleChooser::SelectionChanged);
    QSignalSpy doubled(&strip, &ModuleChooser::DoublePressed);

    Mouse(strip, QEvent::MouseButtonPress, { 150, 50 });
    Mouse(strip, QEvent::MouseButtonRelease, { 150, 50 });
    EXPECT_EQ(strip.selectedIndex(), 2);
    Mouse(strip, QEvent::MouseButtonPress, { 150, 50 }); // already selected: quiet
    Mouse(strip, QEvent::MouseButtonRelease, { 150, 50 });
    Mouse(strip, QEvent::MouseButtonDblClick, { 150, 50 });
    Mouse(strip, QEvent::MouseButtonDblClick, { 10, 50 }); // not the selected one
    Mouse(strip, QEvent::MouseButtonPress, { 66, 50 });    // a gap clears
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 2);
    EXPECT_EQ(changed.at(1).at(0).toInt(), -1);
    ASSERT_EQ(doubled.size(), 1);
    EXPECT_EQ(doubled.at(0).at(0).toInt(), 2);
}

TEST(ModuleChooser, ButtonAndDisplayModes)
{
    ModuleChooser strip;
    strip.resize(552, 104);
    strip.moduleCount = 8;
    QSignalSpy changed(&strip, &ModuleChooser::SelectionChanged);
    QSignalSpy doubled(&strip, &ModuleChooser::DoublePressed);

    strip.buttonMode = true;
    Mouse(strip, QEvent::MouseButtonPress, { 150, 50 });
    EXPECT_EQ(strip.selectedIndex(), 2);
    EXPECT_EQ(changed.size(), 0);
    Mouse(strip, QEvent::MouseButtonRelease, { 900, 500 });
    Mouse(strip, QEvent::MouseButtonPress, { 66, 50 });
    Mouse(strip, QEvent::MouseButtonRelease, { 66, 50 });
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 2);
    EXPECT_EQ(changed.at(1).at(0).toInt(), -1);
    EXPECT_EQ(strip.selectedIndex(), -1);

    changed.clear();
    strip.buttonMode = false;
    strip.displayMode = true;
    Mouse(strip, QEvent::MouseButtonPress, { 150, 50 });
    EXPECT_EQ(strip.selectedIndex(), -1);
    strip.setSelectedIndex(3);
    Mouse(strip, QEvent::MouseButtonDblClick, { 3 * 70 + 5, 50 });
    EXPECT_EQ(changed.size(), 0);
    ASSERT_EQ(doubled.size(), 1);
    EXPECT_EQ(doubled.at(0).at(0).toInt(), 3);
}

TEST_F(Light, ModuleTilesPaintTheirParts)
{
    ModuleChooser strip;
    strip.resize(552, 104);
    strip.moduleCount = 3;
    strip.moduleType = { 0, 1 };               // an empty slot, a module; tile 2 unknown
    strip.ledColors = { Qt::red, Qt::green };  // the empty slot shows no LED
    strip.label = { QStringLiteral("Stage") }; // every tile gets a pill
    const QImage plain = Render(strip);
    // Tile 1's LED at (cx + 12, 18): cx = 184 / 2 + 184 / 3 * ... laid out as 184-wide tiles.
    const QRectF tile1 = strip.tileRect(1);
    const int cx1 = int(tile1.center().x());
    EXPECT_EQ(Pixel(plain, cx1 + 12, 18), QColor(Qt::green).rgb() & 0xFFFFFFu);
    const int cx0 = int(strip.tileRect(0).center().x());
    EXPECT_NE(Pixel(plain, cx0 + 12, 18), QColor(Qt::red).rgb() & 0xFFFFFFu);
    // Selected: the selected-content colour behind the tile.
    strip.setSelectedIndex(1);
    const QImage selected = Render(strip);
    EXPECT_EQ(Pixel(selected, int(tile1.left()) + 4, 60), ColorExtensions::UIColor(30).rgb() & 0xFFFFFFu);
    // Display mode moves the LED to the middle.
    strip.displayMode = true;
    EXPECT_EQ(Pixel(Render(strip), cx1, 18), QColor(Qt::green).rgb() & 0xFFFFFFu);
}

// ---- Module button

TEST(ModulePushbutton, PushAndSelectorModes)
{
    ModulePushbutton button;
    button.resize(119, 109);
    button.moduleIndex = 2;
    QSignalSpy pressed(&button, &ModulePushbutton::Pressed);
    QSignalSpy selected(&button, &ModulePushbutton::SelectionChanged);

    Mouse(button, QEvent::MouseButtonPress, { 50, 50 });
    EXPECT_TRUE(button.pressed());
    EXPECT_EQ(pressed.size(), 0);
    Mouse(button, QEvent::MouseButtonRelease, { 500, 500 }); // outside still counts
    ASSERT_EQ(pressed.size(), 1);
    EXPECT_EQ(pressed.at(0).at(0).toLongLong(), 2);
    EXPECT_FALSE(button.pressed());

    // One of four: a click selects once; the owner clears the others.
    ModulePushbutton group[4];
    QList<qint64> chosen;
    for (int i = 0; i < 4; ++i) {
        group[i].selectorMode = true;
        group[i].moduleIndex = i;
        QObject::connect(&group[i], &ModulePushbutton::SelectionChanged, [&](qint64 index) {
            chosen.append(index);
            for (int j = 0; j < 4; ++j)
                group[j].setSelected(j == index);
        });
    }
    Mouse(group[1], QEvent::MouseButtonPress, { 5, 5 });
    Mouse(group[1], QEvent::MouseButtonPress, { 5, 5 }); // already selected
    Mouse(group[3], QEvent::MouseButtonPress, { 5, 5 });
    Mouse(group[3], QEvent::MouseButtonRelease, { 5, 5 });
    EXPECT_EQ(chosen, (QList<qint64> { 1, 3 }));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(group[i].selected(), i == 3);
        EXPECT_FALSE(group[i].pressed());
    }
}

TEST(ModulePushbutton, FunctionLines)
{
    ModulePushbutton button;
    const struct
    {
        quint8 fn;
        bool arrow;
        QString text;
        bool above;
    } cases[] = {
        { 1, true, QStringLiteral("DMX Input \u2192"), true },
        { 2, true, QStringLiteral("\u2192 DMX Output"), false },
        { 2, false, QStringLiteral("DMX Output"), false },
        { 0, true, QStringLiteral("Off"), true },
        { 200, false, QStringLiteral("Unknown"), true },
    };
    for (const auto &c : cases) {
        button.fn = c.fn;
        button.fnArrow = c.arrow;
        EXPECT_EQ(button.functionText(), c.text) << int(c.fn);
        EXPECT_EQ(button.functionAboveSummary(), c.above) << int(c.fn);
    }
}

TEST(ModulePushbutton, BodyColoursPerAppearance)
{
    ModulePushbutton button;
    button.resize(119, 109);
    for (bool dark : { false, true }) {
        Appearance::instance().setOverride(dark ? Appearance::Mode::Dark : Appearance::Mode::Light);
        button.setPressed(false);
        QImage image = Render(button);
        EXPECT_EQ(Pixel(image, 8, 100), dark ? 0x181818u : 0xF8F8F8u);
        EXPECT_EQ(Pixel(image, 59, 12), dark ? 0x333333u : 0xCCCCCCu); // inside the empty pill
        button.setPressed(true);
        image = Render(button);
        EXPECT_EQ(Pixel(image, 8, 100), ColorExtensions::UIColor(30).rgb() & 0xFFFFFFu);
    }
    Appearance::instance().setOverride(Appearance::Mode::FollowPalette);
}

// ---- Channel grid

TEST_F(Light, ChannelGridRowsAndScrolling)
{
    QScrollBar bar(Qt::Vertical);
    Counted<ChannelGrid> grid;
    grid.setScrollControl(&bar);
    grid.resize(6 + 16 * 26 + 6 + 1, 302); // room for 16 tiles a row, 10 whole rows

    // Nothing yet: one row, and the red message.
    QImage image = Render(grid);
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(bar.maximum(), 0);

    grid.setValues(QByteArray(512, char(200)));
    image = Render(grid);
    EXPECT_EQ(grid.rowCount(), 33);
    EXPECT_EQ(grid.visibleRows(), 10);
    EXPECT_EQ(bar.maximum(), 23);
    EXPECT_EQ(bar.pageStep(), 9);
    EXPECT_EQ(Pixel(image, 7, 7), ColorExtensions::UIColor(36).rgb() & 0xFFFFFFu);

    // Scrolled past everything: no tile, the same rows.
    grid.setStartingRow(40);
    image = Render(grid);
    EXPECT_EQ(grid.rowCount(), 33);
    EXPECT_EQ(Pixel(image, 7, 7), ColorExtensions::UIColor(2).rgb() & 0xFFFFFFu);

    // Only the height changes: the scroll bar follows.
    grid.setStartingRow(0);
    grid.resize(grid.width(), 152);
    Render(grid);
    EXPECT_EQ(grid.visibleRows(), 5);
    EXPECT_EQ(bar.maximum(), 28);

    // A narrow grid holds one tile a row.
    grid.resize(62, 152);
    grid.setValues(QByteArray(3, char(1)));
    Render(grid);
    EXPECT_EQ(grid.rowCount(), 4);
}

TEST_F(Light, ChannelGridPaintsOncePerFrame)
{
    Counted<ChannelGrid> grid;
    grid.resize(430, 300);
    grid.show();
    QCoreApplication::processEvents();
    grid.paints = 0;
    for (int i = 0; i < 44; ++i)
        grid.setValues(QByteArray(512, char(i)));
    QCoreApplication::processEvents();
    EXPECT_LE(grid.paints, 1);
}

TEST_F(Light, ChannelGridRepaintsTheLevelsThatChanged)
{
    struct Grid : ChannelGrid
    {
        QRegion painted;
        void paintEvent(QPaintEvent *event) override
        {
            painted += event->region();
            ChannelGrid::paintEvent(event);
        }
    } grid;
    grid.resize(6 + 16 * 26 + 6 + 1, 302); // 16 tiles a row
    QByteArray levels(512, char(10));
    grid.setValues(levels);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid, TestSupport::kProgramWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(!grid.painted.isEmpty(), TestSupport::kProgramWaitMs);
    QCoreApplication::processEvents();

    // Channel 18 (second row, second tile) and channel 20 change; the same levels again change nothing.
    grid.painted = QRegion();
    levels[17] = char(255);
    levels[19] = char(7);
    grid.setValues(levels);
    grid.setValues(levels);
    QTRY_VERIFY_WITH_TIMEOUT(!grid.painted.isEmpty(), TestSupport::kProgramWaitMs);
    QCoreApplication::processEvents();
    const QRect tile18(6 + 26, 6 + 30, 24, 28);
    EXPECT_TRUE(grid.painted.intersects(tile18.adjusted(0, 15, 0, -4))); // its level
    EXPECT_FALSE(grid.painted.intersects(QRect(tile18.topLeft(), QSize(24, 3)))); // above its number
    EXPECT_FALSE(grid.painted.intersects(QRect(6, 6, 24 * 16, 28)));              // the first row
    EXPECT_FALSE(grid.painted.intersects(QRect(6 + 6 * 26, 6 + 30, 24, 28)));     // channel 23

    // What shows is what a whole repaint draws.
    const QImage shown = grid.screen()->grabWindow(grid.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    QImage whole(grid.size() * grid.devicePixelRatio(), QImage::Format_RGB32);
    whole.setDevicePixelRatio(grid.devicePixelRatio());
    grid.render(&whole);
    EXPECT_EQ(shown.copy(0, 0, whole.width(), whole.height()), whole);
}

// ---- Universe strip

TEST_F(Light, UniverseBarsAndSwatches)
{
    UniverseVisualizer strip;
    strip.resize(516, 40);
    const QRgb ground = ColorExtensions::UIColor(2).rgb() & 0xFFFFFFu;

    QByteArray levels(600, char(0));
    for (int i = 0; i < 600; ++i)
        levels[i] = char(i % 3 == 0 ? 255 : i % 3 == 1 ? 128 : 0);
    levels[511] = char(255);
    strip.setData(levels);
    // Bars: channel 1 full (up to about y 5), channel 2 half.
    QImage image = Render(strip);
    EXPECT_NE(Pixel(image, 2, 8), ground);
    EXPECT_EQ(Pixel(image, 3, 8), ground);
    EXPECT_NE(Pixel(image, 3, 30), ground);

    // Every level's bar, drawn on its own over the empty strip: channel n in
    // column n + 1, an eighth of a level a pixel rounded up, down to row 36; a
    // level of 0 one dot on row 36 a column to the right.
    strip.setData(QByteArray());
    const QImage empty = Render(strip);
    QByteArray ramp, noise, sparse;
    quint32 seed = 12345;
    for (int i = 0; i < 512; ++i) {
        ramp += char((i * 7) % 256);
        seed = seed * 1103515245u + 12345u;
        noise += char(seed >> 24);
        sparse += char(i % 5 ? 0 : 255 - i % 256);
    }
    const struct
    {
        const char *name;
        QByteArray levels;
    } patterns[] = {
        { "ramp", ramp }, { "noise", noise }, { "zeros between bars", sparse }, { "all zero", QByteArray(512, '\0') },
        { "24 channels", ramp.left(24) }, { "alternating", levels.left(512) },
    };
    for (const auto &p : patterns) {
        QImage expected = empty;
        {
            QPainter g(&expected);
            for (int i = 0; i < p.levels.size(); ++i) {
                const int height = (quint8(p.levels[i]) + 7) / 8;
                g.fillRect(height > 0 ? QRect(i + 2, 36 - height, 1, height + 1) : QRect(i + 3, 36, 1, 1),
                           ColorExtensions::UIColor(22));
            }
        }
        strip.setData(p.levels);
        EXPECT_EQ(Render(strip), expected) << p.name;
    }
    strip.setData(levels);

    const struct
    {
        qint64 mode;
        int lastLeft; // the last swatch's first column
        int lastWidth;
    } swatches[] = {
        { UniverseVisualizer::RGBPixels, 510 + 2, 2 },
        { UniverseVisualizer::RGBWPixels, 508 + 2, 4 },
        { UniverseVisualizer::RGBAPixels, 508 + 2, 4 },
        { UniverseVisualizer::RGBAWPixels, 510 + 2, 2 },
    };
    for (const auto &s : swatches) {
        strip.setMode(s.mode);
        image = Render(strip);
        EXPECT_NE(Pixel(image, s.lastLeft + s.lastWidth - 1, 20), ground) << s.mode;
        EXPECT_EQ(Pixel(image, s.lastLeft + s.lastWidth, 20), ground) << s.mode; // past channel 512
    }
    // RGB: channels 1 to 3 are (255, 128, 0).
    strip.setMode(UniverseVisualizer::RGBPixels);
    EXPECT_EQ(Pixel(Render(strip), 3, 20), 0xFF8000u);

    // Four bytes as RGB: one swatch, the fourth byte unseen.
    strip.setData(QByteArray("\x10\x20\x30\xFF", 4));
    image = Render(strip);
    EXPECT_EQ(Pixel(image, 2, 20), 0x102030u);
    EXPECT_EQ(Pixel(image, 5, 20), ground);

    // No data, or a mode outside the list: the frame only.
    for (const QByteArray &data : { QByteArray(), QByteArray(512, char(255)) }) {
        strip.setData(data);
        strip.setMode(data.isEmpty() ? 0 : 9);
        image = Render(strip);
        EXPECT_EQ(Pixel(image, 100, 20), ground);
    }
}

// A level change repaints only the columns its bar or swatch inks (a level
// whose bar keeps its height, none), scattered changes the columns from the
// first to the last, and what shows is what a whole repaint draws.
TEST_F(Light, UniverseStripRepaintsOnlyTheChangedMarks)
{
    struct : UniverseVisualizer
    {
        QRegion painted;

    protected:
        void paintEvent(QPaintEvent *event) override
        {
            painted += event->region();
            UniverseVisualizer::paintEvent(event);
        }
    } strip;
    strip.resize(516, 40);
    QByteArray levels(512, char(100));
    strip.setData(levels);
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip, TestSupport::kProgramWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(!strip.painted.isEmpty(), TestSupport::kProgramWaitMs);
    QCoreApplication::processEvents();

    // A bar is column channel + 1 (channel 1 at x 2); a level of 0 is a dot a column to its right.
    const auto column = [](int left, int width) { return QRegion(left, 4, width, 33); };
    const struct
    {
        const char *name;
        qint64 mode;
        std::vector<std::pair<int, int>> levels; // (index, level)
        QRegion painted;
    } cases[] = {
        { "one bar", UniverseVisualizer::LevelBars, { { 9, 200 } }, column(11, 1) },
        { "a bar of the same height beside a changed one", UniverseVisualizer::LevelBars, { { 5, 101 }, { 20, 30 } },
          column(22, 1) },
        { "two bars apart", UniverseVisualizer::LevelBars, { { 0, 1 }, { 400, 255 } }, column(2, 1) + column(402, 1) },
        { "to 0", UniverseVisualizer::LevelBars, { { 50, 0 } }, column(52, 2) },
        { "the last bar", UniverseVisualizer::LevelBars, { { 511, 3 } }, column(513, 1) },
        { "four bars apart", UniverseVisualizer::LevelBars, { { 200, 200 }, { 208, 200 }, { 216, 200 }, { 224, 200 } },
          column(202, 1) + column(210, 1) + column(218, 1) + column(226, 1) },
        // More runs paint as one rectangle from the first to the last.
        { "six bars apart", UniverseVisualizer::LevelBars,
          { { 100, 200 }, { 108, 200 }, { 116, 200 }, { 124, 200 }, { 132, 200 }, { 140, 200 } }, column(102, 41) },
        { "one RGB swatch", UniverseVisualizer::RGBPixels, { { 7, 9 } }, column(8, 3) },
        { "one RGBW swatch", UniverseVisualizer::RGBWPixels, { { 9, 9 } }, column(10, 4) },
    };
    for (const auto &c : cases) {
        if (strip.mode() != c.mode) {
            strip.setMode(c.mode);
            QTRY_VERIFY_WITH_TIMEOUT(!strip.painted.isEmpty(), TestSupport::kProgramWaitMs);
            QCoreApplication::processEvents();
        }
        strip.painted = QRegion();
        for (const auto &[index, level] : c.levels)
            levels[index] = char(level);
        strip.setData(levels);
        QTRY_VERIFY2(!strip.painted.isEmpty(), c.name);
        QCoreApplication::processEvents();
        EXPECT_EQ(strip.painted, c.painted) << c.name;

        const QImage shown = strip.screen()->grabWindow(strip.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        QImage whole(strip.size() * strip.devicePixelRatio(), QImage::Format_RGB32);
        whole.setDevicePixelRatio(strip.devicePixelRatio());
        strip.render(&whole);
        EXPECT_EQ(shown.copy(0, 0, whole.width(), whole.height()), whole) << c.name;
    }
}

// Unpaced, the strip keeps the data and paints only when its owner shows it
// in the owner's own frame (with the views beside it, in one paint).
TEST_F(Light, AnUnpacedStripPaintsWhenItsOwnerShowsTheData)
{
    QWidget owner;
    owner.resize(516, 40);
    struct Strip : UniverseVisualizer
    {
        using UniverseVisualizer::UniverseVisualizer;
        QRegion painted;

    protected:
        void paintEvent(QPaintEvent *event) override
        {
            painted += event->region();
            UniverseVisualizer::paintEvent(event);
        }
    };
    auto *strip = new Strip(&owner, false);
    strip->resize(516, 40);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner, TestSupport::kProgramWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(!strip->painted.isEmpty(), TestSupport::kProgramWaitMs);
    QCoreApplication::processEvents();

    // Kept, not painted, until the owner shows it.
    strip->painted = QRegion();
    QByteArray levels(512, char(100));
    strip->setData(levels);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(strip->data(), levels);
    EXPECT_TRUE(strip->painted.isEmpty());

    strip->ShowData();
    QTRY_VERIFY_WITH_TIMEOUT(!strip->painted.isEmpty(), TestSupport::kProgramWaitMs);
    QCoreApplication::processEvents();
    strip->painted = QRegion();
    levels[9] = char(200);
    strip->setData(levels);
    strip->ShowData();
    QTRY_VERIFY_WITH_TIMEOUT(!strip->painted.isEmpty(), TestSupport::kProgramWaitMs);
    QCoreApplication::processEvents();
    EXPECT_EQ(strip->painted, QRegion(11, 4, 1, 33));
}

// Levels arriving at a sender's rate: unchanged data paints nothing, a burst
// paints once, and data that comes right after a paint is shown a little
// later, never dropped.
TEST_F(Light, UniverseStripPaintsWhatChangedAtAFrameRate)
{
    Counted<UniverseVisualizer> strip;
    strip.resize(516, 40);
    strip.show();
    QTRY_VERIFY_WITH_TIMEOUT(strip.paints > 0, TestSupport::kProgramWaitMs);
    const auto settle = [&] {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    };

    strip.setData(QByteArray(512, char(7)));
    QTRY_COMPARE_WITH_TIMEOUT(strip.paints, 2, TestSupport::kProgramWaitMs);
    strip.setData(QByteArray(512, char(7)));
    settle();
    EXPECT_EQ(strip.paints, 2) << "the same levels again";

    for (int i = 0; i < 44; ++i)
        strip.setData(QByteArray(512, char(i)));
    QTRY_VERIFY_WITH_TIMEOUT(strip.paints > 2, TestSupport::kProgramWaitMs);
    // The frame after a paint waits for its turn, and shows the latest levels.
    const int painted = strip.paints;
    strip.setData(QByteArray(512, char(100)));
    strip.setData(QByteArray(512, char(101)));
    QTRY_COMPARE_WITH_TIMEOUT(strip.paints, painted + 1, TestSupport::kProgramWaitMs);
    EXPECT_EQ(strip.data(), QByteArray(512, char(101)));
    settle();
    EXPECT_EQ(strip.paints, painted + 1);
}
