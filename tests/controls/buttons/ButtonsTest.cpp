#include "TestSupport.h"
#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/buttons/RibbonButton.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/buttons/TagFilterButton.h"
#include "controls/drawing/Pictures.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

void Send(QWidget *w, QEvent::Type type, QPoint at)
{
    QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
    QApplication::sendEvent(w, &event);
}

// The widget painted at a device pixel ratio, as a screen of that scale
// shows it, over its window's colour.
QImage Rendered(QWidget *widget, qreal ratio)
{
    QImage image(widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(widget->palette().color(QPalette::Window));
    widget->render(&image);
    return image;
}

// The screen pixels of one unit of the widget at a ratio.
QList<QPoint> PixelsOf(QPoint unit, qreal ratio)
{
    QList<QPoint> pixels;
    const int n = qRound(ratio);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            pixels << QPoint(unit.x() * n + x, unit.y() * n + y);
    return pixels;
}

// Walks the middle of each side of a w x h widget: the unit `depth` units in from the side.
QList<QPoint> SideMiddles(int w, int h, int depth)
{
    return { QPoint(w / 2, depth), QPoint(w / 2, h - 1 - depth), QPoint(depth, h / 2), QPoint(w - 1 - depth, h / 2) };
}

// Two buttons side by side in a shown, active window: `button` under test
// and `other` to take the focus from it. Each is set up as `make` says.
template <typename Button>
struct TwoButtons
{
    QWidget window;
    Button *button = new Button(&window);
    Button *other = new Button(&window);

    explicit TwoButtons(const std::function<void(Button *)> &make)
    {
        auto *row = new QHBoxLayout(&window);
        for (Button *each : { button, other }) {
            make(each);
            row->addWidget(each);
        }
        window.show();
        window.activateWindow();
    }
    bool active() { return QTest::qWaitForWindowActive(&window, TestSupport::kProgramWaitMs); }
};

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

// Painted buttons are push buttons to assistive tools, whose press acts as a
// click: Action, or the owner's menu popped up and readable.
TEST(PaintedButtons, AssistivePressActsAsAClick)
{
    RibbonButton ribbon;
    ribbon.setCaption(QStringLiteral("Clear"));
    SuperSpriteButton sprite;
    sprite.setAccessibleName(QStringLiteral("New cue"));
    struct Case
    {
        QWidget *button;
        std::function<void(std::function<QMenu *()>)> setMenu;
        const char *name;
    };
    const Case cases[] = {
        { &ribbon, [&](auto build) { ribbon.MenuBuild = build; }, "Clear" },
        { &sprite, [&](auto build) { sprite.BuildMenu = build; }, "New cue" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.button->resize(60, 20);
        c.button->show();
        QSignalSpy action(c.button, SIGNAL(Action()));
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(c.button);
        ASSERT_TRUE(face && face->actionInterface());
        EXPECT_EQ(face->role(), QAccessible::Button);
        EXPECT_EQ(face->text(QAccessible::Name), QLatin1String(c.name));
        ASSERT_TRUE(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(action.count(), 1);

        c.button->setEnabled(false);
        EXPECT_FALSE(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(action.count(), 1);
        c.button->setEnabled(true);

        QPointer<QMenu> shown;
        c.setMenu([&] {
            shown = new QMenu;
            shown->addAction(QStringLiteral("Sort"));
            shown->addAction(QStringLiteral("Export"));
            return shown.data();
        });
        EXPECT_EQ(face->role(), QAccessible::ButtonMenu);
        ASSERT_TRUE(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
        face->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(action.count(), 1);
        QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(shown.data());
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
        ASSERT_EQ(menu->childCount(), 2);
        EXPECT_EQ(menu->child(1)->text(QAccessible::Name), QStringLiteral("Export"));
        shown->hide();
        QTRY_VERIFY_WITH_TIMEOUT(!shown, TestSupport::kProgramWaitMs);
        c.setMenu(nullptr);
    }
}

TEST(SuperSpriteButton, FramesOfThreeAndFourFrameStrips)
{
    SuperSpriteButton button;
    button.resize(20, 20);
    QPixmap four(20, 70);
    four.fill(Qt::gray);
    button.setSprite(four);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button, TestSupport::kProgramWaitMs));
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&three, TestSupport::kProgramWaitMs));
    three.repaint();
    EXPECT_FALSE(three.hasHover());
    EXPECT_EQ(three.Frame(), 0);
}

// A console's ribbon button shows the keyboard's focus by the focus ring's
// outline inside its frame at 3:1 on the strip's dark corners and on its face, whether pressed
// or not, and paints none without the focus or after a click (which takes no
// focus); Space, Return and Enter press it, and Space pops up its menu.
TEST(RibbonButton, TheFocusIsOutlinedAndTheKeysPressIt)
{
    TwoButtons<RibbonButton> pair([](RibbonButton *each) {
        each->setFixedSize(72, 20);
        each->setCaption(QStringLiteral("Clear"));
    });
    ASSERT_TRUE(pair.active());
    RibbonButton *button = pair.button;
    RibbonButton *other = pair.other;
    // Just inside the grey frame; its corners cross the strip's dark corners.
    const QPoint edges[] = { QPoint(4, 1), QPoint(1, 10), QPoint(70, 10), QPoint(4, 18), QPoint(1, 1) };
    const QPoint faces[] = { QPoint(10, 2), QPoint(2, 10), QPoint(69, 10), QPoint(10, 17) };
    TestSupport::inEachAppearance([&](const QString &look) {
        const std::string where = look.toStdString();
        other->setFocus(Qt::TabFocusReason);
        const QImage away = button->grab().toImage();
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(36, 10));
        EXPECT_FALSE(button->hasFocus()) << where << ": a click takes no focus";
        EXPECT_EQ(button->grab().toImage(), away) << where << ": a click shows no outline";
        button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(button->hasFocus());
        const QImage focused = button->grab().toImage();
        const QColor ring = focused.pixelColor(edges[0]);
        for (const QPoint at : edges) {
            EXPECT_NE(away.pixelColor(at), ring)
                << where << ": no focus, no outline at " << at.x() << "," << at.y();
            EXPECT_EQ(focused.pixelColor(at), ring) << where << " at " << at.x() << "," << at.y();
        }
        EXPECT_GE(ColorExtensions::ContrastRatio(ring, away.pixelColor(1, 1)), 3.0)
            << where << ": " << qPrintable(ring.name()) << " on the strip's "
            << qPrintable(away.pixelColor(1, 1).name());
        for (const QPoint inside : faces)
            EXPECT_GE(ColorExtensions::ContrastRatio(ring, focused.pixelColor(inside)), 3.0)
                << where << ": " << qPrintable(ring.name()) << " around the face's "
                << qPrintable(focused.pixelColor(inside).name()) << " at " << inside.x() << "," << inside.y();
        EXPECT_EQ(focused.pixelColor(36, 10), away.pixelColor(36, 10)) << where << ": the face stays";
    });

    // Held down (its menu open), the face lightens: the outline still reads on it.
    button->MenuBuild = [] {
        auto *menu = new QMenu;
        menu->addAction(QStringLiteral("Sort"));
        return menu;
    };
    QTest::keyClick(button, Qt::Key_Space);
    ASSERT_TRUE(button->openMenu());
    EXPECT_TRUE(button->openMenu()->isVisible()) << "Space pops up the menu";
    ASSERT_TRUE(button->highlighted());
    const QImage held = button->grab().toImage();
    for (const QPoint inside : faces)
        EXPECT_GE(ColorExtensions::ContrastRatio(held.pixelColor(edges[0]), held.pixelColor(inside)), 3.0)
            << qPrintable(held.pixelColor(edges[0]).name()) << " around the held face's "
            << qPrintable(held.pixelColor(inside).name());
    QPointer<QMenu> shown = button->openMenu();
    shown->hide();
    QTRY_VERIFY_WITH_TIMEOUT(!shown, TestSupport::kProgramWaitMs);
    button->MenuBuild = nullptr;

    QSignalSpy action(button, &RibbonButton::Action);
    for (const Qt::Key key : { Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter })
        QTest::keyClick(button, key);
    EXPECT_EQ(action.count(), 3);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(button, &repeat);
    EXPECT_EQ(action.count(), 3) << "a held key presses once";
}

// The console strip's focus shows without its colour, at either scale: the
// pill's grey frame stays and the outline doubles it inside, so that in
// brightness alone the focused button differs from the plain one by 3:1
// along every side (in the frame's place it differed by hue, at 1.1:1).
TEST(RibbonButton, TheFocusShowsWithoutItsColourAtEitherScale)
{
    TwoButtons<RibbonButton> pair([](RibbonButton *each) {
        each->setFixedSize(72, 20);
        each->setCaption(QStringLiteral("Clear"));
    });
    ASSERT_TRUE(pair.active());
    RibbonButton *button = pair.button;
    RibbonButton *other = pair.other;
    TestSupport::inEachAppearance([&](const QString &look) {
        for (const qreal ratio : { 1.0, 2.0 }) {
            const std::string where = look.toStdString() + " at " + std::to_string(int(ratio));
            other->setFocus(Qt::TabFocusReason);
            const QImage plain = Rendered(button, ratio);
            button->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(button->hasFocus());
            const QImage focused = Rendered(button, ratio);
            for (int side = 0; side < 4; ++side) {
                for (const QPoint at : PixelsOf(SideMiddles(72, 20, 0)[side], ratio))
                    EXPECT_EQ(focused.pixelColor(at), plain.pixelColor(at)) << where << ": the frame stays at " << at.x() << "," << at.y();
                double strongest = 1;
                for (int depth = 0; depth < 3; ++depth)
                    for (const QPoint at : PixelsOf(SideMiddles(72, 20, depth)[side], ratio))
                        strongest = std::max(strongest, ColorExtensions::ContrastRatio(focused.pixelColor(at), plain.pixelColor(at)));
                EXPECT_GE(strongest, 3.0) << where << ": side " << side << " changes by brightness only " << strongest << ":1";
            }
        }
    });
}

// At twice the scale a list's button draws its outline as at the scale of
// one: the same colour, over the picture's grey edge (no part of the edge
// left beside it, inside or out), at 3:1 on that edge, on the bar and on the
// face, and the face inside untouched. The pictures are the program's own,
// at each ratio, as the bar's buttons get them.
TEST(SuperSpriteButton, AListButtonsOutlineIsTheSameAtTwiceTheScale)
{
    TwoButtons<SuperSpriteButton> pair([](SuperSpriteButton *each) {
        each->setFixedSize(26, 21);
        each->setFocusPolicy(Qt::TabFocus);
    });
    ASSERT_TRUE(pair.active());
    SuperSpriteButton *button = pair.button;
    SuperSpriteButton *other = pair.other;
    for (const char *name : { "List_Add_Sprite", "List_Remove_Sprite", "List_Settings_Sprite" }) {
        const QString picture = QString::fromLatin1(name);
        TestSupport::inEachAppearance([&](const QString &look) {
            QColor rings[3];
            for (const int ratio : { 1, 2 }) {
                const std::string where = std::string(name) + ", " + look.toStdString() + " at " + std::to_string(ratio);
                button->setSprite(Pictures::Get(picture, ratio));
                button->setDarkSprite(Pictures::Get(picture + QStringLiteral("_Dark"), ratio));
                ASSERT_FALSE(button->sprite().isNull()) << where;
                other->setFocus(Qt::TabFocusReason);
                const QImage plain = Rendered(button, ratio);
                button->setFocus(Qt::TabFocusReason);
                ASSERT_TRUE(button->hasFocus());
                const QImage focused = Rendered(button, ratio);
                const QColor ring = rings[ratio] = focused.pixelColor(PixelsOf(QPoint(13, 0), ratio).first());
                for (int side = 0; side < 4; ++side) {
                    for (const QPoint at : PixelsOf(SideMiddles(26, 21, 0)[side], ratio)) {
                        EXPECT_EQ(focused.pixelColor(at).name().toStdString(), ring.name().toStdString())
                            << where << ": the outline covers the edge at " << at.x() << "," << at.y();
                        EXPECT_GE(ColorExtensions::ContrastRatio(ring, plain.pixelColor(at)), 3.0)
                            << where << ": " << qPrintable(ring.name()) << " over the edge's "
                            << qPrintable(plain.pixelColor(at).name());
                    }
                    for (const QPoint at : PixelsOf(SideMiddles(26, 21, 1)[side], ratio)) {
                        EXPECT_EQ(focused.pixelColor(at), plain.pixelColor(at)) << where << ": the face stays at " << at.x() << "," << at.y();
                        EXPECT_GE(ColorExtensions::ContrastRatio(ring, plain.pixelColor(at)), 3.0)
                            << where << ": " << qPrintable(ring.name()) << " around the face's "
                            << qPrintable(plain.pixelColor(at).name());
                    }
                }
                EXPECT_GE(ColorExtensions::ContrastRatio(ring, pair.window.palette().color(QPalette::Window)), 3.0)
                    << where << ": " << qPrintable(ring.name()) << " on the bar";
            }
            EXPECT_EQ(rings[2].name().toStdString(), rings[1].name().toStdString())
                << name << ", " << look.toStdString() << ": twice the scale, another colour";
        });
    }
}

// A sprite button given the keys shows it by the focus ring's outline at 3:1
// on the bar around it and on the face it encloses, in both appearances, and
// paints none without them; Space, Return and Enter press it as a click does
// (a held key's repeats do not), and Space pops up its menu.
TEST(SuperSpriteButton, TheFocusIsOutlinedAndTheKeysPressIt)
{
    // A list's button as the list panels make it, with the program's pictures.
    TwoButtons<SuperSpriteButton> pair([](SuperSpriteButton *each) {
        each->setFixedSize(26, 21);
        each->setFocusPolicy(Qt::TabFocus);
        each->setSprite(Pictures::Get(QStringLiteral("List_Add_Sprite")));
        each->setDarkSprite(Pictures::Get(QStringLiteral("List_Add_Sprite_Dark")));
    });
    ASSERT_TRUE(pair.active());
    SuperSpriteButton *button = pair.button;
    SuperSpriteButton *other = pair.other;
    for (SuperSpriteButton *each : { button, other })
        ASSERT_FALSE(each->sprite().isNull() || each->darkSprite().isNull());
    TestSupport::inEachAppearance([&](const QString &look) {
        const std::string where = look.toStdString();
        other->setFocus(Qt::TabFocusReason);
        const QImage away = button->grab().toImage();
        button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(button->hasFocus());
        const QImage focused = button->grab().toImage();
        // The ring reads at 3:1 on the bar the button stands on and on its face inside.
        const QColor ring = focused.pixelColor(13, 0);
        EXPECT_GE(ColorExtensions::ContrastRatio(ring, pair.window.palette().color(QPalette::Window)), 3.0)
            << where << ": " << qPrintable(ring.name()) << " on the bar";
        for (const QPoint inside : { QPoint(13, 1), QPoint(1, 10), QPoint(24, 10), QPoint(13, 19) })
            EXPECT_GE(ColorExtensions::ContrastRatio(ring, focused.pixelColor(inside)), 3.0)
                << where << ": " << qPrintable(ring.name()) << " around the face's "
                << qPrintable(focused.pixelColor(inside).name()) << " at " << inside.x() << "," << inside.y();
        for (const QPoint at : { QPoint(13, 0), QPoint(0, 10), QPoint(25, 10), QPoint(13, 20) }) {
            EXPECT_NE(away.pixelColor(at), ring) << where << ": no focus, no outline";
            EXPECT_EQ(focused.pixelColor(at), ring) << where << " at " << at.x() << "," << at.y();
        }
        EXPECT_EQ(focused.pixelColor(13, 10), away.pixelColor(13, 10)) << where << ": the picture stays";
    });

    QSignalSpy action(button, &SuperSpriteButton::Action);
    for (const Qt::Key key : { Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter })
        QTest::keyClick(button, key);
    EXPECT_EQ(action.count(), 3);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(button, &repeat);
    EXPECT_EQ(action.count(), 3) << "a held key presses once";

    QPointer<QMenu> shown;
    button->BuildMenu = [&] {
        shown = new QMenu;
        shown->addAction(QStringLiteral("Sort"));
        return shown.data();
    };
    QTest::keyClick(button, Qt::Key_Space);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(action.count(), 3);
    shown->hide();
    QTRY_VERIFY_WITH_TIMEOUT(!shown, TestSupport::kProgramWaitMs);
}

// A push button reached by Tab is outlined at 3:1 on what it is drawn over
// and on its face inside, the default one (an editor's Apply, which the style
// rings alike focused or not) as well as another (Revert).
TEST(SuperPushButton, TheFocusIsOutlinedOnTheDefaultButtonToo)
{
    for (const bool isDefault : { true, false }) {
        QWidget window;
        auto *button = new SuperPushButton(QStringLiteral("Apply"), &window);
        auto *other = new SuperPushButton(QStringLiteral("Revert"), &window);
        auto *row = new QHBoxLayout(&window);
        for (SuperPushButton *each : { other, button }) {
            each->setMinimumWidth(80);
            row->addWidget(each);
        }
        button->setDefault(isDefault);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, TestSupport::kProgramWaitMs));
        TestSupport::inEachAppearance([&](const QString &look) {
            const std::string where = look.toStdString() + (isDefault ? ", the default button" : ", another button");
            other->setFocus();
            QTest::keyClick(other, Qt::Key_Tab);
            ASSERT_TRUE(button->hasFocus()) << where;
            const QImage focused = button->grab().toImage();
            QTest::keyClick(button, Qt::Key_Backtab, Qt::ShiftModifier);
            ASSERT_TRUE(other->hasFocus()) << where;
            const QImage away = button->grab().toImage();
            EXPECT_GE(TestSupport::weakestRingContrast(away, focused, button->rect(), 2), 3.0) << where;
        });
    }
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
