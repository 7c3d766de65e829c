#include "common/colors/Appearance.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/buttons/RibbonButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/buttons/TagFilterButton.h"

#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void Send(QWidget *w, QEvent::Type type, QPoint at)
{
    QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
    QApplication::sendEvent(w, &event);
}

} // namespace

TEST(RibbonButton, ReleaseOnTheEdgeActsReleaseOutsideDoesNot)
{
    RibbonButton button;
    button.resize(60, 20);
    button.show();
    QSignalSpy action(&button, &RibbonButton::Action);
    Send(&button, QEvent::MouseButtonPress, QPoint(10, 10));
    Send(&button, QEvent::MouseMove, QPoint(60, 20));
    Send(&button, QEvent::MouseButtonRelease, QPoint(60, 20));
    EXPECT_EQ(action.count(), 1);

    Send(&button, QEvent::MouseButtonPress, QPoint(10, 10));
    Send(&button, QEvent::MouseMove, QPoint(61, 10));
    EXPECT_FALSE(button.highlighted());
    Send(&button, QEvent::MouseButtonRelease, QPoint(61, 10));
    EXPECT_EQ(action.count(), 1);

    Send(&button, QEvent::MouseButtonPress, QPoint(10, 10));
    Send(&button, QEvent::MouseMove, QPoint(70, 10));
    Send(&button, QEvent::MouseMove, QPoint(30, 10));
    Send(&button, QEvent::MouseButtonRelease, QPoint(30, 10));
    EXPECT_EQ(action.count(), 2);
}

TEST(RibbonButton, AMenuPopsUpBelowWithoutActing)
{
    RibbonButton button;
    button.resize(60, 20);
    button.show();
    QSignalSpy action(&button, &RibbonButton::Action);
    QSignalSpy chosen(&button, &RibbonButton::MenuAction);
    QAction *item = nullptr;
    button.MenuBuild = [&] {
        auto *menu = new QMenu;
        item = menu->addAction(QStringLiteral("Settings"));
        return menu;
    };
    Send(&button, QEvent::MouseButtonPress, QPoint(10, 10));
    ASSERT_TRUE(button.openMenu());
    EXPECT_TRUE(button.highlighted());
    EXPECT_EQ(button.openMenu()->pos().y(), button.mapToGlobal(QPoint(0, 23)).y());
    item->trigger();
    button.openMenu()->hide();
    Send(&button, QEvent::MouseButtonRelease, QPoint(10, 10));
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(action.count(), 0);
    EXPECT_FALSE(button.highlighted());
}

TEST(SuperSpriteButton, FramesOfThreeAndFourFrameStrips)
{
    SuperSpriteButton button;
    button.resize(20, 20);
    QPixmap four(20, 70);
    four.fill(Qt::gray);
    button.setSprite(four);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    button.repaint();
    EXPECT_TRUE(button.hasHover());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(button.Frame(), 3);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&button, &enter);
    EXPECT_EQ(button.Frame(), 0);
    Send(&button, QEvent::MouseButtonPress, QPoint(5, 5));
    EXPECT_EQ(button.Frame(), 1);
    button.setEnabled(false);
    EXPECT_EQ(button.Frame(), 2);

    SuperSpriteButton three;
    three.resize(20, 20);
    QPixmap strip(20, 60);
    three.setSprite(strip);
    three.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&three));
    three.repaint();
    EXPECT_FALSE(three.hasHover());
    EXPECT_EQ(three.Frame(), 0);
}

TEST(TagFilterButton, PressDragOffAndBackIn)
{
    TagFilterButton button;
    button.resize(26, 26);
    button.tag = 3;
    button.show();
    QSignalSpy pressed(&button, &TagFilterButton::UserPressed);
    Send(&button, QEvent::MouseButtonPress, QPoint(5, 5));
    Send(&button, QEvent::MouseMove, QPoint(40, 5));
    Send(&button, QEvent::MouseButtonRelease, QPoint(40, 5));
    EXPECT_EQ(pressed.count(), 0);
    Send(&button, QEvent::MouseButtonPress, QPoint(5, 5));
    Send(&button, QEvent::MouseMove, QPoint(40, 5));
    Send(&button, QEvent::MouseMove, QPoint(26, 26));
    EXPECT_EQ(button.IconOpacity(), 0.5);
    Send(&button, QEvent::MouseButtonRelease, QPoint(26, 26));
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_FALSE(button.selected());
    button.setEnabled(false);
    EXPECT_EQ(button.IconOpacity(), 0.25);
    EXPECT_EQ(TagFilterButton::IconName(3), QStringLiteral("Tag_Yellow"));
    EXPECT_EQ(TagFilterButton::IconName(9), QStringLiteral("Tag_None"));
}

TEST(ModifierKeyDetector, OneEventPerChange)
{
    ModifierKeyDetector &detector = ModifierKeyDetector::instance();
    bool held = true;
    detector.setQuery([&] { return held; });
    QSignalSpy down(&detector, &ModifierKeyDetector::OptionDown);
    QSignalSpy up(&detector, &ModifierKeyDetector::OptionUp);
    {
        QObject panel;
        detector.Listen(&panel);
        EXPECT_TRUE(detector.isRunning());
        detector.Tick();
        detector.Tick();
        EXPECT_EQ(down.count(), 1);
        EXPECT_TRUE(ModifierKeyDetector::OptionKeyDown());
        held = false;
        detector.Tick();
        EXPECT_EQ(up.count(), 1);
    }
    EXPECT_FALSE(detector.isRunning());
    detector.setQuery(nullptr);
}
