// The DMX triggers editor in the test window, live at the device double (its
// SD card Apache's WebDAV folder) and offline: a list without a live column,
// lazy loading past an unreadable record, the Details per type and the
// controls each type shows, storing with "LOAD DMXTRIG", renumbering, new and
// example triggers, a new trigger onto a taken number, delete (a never-stored
// one: no request), a failed store, and the form held read-only until the
// selected trigger's fresh copy arrives.
#include "../FormInput.h"
#include "../NumberedRecordListSupport.h"
#include "EditorFixture.h"
#include "RuleTexts.h"

#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/ScrollContainer.h"
#include "controls/display/ListControlFillerBar.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/RuleRowList.h"
#include "editors/dmxtriggers/DMXTrigDetails.h"
#include "editors/dmxtriggers/DMXTriggersEditorPanel.h"
#include "editors/dmxtriggers/DMXTriggersPropertiesPanel.h"
#include "pickers/MVScriptButton.h"
#include "rules/view/MVRuleView.h"
#include "show/records/DMXTrigResource.h"

#include <QTest>

namespace {

// Fields not set here keep the record's defaults, which the tests rely on: channel 0, shown as 1,
// and the range 128 to 255.
std::shared_ptr<DMXTrigResource> Trigger(qint64 id, const QString &name, qint64 mode)
{
    auto trigger = std::make_shared<DMXTrigResource>();
    trigger->resID = id;
    trigger->name = name;
    trigger->mode = mode;
    return trigger;
}

// Parses stored bytes back into a record, so that tests compare fields and not the file's layout.
std::shared_ptr<DMXTrigResource> ReadTrigger(const QByteArray &bytes)
{
    auto trigger = std::make_shared<DMXTrigResource>();
    trigger->setStringValue(bytes);
    return trigger;
}

// Channel and submaster are stored from 0 and shown from 1: channel 99999 reads "100000", playback
// 1 reads "Submaster: 2". The channel is padded to five digits in the sort text, so that sorting
// as text puts 2 before 10.
TEST(DMXTrigDetails, SortTextsAndSummariesByType)
{
    const auto range = Trigger(1, "Range", DMXTrigResource::EnterExitRange);
    range->rules = { RuleText("W:114~0##T:"), RuleText("W:114~1##T:") };
    const auto sub = Trigger(2, "Sub", DMXTrigResource::SubmasterControl);
    sub->channel = 2;
    sub->playback = 1;
    const auto inverted = Trigger(2, "Sub", DMXTrigResource::SubmasterControl);
    inverted->channel = 2;
    inverted->playback = 1;
    inverted->invert = true;
    const auto change = Trigger(3, "Change", DMXTrigResource::ActOnChange);
    change->channel = 99999;
    change->action = QStringLiteral("Go");
    change->delay = 40;
    // Traced for the first row: channel 0 gives "00001", then R for range, the limits 128 and 255,
    // and two rules as "002". Without invert the submaster's text still ends in a space, and act
    // on change has no sort text at all.
    const struct
    {
        const DMXTrigResource &trigger;
        const char *sortText;
        const char *summary;
    } cases[] = {
        { *range, "00001 R 128 255 002", "Channel: 1, Range: 128\u2026255, Rules: 2" },
        { *sub, "00003 S 02 ", "Channel: 3, Submaster: 2" },
        { *inverted, "00003 S 02 I", "Channel: 3, Submaster: 2, Inverted" },
        { *change, "", "Channel: 100000, Act: Go, Delay: 40" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DMXTrigDetails::SortText(c.trigger), QString::fromUtf8(c.sortText)) << c.summary;
        EXPECT_EQ(Summary::Text(DMXTrigDetails::Runs(c.trigger)), QString::fromUtf8(c.summary));
    }
    // Labels and values alternate, so two pairs make four runs, with the values at 1 and 3.
    const SummaryRuns runs = DMXTrigDetails::Runs(*sub);
    ASSERT_EQ(runs.size(), 4);
    EXPECT_TRUE(runs[1].bold && runs[3].bold && !runs[0].bold && !runs[2].bold) << "values bold, labels plain";
}

// A panel alone at the form's width, counting its SizeChanged.
struct DMXTriggerForm
{
    DMXTriggerForm()
    {
        // Just the width is set; the height stays what the form gave the panel, which the height
        // tests start from.
        panel.resize(580, panel.height());
        panel.show();
        // Connected after the resize and the show, so that neither is counted.
        QObject::connect(&panel, &DMXTriggersPropertiesPanel::SizeChanged, &panel, [this] { ++sized; });
    }
    // The rules go into the record whatever its type, so a submaster trigger can carry three rules
    // and prove that they do not affect the height.
    void Show(qint64 mode, int rules)
    {
        auto trigger = Trigger(1, "T", mode);
        trigger->valid = true;
        for (int i = 0; i < rules; ++i)
            trigger->rules << RuleText("W:114~0##T:901~Go");
        panel.CopyToFields(QVariant::fromValue<ResourcePtr>(trigger), false);
    }
    // Measured in the panel's own coordinates, however deeply the control is nested.
    int Top(const QWidget *control) const { return control->mapTo(&panel, QPoint()).y(); }

    DMXTriggersPropertiesPanel panel;
    int sized = 0;
};

// The rows stand where the form has them: the rule rows from 250, each 12
// under the one before; with no rule the line at 250 and "Add Rule" at 275.
TEST(DMXTriggersPropertiesPanel, TheRuleRowsStandAtTheFormsPlaces)
{
    DMXTriggerForm form;
    form.Show(DMXTrigResource::EnterExitRange, 3);
    const RuleRowList *rules = form.panel.Rules();
    ASSERT_EQ(rules->count(), 3);
    // The real row heights are added up, so the test fixes the gaps and not the height of a rule
    // row. After the loop top is already 12 below the last row, and the panel ends another 12
    // further down.
    int top = 250;
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(form.Top(rules->view(k)), top) << "rule row " << k;
        top += rules->view(k)->height() + 12;
    }
    EXPECT_EQ(form.panel.height(), top + 12) << "12 after each row, and 12 more";
    form.Show(DMXTrigResource::EnterExitRange, 0);
    EXPECT_EQ(form.Top(rules->noRulesLabel()), 250);
    EXPECT_EQ(form.Top(rules->addFirstButton()), 275);
    EXPECT_EQ(rules->addFirstButton()->height(), 20);
    // The button's top at 275, its height of 20 and the 12 under it make 307.
    EXPECT_EQ(form.panel.height(), 307) << "a new trigger: 12 under \"Add Rule\"";

    // "Add Rule" pressed: the row's height and 12 under the rows' top, and 12 more.
    form.sized = 0;
    QTest::mouseClick(rules->addFirstButton(), Qt::LeftButton);
    ASSERT_EQ(rules->count(), 1);
    EXPECT_EQ(form.Top(rules->view(1)), 250);
    EXPECT_EQ(form.panel.height(), 250 + rules->view(1)->height() + 24);
    // At least one signal; how many times the panel reports while the first row is built is left
    // open.
    EXPECT_GE(form.sized, 1);
}

// Only a range trigger sets the height, and says so; every other type, an
// unknown one and a clear keep the height the panel had, silently.
TEST(DMXTriggersPropertiesPanel, OnlyARangeTriggerSetsTheHeight)
{
    // Measured on a separate form, because the height of three rule rows is not a fixed number. A
    // height of 0 in the table below stands for it.
    int threeRules = 0;
    {
        DMXTriggerForm form;
        form.Show(DMXTrigResource::EnterExitRange, 3);
        threeRules = form.panel.height();
    }
    enum Kind { Show, Choose, Clear };
    struct Step
    {
        Kind kind;
        // 0 is range, 1 submaster, 2 act on change; 5 is no known type.
        qint64 mode; // Show and Choose
        int rules;   // Show
        int height;  // 0: the three-rule height
        int sized;   // SizeChanged raised by the step
    };
    struct Case
    {
        const char *name;
        std::vector<Step> steps;
    };
    // In the first case the range sets the height and signals once, the change to submaster leaves
    // both alone, and the return to range signals again although the height comes out the same.
    // SizeChanged therefore means that the height was set, not that it differs. A panel that has
    // never shown a range trigger stays at 404.
    const Case cases[] = {
        { "three rules, submaster, range again",
          { { Show, 0, 3, 0, 1 }, { Choose, 1, 0, 0, 0 }, { Choose, 0, 0, 0, 1 } } },
        { "three rules, act on change", { { Show, 0, 3, 0, 1 }, { Choose, 2, 0, 0, 0 } } },
        { "three rules, then an unknown type", { { Show, 0, 3, 0, 1 }, { Show, 5, 3, 0, 0 } } },
        { "three rules, then a clear", { { Show, 0, 3, 0, 1 }, { Clear, 0, 0, 0, 0 } } },
        { "the same three rules twice", { { Show, 0, 3, 0, 1 }, { Show, 0, 3, 0, 1 } } },
        { "a new trigger, then an unknown type", { { Show, 0, 0, 307, 1 }, { Show, 5, 0, 307, 0 } } },
        { "a new trigger, then a submaster", { { Show, 0, 0, 307, 1 }, { Show, 1, 3, 307, 0 } } },
        { "a new trigger, act on change, range",
          { { Show, 0, 0, 307, 1 }, { Choose, 2, 0, 307, 0 }, { Choose, 0, 0, 307, 1 } } },
        { "a fresh panel keeps its form's 404",
          { { Show, 1, 0, 404, 0 }, { Show, 2, 0, 404, 0 }, { Clear, 0, 0, 404, 0 } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DMXTriggerForm form;
        int n = 0;
        for (const Step &step : c.steps) {
            SCOPED_TRACE(n++);
            // Reset for each step, so the count checked below is the step's own.
            form.sized = 0;
            if (step.kind == Show)
                form.Show(step.mode, step.rules);
            else if (step.kind == Choose)
                FormInput::Choose(form.panel.ModeMenu(), step.mode);
            else
                form.panel.ClearFields();
            EXPECT_EQ(form.panel.height(), step.height ? step.height : threeRules);
            EXPECT_EQ(form.sized, step.sized);
        }
    }
}

// Runs live and offline on the shared list test, which is given the command expected after a
// store. Tests call open() first, then select() a row before they type into the form.
class DMXTriggersEditor : public NumberedRecordListSupport::EditorTest<DMXTriggersEditorPanel>
{
protected:
    DMXTriggersEditor()
        : EditorTest("LOAD DMXTRIG")
    { }

    // Triggers 2 (range, one rule), 4 (submaster 40: past the 32 the field
    // takes), 6 (act on change), 8 that is no record, then the panel.
    void open(const DeviceDoubleOptions &options = {})
    {
        // The options have to be complete by now, since the start takes them.
        ASSERT_TRUE(f.start(live(), options));
        started = true;
        ASSERT_TRUE(f.show.mkpath("dmxtriggers"));
        const auto range = Trigger(2, "Door", DMXTrigResource::EnterExitRange);
        range->rules = { RuleText("W:114~0##T:901~Go") };
        const auto sub = Trigger(4, "Fader", DMXTrigResource::SubmasterControl);
        // Stored from 0, so 39 is submaster 40.
        sub->playback = 39;
        const auto change = Trigger(6, "Watch", DMXTrigResource::ActOnChange);
        change->action = QStringLiteral("Button 1 On");
        change->delay = 100;
        ASSERT_TRUE(f.show.write("dmxtriggers/2.dmxtrig", range->StringValue()));
        ASSERT_TRUE(f.show.write("dmxtriggers/4.dmxtrig", sub->StringValue()));
        ASSERT_TRUE(f.show.write("dmxtriggers/6.dmxtrig", change->StringValue()));
        // The name fits, so this file gets a row although its content cannot be read; readme.txt
        // gets none. That is why the list counts four triggers.
        ASSERT_TRUE(f.show.write("dmxtriggers/8.dmxtrig", "not a trigger"));
        ASSERT_TRUE(f.show.write("dmxtriggers/readme.txt", "no trigger"));
        // The panel comes after the files, so its first listing finds them. The macro is needed
        // because an ASSERT failing inside show() would return from show() alone.
        ASSERT_NO_FATAL_FAILURE(show());
    }
    DMXTriggersPropertiesPanel *properties() const { return panel->propertiesPanel(); }
    // Waits until the form is released. Keys typed while it is held are lost, so a test that edits
    // needs this and not a bare click.
    void select(int row)
    {
        ASSERT_TRUE(NumberedRecordListSupport::Select(f, list(), row));
        ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->propertiesHeld(); }));
    }
    // A control counts as visible when its parents are shown too, so this needs the panel on
    // screen. An empty list passes either way.
    static bool AllVisible(const QList<QWidget *> &controls, bool visible)
    {
        for (QWidget *control : controls)
            if (control->isVisible() != visible)
                return false;
        return true;
    }
};

TEST_P(DMXTriggersEditor, ListsWithoutALiveColumnAndShowsEachType)
{
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(panel->numberColumn(), 0);
    EXPECT_FALSE(panel->liveColumnVisible());
    EXPECT_EQ(cells(0), QStringList({ "00000002/-1", "00000004/-1", "00000006/-1", "00000008/-1" }));
    EXPECT_EQ(cells(1), QStringList({ "Door", "Fader", "Watch", "" }));
    EXPECT_EQ(cells(2), QStringList({ "00001 R 128 255 001", "00001 S 40 ", "", "" }));
    EXPECT_FALSE(list()->rowData(3)->res->valid) << "the unreadable record is passed over";
    EXPECT_EQ(panel->ListCaption()->Text(), "4 DMX triggers");

    select(0);
    EXPECT_EQ(properties()->ChannelField()->text(), "1");
    EXPECT_EQ(properties()->ModeMenu()->itemIndex(), 0);
    EXPECT_TRUE(AllVisible(properties()->rangeControls(), true));
    EXPECT_TRUE(AllVisible(properties()->submasterControls(), false));
    EXPECT_TRUE(AllVisible(properties()->actionControls(), false));
    EXPECT_EQ(properties()->Rules()->count(), 1);
    EXPECT_EQ(properties()->RangeLowField()->text(), "128");

    // The mend: a stored submaster past 32 shows empty and stays in the record.
    select(1);
    EXPECT_TRUE(AllVisible(properties()->submasterControls(), true));
    EXPECT_TRUE(AllVisible(properties()->rangeControls(), false));
    EXPECT_EQ(properties()->SubmasterField()->text(), "");
    // Filling the form must not write the empty field back: the record still equals its copy, so
    // the page is untouched and the stored 39 survives.
    EXPECT_EQ(list()->rowData(1)->res->StringValue(), list()->rowData(1)->resCopy->StringValue());
    EXPECT_FALSE(panel->touched());
    EXPECT_EQ(std::dynamic_pointer_cast<DMXTrigResource>(list()->rowData(1)->res)->playback, 39);

    // Act on change: the delay takes 25 to 65535, the field keeps what was typed.
    select(2);
    EXPECT_TRUE(AllVisible(properties()->actionControls(), true));
    EXPECT_EQ(properties()->ActionButton()->script(), "Button 1 On");
    EXPECT_EQ(properties()->DelayField()->text(), "100");
    // Looks the record up in the row at every call instead of holding on to one pointer.
    const auto shown = [&] { return std::dynamic_pointer_cast<DMXTrigResource>(list()->rowData(2)->res); };
    // The limit is applied to the record and not to the text: 10 is kept as 25, and 70000 as
    // 65535. A field rewritten to 25 after the first digit could not take 100.
    type(properties()->DelayField(), "10");
    EXPECT_EQ(shown()->delay, 25);
    EXPECT_EQ(properties()->DelayField()->text(), "10");
    type(properties()->DelayField(), "70000");
    EXPECT_EQ(shown()->delay, 65535);
}

TEST_P(DMXTriggersEditor, ApplyTypesAndRulesThenReload)
{
    ASSERT_NO_FATAL_FAILURE(open());
    select(1);
    type(properties()->SubmasterField(), "5");
    properties()->SubmasterInvertCheckbox()->click();
    type(properties()->ChannelField(), "12");
    // The list follows the form before anything is stored: channel 12, submaster 5, inverted.
    EXPECT_EQ(list()->CellText(1, 2), "00012 S 05 I");
    apply();
    ASSERT_TRUE(heardReloads(1));
    ASSERT_TRUE(loaded());
    auto stored = ReadTrigger(f.show.read("dmxtriggers/4.dmxtrig"));
    // What was typed is stored one lower: 5 as 4, and channel 12 as 11.
    EXPECT_EQ(stored->playback, 4);
    EXPECT_TRUE(stored->invert);
    EXPECT_EQ(stored->channel, 11);

    // A rule added to the range trigger.
    select(0);
    // The button on the first row adds below it, so the new rule is expected at index 1 of the
    // stored list.
    QTest::mouseClick(properties()->Rules()->addButton(1), Qt::LeftButton);
    EXPECT_EQ(properties()->Rules()->count(), 2);
    EXPECT_TRUE(panel->touched());
    apply();
    ASSERT_TRUE(heardReloads(2));
    stored = ReadTrigger(f.show.read("dmxtriggers/2.dmxtrig"));
    ASSERT_EQ(stored->rules.size(), 2);
    EXPECT_EQ(QString(stored->rules[1]), DMXTriggersPropertiesPanel::kNewRule);
    if (live()) {
        // Exactly two, one for each Apply. Offline no device hears the command.
        EXPECT_EQ(reloads().size(), 2);
    }
}

TEST_P(DMXTriggersEditor, RenumberNewExampleAndDelete)
{
    DeviceDoubleOptions options;
    // Needed for the check further down that no DELETE was sent.
    options.accessLog = true;
    ASSERT_NO_FATAL_FAILURE(open(options));
    // Declined renumbering onto trigger 6: the name and the typed number stay pending.
    select(0);
    type(properties()->NameField(), "Gate");
    type(properties()->NumberField(), "6");
    // Answer 1 declines and answer 0, used for the delete at the end, accepts.
    EXPECT_TRUE(answerNextQuestion(1, [&] { apply(); }).contains("DMX Trigger 2 to DMX Trigger 6"));
    // The answer comes on the next turn of the loop.
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(properties()->NumberField()->text(), "6");
    EXPECT_TRUE(panel->touched());
    EXPECT_EQ(properties()->NameField()->text(), "Gate");
    // Number 3 is free, so no question comes, and the name still pending from the declined attempt
    // is stored along with the new number.
    type(properties()->NumberField(), "3");
    apply();
    ASSERT_TRUE(heardReloads(1));
    // Renumbering stores under 3 and removes 2. The removal is waited for on its own, as the
    // reload heard above does not show that the old file is gone.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.show.exists("dmxtriggers/2.dmxtrig"); }));
    EXPECT_EQ(QString(ReadTrigger(f.show.read("dmxtriggers/3.dmxtrig"))->name), "Gate");
    ASSERT_TRUE(loaded());

    // New onto a taken number asks; deleting the never-stored trigger sends nothing.
    QTest::mouseClick(panel->NewButton(), Qt::LeftButton);
    // One past the highest number, 8, and not the first gap at 5 or 7. The unreadable trigger
    // counts too, so its file is not taken over.
    EXPECT_EQ(panel->newResource(), 9);
    EXPECT_EQ(list()->CellText(list()->selectedRow(), 1), "Untitled DMX Trigger");
    type(properties()->NumberField(), "4");
    EXPECT_TRUE(answerNextQuestion(1, [&] { apply(); }).contains("DMX Trigger 9 to DMX Trigger 4"));
    ASSERT_TRUE(f.host().waitForIdle());
    // After the declined question the taken number still holds its own trigger.
    EXPECT_EQ(QString(ReadTrigger(f.show.read("dmxtriggers/4.dmxtrig"))->name), "Fader");
    // Remembered to show that deleting a trigger that was never stored asks nothing. Afterwards -1
    // says that no new trigger is pending.
    const int asked = f.hooks.messages.size();
    QTest::mouseClick(panel->DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(f.hooks.messages.size(), asked);
    EXPECT_EQ(panel->newResource(), -1);
    // A request still on its way would be missing from the log, so everything has to finish before
    // the log is read.
    ASSERT_TRUE(f.host().waitForIdle());
    if (live()) {
        EXPECT_FALSE(f.show.device.accessLog().contains(QStringLiteral("DELETE /sdcard/shows/Gala/dmxtriggers/9")));
    }

    // The example.
    EXPECT_TRUE(panel->TitleHelpRegion_InternalLink(QStringLiteral("help://example/")));
    apply();
    // The second reload of the test: neither the declined renumbering nor the delete of the
    // unstored trigger caused one.
    ASSERT_TRUE(heardReloads(2));
    // The example gets number 9 again, because the new trigger dropped before it never took it in
    // the show.
    const auto example = ReadTrigger(f.show.read("dmxtriggers/9.dmxtrig"));
    EXPECT_EQ(QString(example->name), "Example DMX Trigger");
    EXPECT_EQ(example->channel, 509);
    ASSERT_EQ(example->rules.size(), 2);
    EXPECT_EQ(Readable(example->rules[1]), "W:114~1##T:901~Playback 1; Clear");
    ASSERT_TRUE(loaded());

    list()->SelectRowWithID(9);
    EXPECT_EQ(answerNextQuestion(0, [&] { panel->DeleteSelectedRecord(); }),
              "Do you want to delete the DMX Trigger \"Example DMX Trigger\"?");
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.show.exists("dmxtriggers/9.dmxtrig"); }));
    // Deleting a stored trigger makes the device reload as well, which brings the total to three.
    ASSERT_TRUE(heardReloads(3));
}

// The mend: until the selected trigger's fresh copy has come the form is read-only.
TEST_P(DMXTriggersEditor, TheFormWaitsForTheFreshCopy)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Written after the panel was shown with "Watch" in this place, so "Fresh" in the form proves
    // that the file was read again on selection.
    ASSERT_TRUE(f.show.write("dmxtriggers/6.dmxtrig", Trigger(6, "Fresh", DMXTrigResource::ActOnChange)->StringValue()));
    // A bare click, since select() would wait until the hold is over and leave nothing to check.
    ASSERT_TRUE(NumberedRecordListSupport::Click(list(), 2));
    EXPECT_TRUE(panel->propertiesHeld());
    // Disabling the scroll view disables the form inside it, so the keys sent next never reach the
    // name field as an edit.
    EXPECT_FALSE(panel->ScrollView()->isEnabled());
    QTest::keyClicks(properties()->NameField(), "typed");
    EXPECT_FALSE(panel->touched());
    ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->propertiesHeld(); }));
    EXPECT_TRUE(panel->ScrollView()->isEnabled());
    EXPECT_EQ(properties()->NameField()->text(), "Fresh");
}

INSTANTIATE_TEST_SUITE_P(Shows, DMXTriggersEditor, ::testing::Bool(), ModeName);

// A parameterized suite runs all its tests with every value it is given. This subclass lets a test
// that needs the device's web server run with true alone.
class DMXTriggersEditorLive : public DMXTriggersEditor
{ };

TEST_P(DMXTriggersEditorLive, AFailedStoreLooksUnstored)
{
    DeviceDoubleOptions options;
    // Refuses storing trigger 6 and nothing else: reading it still works, so the row can be loaded
    // and edited first.
    options.cardDirectives << QStringLiteral("<If \"%{REQUEST_METHOD} == 'PUT'\">")
                           << QStringLiteral("Redirect 500 /sdcard/shows/Gala/dmxtriggers/6.dmxtrig")
                           << QStringLiteral("</If>");
    ASSERT_NO_FATAL_FAILURE(open(options));
    select(2);
    type(properties()->NameField(), "Lost?");
    apply();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !f.hooks.messages.isEmpty(); }));
    // Waiting for idle gives a second message or a mistaken reload time to arrive before both are
    // ruled out.
    ASSERT_TRUE(f.host().waitForIdle());
    EXPECT_EQ(f.hooks.messages.size(), 1);
    EXPECT_EQ(f.hooks.messages.last().text, "DMX Trigger 6 could not be stored.");
    // The edit stays pending, so the user can apply it again, and no reload is sent for a file
    // that did not change.
    EXPECT_TRUE(panel->touched());
    EXPECT_TRUE(reloads().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Shows, DMXTriggersEditorLive, ::testing::Values(true), ModeName);

} // namespace
