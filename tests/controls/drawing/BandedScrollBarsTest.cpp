// Scroll bars painted in bands look exactly as the application style paints
// them in one pass: every part, in every state, in both appearances.
#include "RecordingPaintDevice.h"
#include "common/colors/Appearance.h"
#include "controls/drawing/BandedScrollBars.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Paints the bar through the given style into an image of the option's size. The transparent
// ground makes pixels that a style leaves untouched equal in both images, and lets a difference in
// alpha show up too.
QImage Drawn(QStyle *style, const QStyleOptionSlider &option, const QWidget *widget)
{
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    style->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, widget);
    return image;
}

// The tests replace the palette of the whole application. TearDown puts it back even when an
// ASSERT leaves a test early.
class BandedScrollBarsTest : public ::testing::Test
{
protected:
    void TearDown() override { QApplication::setPalette(mPalette); }

    // Read when the fixture is constructed, before the test body runs, so it holds the palette
    // from before the first change.
    const QPalette mPalette = QApplication::palette();
};

// Draws one option through both styles and compares the images, then paints it again on a
// recording device to count the bands.
TEST_F(BandedScrollBarsTest, EveryStateAndLengthPaintsAsOnePass)
{
    struct Case
    {
        Qt::Orientation orientation;
        QSize size;
        QStyle::SubControl active;
        QStyle::StateFlag state;
    };
    // Lengths one band long, one row past a band, many bands and a part band;
    // the slider and an arrow hovered and pressed.
    const QList<Case> cases {
        { Qt::Vertical, { 15, BandedScrollBars::kBandHeight }, QStyle::SC_None, QStyle::State_None },
        { Qt::Vertical, { 15, BandedScrollBars::kBandHeight + 1 }, QStyle::SC_None, QStyle::State_None },
        { Qt::Vertical, { 15, 551 }, QStyle::SC_None, QStyle::State_None },
        { Qt::Vertical, { 15, 551 }, QStyle::SC_ScrollBarSlider, QStyle::State_MouseOver },
        { Qt::Vertical, { 15, 551 }, QStyle::SC_ScrollBarSlider, QStyle::State_Sunken },
        { Qt::Vertical, { 15, 300 }, QStyle::SC_ScrollBarAddLine, QStyle::State_Sunken },
        { Qt::Vertical, { 40, 333 }, QStyle::SC_ScrollBarSubLine, QStyle::State_MouseOver },
        { Qt::Horizontal, { 700, 15 }, QStyle::SC_ScrollBarSlider, QStyle::State_MouseOver },
        { Qt::Horizontal, { 300, 130 }, QStyle::SC_None, QStyle::State_None },
    };
    QStyle *plain = QApplication::style();
    QStyle *banded = BandedScrollBars::Style();
    // The palette is set before the bar is created, so that the bar and the option filled from it
    // both carry its colours.
    for (const QPalette &palette : { mPalette, Appearance::DarkPalette() }) {
        QApplication::setPalette(palette);
        for (const Case &c : cases) {
            QScrollBar bar(c.orientation);
            bar.resize(c.size);
            bar.setRange(0, 1000);
            bar.setPageStep(120);
            // Value 430 of 1000 with a page of 120 keeps the slider off both ends, so the groove
            // shows on either side of it.
            bar.setValue(430);
            QStyleOptionSlider option;
            // initFrom() fills only what every widget has, such as state, palette and rectangle.
            // The slider's fields are copied by hand below, because QScrollBar::initStyleOption()
            // is protected.
            option.initFrom(&bar);
            option.rect = QRect(QPoint(0, 0), c.size);
            option.orientation = c.orientation;
            option.minimum = bar.minimum();
            option.maximum = bar.maximum();
            option.sliderPosition = bar.value();
            option.sliderValue = bar.value();
            option.singleStep = bar.singleStep();
            option.pageStep = bar.pageStep();
            // Styles read the direction from this flag as well as from the orientation, and
            // initFrom() does not set it.
            if (c.orientation == Qt::Horizontal)
                option.state |= QStyle::State_Horizontal;
            option.subControls = QStyle::SC_All;
            option.activeSubControls = c.active;
            // Added after initFrom(), which assigns the state anew. The hover or press belongs to
            // the part named in activeSubControls.
            option.state |= c.state;
            const QImage one = Drawn(plain, option, &bar);
            const QImage bands = Drawn(banded, option, &bar);
            EXPECT_TRUE(one == bands) << c.size.width() << "x" << c.size.height() << " active " << int(c.active)
                                      << (palette == mPalette ? " light" : " dark");
            // And drawn in bands indeed, each laid on as one image.
            RecordingPaintDevice device(c.size);
            {
                QPainter painter(&device);
                banded->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &bar);
            }
            // Bands divide the height whatever the orientation, so the 700 x 15 bar is measured by
            // its 15 rows, not by its length.
            const int rows = c.size.height();
            // A bar that fits in one band is expected to record no image at all. Taller ones round
            // up: one row past a band gives 2 * kBandHeight / kBandHeight = 2, the second band
            // holding a single row.
            const int bandCount = rows <= BandedScrollBars::kBandHeight
                ? 0
                : (rows + BandedScrollBars::kBandHeight - 1) / BandedScrollBars::kBandHeight;
            EXPECT_EQ(device.engine.imageSources.size(), bandCount) << c.size.width() << "x" << rows;
        }
    }
}

TEST_F(BandedScrollBarsTest, AListsBarsPaintAsTheStyles)
{
    // The whole path a list's bars take: the widget's own paint, bars set on.
    for (const QPalette &palette : { mPalette, Appearance::DarkPalette() }) {
        QApplication::setPalette(palette);
        // Builds a fresh list on each call, so the two runs differ only in whether Apply() was
        // called. The list is not shown, as grab() renders a hidden widget too, and the images
        // come back vertical bar first.
        const auto grab = [](bool banded) {
            QTreeWidget list;
            for (int i = 0; i < 300; ++i)
                list.addTopLevelItem(new QTreeWidgetItem({ QStringLiteral("A row long enough to scroll sideways %1").arg(i) }));
            // A column of 900 in a list 300 wide gives the horizontal bar something to scroll, as
            // the 300 rows do for the vertical one.
            list.setColumnWidth(0, 900);
            if (banded)
                BandedScrollBars::Apply(&list);
            list.resize(300, 420);
            list.verticalScrollBar()->setValue(120);
            return QPair<QImage, QImage>(list.verticalScrollBar()->grab().toImage(),
                                         list.horizontalScrollBar()->grab().toImage());
        };
        const auto [plainV, plainH] = grab(false);
        const auto [bandedV, bandedH] = grab(true);
        // Without this the comparison could pass on a bar too short to be split. More than two
        // bands of height means at least three bands, so there are joins to compare.
        ASSERT_GT(plainV.height(), 2 * BandedScrollBars::kBandHeight);
        EXPECT_TRUE(plainV == bandedV);
        EXPECT_TRUE(plainH == bandedH);
    }
}

} // namespace
