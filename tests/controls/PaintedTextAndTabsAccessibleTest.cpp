// What assistive tools read of painted values and of tabs: the painted text as
// the control's name, kept current, and each tab's state as the bar draws it.
#include "TestSupport.h"

#include "controls/TabBarAccessible.h"
#include "controls/deviceviews/LCDView.h"
#include "controls/display/HeadingLabel.h"
#include "controls/display/ListControlFillerBar.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTabBar>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

QString NameOf(QObject *object)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(object);
    return interface ? interface->text(QAccessible::Name) : QStringLiteral("<none>");
}

// One widget and the text it should be read as. The set function casts without a check, so it must
// name the type that make returns.
struct PaintedCase
{
    const char *name;
    std::function<QWidget *()> make;
    std::function<void(QWidget *)> set;
    QString read;
};

} // namespace

TEST(PaintedTextAccessible, EveryPaintedValueIsReadAsItsTextAndFollowsIt)
{
    // Each row is padded to 40 characters, so in row1 + row2 the second row starts at character
    // 40. The expected name has the padding gone and a line break between the rows.
    const QString row1 = QStringLiteral("Show: Gala").leftJustified(40);
    const QString row2 = QStringLiteral("Cue 12.5").leftJustified(40);
    const PaintedCase cases[] = {
        { "universe caption", [] { return new ListControlFillerBar; },
          [](QWidget *w) { static_cast<ListControlFillerBar *>(w)->setText("1024 Channels, 2 Universes"); },
          "1024 Channels, 2 Universes" },
        { "plug-in count", [] { return new ListControlFillerBar; },
          [](QWidget *w) { static_cast<ListControlFillerBar *>(w)->setText("1 plugin"); }, "1 plugin" },
        { "both captions", [] { return new ListControlFillerBar; },
          [](QWidget *w) {
              // Both captions belong to one name, joined by a comma and a space.
              static_cast<ListControlFillerBar *>(w)->setText("3 cues");
              static_cast<ListControlFillerBar *>(w)->setAltText("1 selected");
          },
          "3 cues, 1 selected" },
        { "LCD rows", [] { return new LCDView; },
          [row1, row2](QWidget *w) { static_cast<LCDView *>(w)->setText(row1 + row2); }, "Show: Gala\nCue 12.5" },
        { "LCD corner fields", [] { return new LCDView; },
          [](QWidget *w) {
              auto *lcd = static_cast<LCDView *>(w);
              // Two fields are filled and the others left alone; those must add no blank lines to
              // the name.
              lcd->setTextTL("Running");
              lcd->setTextBR("00:12");
          },
          "Running\n00:12" },
        { "column heading of two lines", [] { return new HeadingLabel; },
          [](QWidget *w) { static_cast<HeadingLabel *>(w)->setLabel("Start\\nChannel"); }, "Start Channel" },
        { "column heading at the left", [] { return new HeadingLabel; },
          [](QWidget *w) {
              auto *heading = static_cast<HeadingLabel *>(w);
              heading->alignment = 1;
              heading->setLabel("Input");
          },
          "Input" },
        { "LCD blank", [] { return new LCDView; },
          [](QWidget *w) { static_cast<LCDView *>(w)->setText(QString(80, QLatin1Char(' '))); }, "" },
    };
    for (const PaintedCase &c : cases) {
        // The widget has no parent, so the pointer owns it and deletes it at the end of each case.
        std::unique_ptr<QWidget> widget(c.make());
        widget->show();
        // Read once before the change: the interface Qt caches must follow the text.
        NameOf(widget.get());
        c.set(widget.get());
        EXPECT_EQ(NameOf(widget.get()), c.read) << c.name;
        EXPECT_EQ(QAccessible::queryAccessibleInterface(widget.get())->role(), QAccessible::StaticText) << c.name;
    }
}

TEST(TabBarAccessible, EachTabReadsItsStateAndPressesOnlyWhenEnabled)
{
    // Installed before the bar is first queried: Qt keeps the interface it made for an object, so
    // a later factory would not replace it.
    TabBarAccessible::Install();
    QTabBar bar;
    for (const char *caption : { "Overview", "&Instances", "Information" })
        bar.addTab(QString::fromLatin1(caption));
    bar.setTabEnabled(1, false);
    bar.show();
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(&bar);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->role(), QAccessible::PageTabList);
    ASSERT_EQ(list->childCount(), 3);
    // What the bar is set to and what each of the three tabs should then report. A tab is disabled
    // if the bar is or if it is itself: with the bar enabled that is tab 1 alone, with the bar
    // disabled it is all three, while tab 0 stays selected as the current one.
    struct Case
    {
        bool barEnabled;
        int current;
        bool disabled[3];
        bool selected[3];
    };
    const Case cases[] = {
        { true, 0, { false, true, false }, { true, false, false } },
        { true, 2, { false, true, false }, { false, false, true } },
        { false, 0, { true, true, true }, { true, false, false } },
    };
    for (const Case &c : cases) {
        bar.setEnabled(c.barEnabled);
        // Setting the index from code works on a disabled bar too, so the last case moves from tab
        // 2 back to tab 0.
        bar.setCurrentIndex(c.current);
        for (int i = 0; i < 3; ++i) {
            QAccessibleInterface *tab = list->child(i);
            ASSERT_TRUE(tab);
            EXPECT_EQ(tab->role(), QAccessible::PageTab);
            // Index, child and parent must agree in both directions, since a reader walks the tree
            // either way.
            EXPECT_EQ(list->indexOfChild(tab), i);
            EXPECT_EQ(tab->parent(), list);
            EXPECT_EQ(tab->state().disabled, c.disabled[i]) << "tab " << i << ", bar enabled " << c.barEnabled;
            EXPECT_EQ(tab->state().selected, c.selected[i]) << "tab " << i;
        }
    }
    // The ampersand in the caption "&Instances" marks the shortcut letter and is not part of the
    // name read.
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), "Instances");
    // The last case left the bar disabled, and then tab 2 would count as disabled as well.
    // Starting from tab 0 lets either press show as a change of index.
    bar.setEnabled(true);
    bar.setCurrentIndex(0);
    // Press chooses an enabled tab and is not offered by a disabled one.
    QAccessibleActionInterface *refused = list->child(1)->actionInterface();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->actionNames().isEmpty());
    // Pressed although the action is not offered, as a caller may do without asking for the names;
    // the current tab must stay 0, not become 1.
    refused->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(bar.currentIndex(), 0);
    QAccessibleActionInterface *press = list->child(2)->actionInterface();
    ASSERT_TRUE(press);
    press->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(bar.currentIndex(), 2);
    // A tab that went is no longer a child.
    bar.removeTab(2);
    // Tabs 0 and 1 remain. Index 2 had an interface a moment ago, and asking for it now must give
    // null instead of that earlier one.
    EXPECT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->child(2), nullptr);
}
