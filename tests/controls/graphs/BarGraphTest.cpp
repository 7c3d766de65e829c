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
        bar.resize(396, 48);
        bar.segments = 32;
        bar.setLimitIndex(20);
        bar.show();
    }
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

    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(centre(25), 20));
    EXPECT_EQ(bar.value(), 20);
    EXPECT_EQ(changed.count(), 2);
    // Already at the limit: the value stays, the user still pointed elsewhere.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(centre(26), 20));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(user.count(), 3);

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

TEST(SegmentedBarGraph, AudioMeterSegments)
{
    SegmentedBarGraph meter;
    meter.resize(133, 12);
    meter.border = true;
    meter.setMinimum(-15);
    meter.setMaximum(0);
    meter.show();
    EXPECT_EQ(meter.segmentWidth(), 3);
    const auto segments = meter.Segments();
    ASSERT_EQ(segments.size(), 32);
    EXPECT_EQ(segments[0].first, 3);
    EXPECT_EQ(segments[1].first, 7);
    EXPECT_EQ(segments[31].first, 127);
    meter.setValue(-15);
    int lit = 0;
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
