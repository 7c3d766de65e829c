/*
 * Checks three bar displays through their geometry, their signals and the pixels they paint. The
 * segmented control turns a pointer position into a segment, limits it and then raises UserChanged
 * for the gesture and ValueChanged when the value moved. The meter fixes its segment width when it
 * is shown, so its size, border and range are set before that. The plain graph just picks a colour
 * from its value.
 */
#include "TestFont.h"
#include "controls/graphs/BarGraph.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class UniverseCount : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 396 pixels over 32 segments is 12.375 each, so segment edges fall on uneven columns. The
        // limit of 20 leaves segments above it to click on.
        bar.resize(396, 48);
        bar.segments = 32;
        bar.setLimitIndex(20);
        bar.show();
    }
    // Taken from the control's own layout, so the clicks still hit their segments if the size
    // above changes.
    int centre(int segment) const { return bar.SegmentRect(segment).center().x(); }

    BarGraphControl bar;
    QSignalSpy user { &bar, &BarGraphControl::UserChanged };
    QSignalSpy changed { &bar, &BarGraphControl::ValueChanged };
};

} // namespace

TEST_F(UniverseCount, SegmentGeometryAndHitTest)
{
    EXPECT_EQ(bar.SegmentRect(0), QRect(0, 12, 13, 24));
    EXPECT_EQ(bar.SegmentRect(31).right(), 395);
    // The height is ignored in the hit test: 0 and 47 lie above and below the drawn band of rows
    // 12 to 35, yet both find a segment.
    EXPECT_EQ(bar.FindSegmentForXY(12, 0), 0); // a shared column: the lower index
    EXPECT_EQ(bar.FindSegmentForXY(13, 47), 1);
    EXPECT_EQ(bar.FindSegmentForXY(400, 20), -1);
    EXPECT_EQ(bar.LabelFont().family(), QStringLiteral("Helvetica Neue"));
    EXPECT_EQ(bar.LabelFont().pointSize(), 9);
}

TEST_F(UniverseCount, PicksUpToTheLimit)
{
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(centre(3), 20));
    EXPECT_EQ(bar.value(), 3);
    EXPECT_EQ(user.count(), 1);
    EXPECT_EQ(changed.count(), 1);

    // Segment 25 is beyond the limit, so the value becomes 20 instead of the click being ignored.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(centre(25), 20));
    EXPECT_EQ(bar.value(), 20);
    EXPECT_EQ(changed.count(), 2);
    // Already at the limit: the value stays, the user still pointed elsewhere.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(centre(26), 20));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(user.count(), 3);

    // Lowering the limit pulls the value from 20 down to 5 silently, since no user did it.
    bar.setLimitIndex(5);
    EXPECT_EQ(bar.value(), 5);
    EXPECT_EQ(changed.count(), 2);

    // Dragging off the ends keeps the value.
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(centre(2), 20));
    QTest::mouseMove(&bar, QPoint(centre(4), 20));
    EXPECT_EQ(bar.value(), 4);
    QTest::mouseMove(&bar, QPoint(-30, 20));
    EXPECT_EQ(bar.value(), 4);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(-30, 20));
    EXPECT_FALSE(bar.dragging());
}

TEST_F(UniverseCount, TwoDigitLabelsStayInsideTheirSegments)
{
    // The last label within the limit is dark (272727), its right-hand
    // neighbour's border and label faint: dark ink there spilled over.
    TestFont::Install();
    // Index 9 carries the label 10 and index 19 the label 20, so the loop covers limits whose last
    // label has two digits.
    for (int limit = 9; limit < 20; ++limit) {
        bar.setLimitIndex(limit);
        QImage image(bar.size(), QImage::Format_ARGB32);
        bar.render(&image);
        const QRect r = bar.SegmentRect(limit);
        int dark = 0;
        // Looks at the four columns right of the segment and leaves out its top and bottom rows,
        // where border lines could be taken for ink. A pixel counts as dark when all three
        // channels are below 0x60, as 0x27 is.
        for (int y = r.top() + 2; y < r.bottom() - 1; ++y)
            for (int x = r.right() + 1; x <= r.right() + 4; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() < 0x60 && c.green() < 0x60 && c.blue() < 0x60)
                    ++dark;
            }
        EXPECT_EQ(dark, 0) << "label " << limit + 1;
    }
}

TEST(SegmentedBarGraph, AudioMeterSegments)
{
    SegmentedBarGraph meter;
    meter.resize(133, 12);
    meter.border = true;
    meter.setMinimum(-15);
    meter.setMaximum(0);
    meter.show();
    // Segments of 3 pixels with a gap of 1 start every 4 pixels: the first at 3, the last at 3 +
    // 31 * 4 = 127. It ends before 130, which leaves 3 pixels on the right as on the left.
    EXPECT_EQ(meter.segmentWidth(), 3);
    const auto segments = meter.Segments();
    ASSERT_EQ(segments.size(), 32);
    EXPECT_EQ(segments[0].first, 3);
    EXPECT_EQ(segments[1].first, 7);
    EXPECT_EQ(segments[31].first, 127);
    meter.setValue(-15);
    int lit = 0;
    // The second part of the pair tells whether the segment is lit and adds 1 when it is. At the
    // maximum the sum is 31 of the 32.
    for (const auto &s : meter.Segments())
        lit += s.second;
    EXPECT_EQ(lit, 0);
    meter.setValue(0);
    lit = 0;
    for (const auto &s : meter.Segments())
        lit += s.second;
    EXPECT_EQ(lit, 31);
    // The width is computed at opening only.
    meter.resize(300, 12);
    EXPECT_EQ(meter.segmentWidth(), 3);
}

TEST(BarGraph, FillColourByThreshold)
{
    BarGraph graph;
    // A colour unlike the three fixed ones, so the last case can show that a negative value falls
    // back to it. Zero still counts as green, and a value above 1 stays red.
    graph.setBarColor(QColor(1, 2, 3));
    struct Case
    {
        float value;
        QColor color;
    };
    for (const Case &c : { Case { 1.2f, QColor(0xFF, 0x00, 0x22) }, Case { 0.85f, QColor(0xFF, 0x00, 0x22) },
                           Case { 0.6f, QColor(0xFF, 0xDD, 0x00) }, Case { 0.0f, QColor(0x00, 0xFF, 0x44) },
                           Case { -0.1f, QColor(1, 2, 3) } }) {
        graph.setValue(c.value);
        EXPECT_EQ(graph.FillColor(), c.color) << c.value;
    }
}
