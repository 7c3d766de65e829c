// The two file-progress windows offscreen: their text, bar, frame, the bar of an
// empty queue, and where the owner places them.
#include "controls/progress/AsyncProgressWindow.h"
#include "controls/progress/BusyIndicator.h"
#include "controls/progress/FileQueueProgressWindow.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

template<class Window> void ExpectTheSharedLayout()
{
    Window window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, TestSupport::kProgramWaitMs));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("File Progress"));
    EXPECT_EQ(window.size(), QSize(500, 92));
    EXPECT_EQ(window.TitleLabel()->text(), QStringLiteral("Please wait..."));
    EXPECT_EQ(window.TitleLabel()->geometry(), QRect(20, 20, 460, 20));
    EXPECT_EQ(window.Progress()->geometry(), QRect(20, 52, 460, 20));
    EXPECT_EQ(window.Progress()->minimum(), 0);
    EXPECT_EQ(window.Progress()->maximum(), 100);
    EXPECT_EQ(window.Progress()->value(), 0);
    // The line is named by the text it shows, never by a placeholder.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window.TitleLabel())->text(QAccessible::Name).toStdString(),
              "Please wait...");
    EXPECT_FALSE(window.Progress()->accessibleName().isEmpty());
    EXPECT_TRUE(window.isModal());
}

} // namespace

TEST(FileProgressWindows, ShareTheirTextBarAndSize)
{
    ExpectTheSharedLayout<AsyncProgressWindow>();
    ExpectTheSharedLayout<FileQueueProgressWindow>();
}

TEST(FileProgressWindows, OnlyTheFileQueueWindowHasAFrameToCloseOrResize)
{
    AsyncProgressWindow queue;
    EXPECT_FALSE(queue.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(queue.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(queue.minimumSize(), queue.maximumSize());

    FileQueueProgressWindow steps;
    EXPECT_TRUE(steps.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(steps.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(steps.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(steps.minimumSize(), QSize(64, 64));
    EXPECT_EQ(steps.maximumSize(), QSize(32000, 32000));
}

TEST(FileProgressWindows, AnEmptyQueueShowsAnEmptyBarNotABusyOne)
{
    AsyncProgressWindow window;
    struct Case
    {
        qint64 maximum, value;
        int shownMaximum, shownValue;
    };
    const Case cases[] = { { 2, 1, 2, 1 }, { 0, 0, 1, 0 }, { -1, 3, 1, 1 }, { 2, 5, 2, 2 } };
    for (const Case &c : cases) {
        window.SetProgressMaximum(c.maximum);
        window.SetProgressValue(c.value);
        EXPECT_EQ(window.Progress()->minimum(), 0) << c.maximum;
        EXPECT_EQ(window.Progress()->maximum(), c.shownMaximum) << c.maximum;
        EXPECT_EQ(window.Progress()->value(), c.shownValue) << c.maximum;
    }
}

TEST(FileProgressWindows, ArePlacedAQuarterDownTheirParentAndCentred)
{
    const struct
    {
        const char *name;
        QRect parent;
        QPoint inside;
    } cases[] = {
        { "a window", QRect(100, 50, 800, 600), QPoint(250, 200) },
        { "halves truncated toward zero", QRect(0, 0, 301, 3), QPoint(-99, 0) },
    };
    for (const auto &c : cases) {
        QWidget parent;
        parent.setGeometry(c.parent);
        AsyncProgressWindow window;
        window.PlaceOver(&parent);
        EXPECT_EQ(window.geometry().topLeft(), c.inside) << c.name;
    }
}

// On screen each window has a frame around its inside: the inside of the
// progress window is placed from the inside of its parent's window.
TEST(FileProgressWindows, PlaceTheirInsideFromTheInsideOfTheParentsWindowOnScreen)
{
    QWidget parent;
    auto *panel = new QWidget(&parent);
    panel->setGeometry(10, 300, 200, 100);
    parent.setGeometry(100, 50, 800, 600);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent, TestSupport::kProgramWaitMs));
    ASSERT_NE(parent.frameGeometry(), parent.geometry()) << "a window system without frames tells nothing here";
    FileQueueProgressWindow window(panel);
    window.PlaceOver(panel);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, TestSupport::kProgramWaitMs));
    EXPECT_EQ(window.geometry(), QRect(250, 200, 500, 92));
}

// The busy wheel: a busy bar to its owners and readers, turning while it is
// shown and still while hidden, its spokes in the palette's text colour
// (the newest spoke is drawn in it unfaded).
TEST(BusyIndicator, TurnsWhileShownInThePalettesInk)
{
    QWidget window;
    auto *wheel = new BusyIndicator(&window);
    wheel->setFixedSize(16, 16);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, TestSupport::kProgramWaitMs));
    EXPECT_EQ(wheel->minimum(), 0);
    EXPECT_EQ(wheel->maximum(), 0);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(wheel)->role(), QAccessible::ProgressBar);

    const int first = wheel->step();
    QTRY_VERIFY_WITH_TIMEOUT(wheel->step() != first, TestSupport::kProgramWaitMs);

    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Disabled }) {
        wheel->setEnabled(group == QPalette::Active);
        const QImage image = wheel->grab().toImage();
        const QColor ink = wheel->palette().color(group, QPalette::WindowText);
        int darkest = 255 * 3;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                const int distance = qAbs(c.red() - ink.red()) + qAbs(c.green() - ink.green()) + qAbs(c.blue() - ink.blue());
                darkest = qMin(darkest, distance);
            }
        EXPECT_LE(darkest, 30) << group;
    }

    EXPECT_TRUE(wheel->turning());
    wheel->hide();
    EXPECT_FALSE(wheel->turning());
}

// Unpaced, the wheel has no timer of its own: it stands still until its owner
// turns it in its own frames, and then takes the steps its time since it was
// shown has brought, as a paced wheel would have taken them.
TEST(BusyIndicator, AnUnpacedWheelTurnsInItsOwnersFrames)
{
    QWidget window;
    auto *paced = new BusyIndicator(&window);
    auto *unpaced = new BusyIndicator(&window, false);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, TestSupport::kProgramWaitMs));
    EXPECT_TRUE(unpaced->turning());
    const int first = unpaced->step();
    int pacedSteps = 0;
    for (int last = paced->step(); pacedSteps < 2;) {
        QTRY_VERIFY_WITH_TIMEOUT(paced->step() != last, TestSupport::kProgramWaitMs);
        last = paced->step();
        ++pacedSteps;
    }
    EXPECT_EQ(unpaced->step(), first);
    QTRY_VERIFY_WITH_TIMEOUT((unpaced->TurnToNow(), unpaced->step() != first), TestSupport::kProgramWaitMs);
    unpaced->hide();
    EXPECT_FALSE(unpaced->turning());
    const int hidden = unpaced->step();
    unpaced->TurnToNow();
    EXPECT_EQ(unpaced->step(), hidden);
}
