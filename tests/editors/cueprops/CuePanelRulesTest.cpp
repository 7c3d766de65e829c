// The rule rows with the real rule view: adding before and after, deleting
// with the question answered both ways or Option held, an edit in a row
// passing its flag, tests answered by the host, heights following the rows,
// and the 255 rules a record holds.
#include "CuePanelFixture.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/ScrollContainer.h"
#include "rules/view/MVRuleView.h"
#include "TestSupport.h"

#include <QLabel>
#include <QLayout>
#include <QScrollBar>
#include <memory>

namespace {

// Drives the rule rows with mouse clicks and direct calls on the rule views, then compares the
// rule texts in the record, the rows the panel shows and what the recording host heard. Most tests
// call Make, which builds and shows a panel with a fresh host, and then Show, which hands over a
// record and keeps it in the fixture's cue. Panel and test share that one record, so an edit is
// read back from cue directly. When a change arrives with true, the host calls CopyToFields within
// the signal, so the rows are checked after that refresh.
const QString kDefaultRule = RuleText("W:113~0##T:");

// MakeCue passes its literals through RuleText before storing them. Readable turns the stored text
// back, so expectations can be written in the same form as the literals handed in.
QStringList Rules(const CueResource &cue)
{
    QStringList texts;
    for (const RecordText &rule : cue.rules)
        texts << Readable(rule.text());
    return texts;
}

TEST_F(CuePanelTest, AddRuleOnAnEmptyListBuildsOneRowBelowTheHeading)
{
    // A failed ASSERT inside Make only returns from Make. The wrapper ends the test as well, so
    // nothing goes on with a panel that never became active.
    ASSERT_NO_FATAL_FAILURE(Make(true));
    Show(MakeCue(0, 100));
    EXPECT_TRUE(panel->NoRulesLabel()->isVisible());
    EXPECT_EQ(panel->NoRulesLabel()->text(), QStringLiteral("No rules are defined for this cue."));
    EXPECT_TRUE(panel->RuleAddFirstButton()->isVisible());
    const qint64 emptyHeight = panel->contentHeight();
    QTest::mouseClick(panel->RuleAddFirstButton(), Qt::LeftButton);
    EXPECT_EQ(Rules(*cue), QStringList({ Readable(kDefaultRule) }));
    ASSERT_EQ(panel->RuleCount(), 1);
    EXPECT_FALSE(panel->NoRulesLabel()->isVisible());
    EXPECT_FALSE(panel->RuleAddFirstButton()->isVisible());
    EXPECT_EQ(host.changes, QList<bool>({ true }));
    EXPECT_GT(panel->contentHeight(), emptyHeight);
    // The host reads contentHeight inside its SizeChanged handler, so equality here means the
    // panel already had its final height when it sent the signal.
    EXPECT_EQ(host.heights.last(), panel->contentHeight()) << "SizeChanged carries the new height";
    const int headingBottom = panel->RulesLabel()->geometry().bottom();
    // The view sits inside a row widget, so its top is mapped into the panel's coordinates.
    // QRect::bottom() is the last row of pixels inside the rectangle, hence the extra 1 below: a
    // heading ending at 99 and a row starting at 112 leave 112 - 99 - 1 = 12 free pixels.
    const int rowTop = panel->RuleView(1)->mapTo(panel, QPoint(0, 0)).y();
    EXPECT_EQ(rowTop - headingBottom - 1, 12);
    EXPECT_TRUE(panel->RuleView(1)->cueIdiom);
    EXPECT_EQ(panel->RuleView(1)->RowTexts().value(0).left(12), QStringLiteral("WHENEVER Thi"));
}

TEST_F(CuePanelTest, AddAfterARowInsertsBelowItAndRenumbersTheRows)
{
    ASSERT_NO_FATAL_FAILURE(Make(true));
    Show(MakeCue(0, 100, { "W:113~0##T:901~a", "W:113~0##T:901~b", "W:113~0##T:901~c" }));
    ASSERT_EQ(panel->RuleCount(), 3);
    // Rows count from 1 and the record's list from 0: the button of row 2 belongs to rules[1], the
    // new rule lands at rules[2], and the former third rule becomes row 4.
    QTest::mouseClick(panel->RuleAddButton(2), Qt::LeftButton);
    EXPECT_EQ(Rules(*cue), QStringList({ "W:113~0##T:901~a", "W:113~0##T:901~b", Readable(kDefaultRule),
                                         "W:113~0##T:901~c" }));
    ASSERT_EQ(panel->RuleCount(), 4);
    EXPECT_EQ(panel->RuleDeleteButton(4)->accessibleName(), QStringLiteral("Delete rule 4"));
    // Rows stand one under the other, 12 apart, in list order.
    for (int row = 2; row <= 4; ++row) {
        // geometry() is relative to the view's own parent, and each row has its own. Adding the
        // parent's position brings both rectangles into the same coordinates before they are
        // compared.
        const QRect above = panel->RuleView(row - 1)->geometry().translated(panel->RuleView(row - 1)->parentWidget()->pos());
        const QRect below = panel->RuleView(row)->geometry().translated(panel->RuleView(row)->parentWidget()->pos());
        EXPECT_EQ(below.top() - above.bottom() - 1, 12) << row;
    }
}

TEST_F(CuePanelTest, DeletingAsksUnlessOptionIsHeldAndACancelChangesNothing)
{
    struct Case
    {
        const char *why;
        bool option;
        // Otherwise the index of the button pressed in the question: 0 is Delete, 1 is Cancel.
        int answer; // -1: no question
        QStringList left;
    };
    const Case cases[] = {
        { "Delete chosen", false, 0, { "W:113~0##T:901~a", "W:113~0##T:901~c" } },
        { "Cancel chosen", false, 1, { "W:113~0##T:901~a", "W:113~0##T:901~b", "W:113~0##T:901~c" } },
        { "Option held", true, -1, { "W:113~0##T:901~a", "W:113~0##T:901~c" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_NO_FATAL_FAILURE(Make(true));
        // The list of questions belongs to the fixture and outlives Make. Left over entries from
        // the case before would break the count of one below.
        questions.clear();
        Show(MakeCue(0, 100, { "W:113~0##T:901~a", "W:113~0##T:901~b", "W:113~0##T:901~c" }));
        option = c.option;
        QTest::mouseClick(panel->RuleDeleteButton(2), Qt::LeftButton);
        if (c.answer >= 0) {
            ASSERT_EQ(questions.size(), 1);
            EXPECT_EQ(questions[0].text, QStringLiteral("Are you sure you want to delete rule 2?"));
            EXPECT_EQ(questions[0].explanation, QStringLiteral("This operation cannot be undone."));
            EXPECT_EQ(questions[0].icon, SystemHooks::MessageIcon::Stop);
            EXPECT_EQ(questions[0].buttons.value(0), QStringLiteral("Delete"));
            Answer(c.answer);
        } else {
            EXPECT_TRUE(questions.isEmpty());
        }
        EXPECT_EQ(Rules(*cue), c.left);
        EXPECT_EQ(panel->RuleCount(), c.left.size());
        // A cancelled question must not report a change at all, while a deletion reports exactly
        // one, with true so that the rows are built to match.
        EXPECT_EQ(host.changes, c.answer == 1 ? QList<bool>() : QList<bool>({ true }));
        option = false;
    }
}

TEST_F(CuePanelTest, AnAnswerAfterAnotherRecordWasTakenDeletesNothing)
{
    ASSERT_NO_FATAL_FAILURE(Make(true));
    Show(MakeCue(0, 100, { "W:113~0##T:901~a", "W:113~0##T:901~b" }));
    // Show replaces the fixture's cue, so the first record is held here to be looked at after the
    // answer.
    const std::shared_ptr<CueResource> first = cue;
    QTest::mouseClick(panel->RuleDeleteButton(1), Qt::LeftButton);
    Show(MakeCue(0, 200, { "W:113~0##T:901~c" }));
    // This presses Delete in the question asked for the first record. The second record has a row
    // 1 too, so a deletion that went by row number alone would remove its only rule.
    Answer(0);
    EXPECT_EQ(first->rules.size(), 2);
    EXPECT_EQ(cue->rules.size(), 1);
    EXPECT_TRUE(host.changes.isEmpty());
}

TEST_F(CuePanelTest, AnEditInARowIsStoredAndPassesTheRowsFlag)
{
    ASSERT_NO_FATAL_FAILURE(Make(true));
    Show(MakeCue(0, 100, { "W:113~0##T:901~a", "W:113~0##T:901~b" }));
    MVRuleView *second = panel->RuleView(2);
    // Index 1 is the second value of the action: in T:901~a the 901 is at 0 and the a at 1, so the
    // text becomes T:901~z. The final false is the flag the host must receive, and with it the
    // host does not refresh the panel.
    second->ChangeData(second->rule()->actions.at(0), 1, QStringLiteral("z"), false);
    EXPECT_EQ(Rules(*cue).value(1), QStringLiteral("W:113~0##T:901~z"));
    EXPECT_EQ(Rules(*cue).value(0), QStringLiteral("W:113~0##T:901~a"));
    EXPECT_EQ(host.changes, QList<bool>({ false }));
    EXPECT_EQ(panel->RuleView(2), second) << "no relayout: the rows stay";
}

TEST_F(CuePanelTest, ARowThatGrowsMovesTheRowsBelowAndTheHeight)
{
    ASSERT_NO_FATAL_FAILURE(Make(true));
    Show(MakeCue(0, 100, { "W:113~0##T:901~a", "W:113~0##T:901~b" }));
    MVRuleView *first = panel->RuleView(1);
    MVRuleView *second = panel->RuleView(2);
    // The row's outer widget is what the layout moves, so its y is recorded and not that of the
    // view inside it.
    const int secondTop = second->parentWidget()->y();
    const qint64 height = panel->contentHeight();
    // Showing the record has already counted a SizeChanged. From zero, the count below covers the
    // growth alone.
    host.sizes = 0;
    // Adds an empty condition to the first rule, which turns ## into #A:# in its text and makes
    // the row taller.
    first->PressRowButton(QString(), MVRulePart::AddAnd, 0);
    EXPECT_EQ(Rules(*cue).value(0), QStringLiteral("W:113~0#A:#T:901~a"));
    EXPECT_EQ(Rules(*cue).value(1), QStringLiteral("W:113~0##T:901~b"));
    EXPECT_EQ(host.changes, QList<bool>({ true }));
    EXPECT_EQ(panel->RuleView(2), second) << "the refresh keeps the rows";
    // Applies the new positions now, without waiting for a posted layout request to be delivered.
    panel->layout()->activate();
    const int growth = int(panel->contentHeight() - height);
    EXPECT_GT(growth, 0);
    // Only the first row grew, so the row below must move by the same amount as the whole panel:
    // 24 more pixels of height mean 24 more in y.
    EXPECT_EQ(second->parentWidget()->y() - secondTop, growth);
    EXPECT_GE(host.sizes, 1);
    EXPECT_EQ(host.heights.last(), panel->contentHeight()) << "the host reads the new height";
}

TEST_F(CuePanelTest, TestsGoToTheHostAndAnswerFalseWithoutOne)
{
    ASSERT_NO_FATAL_FAILURE(Make(true));
    Show(MakeCue(0, 100, { "W:113~0##T:901~a" }));
    MVRuleView *view = panel->RuleView(1);
    EXPECT_TRUE(view->TestScriptHandler(QStringLiteral("GO 1")));
    host.testAnswer = false;
    EXPECT_FALSE(view->TestScriptHandler(QString()));
    EXPECT_EQ(host.tests, QStringList({ "GO 1", "" }));
    // The row was built while a handler was set, so the panel has to look at the handler on each
    // test and not just when it makes the row. Calling an empty std::function would throw.
    panel->handlers.TestScript = nullptr;
    EXPECT_FALSE(view->TestScriptHandler(QStringLiteral("GO 1")));
}

TEST_F(CuePanelTest, TheHeightFollowsTheRows)
{
    ASSERT_NO_FATAL_FAILURE(Make(true));
    Show(MakeCue(0, 100));
    const qint64 none = panel->contentHeight();
    Show(MakeCue(0, 100, { "W:113~0##T:901~a" }));
    const qint64 one = panel->contentHeight();
    Show(MakeCue(0, 100, { "W:113~0##T:901~a", "W:113~0#A:501~0~1~2~3~0#T:901~x^T:902~1" }));
    const qint64 two = panel->contentHeight();
    EXPECT_GT(one, none);
    // The second rule has a condition and two actions where the first has one action, so it must
    // add more than the height of the first row.
    EXPECT_GT(two, one + panel->RuleView(1)->height());
    EXPECT_EQ(two, panel->height());
    EXPECT_EQ(host.sizes, 3) << "one SizeChanged per record shown";
    // A preset panel has no follow and link band: the rules move up.
    ASSERT_NO_FATAL_FAILURE(Make(false));
    // This is the same single rule that gave the height in one, so the difference comes from the
    // panel's idiom and not from the rows.
    Show(MakeCue(2, 1, { "W:113~0##T:901~a" }));
    EXPECT_LT(panel->contentHeight(), one);
    EXPECT_FALSE(panel->RuleView(1)->cueIdiom);
}

TEST_F(CuePanelTest, ANarrowHostKeepsTheRuleRowsWidthAndScrollsSideways)
{
    ASSERT_NO_FATAL_FAILURE(Make(true));
    Show(MakeCue(0, 100, { "W:113~0#A:501~0~1~2~3~0#T:901~a long text for the rule's last field^T:902~1" }));
    MVRuleView *view = panel->RuleView(1);
    ASSERT_NE(view, nullptr);
    // The editor's host owns the panel from here on.
    auto scroller = std::make_unique<ScrollContainer>();
    // The exchange leaves the fixture's panel null, so the delete in TearDown does nothing and the
    // panel is not destroyed twice. The view pointer stays usable as long as the scroller lives.
    scroller->EmbedPanel(std::exchange(panel, nullptr), 0, 0, true);
    scroller->resize(900, 400);
    scroller->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(scroller.get(), TestSupport::kProgramWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(view->width() > 0, TestSupport::kProgramWaitMs);
    const int needed = view->minimumSizeHint().width();
    ASSERT_GT(needed, 300) << "every word of the rule's rows";
    // Both widths are less than the rule needs: needed is above 300, so its half and 160 each
    // force the sideways bar.
    for (const int width : { needed / 2, 160 }) {
        SCOPED_TRACE(width);
        scroller->resize(width, 400);
        QWidget *shown = scroller->currentPanel();
        QTRY_VERIFY_WITH_TIMEOUT(view->width() >= needed, TestSupport::kProgramWaitMs);
        // Too narrow a host leaves the panel at its least width instead of squeezing it to the
        // canvas.
        EXPECT_EQ(shown->width(), shown->minimumSizeHint().width());
        QScrollBar *sideways = scroller->ScrollBarH();
        ASSERT_FALSE(sideways->isHidden());
        EXPECT_GT(sideways->maximum(), 0);
        sideways->setValue(sideways->maximum());
        const QWidget *canvas = scroller->ScrollCanvas();
        // Mapping into the canvas includes the scrolled offset, so the result is where the row's
        // right edge really stands on screen.
        const int right = view->mapTo(canvas, QPoint(view->width(), 0)).x();
        EXPECT_LE(right, canvas->width()) << "scrolled to the end, the row's right edge shows";
        sideways->setValue(0);
        EXPECT_GE(view->mapTo(canvas, QPoint(0, 0)).x(), 0);
    }
    // Wide again: no sideways bar, the panel fills the canvas.
    scroller->resize(needed + 300, 400);
    EXPECT_TRUE(scroller->ScrollBarH()->isHidden());
    EXPECT_EQ(scroller->currentPanel()->width(), scroller->ScrollCanvas()->width());
    EXPECT_EQ(scroller->currentPanel()->x(), 0);
}

TEST_F(CuePanelTest, AtTheMostRulesARecordHoldsAddingIsOff)
{
    ASSERT_NO_FATAL_FAILURE(Make(true));
    QStringList rules;
    // Fills the record to one below the limit, 254 rules ending in 0 to 253, so that the next
    // click reaches exactly 255.
    for (int i = 0; i < CuePropertiesPanel::kMostRules - 1; ++i)
        rules << QStringLiteral("W:113~0##T:901~%1").arg(i);
    Show(MakeCue(0, 100, rules));
    EXPECT_TRUE(panel->RuleAddButton(1)->isEnabled());
    QTest::mouseClick(panel->RuleAddButton(1), Qt::LeftButton);
    ASSERT_EQ(cue->rules.size(), 255);
    EXPECT_TRUE(cue->StoreRefusal().isEmpty());
    // The limit is the record's, so every row's button has to go off, not just the one clicked.
    // ASSERT stops at the first row that fails.
    for (int row = 1; row <= 255; ++row)
        ASSERT_FALSE(panel->RuleAddButton(row)->isEnabled()) << row;
    EXPECT_EQ(panel->RuleAddButton(7)->toolTip(), QStringLiteral("A cue holds at most 255 rules."));
    QTest::mouseClick(panel->RuleAddButton(3), Qt::LeftButton);
    EXPECT_EQ(cue->rules.size(), 255);
    // Deleting one enables them again.
    option = true;
    // With Option held no question is asked, so the rule is gone when the click returns.
    QTest::mouseClick(panel->RuleDeleteButton(1), Qt::LeftButton);
    EXPECT_EQ(cue->rules.size(), 254);
    EXPECT_TRUE(panel->RuleAddButton(1)->isEnabled());
}

TEST_F(CuePanelTest, ClearingRemovesTheRowsAndKeepsTheHeight)
{
    ASSERT_NO_FATAL_FAILURE(Make(true));
    Show(MakeCue(0, 100, { "W:113~0##T:901~a", "W:113~0##T:901~b" }));
    const qint64 height = panel->contentHeight();
    panel->ClearFields();
    EXPECT_EQ(panel->RuleCount(), 0);
    // The line belongs to a record without rules. A cleared panel has no rows either but must not
    // claim that.
    EXPECT_FALSE(panel->NoRulesLabel()->isVisible());
    EXPECT_FALSE(panel->RuleAddFirstButton()->isVisible());
    EXPECT_EQ(panel->contentHeight(), height);
    // Without a record, nothing adds a rule.
    panel->CopyToFields(QVariant(), false);
    // Neither clearing the panel nor handing it nothing may reach the host as an edit.
    EXPECT_TRUE(host.changes.isEmpty());
}

// A panel not shown yet (a page behind another, a window still opening) that
// is handed one record and then another with more or fewer rules takes the
// height the second needs: shown, the "no rules" line and "Add Rule" stand
// apart and the form ends where its layout wants.
TEST_F(CuePanelTest, AHiddenPanelHandedRecordsInTurnTakesTheLastOnesHeight)
{
    const struct {
        const char *name;
        bool cueIdiom;
        QStringList first;
        QStringList second;
    } cases[] = {
        { "preset, rules then none", false, { "W:113~0##T:901~a" }, {} },
        { "cue, rules then none", true, { "W:113~0##T:901~a", "W:113~0##T:901~b" }, {} },
        { "preset, none then rules", false, {}, { "W:113~0##T:901~a" } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        delete panel;
        // Make is not used here because it shows the panel at once, and both records must arrive
        // while it is still hidden.
        panel = new CuePropertiesPanel(c.cueIdiom, nullptr);
        panel->resize(580, panel->height());
        const qint64 type = c.cueIdiom ? 0 : 1;
        Show(MakeCue(type, 1, c.first));
        Show(MakeCue(type, 2, c.second));
        // Read before the panel is shown, so a height corrected only by showing it would fail the
        // comparison below.
        const int fixed = panel->height();
        panel->show();
        // Delivers the layout requests posted so far to all widgets at once, so the geometry below
        // is settled without running the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_EQ(fixed, panel->layout()->sizeHint().height());
        if (c.second.isEmpty()) {
            const QRect line = panel->NoRulesLabel()->geometry();
            const QRect button = panel->RuleAddFirstButton()->geometry();
            EXPECT_GE(line.height(), 20);
            EXPECT_EQ(button.top() - line.top(), 25);
        }
    }
}

} // namespace
