/*
 * Drives the time sub-panel through its menus, fields, radio buttons and action views, and checks
 * the rows shown, the values written and the reports sent. A timer goes in through show(); edits
 * land in that same shared object, and DataChanged carries it out again with a flag asking for a
 * refresh. Tests that depend on the redisplay call refreshOnChange() first, while the others see
 * the panel without an answering host. The panel also keeps hints, the last values used, which
 * fill in a time when the user switches type. The closing tests measure layout heights and check
 * that clearing leaves the timer alone.
 */
#include "PinnedLocale.h"
#include "RecordingHooks.h"
#include "ScheduleTestSupport.h"

#include "controls/SuperPopupMenu.h"
#include "controls/SuperRadioButton.h"
#include "controls/SuperRadioGroup.h"
#include "controls/SuperTextField.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/help/HelpRegionControl.h"
#include "editors/schedule/TimerPanelTime.h"
#include "pickers/dates/MVHourlyScheduleButton.h"
#include "rules/view/MVRulePart.h"
#include "rules/view/MVRuleView.h"
#include "show/records/TimerResource.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace ScheduleTestSupport;

namespace {

// Holds a shown, cleared panel under a 24-hour locale. The members are built in the order
// declared: the locale is pinned before the panel exists, and the spy comes last because it needs
// the panel.
class TimePanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        panel.resize(580, 307);
        panel.show();
        panel.ClearFields();
    }

    const TimerPanelTime::Controls &c() const { return panel.controls(); }

    void show(const std::shared_ptr<TimerResource> &timer)
    {
        panel.CopyToFields(QVariant::fromValue(ResourcePtr(timer)), false);
        // Leaves the spy empty, so each count below starts after the timer was shown.
        changes.clear();
    }

    // The host's answer to DataChanged: show the timer again.
    void refreshOnChange()
    {
        QObject::connect(&panel, &TimerPanelTime::DataChanged, &panel,
                         [this](const std::shared_ptr<TimerResource> &, bool refresh) {
                             if (refresh)
                                 panel.CopyToFields(QVariant(), true);
                         });
    }

    // Asks whether the widget would be visible inside the panel, whatever the state of the windows
    // above it.
    bool shown(QWidget *w) const { return w->isVisibleTo(&panel); }

    RecordingHooks hooks;
    // A test may pin another locale in its own scope. The panel picks it up the next time a timer
    // is shown.
    PinnedLocale locale { QStringLiteral("en_GB") };
    TimerPanelTime panel;
    QSignalSpy changes { &panel, &TimerPanelTime::DataChanged };
};

// One timer, given by offType and repeatSeconds, with the rows and captions it should produce. The
// five flags are true for an expanded band.
struct Presented
{
    const char *what;
    qint64 offType;
    qint16 repeat;
    // The row of the type menu: 0 single, 1 on/off, 2 repeating, 3 hourly.
    qint64 kind;
    const char *onLabel;
    const char *onTopic;
    const char *offLabel;
    const char *offTopic;
    bool function1, off, repeatRow, schedule, function2;
    // Which action the lower view edits: 1 is the off action, 0 the on action. A timer with a
    // nonzero repeat uses 0, because its upper action band is collapsed.
    qint64 lowerIndex;
};

TEST_F(TimePanel, EachTypeShowsItsRowsLabelsAndTopics)
{
    // The off time and the lower action follow offType != 0. The upper action needs a repeat of 0,
    // the repeat row a positive one and the schedule exactly -1. A repeat of -3 with offType 1
    // therefore counts as on/off in the menu, yet is captioned Start and End and shows neither the
    // repeat row nor the schedule.
    const Presented cases[] = {
        { "single", 0, 0, 0, "Time:", "timer-time1-time", "Off:", "timer-time2-off", true, false, false, false, false, 1 },
        { "on/off", 1, 0, 1, "On:", "timer-time1-on", "Off:", "timer-time2-off", true, true, false, false, true, 1 },
        { "repeating", 1, 15, 2, "Start:", "timer-time1-start", "End:", "timer-time2-end", false, true, true, false, true, 0 },
        { "hourly", 1, -1, 3, "Start:", "timer-time1-start", "End:", "timer-time2-end", false, true, false, true, true, 0 },
        // The topic follows the caption for durations and offsets too.
        { "on/off after", 2, 0, 1, "On:", "timer-time1-on", "Off:", "timer-time2-off", true, true, false, false, true, 1 },
        { "repeat to sunset", 3, 30, 2, "Start:", "timer-time1-start", "End:", "timer-time2-end", false, true, true, false, true, 0 },
        // Unusual mixtures: the groups follow offType and repeatSeconds apart.
        { "single repeating", 0, 15, 0, "Time:", "timer-time1-time", "End:", "timer-time2-end", false, false, true, false, false, 0 },
        { "on/off below -1", 1, -3, 1, "Start:", "timer-time1-start", "End:", "timer-time2-end", false, true, false, false, true, 0 },
    };
    for (const Presented &p : cases) {
        SCOPED_TRACE(p.what);
        auto timer = MakeTimer();
        timer->offType = p.offType;
        timer->offTime = 600;
        timer->repeatSeconds = p.repeat;
        show(timer);
        EXPECT_EQ(c().TypeMenu->itemIndex(), p.kind);
        EXPECT_EQ(c().Time1Label->text(), p.onLabel);
        EXPECT_EQ(c().Time1HelpRegion->uri(), p.onTopic);
        EXPECT_EQ(c().Time2Label->text(), p.offLabel);
        EXPECT_EQ(c().Time2HelpRegion->uri(), p.offTopic);
        EXPECT_EQ(!c().Time1FunctionGroup->isCollapsed(), p.function1);
        EXPECT_EQ(!c().Time2Group->isCollapsed(), p.off);
        EXPECT_EQ(!c().RepeatSecondsGroup->isCollapsed(), p.repeatRow);
        EXPECT_EQ(!c().HourlyScheduleGroup->isCollapsed(), p.schedule);
        EXPECT_EQ(!c().Time2FunctionGroup->isCollapsed(), p.function2);
        EXPECT_EQ(c().Time2FunctionView->resIndex, p.lowerIndex);
        // The field is filled even while its row is collapsed, negative values included.
        EXPECT_EQ(c().RepeatSecondsField->text(), QString::number(p.repeat));
        EXPECT_TRUE(c().TypeMenu->isEnabled());
    }
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(TimePanel, ClockTimesFollowTheLocale)
{
    auto timer = MakeTimer();
    timer->time = 3723;
    timer->offType = 1;
    // 13 * 3600 + 5 * 60 + 9, an afternoon time, so the two locales must show different hours.
    timer->offTime = 47109;
    show(timer);
    EXPECT_EQ(Texts(c().Time1HourField, c().Time1MinuteField, c().Time1SecondField), "01:02:03");
    EXPECT_FALSE(shown(c().Time1RadioBox));
    EXPECT_FALSE(shown(c().Time2RadioBox));
    EXPECT_EQ(Texts(c().Time2HourField, c().Time2MinuteField, c().Time2SecondField), "13:05:09");

    // Covers the fixture's locale for the rest of the test. The texts change only once the timer
    // is shown again.
    PinnedLocale twelve(QStringLiteral("en_US"));
    show(timer);
    EXPECT_EQ(Texts(c().Time1HourField, c().Time1MinuteField, c().Time1SecondField), "1:02:03");
    EXPECT_TRUE(shown(c().Time1RadioBox));
    // 0 is the morning and 1 the afternoon.
    EXPECT_EQ(c().Time1RadioGroup->value(), 0);
    EXPECT_EQ(Texts(c().Time2HourField, c().Time2MinuteField, c().Time2SecondField), "1:05:09");
    EXPECT_EQ(c().Time2RadioGroup->value(), 1);
    EXPECT_TRUE(shown(c().Time2RadioBox));
    EXPECT_FALSE(shown(c().Time2HMSLabel));

    // A duration of 25 hours, in either locale, with "(hh:mm:ss)".
    timer->offType = 2;
    // 25 hours, more than a clock can show, so a wrapped value would be noticed.
    timer->offTime = 90000;
    show(timer);
    EXPECT_EQ(Texts(c().Time2HourField, c().Time2MinuteField, c().Time2SecondField), "25:00:00");
    EXPECT_TRUE(shown(c().Time2HMSLabel));
    EXPECT_FALSE(shown(c().Time2RadioBox));
    EXPECT_EQ(c().Time2Menu->itemIndex(), 1);
}

TEST_F(TimePanel, OffsetsSelectTheirSideAndShowMinutes)
{
    // 7.5 and 1.67 need a known decimal point.
    PinnedLocale cLocale(QStringLiteral("C"));
    struct Case
    {
        qint64 timerType;
        qint64 time;
        qint64 row;
        const char *minutes;
    };
    // The sign of the time picks the row: with timerType 1, 0 selects row 2, a positive offset row
    // 3 and a negative one row 4. A null text means that the offset field is hidden, since a zero
    // offset has no minutes to show.
    const Case cases[] = { { 1, 900, 3, "15" }, { 1, -450, 4, "7.5" }, { 1, 0, 2, nullptr }, { 2, 100, 7, "1.67" } };
    for (const Case &k : cases) {
        auto timer = MakeTimer();
        timer->timerType = k.timerType;
        timer->time = k.time;
        timer->offType = 3;
        // The opposite sign on the off side shows that the two sides are worked out separately.
        timer->offTime = -k.time;
        show(timer);
        SCOPED_TRACE(k.time);
        EXPECT_EQ(c().Time1Menu->itemIndex(), k.row);
        EXPECT_FALSE(shown(c().Time1HourField));
        EXPECT_FALSE(shown(c().Time1RadioBox));
        EXPECT_EQ(shown(c().Time1OffsetField), k.minutes != nullptr);
        EXPECT_EQ(shown(c().Time1OffsetLabel), k.minutes != nullptr);
        if (k.minutes) {
            EXPECT_EQ(c().Time1OffsetField->text(), k.minutes);
        }
        EXPECT_EQ(shown(c().Time2OffsetField), k.time != 0);
        EXPECT_FALSE(shown(c().Time2HourField));
    }

    // Kinds no menu row carries: the fields hide, the menus keep their rows.
    auto odd = MakeTimer();
    odd->timerType = 5;
    odd->offType = 7;
    // Read before the odd timer is shown, as the row left by the last case is the one that must
    // remain.
    const qint64 onRow = c().Time1Menu->itemIndex();
    show(odd);
    EXPECT_EQ(c().Time1Menu->itemIndex(), onRow);
    EXPECT_FALSE(shown(c().Time1HourField));
    // The last case left this field showing, and an unknown offType does not hide it.
    EXPECT_TRUE(shown(c().Time2OffsetField));
    EXPECT_FALSE(shown(c().Time2HourField));
}

TEST_F(TimePanel, NilAndUnreadableTimersShowTheEmptyState)
{
    auto timer = MakeTimer();
    // A repeating timer goes first, so that the captions and expanded bands have to be undone.
    timer->offType = 1;
    timer->repeatSeconds = 15;
    show(timer);
    auto unreadable = MakeTimer();
    unreadable->valid = false;
    // A timer marked invalid and no timer at all must end in the same state.
    for (const std::shared_ptr<TimerResource> &t : { unreadable, std::shared_ptr<TimerResource>() }) {
        show(t);
        EXPECT_FALSE(c().TypeMenu->isEnabled());
        EXPECT_EQ(c().TypeMenu->itemIndex(), 0);
        EXPECT_EQ(c().Time1Label->text(), "Time:");
        EXPECT_EQ(c().Time1HelpRegion->uri(), "timer-time1-time");
        EXPECT_FALSE(c().Time1HourField->isEnabled());
        EXPECT_TRUE(shown(c().Time1HourField));
        EXPECT_EQ(c().Time1HourField->text(), QString());
        EXPECT_FALSE(shown(c().Time1OffsetField));
        // The upper action band stays open, but its view is disabled.
        EXPECT_FALSE(c().Time1FunctionGroup->isCollapsed());
        EXPECT_FALSE(c().Time1FunctionView->isEnabled());
        for (CollapseGroup *g : { c().Time2Group, c().RepeatSecondsGroup, c().HourlyScheduleGroup, c().Time2FunctionGroup })
            EXPECT_TRUE(g->isCollapsed()) << g->objectName().toStdString();
        // The panel does not hold on to an unreadable timer either, so a later edit cannot reach
        // it.
        EXPECT_EQ(panel.timer(), nullptr);
    }
}

TEST_F(TimePanel, TypeSwitchesKeepOrResetTheOffTimeAndReportOnce)
{
    refreshOnChange();
    auto timer = MakeTimer();
    timer->time = 3600;
    show(timer);
    // One choice changes the timer and causes a redisplay, yet is reported once: setting the menus
    // again during the refresh must not count as a choice.
    ChooseTag(c().TypeMenu, 1);
    EXPECT_EQ(timer->offType, 1);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(c().Time2Group->isCollapsed());
    ChooseTag(c().TypeMenu, 2);
    EXPECT_EQ(timer->repeatSeconds, 15);
    EXPECT_FALSE(c().RepeatSecondsGroup->isCollapsed());
    // Turns the off time into a duration, which starts at 60 seconds.
    ChooseTag(c().Time2Menu, 1);
    EXPECT_EQ(timer->offType, 2);
    EXPECT_EQ(timer->offTime, 60);
    ChooseTag(c().TypeMenu, 0);
    EXPECT_EQ(timer->offType, 0);
    EXPECT_EQ(timer->offTime, 0);
    EXPECT_EQ(timer->repeatSeconds, 0);
    // The timer's offType was just set to 0, so the 2 written here is the panel's memory of the
    // last off choice.
    ChooseTag(c().TypeMenu, 3);
    EXPECT_EQ(timer->offType, 2);
    EXPECT_EQ(timer->repeatSeconds, -1);
    EXPECT_FALSE(c().HourlyScheduleGroup->isCollapsed());
    // Four type choices and one choice in the off menu.
    EXPECT_EQ(changes.count(), 5);
    // Each of these changes alters which rows are shown, so each must ask for a refresh.
    for (const QList<QVariant> &change : changes)
        EXPECT_TRUE(change.at(1).toBool());
}

TEST_F(TimePanel, OnAndOffMenusUseTheHints)
{
    refreshOnChange();
    auto timer = MakeTimer();
    timer->timerType = 1;
    timer->time = -600;
    show(timer);
    // The size of the old offset is kept and the sign comes from the row: -600 becomes 600, shown
    // as 10 minutes.
    ChooseTag(c().Time1Menu, 7);
    EXPECT_EQ(timer->timerType, 2);
    EXPECT_EQ(timer->time, 600);
    EXPECT_EQ(c().Time1OffsetField->text(), "10");
    // An offset cannot serve as a clock time, so the panel fills in its remembered one, 18 * 3600
    // = 64800.
    ChooseTag(c().Time1Menu, 0);
    EXPECT_EQ(timer->time, 64800);
    EXPECT_EQ(Texts(c().Time1HourField, c().Time1MinuteField, c().Time1SecondField), "18:00:00");
    // The row without an offset stores 0 and hides the minutes.
    ChooseTag(c().Time1Menu, 2);
    EXPECT_EQ(timer->time, 0);
    EXPECT_FALSE(shown(c().Time1OffsetField));
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(TimePanel, TypedTimesAndOffsetsGoIntoTheTimer)
{
    refreshOnChange();
    auto timer = MakeTimer();
    timer->time = 19 * 3600 + 1800;
    timer->offType = 3;
    timer->offTime = -600;
    show(timer);

    Type(c().Time1HourField, "7");
    EXPECT_EQ(c().Time1HourField->text(), "07");
    // The cursor ends behind the padded text, where the next digit is added and pushes out the
    // oldest.
    EXPECT_EQ(c().Time1HourField->cursorPosition(), 2);
    // Only the hour is replaced: 19:30 becomes 07:30.
    EXPECT_EQ(timer->time, 7 * 3600 + 1800);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(panel.hints().onTime, timer->time);

    // "6" is six minutes; "60" then stays uncommitted.
    Type(c().Time1MinuteField, "60");
    // The first key stored 07:06. The second makes 60, which is out of range, so the stored time
    // stays there while the field keeps what was typed.
    EXPECT_EQ(timer->time, 7 * 3600 + 360);
    EXPECT_TRUE(c().Time1MinuteField->hasUncommittedText());
    EXPECT_EQ(c().Time1MinuteField->text(), "60");
    // Two more reports than before, for two keys.
    EXPECT_EQ(changes.count(), 3);

    // An empty seconds field is ignored, so there is no report.
    Type(c().Time1SecondField, "");
    EXPECT_EQ(changes.count(), 3);

    Type(c().Time2OffsetField, "5");
    // The user types no sign; the offset was negative and stays so. The hint keeps the size alone,
    // 300.
    EXPECT_EQ(timer->offTime, -300);
    EXPECT_EQ(panel.hints().offOffset, 300);
    Type(c().Time2OffsetField, "0");
    EXPECT_EQ(timer->offTime, 0);
    // With the offset at 0 the menu moves to the row that has no before or after.
    EXPECT_EQ(c().Time2Menu->itemIndex(), 3);
    // Taken here so that the check below covers the emptied field alone.
    const int before = changes.count();
    Type(c().Time2OffsetField, "");
    EXPECT_EQ(timer->offTime, 0);
    EXPECT_EQ(changes.count(), before);
}

TEST_F(TimePanel, TwelveHourEntriesAndMeridiem)
{
    PinnedLocale twelve(QStringLiteral("en_US"));
    refreshOnChange();
    auto timer = MakeTimer();
    timer->time = 0;
    timer->offType = 2;
    timer->offTime = 60;
    show(timer);
    // Moves midnight to noon and back; the stored time changes by exactly twelve hours.
    c().Time1RadioPM->click();
    EXPECT_EQ(timer->time, 12 * 3600);
    c().Time1RadioAM->click();
    EXPECT_EQ(timer->time, 0);
    // Neither 0 nor 07 is an hour of the 12-hour clock, so both keys leave the time at midnight.
    Type(c().Time1HourField, "07");
    EXPECT_EQ(timer->time, 0);
    Type(c().Time1HourField, "7");
    EXPECT_EQ(timer->time, 7 * 3600);
    // A 12-hour duration takes 24 hours, stored as 23 with the alert.
    Type(c().Time2HourField, "24");
    // The 60 seconds already in the duration survive the new hour.
    EXPECT_EQ(timer->offTime, 23 * 3600 + 60);
    // The recorder has been counting since the test began, so the refused 07 above made no sound.
    EXPECT_EQ(hooks.beeps, 1);
    EXPECT_EQ(panel.hints().offDuration, timer->offTime);
}

TEST_F(TimePanel, RepeatScheduleAndActionRows)
{
    auto timer = MakeTimer();
    timer->offType = 1;
    timer->repeatSeconds = 15;
    show(timer);
    Type(c().RepeatSecondsField, "40");
    EXPECT_EQ(timer->repeatSeconds, 40);
    // A repeat of 0 would mean a timer that does not repeat, so the smallest value taken is 1, and
    // the field is corrected to match.
    Type(c().RepeatSecondsField, "0");
    EXPECT_EQ(c().RepeatSecondsField->text(), "1");
    EXPECT_EQ(timer->repeatSeconds, 1);

    // Setting the schedule is followed by the signal a user's change would send; the handler then
    // reads the button's list into the timer.
    c().HourlyScheduleButton->setSchedule({ 15 * 60, 45 * 60 });
    emit c().HourlyScheduleButton->UserChanged();
    EXPECT_EQ(timer->hourlySchedule, (QList<qint16> { 15 * 60, 45 * 60 }));
    // An empty list is a valid choice and replaces the earlier entries.
    c().HourlyScheduleButton->setSchedule({});
    emit c().HourlyScheduleButton->UserChanged();
    EXPECT_TRUE(timer->hourlySchedule.isEmpty());

    // The action views edit this very timer and pass their own flag on.
    changes.clear();
    // False here, whereas the type choices report true, so the flag must be passed through and not
    // fixed by the panel.
    emit c().Time2FunctionView->UserChanged(false);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<std::shared_ptr<TimerResource>>(), timer);
    EXPECT_FALSE(changes.at(0).at(1).toBool());
    EXPECT_EQ(c().Time2FunctionView->timer(), timer);

    bool asked = false;
    // Installed after the panel has built its views. The call below reaches it only if the view
    // goes through the panel's handlers at the time of the call.
    panel.handlers.TestScript = [&](const QString &script) {
        asked = script == "Playback 1; Go";
        return true;
    };
    EXPECT_TRUE(c().Time1FunctionView->TestScriptHandler(QStringLiteral("Playback 1; Go")));
    EXPECT_TRUE(asked);
}

TEST_F(TimePanel, AnActionChosenInTheRuleViewGoesIntoTheTimer)
{
    auto timer = MakeTimer();
    timer->offType = 1;
    // Both actions start alike, so the final values show which of the two was edited.
    timer->fn = { 1, 1 };
    timer->target = { 3, 3 };
    timer->param1 = { QStringLiteral("100"), QStringLiteral("200") };
    show(timer);
    MVRuleView *view = c().Time2FunctionView;
    // Renders the view at once, before its parts and their positions are read.
    view->grab();
    MVRulePart::Ptr function;
    // The first menu part is the one that chooses the action's function.
    for (const MVRulePart::Ptr &part : view->parts()) {
        if (part->type == MVRulePart::Menu) {
            function = part;
            break;
        }
    }
    ASSERT_TRUE(function);
    const QPoint centre(int(function->x + function->width / 2), int(function->y + function->height / 2));
    // Only the press: the menu opens on it, and the release follows once the choice is made.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, centre);
    // A popup is a window of its own, so it is looked up through the application and not among the
    // view's children.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu) << "no menu popped up";
    QAction *turnOff = nullptr;
    for (QAction *action : menu->actions())
        if (action->text() == "Turn Off")
            turnOff = action;
    ASSERT_TRUE(turnOff);
    // Triggers the entry directly, which does not close the popup, hence the close() after it.
    turnOff->trigger();
    menu->close();
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, centre);
    // The off action (the lower view's, on an on/off timer) changed; the on action did not.
    EXPECT_EQ(timer->fn[1], 2);
    EXPECT_EQ(timer->fn[0], 1);
    // At least one report is needed before last() may be called on the list.
    ASSERT_GE(changes.count(), 1);
    EXPECT_EQ(changes.last().at(0).value<std::shared_ptr<TimerResource>>(), timer);
}

TEST_F(TimePanel, AGrowingActionViewGrowsThePanel)
{
    auto timer = MakeTimer();
    timer->offType = 1;
    show(timer);
    // Layout requests are posted events. Delivering them now settles the heights before they are
    // measured.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int panelBefore = panel.sizeHint().height();
    const int viewBefore = c().Time2FunctionView->height();
    // Index 1 belongs to the off action, which the lower view shows for an on/off timer. The
    // changed flag gives that view more to display.
    timer->optionFlags[1] = 2;
    panel.CopyToFields(QVariant(), true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int grown = c().Time2FunctionView->height() - viewBefore;
    // Without real growth the comparison below would hold even if the panel ignored the view.
    ASSERT_GT(grown, 0);
    // The panel must ask for exactly the added height, or the rows below would be squeezed or
    // leave a gap.
    EXPECT_EQ(panel.sizeHint().height() - panelBefore, grown);
}

TEST_F(TimePanel, EachBandChangesThePanelsHeightByItsOwn)
{
    // An on/off timer shows every band but the repeat and schedule rows; all are expanded here.
    auto timer = MakeTimer();
    timer->offType = 1;
    show(timer);
    CollapseGroup *const groups[] = { c().Time1FunctionGroup, c().Time2Group, c().RepeatSecondsGroup,
                                      c().HourlyScheduleGroup, c().Time2FunctionGroup };
    // Expanding them all by hand gives one common height to compare with, including the two bands
    // this timer keeps collapsed.
    for (CollapseGroup *group : groups)
        group->Collapse(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int expanded = panel.sizeHint().height();
    for (CollapseGroup *group : groups) {
        // What the band asks of the panel's layout.
        const int band = group->sizeHint().height();
        ASSERT_GT(band, 0) << group->objectName().toStdString();
        // The band's height was read just before, while it was still expanded.
        group->Collapse(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_EQ(panel.sizeHint().height(), expanded - band) << group->objectName().toStdString();
        // Created after the first collapse, so that it sees only the repeated one.
        QSignalSpy heights(group, &CollapseGroup::HeightChanged);
        group->Collapse(true);
        EXPECT_EQ(heights.count(), 0) << "collapsing a collapsed band changes nothing";
        // Restores the common height, so each band is measured with the others expanded.
        group->Collapse(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_EQ(panel.sizeHint().height(), expanded) << group->objectName().toStdString();
    }
}

// If the panel still held the timer while its menus went back to their first rows, the reset could
// be written into it.
TEST_F(TimePanel, ClearingLetsGoOfTheTimerBeforeResettingTheMenus)
{
    auto timer = MakeTimer();
    timer->offType = 1;
    // Together with the fields below, gives values that differ from the cleared panel's defaults,
    // so a stray write would show.
    timer->repeatSeconds = -1;
    timer->timerType = 2;
    timer->time = 300;
    show(timer);
    panel.ClearFields();
    EXPECT_EQ(timer->offType, 1);
    EXPECT_EQ(timer->repeatSeconds, -1);
    EXPECT_EQ(timer->timerType, 2);
    EXPECT_EQ(changes.count(), 0);
    // A choice that reaches a handler now writes nothing.
    emit c().TypeMenu->UserChanged();
    // Typing takes a different path into the panel than the menu signal, and it too must find no
    // timer to change.
    Type(c().Time1HourField, "5");
    EXPECT_EQ(timer->timerType, 2);
    EXPECT_EQ(changes.count(), 0);
}

} // namespace
