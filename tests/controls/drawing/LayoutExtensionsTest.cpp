// Edge placement of widgets, containers and windows, and the list helpers.
#include "controls/ListBoxExtensions.h"
#include "controls/drawing/ContainerControlExtensions.h"
#include "controls/drawing/DesktopUIExtensions.h"
#include "controls/drawing/WindowExtensions.h"

#include <QComboBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QWidget>
#include <gtest/gtest.h>

using namespace DesktopUIExtensions;

// Right() and Bottom() are exclusive edges, left plus width and top plus height: 10 + 100 = 110.
// QRect::right() would give 109.
TEST(DesktopUIExtensions, EdgesAndPositions)
{
    QWidget parent;
    parent.resize(400, 300);
    QWidget c(&parent);
    // A negative right or bottom is read as a size: −100 and −30 give 100 by 30. The call below
    // passes the edges 110 and 50 and reaches the same rectangle.
    SetPosition(&c, 10, 20, -100, -30);
    EXPECT_EQ(c.geometry(), QRect(10, 20, 100, 30));
    EXPECT_EQ(Right(&c), 110);
    EXPECT_EQ(Bottom(&c), 50);
    SetPosition(&c, 10, 20, 110, 50, 5);
    EXPECT_EQ(c.geometry(), QRect(10, 20, 100, 30));
    EXPECT_EQ(Locks(&c), 5);

    c.setGeometry(10, 0, 5, 5);
    // The half pixel is dropped: 10 + 5 / 2 = 12.
    EXPECT_EQ(CenterX(&c), 12);
    // The top left corner stays put here and in the two stretches, so the width becomes 60 − 10 =
    // 50, then 30 − 10 = 20.
    SetRightBottom(&c, 60, 45);
    EXPECT_EQ(c.geometry(), QRect(10, 0, 50, 45));
    StretchRight(&c, 30);
    StretchBottom(&c, 10);
    EXPECT_EQ(c.size(), QSize(20, 10));

    c.setGeometry(10, 0, 100, 10);
    // The right edge holds at 110 while the left one moves, and the distance moved is returned: 30
    // − 10 = 20. With true the number is itself a distance: −5 takes the left edge from 10 to 5
    // and the width to 105.
    EXPECT_EQ(SetLeft(&c, 30, false), 20);
    EXPECT_EQ(c.geometry(), QRect(30, 0, 80, 10));
    c.setGeometry(10, 0, 100, 10);
    EXPECT_EQ(SetLeft(&c, -5, true), -5);
    EXPECT_EQ(c.geometry(), QRect(5, 0, 105, 10));
}

TEST(DesktopUIExtensions, CascadesOverlapByOnePixel)
{
    QWidget parent;
    QWidget above(&parent), c(&parent), container(&parent);
    above.setGeometry(5, 40, 50, 20);
    c.resize(30, 22);
    // The neighbours share one pixel row or column: 40 + 20 − 1 = 59 below, 5 + 50 − 1 = 54 to the
    // right, and 100 − 22 + 1 = 79 above the container.
    CascadeBottomLeftOf(&c, &above);
    EXPECT_EQ(c.pos(), QPoint(5, 59));
    CascadeRightOf(&c, &above);
    EXPECT_EQ(c.pos(), QPoint(54, 40));
    container.setGeometry(7, 100, 50, 50);
    CascadeTopLeftOf(&c, &container);
    EXPECT_EQ(c.pos(), QPoint(7, 79));
    // The four numbers are insets from left, top, right and bottom: the width is 50 − 1 − 3 = 46,
    // the height 50 − 2 − 4 = 44.
    PlaceOnto(&c, &container, 1, 2, 3, 4);
    EXPECT_EQ(c.geometry(), QRect(8, 102, 46, 44));
}

TEST(DesktopUIExtensions, AccordianMovesSiblingsAtOrBelow)
{
    QWidget parent, other;
    QWidget c(&parent), beside(&parent), below(&parent), above(&parent), elsewhere(&other);
    c.setGeometry(0, 50, 100, 100);
    beside.setGeometry(120, 50, 10, 10);
    below.setGeometry(0, 200, 10, 10);
    above.setGeometry(0, 10, 10, 10);
    elsewhere.setGeometry(0, 200, 10, 10);
    // The height change is passed on to siblings whose top is at 50 or lower, even one that stands
    // beside the control. A widget under another parent keeps its place.
    AccordianControl(&c, -40);
    EXPECT_EQ(c.geometry(), QRect(0, 50, 100, 60));
    EXPECT_EQ(beside.y(), 10);
    EXPECT_EQ(below.y(), 160);
    EXPECT_EQ(above.y(), 10);
    EXPECT_EQ(elsewhere.y(), 200);
}

TEST(DesktopUIExtensions, LocksFollowTheParent)
{
    QWidget parent;
    parent.resize(200, 100);
    QWidget stretch(&parent), pinned(&parent), plain(&parent);
    SetPosition(&stretch, 10, 10, 190, 30, 1 | 2 | 4);
    SetPosition(&pinned, 150, 60, 190, 90, 4 | 8);
    plain.setGeometry(10, 60, 20, 20);
    parent.show(); // a hidden widget gets its resize events only when shown
    // The parent grows by 100 by 50. The first widget takes the 100 as width, the second moves by
    // the whole growth and keeps its size, and the one never given locks stays.
    parent.resize(300, 150);
    EXPECT_EQ(stretch.geometry(), QRect(10, 10, 280, 20));
    EXPECT_EQ(pinned.geometry(), QRect(250, 110, 40, 30));
    EXPECT_EQ(plain.geometry(), QRect(10, 60, 20, 20));
}

TEST(ContainerControlExtensions, NegativeEdgeIsAnEdge)
{
    QWidget k;
    ContainerControlExtensions::SetPosition(&k, 10, 20, 110, 50);
    EXPECT_EQ(k.geometry(), QRect(10, 20, 100, 30));
    // Right −100 is the edge −100: width −110, which Qt holds as an empty widget.
    ContainerControlExtensions::SetPosition(&k, 10, 20, -100, 50);
    EXPECT_EQ(k.width(), 0);
}

TEST(WindowExtensions, CentreAFirstThirdDown)
{
    QWidget parent, window;
    parent.setGeometry(100, 100, 800, 600);
    window.resize(200, 100);
    // Across, 100 + (800 − 200) / 2 = 400. Down, the top lands 150 below the parent's, so the
    // window's middle is 200 down, a third of 600.
    WindowExtensions::CenterOnParentWindow(&window, &parent);
    EXPECT_EQ(window.geometry().topLeft(), QPoint(400, 250));
    EXPECT_EQ(WindowExtensions::Right(&window), 600);
    EXPECT_EQ(WindowExtensions::Bottom(&window), 350);

    WindowExtensions::IsInFloatingLayer(&window, true);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    WindowExtensions::IsInFloatingLayer(&window, false);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    WindowExtensions::AllowRedraw(&window, false);
    EXPECT_FALSE(window.updatesEnabled());
    WindowExtensions::AllowRedraw(&window, true);
    EXPECT_TRUE(window.updatesEnabled());
}

TEST(ListBoxExtensions, FirstSelectedRowAndSelectByText)
{
    QStandardItemModel model(10, 2);
    QTableView view;
    view.setModel(&model);
    view.setSelectionMode(QAbstractItemView::MultiSelection);
    EXPECT_EQ(ListBoxExtensions::FirstSelectedRow(&view), -1);
    view.selectRow(7);
    // Row 3 is selected after row 7, so the answer has to be the lowest row and not the earliest
    // selected.
    view.selectRow(3);
    EXPECT_EQ(ListBoxExtensions::FirstSelectedRow(&view), 3);
    QStandardItemModel empty;
    view.setModel(&empty);
    EXPECT_EQ(ListBoxExtensions::FirstSelectedRow(&view), -1);

    QComboBox menu;
    menu.addItems({ "One", "Two", "two" });
    // Case is ignored and the first match wins, so index 1 is chosen over "two" at 2. A text
    // without a match leaves the current index alone.
    ListBoxExtensions::SelectByText(&menu, "TWO");
    EXPECT_EQ(menu.currentIndex(), 1);
    ListBoxExtensions::SelectByText(&menu, "three");
    EXPECT_EQ(menu.currentIndex(), 1);
}
