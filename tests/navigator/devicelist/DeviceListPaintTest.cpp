/*
 * Renders the device list into images and judges it by the colours found there. One route calls
 * PaintCell straight into a white image the size of a cell; the other shows the widget and grabs
 * its viewport, which also catches the banners. PixelsNear turns either image into a count, and
 * the tests compare that with a loose threshold or with zero, so exact glyph shapes don't matter.
 * The light appearance is forced through a shared singleton and has to be put back afterwards.
 */
#include "PrivateNetwork.h"
#include "RecordingHooks.h"
#include "TestFont.h"
#include "TestSupport.h"
#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "device/registry/DeviceManager.h"
#include "device/registry/DiscoveryTimer.h"
#include "devicelist/DeviceListTestSupport.h"
#include "navigator/devicelist/MVDeviceListBox.h"

#include <QHeaderView>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace DeviceListTest;

namespace {

// Counts the pixels near a colour, the way a person looks for it.
int PixelsNear(const QImage &image, const QColor &colour, int tolerance = 40)
{
    // The distance is the sum of the three channel differences, alpha ignored, and the limit
    // itself is excluded. At the default 40, a pixel off by 13 in each channel (39) counts and one
    // off by 14, 13 and 13 (40) doesn't.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) + std::abs(c.blue() - colour.blue())
                < tolerance)
                ++count;
        }
    return count;
}

class PaintedRows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestFont::Install();
        Appearance::instance().setOverride(Appearance::Mode::Light);
        list.setColumnID({ Col::Status, Col::Name, Col::IPAddress });
        list.resize(400, 200);
        list.header()->resizeSection(0, 40);
        list.header()->resizeSection(1, 120);
        list.header()->resizeSection(2, 200);
    }
    // The override lives in a singleton, so it would carry over into later tests of the same
    // program.
    void TearDown() override { Appearance::instance().setOverride(Appearance::Mode::FollowPalette); }

    QImage Cell(int row, int column)
    {
        // The rectangle starts at 0,0 whatever the row and column, so positions in the returned
        // image are positions within the cell.
        const QRect rect(0, 0, list.header()->sectionSize(column), list.defaultRowHeight());
        QImage image(rect.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        list.PaintCell(&painter, rect, row, column, false);
        return image;
    }

    RecordingHooks hooks;
    // Made before the registry, which binds its ports inside it.
    PrivateNetwork network;
    // Members are destroyed in reverse order: the list goes before the manager it points to, and
    // the manager before the network.
    DeviceManager manager { nullptr, DiscoveryTimer::Mode::Manual };
    MVDeviceListBox list { &manager };
};

TEST_F(PaintedRows, ColoursAndPicturePlaces)
{
    auto d = Make(QStringLiteral("Rack"), QStringLiteral("0.0.0.0"), QStringLiteral("00:00:00:00:00:01"));
    list.AddDeviceToList(d.get());
    // "No IP Address" in red, none of it orange.
    const QImage address = Cell(0, 2);
    EXPECT_GT(PixelsNear(address, ColorExtensions::UIColor(40)), 5);
    // The Status bullet sits centred, shifted 6 left, 8 from the top.
    const QImage status = Cell(0, 0);
    // With a 40 wide column the left edge is (40 - 12) / 2 - 6 = 8, so the square checked covers 8
    // to 19 both ways.
    EXPECT_GT(PixelsNear(status.copy((40 - 12) / 2 - 6, 8, 12, 12), QColor(0x34, 0xc7, 0x59)), 20);
    // The strip from x = 28 to the right edge must hold no green, which catches a bullet drawn too
    // far right.
    EXPECT_EQ(PixelsNear(status.copy(28, 0, 12, 20), QColor(0x34, 0xc7, 0x59)), 0);
    // The same device connected without unicast turns the address the
    // warning's orange, at 4.5:1 on the list in both appearances.
    d->unicastSuccessCounter = 0;
    list.RefreshRow(0);
    EXPECT_GT(PixelsNear(Cell(0, 2), ColorExtensions::ToneColor(ColorExtensions::Tone::Warning)), 5);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list, TestSupport::kProgramWaitMs));
    // A selected row would put the highlight behind the address, and the contrast would be
    // measured against that instead of the list's background.
    list.clearSelection();
    TestSupport::inEachAppearance([&](const QString &look) {
        const QImage shot = list.viewport()->grab().toImage();
        EXPECT_GE(TestSupport::strongestContrast(shot, list.CellRect(0, 2)), 4.5) << qPrintable(look);
    });
}

TEST_F(PaintedRows, ASelectedRowOfAnInactiveWindowKeepsDarkText)
{
    // The inactive highlight is pale: white text on it would be unreadable.
    auto d = Make(QStringLiteral("WWWWWWWW"), QStringLiteral("10.0.0.1"), QStringLiteral("00:00:00:00:00:01"));
    list.AddDeviceToList(d.get());
    list.setSelectedRow(0);
    // The list is never shown here, so it can't be the active window; the check guards the premise
    // of the test.
    ASSERT_FALSE(list.isActiveWindow());
    const QRect rect(0, 0, list.header()->sectionSize(1), list.defaultRowHeight());
    QImage image(rect.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    list.PaintCell(&painter, rect, 0, 1, true);
    painter.end();
    EXPECT_GT(PixelsNear(image, ColorExtensions::UIColor(4), 60), 20);
}

TEST_F(PaintedRows, BannersGreenAndYellow)
{
    list.show();
    list.setEnableBannerMessage(true);
    const QImage none = list.viewport()->grab().toImage();
    QColor green = ColorExtensions::UIColor(38);
    // The point 5,5 lies outside the banner's area, which starts at 20,32, so it gives the plain
    // background that the mixtures are computed from.
    const QColor white = none.pixelColor(5, 5);
    // 25 % of the colour over the background.
    const QColor greenMix((green.red() + 3 * white.red()) / 4, (green.green() + 3 * white.green()) / 4,
                          (green.blue() + 3 * white.blue()) / 4);
    // The area holds 360 x 43 = 15480 pixels; asking for just over 1000 leaves room for the
    // banner's text and edges.
    EXPECT_GT(PixelsNear(none.copy(20, 32, 360, 43), greenMix, 30), 1000);
    auto d = Make(QStringLiteral("Hidden"), QStringLiteral("10.0.0.1"), QStringLiteral("00:00:00:00:00:01"));
    // Appended to the manager but not to the list: a device is known while no row shows it, which
    // is what turns the banner yellow.
    manager.devices.append(d);
    const QImage filtered = list.viewport()->grab().toImage();
    const QColor yellow = ColorExtensions::UIColor(41);
    const QColor yellowMix((yellow.red() + 3 * white.red()) / 4, (yellow.green() + 3 * white.green()) / 4,
                           (yellow.blue() + 3 * white.blue()) / 4);
    EXPECT_GT(PixelsNear(filtered.copy(20, 32, 360, 43), yellowMix, 30), 1000);
    // Mixing at 25 % shrinks the distance between two colours to about a quarter, so the check for
    // no green uses a tolerance of 10 instead of 30.
    EXPECT_EQ(PixelsNear(filtered.copy(20, 32, 360, 43), greenMix, 10), 0);
}

// The "no devices" banner shows once discovery's start-up wait has passed,
// whether the list was there for it or came later (the navigator opens after the splash).
TEST(NoDevicesBanner, ShowsOnceTheStartUpWaitHasPassed)
{
    PrivateNetwork network;
    TestFont::Install();
    Appearance::instance().setOverride(Appearance::Mode::Light);
    struct Case
    {
        int ticksBefore; // discovery ticks before the list exists
        int ticksAfter;
        bool banner;
    };
    // The banner is due once the two counts add up to 2 or more, however they are split around the
    // list's creation.
    const Case cases[] = {
        { 0, 0, false }, { 1, 0, false }, { 0, 1, false }, { 2, 0, true }, { 1, 1, true }, { 0, 2, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.ticksBefore << " + " << c.ticksAfter);
        RecordingHooks hooks;
        // A new manager for each case, so ticks from the case before don't count.
        DeviceManager manager { nullptr, DiscoveryTimer::Mode::Manual };
        for (int i = 0; i < c.ticksBefore; ++i)
            manager.AutodiscoveryTimer();
        MVDeviceListBox list { &manager };
        list.setColumnID({ Col::Status, Col::Name, Col::IPAddress });
        list.resize(400, 200);
        list.show();
        for (int i = 0; i < c.ticksAfter; ++i)
            manager.AutodiscoveryTimer();
        EXPECT_EQ(list.enableBannerMessage(), c.banner);
        const QImage seen = list.viewport()->grab().toImage();
        const QColor white = seen.pixelColor(5, 5);
        const QColor green = ColorExtensions::UIColor(38);
        const QColor greenMix((green.red() + 3 * white.red()) / 4, (green.green() + 3 * white.green()) / 4,
                              (green.blue() + 3 * white.blue()) / 4);
        // Compares two truth values, so a banner that is missing and one that shows too early both
        // fail.
        EXPECT_EQ(PixelsNear(seen.copy(20, 32, 360, 43), greenMix, 30) > 1000, c.banner);
    }
    Appearance::instance().setOverride(Appearance::Mode::FollowPalette);
}

} // namespace
