// A press that closes the open menus goes on to what it falls on: a row
// clicked past a painted button's menu, a list's context menu or a bar's
// menu is chosen, as with no menu open (on an X server the press only
// closed the menu, and the Delete after it went to the row chosen before).
// A press on what opened the menu only closes it, and nothing opens again.
#include "CaseNames.h"
#include "TestSupport.h"

#include "controls/PopupPresses.h"
#include "controls/buttons/RibbonButton.h"
#include "controls/buttons/SuperSpriteButton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>

namespace {

QMenu *OpenMenu()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// The mouse as the window system gives it, to the window: with a menu open,
// Qt hands it to the menu (QTest's widget calls go to the widget itself).
void Mouse(QEvent::Type type, QWidget *widget, Qt::MouseButton button, QPoint at = {})
{
    if (at.isNull())
        at = widget->rect().center();
    QWindow *window = widget->window()->windowHandle();
    const QPoint there = widget->mapTo(widget->window(), at);
    if (type == QEvent::MouseButtonPress)
        QTest::mousePress(window, button, {}, there);
    else
        QTest::mouseRelease(window, button, {}, there);
}

void Click(QWidget *widget, Qt::MouseButton button, QPoint at = {})
{
    Mouse(QEvent::MouseButtonPress, widget, button, at);
    Mouse(QEvent::MouseButtonRelease, widget, button, at);
}

QMenu *SmallMenu(QWidget *parent)
{
    auto *menu = new QMenu(QStringLiteral("Extras"), parent);
    menu->addAction(QStringLiteral("Duplicate\u2026"));
    menu->addSeparator();
    menu->addAction(QStringLiteral("Refresh"));
    return menu;
}

// A window as the editors lay theirs out: a list, a gear and a ribbon button
// with menus, a bar, and the list's context menu run as the editors run it.
struct MenuWindow
{
    QWidget window;
    QMenuBar *bar = nullptr;
    QMenu *barMenu = nullptr;
    QListWidget *list = nullptr;
    SuperSpriteButton *gear = nullptr;
    RibbonButton *ribbon = nullptr;
    // A button whose owner pops a menu it keeps, as a rule row's Add does.
    SuperSpriteButton *add = nullptr;
    QMenu *kept = nullptr;
    int opened = 0;
    int contextMenus = 0;
    // Run once while the next context menu is open.
    std::function<void()> whileContextMenuOpen;

    MenuWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        bar = new QMenuBar(&window);
        barMenu = bar->addMenu(QStringLiteral("Edit"));
        barMenu->addAction(QStringLiteral("Copy"));
        layout->setMenuBar(bar);
        auto *row = new QHBoxLayout;
        list = new QListWidget;
        for (int i = 0; i < 6; ++i)
            list->addItem(QStringLiteral("Record %1").arg(i + 1));
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(list, &QWidget::customContextMenuRequested, list, [this](const QPoint &at) {
            ++contextMenus;
            QMenu menu(list);
            menu.addAction(QStringLiteral("Refresh"));
            QTimer::singleShot(0, list, [this] {
                if (auto run = std::exchange(whileContextMenuOpen, {}))
                    run();
            });
            menu.exec(list->viewport()->mapToGlobal(at));
        });
        row->addWidget(list, 1);
        auto *buttons = new QVBoxLayout;
        gear = new SuperSpriteButton;
        gear->setFixedSize(26, 20);
        gear->BuildMenu = [this] {
            ++opened;
            return SmallMenu(&window);
        };
        ribbon = new RibbonButton;
        ribbon->setFixedSize(40, 20);
        ribbon->MenuBuild = [this] {
            ++opened;
            return SmallMenu(&window);
        };
        add = new SuperSpriteButton;
        add->setFixedSize(26, 20);
        kept = SmallMenu(&window);
        QObject::connect(add, &SuperSpriteButton::Action, add, [this] {
            ++opened;
            PopupPresses::OpenedBy(kept, add);
            kept->popup(add->mapToGlobal(QPoint(0, add->height() + 3)));
        });
        buttons->addWidget(gear);
        buttons->addWidget(ribbon);
        buttons->addWidget(add);
        buttons->addStretch(1);
        row->addLayout(buttons);
        layout->addLayout(row);
        window.resize(420, 320);
        window.move(40, 40);
        window.show();
        list->setCurrentRow(0);
    }

    // A point of row in the viewport that no open menu covers.
    QPoint Clear(int row) const
    {
        const QRect area = list->visualItemRect(list->item(row));
        for (const QPoint &at : { QPoint(area.left() + 4, area.center().y()), QPoint(area.right() - 4, area.center().y()) }) {
            const QPoint global = list->viewport()->mapToGlobal(at);
            const QMenu *menu = OpenMenu();
            if (!menu || !menu->geometry().contains(global))
                return at;
        }
        return {};
    }
};

struct Opening
{
    const char *name;
    std::function<void(MenuWindow &)> open;
    // Whether the menu runs in its own event loop (a context menu's exec).
    bool ownLoop;
};

void OpenContextMenu(MenuWindow &w)
{
    const QRect first = w.list->visualItemRect(w.list->item(0));
    Click(w.list->viewport(), Qt::RightButton, QPoint(first.right() - 4, first.center().y()));
}

const Opening kOpenings[] = {
    { "TheGearsMenu", [](MenuWindow &w) { Click(w.gear, Qt::LeftButton); }, false },
    { "TheGearsMenuAfterATypedLetter",
      [](MenuWindow &w) {
          Click(w.gear, Qt::LeftButton);
          if (QMenu *menu = OpenMenu())
              QTest::keyClick(menu, Qt::Key_R);
      },
      false },
    { "TheGearsMenuOpenedByTheKeys", [](MenuWindow &w) { w.gear->Press(); }, false },
    { "ARibbonButtonsMenu", [](MenuWindow &w) { Click(w.ribbon, Qt::LeftButton); }, false },
    { "TheBarsMenu",
      [](MenuWindow &w) {
          Click(w.bar, Qt::LeftButton, w.bar->actionGeometry(w.barMenu->menuAction()).center());
      },
      false },
    { "TheListsContextMenu", OpenContextMenu, true },
};

void PrintTo(const Opening &opening, std::ostream *out) { *out << opening.name; }

class MenuOpen : public ::testing::TestWithParam<Opening>
{
protected:
    MenuOpen() { PopupPresses::Install(qApp); }

    // Opens the menu and runs press while it is open (inside a context
    // menu's own loop, as the user's press comes).
    void WhileOpen(const std::function<void()> &press)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window, TestSupport::kProgramWaitMs));
        bool pressed = false;
        auto run = [&] {
            ASSERT_TRUE(TestSupport::waitFor([] { return OpenMenu() && OpenMenu()->isVisible(); }))
                << "the menu did not open";
            pressed = true;
            press();
        };
        if (GetParam().ownLoop) {
            w.whileContextMenuOpen = run;
            GetParam().open(w);
        } else {
            GetParam().open(w);
            run();
        }
        ASSERT_TRUE(pressed);
    }

    MenuWindow w;
};

TEST_P(MenuOpen, APressOnARowClosesItAndChoosesTheRow)
{
    ASSERT_NO_FATAL_FAILURE(WhileOpen([this] { Mouse(QEvent::MouseButtonPress, w.list->viewport(), Qt::LeftButton, w.Clear(3)); }));
    EXPECT_TRUE(TestSupport::waitFor([this] { return w.list->currentRow() == 3; }))
        << "the row pressed is not chosen: " << w.list->currentRow();
    Mouse(QEvent::MouseButtonRelease, w.list->viewport(), Qt::LeftButton, w.Clear(3));
    EXPECT_FALSE(QApplication::activePopupWidget()) << "a menu is left open";
    EXPECT_TRUE(w.list->item(3)->isSelected());
}

TEST_P(MenuOpen, ARightPressOnARowChoosesItAndOpensItsContextMenu)
{
    const int before = w.contextMenus;
    ASSERT_NO_FATAL_FAILURE(WhileOpen([this] {
        // The row's own menu, opened by the press that went on.
        w.whileContextMenuOpen = [] {
            if (QMenu *menu = OpenMenu())
                menu->hide();
        };
        Mouse(QEvent::MouseButtonPress, w.list->viewport(), Qt::RightButton, w.Clear(4));
    }));
    EXPECT_TRUE(TestSupport::waitFor([&] { return w.contextMenus > before + (GetParam().ownLoop ? 1 : 0); }))
        << "the right press opened no context menu of its own";
    EXPECT_EQ(w.list->currentRow(), 4);
    Mouse(QEvent::MouseButtonRelease, w.list->viewport(), Qt::RightButton, w.Clear(4));
}

INSTANTIATE_TEST_SUITE_P(Openings, MenuOpen, ::testing::ValuesIn(kOpenings), TestSupport::NamedBy<&Opening::name>());

// A press on the button or bar that opened the menu only closes it, as in
// Qt: went on, it would open the menu again.
struct Opener
{
    const char *name;
    std::function<void(MenuWindow &)> open;
    std::function<void(MenuWindow &)> press;
};

const Opener kOpeners[] = {
    { "TheGear", [](MenuWindow &w) { Click(w.gear, Qt::LeftButton); },
      [](MenuWindow &w) { Click(w.gear, Qt::LeftButton); } },
    { "TheRibbonButton", [](MenuWindow &w) { Click(w.ribbon, Qt::LeftButton); },
      [](MenuWindow &w) { Click(w.ribbon, Qt::LeftButton); } },
    { "AButtonThatPopsAKeptMenu", [](MenuWindow &w) { Click(w.add, Qt::LeftButton); },
      [](MenuWindow &w) { Click(w.add, Qt::LeftButton); } },
    { "TheBar",
      [](MenuWindow &w) {
          Click(w.bar, Qt::LeftButton, w.bar->actionGeometry(w.barMenu->menuAction()).center());
      },
      [](MenuWindow &w) {
          Click(w.bar, Qt::LeftButton, w.bar->actionGeometry(w.barMenu->menuAction()).center());
      } },
};

void PrintTo(const Opener &opener, std::ostream *out) { *out << opener.name; }

class PressOnWhatOpenedTheMenu : public ::testing::TestWithParam<Opener>
{
protected:
    PressOnWhatOpenedTheMenu() { PopupPresses::Install(qApp); }
    MenuWindow w;
};

TEST_P(PressOnWhatOpenedTheMenu, OnlyClosesIt)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window, TestSupport::kProgramWaitMs));
    GetParam().open(w);
    ASSERT_TRUE(TestSupport::waitFor([] { return OpenMenu() != nullptr; })) << "the menu did not open";
    const int opened = w.opened;
    GetParam().press(w);
    // Ordered after whatever the press posted: a replayed press lands first.
    bool marker = false;
    QTimer::singleShot(0, &w.window, [&marker] { QTimer::singleShot(0, qApp, [&marker] { marker = true; }); });
    ASSERT_TRUE(TestSupport::waitFor([&marker] { return marker; }));
    EXPECT_FALSE(QApplication::activePopupWidget()) << "the menu opened again";
    EXPECT_EQ(w.opened, opened);
    EXPECT_EQ(w.list->currentRow(), 0);
}

INSTANTIATE_TEST_SUITE_P(Openers, PressOnWhatOpenedTheMenu, ::testing::ValuesIn(kOpeners),
                         TestSupport::NamedBy<&Opener::name>());

} // namespace
