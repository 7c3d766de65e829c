// Every menu the program opens stands in the accessibility tree with its
// items, under the window that opened it, as the bar's menus do under their
// items: a button's menu (the editors' Extras), a list's context menu and a
// popup's menu were shown on the screen but a reader walking down from the
// program never reached them, so it could not choose Duplicate or Refresh.
#include "CaseNames.h"
#include "TestSupport.h"

#include "controls/actions/MenuItemAccessible.h"
#include "controls/containers/WindowRoles.h"
#include "controls/buttons/RibbonButton.h"
#include "controls/buttons/SuperSpriteButton.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>

namespace {

// Opens menus through several controls of one test window and walks the accessibility tree while
// each is up. A table of openings drives the parameterised test: the fixture opens the menu, runs
// the check while it shows, then hides what is left. Menus opened by popup return at once, while
// the list's context menu blocks in exec, so its check is handed to the window and runs inside
// that loop. The accessible factories must be installed before the window is built. A separate
// test covers a menu of the menu bar.
QMenu *OpenMenu()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// The program's own kind of window (not one of Qt's classes).
class ProgramWindow : public QMainWindow
{
    Q_OBJECT
};

// The caller's parent owns the menu. The ampersand only marks the mnemonic, so the tests look for
// the accessible name "Extras".
QMenu *Extras(QWidget *parent)
{
    auto *menu = new QMenu(QStringLiteral("E&xtras"), parent);
    menu->addAction(QStringLiteral("Duplicate\u2026"));
    menu->addSeparator();
    menu->addAction(QStringLiteral("Refresh"));
    return menu;
}

struct MenuWindow
{
    ProgramWindow window;
    QListWidget *list = nullptr;
    SuperSpriteButton *gear = nullptr;
    RibbonButton *ribbon = nullptr;
    QMenu *barMenu = nullptr;
    QList<QString> triggered;
    // Set just before the context menu is requested and consumed by the first timer that finds it,
    // so a later request runs no stale check.
    std::function<void()> whileContextMenuOpen;

    MenuWindow()
    {
        barMenu = window.menuBar()->addMenu(QStringLiteral("Edit"));
        barMenu->addAction(QStringLiteral("Copy"));
        auto *page = new QWidget;
        auto *layout = new QVBoxLayout(page);
        list = new QListWidget;
        list->addItem(QStringLiteral("Record 1"));
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu lives on the stack and has no title, so its accessible name is empty. It exists
        // only until exec returns, which is why it can be examined only from inside exec.
        QObject::connect(list, &QWidget::customContextMenuRequested, list, [this](const QPoint &at) {
            QMenu menu(list);
            menu.addAction(QStringLiteral("Duplicate\u2026"));
            menu.addMenu(QStringLiteral("More"))->addAction(QStringLiteral("Sort"));
            menu.addAction(QStringLiteral("Refresh"));
            QObject::connect(&menu, &QMenu::triggered, list, [this](QAction *item) { triggered << item->text(); });
            // A zero timer fires once an event loop runs, and the next loop to run is the one in
            // exec, so the callback starts with the menu already opening. Queued after exec, it
            // would come too late.
            QTimer::singleShot(0, list, [this] {
                if (auto run = std::exchange(whileContextMenuOpen, {}))
                    run();
            });
            menu.exec(list->viewport()->mapToGlobal(at));
        });
        gear = new SuperSpriteButton;
        gear->setFixedSize(26, 20);
        // The menu's parent is the window rather than the button, so the window frees it at the
        // latest.
        gear->BuildMenu = [this] { return Extras(&window); };
        // A null action is recorded as an empty string instead of being dereferenced.
        QObject::connect(gear, &SuperSpriteButton::MenuAction, gear,
                         [this](QAction *item) { triggered << (item ? item->text() : QString()); });
        ribbon = new RibbonButton;
        ribbon->setFixedSize(40, 20);
        ribbon->MenuBuild = [this] { return Extras(&window); };
        layout->addWidget(list);
        layout->addWidget(gear);
        layout->addWidget(ribbon);
        window.setCentralWidget(page);
        window.resize(400, 300);
        window.show();
    }
};

struct Opening
{
    const char *name;
    std::function<void(MenuWindow &)> open;
    // True when open returns only after the menu has closed. The check must then be planted
    // beforehand; when false it runs after open returns.
    bool ownLoop;
    // The menu's names down from the window, as a reader walks them.
    QStringList path;
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of the
// struct's raw bytes.
void PrintTo(const Opening &opening, std::ostream *out)
{
    *out << opening.name;
}

const Opening kOpenings[] = {
    { "TheGearsMenu", [](MenuWindow &w) { w.gear->Press(); }, false, { QStringLiteral("Extras") } },
    { "ARibbonButtonsMenu", [](MenuWindow &w) { w.ribbon->Press(); }, false, { QStringLiteral("Extras") } },
    { "TheListsContextMenu",
      [](MenuWindow &w) {
          // The signal is emitted directly, with no mouse event. The point is the centre of the
          // first row in viewport coordinates, which the handler maps to the screen.
          emit w.list->customContextMenuRequested(w.list->visualItemRect(w.list->item(0)).center());
      },
      true, { QString() } },
    { "APopupsMenu",
      [](MenuWindow &w) {
          QMenu *menu = Extras(w.list);
          // Deletion waits for the event loop, so the menu is still valid while it is hiding.
          QObject::connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
          menu->popup(w.list->mapToGlobal(QPoint(10, 10)));
      },
      false, { QStringLiteral("Extras") } },
};

// The interface below from whose name is name (empty: a menu without one).
QAccessibleInterface *ChildNamed(QAccessibleInterface *from, const QString &name, QAccessible::Role role)
{
    // Searches direct children only and returns the first match. A null start gives null, so a
    // failed step in a path stays null until the caller asserts.
    for (int i = 0; from && i < from->childCount(); ++i)
        if (QAccessibleInterface *child = from->child(i);
            child && child->role() == role && child->text(QAccessible::Name) == name)
            return child;
    return nullptr;
}

// As the start-up does, before the first window shows (its show asks for
// the window's interface, which is kept from then on).
struct Installed
{
    Installed()
    {
        WindowRoles::Install();
        MenuItemAccessible::Install();
    }
};

class MenuStanding : public ::testing::TestWithParam<Opening>
{
protected:

    void WhileOpen(const std::function<void()> &check)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window, TestSupport::kProgramWaitMs));
        bool checked = false;
        // A failed assertion here leaves only the lambda, so the flag checked stays false and the
        // assertion at the end stops the test. Capturing by reference is sound because a blocking
        // open returns before this frame ends.
        auto run = [&] {
            ASSERT_TRUE(TestSupport::waitFor([] { return OpenMenu() && OpenMenu()->isVisible(); }))
                << "the menu did not open";
            checked = true;
            check();
            // A menu a failed check left open would hold its own loop.
            leftOpen = OpenMenu() != nullptr;
            if (QMenu *menu = OpenMenu())
                menu->hide();
        };
        if (GetParam().ownLoop) {
            w.whileContextMenuOpen = run;
            GetParam().open(w);
        } else {
            GetParam().open(w);
            run();
        }
        ASSERT_TRUE(checked);
    }

    // Members are built in order, and the window shows itself in its constructor, so this must
    // stay declared before w.
    Installed installed;
    MenuWindow w;
    bool leftOpen = false;
};

TEST_P(MenuStanding, ItStandsUnderItsWindowWithItsItems)
{
    ASSERT_NO_FATAL_FAILURE(WhileOpen([this] {
        QAccessibleInterface *program = QAccessible::queryAccessibleInterface(qApp);
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&w.window);
        ASSERT_TRUE(program && window);
        EXPECT_GE(program->indexOfChild(window), 0) << "the window is not the program's";
        QAccessibleInterface *menu = window;
        // With the path { "Extras" } this takes one step, from the window to its popup child of
        // that name.
        for (const QString &name : GetParam().path)
            menu = ChildNamed(menu, name, QAccessible::PopupMenu);
        ASSERT_TRUE(menu) << "no menu under the window";
        EXPECT_EQ(menu->object(), OpenMenu());
        // The link is checked both ways: the menu names the window as parent, and the window lists
        // the menu among its children.
        EXPECT_EQ(menu->parent(), window) << "the menu does not stand on the window that opened it";
        EXPECT_GE(window->indexOfChild(menu), 0);
        QStringList items;
        // Children with any role other than MenuItem are skipped.
        for (int i = 0; i < menu->childCount(); ++i)
            if (QAccessibleInterface *item = menu->child(i); item && item->role() == QAccessible::MenuItem)
                items << item->text(QAccessible::Name);
        EXPECT_TRUE(items.contains(QStringLiteral("Duplicate\u2026"))) << qPrintable(items.join(u'|'));
        EXPECT_TRUE(items.contains(QStringLiteral("Refresh"))) << qPrintable(items.join(u'|'));
        QAccessibleInterface *refresh = ChildNamed(menu, QStringLiteral("Refresh"), QAccessible::MenuItem);
        ASSERT_TRUE(refresh && refresh->actionInterface());
        EXPECT_EQ(refresh->parent(), menu);
        // Pressing through the interface should close the menu as a click does; leftOpen is read
        // right after, before the fixture hides anything.
        refresh->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }));
    EXPECT_FALSE(leftOpen) << "the reader's Press left the menu open";
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&w.window);
    for (int i = 0; window && i < window->childCount(); ++i)
        EXPECT_NE(window->child(i)->role(), QAccessible::PopupMenu) << "a closed menu is still listed";
}

INSTANTIATE_TEST_SUITE_P(Openings, MenuStanding, ::testing::ValuesIn(kOpenings), TestSupport::NamedBy<&Opening::name>());

// The bar's menus stay where Qt puts them: under their items in the bar.
TEST(MenuStandingOfTheBar, AnOpenBarMenuStandsUnderItsItemNotTheWindow)
{
    // Declared before the window for the same reason as in the fixture.
    Installed installed;
    MenuWindow w;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window, TestSupport::kProgramWaitMs));
    w.barMenu->popup(w.window.mapToGlobal(QPoint(0, 20)));
    ASSERT_TRUE(TestSupport::waitFor([] { return OpenMenu() != nullptr; }));
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&w.window);
    for (int i = 0; i < window->childCount(); ++i)
        EXPECT_NE(window->child(i)->role(), QAccessible::PopupMenu) << "the bar's menu is listed twice";
    QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(w.barMenu);
    ASSERT_TRUE(menu && menu->parent());
    // The parent is the accessible item of the menu's own action, the "Edit" entry in the bar.
    EXPECT_EQ(menu->parent()->object(), w.barMenu->menuAction());
    w.barMenu->hide();
}

} // namespace

#include "MenusInTheTreeTest.moc"
