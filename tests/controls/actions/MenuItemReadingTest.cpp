// A menu's items as the bus reads them once the program's item interface
// stands in Qt's place (its actions ask the menu's window first): role,
// name, key, state, actions and the submenu below, as Qt's own item reads.
#include "CaseNames.h"

#include "controls/actions/MenuItemAccessible.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// Drives one test from a table: each row's function shapes a fresh action, which then goes into a
// menu as its second item, and the row's other fields are what the accessibility interface must
// report for it. The program's interface is installed before any menu is queried, and no menu is
// ever shown.
struct ItemReading
{
    const char *name;
    // Runs before the action joins the menu; the menu is passed so that a row can parent further
    // objects to it.
    std::function<void(QMenu *menu, QAction *action)> make;
    QAccessible::Role role;
    const char *readName;
    const char *accelerator;
    // The action names joined by ", "; empty when the item offers none.
    const char *actions;
    bool disabled;
    bool checkable;
    bool checked;
    int children;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const ItemReading &reading, std::ostream *out)
{
    *out << reading.name;
}

// The values are positional: after the accelerator and actions come disabled, checkable, checked
// and the child count. The separator expects disabled although its function never disables it.
const ItemReading kReadings[] = {
    { "WithAShortcut",
      [](QMenu *, QAction *a) {
          a->setText(QStringLiteral("&Open…"));
          a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
      },
      QAccessible::MenuItem, "Open…", "Ctrl+O", "Press", false, false, false, 0 },
    { "AccessLetterOnly", [](QMenu *, QAction *a) { a->setText(QStringLiteral("&Save")); },
      QAccessible::MenuItem, "Save", "Alt+S", "Press", false, false, false, 0 },
    { "Checked",
      [](QMenu *, QAction *a) {
          a->setText(QStringLiteral("Tag"));
          a->setCheckable(true);
          a->setChecked(true);
      },
      QAccessible::MenuItem, "Tag", "", "Press", false, true, true, 0 },
    { "Disabled",
      [](QMenu *, QAction *a) {
          a->setText(QStringLiteral("Remove"));
          a->setEnabled(false);
      },
      QAccessible::MenuItem, "Remove", "", "Press", true, false, false, 0 },
    { "Separator", [](QMenu *, QAction *a) { a->setSeparator(true); }, QAccessible::Separator, "", "", "",
      true, false, false, 0 },
    { "Submenu",
      [](QMenu *menu, QAction *a) {
          // The menu owns it, since setMenu takes no ownership. The one child expected below is
          // this submenu itself, not its entry.
          auto *below = new QMenu(QStringLiteral("Diagnostic Tools"), menu);
          below->addAction(QStringLiteral("Network Information"));
          a->setText(below->title());
          a->setMenu(below);
      },
      QAccessible::MenuItem, "Diagnostic Tools", "", "ShowMenu", false, false, false, 1 },
};

class MenuItemReading : public ::testing::TestWithParam<ItemReading>
{
protected:
    // Must come before the first query, because Qt caches the interface it makes for an object.
    MenuItemReading() { MenuItemAccessible::Install(); }
};

TEST_P(MenuItemReading, RoleNameStateAndActionsAreQtsOwn)
{
    const ItemReading &reading = GetParam();
    QWidget window;
    auto *menu = new QMenu(&window);
    // Puts the tested item at index 1, so an index stuck at 0 would show.
    menu->addAction(QStringLiteral("First"));
    auto *action = new QAction(menu);
    reading.make(menu, action);
    menu->addAction(action);
    QAccessibleInterface *bus = QAccessible::queryAccessibleInterface(menu);
    ASSERT_TRUE(bus);
    ASSERT_EQ(bus->childCount(), 2);
    QAccessibleInterface *item = bus->child(1);
    ASSERT_TRUE(item && item->isValid());
    EXPECT_EQ(item->object(), action);
    // Compares pointers: the parent must be the very interface queried above, not an equal one.
    EXPECT_EQ(item->parent(), bus);
    EXPECT_EQ(bus->indexOfChild(item), 1);
    EXPECT_EQ(item->role(), reading.role);
    EXPECT_EQ(item->text(QAccessible::Name).toStdString(), reading.readName);
    EXPECT_EQ(item->text(QAccessible::Accelerator).toStdString(), reading.accelerator);
    ASSERT_TRUE(item->actionInterface());
    EXPECT_EQ(item->actionInterface()->actionNames().join(u", ").toStdString(), reading.actions);
    const QAccessible::State state = item->state();
    EXPECT_EQ(bool(state.disabled), reading.disabled);
    EXPECT_EQ(bool(state.checkable), reading.checkable);
    EXPECT_EQ(bool(state.checked), reading.checked);
    EXPECT_TRUE(state.invisible) << "its menu is not open";
    EXPECT_EQ(item->childCount(), reading.children);
    // Only the submenu row has a child; the others have no menu to compare with.
    if (reading.children) {
        EXPECT_EQ(item->child(0), QAccessible::queryAccessibleInterface(action->menu()));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, MenuItemReading, ::testing::ValuesIn(kReadings),
                         TestSupport::NamedBy<&ItemReading::name>());

} // namespace
