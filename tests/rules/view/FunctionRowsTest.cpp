// The function rows of timers and definitions: the parts per function,
// target and option, the heights, the target, indicator and More menus, the
// More choices and the remove buttons of the option lines, and records from
// the record layer edited in the row and read back.
#include "RuleViewFixture.h"
#include "show/records/TimerResource.h"
#include "show/records/TriggerResource.h"
#include "TestSupport.h"

namespace {

// Builds timer and trigger records from one compact table entry, shows them in a rule view and
// compares the resulting row, as words and as a height, with the expected one. Edits go the other
// way: a menu item, a remove button or typed text changes the row, and the record behind it is
// read again. The view is shared by all steps of a test and keeps its record and slot between
// them. A record has to be set and painted before a click, because clicks are aimed at the places
// the parts got when painted.
struct Action
{
    int fn;
    int target = 0;
    // The number as the record stores it. For a cue that is in hundredths: "150" shows as 1.5.
    const char *param1 = "1";
    // The raw level from 0 to 255, which the row shows in percent: 255 as 100, 128 as 50.
    qint64 value = 0;
    // Option bits: 0x01 level, 0x02 fade time, 0x08 hold to record, 0x10 hold to adjust. For
    // Increment and Decrement, 0x80 or 0x40 beside 0x01 selects how the step is written: 0x20
    // shows as #32 or as $20.
    qint64 flags = 0;
};

// Fills only the given slot; the other keeps what a new timer has, so a test can tell whether the
// view reads and writes the right one.
std::shared_ptr<TimerResource> MakeTimer(const Action &a, size_t slot = 0)
{
    auto timer = std::make_shared<TimerResource>();
    timer->fn[slot] = quint8(a.fn);
    timer->target[slot] = quint8(a.target);
    timer->param1[slot] = QString::fromUtf8(a.param1);
    timer->value[slot] = a.value;
    timer->optionFlags[slot] = quint8(a.flags);
    // Two seconds differ from the 1 s that choosing the fade option sets, so a test can see
    // whether the choice wrote the times.
    timer->fadeUpTime[slot] = 2;
    timer->fadeDownTime[slot] = 2;
    return timer;
}

std::shared_ptr<TriggerResource> MakeTrigger(const Action &a)
{
    auto trigger = std::make_shared<TriggerResource>();
    trigger->fn = quint8(a.fn);
    trigger->target = quint8(a.target);
    trigger->param1 = QString::fromUtf8(a.param1);
    trigger->value = a.value;
    trigger->optionFlags = a.flags;
    trigger->fadeUpTime = 2;
    trigger->fadeDownTime = 2;
    // Not 3, the value a choice puts in place of a hold time of 0, so a kept time and a filled-in
    // one can be told apart.
    trigger->recordHoldTime = 5;
    return trigger;
}

} // namespace

class FunctionRowTest : public RuleViewTest
{
protected:
    QString TimerRow(const std::shared_ptr<TimerResource> &timer)
    {
        // Tests may show a trigger and a timer in turn on the same view, so the trigger is taken
        // out before the timer goes in. TriggerRow needs no such step: a trigger set after a timer
        // is the one shown.
        view->setTrigger(nullptr);
        view->setTimer(timer);
        Paint();
        return Words();
    }
    QString TriggerRow(const std::shared_ptr<TriggerResource> &trigger)
    {
        view->setTrigger(trigger);
        Paint();
        return Words();
    }
    // Clicks the n-th row button, shown as the pointer comes in.
    void ClickRowButton(int n)
    {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(view, &enter);
        Paint();
        // Row buttons count from 0 in the order of the row. Where there is a More button it is 0,
        // and the remove buttons of the option lines follow from 1.
        const MVRulePart::Ptr button = Nth(MVRulePart::RowButton, n);
        // A failed ASSERT leaves only this helper, not the test that called it; ChooseMore
        // therefore checks the menu again itself.
        ASSERT_TRUE(button);
        Click(*button);
    }
    // Clicks the More button and chooses the item of that id (0: none).
    void ChooseMore(int id)
    {
        // A new spy for each choice, connected before the click, so that first() below is the
        // report of this choice and not of an earlier one.
        QSignalSpy changed(view, &MVRuleView::UserChanged);
        ClickRowButton(0);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        // The ids are the option bits themselves, such as 0x02 for the fade time. An id other than
        // 0 must belong to an item of the menu shown.
        if (id != 0)
            Item(menu, id)->trigger();
        menu->hide();
        // wait() returns true only for a signal that arrives while it runs, so this also pins that
        // the report comes from the event loop after the menu is hidden, not from within hide().
        ASSERT_TRUE(changed.wait(TestSupport::kProgramWaitMs));
        EXPECT_TRUE(changed.first().at(0).toBool());
        Paint();
    }
};

TEST_F(FunctionRowTest, TimerRowsByFunctionTargetAndOptions)
{
    // A row is 44 high and each option line adds 26, so one fade line gives 70. Channel, Group and
    // Cue name a playback; Submaster, Preset and Variable do not. The level bit alone does not
    // bring up a level: a cue with 0x03 shows its fade line but no "@".
    const struct
    {
        Action action;
        const char *words;
        int height;
    } cases[] = {
        { { 255 }, "[None]", 44 },
        { { 255, 0, "1", 0, 0x02 }, "[None] | _ Fade Time of {2} seconds <remove>", 70 },
        { { 1, 0, "12", 128, 0x01 }, "[Turn On] [Channel] {12} @ {50} in Playback {1} <more>", 44 },
        { { 1, 0, "12", 128, 0 }, "[Turn On] [Channel] {12} in Playback {1} <more>", 44 },
        { { 3, 1, "2", 255, 0x01 }, "[Toggle] [Group] {2} @ {100} in Playback {1} <more>", 44 },
        { { 8, 2, "4", 0x20, 0x81 }, "[Increment] [Submaster] {4} by {#32} <more>", 44 },
        { { 9, 4, "4", 0x20, 0x41 }, "[Decrement] [Preset] {4} by {$20} <more>", 44 },
        // Adjust is no menu item and takes no level (the record's test).
        { { 10, 0, "4", 0, 0x01 }, "[] [Channel] {4} in Playback {1} <more>", 44 },
        { { 1, 3, "150", 255, 0x03 }, "[Turn On] [Cue] {1.5} in Playback {1} <more> | _ Fade Time of {2} seconds <remove>", 70 },
        { { 2, 5, "7", 0, 0x02 }, "[Turn Off] [Variable] {7} <more> | _ Fade Time of {2} seconds <remove>", 70 },
        { { 51, 0, "Cue 2 Go" }, "[Perform Dravish] (Cue 2 Go)", 44 },
        { { 52, 0, "3" }, "[Perform Macro] {3}", 44 },
        { { 92, 0, "4" }, "[Point to Button Definition] {4}", 44 },
        { { 20 }, "[] <more>", 44 },
        { { 0 }, "[]", 44 },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TimerRow(MakeTimer(c.action)).toStdString(), c.words) << c.action.fn;
        EXPECT_EQ(view->height(), c.height) << c.words;
    }
    // Slot 1 is shown and counted from its own flags.
    view->resIndex = 1;
    // The record now has its data in slot 1 and resIndex is already 1 when the timer is set, so
    // words and height both come from that slot: 44 + 26 = 70 for its fade bit.
    EXPECT_EQ(TimerRow(MakeTimer({ 1, 0, "12", 0, 0x02 }, 1)).toStdString(),
              "[Turn On] [Channel] {12} in Playback {1} <more> | _ Fade Time of {2} seconds <remove>");
    EXPECT_EQ(view->height(), 70);
    EXPECT_EQ(TimerRow(MakeTimer({ 1, 0, "12", 0, 0x02 }, 0)).toStdString(), "[]"); // a new timer's slot 1
    EXPECT_EQ(view->height(), 44);
    // An index the timer lacks: the function menu, then the fault.
    view->resIndex = 2;
    EXPECT_EQ(TimerRow(MakeTimer({ 1 })).toStdString(), "[Choose…] *ERROR*");
}

TEST_F(FunctionRowTest, TriggerRowsByFunctionTargetAndOptions)
{
    // Unlike a timer, a trigger with a target gets an indicator line without any option bit, so
    // its plain row is already 70 high. Toggle with level, fade and record has three lines below
    // the first: 44 + 3 * 26 = 122. The level itself stays on the first line and adds no height.
    const struct
    {
        Action action;
        const char *words;
        int height;
    } cases[] = {
        { { 255 }, "[None]", 44 },
        { { 0 }, "[]", 44 },
        { { 255, 0, "1", 0, 0x02 | 0x10 },
          "[None] | _ Fade Time of {2} seconds <remove> | _ Raises/Lowers Level when held for {5} seconds <remove>",
          96 },
        { { 2, 0, "12", 0, 0x01 },
          "[Turn Off] [Channel] {12} in Playback {1} <more> | _ Indicator turns on when Channel [Is Non-Zero]", 70 },
        { { 1, 3, "150", 255, 0x01 },
          "[Turn On] [Cue] {1.5} in Playback {1} <more> | _ Indicator turns on when Cue [Is Non-Zero]", 70 },
        { { 3, 0, "12", 128, 0x01 | 0x02 | 0x08 },
          "[Toggle] [Channel] {12} @ {50} in Playback {1} <more> | _ Indicator turns on when Channel [Is Non-Zero]"
          " | _ Fade Time of {2} seconds <remove> | _ Records Level when held for {5} seconds <remove>",
          122 },
        { { 8, 1, "3", 10, 0x81 },
          "[Increment] [Group] {3} by {#10} in Playback {1} <more> | _ Indicator turns on when Group [Is Non-Zero]", 70 },
        { { 4, 4, "3" }, "[Raise] [Preset] {3} <more> | _ Indicator turns on when Preset [Is Non-Zero]", 70 },
        { { 11, 2, "3" }, "[Mimic] [Submaster] {3} <more> | _ Indicator turns on when Submaster [Is Non-Zero]", 70 },
        { { 51, 0, "Go" }, "[Perform Dravish] (Go)", 44 },
        { { 53, 0, "2" }, "[Switch to Page] {2}", 44 },
        { { 92, 0, "4" }, "[Point to Button Definition] {4}", 44 },
        { { 30 }, "[] <more>", 44 },
        // The hold label by target and level option; both bits read as record.
        { { 1, 3, "100", 0, 0x08 },
          "[Turn On] [Cue] {1} in Playback {1} <more> | _ Indicator turns on when Cue [Is Non-Zero]"
          " | _ Records Channels when held for {5} seconds <remove>",
          96 },
        { { 1, 4, "1", 0, 0x08 },
          "[Turn On] [Preset] {1} <more> | _ Indicator turns on when Preset [Is Non-Zero]"
          " | _ Records Channels when held for {5} seconds <remove>",
          96 },
        { { 1, 4, "1", 0, 0x08 | 0x01 },
          "[Turn On] [Preset] {1} @ {0} <more> | _ Indicator turns on when Preset [Is Non-Zero]"
          " | _ Records Level when held for {5} seconds <remove>",
          96 },
        { { 1, 0, "1", 0, 0x08 | 0x10 },
          "[Turn On] [Channel] {1} in Playback {1} <more> | _ Indicator turns on when Channel [Is Non-Zero]"
          " | _ Records Level when held for {5} seconds <remove>",
          96 },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TriggerRow(MakeTrigger(c.action)).toStdString(), c.words) << c.action.fn;
        EXPECT_EQ(view->height(), c.height) << c.words;
    }
    // Option lines are indented lines of their own.
    TriggerRow(MakeTrigger({ 3, 0, "12", 128, 0x02 }));
    // Spacer 0 belongs to the indicator line, so spacer 1 opens the fade line.
    const MVRulePart::Ptr indent = Nth(MVRulePart::Spacer, 1);
    EXPECT_TRUE(indent->newLine);
    EXPECT_EQ(indent->width, 24);
    // Button 1 is the remove button of the fade line. Its index tells the view which option to
    // take away, independent of the button's position in the row.
    EXPECT_EQ(Nth(MVRulePart::RowButton, 1)->index, 5);
    // The More button carries the view's index among the rule views beside it.
    EXPECT_EQ(Nth(MVRulePart::RowButton, 0)->index, 0);
    // It shares the parent form with the fixture's view, which makes it the second rule view
    // there. Being a local object it is destroyed before the form and leaves the form's children
    // by itself.
    MVRuleView second(&form);
    second.setTrigger(MakeTrigger({ 1 }));
    // The parts are function, target, number, the words "in Playback", the playback number and
    // then More at 5. They exist once the trigger is set; no painting is needed to read them.
    ASSERT_EQ(second.parts().at(5)->type, MVRulePart::RowButton);
    EXPECT_EQ(second.parts().at(5)->index, 1);
}

TEST_F(FunctionRowTest, TargetAndIndicatorMenus)
{
    // Every function offers the same six targets, and those it cannot use are disabled rather than
    // left out. Functions 4 and 6 disable Cue and Variable, 8 and 9 only Cue.
    const struct
    {
        int fn;
        const char *target;
    } cases[] = {
        { 1, "Channel | Group | Cue | Preset | Submaster | Variable" },
        { 4, "Channel | Group | Cue~ | Preset | Submaster | Variable~" },
        { 6, "Channel | Group | Cue~ | Preset | Submaster | Variable~" },
        { 8, "Channel | Group | Cue~ | Preset | Submaster | Variable" },
        { 9, "Channel | Group | Cue~ | Preset | Submaster | Variable" },
        { 11, "Channel | Group | Cue | Preset | Submaster | Variable" },
    };
    for (const auto &c : cases) {
        const auto trigger = MakeTrigger({ c.fn });
        // The builder hands the menu over to the caller, so the unique_ptr deletes it; the reset
        // below does the same for the first menu before the timer's is read.
        std::unique_ptr<QMenu> menu(view->BuildTargetMenuForTrigger(*trigger));
        EXPECT_EQ(menu->title(), QStringLiteral("Target"));
        EXPECT_EQ(MenuWords(menu.get()).toStdString(), c.target) << c.fn;
        // An item's data is the target number stored in the record, not its place: Submaster is 2
        // but stands fifth. Reordering the menu must leave these numbers alone.
        EXPECT_EQ(Item(menu.get(), 2)->text(), QStringLiteral("Submaster"));
        menu.reset(view->BuildTargetMenuForTimer(*MakeTimer({ c.fn })));
        EXPECT_EQ(MenuWords(menu.get()).toStdString(), c.target) << c.fn;
    }
    // The row's own target menu, and the indicator menu by target.
    TriggerRow(MakeTrigger({ 5, 1, "2" }));
    // MenuLabels gives the texts without the enabled state, so Cue and Variable appear here
    // without a mark. Menu 0 is the function, 1 the target and 2 the indicator.
    EXPECT_EQ(MenuLabels(*Nth(MVRulePart::Menu, 1)).join(u','),
              QStringLiteral("Channel,Group,Cue,Preset,Submaster,Variable"));
    EXPECT_EQ(MenuLabels(*Nth(MVRulePart::Menu, 2)).join(u','),
              QStringLiteral("Is Non-Zero,Is Zero,Is At Value,Is Not At Value,Is RGB Value"));
    // The same function on a channel instead of a group: the RGB entry is gone from the indicator
    // menu.
    TriggerRow(MakeTrigger({ 5, 0, "2" }));
    EXPECT_EQ(MenuLabels(*Nth(MVRulePart::Menu, 2)).join(u','),
              QStringLiteral("Is Non-Zero,Is Zero,Is At Value,Is Not At Value"));
    // The function menus: the timer's a part of the definition's.
    EXPECT_EQ(MenuLabels(*Nth(MVRulePart::Menu, 0)).join(u','),
              QStringLiteral("None,-,Turn On,Turn Off,Toggle,Raise,Lower,Raise/Lower,Momentary,Increment,Decrement,"
                             "Adjust,Mimic,-,Perform Dravish,Perform Macro,Switch to Page,-,"
                             "Point to Button Definition,Point to Contact Definition,Point to Shared Control Definition"));
    TimerRow(MakeTimer({ 1 }));
    EXPECT_EQ(MenuLabels(*Nth(MVRulePart::Menu, 0)).join(u','),
              QStringLiteral("None,-,Turn On,Turn Off,Toggle,Increment,Decrement,-,Perform Dravish,Perform Macro,-,"
                             "Point to Button Definition,Point to Contact Definition,Point to Shared Control Definition"));
}

TEST_F(FunctionRowTest, MoreMenusEnableAndCheckByTheRecord)
{
    const QString head = QStringLiteral("Additional Options:~ | ");
    // One action is put into both kinds of record. The trigger's menu starts with the timer's two
    // items and adds the two hold options, which a timer does not offer.
    const struct
    {
        Action action;
        const char *timer;
        const char *trigger;
    } cases[] = {
        { { 1, 0, "1", 0, 0 }, "Add Level… | Add Fade Time…",
          "Add Level… | Add Fade Time… | Add Press/Hold to Record… | Add Press/Hold to Adjust Level…" },
        { { 1, 0, "1", 0, 0x01 | 0x02 | 0x08 }, "Add Level…✓ | Add Fade Time…✓",
          "Add Level…✓ | Add Fade Time…✓ | Add Press/Hold to Record…✓ | Add Press/Hold to Adjust Level…" },
        // A cue takes no level: no check either; record yes, adjust no.
        { { 1, 3, "1", 0, 0x01 | 0x10 }, "Add Level…~ | Add Fade Time…",
          "Add Level…~ | Add Fade Time… | Add Press/Hold to Record… | Add Press/Hold to Adjust Level…✓~" },
        // A variable takes no fade, but its check stays.
        { { 2, 5, "1", 0, 0x01 | 0x02 }, "Add Level…~ | Add Fade Time…✓~",
          "Add Level…~ | Add Fade Time…✓~ | Add Press/Hold to Record…~ | Add Press/Hold to Adjust Level…~" },
        { { 11, 0, "1", 0, 0x02 }, "Add Level…~ | Add Fade Time…✓~",
          "Add Level…~ | Add Fade Time…✓~ | Add Press/Hold to Record…~ | Add Press/Hold to Adjust Level…~" },
    };
    for (const auto &c : cases) {
        std::unique_ptr<QMenu> menu(view->BuildMoreMenuForTimer(*MakeTimer(c.action)));
        EXPECT_EQ(menu->title(), QStringLiteral("More"));
        EXPECT_EQ(MenuWords(menu.get()), head + QString::fromUtf8(c.timer)) << c.timer;
        menu.reset(view->BuildMoreMenuForTrigger(*MakeTrigger(c.action)));
        EXPECT_EQ(MenuWords(menu.get()), head + QString::fromUtf8(c.trigger)) << c.trigger;
    }
    std::unique_ptr<QMenu> menu(view->BuildMoreMenuForTimer(*MakeTimer({ 1 })));
    // MenuWords trims the texts, so the indent of the options needs a check of its own. Action 0
    // is the heading.
    EXPECT_TRUE(menu->actions().at(1)->text().startsWith(QStringLiteral("    Add")));
}

// Level and fade options through the timer's More button, on the slot shown;
// pending edits of the row survive a choice.
TEST_F(FunctionRowTest, TimerMoreChoicesAndTheFadeRemoveButton)
{
    view->resIndex = 1;
    const auto timer = MakeTimer({ 1, 0, "12", 100, 0 }, 1);
    TimerRow(timer);
    // Index 2 of the phrase is the number and index 3 the level. The edit is made in the phrase
    // before the menu opens, and the choice below must not rebuild the row from the old 12.
    view->ChangeData(Nth(MVRulePart::TextField)->phrase, 2, QStringLiteral("14"), false);
    ChooseMore(0x01);
    // Adding a level starts it at full, in place of the stored 100.
    EXPECT_EQ(timer->value[1], 255);
    EXPECT_EQ(timer->optionFlags[1], 0x01);
    EXPECT_EQ(Words().toStdString(), std::string("[Turn On] [Channel] {14} @ {100} in Playback {1} <more>"));
    view->ChangeData(Nth(MVRulePart::TextField)->phrase, 3, QStringLiteral("40"), false);
    ChooseMore(0x01);
    EXPECT_EQ(timer->optionFlags[1], 0);
    // The 40 entered above reached the record before the option went: 40 * 255 / 100 = 102.
    EXPECT_EQ(timer->value[1], 102) << "clearing the option keeps the level";
    ChooseMore(0x02);
    // Choosing the option sets both times to 1 s, over the 2 s from MakeTimer.
    EXPECT_EQ(timer->fadeUpTime[1], 1.0f);
    EXPECT_EQ(timer->fadeDownTime[1], 1.0f);
    EXPECT_EQ(Words().toStdString(), std::string("[Turn On] [Channel] {14} in Playback {1} <more> | _ Fade Time of {1} seconds <remove>"));
    EXPECT_EQ(view->height(), 70);
    ChooseMore(0); // dismissed: nothing changes but the report
    EXPECT_EQ(timer->optionFlags[1], 0x02);
    EXPECT_EQ(timer->optionFlags[0], 0) << "the other slot is not touched";

    QSignalSpy changed(view, &MVRuleView::UserChanged);
    ClickRowButton(1);
    // A remove button reports at once and exactly once; there is no menu to wait for as in
    // ChooseMore.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(timer->optionFlags[1], 0);
    EXPECT_EQ(view->height(), 44);
}

TEST_F(FunctionRowTest, TriggerMoreChoicesAndTheRemoveButtons)
{
    const auto trigger = MakeTrigger({ 1, 0, "12", 100, 0 });
    // Zero lets the choice below show that it fills in a hold time.
    trigger->recordHoldTime = 0;
    TriggerRow(trigger);
    ChooseMore(0x08);
    // The mask 0x18 covers both hold bits, so the check also fails if the adjust bit were set
    // beside the record bit.
    EXPECT_EQ(trigger->optionFlags & 0x18, 0x08);
    EXPECT_EQ(trigger->recordHoldTime, 3) << "a hold time of 0 becomes 3 s";
    ChooseMore(0x10);
    EXPECT_EQ(trigger->optionFlags & 0x18, 0x10) << "record and adjust exclude each other";
    trigger->recordHoldTime = 5;
    // The time was changed in the record directly, so the record is set again to bring the 5 into
    // the row. Otherwise the row would still hold the 3 from the first choice.
    view->setTrigger(trigger);
    ChooseMore(0x08);
    EXPECT_EQ(trigger->optionFlags & 0x18, 0x08);
    EXPECT_EQ(trigger->recordHoldTime, 5) << "a stored hold time stays";
    ChooseMore(0x01);
    EXPECT_EQ(trigger->value, 255);
    ChooseMore(0x02);
    EXPECT_EQ(trigger->fadeUpTime, 1.0f);
    EXPECT_EQ(Words().toStdString(), std::string("[Turn On] [Channel] {12} @ {100} in Playback {1} <more> | _ Indicator turns on when "
                                      "Channel [Is Non-Zero] | _ Fade Time of {1} seconds <remove> | _ Records Level "
                                      "when held for {5} seconds <remove>"));
    EXPECT_EQ(view->height(), 122);
    ChooseMore(0x01);
    EXPECT_EQ(trigger->value, 255) << "the level stays after its option goes";
    EXPECT_EQ(trigger->optionFlags & 0x01, 0);

    // The remove buttons of the fade (5) and hold (7) lines.
    ClickRowButton(2);
    // The hold line goes first while its button is still number 2. With the fade line removed
    // before it, the hold button would move up to 1.
    EXPECT_EQ(trigger->optionFlags & 0x18, 0);
    EXPECT_EQ(Words().toStdString(), std::string("[Turn On] [Channel] {12} in Playback {1} <more> | _ Indicator turns on when "
                                      "Channel [Is Non-Zero] | _ Fade Time of {1} seconds <remove>"));
    ClickRowButton(1);
    // 0x1A is the fade bit together with both hold bits. The height stays at 70 and not 44 because
    // the indicator line cannot be removed.
    EXPECT_EQ(trigger->optionFlags & 0x1A, 0);
    EXPECT_EQ(view->height(), 70);
}

// A record read from its stored text, edited in the row, stored and read again.
TEST_F(FunctionRowTest, RecordsFromTheRecordLayerEditedAndReadBack)
{
    TimerResource stored;
    stored.fn = { 1, 0 };
    stored.param1[0] = "12";
    stored.value[0] = 128;
    stored.optionFlags[0] = 0x03;
    stored.fadeUpTime[0] = 2;
    stored.fadeDownTime[0] = 2;
    auto timer = std::make_shared<TimerResource>();
    // The record passes through its text form, so the row works on what storage gives back and not
    // on the fields set above.
    timer->setStringValue(stored.StringValue());
    TimerRow(timer);
    // The fields are number, level, playback and fade time, so the fade is 3. The typed text
    // replaces the old value: the result is 1.5, not 21.5.
    Click(*Nth(MVRulePart::TextField, 3));
    QTest::keyClicks(view, QStringLiteral("1.5"));
    TimerResource read;
    read.setStringValue(view->timer()->StringValue());
    EXPECT_EQ(read.fadeUpTime[0], 1.5f);
    // The row shows 128 as 50, and 50 percent of 255 is 127.5, so an edit elsewhere in the row
    // must still lead back to exactly 128.
    EXPECT_EQ(read.value[0], 128) << "the untouched level stays";
    EXPECT_EQ(read.param1[0], QStringLiteral("12"));
    EXPECT_EQ(read.optionFlags[0], 0x03);

    TriggerResource definition;
    definition.fn = 1;
    definition.target = 3;
    definition.param1 = "250";
    definition.optionFlags = 0x08;
    definition.recordHoldTime = 4;
    auto trigger = std::make_shared<TriggerResource>();
    trigger->setStringValue(definition.StringValue());
    TriggerRow(trigger);
    Click(*Nth(MVRulePart::TextField, 0));
    QTest::keyClicks(view, QStringLiteral("1.15"));
    // Without a level or fade option the fields are cue number, playback and hold time, which
    // makes the hold time 2.
    Click(*Nth(MVRulePart::TextField, 2));
    QTest::keyClicks(view, QStringLiteral("6"));
    TriggerResource again;
    again.setStringValue(view->trigger()->StringValue());
    // The cue number typed as 1.15 is stored in hundredths.
    EXPECT_EQ(again.param1, QStringLiteral("115"));
    EXPECT_EQ(again.recordHoldTime, 6);
    // The definition was stored with 0x08 alone, and 0x04 is set as well by the time it is read
    // back. Comparisons of the whole flags have to count on that bit; the masks in the test of the
    // remove buttons leave it out.
    EXPECT_EQ(again.optionFlags, 0x08 | 0x04);
}

// A function or target chosen in the row reaches the record before the row
// is built again, so the row shows what the record now holds.
TEST_F(FunctionRowTest, TheRowFollowsTheChosenFunctionAndTarget)
{
    view->resIndex = 1;
    const auto timer = MakeTimer({ 1, 0, "12", 128, 0x01 }, 1);
    TimerRow(timer);
    Choose(*Nth(MVRulePart::Menu, 0), QStringLiteral("Perform Dravish"));
    EXPECT_EQ(timer->fn[1], 51);
    // The new function starts without a script; the number 12 is not taken over as its text.
    EXPECT_EQ(Words().toStdString(), "[Perform Dravish] (None)");
    Choose(*Nth(MVRulePart::Menu, 0), QStringLiteral("Increment"));
    // Going back to a function with a target does not restore the earlier row: the number is 1
    // again and the level option is gone, so no "by" follows.
    EXPECT_EQ(Words().toStdString(), "[Increment] [Channel] {1} in Playback {1} <more>");

    const auto trigger = MakeTrigger({ 1, 0, "12", 128, 0x01 });
    TriggerRow(trigger);
    Choose(*Nth(MVRulePart::Menu, 1), QStringLiteral("Cue"));
    EXPECT_EQ(trigger->target, 3);
    // The number stays 12 as displayed, although a cue is stored in hundredths, and the level
    // disappears because a cue takes none.
    EXPECT_EQ(Words().toStdString(),
              "[Turn On] [Cue] {12} in Playback {1} <more> | _ Indicator turns on when Cue [Is Non-Zero]");
    Choose(*Nth(MVRulePart::Menu, 1), QStringLiteral("Group"));
    EXPECT_EQ(MenuLabels(*Nth(MVRulePart::Menu, 2)).last(), QStringLiteral("Is RGB Value"));
}

// A phrase shorter than its row (a failure while building): the parts built
// so far stay and "*ERROR*" ends the row in bold alert colour.
TEST_F(FunctionRowTest, AShortPhraseEndsTheRowInError)
{
    TimerRow(MakeTimer({ 1, 0, "12", 128, 0x01 }));
    // The parts of a row share one phrase, so shortening it through the first menu affects all of
    // them. Three entries leave function, target and number; the level at index 3 is missing, and
    // the row breaks off right after "@".
    Nth(MVRulePart::Menu, 0)->phrase->param.resize(3);
    // Builds the parts again from the shortened phrase. Setting the timer again would not do, as
    // the row would then come from the intact record.
    view->LayoutParts();
    EXPECT_EQ(Words().toStdString(), "[Turn On] [Channel] {12} @ *ERROR*");
    EXPECT_EQ(view->parts().last()->variation, MVRulePart::Bold | MVRulePart::Red);

    TriggerRow(MakeTrigger({ 1, 0, "12", 128, 0 }));
    // Four entries still include the level, which this row does not show, so it gets as far as the
    // playback number at index 4.
    Nth(MVRulePart::Menu, 0)->phrase->param.resize(4);
    view->LayoutParts();
    EXPECT_EQ(Words().toStdString(), "[Turn On] [Channel] {12} in Playback *ERROR*");
}
