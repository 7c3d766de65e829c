// The rule rows on their own, with the real rule view: where added and deleted
// rules go, what a late answer deletes, the rows kept from one record to the
// next, and which of the user's acts reach UserChanged and SizeChanged.
#include "HeldQuestions.h"
#include "RecordingHooks.h"
#include "RuleTexts.h"
#include "TestFont.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "editors/RuleRowList.h"
#include "rules/view/MVRuleView.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Shows a list of rule rows in a real window, acts on it with clicks and direct calls, then
// compares three things: the rule texts it holds, the row widgets it shows and the signals it
// sent. SetUp joins both signals to one list of strings, so a test sees their order as well as
// their number, and an empty list proves silence. Rules go in through Show and come back through
// Texts, both in a readable form. Row positions start at 1, while rules() is indexed from 0. Tests
// clear the reports between steps where an earlier step has already reported.
const char *const kA = "W:115~0##T:901~a";
const char *const kB = "W:115~0##T:901~b";
const char *const kC = "W:115~0##T:901~c";
// Has nothing after "T:", so a rule the list added itself can't be mistaken for one of the three
// above.
const char *const kNew = "W:115~0##T:";

class RuleRowListTest : public ::testing::Test, protected HeldQuestions
{
protected:
    void SetUp() override
    {
        // Comes before any widget is made, because the tests compare size hints, which depend on
        // the font.
        TestFont::Install();
        auto *layout = new QVBoxLayout(&form);
        rows = new RuleRowList(&form);
        layout->addWidget(rows);
        // The stretch takes the spare height of the form, so the list isn't pulled taller than its
        // rows need.
        layout->addStretch(1);
        rows->setRecordWord(QStringLiteral("Page"));
        rows->setNewRule(RuleText(kNew));
        // Notes the script and answers true, so a test can tell the owner's answer from the false
        // a row gives without a handler.
        rows->handlers.TestScript = [this](const QString &script) {
            tests << script;
            return true;
        };
        QObject::connect(rows, &RuleRowList::UserChanged, [this](bool refresh) {
            reports << (refresh ? QStringLiteral("changed, refresh") : QStringLiteral("changed"));
        });
        QObject::connect(rows, &RuleRowList::SizeChanged, [this] { reports << QStringLiteral("size"); });
        form.resize(560, 400);
        form.show();
        // Clicks and isVisible() mean something only once the window is up, so a form that never
        // appears stops the test here.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, TestSupport::kProgramWaitMs));
    }
    // Replaces the whole list, as an owner does when it shows a record. It doesn't call
    // TakeRecord, so to the list this is still the same record.
    void Show(std::initializer_list<const char *> readable)
    {
        QList<RecordText> rules;
        for (const char *rule : readable)
            rules << RecordText(RuleText(rule));
        rows->ShowRules(rules);
    }
    QStringList Texts() const
    {
        QStringList texts;
        for (const RecordText &rule : rows->rules())
            texts << Readable(rule.text());
        return texts;
    }

    RecordingHooks hooks;
    QWidget form;
    RuleRowList *rows = nullptr;
    QStringList reports;
    QStringList tests;
};

// Size must come before the change. Comparing the whole list also fails on a signal sent twice.
const QStringList kAddedOrDeleted { QStringLiteral("size"), QStringLiteral("changed, refresh") };

TEST_F(RuleRowListTest, AddRuleFillsAnEmptyListAndARowsButtonAddsBelowIt)
{
    Show({});
    EXPECT_TRUE(rows->noRulesLabel()->isVisible());
    EXPECT_EQ(rows->noRulesLabel()->text(), QStringLiteral("No rules are defined for this Page."));
    const int emptyHeight = rows->sizeHint().height();
    QTest::mouseClick(rows->addFirstButton(), Qt::LeftButton);
    EXPECT_EQ(Texts(), QStringList({ kNew }));
    EXPECT_EQ(reports, kAddedOrDeleted);
    ASSERT_EQ(rows->count(), 1);
    EXPECT_FALSE(rows->noRulesLabel()->isVisible());
    EXPECT_FALSE(rows->addFirstButton()->isVisible());
    EXPECT_GT(rows->sizeHint().height(), emptyHeight) << "the list grows with its rows";

    Show({ kA, kB, kC });
    reports.clear();
    // Position 2 is the row of kB, so the new rule becomes the third and kC moves from row 3 to
    // row 4.
    QTest::mouseClick(rows->addButton(2), Qt::LeftButton);
    EXPECT_EQ(Texts(), QStringList({ kA, kB, kNew, kC }));
    EXPECT_EQ(reports, kAddedOrDeleted);
    ASSERT_EQ(rows->count(), 4);
    // Checks the row widget too: the texts alone would pass if row 4 still showed an old rule.
    EXPECT_EQ(Readable(rows->view(4)->rule()->StringValue()), QString::fromLatin1(kC));
    EXPECT_EQ(rows->deleteButton(4)->accessibleName(), QStringLiteral("Delete rule 4"));
}

TEST_F(RuleRowListTest, AnOwnerOffersItsChoiceOfRuleAtARowsAddButton)
{
    QList<QPair<int, SuperSpriteButton *>> asked;
    // With this handler set, the button only passes on its position and itself; the list changes
    // when the owner calls InsertRule.
    rows->handlers.AddAfter = [&](int position, SuperSpriteButton *button) { asked << qMakePair(position, button); };
    Show({ kA, kB, kC });
    QTest::mouseClick(rows->addButton(2), Qt::LeftButton);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].first, 2);
    EXPECT_EQ(asked[0].second, rows->addButton(2));
    EXPECT_EQ(Texts(), QStringList({ kA, kB, kC })) << "the owner chooses first";
    EXPECT_TRUE(reports.isEmpty());
    // The position handed to the owner goes back unchanged: 2 means after the second rule, and 0
    // would mean before the first.
    rows->InsertRule(asked[0].first, RuleText("S:111~0##V:"));
    EXPECT_EQ(Texts(), QStringList({ kA, kB, "S:111~0##V:", kC }));
    EXPECT_EQ(reports, kAddedOrDeleted);
}

TEST_F(RuleRowListTest, DeletingAsksAndALateAnswerDeletesOnlyFromItsOwnRecord)
{
    // What happens while the question is open.
    enum Meanwhile { Nothing, ShownAgain, AnotherRecord, Cleared };
    // One run of the delete button on row 2 of three rules: what is answered, what happens before
    // the answer, and what must remain and be reported.
    struct Case
    {
        const char *why;
        bool option;
        int answer; // -1: no question
        Meanwhile meanwhile;
        QStringList left;
        QStringList reported;
    };
    const Case cases[] = {
        { "Delete chosen", false, 0, Nothing, { kA, kC }, kAddedOrDeleted },
        { "Cancel chosen", false, 1, Nothing, { kA, kB, kC }, {} },
        { "Option held", true, -1, Nothing, { kA, kC }, kAddedOrDeleted },
        { "the same record shown again", false, 0, ShownAgain, { kA, kC }, kAddedOrDeleted },
        { "another record taken", false, 0, AnotherRecord, { kA, kB, kC }, {} },
        { "cleared", false, 0, Cleared, {}, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // Gives each case a record of its own, so nothing from the case before can count as the
        // same record.
        rows->TakeRecord();
        Show({ kA, kB, kC });
        questions.clear();
        reports.clear();
        // Set just around the click, so that the later Answer runs without the key held.
        option = c.option;
        QTest::mouseClick(rows->deleteButton(2), Qt::LeftButton);
        option = false;
        if (c.answer >= 0) {
            ASSERT_EQ(questions.size(), 1);
            EXPECT_EQ(questions[0].title, QStringLiteral("Confirm Delete"));
            EXPECT_EQ(questions[0].text, QStringLiteral("Are you sure you want to delete rule 2?"));
            EXPECT_EQ(questions[0].buttons.value(0), QStringLiteral("Delete"));
            // The rules shown afterwards have the same texts as before, yet kB must survive. So
            // TakeRecord decides whether an answer still applies, not a comparison of texts; in
            // the "shown again" case, without TakeRecord, the same answer deletes kB.
            if (c.meanwhile == AnotherRecord)
                rows->TakeRecord();
            if (c.meanwhile == Cleared)
                rows->Clear();
            else if (c.meanwhile != Nothing)
                Show({ kA, kB, kC });
            Answer(c.answer);
        } else {
            EXPECT_TRUE(questions.isEmpty());
        }
        EXPECT_EQ(Texts(), c.left);
        EXPECT_EQ(rows->count(), c.left.size());
        EXPECT_EQ(reports, c.reported);
    }
    // A row past the list beeps, deletes nothing and still reports.
    Show({ kA });
    reports.clear();
    option = true;
    // The list holds one rule, so position 3 names no row. Option is held, so no question stands
    // between the call and its result.
    rows->DeleteRule(3);
    EXPECT_EQ(hooks.beeps, 1);
    EXPECT_EQ(Texts(), QStringList({ kA }));
    EXPECT_EQ(reports, kAddedOrDeleted);
}

TEST_F(RuleRowListTest, RowsAreKeptForTheNextRecordAndShowingReportsNothing)
{
    Show({ kA, kB, kC });
    MVRuleView *second = rows->view(2);
    MVRuleView *third = rows->view(3);
    // Kept to compare the rule object itself later, not just its text.
    const MVRulePtr secondRule = second->rule();
    const int threeHigh = rows->sizeHint().height();
    Show({ kC });
    EXPECT_EQ(rows->count(), 1);
    // The hidden row still exists, but view() answers only for positions within the current list.
    EXPECT_EQ(rows->view(2), nullptr);
    EXPECT_FALSE(second->isVisible());
    EXPECT_LT(rows->sizeHint().height(), threeHigh);
    Show({ kA, kB, kC });
    EXPECT_EQ(rows->view(2), second);
    EXPECT_EQ(rows->view(3), third);
    EXPECT_EQ(rows->findChildren<MVRuleView *>().size(), 3) << "no row made again";
    // Row 2 was hidden while showing kB and gets kB again, so its rule object stays. Row 1 went
    // from kA to kC and back, so it has to take the new text.
    EXPECT_EQ(second->rule(), secondRule) << "a row showing its rule keeps it";
    EXPECT_EQ(Readable(rows->view(1)->rule()->StringValue()), QString::fromLatin1(kA));
    EXPECT_EQ(rows->sizeHint().height(), threeHigh);

    rows->Clear();
    EXPECT_EQ(rows->count(), 0);
    EXPECT_FALSE(rows->noRulesLabel()->isVisible());
    EXPECT_FALSE(rows->addFirstButton()->isVisible());
    EXPECT_FALSE(rows->addFirstButton()->isEnabled()) << "no record to add a rule to";
    rows->InsertRule(0, RuleText(kNew));
    EXPECT_TRUE(rows->rules().isEmpty()) << "no record, no rule";
    // The reports are never cleared in this test, so this covers each Show, the Clear and the
    // refused insert together.
    EXPECT_TRUE(reports.isEmpty());
}

// An owner whose form keeps the empty list while no record is shown: the line
// and "Add Rule", disabled to the eye and to readers, as high as the list of a
// record without rules; the next record's empty list enables the button.
TEST_F(RuleRowListTest, AClearedListKeepsTheLineAndADisabledAddRuleWhereItsOwnerAsks)
{
    Show({});
    const int emptyHeight = rows->sizeHint().height();
    Show({ kA });
    // Set before Clear, which otherwise hides both the line and the button.
    rows->setEmptyWhenCleared(true);
    rows->Clear();
    SuperPushButton *addRule = rows->addFirstButton();
    EXPECT_TRUE(rows->noRulesLabel()->isVisible());
    EXPECT_TRUE(addRule->isVisible());
    EXPECT_FALSE(addRule->isEnabled());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(addRule)->state().disabled);
    EXPECT_EQ(rows->sizeHint().height(), emptyHeight);
    QTest::mouseClick(addRule, Qt::LeftButton);
    EXPECT_TRUE(rows->rules().isEmpty());
    EXPECT_TRUE(reports.isEmpty());

    rows->TakeRecord();
    Show({});
    EXPECT_TRUE(addRule->isEnabled());
}

TEST_F(RuleRowListTest, WhatAnEditInARowReports)
{
    // The first rule's bytes are no UTF-8: an edit in another row leaves them as they are.
    const QByteArray unreadable = RuleText("W:115~0##T:901~").toUtf8() + QByteArray("\xff\xfe", 2);
    QList<RecordText> rules { RecordText::FromBytes(unreadable), RecordText(RuleText(kB)), RecordText(RuleText(kC)) };
    rows->ShowRules(rules);
    MVRuleView *second = rows->view(2);
    // Turns the "c"-like last value of row 2 from "b" into "z" and leaves the rest of its text
    // alone.
    second->ChangeData(second->rule()->actions.at(0), 1, QStringLiteral("z"), false);
    EXPECT_EQ(reports, QStringList({ "changed" })) << "a value typed: no refresh";
    // Starts at the second rule, since the first has no faithful text and is compared as bytes
    // instead.
    EXPECT_EQ(Texts().mid(1), QStringList({ "W:115~0##T:901~z", kC }));
    EXPECT_EQ(rows->rules().at(0).bytes(), unreadable);

    reports.clear();
    const int height = rows->sizeHint().height();
    // The empty "A:" part appears between the two # signs, and the row needs more height for it.
    // That is why size is reported here but not for the typed value.
    rows->view(3)->PressRowButton(QString(), MVRulePart::AddAnd, 0);
    EXPECT_EQ(reports, kAddedOrDeleted) << "the row grew, then changed";
    EXPECT_EQ(Texts().value(2), QStringLiteral("W:115~0#A:#T:901~c"));
    EXPECT_GT(rows->sizeHint().height(), height);

    // A row kept hidden past the list writes nothing.
    reports.clear();
    Show({ kA });
    MVRuleView *hidden = second;
    // The hidden row still holds its rule and can be edited, but its position 2 lies past the one
    // rule shown, so the edit must not reach the list.
    hidden->ChangeData(hidden->rule()->actions.at(0), 1, QStringLiteral("y"), false);
    EXPECT_EQ(Texts(), QStringList({ kA }));
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(RuleRowListTest, AFullListAddsNothing)
{
    QList<RecordText> rules;
    for (int i = 0; i < RuleRowList::kMostRules; ++i)
        rules << RecordText(RuleText(kA));
    rows->ShowRules(rules);
    EXPECT_FALSE(rows->addButton(1)->isEnabled());
    EXPECT_EQ(rows->addButton(9)->toolTip(), QStringLiteral("A Page holds at most 255 rules."));
    // The call goes past the disabled buttons, so the limit has to hold in InsertRule itself: it
    // beeps, adds nothing and reports nothing.
    rows->InsertRule(0, RuleText(kNew));
    EXPECT_EQ(rows->rules().size(), RuleRowList::kMostRules);
    EXPECT_EQ(hooks.beeps, 1);
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(RuleRowListTest, RowsTakeTheIdiomAndAskTheOwnersTest)
{
    Show({ "W:113~0##T:901~a" });
    EXPECT_TRUE(rows->view(1)->RowTexts().value(0).contains(QStringLiteral("This Preset")));
    // Set after the rows exist, so it has to reach rows already made and change their wording at
    // once.
    rows->setCueIdiom(true);
    EXPECT_TRUE(rows->view(1)->cueIdiom);
    EXPECT_TRUE(rows->view(1)->RowTexts().value(0).contains(QStringLiteral("This Cue")));
    EXPECT_TRUE(rows->view(1)->TestScriptHandler(QStringLiteral("GO 1")));
    EXPECT_EQ(tests, QStringList({ "GO 1" }));
    // Cleared after the row was made, so the row must ask for the owner's handler at the moment of
    // the test and answer false when there is none.
    rows->handlers.TestScript = nullptr;
    EXPECT_FALSE(rows->view(1)->TestScriptHandler(QStringLiteral("GO 1")));
    EXPECT_TRUE(reports.isEmpty());
}

} // namespace
