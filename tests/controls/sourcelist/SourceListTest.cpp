/*
 * Drives a real list widget and its item tree through lookups, edits, mouse, keyboard and
 * accessibility input and painting, and checks the outcome as row names, signals, error codes and
 * pixels. Items own their children through Ptr and refer to their parent weakly, while the rows
 * are a flattened copy of the expanded part of that tree. Items added by pointer, or changed
 * directly, reach the rows at the next Rebuild(), so the tests build a tree, rebuild, attach
 * signal spies and then act. Rows are 20 pixels high and the fixture's list is 160 wide, which
 * lets the helpers turn a row number straight into a mouse position. The appearance override and
 * the window message handler outlive a single list, so a test that sets one puts it back.
 */
#include "TestFont.h"
#include "TestSupport.h"
#include "common/SystemHooks.h"
#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/sourcelist/SourceList.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Ptr = SourceListItem::Ptr;

// Each call makes a new pixmap with its own cacheKey(), even for the same size and colour. The
// badge test relies on this: two equal red squares are two different badges.
QPixmap Solid(int w, int h, const QColor &color)
{
    QPixmap picture(w, h);
    picture.fill(color);
    return picture;
}

// The icon is not decoration: appending by section name and indexes refuses an item without one
// (code 9). Tests that need an item with no icon call SourceListItem::Create directly.
Ptr Item(const QString &name)
{
    Ptr item = SourceListItem::Create(name);
    item->Icon = Solid(16, 16, Qt::darkGray);
    return item;
}

// A list 160 wide, one section per call of section().
class SourceListTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so rows, selection and the last error code
    // start fresh here. The height of 400 has room for 20 rows, more than the tests with mouse or
    // page keys lay out, so no scrolling shifts their coordinates.
    void SetUp() override
    {
        TestFont::Install();
        list.resize(160, 400);
        list.show();
    }

    // Appends the section and then looks it up by name, since the append itself hands nothing back
    // here. Names are compared without regard to case and must be unique in the list, so a
    // repeated name would return the older section.
    Ptr section(const QString &name, bool collapsible = true)
    {
        list.AppendSection(name, collapsible, true);
        return list.GetSection(name);
    }

    // Uses the overload that takes the parent by pointer. It links the item into the tree but
    // leaves the rows as they were, so a test must call list.Rebuild() before it reads rows or
    // clicks on the new item.
    Ptr add(const QString &name, const Ptr &parent)
    {
        Ptr item = Item(name);
        list.AppendItem(item, parent);
        return item;
    }

    // Delivers one mouse event to the viewport, which is where an item view takes its mouse input.
    // The call is synchronous, so a test can check signals on the next line. Coordinates are the
    // viewport's own, with y = row * 20 + 10 for the middle of a row.
    void send(QEvent::Type type, int x, int y, Qt::MouseButton button = Qt::LeftButton,
              Qt::MouseButtons held = Qt::NoButton)
    {
        // The buttons state follows Qt's convention: a press includes the button that caused it, a
        // release no longer does. A move has no causing button, so a drag has to pass the button
        // through held or it would look like plain hovering.
        QMouseEvent event(type, QPointF(x, y), list.viewport()->mapToGlobal(QPointF(x, y)), button,
                          type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : (held | button), {});
        QApplication::sendEvent(list.viewport(), &event);
    }

    // Hover, press and release at one point. Events sent this way do not pass through Qt's
    // double-click detection, so two quick calls at the same place stay two single clicks; a test
    // that wants a double click sends that event type itself.
    void press(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        send(QEvent::MouseMove, x, y, Qt::NoButton);
        send(QEvent::MouseButtonPress, x, y, button);
        send(QEvent::MouseButtonRelease, x, y, button);
    }

    // Presses in the middle of one row and releases in the middle of another, with x fixed at 80.
    // For drag(1, 3) the press is at y 30 and the release at y 70. Both numbers are rows as they
    // stand before the drop.
    void drag(int row, int toRow)
    {
        send(QEvent::MouseMove, 80, row * 20 + 10, Qt::NoButton);
        send(QEvent::MouseButtonPress, 80, row * 20 + 10);
        // The left button is passed as held, which is what makes this move a drag and not a hover.
        send(QEvent::MouseMove, 80, toRow * 20 + 10, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, 80, toRow * 20 + 10);
    }

    // Reads names from the laid-out rows, not from the tree, so it also shows whether a call has
    // refreshed the rows. Children of a collapsed item do not appear.
    QStringList rows()
    {
        QStringList names;
        for (int r = 0; r < list.RowCount(); ++r)
            names << list.RowNode(r)->Name;
        return names;
    }

    // Reads the selection model and not SelectedItem(), so it tests the visible mark on its own.
    // It gives -1 when nothing is marked.
    int selectedRow()
    {
        const auto selected = list.selectionModel()->selectedIndexes();
        return selected.isEmpty() ? -1 : selected.first().row();
    }

    // Paints one row into an image of exactly the row's size, with the row's top left at 0,0
    // whatever its number. Pixel positions in the tests are therefore relative to the row.
    QImage paintRow(int row)
    {
        QImage image(160, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        list.PaintRow(painter, row, 160, 20, false);
        return image;
    }

    SourceList list;
};

TEST(SourceListItemTest, BadgesColourAndExpansionRules)
{
    TestFont::Install();
    Ptr item = SourceListItem::Create(QStringLiteral("Cues"));
    const QPixmap a = Solid(4, 4, Qt::red), b = Solid(4, 4, Qt::blue), c = Solid(4, 4, Qt::green);
    // The flag puts a badge at the front. Adding a, then b, then c with true gives the order c, a,
    // b, which the index checks below read back. Adding a again is refused even with the flag, and
    // does not move it.
    EXPECT_TRUE(item->BadgeAdd(a, false));
    EXPECT_TRUE(item->BadgeAdd(b, false));
    EXPECT_TRUE(item->BadgeAdd(c, true));
    EXPECT_FALSE(item->BadgeAdd(a, true));
    ASSERT_EQ(item->BadgeList.size(), 3);
    EXPECT_EQ(item->BadgeList[0].cacheKey(), c.cacheKey());
    EXPECT_EQ(item->BadgeList[2].cacheKey(), b.cacheKey());
    // A badge is matched by its pixmap's identity. This one has the same pixels as a but was made
    // separately, so nothing is removed.
    EXPECT_FALSE(item->BadgeRemove(Solid(4, 4, Qt::red)));
    EXPECT_TRUE(item->BadgeRemove(a));

    EXPECT_EQ(item->BadgeColor(), QColor(153, 170, 197));
    // Pure black reads back as the default colour, so black cannot be used as a badge colour; 10,
    // 20, 30 below is kept as given.
    item->setBadgeColor(QColor(0, 0, 0));
    EXPECT_EQ(item->BadgeColor(), QColor(153, 170, 197));
    item->setBadgeColor(QColor(10, 20, 30));
    EXPECT_EQ(item->BadgeColor(), QColor(10, 20, 30));

    // A new node is not collapsible and reads collapsed until its state is first written. After
    // that it reads expanded whatever was written, here false. Code that wants a fixed node open
    // must therefore write the state once.
    EXPECT_FALSE(item->Expanded());
    item->setExpanded(false);
    EXPECT_TRUE(item->Expanded()) << "a node that cannot collapse reads expanded once written";
}

TEST(SourceListItemTest, TreeQueries)
{
    TestFont::Install();
    Ptr root = SourceListItem::Create(QStringLiteral("root"));
    Ptr live = SourceListItem::Create(QStringLiteral("LIVE"));
    Ptr other = SourceListItem::Create(QStringLiteral("OTHER"));
    for (const Ptr &s : { live, other }) {
        s->Section = true;
        s->Parent = root;
        root->Children.push_back(s);
    }
    // Links a node in both directions by hand, without a list. The level comes from the parent,
    // and a section stands at 0, so Cues is at 1, the Stage below it at 2 and Fixed at 3.
    const auto child = [](const Ptr &parent, const QString &name, bool collapsible = true) {
        Ptr node = SourceListItem::Create(name);
        node->Parent = parent;
        node->Level = parent->Level + 1;
        node->Collapsible = collapsible;
        parent->Children.push_back(node);
        return node;
    };
    // LIVE gets Cues and Stage, and Cues holds a second Stage with Fixed below it. OTHER gets
    // Lone, with x0 to x2 below it, and Deep. The repeated names are there so that the search
    // order decides which node is found.
    Ptr cues = child(live, QStringLiteral("Cues"));
    Ptr deep = child(cues, QStringLiteral("Stage"));
    Ptr fixed = child(deep, QStringLiteral("Fixed"), false);
    Ptr stage = child(live, QStringLiteral("Stage"));
    Ptr lone = child(other, QStringLiteral("Lone"));
    child(other, QStringLiteral("Deep"));
    for (int i = 0; i < 3; ++i)
        child(lone, QStringLiteral("x%1").arg(i));

    EXPECT_EQ(live->ChildWithName(QStringLiteral("cues")), cues);
    // The Stage inside Cues would come first in a plain depth-first walk. The direct child wins
    // because the direct children are compared before any subtree is entered.
    EXPECT_EQ(live->ChildWithParent(QStringLiteral("stage"), QString()), stage) << "direct children first";
    deep->Name = QStringLiteral("Deep");
    // For this one lookup the nested node is renamed, so that Deep exists both two levels down in
    // LIVE and directly in OTHER. The root has no direct child of that name, so the subtrees are
    // searched in section order and LIVE's is first.
    EXPECT_EQ(root->ChildWithParent(QStringLiteral("deep"), QString()), deep) << "first section's subtree first";
    deep->Name = QStringLiteral("Stage");
    // With a parent name given, a node matches only if its parent has that name too, so a name
    // that exists three times over still finds nothing here. The next line shows the parent's name
    // also being compared without regard to case when the child is.
    EXPECT_EQ(root->ChildWithParent(QStringLiteral("Stage"), QStringLiteral("nobody")), nullptr);
    EXPECT_EQ(root->ChildWithParent(QStringLiteral("other"), QStringLiteral("root")), other);

    live->setExpanded(true);
    // Needed because a node never written to reads collapsed. Without this line the check that a
    // fixed node stays open after CollapseChildren() would fail for the wrong reason.
    fixed->setExpanded(true);
    live->CollapseChildren();
    EXPECT_TRUE(live->Expanded()) << "only descendants change";
    EXPECT_FALSE(cues->Expanded());
    EXPECT_FALSE(deep->Expanded()) << "every descendant collapses";
    EXPECT_TRUE(fixed->Expanded());
    live->ExpandChildren();
    EXPECT_TRUE(deep->Expanded());

    // The root has no parent to be counted in, hence -1. OTHER is the second section, hence 1.
    EXPECT_EQ(root->IndexInParent(), -1);
    EXPECT_EQ(other->IndexInParent(), 1);
    // A section does not count as lying in itself, and the root lies in none, so both give null. A
    // node at any depth below gives the section at the top of its branch.
    EXPECT_EQ(live->MySection(), nullptr);
    EXPECT_EQ(deep->MySection(), live);
    EXPECT_EQ(fixed->MySection(), live);
    EXPECT_EQ(root->MySection(), nullptr);
    // The count goes below the direct children: Lone, Deep and x0 to x2 make 5.
    EXPECT_EQ(other->NumberOfChildren(), 5);

    // RemoveChild() reports its result as a code: 5 for a null argument, 13 when the node has no
    // children at all, 14 when it has some but not this one, and 0 when the child was removed.
    // Only direct children qualify.
    EXPECT_EQ(root->RemoveChild(nullptr), 5);
    EXPECT_EQ(stage->RemoveChild(cues), 13);
    EXPECT_EQ(other->RemoveChild(deep), 14);
    EXPECT_EQ(live->RemoveChild(deep), 0);
    EXPECT_TRUE(cues->Children.empty());
    // Because the old parent link survives removal, a set Parent does not prove that a node is
    // still in the tree. To find that out, the path has to be checked from the parents' side,
    // through their Children.
    EXPECT_EQ(deep->Parent.lock(), cues) << "the removed node keeps its parent and children";
    EXPECT_EQ(deep->Children.size(), 1u);
}

TEST(SourceListItemTest, BadgeCountsAndWidths)
{
    TestFont::Install();
    Ptr item = SourceListItem::Create(QStringLiteral("Cues"));
    item->Collapsible = true;
    EXPECT_EQ(item->BadgeWidth(), 0);
    item->BadgeCount = 3;
    // One child counts 4 and one counts 0, so the total with the item's own 3 is 7.
    for (qint64 count : { 4, 0 }) {
        Ptr c = SourceListItem::Create(QStringLiteral("c"));
        c->BadgeCount = count;
        item->Children.push_back(c);
    }
    EXPECT_EQ(item->TotalBadgeCount(), 7);
    // Works out the expected width apart from the item: the digits measured in the default font of
    // a painter on an image, plus 15, cut to a whole number. The 1 by 1 image exists because a
    // painter needs a device to take its font from.
    const auto width = [](const QString &digits) {
        QImage one(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&one);
        return qint64(QFontMetricsF(painter.font()).horizontalAdvance(digits) + 15);
    };
    // An open item shows its own count, since its children show theirs. A collapsed one stands for
    // its whole branch and shows the total, so the width follows the text 3 in the first case and
    // 7 in the second.
    item->setExpanded(true);
    EXPECT_EQ(item->BadgeWidth(), width(QStringLiteral("3")));
    item->setExpanded(false);
    EXPECT_EQ(item->BadgeWidth(), width(QStringLiteral("7")));
    item->BadgeCount = 0;
    item->setExpanded(true);
    // The children still add up to 4, but an open item does not show that, so there is no badge to
    // give a width.
    EXPECT_EQ(item->BadgeWidth(), 0) << "expanded with no own count";
}

TEST_F(SourceListTest, EveryCodeAndMessage)
{
    // The cases below count on this layout: LIVE at index 0 with items a and b, then FIXED, which
    // cannot collapse. Section index 2 would be a valid place to insert, so 3 is the first one
    // refused.
    section(QStringLiteral("LIVE"));
    Ptr a = Item(QStringLiteral("a"));
    list.AppendItem(a, QStringLiteral("LIVE"), -1, -1);
    list.AppendItem(Item(QStringLiteral("b")), QStringLiteral("LIVE"), -1, -1);
    list.AppendSection(QStringLiteral("FIXED"), false, true);
    Ptr noIcon = SourceListItem::Create(QStringLiteral("n"));

    // One row of the table: a label for failure messages, the call, and the code and exact text
    // the list must hold afterwards. The calls capture the list by reference and run one after
    // another on the same list.
    struct Case
    {
        const char *what;
        std::function<void()> call;
        qint64 code;
        QString message;
    };
    // Several calls are wrong in more than one way, which fixes the order of the checks. Appending
    // looks at the item first: a null item gives 5 and one without an icon gives 9, even though
    // the section does not exist. Inserting looks at the section first, so a null item for the
    // same section gives 4. The last two cases must follow a failing one, since they show that a
    // successful query resets the code to 0.
    const Case cases[] = {
        { "section exists", [&] { list.AppendSection(QStringLiteral("Live"), true, true); }, 1,
          QStringLiteral("Section names must be unique within a source list.") },
        { "empty section", [&] { list.AppendSection(QString(), true, true); }, 3, QStringLiteral("Section names cannot be nil.") },
        { "insert at end + 1", [&] { list.InsertEmptySection(QStringLiteral("X"), 3, true); }, 10,
          QStringLiteral("Cannot insert section as specified index is invalid.") },
        { "insert negative", [&] { list.InsertEmptySection(QStringLiteral("X"), -1, true); }, 10,
          QStringLiteral("Cannot insert section as specified index is invalid.") },
        { "insert section without node", [&] { list.InsertSection(nullptr, 0); }, 5,
          QStringLiteral("Unable to insert the passed item as item = nil.") },
        { "append nil", [&] { list.AppendItem(nullptr, QStringLiteral("nope"), 9, 9); }, 5,
          QStringLiteral("Unable to append the passed item as item = nil.") },
        { "append unnamed", [&] { list.AppendItem(Item(QString()), QStringLiteral("LIVE"), -1, -1); }, 8,
          QStringLiteral("Invalid item name.") },
        { "append without icon", [&] { list.AppendItem(noIcon, QStringLiteral("nope"), -1, -1); }, 9,
          QStringLiteral("You must specify an icon for this item.") },
        { "append to missing section", [&] { list.AppendItem(Item(QStringLiteral("z")), QStringLiteral("nope"), -1, -1); }, 4,
          QStringLiteral("Unable to append the passed item to the section named \"nope\" as this section does not exist in the source list.") },
        { "append level 1 -1, level 2 0", [&] { list.AppendItem(Item(QStringLiteral("z")), QStringLiteral("LIVE"), -1, 0); }, 7,
          QStringLiteral("Invalid Level1Index parameter.") },
        { "append level 2 missing", [&] { list.AppendItem(Item(QStringLiteral("z")), QStringLiteral("LIVE"), 0, 4); }, 7,
          QStringLiteral("Invalid Level2Index parameter.") },
        { "insert missing section, no item", [&] { list.InsertItem(nullptr, QStringLiteral("nope"), 0, -1, -1); }, 4,
          QStringLiteral("Unable to insert item as the section named \"nope\" does not exist in the source list.") },
        { "insert nil", [&] { list.InsertItem(nullptr, QStringLiteral("LIVE"), 0, -1, -1); }, 5,
          QStringLiteral("Unable to insert the passed item as item = nil.") },
        { "insert unnamed", [&] { list.InsertItem(Item(QString()), QStringLiteral("LIVE"), 0, -1, -1); }, 8,
          QStringLiteral("Unable to insert item as it's name is invalid") },
        { "insert level 1 past end", [&] { list.InsertItem(Item(QStringLiteral("z")), QStringLiteral("LIVE"), 3, -1, -1); }, 10,
          QStringLiteral("Unable to insert item as Level1Index is invalid.") },
        { "insert level 2 bad parent", [&] { list.InsertItem(Item(QStringLiteral("z")), QStringLiteral("LIVE"), 2, 0, -1); }, 7,
          QStringLiteral("Invalid Level1Index.") },
        { "insert level 2 past end", [&] { list.InsertItem(Item(QStringLiteral("z")), QStringLiteral("LIVE"), 0, 1, -1); }, 10,
          QStringLiteral("Unable to insert item as Level2Index is invalid.") },
        { "insert level 3 no level 2", [&] { list.InsertItem(Item(QStringLiteral("z")), QStringLiteral("LIVE"), 0, 0, 0); }, 11,
          QStringLiteral("There is no item at the specified Level2Index.") },
        { "remove nil", [&] { list.RemoveItem(Ptr()); }, 5, QStringLiteral("Unable to remove item from source list as item = nil.") },
        { "remove root", [&] { list.RemoveItem(list.Root()); }, 12, QStringLiteral("You cannot remove the root item.") },
        { "remove stranger", [&] { list.RemoveItem(Item(QStringLiteral("s"))); }, 14,
          QStringLiteral("Unable to remove item as it is not present in the source list.") },
        { "get missing section", [&] { list.GetSection(QStringLiteral("nope")); }, 4,
          QStringLiteral("There is no section named \"nope\".") },
        { "row of nil", [&] { list.RowNumberOfItem(nullptr); }, 2, QStringLiteral("RowNumberOfItem: item = nil.") },
        { "row -1", [&] { list.ItemAtRowNumber(-1); }, 2, QStringLiteral("ItemAtRowNumber: invalid row number") },
        { "row count", [&] { list.ItemAtRowNumber(list.RowCount()); }, 2, QStringLiteral("ItemAtRowNumber: invalid row number") },
        { "select row -1", [&] { list.SelectRow(-1); }, 2, QStringLiteral("ItemAtRowNumber: invalid row number") },
        { "expand missing", [&] { list.ExpandSection(QStringLiteral("nope")); }, 4,
          QStringLiteral("Unable to expand section \"nope\" as there is no section with this name in the source list.") },
        { "collapse missing", [&] { list.CollapseSection(QStringLiteral("nope")); }, 4,
          QStringLiteral("Unable to collapse section \"nope\" as there is no section with this name in the source list.") },
        { "collapse fixed", [&] { list.CollapseSection(QStringLiteral("fixed")); }, 6,
          QStringLiteral("Section \"fixed\" is not collapsible.") },
        { "expand at index, missing", [&] { list.ExpandItemAtIndex(true, QStringLiteral("nope"), 0, -1); }, 4,
          QStringLiteral("There is no section named \"nope\" in the source list.") },
        { "expand at index -1", [&] { list.ExpandItemAtIndex(true, QStringLiteral("LIVE"), -1, 0); }, 10,
          QStringLiteral("Invalid Level1Index.") },
        { "collapse at index, level 2 past", [&] { list.CollapseItemAtIndex(true, QStringLiteral("LIVE"), 0, 3); }, 10,
          QStringLiteral("Invalid Level1Index.") },
        { "remove from missing section", [&] { list.RemoveItem(QStringLiteral("nope"), 0, -1, -1); }, 4,
          QStringLiteral("Unable to remove item as the section named \"nope\" does not exist in the source list.") },
        { "remove level 1 past", [&] { list.RemoveItem(QStringLiteral("LIVE"), 5, -1, -1); }, 11,
          QStringLiteral("There is no item at the specified Level1Index.") },
        { "remove level 1 past, level 2 given", [&] { list.RemoveItem(QStringLiteral("LIVE"), 5, 0, -1); }, 7,
          QStringLiteral("Invalid Level1Index.") },
        { "remove level 2 -2", [&] { list.RemoveItem(QStringLiteral("LIVE"), 0, -2, -1); }, 11,
          QStringLiteral("There is no item at the specified Level2Index.") },
        { "remove section missing", [&] { list.RemoveSection(QStringLiteral("nope")); }, 4,
          QStringLiteral("Cannot remove section named \"nope\" as it does not exist in the source list.") },
        { "section count clears", [&] { list.SectionCount(); }, 0, QString() },
        { "exists clears", [&] { list.SectionWithNameExists(QStringLiteral("zzz")); }, 0, QString() },
    };
    // Taken once before the loop, so a change made by one case would also show up in the cases
    // after it.
    const QStringList before = rows();
    for (const Case &c : cases) {
        c.call();
        EXPECT_EQ(list.ErrorCode(), c.code) << c.what;
        EXPECT_EQ(list.ErrorMessage(), c.message) << c.what;
        EXPECT_EQ(rows(), before) << c.what << ": a failure changes no rows";
    }
    // The third level needs a parent at the second, which the shared table avoids creating. Here
    // l2 goes below a, and index 1 in the still empty l2 is past the end, since 0 is the one valid
    // place to insert.
    Ptr l3 = Item(QStringLiteral("deep"));
    list.AppendItem(Item(QStringLiteral("l2")), QStringLiteral("LIVE"), 0, -1);
    list.InsertItem(l3, QStringLiteral("LIVE"), 0, 0, 1);
    EXPECT_EQ(list.ErrorCode(), 10);
    EXPECT_EQ(list.ErrorMessage(), QStringLiteral("Unable to insert item as Level3Index is invalid."));
    list.RemoveItem(QStringLiteral("LIVE"), 0, 0, 5);
    EXPECT_EQ(list.ErrorCode(), 11);
    EXPECT_EQ(list.ErrorMessage(), QStringLiteral("There is no item at the specified Level3Index."));
    // With -1 for the third index the call addresses the item at the second level, so l2 itself
    // goes and a is left with no children.
    list.RemoveItem(QStringLiteral("LIVE"), 0, 0, -1);
    EXPECT_EQ(list.ErrorCode(), 0);
    EXPECT_EQ(a->Children.size(), 0u) << "the first item's first child went, with all below it";

    // A list without sections answers 13 before it looks for the item. The same item type passed
    // to a filled list that does not hold it gives 14, as in the table above.
    SourceList empty;
    empty.RemoveItem(a);
    EXPECT_EQ(empty.ErrorCode(), 13);
    EXPECT_EQ(empty.ErrorMessage(), QStringLiteral("Unable to remove item as the source list is empty."));
    EXPECT_FALSE(empty.SectionWithNameExists(QStringLiteral("x")));
}

TEST_F(SourceListTest, AppendsInsertsAndSortedInsertions)
{
    Ptr live = section(QStringLiteral("LIVE"));
    // LastItemIndex() tells the place of the last appended node among its siblings, and an empty
    // section counts as well: 0 for LIVE, then 1 for END.
    EXPECT_EQ(list.LastItemIndex(), 0);
    list.InsertEmptySection(QStringLiteral("END"), 1, false);
    EXPECT_EQ(list.LastItemIndex(), 1);
    EXPECT_EQ(rows(), (QStringList { "LIVE", "END" }));
    EXPECT_TRUE(list.GetSection(QStringLiteral("end"))->Expanded());

    Ptr withKids = Item(QStringLiteral("a"));
    // The child gets no Parent here, since it is pushed into the vector directly. This prepares
    // the difference checked next: an item appended at level 1 keeps such children, one appended
    // at level 2 loses them.
    withKids->Children.push_back(Item(QStringLiteral("kid")));
    list.AppendItem(withKids, QStringLiteral("LIVE"), -1, -1);
    EXPECT_EQ(withKids->Children.size(), 1u) << "level 1 keeps its children";
    Ptr l2 = Item(QStringLiteral("l2"));
    l2->Children.push_back(Item(QStringLiteral("dropped")));
    list.AppendItem(l2, QStringLiteral("LIVE"), 0, -1);
    EXPECT_TRUE(l2->Children.empty());
    // Index 1, because a already held kid at index 0 when l2 was appended to it.
    EXPECT_EQ(list.LastItemIndex(), 1);
    Ptr l3 = Item(QStringLiteral("l3"));
    // Indexes 0 and 1 lead to a and then to l2, so the new item lands at level 3. That is the
    // deepest level, and the append makes the item fixed, as it can have no children to hide.
    list.AppendItem(l3, QStringLiteral("LIVE"), 0, 1);
    EXPECT_EQ(l3->Level, 3);
    EXPECT_FALSE(l3->Collapsible);
    list.InsertItem(Item(QStringLiteral("first")), QStringLiteral("LIVE"), 0, -1, -1);
    // The 0 is still that of l3, which went first into the emptied l2. The item inserted just
    // above would also have had index 0.
    EXPECT_EQ(list.LastItemIndex(), 0) << "inserting leaves the last index alone";
    EXPECT_EQ(rows(), (QStringList { "LIVE", "first", "a", "END" }));

    // Appended by pointer, so this folder is in the tree but not yet in the rows. The row check
    // further down still does not list it.
    Ptr folder = add(QStringLiteral("Cues"), live);
    for (const char *name : { "Cue 2", "Cue 9", "Cue 10", "Cue 3", "Cue 9" })
        list.AppendItemSorted(Item(QString::fromLatin1(name)), folder);
    QStringList sorted;
    for (const Ptr &c : folder->Children)
        sorted << c->Name;
    // The digits are compared as a number, so Cue 9 comes before Cue 10. Arrivals 2, 9, 10, 3, 9
    // end as 2, 3, 9, 9, 10.
    EXPECT_EQ(sorted, (QStringList { "Cue 2", "Cue 3", "Cue 9", "Cue 9", "Cue 10" }));
    Ptr secondNine = folder->Children[3];
    EXPECT_EQ(secondNine->Name, QStringLiteral("Cue 9"));

    // No node below level 3, and none below a missing parent.
    const qint64 lastIndex = list.LastItemIndex();
    // Both append functions leave a refused item untouched: no parent, level 0, and the last index
    // as it was. The item at level 3 and the null parent are refused in the same way.
    for (const Ptr &parent : { l3, Ptr() })
        for (const bool sorted : { false, true }) {
            Ptr orphan = Item(QStringLiteral("deeper"));
            if (sorted)
                list.AppendItemSorted(orphan, parent);
            else
                list.AppendItem(orphan, parent);
            EXPECT_TRUE(orphan->Parent.expired()) << (parent ? "level 3 " : "none ") << sorted;
            EXPECT_EQ(orphan->Level, 0);
        }
    EXPECT_TRUE(l3->Children.empty());
    EXPECT_EQ(list.LastItemIndex(), lastIndex);

    list.RemoveItem(l2);
    EXPECT_EQ(list.ErrorCode(), 0);
    EXPECT_EQ(rows(), (QStringList { "LIVE", "first", "a", "END" })) << "rows change at the next rebuild";
    list.RemoveSection(QStringLiteral("live"));
    // Removing a section refreshes the rows at once, in contrast to removing an item by pointer
    // just above.
    EXPECT_EQ(rows(), (QStringList { "END" }));
    list.Clear();
    EXPECT_EQ(list.RowCount(), 0);
}

TEST_F(SourceListTest, SortedInsertionsKeepNaturalOrderAndEqualsInArrival)
{
    // Equal names ("Act 2", "act 2", "Act 02") stay in the order they came.
    struct Case
    {
        QStringList arrivals;
        QStringList expected;
    };
    QStringList many;
    QStringList manySorted;
    for (int i = 0; i < 200; ++i) {
        // Since 7 and 200 have no common factor, (i * 7) % 200 runs through 0 to 199 once each in
        // a scattered order. The names arrive as 1, 8, 15 and so on, and must end as 1 to 200.
        many << QStringLiteral("Stack %1").arg((i * 7) % 200 + 1);
        manySorted << QStringLiteral("Stack %1").arg(i + 1);
    }
    // Beyond plain numbers the cases cover letter case, leading zeros, empty names, which sort
    // first and are accepted here, and a name that is the beginning of another, which goes before
    // it.
    const Case cases[] = {
        { { "Act 10", "Act 2", "Act 1", "Act 9" }, { "Act 1", "Act 2", "Act 9", "Act 10" } },
        { { "Act 2", "Act 1", "act 2", "Act 3", "Act 02" }, { "Act 1", "Act 2", "act 2", "Act 02", "Act 3" } },
        { { "b", "", "a", "", "B" }, { "", "", "a", "b", "B" } },
        { { "Act", "Act 1", "Act1b", "Ac" }, { "Ac", "Act", "Act 1", "Act1b" } },
        { many, manySorted },
    };
    for (const Case &c : cases) {
        Ptr folder = Item(QStringLiteral("Cues"));
        // The folder never enters the list, so its level has to be set by hand. At 1 its children
        // are at level 2, within the three levels allowed.
        folder->Level = 1;
        for (const QString &name : c.arrivals)
            list.AppendItemSorted(Item(name), folder);
        QStringList order;
        for (const Ptr &child : folder->Children)
            order << child->Name;
        EXPECT_EQ(order, c.expected) << c.arrivals.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(SourceListTest, RowExamples)
{
    Ptr liveSection = section(QStringLiteral("LIVE"));
    Ptr first = add(QStringLiteral("first"), liveSection);
    Ptr child = add(QStringLiteral("child"), first);
    Ptr second = add(QStringLiteral("second"), liveSection);
    Ptr resources = section(QStringLiteral("RESOURCES"));
    Ptr res = add(QStringLiteral("res"), resources);
    // Written straight to the item, which leaves the rows alone. Together with the items added by
    // pointer it takes effect in the Rebuild() on the next line.
    first->setExpanded(true);
    list.Rebuild();
    EXPECT_EQ(rows(), (QStringList { "LIVE", "first", "child", "second", "RESOURCES", "res" }));
    for (const auto &[node, row] : { std::pair { liveSection, 0 }, { first, 1 }, { child, 2 }, { second, 3 },
                                     { resources, 4 }, { res, 5 } }) {
        EXPECT_EQ(list.RowNumberOfItem(node), row) << node->Name.toStdString();
        EXPECT_EQ(list.ItemAtRowNumber(row), node);
    }
    // Collapsing through the list refreshes the rows itself: child disappears and second moves up
    // from row 3 to row 2.
    list.CollapseItemAtIndex(false, QStringLiteral("LIVE"), 0, -1);
    EXPECT_EQ(list.RowNumberOfItem(second), 2);

    QSignalSpy collapsed(&list, &SourceList::CollapsedItem);
    list.CollapseSection(QStringLiteral("LIVE"));
    EXPECT_EQ(collapsed.count(), 1);
    // An item hidden by a collapsed ancestor has row -1, and asking for it is no error. Code 2 is
    // kept for a null item.
    EXPECT_EQ(list.RowNumberOfItem(first), -1);
    EXPECT_EQ(list.ErrorCode(), 0);
    list.ExpandSection(QStringLiteral("LIVE"));
    first->setExpanded(true);
    list.Rebuild();
    EXPECT_EQ(list.RowCount(), 6) << "the first item kept its expanded state";

    // A row past the end still raises the signal, with a null item, and sets no error. A slot
    // connected to CollapsedItem must therefore expect null.
    list.CollapseItemAtRow(99);
    EXPECT_EQ(collapsed.count(), 2);
    EXPECT_EQ(collapsed.last().at(0).value<Ptr>(), nullptr);
    EXPECT_EQ(list.ErrorCode(), 0);

    // With true as the first argument the change goes on below the addressed item, which is why
    // child reads expanded after the second call although only its parent was named.
    list.CollapseItemAtIndex(true, QStringLiteral("LIVE"), 0, -1);
    list.ExpandItemAtIndex(true, QStringLiteral("LIVE"), 0, -1);
    EXPECT_TRUE(child->Expanded());
    EXPECT_EQ(selectedRow(), -1);
}

TEST_F(SourceListTest, RowNumbersAndItemsAreInverseOverRandomTrees)
{
    // The fixed seed gives the same trees in each run, so a failure can be repeated.
    QRandomGenerator random(19);
    for (int round = 0; round < 5; ++round) {
        list.Clear();
        std::vector<Ptr> all;
        for (int s = 0; s < 3; ++s) {
            Ptr sec = section(QStringLiteral("S%1").arg(s), s != 1);
            all.push_back(sec);
            // Adds 0 to 3 children below the parent and goes on to the third level, where the list
            // takes no more. It is a std::function because a plain lambda could not call itself by
            // name, and it is captured by reference so that the call finds the finished object.
            std::function<void(const Ptr &, int)> grow = [&](const Ptr &parent, int level) {
                const int n = int(random.bounded(4));
                for (int i = 0; i < n; ++i) {
                    Ptr node = add(QStringLiteral("n%1").arg(all.size()), parent);
                    node->setExpanded(random.bounded(2) == 0);
                    all.push_back(node);
                    if (level < 3)
                        grow(node, level + 1);
                }
            };
            grow(sec, 1);
            // Also tried on S1, which cannot collapse and so stays open. A closed section hides
            // its whole branch, which gives the check below nodes with row -1.
            if (random.bounded(3) == 0)
                sec->setExpanded(false);
        }
        list.Rebuild();
        // The check goes both ways: each row must lead to an item and back, and each visible node
        // must lead to its row and back. The count at the end then shows that the rows hold
        // nothing beyond the nodes created in this round.
        for (qint64 row = 0; row < list.RowCount(); ++row)
            ASSERT_EQ(list.RowNumberOfItem(list.ItemAtRowNumber(row)), row);
        int shown = 0;
        for (const Ptr &node : all) {
            const qint64 row = list.RowNumberOfItem(node);
            if (row >= 0) {
                ++shown;
                ASSERT_EQ(list.ItemAtRowNumber(row), node);
            }
        }
        EXPECT_EQ(shown, list.RowCount());
    }
}

TEST_F(SourceListTest, SelectItemExpandsAncestorsAndRaisesOnce)
{
    Ptr live = section(QStringLiteral("LIVE"));
    Ptr folder = add(QStringLiteral("folder"), live);
    Ptr target = add(QStringLiteral("target"), folder);
    list.Rebuild();
    // Now both ancestors are closed: LIVE by this call, folder because it was never opened.
    // Selecting the target has to open the two, one ExpandedItem each, and puts it at row 2 below
    // them.
    list.CollapseSection(QStringLiteral("LIVE"));
    QSignalSpy selected(&list, qOverload<const Ptr &>(&SourceList::SelectedItem));
    QSignalSpy expanded(&list, &SourceList::ExpandedItem);
    EXPECT_TRUE(list.SelectItem(target));
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(expanded.count(), 2);
    EXPECT_TRUE(live->Expanded() && folder->Expanded());
    EXPECT_EQ(selectedRow(), 2);
    EXPECT_EQ(list.SelectedItem(), target);

    EXPECT_FALSE(list.SelectItem(live)) << "sections cannot be selected";
    EXPECT_FALSE(list.SelectItem(Item(QStringLiteral("stranger"))));
    // The target still names folder as its parent, but folder is no longer below LIVE.
    // SelectItem() must refuse it by finding that break, and raise nothing.
    list.RemoveItem(folder);
    EXPECT_FALSE(list.SelectItem(target)) << "an item that left the tree";
    EXPECT_EQ(selected.count(), 1);
    list.Rebuild();
    // LIVE is the only row left. A heading is refused as a plain false with code 0, unlike a row
    // number out of range, which sets code 2.
    EXPECT_FALSE(list.SelectRow(0));
    EXPECT_EQ(list.ErrorCode(), 0);
}

TEST_F(SourceListTest, PressZonesStyle2)
{
    list.Style = 2;
    Ptr live = section(QStringLiteral("LIVE"));
    Ptr level1 = add(QStringLiteral("one"), live);
    Ptr level2 = add(QStringLiteral("two"), level1);
    add(QStringLiteral("three"), level2);
    Ptr plain = add(QStringLiteral("plain"), level1);
    level1->setExpanded(true);
    list.Rebuild();
    QSignalSpy expanded(&list, &SourceList::ExpandedItem);
    QSignalSpy collapsed(&list, &SourceList::CollapsedItem);
    QSignalSpy selected(&list, qOverload<const Ptr &>(&SourceList::SelectedItem));

    // These points lie just outside the section's triangle: x 8 is one pixel too far left, and y
    // 15 is too low. At y 10 both 9 and 17 hit it.
    press(8, 10);
    press(9, 15);
    EXPECT_EQ(collapsed.count() + expanded.count(), 0) << "outside the section triangle";
    press(9, 10);
    EXPECT_EQ(collapsed.count(), 1);
    EXPECT_EQ(selectedRow(), -1);
    press(17, 10);
    EXPECT_EQ(expanded.count(), 1);

    // Rows: LIVE, one, two (collapsible, level 2 in style 2: indent 29), plain.
    press(20, 2 * 20 + 10);
    EXPECT_EQ(selected.count(), 0) << "left of the triangle: consumed silently";
    EXPECT_EQ(selectedRow(), -1);
    // In this style the triangle of a level 2 item covers x 32 and 40. Left of it a press does
    // nothing, and right of it, at 60, the press selects the item.
    press(32, 2 * 20 + 10);
    EXPECT_EQ(expanded.count(), 2);
    press(40, 2 * 20 + 10);
    EXPECT_EQ(collapsed.count(), 2);
    press(60, 2 * 20 + 10);
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(selectedRow(), 2);
    // Without a triangle there is no toggle zone and no dead zone, so x 20, ignored a moment ago,
    // now selects. The row was already selected, which shows that a press raises SelectedItem
    // again for the same item.
    level2->Collapsible = false;
    press(20, 2 * 20 + 10);
    EXPECT_EQ(selected.count(), 2) << "a fixed item selects anywhere";

    QSignalSpy contextual(&list, &SourceList::ContextualClickedItem);
    // Row 3 is still plain: making the item above fixed was a direct write with no rebuild, so
    // three has not joined the rows. The right button reports the item and clears the mark,
    // without raising SelectedItem.
    press(60, 3 * 20 + 10, Qt::RightButton);
    EXPECT_EQ(contextual.count(), 1);
    EXPECT_EQ(contextual.last().at(0).value<Ptr>(), plain);
    EXPECT_EQ(selectedRow(), -1);
    EXPECT_EQ(selected.count(), 2);

    QSignalSpy doubled(&list, &SourceList::DoubleClickedItem);
    send(QEvent::MouseButtonDblClick, 60, 10);
    EXPECT_EQ(doubled.count(), 1);
    EXPECT_EQ(doubled.last().at(0).value<Ptr>(), live);
}

TEST_F(SourceListTest, PressZonesStyle0AndButtons)
{
    list.Style = 0;
    Ptr live = section(QStringLiteral("LIVE"));
    Ptr item = add(QStringLiteral("stage"), live);
    item->Collapsible = false;
    // The item gets both controls at the right end of its row. In this style the button answers
    // from x 119 to 133 and the eject button from 140 to 154, each one leaving out the pixel at
    // either bound.
    item->Button = true;
    item->ButtonImage = Solid(16, 16, Qt::red);
    item->setEjectButton(true);
    list.Rebuild();
    QSignalSpy button(&list, &SourceList::ClickedButton);
    QSignalSpy eject(&list, &SourceList::ClickedEjectButton);
    QSignalSpy selected(&list, qOverload<const Ptr &>(&SourceList::SelectedItem));
    QSignalSpy collapsed(&list, &SourceList::CollapsedItem);
    QSignalSpy contextual(&list, &SourceList::ContextualClickedItem);

    for (int x : { 118, 134 })
        press(x, 30);
    EXPECT_EQ(button.count(), 0) << "bounds are exclusive";
    press(119, 30);
    press(133, 30);
    EXPECT_EQ(button.count(), 2);
    for (int x : { 139, 155 })
        press(x, 30);
    EXPECT_EQ(eject.count(), 0);
    press(140, 30);
    press(154, 30);
    EXPECT_EQ(eject.count(), 2);
    // x 118, 134, 139 and 155 lie on the bounds, so those presses count as presses on the row
    // itself. All four fall on the same item, and each one raises the signal.
    EXPECT_EQ(selected.count(), 4) << "the four presses on the bounds select";
    item->ButtonActive = false;
    press(125, 30);
    EXPECT_EQ(button.count(), 2);
    EXPECT_EQ(selected.count(), 5) << "an inactive button falls through to selection";

    // x 150 on a heading is where this style toggles the section. The right button there only
    // reports the click and clears the mark; the left button then collapses.
    press(160 - 10, 10, Qt::RightButton);
    EXPECT_EQ(collapsed.count(), 0) << "a contextual click does not toggle";
    EXPECT_EQ(contextual.count(), 1);
    EXPECT_EQ(selectedRow(), -1);
    press(160 - 10, 10);
    EXPECT_EQ(collapsed.count(), 1) << "the Show/Hide zone";
}

TEST_F(SourceListTest, ArrowsStepOverHeaders)
{
    Ptr a = section(QStringLiteral("A"));
    Ptr a1 = add(QStringLiteral("a1"), a);
    Ptr b = section(QStringLiteral("B"));
    Ptr b1 = add(QStringLiteral("b1"), b);
    list.Rebuild();
    QSignalSpy selected(&list, qOverload<const Ptr &>(&SourceList::SelectedItem));
    // With nothing chosen, Up has nowhere to go, while Down starts from the top and passes over
    // the heading in row 0.
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(selected.count(), 0) << "nothing above before any press";
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.SelectedItem(), a1) << "row 0 is a header, so row 1";
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.SelectedItem(), b1) << "over the header of B";
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.SelectedItem(), b1) << "the last row stays";
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(list.SelectedItem(), a1);
    // Five key presses, three choices: the first Up and the Down on the last row raise nothing.
    EXPECT_EQ(selected.count(), 3);
}

// A row the bus chooses (the list's row selection, a cell's Toggle, which
// write to the selection model directly) is chosen as a click chooses it:
// its item is raised for its page, a heading giving its first item; under a
// question over the list's window it is refused, the choice and its mark kept.
TEST_F(SourceListTest, ARowTheBusChoosesIsAClicksAndRefusedUnderAQuestion)
{
    Ptr a = section(QStringLiteral("A"));
    Ptr a1 = add(QStringLiteral("a1"), a);
    Ptr b = section(QStringLiteral("B"));
    Ptr b1 = add(QStringLiteral("b1"), b);
    list.Rebuild();
    // Chosen before the spy is attached, so the counts below start at 0 with a1 as the current
    // choice.
    ASSERT_TRUE(list.SelectItem(a1));
    QSignalSpy selected(&list, qOverload<const Ptr &>(&SourceList::SelectedItem));
    QAccessibleTableInterface *bus = QAccessible::queryAccessibleInterface(&list)->tableInterface();
    ASSERT_TRUE(bus);
    const auto busRow = [&](const Ptr &item) { bus->selectRow(int(list.RowNumberOfItem(item))); };
    // The cell's toggle action is a second way into the selection model, separate from the row
    // selection above, so both are tried with and without an open question.
    const auto busToggle = [&](const Ptr &item) {
        bus->cellAt(int(list.RowNumberOfItem(item)), 0)
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::toggleAction());
    };

    busRow(b1);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.last().at(0).value<Ptr>(), b1);
    EXPECT_EQ(list.SelectedItem(), b1);
    busToggle(a1);
    ASSERT_EQ(selected.count(), 2);
    EXPECT_EQ(list.SelectedItem(), a1);
    busRow(b);
    ASSERT_EQ(selected.count(), 3);
    EXPECT_EQ(list.SelectedItem(), b1) << "a heading gives its first item";

    SystemHooks::MessageDone held;
    // The handler takes the place of showing the message and keeps the answer callback in held. As
    // long as that has not been called the question counts as open, and this is the state the next
    // checks need.
    SystemHooks::SetWindowMessageHandler(
        [&](const SystemHooks::Message &, QObject *, SystemHooks::MessageDone done) { held = std::move(done); });
    SystemHooks::ShowWindowMessage({ SystemHooks::MessageIcon::Caution, QStringLiteral("Open question"), {}, {}, -1 },
                                   &list, {});
    busRow(a1);
    busToggle(a1);
    // Lets queued work run before counting, so that a choice raised late would be noticed too.
    QCoreApplication::processEvents();
    EXPECT_EQ(selected.count(), 3) << "raised under the question";
    EXPECT_EQ(list.SelectedItem(), b1);
    // The question is answered before the handler goes away. The handler must be removed here
    // because it writes to the local variable held by reference and would outlive it.
    held(1);
    SystemHooks::SetWindowMessageHandler({});
}

// None chosen through the bus (its row deselection, a clear of the list's
// selection) is refused, as a click cannot choose none: the item stays
// chosen and marked, and nothing is raised.
TEST_F(SourceListTest, ABusDeselectionIsRefusedAndTheItemStaysChosen)
{
    Ptr a = section(QStringLiteral("A"));
    Ptr a1 = add(QStringLiteral("a1"), a);
    Ptr a2 = add(QStringLiteral("a2"), a);
    list.Rebuild();
    ASSERT_TRUE(list.SelectItem(a1));
    QSignalSpy selected(&list, qOverload<const Ptr &>(&SourceList::SelectedItem));
    QAccessibleTableInterface *bus = QAccessible::queryAccessibleInterface(&list)->tableInterface();
    ASSERT_TRUE(bus);
    // Kept from before the attempts, since the mark is checked by row number and not through the
    // item.
    const int row = int(list.RowNumberOfItem(a1));
    const struct
    {
        const char *name;
        std::function<void()> deselect;
    } ways[] = {
        { "its row unselected", [&] { bus->unselectRow(row); } },
        { "the selection cleared", [&] { list.selectionModel()->clearSelection(); } },
    };
    for (const auto &way : ways) {
        way.deselect();
        // A refusal may be carried out from the event loop, so pending events run before the mark
        // is checked. Each way starts from the state the one before it left, which must again be
        // a1 chosen.
        QCoreApplication::processEvents();
        EXPECT_EQ(list.SelectedItem(), a1) << way.name;
        EXPECT_TRUE(list.selectionModel()->isRowSelected(row, QModelIndex())) << way.name << ": its mark went";
        EXPECT_EQ(selected.count(), 0) << way.name;
    }
}

// The keys that move the view's own row (Home, End, the page keys, a typed
// name) choose the item there as an arrow does, so that its page shows; a
// heading gives its first item, and a heading with none keeps the choice.
TEST_F(SourceListTest, EveryKeyThatMovesTheRowChoosesItsItem)
{
    Ptr live = section(QStringLiteral("LIVE"));
    Ptr stage = add(QStringLiteral("Stage"), live);
    Ptr status = add(QStringLiteral("Status"), live);
    Ptr resources = section(QStringLiteral("RESOURCES"));
    Ptr cues = add(QStringLiteral("Cues"), resources);
    Ptr macros = add(QStringLiteral("Macros"), resources);
    // A heading without items of its own, for the case in which the keys land on a row that has
    // nothing to choose.
    section(QStringLiteral("EMPTY"));
    Ptr settings = section(QStringLiteral("SETTINGS"));
    Ptr hardware = add(QStringLiteral("Hardware"), settings);
    Ptr notes = add(QStringLiteral("Notes"), settings);
    // Ten rows take 200 of the 400 pixels, so a page is longer than the list: Page Down ends on
    // the last row, Notes, and Page Up on the first, the LIVE heading, which gives Stage.
    list.Rebuild();
    list.setFocus();
    const struct
    {
        const char *name;
        Ptr from;
        std::function<void()> keys;
        Ptr chosen; // null: nothing raised, the choice stays
    } cases[] = {
        { "End", stage, [&] { QTest::keyClick(&list, Qt::Key_End); }, notes },
        { "Home, onto a heading", notes, [&] { QTest::keyClick(&list, Qt::Key_Home); }, stage },
        { "Page Down", stage, [&] { QTest::keyClick(&list, Qt::Key_PageDown); }, notes },
        { "Page Up", notes, [&] { QTest::keyClick(&list, Qt::Key_PageUp); }, stage },
        { "a typed name", stage, [&] { QTest::keyClicks(&list, QStringLiteral("Hardware")); }, hardware },
        { "a typed name below", stage, [&] { QTest::keyClicks(&list, QStringLiteral("ma")); }, macros },
        { "a typed heading", stage, [&] { QTest::keyClicks(&list, QStringLiteral("RESOURCES")); }, cues },
        { "a typed heading without items", macros, [&] { QTest::keyClicks(&list, QStringLiteral("EMPTY")); }, nullptr },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A typed name starts afresh, as after a pause.
        list.keyboardSearch(QString());
        // Starts each case from a known item, and does so before the spy exists so that this
        // choice is not counted.
        ASSERT_TRUE(list.SelectItem(c.from));
        QSignalSpy selected(&list, qOverload<const Ptr &>(&SourceList::SelectedItem));
        c.keys();
        // A null in the table means the keys must change nothing, so the starting item is what
        // should still be chosen.
        const Ptr expected = c.chosen ? c.chosen : c.from;
        const auto name = [](const Ptr &item) { return item ? item->Name.toStdString() : std::string("(none)"); };
        EXPECT_EQ(name(list.SelectedItem()), name(expected));
        // One signal for the whole key sequence. A typed name is sent letter by letter, and once
        // the first letters have reached the row the others stay on it and must not raise it
        // again.
        EXPECT_EQ(selected.count(), c.chosen ? 1 : 0) << "raised as the choice of an item";
        if (c.chosen && !selected.isEmpty()) {
            EXPECT_EQ(name(selected.takeFirst().at(0).value<Ptr>()), name(c.chosen));
        }
    }
}

// Reached by Tab with no item chosen yet, the list's row is its first
// heading's (the view's own, so that the focus shows): a key that moves the
// row to a place it already is, Home or Page Up, chooses as it would from
// anywhere else.
TEST(SourceListKeys, AKeyReachingTheFirstHeadingOfAFreshListChoosesItsFirstItem)
{
    TestFont::Install();
    const struct
    {
        const char *name;
        std::function<void(SourceList &)> keys;
        const char *chosen;
    } cases[] = {
        { "Home", [](SourceList &list) { QTest::keyClick(&list, Qt::Key_Home); }, "Stage" },
        { "Page Up", [](SourceList &list) { QTest::keyClick(&list, Qt::Key_PageUp); }, "Stage" },
        { "End", [](SourceList &list) { QTest::keyClick(&list, Qt::Key_End); }, "Notes" },
        { "Down", [](SourceList &list) { QTest::keyClick(&list, Qt::Key_Down); }, "Stage" },
        { "a typed name", [](SourceList &list) { QTest::keyClicks(&list, QStringLiteral("st")); }, "Stage" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own window and list, since the state under test, a list in which
        // nothing was ever chosen, is gone after the first key. The window owns both children.
        QWidget window;
        // Created before the list, so that Tab goes from this field to the list.
        auto *before = new QLineEdit(&window);
        auto *list = new SourceList(&window);
        list->setGeometry(0, 30, 160, 300);
        list->AppendSection(QStringLiteral("LIVE"), true, true);
        list->AppendItem(Item(QStringLiteral("Stage")), list->GetSection(QStringLiteral("LIVE")));
        list->AppendSection(QStringLiteral("SETTINGS"), true, true);
        list->AppendItem(Item(QStringLiteral("Notes")), list->GetSection(QStringLiteral("SETTINGS")));
        list->Rebuild();
        window.show();
        window.activateWindow();
        // A widget has the keyboard focus only in an active window, so without this wait the focus
        // checks below could fail by timing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, TestSupport::kProgramWaitMs));
        before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_TRUE(list->hasFocus());
        // This is the starting point that makes Home and Page Up special: they move the current
        // row from 0 to 0, so no change of the current row is there to trigger the choice.
        ASSERT_EQ(list->currentIndex().row(), 0) << "the first heading's row shows the focus";
        QSignalSpy selected(list, qOverload<const Ptr &>(&SourceList::SelectedItem));
        c.keys(*list);
        const Ptr chosen = list->SelectedItem();
        EXPECT_EQ(chosen ? chosen->Name.toStdString() : "(none)", c.chosen);
        EXPECT_EQ(selected.count(), 1) << "raised as the choice of an item";
    }
}

TEST_F(SourceListTest, DragReorderAmongSiblingsOnly)
{
    Ptr a = section(QStringLiteral("A"));
    Ptr x = add(QStringLiteral("x"), a);
    add(QStringLiteral("y"), a);
    Ptr z = add(QStringLiteral("z"), a);
    add(QStringLiteral("z1"), z);
    z->setExpanded(true);
    Ptr b = section(QStringLiteral("B"));
    add(QStringLiteral("b1"), b);
    list.Rebuild();
    QSignalSpy dragging(&list, &SourceList::DraggingItem);
    // Rows: A x y z z1 B b1
    drag(1, 3);
    EXPECT_EQ(dragging.count(), 1);
    EXPECT_EQ(rows(), (QStringList { "A", "y", "z", "z1", "x", "B", "b1" })) << "downward: after the target";
    drag(4, 1);
    EXPECT_EQ(rows(), (QStringList { "A", "x", "y", "z", "z1", "B", "b1" })) << "upward: before the target";
    const QStringList before = rows();
    // The targets in turn are an item of another section, a heading, a child of a sibling, then a
    // section dragged onto an item, and an item dropped on itself. None of them is a pair of
    // different siblings, so the order must stay.
    for (const auto &[from, to] : { std::pair { 1, 6 }, { 1, 5 }, { 1, 4 }, { 0, 2 }, { 1, 1 } }) {
        drag(from, to);
        EXPECT_EQ(rows(), before) << from << " onto " << to;
    }
    // The permission is read from the parent of the dragged item. Rows 1 and 2 are siblings that
    // could be swapped a moment ago.
    a->AllowChildDragReordering = false;
    drag(1, 2);
    EXPECT_EQ(rows(), before) << "the section refuses";
}

TEST_F(SourceListTest, PaintedGeometry)
{
    list.Style = 2;
    Ptr live = section(QStringLiteral("LIVE"));
    Ptr one = add(QStringLiteral("one"), live);
    Ptr two = add(QStringLiteral("two"), one);
    // Created without an icon, so that the first painted pixel in the row belongs to the name.
    // Appending by pointer accepts this, while the overload with indexes would refuse it.
    Ptr three = SourceListItem::Create(QStringLiteral("MMM"));
    list.AppendItem(three, two);
    one->setExpanded(true);
    two->setExpanded(true);
    Ptr badges = add(QStringLiteral("badges"), live);
    badges->BadgeList = { Solid(16, 8, Qt::red), Solid(12, 8, Qt::blue) };
    badges->ShowBadge = false;
    list.Rebuild();
    ASSERT_EQ(list.RowNumberOfItem(three), 3);

    const QImage name = paintRow(3);
    const QRgb background = name.pixel(2, 2);
    int first = -1;
    // Goes column by column and stops at the first one with a pixel unlike the background. It ends
    // before x 150 to stay clear of the edge line at the right. One pixel of play is allowed
    // because a letter need not begin exactly at its origin.
    for (int x = 0; x < 150 && first < 0; ++x)
        for (int y = 0; y < 20; ++y)
            if (name.pixel(x, y) != background) {
                first = x;
                break;
            }
    EXPECT_GE(first, 80);
    EXPECT_LE(first, 81) << "a level-3 name starts at x 80";

    const QImage row = paintRow(4);
    // Badges are laid from right to left with the first one outermost. The red one, 16 wide,
    // covers x 142 to 157 and leaves 2 pixels to the row's end; after a gap of 2 the blue one, 12
    // wide, covers 128 to 139.
    EXPECT_EQ(row.pixelColor(142, 10), QColor(Qt::red));
    EXPECT_EQ(row.pixelColor(157, 10), QColor(Qt::red));
    EXPECT_NE(row.pixelColor(141, 10), QColor(Qt::red));
    EXPECT_EQ(row.pixelColor(128, 10), QColor(Qt::blue));
    EXPECT_EQ(row.pixelColor(139, 10), QColor(Qt::blue));
    EXPECT_NE(row.pixelColor(127, 10), QColor(Qt::blue));

    badges->BadgeList.clear();
    badges->ShowBadge = true;
    badges->BadgeCount = 5;
    badges->setBadgeColor(QColor(0, 200, 0));
    const int width = int(badges->BadgeWidth());
    const QImage pill = paintRow(4);
    // The pill ends 5 pixels before the right side of the row. If its width were 23, it would
    // begin at 160 - 5 - 23 = 132, and the samples would be at 135 and 152 inside it and at 130
    // and 157 outside. Taking them 3 pixels in avoids the very ends.
    EXPECT_EQ(pill.pixelColor(160 - 5 - width + 3, 10), QColor(0, 200, 0));
    EXPECT_EQ(pill.pixelColor(160 - 5 - 3, 10), QColor(0, 200, 0));
    EXPECT_NE(pill.pixelColor(160 - 5 - width - 2, 10), QColor(0, 200, 0));
    EXPECT_NE(pill.pixelColor(160 - 3, 10), QColor(0, 200, 0));
}

TEST_F(SourceListTest, TheRightEdgeRunsTheFullHeightBelowTheLastRow)
{
    // Dark, where the edge stands apart from the rows.
    Appearance::instance().setOverride(Appearance::Mode::Dark);
    add(QStringLiteral("one"), section(QStringLiteral("LIVE")));
    list.Rebuild();
    const QImage image = list.viewport()->grab().toImage();
    // Put back straight after the grab, before any check, because the override belongs to the
    // shared instance and would colour the tests that follow. The checks read the image, which is
    // already finished.
    Appearance::instance().setOverride(Appearance::Mode::FollowPalette);
    const int edge = image.width() - 1;
    // Sampled in the heading's row. The two rows end at y 40, so the later samples at 100 and at
    // the bottom lie on empty space.
    const QColor line = image.pixelColor(edge, 10);
    EXPECT_NE(line, image.pixelColor(edge - 2, 10)) << "a row draws its edge";
    for (const int y : { 100, image.height() - 1 })
        EXPECT_EQ(image.pixelColor(edge, y), line) << y;
}

// A section's heading, and the "Hide" a hovered collapsible one shows, read
// on the list in both appearances (4.5:1, small text), in the styles that
// draw them in their own colour.
TEST_F(SourceListTest, SectionHeadingsReadInBothAppearances)
{
    section(QStringLiteral("LIVE"));
    list.Rebuild();
    // Over the heading's row: a collapsible one then says "Hide".
    send(QEvent::MouseMove, 80, 10, Qt::NoButton);
    TestSupport::inEachAppearance([&](const QString &look) {
        for (const int style : { 0, 1 }) {
            list.Style = style;
            // At three times the size, so that the strokes of small text reach their pen's colour.
            QImage shot(QSize(160, 20) * 3, QImage::Format_ARGB32);
            shot.fill(Qt::magenta);
            {
                // The painter has its own block so that it is finished before the pixels are read.
                // The scale of 3 matches the image of 480 by 60, while the row is still laid out
                // as 160 by 20.
                QPainter painter(&shot);
                painter.scale(3, 3);
                list.PaintRow(painter, 0, 160, 20, false);
            }
            const QString where = look + QStringLiteral(" style ") + QString::number(style);
            EXPECT_GE(TestSupport::strongestContrast(shot, QRect(QPoint(0, 0), QSize(90, 20) * 3)), 4.5)
                << where.toStdString() << " heading";
            if (style == 0 && look == QStringLiteral("dark")) {
                // The right 40 pixels of the row, x 360 to 479 at this size. The test below covers
                // the same area in both appearances at the scales a screen uses.
                EXPECT_GE(TestSupport::strongestContrast(shot, QRect(QPoint(120, 0) * 3, QSize(40, 20) * 3)),
                          4.5)
                    << where.toStdString() << " Hide";
            }
        }
    });
}

// What a screen of scale 1 or 2 shows of a hovered collapsible section: the
// pixels of the heading and of its "Hide" stand out on the row in both
// appearances.
TEST_F(SourceListTest, AHoveredSectionsPaintedHideReadsAtTheScreensScale)
{
    section(QStringLiteral("LIVE"));
    list.Rebuild();
    // The hover state is kept by the list and used by PaintRow(), so the move has to come before
    // the painting, though nothing is painted on the widget here.
    send(QEvent::MouseMove, 80, 10, Qt::NoButton);
    list.Style = 0;
    TestSupport::inEachAppearance([&](const QString &look) {
        for (const int scale : { 1, 2 }) {
            QImage shot(QSize(160, 20) * scale, QImage::Format_ARGB32);
            // Makes the painter work in units of 160 by 20 while the image holds more pixels, as
            // on a screen of that scale.
            shot.setDevicePixelRatio(scale);
            shot.fill(Qt::magenta);
            {
                QPainter painter(&shot);
                list.PaintRow(painter, 0, 160, 20, false);
            }
            // Set back because the areas measured below are already multiplied by the scale. At 2,
            // the one for Hide starts at pixel 240 of 320.
            shot.setDevicePixelRatio(1);
            const std::string where = look.toStdString() + " at scale " + std::to_string(scale);
            EXPECT_GE(TestSupport::strongestContrast(shot, QRect(QPoint(0, 0), QSize(90, 20) * scale)), 4.5)
                << where << ": the heading";
            EXPECT_GE(TestSupport::strongestContrast(shot, QRect(QPoint(120, 0) * scale, QSize(40, 20) * scale)), 4.5)
                << where << ": Hide";
        }
    });
}

// The sidebar shows where the keys are as the other lists do: the current
// row outlined in the focus ring's colour while the list has the focus, in
// both appearances and selected or not; without the focus no row is outlined.
TEST_F(SourceListTest, TheFocusedRowIsOutlinedOnlyWhileTheListHasTheFocus)
{
    list.Style = 2;
    Ptr live = section(QStringLiteral("LIVE"));
    add(QStringLiteral("one"), live);
    Ptr two = add(QStringLiteral("two"), live);
    add(QStringLiteral("three"), live);
    list.Rebuild();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list, TestSupport::kProgramWaitMs));
    ASSERT_TRUE(list.SelectItem(two));
    const int row = int(list.RowNumberOfItem(two));
    TestSupport::inEachAppearance([&](const QString &look) {
        for (const bool selected : { true, false }) {
            const std::string where = look.toStdString() + (selected ? " selected" : " unselected");
            // In the second round the current row is three, at row 3, while two at row 2 keeps the
            // selection. This separates the outline, which follows the current row, from the
            // selection's own colours.
            const int current = selected ? row : row + 1;
            // NoUpdate moves the current row and leaves the selection as it is. The usual call
            // would select the row as well, and both rounds would test the same thing.
            list.selectionModel()->setCurrentIndex(list.model()->index(current, 0), QItemSelectionModel::NoUpdate);
            list.setFocus(Qt::TabFocusReason);
            // An ASSERT inside this lambda leaves only the lambda, so the other appearance is
            // still tried after a failure in the first.
            ASSERT_TRUE(list.hasFocus());
            const QImage focused = list.viewport()->grab().toImage();
            const QRect cell = list.visualRect(list.model()->index(current, 0));
            // The colour is taken from the top line of the focused row and then used as the
            // reference: the bottom and left sides must have it too, and no sampled pixel may have
            // it once the focus is gone.
            const QColor ring = focused.pixelColor(80, cell.top());
            list.clearFocus();
            ASSERT_FALSE(list.hasFocus());
            const QImage away = list.viewport()->grab().toImage();
            // Looks down the full height at the left side, the middle and near the right, so an
            // outline around any row or around the whole list would be hit. The last column is
            // left out because the list draws its own edge there.
            for (int y = 0; y < away.height(); ++y)
                for (const int x : { 0, 80, away.width() - 2 })
                    ASSERT_NE(away.pixelColor(x, y), ring) << where << ": an outline without the focus at " << y;
            // The ring reads at 3:1 on the row it outlines, as a sign of state must.
            for (const QPoint at : { QPoint(80, cell.top()), QPoint(80, cell.bottom()), QPoint(0, cell.center().y()) }) {
                EXPECT_EQ(focused.pixelColor(at), ring) << where << " at " << at.x() << "," << at.y();
                EXPECT_GE(ColorExtensions::ContrastRatio(ring, away.pixelColor(at)), 3.0)
                    << where << " at " << at.x() << "," << at.y() << ": " << qPrintable(ring.name()) << " on "
                    << qPrintable(away.pixelColor(at).name());
            }
            // In the unselected round this is the selected row, so the check also shows that the
            // middle of a selected row looks the same with and without the focus.
            const QRect above = list.visualRect(list.model()->index(current - 1, 0));
            EXPECT_EQ(focused.pixelColor(80, above.center().y()), away.pixelColor(80, above.center().y()))
                << where << ": another row keeps its look";
        }
    });
}

// A sidebar with the keys and no current row (nothing listed yet, or none
// chosen) outlines its own edge, as the other lists do.
TEST_F(SourceListTest, WithTheKeysAndNoCurrentRowTheListIsOutlined)
{
    list.Style = 2;
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list, TestSupport::kProgramWaitMs));
    // The same list serves both rounds: empty first, then with a section and an item, but still
    // with nothing chosen.
    for (const bool rows : { false, true }) {
        if (rows) {
            Ptr live = section(QStringLiteral("LIVE"));
            add(QStringLiteral("one"), live);
            list.Rebuild();
        }
        TestSupport::inEachAppearance([&](const QString &look) {
            const std::string where = look.toStdString() + (rows ? ", rows, none chosen" : ", empty");
            list.clearFocus();
            const QImage away = list.viewport()->grab().toImage();
            list.setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(list.hasFocus()) << where;
            // Has to come after the focus is set, because a list reached by Tab makes its first
            // row current. Left in place, that row would be outlined instead of the list.
            list.selectionModel()->clearCurrentIndex();
            const QImage focused = list.viewport()->grab().toImage();
            // Compares the two grabs along the border of the viewport, so what is measured is the
            // change the focus makes there and not a fixed colour.
            EXPECT_GE(TestSupport::weakestRingContrast(away, focused, list.viewport()->rect(), 1), 3.0)
                << where;
        });
    }
}

} // namespace
