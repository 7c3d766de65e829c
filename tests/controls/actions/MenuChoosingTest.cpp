// A painted button's menu (the editors' Extras: "Duplicate…", a line,
// "Refresh") opened by a click is chosen from by the keys and by a reader's
// Press as by a click on its item: Home and End go to the first and last item
// that can be chosen, Return runs it, and the menu closes. Left open (End did
// nothing in a short menu, so End, Return ran nothing and only lit the first
// item; a Press on the bus ran its item under the open menu), the menu took
// the user's next click in the window on an X server, which only closed it.
#include "CaseNames.h"
#include "TestSupport.h"

#include "controls/PopupKeys.h"
#include "controls/actions/MenuItemAccessible.h"
#include "controls/buttons/SuperSpriteButton.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

// The button's menu as the editors build theirs, with a last item that
// cannot be chosen now and a submenu, each tagged as the editors tag them.
QMenu *ExtrasMenu(QWidget *parent)
{
    auto *menu = new QMenu(QStringLiteral("Extras"), parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("Duplicate Group\u2026"))->setData(0);
    menu->addSeparator();
    QMenu *more = menu->addMenu(QStringLiteral("More"));
    more->addAction(QStringLiteral("Sort"))->setData(3);
    menu->addAction(QStringLiteral("Refresh"))->setData(1);
    QAction *none = menu->addAction(QStringLiteral("Paste"));
    none->setData(2);
    none->setEnabled(false);
    return menu;
}

QMenu *OpenMenu()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// A reader's Press on the item of menu tagged tag, as the bus calls it.
void ReaderPresses(QMenu *menu, int tag)
{
    QAccessibleInterface *bus = QAccessible::queryAccessibleInterface(menu);
    for (int i = 0; bus && i < bus->childCount(); ++i) {
        QAccessibleInterface *item = bus->child(i);
        auto *action = item ? qobject_cast<QAction *>(item->object()) : nullptr;
        if (action && action->data() == tag && item->actionInterface()) {
            item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            return;
        }
    }
    ADD_FAILURE() << "no item " << tag << " on the bus";
}

struct Way
{
    const char *name;
    // Chooses in the open menu.
    std::function<void(QMenu *menu)> choose;
    // The item run.
    int chosen;
};

void PrintTo(const Way &way, std::ostream *out)
{
    *out << way.name;
}

const Way kWays[] = {
    { "EndThenReturnRunsTheLastItemThatCanBeChosen",
      [](QMenu *menu) {
          QTest::keyClick(menu, Qt::Key_End);
          QTest::keyClick(menu, Qt::Key_Return);
      },
      1 },
    { "HomeThenReturnRunsTheFirst",
      [](QMenu *menu) {
          QTest::keyClick(menu, Qt::Key_Down);
          QTest::keyClick(menu, Qt::Key_Down);
          QTest::keyClick(menu, Qt::Key_Home);
          QTest::keyClick(menu, Qt::Key_Return);
      },
      0 },
    { "UpThenReturnRunsTheLast", // Qt's own way, as before
      [](QMenu *menu) {
          QTest::keyClick(menu, Qt::Key_Up);
          QTest::keyClick(menu, Qt::Key_Return);
      },
      1 },
    { "AReadersPressRunsItsItem", [](QMenu *menu) { ReaderPresses(menu, 1); }, 1 },
    { "AReadersPressInASubmenuClosesBoth",
      [](QMenu *menu) {
          QMenu *more = menu->findChild<QMenu *>();
          ASSERT_TRUE(more);
          menu->setActiveAction(more->menuAction());
          more->popup(menu->mapToGlobal(menu->actionGeometry(more->menuAction()).topRight()));
          ASSERT_TRUE(TestSupport::waitFor([&] { return more->isVisible(); }));
          ReaderPresses(more, 3);
      },
      3 },
};

class MenuChoosing : public ::testing::TestWithParam<Way>
{
protected:
    MenuChoosing()
    {
        PopupKeys::Install(qApp);
        MenuItemAccessible::Install();
    }
};

TEST_P(MenuChoosing, RunsTheItemAndClosesTheMenuAsItsClickDoes)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *button = new SuperSpriteButton;
    button->setFixedSize(26, 20);
    button->setAccessibleName(QStringLiteral("Extras"));
    button->BuildMenu = [button] {
        return ExtrasMenu(button);
    };
    layout->addWidget(button);
    layout->addStretch(1);
    window.resize(300, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, TestSupport::kProgramWaitMs));
    QList<int> chosen;
    QObject::connect(button, &SuperSpriteButton::MenuAction, button,
                     [&chosen](QAction *item) { chosen << (item ? item->data().toInt() : -1); });

    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([] { return OpenMenu() && OpenMenu()->isVisible(); }))
        << "the click opens it";
    const QPointer<QMenu> menu = OpenMenu();
    ASSERT_NO_FATAL_FAILURE(GetParam().choose(menu));

    EXPECT_EQ(chosen, QList<int>({ GetParam().chosen }));
    EXPECT_FALSE(QApplication::activePopupWidget()) << "a menu is left open to take the next click";
    EXPECT_FALSE(menu && menu->isVisible());
    EXPECT_FALSE(button->highlighted()) << "the button stays down";
}

INSTANTIATE_TEST_SUITE_P(Ways, MenuChoosing, ::testing::ValuesIn(kWays), TestSupport::NamedBy<&Way::name>());

} // namespace
