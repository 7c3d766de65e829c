/*
 * Drives list boxes with key and mouse events, through their accessible interface and by direct
 * calls, then checks the row chosen, the signals raised, the hooks called and the pixels painted.
 * Choices made as a user share one path: SelectionWillChange gets the current and the proposed row
 * and may veto by returning true, and then SelectionChanged and UserChanged follow. The later
 * tests cover column widths, accessible cells, cell editing, texts made on first read and the
 * joining of change notices. Faster ways of painting are checked by drawing the same content both
 * ways and comparing the images. Layout and painting often happen later, so tests wait for the
 * window or process events before they measure.
 */
#include "controls/lists/SuperListBox.h"
#include "PaintCounter.h"
#include "RecordingHooks.h"
#include "TestFont.h"
#include "TestSupport.h"
#include "common/colors/ColorExtensions.h"
#include "controls/lists/SuperListModel.h"
#include "CaseNames.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <numeric>
#include <ostream>

namespace {

// The status list of the editor: two sections, a spacer between them.
class StatusList : public ::testing::Test
{
protected:
    // Builds rows 0 to 4: the section "Status", the item "  Front Panel", a spacer, the section
    // "Diagnostics" and the item "  CPU Info". Only rows 1 and 4 can be selected, and the tests
    // use these numbers throughout.
    void SetUp() override
    {
        TestFont::Install();
        list.resize(300, 200);
        list.AddSection(QStringLiteral("Status"));
        list.AddRow(QStringLiteral("  Front Panel"));
        list.AddSpacer();
        list.AddSection(QStringLiteral("Diagnostics"));
        list.AddRow(QStringLiteral("  CPU Info"));
        list.show();
        // Records the question and answers with the fixture's flag, read at the time of the call,
        // so a test can switch the veto on halfway through.
        list.handlers.SelectionWillChange = [this](int current, int proposed) {
            asked.append({ current, proposed });
            return veto;
        };
        // Returns false, with which the list goes on to select the clicked row.
        list.handlers.CellClick = [this](int row, int, int, int) {
            clicked.append(row);
            return false;
        };
    }

    void key(Qt::Key k) { QTest::keyClick(&list, k); }

    // Makes one mouse event as Qt would deliver it. A release reports no buttons held, a move
    // reports the left one while a press is open, and a press or double click reports its own. A
    // move has no button of its own. The event goes to the viewport, whose coordinates start below
    // the header.
    void send(QEvent::Type type, int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
            ? (type == QEvent::MouseMove && mDown ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons())
            : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(x, y), list.viewport()->mapToGlobal(QPointF(x, y)),
                          type == QEvent::MouseMove ? Qt::NoButton : button, buttons, {});
        QApplication::sendEvent(list.viewport(), &event);
        if (type == QEvent::MouseButtonPress)
            mDown = true;
        if (type == QEvent::MouseButtonRelease)
            mDown = false;
    }
    // Aims 5 px below the row's top edge in a list that is not scrolled. Row numbers past the last
    // row are allowed and give a point in the empty space below.
    void press(int row, int x = 40) { send(QEvent::MouseButtonPress, x, row * list.defaultRowHeight() + 5); }
    void release(int row, int x = 40) { send(QEvent::MouseButtonRelease, x, row * list.defaultRowHeight() + 5); }
    void click(int row)
    {
        press(row);
        release(row);
    }
    void move(int x, int y) { send(QEvent::MouseMove, x, y); }

    SuperListBox list;
    // The spies are made right after the list and before SetUp adds its rows, so they count from
    // the start. The list is declared first and so outlives them.
    QSignalSpy changed { &list, &SuperListBox::SelectionChanged };
    QSignalSpy user { &list, &SuperListBox::UserChanged };
    QSignalSpy doubled { &list, &SuperListBox::DoublePressed };
    // Pairs of the current and the proposed row, in the order the list asked.
    QList<QPair<int, int>> asked;
    QList<int> clicked;
    bool veto = false;
    bool mDown = false;
};

} // namespace

TEST_F(StatusList, ArrowKeysStepOverSectionsAndSpacers)
{
    // A selection set by code is no user change, so the user count is still 0 when the first key
    // arrives.
    list.setSelectedRow(1);
    EXPECT_EQ(user.count(), 0);
    key(Qt::Key_Down);
    // From row 1, Down passes the spacer at 2 and the section at 3, and the owner is asked once,
    // about row 4, not about the rows between.
    EXPECT_EQ(list.selectedRow(), 4);
    EXPECT_EQ(asked, (QList<QPair<int, int>> { { 1, 4 } }));
    EXPECT_EQ(user.count(), 1);
    key(Qt::Key_Up);
    EXPECT_EQ(list.selectedRow(), 1);
    // Only sections above the first item: consumed, nothing asked.
    key(Qt::Key_Up);
    EXPECT_EQ(list.selectedRow(), 1);
    EXPECT_EQ(asked.size(), 2);
    key(Qt::Key_Down);
    // The second Down starts on the last row and has nowhere to go, so the total of questions
    // rises from 2 to 3 and not to 4.
    key(Qt::Key_Down);
    EXPECT_EQ(list.selectedRow(), 4);
    EXPECT_EQ(asked.size(), 3);
    EXPECT_EQ(user.count(), 3);

    // A veto keeps the selection and raises nothing.
    veto = true;
    const int events = changed.count();
    key(Qt::Key_Up);
    EXPECT_EQ(list.selectedRow(), 4);
    EXPECT_EQ(changed.count(), events);
    // The mark for a key in progress has to be cleared on the vetoed path too.
    EXPECT_FALSE(list.mKeyboardNav);
}

// Every other key that moves the list's own row (Space on the row the focus
// came to, Home, End, the page keys) chooses the row there as an
// arrow does: asked first, then the user's change, so the owner shows the row
// the list marks; a section gives the item below it. A veto keeps the choice,
// marked, and raises nothing.
TEST(SuperListBox, EveryKeyThatMovesTheRowChoosesItAsAnArrowDoes)
{
    TestFont::Install();
    // Rows: 0 section "First", 1 "Alpha", 2 "Bravo", 3 section "More", 4 "Charlie", 5 "Delta".
    SuperListBox list;
    list.resize(300, 200);
    list.AddSection(QStringLiteral("First"));
    list.AddRow(QStringLiteral("Alpha"));
    list.AddRow(QStringLiteral("Bravo"));
    list.AddSection(QStringLiteral("More"));
    list.AddRow(QStringLiteral("Charlie"));
    list.AddRow(QStringLiteral("Delta"));
    list.show();
    QList<QPair<int, int>> asked;
    bool veto = false;
    list.handlers.SelectionWillChange = [&](int current, int proposed) {
        asked.append({ current, proposed });
        return veto;
    };
    QSignalSpy changed(&list, &SuperListBox::SelectionChanged);
    QSignalSpy user(&list, &SuperListBox::UserChanged);
    // The cases run in order on one list: each "from" is the row the case before it chose, so they
    // cannot be moved or dropped one by one.
    const struct
    {
        const char *name;
        std::function<void()> press;
        int from;
        int chosen;
    } cases[] = {
        { "Space on the row the focus came to",
          [&] {
              // NoUpdate moves the current row without selecting it, as when the focus arrives on
              // a row; the selection is still -1 until Space is pressed.
              list.selectionModel()->setCurrentIndex(list.model()->index(2, 0), QItemSelectionModel::NoUpdate);
              QTest::keyClick(&list, Qt::Key_Space);
          },
          -1, 2 },
        { "End", [&] { QTest::keyClick(&list, Qt::Key_End); }, 2, 5 },
        { "Home onto a section", [&] { QTest::keyClick(&list, Qt::Key_Home); }, 5, 1 },
        { "Page Down", [&] { QTest::keyClick(&list, Qt::Key_PageDown); }, 1, 5 },
        { "Page Up onto a section", [&] { QTest::keyClick(&list, Qt::Key_PageUp); }, 5, 1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(list.selectedRow(), c.from);
        asked.clear();
        const int users = user.count();
        c.press();
        EXPECT_EQ(list.selectedRow(), c.chosen);
        EXPECT_EQ(asked, (QList<QPair<int, int>> { { c.from, c.chosen } }));
        EXPECT_EQ(user.count(), users + 1) << "the owner was not told of the user's choice";
        // The row marked as current has to agree with the chosen one, also when the key itself
        // landed on a section.
        EXPECT_EQ(list.currentIndex().row(), c.chosen);
    }

    veto = true;
    asked.clear();
    const int events = changed.count();
    const int users = user.count();
    // End proposes row 5. After the veto both the selection and the current row are back at 1; a
    // current row left at 5 would mark a row the owner never showed.
    QTest::keyClick(&list, Qt::Key_End);
    EXPECT_EQ(asked, (QList<QPair<int, int>> { { 1, 5 } }));
    EXPECT_EQ(list.selectedRow(), 1);
    EXPECT_EQ(list.currentIndex().row(), 1);
    EXPECT_EQ(changed.count(), events);
    EXPECT_EQ(user.count(), users);
}

TEST_F(StatusList, WithoutSelectionArrowsReachTheEnds)
{
    // With nothing selected, Up enters from the bottom at the last item and Down from the top at
    // the first item below its section.
    key(Qt::Key_Up);
    EXPECT_EQ(list.selectedRow(), 4);
    list.setSelectedRow(-1);
    key(Qt::Key_Down);
    EXPECT_EQ(list.selectedRow(), 1);

    // An empty list takes the same keys without a row to go to: the selection stays -1 and no
    // signal is raised.
    SuperListBox empty;
    QSignalSpy emptyChanged(&empty, &SuperListBox::SelectionChanged);
    QTest::keyClick(&empty, Qt::Key_Up);
    QTest::keyClick(&empty, Qt::Key_Down);
    EXPECT_EQ(empty.selectedRow(), -1);
    EXPECT_TRUE(empty.SelectedRows().isEmpty());
    EXPECT_EQ(empty.GetSelectedItemName(), QString());
    EXPECT_EQ(emptyChanged.count(), 0);
}

TEST_F(StatusList, PressesOnSectionsAndPastTheEndAreSwallowed)
{
    // A press on a section selects nothing but is still remembered in lastRow and lastColumn. No
    // release follows, so the checks show what the press alone leaves behind.
    press(3);
    EXPECT_EQ(list.selectedRow(), -1);
    EXPECT_EQ(list.lastRow, 3);
    EXPECT_EQ(list.lastColumn, 0);
    // The list has five rows, so row 7 is a point in the empty space. lastRow takes the number
    // computed from the position, not one cut to the last row.
    press(7);
    EXPECT_EQ(list.lastRow, 7);
    EXPECT_TRUE(clicked.isEmpty());
    EXPECT_FALSE(list.mMouseDown);

    click(4);
    EXPECT_EQ(list.selectedRow(), 4);
    EXPECT_EQ(clicked, QList<int> { 4 });
    EXPECT_EQ(user.count(), 1);
    // The name comes back without the two blanks the row's text starts with.
    EXPECT_EQ(list.GetSelectedItemName(), QStringLiteral("CPU Info"));

    // A swallowed press leaves no mark: the next change in code is no user change.
    press(2);
    list.setSelectedRow(1);
    EXPECT_EQ(user.count(), 1);

    // Even a vetoed click must leave the selection and the count of user changes as they were.
    veto = true;
    click(4);
    EXPECT_EQ(list.selectedRow(), 1);
    EXPECT_EQ(user.count(), 1);
}

// A press below the last row selects none, as the user's change, after the
// owner was asked; a contextual press there leaves the selection to its menu.
TEST_F(StatusList, APressBelowTheLastRowClearsTheSelection)
{
    click(4);
    ASSERT_EQ(list.selectedRow(), 4);
    asked.clear();
    // Clearing is proposed as row -1 and can be vetoed like any other choice.
    click(7);
    EXPECT_EQ(list.selectedRow(), -1);
    EXPECT_EQ(asked, (QList<QPair<int, int>> { { 4, -1 } }));
    EXPECT_EQ(user.count(), 2);
    EXPECT_EQ(clicked, QList<int> { 4 }) << "no cell is clicked there";
    EXPECT_FALSE(list.mMouseDown);
    EXPECT_EQ(list.lastRow, 7);

    // The third user change: selecting 4, clearing it and selecting 4 again. The vetoed click and
    // the right click after it add none.
    click(4);
    veto = true;
    click(7);
    EXPECT_EQ(list.selectedRow(), 4) << "vetoed";
    EXPECT_EQ(user.count(), 3);

    veto = false;
    // The same point as the clicks above, but with the right button, which neither asks nor
    // clears.
    send(QEvent::MouseButtonPress, 40, 7 * list.defaultRowHeight() + 5, Qt::RightButton);
    send(QEvent::MouseButtonRelease, 40, 7 * list.defaultRowHeight() + 5, Qt::RightButton);
    EXPECT_EQ(list.selectedRow(), 4);
    EXPECT_EQ(user.count(), 3);
}

TEST_F(StatusList, DoublePressOnTheSelectedRowOnly)
{
    // The events come as a real double click gives them: press, release, double click, release.
    // The first press chooses the row, so the double click finds it selected and reports it
    // without a second user change.
    click(1);
    send(QEvent::MouseButtonDblClick, 40, 25);
    release(1);
    EXPECT_EQ(doubled.count(), 1);
    EXPECT_EQ(user.count(), 1);
}

// Every way a row is chosen, each a row: the press, a key, an input method's text and
// the bus's row selection and cell Toggle (which write to the selection model
// directly) each ask first and are the user's change; a veto keeps the row
// and raises nothing.
struct ChoiceWay
{
    const char *name;
    // Must lead from row 1 to row 4. The mouse helpers belong to the fixture, so a way that clicks
    // gets them as the callback; the other ways ignore it.
    std::function<void(SuperListBox &list, const std::function<void(int)> &press)> choose;
};

// GoogleTest finds this by its name and the argument's type and prints the way's name in its
// messages in place of the raw bytes.
void PrintTo(const ChoiceWay &way, std::ostream *out)
{
    *out << way.name;
}

// The table interface that assistive tools use. Tests reach the list through it to act from
// outside the widget's own event handling.
QAccessibleTableInterface *BusTable(SuperListBox &list)
{
    QAccessibleInterface *bus = QAccessible::queryAccessibleInterface(&list);
    return bus ? bus->tableInterface() : nullptr;
}

const ChoiceWay kChoiceWays[] = {
    { "Press", [](SuperListBox &, const std::function<void(int)> &press) { press(4); } },
    { "DownKey", [](SuperListBox &list, const auto &) { QTest::keyClick(&list, Qt::Key_Down); } },
    { "InputMethodText",
      [](SuperListBox &list, const auto &) {
          // Text that arrives from an input method comes without key events. The two leading
          // blanks belong to the text of row 4, "  CPU Info", which the search compares from its
          // start.
          QInputMethodEvent typed;
          typed.setCommitString(QStringLiteral("  CP"));
          QApplication::sendEvent(&list, &typed);
      } },
    { "BusRowSelection", [](SuperListBox &list, const auto &) { BusTable(list)->selectRow(4); } },
    { "BusCellToggle",
      [](SuperListBox &list, const auto &) {
          BusTable(list)->cellAt(4, 0)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
      } },
};

// Joins the fixture's list and recorders with one way of choosing per test run.
class StatusListChoice : public StatusList, public ::testing::WithParamInterface<ChoiceWay>
{ };

TEST_P(StatusListChoice, IsAskedThenTheUsers)
{
    list.setSelectedRow(1);
    list.setFocus();
    const int events = changed.count();
    // The callback clicks, so the press way includes its release.
    GetParam().choose(list, [this](int row) { click(row); });
    EXPECT_EQ(list.selectedRow(), 4);
    EXPECT_EQ(asked, (QList<QPair<int, int>> { { 1, 4 } }));
    EXPECT_EQ(user.count(), 1);
    EXPECT_EQ(changed.count(), events + 1) << "one change, straight to the row";

    list.setSelectedRow(1);
    // A name typed next starts afresh.
    list.keyboardSearch(QString());
    // Setting row 1 by code has to be over before the records are cleared, so that what follows
    // counts the vetoed choice alone.
    asked.clear();
    veto = true;
    const int before = changed.count();
    GetParam().choose(list, [this](int row) { click(row); });
    // Lets anything the list has put off until later run before the checks; a late correction that
    // raised a signal would be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(list.selectedRow(), 1) << "vetoed";
    // A vetoed choice is asked once as well. Asking again while putting the old row back would
    // make this 2.
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(changed.count(), before);
    EXPECT_EQ(user.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, StatusListChoice, ::testing::ValuesIn(kChoiceWays),
                         TestSupport::NamedBy<&ChoiceWay::name>());

TEST_F(StatusList, CodeChangesAreUserChangesOnlyWhenForced)
{
    list.setSelectedRow(4);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(user.count(), 0);
    // The flag counts for a single change: the next selection by code uses it up, and the one
    // after that is no user change again.
    list.forceUserChanged = true;
    list.setSelectedRow(1);
    EXPECT_EQ(user.count(), 1);
    EXPECT_FALSE(list.forceUserChanged);
    list.setSelectedRow(4);
    EXPECT_EQ(user.count(), 1);

    // A selection set on a section slides down; on the last row it clears.
    list.setSelectedRow(0);
    EXPECT_EQ(list.selectedRow(), 1);
    // The new section is row 5 and the last one, so there is no item below it to slide to and the
    // selection becomes -1.
    list.AddSection(QStringLiteral("Tail"));
    list.setSelectedRow(5);
    EXPECT_EQ(list.selectedRow(), -1);
    EXPECT_EQ(list.mLastSelectedRow, -1);
}

TEST_F(StatusList, SectionNumbersAndSearches)
{
    // What the two ways of counting give for one row: rowSection from RowSection(), section and
    // item from GetSectionAndItemFromRow(). An item of -1 stands for a row that is itself a
    // section or a spacer.
    struct Case
    {
        int row, rowSection, section, item;
    };
    // The spacer in row 2 already counts as section 1, although the title of that section follows
    // in row 3.
    for (const Case &c : { Case { 0, 0, 0, -1 }, Case { 1, 0, 0, 0 }, Case { 2, 1, 1, -1 }, Case { 3, 1, 1, -1 },
                           Case { 4, 1, 1, 0 } }) {
        int section = 0, item = 0;
        list.GetSectionAndItemFromRow(c.row, section, item);
        EXPECT_EQ(list.RowSection(c.row), c.rowSection) << c.row;
        EXPECT_EQ(section, c.section) << c.row;
        EXPECT_EQ(item, c.item) << c.row;
    }
    // The answer is the first item, row 4, and not the row of the title.
    EXPECT_EQ(list.GetFirstRowOfSection(1), 4);
    list.setSelectedRow(4);
    int section = 0, item = 0;
    list.GetSectionedSelection(section, item);
    EXPECT_EQ(section, 1);
    EXPECT_EQ(item, 0);

    // A search by name ignores case and compares without the indent, so the text with its two
    // blanks finds nothing. A leading dash asks for a section by its title, and the dash alone
    // finds the spacer.
    EXPECT_EQ(list.FindRowByName(QStringLiteral("front panel"), 0), 1);
    EXPECT_EQ(list.FindRowByName(QStringLiteral("  Front Panel"), 0), -1);
    EXPECT_EQ(list.FindRowByName(QStringLiteral("-Diagnostics"), 0), 3);
    EXPECT_EQ(list.FindRowByName(QStringLiteral("-"), 0), 2);
    // The search by beginning keeps the indent: here the two blanks are part of what must match.
    EXPECT_EQ(list.FindRowByNameStartsWith(QStringLiteral("  cpu"), 0), 4);

    // Items before the first section: section 0 one way, -1 the other.
    SuperListBox leading;
    // Rows: 0 "Loose", 1 section "A", 2 "One". RowSection() counts the loose rows as section 0 and
    // "A" as 1, while GetFirstRowOfSection(0) already means "A". SetSectionedSelection(1, 0)
    // counts as RowSection() does and selects row 2.
    leading.AddRow(QStringLiteral("Loose"));
    leading.AddSection(QStringLiteral("A"));
    leading.AddRow(QStringLiteral("One"));
    leading.GetSectionAndItemFromRow(0, section, item);
    EXPECT_EQ(section, -1);
    EXPECT_EQ(leading.RowSection(0), 0);
    EXPECT_EQ(leading.RowSection(2), 1);
    EXPECT_EQ(leading.GetFirstRowOfSection(0), 2);
    leading.SetSectionedSelection(1, 0);
    EXPECT_EQ(leading.selectedRow(), 2);

    // Without rows, every question about a section answers -1.
    SuperListBox empty;
    EXPECT_EQ(empty.RowSection(0), -1);
    EXPECT_EQ(empty.GetFirstRowOfSection(0), -1);
    empty.GetSectionedSelection(section, item);
    EXPECT_EQ(section, -1);
    EXPECT_EQ(item, -1);
}

TEST_F(StatusList, RemovingOrResettingRowsReportsTheSelectionGone)
{
    list.setSelectedRow(4);
    const int events = changed.count();
    list.RemoveRow(4);
    EXPECT_EQ(list.selectedRow(), -1);
    EXPECT_EQ(list.mLastSelectedRow, -1);
    // At least one signal is required, not exactly one: what matters is that the owner learns the
    // selection is gone.
    EXPECT_GT(changed.count(), events);
    list.setSelectedRow(1);
    list.DeleteAllRows();
    EXPECT_EQ(list.mLastSelectedRow, -1);
    // Rows taken away by code are no choice of the user, even when the selected one was among
    // them.
    EXPECT_EQ(user.count(), 0);
}

TEST_F(StatusList, ADashedItemStaysAnItem)
{
    // A dash starts the text of a section in a search, but the kind of a row comes from how it was
    // added: AddRow() makes an item whatever its text.
    list.AddRow(QStringLiteral("-x"));
    EXPECT_FALSE(list.IsSectionRow(5));
    list.setSelectedRow(4);
    key(Qt::Key_Down);
    EXPECT_EQ(list.selectedRow(), 5);
    EXPECT_EQ(list.FindRowByName(QStringLiteral("-x"), 0), 5);
}

// Typed keys: numbers by value before texts, texts without regard to case.
TEST(SuperListBox, SortKeysCompareByTheirType)
{
    const struct
    {
        QVariant a, b;
        // The expected sign of comparing a with b: -1 puts a first, 0 means equal.
        int sign;
    } cases[] = {
        { 2, 10.5, -1 },
        { qulonglong(172818434), qulonglong(33554433), 1 },
        { qint64(-1), 0u, -1 },
        { 7, QStringLiteral("1"), -1 },
        { QStringLiteral("abc"), QStringLiteral("ABD"), -1 },
        { QStringLiteral("Stage"), QStringLiteral("sTAGE"), 0 },
        { QStringLiteral("b"), QStringLiteral("A"), 1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.a.toString().toStdString() + " / " + c.b.toString().toStdString());
        const int result = SuperListModel::CompareKeys(c.a, c.b);
        // Only the sign of a comparison counts, so any positive result becomes 1 and any negative
        // one -1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
        // Swapping the keys has to reverse the sign; a sort needs that to give a definite order.
        const int reverse = SuperListModel::CompareKeys(c.b, c.a);
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign);
    }
}

TEST(SuperListBox, NumbersSortByValueChildrenStayUnderTheirParents)
{
    SuperListBox list;
    QSignalSpy user(&list, &SuperListBox::UserChanged);
    // As texts these would sort "10", "100", "9". By value they give 9, 10, 100, and the letters
    // follow without regard to case.
    for (const char *text : { "10", "9", "100", "b", "A" })
        list.AddRow(QString::fromLatin1(text));
    list.setSelectedRow(0);
    list.SortWithNoUpdates();
    QStringList order;
    for (int row = 0; row < list.RowCount(); ++row)
        order << list.CellText(row, 0);
    EXPECT_EQ(order, (QStringList { "9", "10", "100", "A", "b" }));
    // Row 0 was selected when it held "10". The selection goes with the row, which stands at 1
    // after the sort, and the move is no user change.
    EXPECT_EQ(list.selectedRow(), 1);
    EXPECT_EQ(user.count(), 0);

    SuperListBox tree;
    // Children are added on demand: rows added while RowExpanding is being handled go below the
    // expanding row, one level deeper.
    QObject::connect(&tree, &SuperListBox::RowExpanding, &tree, [&](int row) {
        tree.AddRow(QStringList { tree.CellText(row, 0) + QStringLiteral(".2") });
        tree.AddRow(QStringList { tree.CellText(row, 0) + QStringLiteral(".1") });
    });
    tree.AddFolder({ QStringLiteral("b") });
    tree.AddFolder({ QStringLiteral("a") });
    tree.setRowExpanded(0, true);
    // The folder "b", its children "b.2" and "b.1", then the folder "a". Sorting orders the
    // folders and, inside "b", the children, without taking them away from their parent.
    ASSERT_EQ(tree.RowCount(), 4);
    EXPECT_EQ(tree.RowDepth(1), 1);
    EXPECT_EQ(tree.ExpandableParentForRow(2), 0);
    tree.SortWithNoUpdates();
    QStringList sorted;
    for (int row = 0; row < tree.RowCount(); ++row)
        sorted << tree.CellText(row, 0);
    EXPECT_EQ(sorted, (QStringList { "a", "b", "b.1", "b.2" }));
    // After the sort "b" is row 1. Collapsing it removes its two children, which leaves the two
    // folders.
    tree.setRowExpanded(1, false);
    EXPECT_EQ(tree.RowCount(), 2);
}

TEST_F(StatusList, RowButtonLightsBeyondItsHitEdge)
{
    list.resize(300, 200);
    QPixmap chevron(16, 16);
    chevron.fill(Qt::red);
    list.ButtonAdd(1, chevron, chevron);
    QSignalSpy action(&list, &SuperListBox::ButtonAction);
    // In the 300 px wide list, x 280 is still outside the button and 281 is the first pixel that
    // lights it.
    move(280, 25);
    EXPECT_EQ(list.mHoverButton, -1);
    move(281, 25);
    EXPECT_EQ(list.mHoverButton, 1);
    EXPECT_TRUE(list.ButtonObject(1)->hover);
    // A click on the button raises its action and does not reach the row, so the selection stays
    // empty.
    press(1, 285);
    release(1, 285);
    EXPECT_EQ(action.count(), 1);
    EXPECT_EQ(list.selectedRow(), -1);
    // Leaving the button clears both the list's hover mark and the state kept with the button.
    move(100, 25);
    EXPECT_EQ(list.mHoverButton, -1);
    EXPECT_FALSE(list.ButtonObject(1)->hover);
    list.ButtonRemove(1);
    EXPECT_EQ(list.ButtonObject(1), nullptr);
}

TEST(SuperListBox, BadgesStandRightToLeftBesideTheButton)
{
    SuperListBox list;
    list.AddRow(QStringLiteral("Row"));
    QPixmap a(8, 8), b(8, 8), c(8, 8);
    a.fill(Qt::red);
    b.fill(Qt::blue);
    c.fill(Qt::green);
    list.BadgeAdd(0, a, false);
    list.BadgeAdd(0, b, false);
    // The badge is there already, so the third call adds no copy and the row still has two.
    list.BadgeAdd(0, a, true);
    ASSERT_EQ(list.BadgeList(0).size(), 2);

    // The image is 100 px wide and the badges 8 px: the first covers x 90 to 97 and the second x
    // 80 to 87. The pixels tested at 91, 81 and 98 lie in the first, in the second and in the gap
    // on the right.
    QImage image(100, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        list.PaintCell(&painter, image.rect(), 0, 0, false);
    }
    // The first badge 2 px from the right edge, the next 2 px left of it.
    EXPECT_EQ(image.pixelColor(91, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(81, 10), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(98, 10), QColor(Qt::white));

    // The last argument puts the new badge at the front. Removing the red one then leaves the
    // green and the blue.
    list.BadgeAdd(0, c, true);
    // Pixmaps have no comparison of their own; equal cache keys show that it is the same picture.
    EXPECT_EQ(list.BadgeList(0).first().cacheKey(), c.cacheKey());
    list.BadgeRemove(0, a);
    EXPECT_EQ(list.BadgeList(0).size(), 2);
}

TEST_F(StatusList, HoverCellPressDragOffReleaseAndDeadZone)
{
    list.setColumnCount(2);
    list.setColumnWidths(QStringLiteral("150,150"));
    // Column 1 starts at x 150 and now behaves as a button: x 200 lies in it and x 40 in the
    // ordinary column beside it.
    list.hoverColumn = 1;
    QSignalSpy action(&list, &SuperListBox::HoverAction);
    move(200, 25);
    EXPECT_EQ(list.hoverRow, 1);
    // A press in the hover column holds the cell down and does not choose the row.
    press(1, 200);
    EXPECT_TRUE(list.hoverInButton);
    EXPECT_EQ(list.selectedRow(), -1);
    // Dragging off lets the cell come up, and a release outside raises nothing.
    move(40, 25);
    EXPECT_FALSE(list.hoverInButton);
    release(1, 40);
    EXPECT_EQ(action.count(), 0);

    move(200, 25);
    press(1, 200);
    // Leaving and coming back with the button still held presses the cell again, so this release
    // counts.
    move(40, 25);
    move(200, 25);
    EXPECT_TRUE(list.hoverInButton);
    release(1, 200);
    EXPECT_EQ(action.count(), 1);
    // The point of the release starts a dead zone: small moves away from it do not change the
    // hover row.
    EXPECT_EQ(list.hoverDeadZone, QPointF(200, 25));
    // Within 3 px the hover row stays, even over another row.
    move(203, 22 + 0);
    EXPECT_EQ(list.hoverRow, 1);
    // This point is far outside the zone, so the hover row follows the pointer to row 4 and the
    // zone is reset to its empty value.
    move(200, 85);
    EXPECT_EQ(list.hoverRow, 4);
    EXPECT_EQ(list.hoverDeadZone, QPointF(0, 0));

    // A contextual click acts at once and leaves the cell unpressed.
    QSignalSpy contextual(&list, &SuperListBox::HoverContextualAction);
    // The contextual action comes with the press. Its release must not be taken for the end of an
    // ordinary press, so the count of HoverAction stays at 1.
    send(QEvent::MouseButtonPress, 200, 85, Qt::RightButton);
    EXPECT_EQ(contextual.count(), 1);
    EXPECT_FALSE(list.hoverInButton);
    send(QEvent::MouseButtonRelease, 200, 85, Qt::RightButton);
    EXPECT_EQ(action.count(), 1);
}

TEST(SuperListBox, DragImageColumnsFollowTheWidthsText)
{
    SuperListBox list;
    list.resize(400, 100);
    list.setColumnCount(3);
    // In a width of 400 the columns are 120, 200 (50%) and the remaining 80, so they start at 0,
    // 120 and 320. Texts stand 4 px in, which gives 4, 124 and 324.
    list.setColumnWidths(QStringLiteral("120,50%,*"));
    list.AddRow({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") });
    QList<int> xs;
    // The hook records the calls made for the drag image and claims just those as painted;
    // ordinary painting goes on as usual.
    list.handlers.PaintCellText = [&](QPainter *, int, int, int x, int y, bool drag) {
        if (drag) {
            xs.append(x);
            EXPECT_EQ(y, 14);
        }
        return drag;
    };
    list.DragImage(0);
    EXPECT_EQ(xs, (QList<int> { 4, 124, 324 }));
}

// A column given no width is gone from sight, however narrow the style's
// least section: a hidden live column leaves no strip behind.
TEST(SuperListBox, AColumnOfWidthZeroTakesNoRoom)
{
    SuperListBox list;
    list.resize(400, 100);
    list.setColumnCount(3);
    list.show();
    const struct
    {
        const char *widths;
        // The expected widths of the first two columns; the third takes what is left.
        QList<int> sizes;
    } cases[] = { { "0,72,*", { 0, 72 } }, { "30,72,*", { 30, 72 } }, { "0,72,*", { 0, 72 } }, { "40,0,*", { 40, 0 } } };
    // The first widths come twice, with 30 px between them, so the column is hidden, brought back
    // and hidden again on the same header.
    for (const auto &c : cases) {
        list.setColumnWidths(QLatin1String(c.widths));
        const QList<int> sizes { list.header()->sectionSize(0), list.header()->sectionSize(1) };
        EXPECT_EQ(sizes, c.sizes) << c.widths;
        // The last column has to start where the first two end; a hidden column that still took a
        // few pixels would push it to the right.
        EXPECT_EQ(list.header()->sectionViewportPosition(2), c.sizes[0] + c.sizes[1]) << c.widths;
    }
    // A star left no room keeps its column in sight.
    for (const char *widths : { "300,*,300", "300,1*,300", "0,72,1*" }) {
        list.setColumnWidths(QLatin1String(widths));
        // The star is in column 2 in the text that begins with "0" and in column 1 in the others.
        // There the fixed columns ask for 600 px of a 400 px list, so nothing is left for the
        // star, yet its column must not be hidden.
        EXPECT_FALSE(list.header()->isSectionHidden(widths[0] == '0' ? 2 : 1)) << widths;
    }
    EXPECT_GT(list.header()->sectionSize(2), 0);
}

// Assistive tools read a cell's place from its column: with the header hidden
// (nothing stretches the column then) it still spans the list as laid out,
// both for a list given no widths and for one whose width changes later.
TEST(SuperListBox, CellsWithoutAHeaderSpanTheListAsLaidOut)
{
    // Made on its own first, as the editors make their lists, then placed.
    auto *list = new SuperListBox;
    list->setColumnCount(1);
    list->setHeaderHidden(true);
    QWidget window;
    // The window takes ownership here and destroys the list at the end of the test.
    list->setParent(&window);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->AddRow(QStringLiteral("1: Loading"));
    list->setGeometry(0, 0, 208, 120);
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, TestSupport::kProgramWaitMs));
    // Starts at the width the list was laid out with, then makes it narrower and wider, so the
    // column has to follow in both directions.
    for (const int width : { 208, 150, 260 }) {
        list->resize(width, 120);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(list);
        ASSERT_TRUE(face && face->tableInterface());
        QAccessibleInterface *cell = face->tableInterface()->cellAt(0, 0);
        ASSERT_TRUE(cell);
        // Accessible rectangles are in screen coordinates, so the viewport is mapped to the screen
        // before the two are compared.
        const QRect viewport(list->viewport()->mapToGlobal(QPoint(0, 0)), list->viewport()->size());
        EXPECT_EQ(cell->rect().left(), viewport.left()) << width;
        EXPECT_EQ(cell->rect().width(), viewport.width()) << width;
        EXPECT_EQ(cell->text(QAccessible::Name), "1: Loading");
    }
}

// Readers hear only the rows in the list's view as showing: a row scrolled
// above it (the one just above stood under the header, inside the list) or
// below it (under the bottom edge) is not visible and lies outside the view;
// a row in view, whole or cut at the bottom, is visible and placed where it
// is painted.
TEST(SuperListBox, RowsScrolledOutOfTheViewAreNotShownOnTheBus)
{
    TestFont::Install();
    QWidget window;
    auto *list = new SuperListBox(&window);
    list->setColumnCount(2);
    list->setHeadings({ QStringLiteral("Name"), QStringLiteral("Value") });
    for (int row = 0; row < 40; ++row)
        list->AddRow({ QStringLiteral("Row %1").arg(row), QString::number(row) });
    // Ten row heights and 35 px more for the header and a piece of a row, so that the view ends in
    // the middle of a row.
    list->setGeometry(0, 0, 240, 10 * list->defaultRowHeight() + 35);
    window.resize(300, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, TestSupport::kProgramWaitMs));
    list->setScrollPosition(15);
    QCoreApplication::processEvents();
    // Holds that the position was taken as given. The row numbers below are counted from 15 and
    // would be wrong if the list had stopped earlier.
    ASSERT_EQ(list->scrollPosition(), 15);
    // The number of whole rows in view. A cut row comes after them, so rows 15 to 15 + shown are
    // showing, the last of them in part.
    const int shown = list->viewport()->height() / list->defaultRowHeight();
    ASSERT_GE(shown, 9);
    ASSERT_LT(shown, 25) << "the case needs rows below the view";
    ASSERT_NE(list->viewport()->height() % list->defaultRowHeight(), 0) << "the case needs a row cut at the bottom";
    QAccessibleTableInterface *table = BusTable(*list);
    ASSERT_NE(table, nullptr);
    const QRect view(list->viewport()->mapToGlobal(QPoint(0, 0)), list->viewport()->size());
    const QRect header(list->header()->mapToGlobal(QPoint(0, 0)), list->header()->size());
    const struct
    {
        const char *name;
        int row;
        bool showing;
    } rows[] = {
        { "the first row, far above", 0, false },
        { "the row just above, under the header", 14, false },
        { "the first row in view", 15, true },
        { "a row in the middle", 15 + shown / 2, true },
        { "the last whole row in view", 15 + shown - 1, true },
        { "the row cut at the view's end", 15 + shown, true },
        { "the row past the view's end", 15 + shown + 1, false },
        { "the last row", 39, false },
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        for (int column = 0; column < 2; ++column) {
            QAccessibleInterface *cell = table->cellAt(r.row, column);
            ASSERT_NE(cell, nullptr);
            // A cell out of view still gives its text; it is marked as invisible rather than left
            // without content.
            EXPECT_EQ(cell->text(QAccessible::Name), column == 0 ? QStringLiteral("Row %1").arg(r.row)
                                                                 : QString::number(r.row));
            EXPECT_EQ(!cell->state().invisible, r.showing) << "column " << column;
            const QRect place = cell->rect();
            if (r.showing) {
                // The top left corner is enough here, since the cut row reaches beyond the view at
                // its lower end.
                EXPECT_TRUE(view.contains(place.topLeft())) << "column " << column;
                // Row 15 stands at the top of the view, and each row after it one row height
                // lower.
                EXPECT_EQ(place.top(), view.top() + (r.row - 15) * list->defaultRowHeight());
            } else {
                EXPECT_FALSE(place.intersects(view)) << "column " << column;
                // The header is outside the viewport, so a cell hidden under it would pass the
                // check before this one.
                EXPECT_FALSE(place.intersects(header)) << "column " << column << ": under the header";
            }
        }
    }
}

// A cell being edited keeps its editor and the keys while its row is
// scrolled out of the view (the wheel over the list): what is typed then is
// the cell's, taken when the edit ends.
TEST(SuperListBox, ACellEditedWhileItsRowIsScrolledAwayKeepsItsEditor)
{
    TestFont::Install();
    QWidget window;
    auto *list = new SuperListBox(&window);
    list->setColumnCount(1);
    for (int row = 0; row < 40; ++row)
        list->AddRow(QStringLiteral("Row %1").arg(row));
    list->setGeometry(0, 0, 240, 10 * list->defaultRowHeight() + 35);
    window.resize(300, 400);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, TestSupport::kProgramWaitMs));
    // CellAction is raised when an edit ends with its text taken, so its count shows whether the
    // edit is still open.
    QSignalSpy action(list, &SuperListBox::CellAction);
    list->EditCellBegin(2, 0);
    // The editor is the widget the view keeps for this cell's index.
    auto *editor = qobject_cast<QLineEdit *>(list->indexWidget(list->listModel()->index(2, 0)));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->hasFocus());
    // Row 2 is now far above the view. A view may hide or drop the widgets of rows it does not
    // show, and hiding the editor would take the focus away and end the edit.
    list->setScrollPosition(20);
    // Laid out again there: a row added, the list widened.
    list->AddRow(QStringLiteral("Row 40"));
    list->resize(250, list->height());
    QCoreApplication::processEvents();
    ASSERT_EQ(list->scrollPosition(), 20);
    EXPECT_EQ(list->editingRow, 2);
    EXPECT_EQ(action.count(), 0) << "the edit ended as its row left the view";
    // Compared with the focus widget itself, since the keys typed below have to reach this editor.
    ASSERT_EQ(QApplication::focusWidget(), editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Typed"));
    list->setScrollPosition(0);
    QCoreApplication::processEvents();
    // Beginning to edit another cell ends the open edit first: one CellAction, with the typed text
    // stored in row 2.
    list->EditCellBegin(3, 0);
    EXPECT_EQ(action.count(), 1);
    EXPECT_EQ(list->CellText(2, 0), "Typed");
}

// Shares of a wide list stay as the widths text gives them; a narrow list
// takes the room its headings need from the columns that have it to spare.
TEST(SuperListBox, ANarrowListKeepsItsColumnHeadingsWhole)
{
    SuperListBox list;
    list.setColumnCount(6);
    list.setHeadings({ QStringLiteral(" "), QStringLiteral("Number"), QStringLiteral("Name"), QStringLiteral("Timing"),
                       QStringLiteral("Link"), QStringLiteral("Extras") });
    // Two fixed widths, three shares and a star. In a viewport of 264 px the shares come to 105,
    // 42 and 21, which with 30 and 72 makes 270: too much even before the last column gets
    // anything.
    list.setColumnWidths(QStringLiteral("30, 72, 40%, 16%, 8%, 1*"));
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list, TestSupport::kProgramWaitMs));
    const struct
    {
        int width;
        bool headingsShown;
        bool asShared; // the widths text's shares, untouched
    } cases[] = { { 700, true, true }, { 300, true, false }, { 264, true, false }, { 264, false, true } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        list.setHeaderHidden(!c.headingsShown);
        list.resize(c.width, 200);
        QCoreApplication::processEvents();
        const int total = list.viewport()->width();
        QList<int> sizes;
        for (int column = 0; column < 6; ++column)
            sizes << list.header()->sectionSize(column);
        if (c.asShared) {
            // As small as the header allows.
            const auto share = [&](double part) { return qMax(int(total * part), list.header()->minimumSectionSize()); };
            // The star column is left out, as it has no share of its own to compare with.
            EXPECT_EQ(sizes.mid(0, 5), (QList<int> { 30, 72, share(0.4), share(0.16), share(0.08) }));
            continue;
        }
        EXPECT_EQ(std::accumulate(sizes.cbegin(), sizes.cend(), 0), total) << "no column past the list's edge";
        EXPECT_EQ(sizes[0], 30) << "a column without a heading keeps its width";
        // Column 0 has a blank as its heading and is checked by its fixed width; each of the
        // others has to be at least as wide as its heading asks.
        for (int column = 1; column < 6; ++column)
            EXPECT_GE(sizes[column], list.header()->sectionSizeHint(column)) << "column " << column;
    }
}

namespace {

// Counts how often each heading's picture is asked for, which the header
// does when it measures the heading (and when it paints it).
class MeasureCountingModel : public SuperListModel
{
public:
    using SuperListModel::SuperListModel;
    // Asking for the decoration is taken as the sign of one measurement per heading. A heading in
    // "renamed" replaces the stored one, and all else comes from the base class.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::DecorationRole)
            ++measures[section];
        if (role == Qt::DisplayRole && renamed.contains(section))
            return renamed.value(section);
        return SuperListModel::headerData(section, orientation, role);
    }
    // Reports all headings as changed without changing any, so that the list must drop what it has
    // measured on the strength of the notice alone.
    void Changed() { emit headerDataChanged(Qt::Horizontal, 0, ColumnCount() - 1); }
    // The heading changes between the two reset calls, so the view learns of it from the reset and
    // gets no notice for a heading.
    void RenameInReset(int column, const QString &heading)
    {
        beginResetModel();
        renamed[column] = heading;
        endResetModel();
    }
    // Mutable because headerData() is const and still has to count.
    mutable QMap<int, int> measures;
    QMap<int, QString> renamed;
};

// What a heading's size depends on in this test. The cases change one part at a time, and the same
// state is applied to the tested list and to the fresh one.
struct HeadingState
{
    int columns = 4;
    QStringList headings { QStringLiteral("Number"), QStringLiteral("Name"), QStringLiteral("Timing"),
                           QStringLiteral("Extras") };
    int pixelSize = 12;
    bool sortIndicator = false;
};

// Brings a list into the given state and sets columns and headings only where they differ. After a
// rename in a reset the model already gives the new heading, so setHeadings() is not called and
// cannot hide a missed reset.
void Apply(SuperListBox &list, const HeadingState &state)
{
    if (list.ColumnCount() != state.columns)
        list.setColumnCount(state.columns);
    for (int column = 0; column < list.ColumnCount(); ++column) {
        // A column beyond the end of the headings is expected to have an empty one, as when the
        // fifth column is added before its heading.
        if (list.model()->headerData(column, Qt::Horizontal).toString() != state.headings.value(column)) {
            list.setHeadings(state.headings);
            break;
        }
    }
    QFont font = list.header()->font();
    font.setPixelSize(state.pixelSize);
    list.header()->setFont(font);
    list.header()->setSortIndicatorShown(state.sortIndicator);
}

} // namespace

// The widths and the header's size hint measure each heading once per change
// of its text, the font, the sort indicator or the columns, and what they
// measure is what a list built afresh in that state measures.
TEST(SuperListBox, EachHeadingIsMeasuredOncePerChangeAndFollowsEveryChange)
{
    TestFont::Install();
    const QString widths = QStringLiteral("30%, 30%, 20%, 1*");
    auto *model = new MeasureCountingModel;
    SuperListBox list(model);
    HeadingState state;
    Apply(list, state);
    list.setColumnWidths(widths);
    list.resize(240, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list, TestSupport::kProgramWaitMs));
    QCoreApplication::processEvents();

    // Goes through narrow and wide layouts, since the room for headings matters in the narrow
    // ones, and asks for the size hint as well. It ends at 160 px, the width at which the lists
    // are compared.
    const auto layOut = [&] {
        for (const int width : { 150, 400, 180, 160 }) {
            list.resize(width, 200);
            (void)list.header()->sizeHint();
        }
    };
    // Showing the list has measured every heading already, so none may be measured during these
    // layouts.
    model->measures.clear();
    layOut();
    EXPECT_TRUE(model->measures.isEmpty()) << "measured again with nothing changed";

    const struct
    {
        const char *change;
        std::function<void(HeadingState &)> edit;
        // Runs before Apply(), so that the list hears of the change from the model and not through
        // its own setters.
        std::function<void()> tellOnly; // a change the model only reports
    } cases[] = {
        { "headings", [](HeadingState &s) { s.headings[1] = QStringLiteral("A much longer name"); }, nullptr },
        { "font", [](HeadingState &s) { s.pixelSize = 17; }, nullptr },
        { "sort indicator", [](HeadingState &s) { s.sortIndicator = true; }, nullptr },
        { "columns", [](HeadingState &s) { s.columns = 5; }, nullptr },
        { "a heading for the new column", [](HeadingState &s) { s.headings << QStringLiteral("Link"); }, nullptr },
        { "reported", [](HeadingState &) {}, [&] { model->Changed(); } },
        { "renamed in a reset", [](HeadingState &s) { s.headings[2] = QStringLiteral("Renamed in a reset"); },
          [&] { model->RenameInReset(2, QStringLiteral("Renamed in a reset")); } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.change);
        // The state is kept from case to case: the font, the sort indicator and the fifth column
        // stay once they are set.
        c.edit(state);
        model->measures.clear();
        if (c.tellOnly)
            c.tellOnly();
        Apply(list, state);
        layOut();
        // At most one: a heading that the change did not touch may keep its measurement. Two would
        // mean that several layouts, or the layout and the size hint, each measured for
        // themselves.
        for (int column = 0; column < state.columns; ++column)
            EXPECT_LE(model->measures.value(column), 1) << "column " << column;

        // A list made in this state before anything measures, and a plain
        // header that measures at every request.
        auto *freshModel = new SuperListModel;
        freshModel->SetColumnCount(state.columns);
        freshModel->SetHeadings(state.headings);
        SuperListBox fresh(freshModel);
        Apply(fresh, state);
        fresh.setColumnWidths(widths);
        fresh.resize(list.size());
        fresh.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh, TestSupport::kProgramWaitMs));
        QCoreApplication::processEvents();
        // A plain QHeaderView shows the same model with the same font and indicator. It checks the
        // hint of each heading apart from the list's own header.
        QHeaderView plain(Qt::Horizontal);
        plain.setModel(freshModel);
        plain.setFont(fresh.header()->font());
        plain.setSortIndicatorShown(state.sortIndicator);
        EXPECT_EQ(list.header()->sizeHint(), fresh.header()->sizeHint());
        for (int column = 0; column < state.columns; ++column) {
            EXPECT_EQ(list.header()->sectionSizeHint(column), plain.sectionSizeHint(column)) << "column " << column;
            EXPECT_EQ(list.header()->sectionSize(column), fresh.header()->sectionSize(column)) << "column " << column;
        }
    }
}

TEST(SuperListBox, AChangedCellIsPaintedAloneAndTheRestOfItsRowIsNot)
{
    SuperListBox list;
    list.resize(400, 200);
    list.setColumnCount(3);
    list.setColumnWidths(QStringLiteral("100,100,*"));
    for (int row = 0; row < 4; ++row)
        list.AddRow(QStringList { QStringLiteral("a%1").arg(row), QStringLiteral("b%1").arg(row), QStringLiteral("c") });
    QList<QPair<int, int>> painted;
    list.handlers.PaintCellText = [&](QPainter *, int row, int column, int, int, bool) {
        painted.append({ row, column });
        return false;
    };
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list, TestSupport::kProgramWaitMs));
    // The first painting must be over before the record is cleared, or its late calls would be
    // counted as part of the change.
    QTRY_VERIFY_WITH_TIMEOUT(!painted.isEmpty(), TestSupport::kProgramWaitMs);
    QCoreApplication::processEvents();
    painted.clear();

    list.setCellText(2, 1, QStringLiteral("changed"));
    QTRY_VERIFY_WITH_TIMEOUT(!painted.isEmpty(), TestSupport::kProgramWaitMs);
    QCoreApplication::processEvents();
    // An exact match: one call for cell (2, 1), and none for the cells beside it.
    EXPECT_EQ(painted, (QList<QPair<int, int>> { { 2, 1 } }));
    // A whole repaint draws every cell.
    painted.clear();
    list.viewport()->grab();
    // Four rows of three columns make 12 cells. More calls are allowed, fewer would mean that a
    // cell was left out.
    EXPECT_GE(painted.size(), 12);
}

TEST(SuperListBox, CellEditingValidatesBeforeMoving)
{
    RecordingHooks hooks;
    SuperListBox list;
    list.setColumnCount(2);
    list.AddRow({ QStringLiteral("a"), QStringLiteral("b") });
    list.show();
    bool reject = true;
    // The hook returns true to refuse the text in the cell.
    list.handlers.ValidateCell = [&](int, int, const QString &) { return reject; };
    list.EditCellBegin(0, 0);
    EXPECT_EQ(list.editingRow, 0);
    // Beginning again in the cell that is being edited is no move, so nothing is validated and
    // there is no beep.
    list.EditCellBegin(0, 0);
    EXPECT_EQ(hooks.beeps, 0);
    // The move is refused with a beep, and editingColumn and lastColumn stay with the old cell.
    list.EditCellBegin(0, 1);
    EXPECT_EQ(hooks.beeps, 1);
    EXPECT_EQ(list.editingColumn, 0);
    EXPECT_EQ(list.lastColumn, 0);
    reject = false;
    QSignalSpy action(&list, &SuperListBox::CellAction);
    // With the text accepted the same call ends the old edit, raises CellAction once and goes on
    // to column 1.
    list.EditCellBegin(0, 1);
    EXPECT_EQ(action.count(), 1);
    EXPECT_EQ(list.editingColumn, 1);
}

TEST(SuperListBox, TheHeaderIsTheListsOwnForPressesAndHeadingPaints)
{
    TestFont::Install();
    SuperListBox list;
    list.setColumnCount(2);
    list.setHeadings({ QStringLiteral("Number"), QStringLiteral("Name") });
    list.setColumnWidths(QStringLiteral("60, *"));
    list.AddRow(QStringList { QStringLiteral("1"), QStringLiteral("One") });
    list.resize(200, 120);
    list.show();
    QCoreApplication::processEvents();
    QHeaderView *header = list.header();
    const int middle = header->height() / 2;

    // A press in the header reaches MouseDown first, above the rows (y below 0); taken, the header never sees it.
    QList<QPoint> downs;
    bool take = true;
    list.handlers.MouseDown = [&](int x, int y) {
        downs.append(QPoint(x, y));
        return take;
    };
    QSignalSpy pressed(header, &QHeaderView::sectionPressed);
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, middle));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, middle));
    ASSERT_EQ(downs.size(), 1);
    // Header presses are given in the coordinates of the rows. In a header 24 px high, a press at
    // its middle, y 12, arrives as y -12.
    EXPECT_EQ(downs.at(0), QPoint(10, middle - header->height()));
    EXPECT_EQ(pressed.count(), 0);
    take = false;
    // With false returned the header handles the press itself. Column 0 is 60 px wide, so x 100
    // lies in section 1.
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, middle));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, middle));
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).toInt(), 1);

    // Each heading's paint asks first, in the heading's own coordinates; a hook that paints keeps the caption.
    QList<int> asked;
    list.handlers.PaintHeaderBackground = [&](QPainter *g, int column) {
        asked.append(column);
        if (column != 1)
            return false;
        // The square is drawn at (0, 0), and the check further down looks for it at the left edge
        // of section 1: the painter has been moved to the heading before the hook is called.
        g->fillRect(QRect(0, 0, 4, 4), Qt::red);
        return true;
    };
    const QImage picture = header->grab().toImage();
    EXPECT_EQ(asked, (QList<int> { 0, 1 }));
    const int left = header->sectionViewportPosition(1);
    EXPECT_EQ(picture.pixelColor(left + 1, 1), QColor(Qt::red));
    EXPECT_NE(picture.pixelColor(1, 1), QColor(Qt::red));
    bool caption = false;
    // Searches to the right of the red square and below its top rows for one pixel in the text
    // colour, so the square cannot be taken for the caption.
    for (int x = left + 4; x < header->width() && !caption; ++x)
        for (int y = 4; y < header->height() && !caption; ++y)
            caption = picture.pixelColor(x, y) == header->palette().color(QPalette::ButtonText);
    EXPECT_TRUE(caption) << "the heading's caption is drawn over the hook's background";
}

// Every key typed into an edited cell reaches the list first, as the list's
// keys do (editing keys by their character code, with their modifiers); a key
// the list takes never reaches the cell.
TEST(SuperListBox, KeysTypedIntoAnEditedCellReachTheListFirst)
{
    SuperListBox list;
    list.setColumnCount(2);
    list.AddRow({ QStringLiteral("a"), QStringLiteral("b") });
    list.show();
    QStringList keys;
    QList<Qt::KeyboardModifiers> modifiers;
    // Records the cell, the key and the modifiers of that moment. Returning true takes the key,
    // which happens just for the dash.
    list.handlers.CellKeyDown = [&](int row, int column, const QString &key) {
        keys << QStringLiteral("%1,%2:").arg(row).arg(column) + key;
        modifiers << list.keyModifiers;
        return key == u"-";
    };
    list.EditCellBegin(0, 1);
    auto *editor = qobject_cast<QLineEdit *>(list.indexWidget(list.listModel()->index(0, 1)));
    ASSERT_TRUE(editor);
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("x-y"));
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
    // "x" goes in, "-" is taken by the list, "y" goes in and Backspace removes it, which leaves
    // "x".
    EXPECT_EQ(editor->text(), "x");
    // Backspace arrives as its character code and the back tab as a plain tab; the Shift recorded
    // with it tells it from Tab.
    EXPECT_EQ(keys, (QStringList { "0,1:x", "0,1:-", "0,1:y", "0,1:\b", QStringLiteral("0,1:\t") }));
    EXPECT_TRUE(modifiers.last().testFlag(Qt::ShiftModifier));
}

// A cell's tooltip is model data that moves with its row, shown by the view
// over that cell only.
TEST(SuperListBox, CellToolTipsShowOverTheirCell)
{
    SuperListBox list;
    list.setColumnCount(2);
    list.setColumnWidths(QStringLiteral("100,100"));
    list.resize(300, 100);
    list.AddRow({ QStringLiteral("c"), QStringLiteral("d") });
    list.AddRow({ QStringLiteral("a"), QStringLiteral("b") });
    list.show();
    // The tip is put on "d" in row 0. Sorting puts "a" first and moves "c" and "d" to row 1, so
    // the tip is expected there.
    list.setCellToolTip(0, 1, QStringLiteral("Reads d"));
    list.SortWithNoUpdates(); // the tip goes with its row

    EXPECT_EQ(list.CellToolTip(1, 1), "Reads d");
    // The three other cells must give no value at all, not even an empty tip.
    for (const auto &[row, column] : { std::pair { 0, 0 }, { 0, 1 }, { 1, 0 } })
        EXPECT_FALSE(list.listModel()->index(row, column).data(Qt::ToolTipRole).isValid()) << row << column;

    const QPoint at = list.CellRect(1, 1).center();
    // Sent by hand, so the test need not wait for the pointer to rest.
    QHelpEvent help(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
    QApplication::sendEvent(list.viewport(), &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "Reads d");
    // The tooltip belongs to the whole application and would still be there for the next test.
    QToolTip::hideText();
}

// Cells marked for later are made on their first read, whichever reader comes
// first, once each, by the row they belong to (rows move when sorted); until
// then, and when the maker gives nothing, a cell keeps its text. Painting
// makes the rows in sight only.
class CellsMadeLater : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestFont::Install();
        list.setColumnCount(2);
        list.setColumnWidths(QStringLiteral("100,100"));
        // Six row heights for 60 rows, so most of the rows are out of sight and painting can be
        // told from reading everything.
        list.resize(220, 6 * list.defaultRowHeight());
        Fill();
    }

    // Starts over with new rows, which brings back the old texts and marks the second column
    // again. A test that needs unread cells more than once calls it again.
    void Fill()
    {
        list.DeleteAllRows();
        // Row n holds source n; its second cell is made from it.
        for (int n = 0; n < 60; ++n) {
            list.AddRow({ QStringLiteral("Row %1").arg(n), QStringLiteral("old %1").arg(n) });
            // The source number travels with the row as its data, so the maker can still tell
            // which row it is asked about after a sort.
            list.setRowData(n, n);
        }
        // Gives 100 minus the source, so source 7 becomes "93", and records each call. For the
        // failing source it gives nothing, and the cell keeps its "old" text.
        list.listModel()->SetCellTextMaker([this](int row, int column) -> std::optional<QString> {
            const int source = list.RowData(row).toInt();
            made.append({ source, column });
            if (source == failing)
                return std::nullopt;
            return QString::number(100 - source);
        });
        for (int row = 0; row < list.RowCount(); ++row)
            list.setCellTextLater(row, 1);
    }

    SuperListBox list;
    QList<std::pair<int, int>> made; // (source, column)
    // The source whose text cannot be made; -1 matches no row.
    int failing = -1;
};

TEST_F(CellsMadeLater, EachReaderMakesTheCellOnce)
{
    using Read = std::function<QString(SuperListBox &)>;
    const struct
    {
        const char *name;
        Read read;
    } readers[] = {
        { "cell text", [](SuperListBox &l) { return l.CellText(7, 1); } },
        { "display role", [](SuperListBox &l) { return l.listModel()->index(7, 1).data(ListRoles::Display).toString(); } },
        { "assistive tools", [](SuperListBox &l) { return l.listModel()->index(7, 1).data(Qt::AccessibleTextRole).toString(); } },
        { "sort key", [](SuperListBox &l) { return l.listModel()->index(7, 1).data(ListRoles::SortKey).toString(); } },
        { "search", [](SuperListBox &l) { return QString::number(l.FindRowByName(QStringLiteral("93"), 1)); } },
    };
    const QString expected[] = { "93", "93", "93", "93", "7" };
    for (size_t i = 0; i < std::size(readers); ++i) {
        SCOPED_TRACE(readers[i].name);
        Fill();
        made.clear();
        EXPECT_EQ(readers[i].read(list), expected[i]);
        // Looks for the cell among the calls instead of asking for a single one, since a search
        // has to make the cells of other rows on its way.
        EXPECT_TRUE(made.contains(std::pair { 7, 1 }));
        const qsizetype count = made.size();
        // Read a second time, whatever the first reader was; the number of calls must not grow.
        EXPECT_EQ(list.CellText(7, 1), "93");
        EXPECT_EQ(made.size(), count) << "made once";
        EXPECT_EQ(list.CellText(7, 0), "Row 7") << "an unmarked cell is its own";
    }
}

TEST_F(CellsMadeLater, SortingMakesByRowAndCarriesTheMarks)
{
    failing = 3;
    list.setSortedColumn(1);
    list.SortWithNoUpdates();
    // Made texts are numbers, 100 - n, and sort by value; the failing row keeps "old 3" and sorts after them.
    EXPECT_EQ(list.CellText(0, 0), "Row 59");
    EXPECT_EQ(list.CellText(0, 1), "41");
    EXPECT_EQ(list.CellText(list.RowCount() - 1, 0), "Row 3");
    EXPECT_EQ(list.CellText(list.RowCount() - 1, 1), "old 3");
    // The sort makes each of the 60 cells once, the failing one included: an attempt that gives
    // nothing is not repeated.
    EXPECT_EQ(made.size(), 60);

    // A mark made after the sort follows the row; a text set takes the mark away.
    made.clear();
    list.setCellTextLater(0, 1);
    // Row 1 had no mark and row 2 gets one just before its text is set. In both cases the set text
    // stands and the maker is not called.
    list.setCellText(1, 1, QStringLiteral("set"));
    list.setCellTextLater(2, 1);
    list.setCellText(2, 1, QStringLiteral("set too"));
    EXPECT_EQ(list.CellText(1, 1), "set");
    EXPECT_EQ(list.CellText(2, 1), "set too");
    EXPECT_TRUE(made.isEmpty());
    EXPECT_EQ(list.CellText(0, 1), "41");
    // Row 0 holds source 59 after the sort, and that is what the maker is asked for, not source 0.
    EXPECT_EQ(made, (QList<std::pair<int, int>> { { 59, 1 } }));
}

TEST_F(CellsMadeLater, PaintingMakesTheRowsInSightAndAMarkRepaints)
{
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list, TestSupport::kProgramWaitMs));
    // Paints at once, so the record is filled when the checks run.
    list.viewport()->repaint();
    ASSERT_FALSE(made.isEmpty());
    for (const auto &[source, column] : std::as_const(made))
        EXPECT_LT(source, 8) << "row " << source << " is out of sight";

    QSignalSpy changed(list.listModel(), &QAbstractItemModel::dataChanged);
    made.clear();
    // Marking a cell again reports that one cell as changed, and this is what gets it painted and
    // made anew.
    list.setCellTextLater(2, 1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().at(0).toModelIndex(), list.listModel()->index(2, 1));
    list.viewport()->repaint();
    EXPECT_TRUE(made.contains(std::pair { 2, 1 }));
}

// A section's title decides its kind: a mark on it is made at once.
TEST_F(CellsMadeLater, ASectionIsMadeAtOnce)
{
    const int section = list.AddSection(QStringLiteral("Title"));
    // The maker finds its source in the row's data, so the data has to be set before the mark.
    list.setRowData(section, 70);
    made.clear();
    list.setCellTextLater(section, 0);
    // Nothing has read the cell yet: the mark alone has called the maker.
    EXPECT_EQ(made, (QList<std::pair<int, int>> { { 70, 0 } }));
    // 100 minus 70 is 30, and a section's text is given with its leading dash.
    EXPECT_EQ(list.CellText(section, 0), "-30");
    EXPECT_TRUE(list.IsSectionRow(section));
}

// A list whose tips follow its cells answers them through a tooltip source;
// a tip stored with the row still comes first.
TEST(SuperListBox, AToolTipSourceAnswersCellsWithoutAStoredTip)
{
    SuperListBox list;
    list.setColumnCount(2);
    list.setColumnWidths(QStringLiteral("100,100"));
    list.resize(300, 100);
    list.AddRow({ QStringLiteral("a"), QStringLiteral("b") });
    list.AddRow({ QStringLiteral("c"), QStringLiteral("d") });
    list.show();
    list.setCellToolTip(0, 1, QStringLiteral("Stored"));
    // Answers for column 1 from the cell's current text and declines column 0, whose tip then
    // stays empty.
    list.listModel()->SetToolTipSource([&list](int row, int column) -> std::optional<QString> {
        if (column != 1)
            return std::nullopt;
        return QStringLiteral("Whole ") + list.CellText(row, column);
    });
    const struct
    {
        int row, column;
        // The cells in order: a stored tip that wins over the source, a tip from the source, and
        // neither.
        QString tip;
    } cases[] = { { 0, 1, "Stored" }, { 1, 1, "Whole d" }, { 1, 0, QString() } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tip.toStdString());
        EXPECT_EQ(list.CellToolTip(c.row, c.column), c.tip);
        EXPECT_EQ(list.listModel()->index(c.row, c.column).data(Qt::ToolTipRole).toString(), c.tip);
    }
    const QPoint at = list.CellRect(1, 1).center();
    QHelpEvent help(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
    QApplication::sendEvent(list.viewport(), &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "Whole d");
    QToolTip::hideText();
}

// A cell's text drawn from its kept layout looks as drawText draws it, in every
// font and at fractional positions of the painter.
TEST(SuperListBoxCellText, LooksAsDrawnText)
{
    TestFont::Install();
    SuperListBox list;
    QFont bold = QApplication::font();
    bold.setBold(true);
    QFont small = QApplication::font();
    small.setPixelSize(10);
    const struct
    {
        QString text;
        QFont font;
        QPointF offset;
    } cases[] = {
        { QStringLiteral("Note On 60"), QApplication::font(), {} },
        { QStringLiteral("12:00:01.250"), bold, { 3, 7 } },
        { QStringLiteral("-#.0 \u00FCber \u05E9\u05DC\u05D5\u05DD"), small, { 0.5, 0.25 } },
        { QStringLiteral("Line\nbreak\tand tab"), QApplication::font(), {} },
    };
    for (const auto &c : cases) {
        // Draws one case on a fresh image, through the list or with plain drawText, with the same
        // painter settings and position both times.
        const auto draw = [&](bool kept) {
            QImage image(240, 40, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter g(&image);
            g.translate(c.offset);
            g.setFont(c.font);
            g.setPen(Qt::black);
            if (kept)
                list.DrawCellText(&g, 4, 24, c.text);
            else
                g.drawText(4, 24, c.text);
            return image;
        };
        const QImage drawn = draw(false);
        // The first drawing lays the text out and keeps it; its image is thrown away, so that the
        // comparison uses the kept layout.
        draw(true);
        // From the cache.
        const QImage kept = draw(true);
        EXPECT_EQ(kept, drawn) << c.text.toStdString();
        QImage blank(drawn.size(), drawn.format());
        blank.fill(Qt::white);
        // Shows that the plain drawing put something on the image. Two blank images would be equal
        // as well.
        EXPECT_NE(drawn, blank) << c.text.toStdString();
    }
}

// A list repainted with the same values lays none of them out again; a
// repaint with a new value lays out only that one.
TEST(SuperListBoxCellText, EachDistinctValueIsLaidOutOnce)
{
    TestFont::Install();
    SuperListBox list;
    list.setColumnCount(2);
    list.setColumnWidths(QStringLiteral("100,100"));
    list.resize(300, 400);
    for (int row = 0; row < 12; ++row)
        list.AddRow(QStringList { QString::number(row % 3), row % 2 ? QStringLiteral("on") : QStringLiteral("off") });
    list.grab();
    // Twelve rows of two cells hold just these five different texts, so 24 cells need five
    // layouts.
    EXPECT_EQ(list.textLayouts(), 5); // "0", "1", "2", "on", "off"
    list.grab();
    EXPECT_EQ(list.textLayouts(), 5);
    // Row 4 changes from "1" to "7", a text not seen before. Row 5 is set to "2", which it holds
    // already, so the total rises by one.
    list.setCellText(4, 0, QStringLiteral("7"));
    list.setCellText(5, 0, QStringLiteral("2"));
    list.grab();
    EXPECT_EQ(list.textLayouts(), 6);
}

// A centred cell text stands where drawText centred on its advance stands,
// never left of the cell, whether drawn from its kept layout or as it reads.
TEST(SuperListBoxCellText, CentredLooksAsCentredDrawnText)
{
    TestFont::Install();
    SuperListBox list;
    const struct
    {
        QString text;
        int width;
    } cases[] = {
        { QStringLiteral("Input"), 120 },
        { QStringLiteral("0"), 31 },
        { QStringLiteral("A text far wider than its narrow cell"), 40 },
        { QStringLiteral("Tab\there"), 150 },
    };
    for (const auto &c : cases) {
        const auto draw = [&](bool kept) {
            QImage image(260, 40, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter g(&image);
            g.setPen(Qt::black);
            if (kept)
                list.DrawCellTextCentred(&g, c.width, 24, c.text);
            else
                g.drawText(qMax(0, (c.width - g.fontMetrics().horizontalAdvance(c.text)) / 2), 24, c.text);
            return image;
        };
        const QImage drawn = draw(false);
        EXPECT_EQ(draw(true), drawn) << c.text.toStdString();
        // Drawn a second time, when a kept layout can be used; both drawings have to match.
        EXPECT_EQ(draw(true), drawn) << c.text.toStdString();
    }
}

// A row's texts set together give one change notice for each run of
// neighbouring cells that changed, and repaint only those cells.
TEST(SuperListBoxRowTexts, OneNoticeForEachRunOfChangedCells)
{
    TestFont::Install();
    const QStringList before { "a", "b", "c", "d", "e" };
    const struct
    {
        const char *name;
        QStringList after;
        QList<QPair<int, int>> runs;
    } cases[] = {
        { "unchanged", before, {} },
        { "one cell", { "a", "B", "c", "d", "e" }, { { 1, 1 } } },
        { "neighbours", { "a", "B", "C", "D", "e" }, { { 1, 3 } } },
        { "two runs", { "A", "b", "C", "D", "e" }, { { 0, 0 }, { 2, 3 } } },
        { "all", { "A", "B", "C", "D", "E" }, { { 0, 4 } } },
        { "fewer texts", { "a", "B" }, { { 1, 1 } } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SuperListBox list;
        list.setColumnCount(5);
        list.setColumnWidths(QStringLiteral("40,40,40,40,40"));
        list.resize(260, 120);
        list.AddRow(before);
        // A second row with the same texts is the one written to, so a notice or a repaint for the
        // wrong row would show.
        list.AddRow(before);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list, TestSupport::kProgramWaitMs));
        QApplication::processEvents();
        // Counting begins after the first painting is done, so the region holds just what the
        // write causes.
        PaintCounter paints(list.viewport());
        QSignalSpy notices(list.listModel(), &QAbstractItemModel::dataChanged);
        list.listModel()->SetRowTexts(1, c.after);
        QList<QPair<int, int>> runs;
        QRegion expected;
        // Each notice gives its first and last cell; both must lie in the row that was written.
        for (const QList<QVariant> &notice : notices) {
            const auto from = notice.at(0).value<QModelIndex>(), to = notice.at(1).value<QModelIndex>();
            EXPECT_EQ(from.row(), 1);
            EXPECT_EQ(to.row(), 1);
            runs.append({ from.column(), to.column() });
        }
        EXPECT_EQ(runs, c.runs);
        for (const auto &[first, last] : c.runs)
            for (int column = first; column <= last; ++column)
                expected += list.CellRect(1, column);
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(list.CellText(1, column), c.after.value(column, before[column]));
        // Repaints are put off until events are processed, so the painted region is read after
        // that.
        QApplication::processEvents();
        // An unchanged row gives an empty region on both sides, which means no painting at all.
        EXPECT_EQ(paints.painted, expected);
    }
}

// Rows written while their notices are held are told as one rectangle for
// each column run that neighbouring rows share; the list repaints exactly the
// changed cells, and a cell set alone joins the run it lies in.
TEST(SuperListBoxRowTexts, HeldNoticesJoinNeighbouringRowsOfTheSameRun)
{
    TestFont::Install();
    const QStringList before { "a", "b", "c", "d", "e" };
    // A notice as first row, last row, first column, last column.
    using Notice = std::array<int, 4>;
    const struct
    {
        const char *name;
        std::function<void(SuperListModel *)> write;
        QList<Notice> notices;
    } cases[] = {
        { "nothing changed",
          [&](SuperListModel *m) {
              // Rows written with the texts they hold count as unchanged, so releasing the notices
              // tells nothing.
              for (int row = 0; row < 4; ++row)
                  m->SetRowTexts(row, before);
          },
          {} },
        { "two runs in every row",
          [](SuperListModel *m) {
              // Columns 0 and 3 to 4 change in all four rows: two notices, each over rows 0 to 3.
              for (int row = 0; row < 4; ++row)
                  m->SetRowTexts(row, { "A", "b", "c", "D", "E" });
          },
          { { 0, 3, 0, 0 }, { 0, 3, 3, 4 } } },
        { "a row between unchanged",
          [&](SuperListModel *m) {
              // Rows 0, 2 and 3 change in column 1. The unchanged row 1 breaks the run, so row 0
              // is told alone and rows 2 and 3 together.
              m->SetRowTexts(0, { "a", "B", "c", "d", "e" });
              m->SetRowTexts(1, before);
              m->SetRowTexts(2, { "a", "B", "c", "d", "e" });
              m->SetRowTexts(3, { "a", "B", "c", "d", "e" });
          },
          { { 0, 0, 1, 1 }, { 2, 3, 1, 1 } } },
        { "other runs in the next row",
          [](SuperListModel *m) {
              // Row 0 changes columns 1 to 2 and row 1 column 1 only. The runs overlap but are not
              // the same, so they are not joined: one rectangle over both would name a cell that
              // did not change.
              m->SetRowTexts(0, { "a", "B", "C", "d", "e" });
              m->SetRowTexts(1, { "a", "B", "c", "d", "e" });
          },
          { { 0, 0, 1, 2 }, { 1, 1, 1, 1 } } },
        { "a cell set alone",
          [](SuperListModel *m) {
              m->SetRowTexts(0, { "a", "b", "c", "D", "e" });
              // A single cell between two rows written as a whole. It has the same run, column 3,
              // so all three rows come as one notice.
              m->SetCellText(1, 3, QStringLiteral("D"));
              m->SetRowTexts(2, { "a", "b", "c", "D", "e" });
          },
          { { 0, 2, 3, 3 } } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SuperListBox list;
        list.setColumnCount(5);
        list.setColumnWidths(QStringLiteral("40,40,40,40,40"));
        list.resize(260, 160);
        for (int row = 0; row < 4; ++row)
            list.AddRow(before);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list, TestSupport::kProgramWaitMs));
        QApplication::processEvents();
        PaintCounter paints(list.viewport());
        QSignalSpy spy(list.listModel(), &QAbstractItemModel::dataChanged);
        // From here until the release the writes change the texts at once but tell nothing; the
        // notices are joined and sent by the release.
        list.listModel()->HoldChangeNotices();
        c.write(list.listModel());
        EXPECT_EQ(spy.count(), 0) << "nothing is told while held";
        list.listModel()->ReleaseChangeNotices();
        QList<Notice> notices;
        QRegion expected;
        for (const QList<QVariant> &notice : spy) {
            const auto from = notice.at(0).value<QModelIndex>(), to = notice.at(1).value<QModelIndex>();
            notices.append({ from.row(), to.row(), from.column(), to.column() });
            for (int row = from.row(); row <= to.row(); ++row)
                for (int column = from.column(); column <= to.column(); ++column)
                    expected += list.CellRect(row, column);
        }
        // The order of the notices is compared too, not just their number.
        EXPECT_EQ(notices, c.notices);
        QApplication::processEvents();
        // The same area, however its rectangles were joined.
        EXPECT_TRUE(paints.painted.xored(expected).isEmpty());
    }
}

// A list that clips its cells only where their texts could reach out of them
// looks as a list that clips every cell: texts that fit, texts wider than
// their column, centred ones, sections, folders and badges.
TEST(SuperListBoxCellText, ClippingOnDemandLooksAsClippingEveryCell)
{
    TestFont::Install();
    // Builds the same list twice, so the flag is the one difference between the two pictures.
    const auto make = [](bool onDemand) {
        auto list = std::make_unique<SuperListBox>();
        list->clipCellsOnDemand = onDemand;
        list->setColumnCount(3);
        list->setColumnWidths(QStringLiteral("60,50,90"));
        list->resize(220, 200);
        // The hook is stored in the list itself and so takes a plain pointer. The list is on the
        // heap, so the pointer stays good when the owning pointer is returned.
        list->handlers.PaintCellText = [l = list.get()](QPainter *g, int row, int column, int, int y, bool) {
            // Column 1 is painted by the hook as centred text; the other columns take the list's
            // ordinary way, so both are covered.
            if (column != 1)
                return false;
            l->DrawCellTextCentred(g, l->columnWidth(column), y, l->CellText(row, column));
            return true;
        };
        // The row contents each try one case: texts that fit, texts too wide in all three columns,
        // a tab and accents beside an empty cell, and a folder.
        list->AddSection(QStringLiteral("A section title wider than its column"));
        list->AddRow({ QStringLiteral("Fits"), QStringLiteral("12"), QStringLiteral("Note On 60 @ 100") });
        list->AddRow({ QStringLiteral("Far wider than sixty"), QStringLiteral("Wider than fifty"),
                       QStringLiteral("WWWWWWWWWWWWWWWWWW") });
        list->AddRow({ QStringLiteral("Tab\tand more"), QStringLiteral("\u00C5\u00FCj"), QString() });
        list->AddFolder({ QStringLiteral("Folder"), QStringLiteral("-"), QStringLiteral("x") });
        QPixmap badge(12, 12);
        badge.fill(Qt::red);
        // The badge takes room at the right of row 1, a row whose texts fit their columns.
        list->BadgeAdd(1, badge, false);
        list->setSelectedRow(2);
        return list;
    };
    const auto onDemand = make(true);
    const auto everyCell = make(false);
    // Compared pixel by pixel: a text that ran into the next column with clipping left out would
    // differ.
    EXPECT_EQ(onDemand->grab().toImage(), everyCell->grab().toImage());
}

// Plain rows painted straight from the header's positions look as the tree
// view paints them, and only the rows the style has something for (the
// selected one here) still go through its row panel.
TEST(SuperListBoxCellText, PlainRowsPaintedDirectlyLookAsTheTreeViewsRows)
{
    TestFont::Install();
    // Passes all drawing on to the normal style and notes the y of each row whose panel is drawn,
    // which shows the rows that went through the tree view's own painting.
    class RowPanels : public QProxyStyle
    {
    public:
        void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                           const QWidget *widget) const override
        {
            if (element == PE_PanelItemViewRow)
                rows.insert(option->rect.y());
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
        // A set, so a row whose panel is drawn more than once counts once. Mutable because
        // drawPrimitive() is const.
        mutable QSet<int> rows;
    };
    const auto make = [](bool direct, RowPanels *style) {
        auto list = std::make_unique<SuperListBox>();
        list->paintPlainRowsDirectly = direct;
        list->clipCellsOnDemand = true;
        list->setStyle(style);
        list->setColumnCount(4);
        // The third column has width 0: its texts must not be painted, and the columns after it
        // have to stay in place.
        list->setColumnWidths(QStringLiteral("60,50,0,*"));
        list->resize(260, 200);
        list->handlers.PaintCellText = [l = list.get()](QPainter *g, int row, int column, int, int y, bool) {
            if (column != 1)
                return false;
            // The pen is left red after the hook. The cells painted next have to use their own
            // colour in both lists.
            g->setPen(Qt::red);
            l->DrawCellTextCentred(g, l->columnWidth(column), y, l->CellText(row, column));
            return true;
        };
        list->AddSection(QStringLiteral("A section title wider than its column"));
        list->AddRow({ QStringLiteral("Fits"), QStringLiteral("12"), QStringLiteral("hidden"),
                       QStringLiteral("Note On 60 @ 100") });
        list->AddRow({ QStringLiteral("Far wider than sixty"), QStringLiteral("Wider than fifty"), QString(),
                       QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWW") });
        list->AddRow({ QStringLiteral("Selected"), QStringLiteral("3"), QString(), QStringLiteral("x") });
        list->AddFolder({ QStringLiteral("Folder"), QStringLiteral("-"), QString(), QStringLiteral("x") });
        QPixmap badge(12, 12);
        badge.fill(Qt::blue);
        list->BadgeAdd(1, badge, false);
        list->setSelectedRow(3);
        return list;
    };
    // A widget does not own the style it is given, so the styles are declared before the lists and
    // outlive them.
    RowPanels directStyle, treeStyle;
    const auto direct = make(true, &directStyle);
    const auto tree = make(false, &treeStyle);
    EXPECT_EQ(direct->grab().toImage(), tree->grab().toImage());
    // Row 3 is the selected one, and no other row may have asked the style for a panel.
    EXPECT_EQ(directStyle.rows, QSet<int>({ direct->CellRect(3, 0).y() }));
    // In the tree view's way all five rows, the section and the folder among them, ask for one.
    // This also shows that the style does record.
    EXPECT_EQ(treeStyle.rows.size(), 5);
}

// A plain row painted directly saves the painter's state only for the cells
// that clip (a text wider than its column, a hook's ClipToCell) or draw a
// section's bold title, not for every cell; the rows look the same.
TEST(SuperListBoxCellText, DirectCellsSaveThePainterOnlyWhereTheyClip)
{
    TestFont::Install();
    const auto make = [](bool direct) {
        auto list = std::make_unique<SuperListBox>();
        list->paintPlainRowsDirectly = direct;
        list->clipCellsOnDemand = true;
        list->setColumnCount(3);
        list->setColumnWidths(QStringLiteral("60,50,90"));
        list->resize(220, 200);
        list->handlers.PaintCellText = [l = list.get()](QPainter *g, int row, int column, int x, int y, bool) {
            // The hook treats the rows by column and text: column 1 is painted without a clip, the
            // cell "clipped" asks for one, and the rest is left to the list.
            const QString text = l->CellText(row, column);
            if (column == 1) {
                // A pen left for the row's next cells, which set their own.
                g->setPen(Qt::red);
                l->DrawCellText(g, x, y, text);
                return true;
            }
            if (text != QStringLiteral("clipped"))
                return false;
            // The rectangle after this is 200 by 200 from the painter's origin and would cover
            // other cells if the clip did not hold it. The blue brush has to be gone for the next
            // cell as well.
            l->ClipToCell(g);
            g->setBrush(Qt::blue);
            g->drawRect(QRect(0, 0, 200, 200));
            g->drawText(x, y, text);
            return true;
        };
        list->AddRow({ QStringLiteral("Fits"), QStringLiteral("12"), QStringLiteral("Note On") });
        list->AddRow({ QStringLiteral("Far wider than sixty"), QStringLiteral("3"), QStringLiteral("clipped") });
        list->AddRow({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") });
        list->AddSection(QStringLiteral("Section"));
        list->AddRow({ QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F") });
        return list;
    };
    const auto direct = make(true);
    // The counter may have moved while the list was made, so the test takes the difference over
    // one painting.
    const qint64 before = direct->cellStateSaves();
    const QImage picture = direct->grab().toImage();
    // The wide text, the hook's clip and the section's three cells.
    EXPECT_EQ(direct->cellStateSaves() - before, 5);
    EXPECT_EQ(picture, make(false)->grab().toImage());
}

// The row holding the keys' focus keeps its own colours under its texts, the
// selection's too (a style's focus frame would tint them), and shows the focus
// by an outline in the focus ring's colour, at 3:1 on the row.
TEST(SuperListBox, TheFocusedRowKeepsItsColoursAndIsOutlined)
{
    SuperListBox list;
    list.setColumnCount(1);
    list.resize(200, 120);
    for (int i = 0; i < 3; ++i)
        list.AddRow({ QString() });
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list, TestSupport::kProgramWaitMs));
    // The focus comes as if by Tab, the way a keyboard user arrives.
    list.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list.hasFocus());
    for (const bool selected : { true, false }) {
        // Row 1 is selected in both rounds. In the second the focus moves to row 2 alone, which
        // gives a focused row that is not selected.
        const int row = selected ? 1 : 2;
        list.setSelectedRow(1);
        // NoUpdate moves the current row and leaves the selection where it is.
        list.selectionModel()->setCurrentIndex(list.model()->index(row, 0), QItemSelectionModel::NoUpdate);
        ASSERT_EQ(list.currentIndex().row(), row);
        ASSERT_EQ(list.RowSelected(row), selected);
        const QImage shot = list.viewport()->grab().toImage();
        const QRect cell = list.CellRect(row, 0);
        QColor text, ground;
        list.GetRowColors(selected, text, ground);
        const char *which = selected ? "selected" : "unselected";
        const int x = shot.width() / 2;
        // Taken 2 px inside the top and the bottom edge and in the middle: the outline must stay
        // at the edge and the ground between must keep its exact colour.
        for (const int y : { cell.top() + 2, cell.center().y(), cell.bottom() - 2 })
            EXPECT_EQ(shot.pixelColor(x, y), ground) << which << " at " << y - cell.top();
        // The outline reads at 3:1 on the row's ground, as a sign of state must.
        EXPECT_GE(ColorExtensions::ContrastRatio(shot.pixelColor(x, cell.top()), ground), 3.0)
            << which << ": " << qPrintable(shot.pixelColor(x, cell.top()).name()) << " on " << qPrintable(ground.name());
    }
}

// A row whose owner paints its own ground (a topics list's chosen row, a
// marked variable's green) is outlined at 3:1 on that ground as painted, not
// on the selection's colour, chosen or not, in either appearance.
TEST(SuperListBox, TheFocusedRowAnOwnerFillsIsOutlinedAtThreeToOneOnItsFill)
{
    const struct
    {
        const char *name;
        bool selected;
        // A function and not a colour, so that the colour is looked up again in each appearance.
        QColor (*fill)();
    } cases[] = {
        { "a topics list's chosen row", true, [] { return ColorExtensions::UIColor(31); } },
        { "a marked variable's green", false,
          [] {
              QColor green = ColorExtensions::UIColor(38);
              // A quarter opaque, so the colour seen is a mixture with the row's ground. This is
              // why the test reads the fill from the picture and does not use this value.
              green.setAlphaF(0.25f);
              return green;
          } },
    };
    for (const auto &c : cases) {
        TestSupport::inEachAppearance([&](const QString &look) {
            SCOPED_TRACE(std::string(c.name) + " " + look.toStdString());
            SuperListBox list;
            list.setColumnCount(1);
            list.resize(200, 120);
            for (int i = 0; i < 3; ++i)
                list.AddRow({ QStringLiteral("Row") });
            // Fills row 1 and leaves the others to the list. Returning true tells the list that
            // the ground is painted.
            list.handlers.PaintCellBackground = [&](QPainter *g, int row, int) {
                if (row != 1)
                    return false;
                g->fillRect(g->clipBoundingRect(), c.fill());
                return true;
            };
            list.show();
            list.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&list, TestSupport::kProgramWaitMs));
            list.setFocus(Qt::TabFocusReason);
            // For the unchosen case the selection is put on row 0, and the line after it brings
            // the focus to row 1 either way.
            list.setSelectedRow(c.selected ? 1 : 0);
            list.selectionModel()->setCurrentIndex(list.model()->index(1, 0), QItemSelectionModel::NoUpdate);
            const QImage shot = list.viewport()->grab().toImage();
            // The picture is in device pixels and the cell's rectangle in logical ones, so y is
            // scaled before a pixel is read.
            const qreal ratio = shot.devicePixelRatio();
            const QRect cell = list.CellRect(1, 0);
            const int x = shot.width() / 2;
            // 3 px below the row's top is past the outline and shows the fill; the row's first
            // line shows the outline itself.
            const QColor fill = shot.pixelColor(x, int((cell.top() + 3) * ratio));
            const QColor outline = shot.pixelColor(x, int(cell.top() * ratio));
            ::testing::Test::RecordProperty(std::string(c.selected ? "Chosen" : "Marked") + look.toStdString(),
                                            QString::number(ColorExtensions::ContrastRatio(outline, fill), 'f', 2)
                                                .toStdString());
            EXPECT_GE(ColorExtensions::ContrastRatio(outline, fill), 3.0)
                << qPrintable(outline.name()) << " on " << qPrintable(fill.name());
        });
    }
}

// Tab into a list with no row to outline (none yet, or none chosen) shows
// where the keys went: the list's edge outlined at 3:1 on its rows' ground, in
// both appearances, and gone once the keys leave.
TEST(SuperListBox, AListWithTheKeysAndNoCurrentRowIsOutlined)
{
    const struct
    {
        const char *name;
        int rows;
        bool alternating;
    } cases[] = { { "an empty list", 0, false },
                  { "rows, none chosen", 3, false },
                  { "alternating rows, none chosen", 3, true } };
    for (const auto &c : cases) {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        // Made before the list, so that Tab goes from this field to the list, and the focus has
        // somewhere to be while the plain picture is taken.
        auto *before = new QLineEdit(&window);
        auto *list = new SuperListBox(&window);
        list->setColumnCount(1);
        list->setFixedSize(200, 120);
        // Alternating rows have two grounds, and the outline has to stand out from both along the
        // list's sides.
        list->setAlternatingRowColors(c.alternating);
        for (int i = 0; i < c.rows; ++i)
            list->AddRow({ QString() });
        layout->addWidget(before);
        layout->addWidget(list);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, TestSupport::kProgramWaitMs)) << c.name;
        TestSupport::inEachAppearance([&](const QString &look) {
            const std::string where = look.toStdString() + ", " + c.name;
            before->setFocus(Qt::OtherFocusReason);
            // The picture without the focus, taken anew in each appearance; it serves both to find
            // the outline and to show that it goes away.
            const QImage away = list->viewport()->grab().toImage();
            QTest::keyClick(before, Qt::Key_Tab);
            ASSERT_TRUE(list->hasFocus()) << where;
            // The arriving focus may make a row current, and the outline would then go to that
            // row; with none current it belongs to the list's edge.
            list->selectionModel()->clearCurrentIndex();
            const QImage focused = list->viewport()->grab().toImage();
            // The weakest place around the edge has to reach 3:1, so an outline with a faint or
            // missing side does not pass.
            EXPECT_GE(TestSupport::weakestRingContrast(away, focused, list->viewport()->rect(), 1), 3.0)
                << where << ": the keys' list shows no sign of them";
            before->setFocus(Qt::OtherFocusReason);
            // The picture must be exactly the one from before the focus came, without a pixel of
            // the outline left.
            EXPECT_EQ(list->viewport()->grab().toImage(), away)
                << where << ": the outline stays after the keys left";
        });
    }
}
