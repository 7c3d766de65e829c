// The global rules editor in the test window, live at the device double (its
// SD card Apache's WebDAV folder) and offline: listing with an unreadable
// record, the summaries, storing with "LOAD STATIONS", renumbering declined and
// accepted, new and example rules, a new rule onto a taken number, delete (a
// never-stored rule: no request; a stored one: the reload), a failed store,
// and the form held read-only until the selected rule's fresh copy arrives.
#include "../NumberedRecordListSupport.h"
#include "EditorFixture.h"
#include "RuleTexts.h"

#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/ScrollContainer.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/fields/SuperTextArea.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/CollapsibleNote.h"
#include "editors/RecordNumberRange.h"
#include "editors/globalrules/RulePropertiesPanel.h"
#include "editors/globalrules/RuleSummary.h"
#include "editors/globalrules/RulesEditorPanel.h"
#include "rules/model/MVRule.h"
#include "rules/view/MVRuleView.h"
#include "show/records/RuleResource.h"

#include <QTest>

namespace {

const char *const kShowStarts = "W:102~1##T:901~Go";

QByteArray RuleFile(qint64 id, const QString &name, const QString &text, const QString &note = {})
{
    RuleResource rule(id);
    rule.name = name;
    rule.ruleStr = text;
    rule.note = note;
    return rule.StringValue();
}

std::shared_ptr<RuleResource> ReadRule(const QByteArray &bytes)
{
    auto rule = std::make_shared<RuleResource>(-1);
    rule->setStringValue(bytes);
    return rule;
}

TEST(RuleSummary, RunsOverRuleTexts)
{
    const QString opening = MVRule(RuleText(kShowStarts)).Text();
    const struct
    {
        const char *text;
        SummaryRuns runs;
    } cases[] = {
        { "", {} },
        { kShowStarts, { { opening, false }, { ", Actions: ", false }, { "1", true } } },
        { "W:102~1#A:501^A:502#T:901~a^T:901~b^T:901~c",
          { { opening, false }, { ", Conditions: ", false }, { "2", true }, { ", Actions: ", false }, { "3", true } } },
        { "W:102~1##", { { opening, false } } },
        // Refused by the rule model: painting goes on with a mark.
        { "W:101#T:901", { { "<invalid rule>", false } } },
        { "X:1##", { { "<invalid rule>", false } } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(RuleSummary::Runs(RuleText(c.text)), c.runs) << c.text;
}

// The panel ends 12 under its rule view, which stands at 104, and says so
// each time the view takes its height: 160 with no rule (the view's empty 44).
TEST(RulePropertiesPanel, EndsTwelveUnderTheRuleViewAtEachOfItsHeights)
{
    RulePropertiesPanel panel;
    panel.resize(580, panel.height());
    panel.show();
    int sized = 0;
    QObject::connect(&panel, &RulePropertiesPanel::SizeChanged, &panel, [&] { ++sized; });
    EXPECT_EQ(panel.height(), 160) << "cleared at its making";
    const auto show = [&](const char *text) {
        auto rule = std::make_shared<RuleResource>(1);
        rule->ruleStr = RuleText(text);
        panel.CopyToFields(QVariant::fromValue<ResourcePtr>(rule), false);
    };
    struct Case
    {
        const char *name;
        std::function<void()> step;
        bool told;
    };
    const Case cases[] = {
        { "a rule of one action", [&] { show(kShowStarts); }, true },
        { "a rule of three actions", [&] { show("W:102~1#A:501^A:502#T:901~a^T:901~b^T:901~c"); }, true },
        { "shown again", [&] { panel.CopyToFields(QVariant(), true); }, false },
        { "a clear", [&] { panel.ClearFields(); }, true },
        { "a text that does not read", [&] { show("X:1##"); }, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sized = 0;
        const int before = panel.height();
        c.step();
        EXPECT_EQ(panel.RuleView()->mapTo(&panel, QPoint()).y(), 104);
        EXPECT_EQ(panel.height(), 104 + panel.RuleView()->height() + 12);
        if (c.told)
            EXPECT_GE(sized, 1);
        else
            EXPECT_EQ(panel.height(), before);
    }
    panel.ClearFields();
    EXPECT_EQ(panel.height(), 160);
}

class RulesEditor : public NumberedRecordListSupport::EditorTest<RulesEditorPanel>
{
protected:
    RulesEditor()
        : EditorTest("LOAD STATIONS")
    { }

    // Rules 3 ("Start"), 5 and 7 ("Broken", a text the model refuses), 9 that
    // is no rule record, and files that are no rules.
    void open(const DeviceDoubleOptions &options = {})
    {
        ASSERT_TRUE(f.start(live(), options));
        started = true;
        ASSERT_TRUE(f.show.mkpath("rules"));
        ASSERT_TRUE(f.show.write("rules/3.rule", RuleFile(3, "Start", RuleText(kShowStarts), "At the start")));
        ASSERT_TRUE(f.show.write("rules/5.rule", RuleFile(5, "Upper", RuleText("W:102~1##"))));
        ASSERT_TRUE(f.show.write("rules/7.rule", RuleFile(7, "Broken", RuleText("W:101#T:901"), "Keep")));
        ASSERT_TRUE(f.show.write("rules/9.rule", "not a rule record"));
        ASSERT_TRUE(f.show.write("rules/4.rules", RuleFile(4, "No", RuleText(kShowStarts))));
        ASSERT_TRUE(f.show.write("rules/readme.txt", "no rule"));
        ASSERT_NO_FATAL_FAILURE(show());
    }
    RulePropertiesPanel *properties() const { return panel->propertiesPanel(); }
    // The row clicked and its fresh copy arrived.
    void select(int row)
    {
        ASSERT_TRUE(NumberedRecordListSupport::Select(f, list(), row));
        ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->propertiesHeld(); }));
    }
};

TEST_P(RulesEditor, ListsSummarisesAndShowsTheRules)
{
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(cells(1), QStringList({ "00000003/-1", "00000005/-1", "00000007/-1", "00000009/-1" }));
    EXPECT_EQ(cells(2), QStringList({ "Start", "Upper", "Broken", "" }));
    const QString opening = MVRule(RuleText(kShowStarts)).Text();
    EXPECT_EQ(cells(3), QStringList({ opening + ", Actions: 1", opening, "<invalid rule>", "" }));
    EXPECT_FALSE(list()->rowData(3)->res->valid) << "the unparsable record is passed over";
    EXPECT_EQ(panel->ListCaption()->Text(), "4 global rules");

    select(0);
    EXPECT_EQ(properties()->NumberField()->text(), "3");
    EXPECT_EQ(properties()->NameField()->text(), "Start");
    EXPECT_TRUE(properties()->RuleView()->isEnabled());
    ASSERT_TRUE(properties()->RuleView()->rule());
    EXPECT_EQ(Readable(properties()->RuleView()->rule()->StringValue()), kShowStarts);
    EXPECT_EQ(properties()->Note()->field()->toPlainText(), "At the start");

    // A refused rule text: number, name and note, and an empty rule view (no earlier rule left).
    select(2);
    EXPECT_EQ(properties()->NumberField()->text(), "7");
    EXPECT_EQ(properties()->NameField()->text(), "Broken");
    EXPECT_EQ(properties()->Note()->field()->toPlainText(), "Keep");
    EXPECT_FALSE(properties()->RuleView()->rule());
    EXPECT_FALSE(properties()->RuleView()->isEnabled());

    // Digits past what a number holds name no number: kept as typed, not cut,
    // for Apply to refuse with the range.
    type(properties()->NumberField(), "99999999999999999999");
    EXPECT_EQ(list()->rowData(2)->res->newResID, RecordNumberRange::kNoNumber);
    EXPECT_EQ(properties()->NumberField()->text(), "99999999999999999999");
}

TEST_P(RulesEditor, ApplyAndRenumber)
{
    ASSERT_NO_FATAL_FAILURE(open());
    select(0);
    type(properties()->NameField(), "Opening");
    EXPECT_TRUE(panel->touched());
    apply();
    EXPECT_FALSE(panel->touched());
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(QString(ReadRule(f.show.read("rules/3.rule"))->name), "Opening");
    if (live()) {
        EXPECT_EQ(reloads().size(), 1);
    }

    // Declined: nothing goes; the typed number and the name stay pending.
    select(0);
    type(properties()->NameField(), "Moved");
    type(properties()->NumberField(), "5");
    EXPECT_EQ(list()->CellText(0, 1), "00000003/5");
    EXPECT_TRUE(answerNextQuestion(1, [&] { apply(); }).contains("Rule 3 to Rule 5"));
    // The answer comes on the next turn of the loop.
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(properties()->NumberField()->text(), "5");
    EXPECT_TRUE(panel->touched());
    EXPECT_EQ(properties()->NameField()->text(), "Moved");
    EXPECT_EQ(QString(ReadRule(f.show.read("rules/3.rule"))->name), "Opening");

    // Accepted, to a free number: the file moves.
    type(properties()->NumberField(), "12");
    apply();
    ASSERT_TRUE(heardReloads(2));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.show.exists("rules/3.rule"); }));
    EXPECT_EQ(QString(ReadRule(f.show.read("rules/12.rule"))->name), "Moved");
}

TEST_P(RulesEditor, NewExampleAndDelete)
{
    DeviceDoubleOptions options;
    options.accessLog = true;
    ASSERT_NO_FATAL_FAILURE(open(options));
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    EXPECT_EQ(panel->newResource(), 10);
    EXPECT_EQ(panel->ApplyButton()->text(), "Save");
    EXPECT_EQ(cells(2).last(), "Untitled Rule");

    // Onto a taken number: the overwrite question; Cancel stores nothing.
    type(properties()->NumberField(), "3");
    EXPECT_TRUE(answerNextQuestion(1, [&] { apply(); }).contains("Rule 10 to Rule 3"));
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(QString(ReadRule(f.show.read("rules/3.rule"))->name), "Start");

    // Deleting the never-stored rule: no question, no request.
    const int asked = f.hooks.messages.size();
    QTest::mouseClick(panel->DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(f.hooks.messages.size(), asked);
    EXPECT_EQ(panel->newResource(), -1);
    EXPECT_EQ(list()->RowCount(), 4);
    ASSERT_TRUE(f.host().waitForIdle());
    if (live()) {
        EXPECT_FALSE(f.show.device.accessLog().contains(QStringLiteral("DELETE")));
    }

    // The example rule, stored by Save.
    EXPECT_TRUE(panel->TitleHelpRegion_InternalLink(QStringLiteral("help://example/")));
    apply();
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(loaded());
    const auto example = ReadRule(f.show.read("rules/10.rule"));
    EXPECT_EQ(QString(example->name), "Example Rule");
    EXPECT_EQ(Readable(example->ruleStr), "W:102~1##T:901~Channel 512 @ FL");

    // A stored rule's deletion tells the device to reload (the mend).
    list()->SelectRowWithID(10);
    EXPECT_EQ(answerNextQuestion(0, [&] { panel->DeleteSelectedRecord(); }),
              "Do you want to delete the Rule \"Example Rule\"?");
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.show.exists("rules/10.rule"); }));
    ASSERT_TRUE(heardReloads(2));
    if (live()) {
        EXPECT_EQ(reloads().size(), 2);
    }
}

// The mend: a selection reads the rule again; until that copy has come the
// form is read-only, so the late read replaces nothing the user typed.
TEST_P(RulesEditor, TheFormWaitsForTheFreshCopy)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // The card's copy changed since the listing.
    ASSERT_TRUE(f.show.write("rules/3.rule", RuleFile(3, "Fresh", RuleText(kShowStarts))));
    ASSERT_TRUE(NumberedRecordListSupport::Click(list(), 0));
    EXPECT_TRUE(panel->propertiesHeld());
    EXPECT_FALSE(panel->ScrollView()->isEnabled());
    QTest::keyClicks(properties()->NameField(), "typed");
    EXPECT_FALSE(panel->touched()) << "nothing typed reaches the record while it is on its way";
    ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->propertiesHeld(); }));
    EXPECT_TRUE(panel->ScrollView()->isEnabled());
    EXPECT_EQ(properties()->NameField()->text(), "Fresh");
    type(properties()->NameField(), "Mine");
    EXPECT_TRUE(panel->touched());
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(properties()->NameField()->text(), "Mine");
    apply();
    ASSERT_TRUE(heardReloads(1));
    EXPECT_EQ(QString(ReadRule(f.show.read("rules/3.rule"))->name), "Mine");
}

INSTANTIATE_TEST_SUITE_P(Shows, RulesEditor, ::testing::Bool(), ModeName);

class RulesEditorLive : public RulesEditor
{ };

TEST_P(RulesEditorLive, AFailedStoreLooksUnstored)
{
    DeviceDoubleOptions options;
    options.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'PUT'\">")
                           << QStringLiteral("Redirect 500 /sdcard/shows/Gala/rules/3.rule") << QStringLiteral("</If>");
    ASSERT_NO_FATAL_FAILURE(open(options));
    select(0);
    type(properties()->NameField(), "Lost?");
    apply();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.hooks.messages.isEmpty(); }));
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(f.hooks.messages.size(), 1);
    EXPECT_EQ(f.hooks.messages.last().text, "Rule 3 could not be stored.");
    EXPECT_TRUE(f.hooks.messages.last().explanation.contains("500"));
    EXPECT_TRUE(panel->touched());
    EXPECT_EQ(properties()->NameField()->text(), "Lost?");
    EXPECT_TRUE(reloads().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Shows, RulesEditorLive, ::testing::Values(true), ModeName);

} // namespace
