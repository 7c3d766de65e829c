// The one way a menu is named for readers: a label whose buddy it is, read
// through the menu's accessible relations (Qt gives the shown row as its name).
#include "controls/MenuLabel.h"
#include "controls/SuperPopupMenu.h"

#include <QAccessible>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>

namespace {

// Joins the accessible names of whatever stands in a Label relation to the control with " | ", so
// a second label would show as an extra part in the comparison, and no label at all gives an empty
// string. The control must have an accessible interface, since the pointer is used unchecked.
std::string Labels(QWidget *control)
{
    QStringList words;
    for (const auto &[label, relation] :
         QAccessible::queryAccessibleInterface(control)->relations(QAccessible::Label))
        words << label->text(QAccessible::Name);
    return words.join(QStringLiteral(" | ")).toStdString();
}

struct Page
{
    Page()
    {
        // Accessibility is switched on before the menu exists, so that building and filling it
        // already happen with it active.
        QAccessible::setActive(true);
        menu = new SuperPopupMenu(&window);
        // A carriage return parts the rows. The value read for index 0 is "Europe", without the
        // "0|" before it.
        menu->BuildMenu(QStringLiteral("0|Europe\r1|Asia"));
        menu->setItemIndex(0);
    }
    QWidget window;
    // A child of window, which deletes it.
    SuperPopupMenu *menu;
};

TEST(MenuLabel, AnOwnLabelNamesTheMenuUnseenAndItsValueIsTheShownRow)
{
    Page page;
    QLabel *label = MenuLabel::Name(page.menu, QStringLiteral("Time zone region"));
    EXPECT_EQ(Labels(page.menu), "Time zone region");
    // Asked relative to the window, because the window is not shown here: isVisible() would be
    // false for a label that was not hidden too.
    EXPECT_FALSE(label->isVisibleTo(&page.window)) << "the label is not shown";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(page.menu)->text(QAccessible::Value), "Europe");
    page.menu->setItemIndex(1);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(page.menu)->text(QAccessible::Value), "Asia");
}

TEST(MenuLabel, ANewNameRenamesTheSameLabel)
{
    Page page;
    QLabel *label = MenuLabel::Name(page.menu, QStringLiteral("Region"));
    EXPECT_EQ(MenuLabel::Name(page.menu, QStringLiteral("Time zone region")), label);
    EXPECT_EQ(Labels(page.menu), "Time zone region");
    EXPECT_EQ(page.menu->accessibleName(), "Time zone region");
}

TEST(MenuLabel, TheLabelFollowsTheMenuToANewParent)
{
    Page page;
    MenuLabel::Name(page.menu, QStringLiteral("Sub-Net"));
    // Declared after page, so it is destroyed first and takes the menu with it, before the window
    // deletes its remaining children.
    QWidget box(&page.window);
    page.menu->setParent(&box);
    EXPECT_EQ(Labels(page.menu), "Sub-Net") << "readers look among the menu's siblings";
    EXPECT_EQ(MenuLabel::Of(page.menu)->parentWidget(), &box);
}

TEST(MenuLabel, AMenuMadeWithoutAParentIsNamedOnceItHasOne)
{
    QAccessible::setActive(true);
    QWidget window;
    auto *menu = new SuperPopupMenu;
    QLabel *label = MenuLabel::Name(menu, QStringLiteral("Station"));
    // A QLabel without a parent counts as a window, so this fails if the label is left parentless
    // while the menu has no parent.
    EXPECT_FALSE(label->isWindow()) << "no window of its own";
    menu->setParent(&window);
    EXPECT_EQ(Labels(menu), "Station");
}

TEST(MenuLabel, ACaptionSayingTheNameTakesTheOwnLabelsPlace)
{
    Page page;
    auto *caption = new QLabel(QStringLiteral("Module Type"), &page.window);
    auto *other = new QLabel(QStringLiteral("Type"), &page.window);
    MenuLabel::Name(page.menu, QStringLiteral("Module Type"));
    MenuLabel::ByCaptionIfSame(other, page.menu);
    EXPECT_EQ(Labels(page.menu), "Module Type") << "a caption with other words leaves the own label";
    EXPECT_EQ(other->buddy(), nullptr);
    MenuLabel::ByCaptionIfSame(caption, page.menu);
    // If the own label were still related to the menu, this would read "Module Type | Module
    // Type".
    EXPECT_EQ(Labels(page.menu), "Module Type") << "one label, the caption";
    EXPECT_EQ(MenuLabel::Of(page.menu), caption);
}

} // namespace
