/*
 * Checks how choices made in the schedule editor are written into a TimerResource and read back as
 * rows. A test fills a record, takes TimeHints or DayHints from it, applies a choice and compares
 * the fields. The hints keep values that the record loses when its kind changes, so they have to
 * be taken before the choice that overwrites them. A choice with an unknown tag returns false, and
 * the row functions turn the stored fields back into a tag.
 */
#include "editors/schedule/ScheduleChoices.h"

#include "show/records/TimerResource.h"

#include <gtest/gtest.h>

using namespace ScheduleChoices;

namespace {

// Records are not copied: each case makes its own.
std::unique_ptr<TimerResource> Timer(qint64 timerType, qint64 time, qint64 offType, qint64 offTime, qint16 repeat = 0)
{
    auto timer = std::make_unique<TimerResource>();
    timer->timerType = timerType;
    timer->time = time;
    timer->offType = offType;
    timer->offTime = offTime;
    timer->repeatSeconds = repeat;
    return timer;
}

TEST(ScheduleChoices, TheTypeFollowsOffTypeAndRepetition)
{
    // An offType of 0 means a single action even with a repetition of 15. With another offType the
    // repetition decides: positive repeats, -1 is hourly, and 0 or -2 leave an on/off timer.
    EXPECT_EQ(KindOf(*Timer(0, 0, 0, 0)), kSingleAction);
    EXPECT_EQ(KindOf(*Timer(0, 0, 0, 0, 15)), kSingleAction);
    EXPECT_EQ(KindOf(*Timer(0, 0, 1, 0)), kOnOffTimer);
    EXPECT_EQ(KindOf(*Timer(0, 0, 2, 0, 5)), kRepeatingAction);
    EXPECT_EQ(KindOf(*Timer(0, 0, 3, 0, -1)), kHourlySchedule);
    EXPECT_EQ(KindOf(*Timer(0, 0, 4, 0, -2)), kOnOffTimer);
}

TEST(ScheduleChoices, SwitchingTheTypeKeepsOrResetsTheOffTime)
{
    const auto record = Timer(0, 3600, 0, 0);
    TimerResource &timer = *record;
    TimeHints hints = TimeHints::From(timer);
    ASSERT_TRUE(ChooseKind(timer, kOnOffTimer, hints));
    EXPECT_EQ(timer.offType, 1);
    // Only the off kind is filled in. The time stays at the record's 0 and does not take the
    // default from the hints.
    EXPECT_EQ(timer.offTime, 0);
    ASSERT_TRUE(ChooseKind(timer, kRepeatingAction, hints));
    // A repetition of 0 is replaced by 15, but the 40 set next survives choosing the same kind
    // again.
    EXPECT_EQ(timer.repeatSeconds, 15);
    timer.repeatSeconds = 40;
    ASSERT_TRUE(ChooseKind(timer, kRepeatingAction, hints));
    EXPECT_EQ(timer.repeatSeconds, 40);
    ASSERT_TRUE(ChooseKind(timer, kHourlySchedule, hints));
    EXPECT_EQ(timer.repeatSeconds, -1);
    timer.offTime = 77;
    ASSERT_TRUE(ChooseKind(timer, kSingleAction, hints));
    EXPECT_EQ(timer.offType, 0);
    EXPECT_EQ(timer.offTime, 0);
    EXPECT_EQ(timer.repeatSeconds, 0);
    EXPECT_FALSE(ChooseKind(timer, 7, hints));

    // "After" chosen once: back from Single Action the off kind is a duration
    // again, its value the zero that Single Action left.
    ASSERT_TRUE(ChooseKind(timer, kOnOffTimer, hints));
    // This writes offType 2 into the hints as well as the timer. Single Action clears the timer
    // but not the hints, and the last switch takes the 2 from there.
    ASSERT_TRUE(ChooseOffTime(timer, 1, hints));
    ASSERT_TRUE(ChooseKind(timer, kSingleAction, hints));
    ASSERT_TRUE(ChooseKind(timer, kOnOffTimer, hints));
    EXPECT_EQ(timer.offType, 2);
    EXPECT_EQ(timer.offTime, 0);
}

TEST(ScheduleChoices, OnTimeRowsWriteKindAndOffset)
{
    struct Case
    {
        qint64 onOffsetHint;
        qint64 tag;
        qint64 timerType;
        qint64 time;
    };
    // The tag gives the kind and the sign, the hint only the size: -600 with tag 7 becomes 600,
    // and with tag 4 it stays -600. Tags 2 and 6 write 0 whatever the hint. A hint of 0 would make
    // the before and after rows equal to these, so 900 is used instead.
    const Case cases[] = {
        { -600, 7, 2, 600 },   { -600, 0, 0, 64800 }, { -600, 2, 1, 0 },  { -600, 4, 1, -600 },
        { 0, 3, 1, 900 },      { 0, 8, 2, -900 },     { 450, 6, 2, 0 },   { 450, 3, 1, 450 },
    };
    for (const Case &c : cases) {
        const auto record = Timer(1, -600, 0, 0);
    TimerResource &timer = *record;
        TimeHints hints = TimeHints::From(timer);
        hints.onOffset = c.onOffsetHint;
        ASSERT_TRUE(ChooseOnTime(timer, c.tag, hints)) << c.tag;
        EXPECT_EQ(timer.timerType, c.timerType) << c.tag;
        EXPECT_EQ(timer.time, c.time) << c.tag;
        EXPECT_EQ(OnTimeRow(timer), c.tag) << c.tag;
    }
    const auto record = Timer(1, -600, 0, 0);
    TimerResource &timer = *record;
    // Tag 1 is no choice, and a refused choice leaves the timer as it was.
    EXPECT_FALSE(ChooseOnTime(timer, 1, TimeHints()));
    EXPECT_EQ(timer.time, -600);
    EXPECT_EQ(OnTimeRow(*Timer(3, 5, 0, 0)), -1);
}

TEST(ScheduleChoices, OffTimeRowsWriteKindAndRememberIt)
{
    struct Case
    {
        qint64 tag;
        qint64 offType;
        qint64 offTime;
    };
    // The duration row at tag 1 has no counterpart among the on rows, so the later tags are one
    // higher than there. The timer starts without an off time, so the values written are the
    // defaults of the hints: 75600, 60 and 900.
    const Case cases[] = { { 0, 1, 75600 }, { 1, 2, 60 },   { 3, 3, 0 }, { 4, 3, 900 },
                           { 5, 3, -900 },  { 7, 4, 0 },    { 8, 4, 900 }, { 9, 4, -900 } };
    for (const Case &c : cases) {
        const auto record = Timer(0, 0, 0, 0);
    TimerResource &timer = *record;
        TimeHints hints = TimeHints::From(timer);
        ASSERT_TRUE(ChooseOffTime(timer, c.tag, hints)) << c.tag;
        EXPECT_EQ(timer.offType, c.offType) << c.tag;
        EXPECT_EQ(timer.offTime, c.offTime) << c.tag;
        EXPECT_EQ(hints.offType, c.offType) << c.tag;
        EXPECT_EQ(OffTimeRow(timer), c.tag) << c.tag;
    }
    EXPECT_EQ(OffTimeRow(*Timer(0, 0, 0, 0)), -1);
    EXPECT_EQ(OffTimeRow(*Timer(0, 0, 5, 0)), -1);
}

TEST(ScheduleChoices, HintsComeFromTheKindsTheTimerHolds)
{
    // A time is taken as a hint only for the kind it belongs to. The 3600 here is a clock time, so
    // the offset gets its default of 900; below, -300 is an offset and the clock time gets 64800.
    const TimeHints clock = TimeHints::From(*Timer(0, 3600, 1, 7200));
    EXPECT_EQ(clock.onTime, 3600);
    EXPECT_EQ(clock.onOffset, 900);
    EXPECT_EQ(clock.offTime, 7200);
    EXPECT_EQ(clock.offDuration, 60);
    const TimeHints sun = TimeHints::From(*Timer(2, -300, 4, 120));
    EXPECT_EQ(sun.onTime, 64800);
    EXPECT_EQ(sun.onOffset, -300);
    EXPECT_EQ(sun.offTime, 75600);
    EXPECT_EQ(sun.offOffset, 120);
    EXPECT_EQ(sun.offType, 4);
    EXPECT_EQ(TimeHints::From(*Timer(0, 0, 2, 90)).offDuration, 90);
}

void ExpectDays(const TimerResource &t, std::array<qint64, 10> fields)
{
    // Widening to qint64 keeps the sign of each field: an unsigned year with all bits set reads
    // 4294967295, while day1_weeks can read -1.
    const std::array<qint64, 10> actual { t.day1_dotw,   t.day1_weeks,  t.day1_months, t.day1_days,  t.day1_year,
                                          t.day2_dotw,   t.day2_weeks,  t.day2_months, t.day2_days,  t.day2_year };
    EXPECT_EQ(actual, fields);
}

TEST(ScheduleChoices, DayTypesWriteTheirFieldsAndHintsBringThemBack)
{
    TimerResource timer;
    const DayHints fresh = DayHints::From(timer);
    ASSERT_TRUE(ChooseDayType(timer, 1, fresh));
    EXPECT_EQ(timer.dayType, 1);
    // Months and days count from 0, so the default range runs from 0/0 to 11/30, the first to the
    // last day of a year. Both years hold the value for any year.
    ExpectDays(timer, { 254, 0, 0, 0, 4294967295, 0, 0, 11, 30, 4294967295 });
    ASSERT_TRUE(ChooseDayType(timer, 2, fresh));
    ExpectDays(timer, { 254, 0, 65520, 4294967294, 4294967295, 0, 0, 0, 0, 0 });
    ASSERT_TRUE(ChooseDayType(timer, 0, fresh));
    EXPECT_EQ(timer.dayType, 0);
    // Type 0 clears all ten fields, so a range can come back only from hints taken earlier.
    ExpectDays(timer, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 });
    EXPECT_FALSE(ChooseDayType(timer, 3, fresh));

    // A range from the 2nd of March 2020 to the 5th of May, last Fridays.
    timer.dayType = 1;
    timer.day1_months = 2;
    timer.day1_days = 1;
    timer.day1_year = 120;
    timer.day2_months = 4;
    timer.day2_days = 4;
    timer.day2_year = 120;
    timer.day1_dotw = 4;
    timer.day1_weeks = -1;
    const DayHints range = DayHints::From(timer);
    // The week is the multiple of 256 and the weekday mask the rest: -1 * 256 + 4 = -252.
    EXPECT_EQ(range.weekdays, -256 + 4);
    ASSERT_TRUE(ChooseDayType(timer, 0, range));
    ASSERT_TRUE(ChooseDayType(timer, 1, range));
    ExpectDays(timer, { 4, -1, 2, 1, 120, 0, 0, 4, 4, 120 });
    ASSERT_TRUE(ChooseDayType(timer, 2, range));
    // Type 2 takes just the weekdays and the week from the hints; the dates of the range are not
    // used.
    ExpectDays(timer, { 4, -1, 65520, 4294967294, 4294967295, 0, 0, 0, 0, 0 });
}

TEST(ScheduleChoices, DateRowsAndFieldsMapTheBlankRowToAny)
{
    // The blank row and -1 both mean any. The month uses the largest 16-bit value for it, day and
    // year the largest 32-bit one.
    EXPECT_EQ(MonthField(kAnyRow), 65535);
    EXPECT_EQ(MonthField(-1), 65535);
    EXPECT_EQ(MonthField(11), 11);
    EXPECT_EQ(DayField(kAnyRow), 4294967295u);
    EXPECT_EQ(DayField(30), 30u);
    EXPECT_EQ(YearField(kAnyRow), 4294967295u);
    EXPECT_EQ(YearField(-1), 4294967295u);
    EXPECT_EQ(YearField(140), 140u);
    EXPECT_EQ(MonthRow(65535), kAnyRow);
    // Rows other than the any value pass through without a range check.
    EXPECT_EQ(MonthRow(300), 300);
    EXPECT_EQ(DayRow(4294967295u), kAnyRow);
    EXPECT_EQ(YearRow(4294967295u), kAnyRow);
    EXPECT_EQ(YearRow(141), 141);
}

TEST(ScheduleChoices, WeekdayValuesSplitIntoMaskAndWeek)
{
    TimerResource timer;
    // The sum is -1, which splits into week -1 and mask 255, rounding down and not toward zero.
    // The lowest bit of the mask is then dropped, giving 254.
    SetWeekdays(timer, -256 + 255);
    EXPECT_EQ(timer.day1_dotw, 254);
    EXPECT_EQ(timer.day1_weeks, -1);
    SetWeekdays(timer, 3 * 256 + 64);
    EXPECT_EQ(timer.day1_dotw, 64);
    EXPECT_EQ(timer.day1_weeks, 3);
    // Joining drops the lowest bit too, so 255 goes in as 254 and the result is -258.
    EXPECT_EQ(WeekdaysValue(255, -2), -512 + 254);
}

} // namespace
