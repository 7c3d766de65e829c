// Popover placement on each side, the flip at the screen edge, and closing by
// Escape and by a click outside.
#include "controls/drawing/Popover.h"
#include "TestSupport.h"

#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <climits>
#include <gtest/gtest.h>

namespace {

const QRect kScreen(0, 0, 800, 600);
const QSize kContent(100, 50);
constexpr int kA = Popover::kArrow;
constexpr int kG = Popover::kGap;

} // namespace

TEST(Popover, PlacementOnEachSide)
{
    const QRect anchor(300, 200, 40, 20); // centre (319, 209)
    const struct
    {
        Popover::Side side;
        QRect place;
    } cases[] = {
        { Popover::Bottom, QRect(269, 220 + kG, 100, 50 + kA) },
        { Popover::Top, QRect(269, 200 - kG - 50 - kA, 100, 50 + kA) },
        { Popover::Left, QRect(300 - kG - 100 - kA, 209 - 25, 100 + kA, 50) },
        { Popover::Right, QRect(340 + kG, 209 - 25, 100 + kA, 50) },
    };
    for (const auto &c : cases) {
        Popover::Side actual = Popover::Bottom;
        EXPECT_EQ(Popover::Placement(anchor, kContent, c.side, kScreen, &actual), c.place) << c.side;
        EXPECT_EQ(actual, c.side);
    }
}

TEST(Popover, FlipsAtTheScreenEdgeAndSlidesAlongIt)
{
    Popover::Side actual = Popover::Bottom;
    // Right of an anchor at the right edge: flipped to the left.
    QRect place = Popover::Placement(QRect(760, 200, 30, 20), kContent, Popover::Right, kScreen, &actual);
    EXPECT_EQ(actual, Popover::Left);
    EXPECT_EQ(place.right(), 760 - kG - 1);
    // Below an anchor at the bottom: flipped above.
    place = Popover::Placement(QRect(10, 570, 30, 20), kContent, Popover::Bottom, kScreen, &actual);
    EXPECT_EQ(actual, Popover::Top);
    EXPECT_EQ(place.bottom(), 570 - kG - 1);
    EXPECT_EQ(place.left(), 0); // slid onto the screen
    // No room on either side: the side asked for stays.
    place = Popover::Placement(QRect(0, 0, 800, 600), kContent, Popover::Left, kScreen, &actual);
    EXPECT_EQ(actual, Popover::Left);
}

// A size from outside (a page's popover) may be anything: the sums stay in range.
TEST(Popover, HugeAndNegativeContentSizesStayInRange)
{
    const int most = QWIDGETSIZE_MAX;
    const struct
    {
        QSize content;
        Popover::Side side;
        QSize outer;
    } cases[] = {
        { QSize(INT_MAX, INT_MAX), Popover::Bottom, QSize(most - kA, most) },
        { QSize(INT_MAX, 10), Popover::Right, QSize(most, 10) },
        { QSize(-5, INT_MIN), Popover::Top, QSize(0, kA) },
        { QSize(most, most), Popover::Left, QSize(most, most - kA) },
        { kContent, Popover::Top, QSize(100, 50 + kA) },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Popover::OuterSize(c.content, c.side), c.outer) << c.content.width() << " " << c.side;
        Popover::Side actual = Popover::Bottom;
        const QRect place = Popover::Placement(QRect(300, 200, 40, 20), c.content, c.side, kScreen, &actual);
        EXPECT_EQ(place.size(), Popover::OuterSize(c.content, actual));
    }
}

class ShownPopover : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.setGeometry(QRect(QPoint(100, 100), QSize(300, 200)));
        anchor = new QPushButton("Anchor", &window);
        anchor->setGeometry(20, 20, 80, 24);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, TestSupport::kProgramWaitMs));
        popover = new Popover(anchor);
        popover->setContentSize(kContent);
        closing = std::make_unique<QSignalSpy>(popover.data(), &Popover::closing);
        popover->ShowAt(anchor, Popover::Right);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popover, TestSupport::kProgramWaitMs));
    }

    QWidget window;
    QPushButton *anchor = nullptr;
    QPointer<Popover> popover;
    std::unique_ptr<QSignalSpy> closing;
};

TEST_F(ShownPopover, BesideItsAnchorWithAParentWindow)
{
    EXPECT_EQ(popover->parentWidget(), &window);
    EXPECT_TRUE(popover->windowFlags().testFlag(Qt::Popup));
    EXPECT_EQ(popover->side(), Popover::Right);
    EXPECT_EQ(popover->geometry().left(), anchor->mapToGlobal(QPoint(anchor->width(), 0)).x() + kG);
    EXPECT_EQ(popover->size(), QSize(100 + kA, 50));
}

TEST_F(ShownPopover, EscapeClosesIt)
{
    QTest::keyClick(popover, Qt::Key_Escape);
    EXPECT_EQ(closing->count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popover.isNull());
}

TEST_F(ShownPopover, OutsideClickClosesIt)
{
    QWindow *handle = popover->windowHandle();
    ASSERT_TRUE(handle);
    // A press outside the popup's own area goes to the popup first, which closes.
    QTest::mouseClick(handle, Qt::LeftButton, {}, QPoint(-50, -50));
    EXPECT_EQ(closing->count(), 1);
    EXPECT_FALSE(popover && popover->isVisible());
}
