/*
 * Translates between the fields of a TimerResource and the rows a user picks for its kind, times
 * and days. The Choose functions write a picked row into the timer and return false for an unknown
 * one, while KindOf and the Row functions find the row that matches a timer. The hints carry
 * values that the timer's shared fields cannot hold at the same time, so that switching to another
 * row can bring back a fitting number.
 */
#include "editors/schedule/ScheduleChoices.h"

#include "show/records/TimerResource.h"

#include <cmath>

namespace ScheduleChoices {

namespace {

constexpr quint16 kAnyMonth = 0xFFFF;
constexpr quint32 kAnyDayOrYear = 0xFFFFFFFF;

// An offset of the hint's size on the chosen side; a quarter hour when the
// hint holds none, since 0 is the plain sunset or sunrise row.
qint64 SignedOffset(qint64 hint, bool after)
{
    // Only the size of the hint counts: -1200 gives 1200 for after and -1200 for before.
    qint64 magnitude = qint64(std::fabs(double(hint)));
    if (magnitude == 0)
        magnitude = 900;
    return after ? magnitude : -magnitude;
}

// The inverse of the tag arithmetic in ChooseOnTime and ChooseOffTime: plain row, then after, then
// before. An offset of -1800 with plain row 2 gives row 4.
qint64 SunRow(qint64 offset, qint64 plainRow)
{
    if (offset > 0)
        return plainRow + 1;
    if (offset < 0)
        return plainRow + 2;
    return plainRow;
}

// Type 0 would make KindOf report a single action again, so the other kinds fall back to type 1.
qint64 OffTypeFromHint(const TimeHints &hints)
{
    return hints.offType == 0 ? 1 : hints.offType;
}

} // namespace

qint64 KindOf(const TimerResource &timer)
{
    // This test comes first, so a timer without an off type is a single action whatever its
    // repeatSeconds holds.
    if (timer.offType == 0)
        return kSingleAction;
    if (timer.repeatSeconds > 0)
        return kRepeatingAction;
    if (timer.repeatSeconds == -1)
        return kHourlySchedule;
    return kOnOffTimer;
}

// The one time field is a clock time or an offset depending on the type, so it is filed under the
// matching hint and the other hints keep their defaults.
TimeHints TimeHints::From(const TimerResource &timer)
{
    TimeHints hints;
    if (timer.timerType == 0)
        hints.onTime = timer.time;
    else
        hints.onOffset = timer.time;
    if (timer.offType == 1)
        hints.offTime = timer.offTime;
    else if (timer.offType == 2)
        hints.offDuration = timer.offTime;
    else if (timer.offType == 3 || timer.offType == 4)
        hints.offOffset = timer.offTime;
    hints.offType = timer.offType;
    return hints;
}

bool ChooseKind(TimerResource &timer, qint64 kind, const TimeHints &hints)
{
    switch (kind) {
    case kSingleAction:
        timer.offType = 0;
        timer.offTime = 0;
        timer.repeatSeconds = 0;
        return true;
    case kOnOffTimer:
        timer.offType = OffTypeFromHint(hints);
        timer.repeatSeconds = 0;
        return true;
    case kRepeatingAction:
        timer.offType = OffTypeFromHint(hints);
        // A positive interval is kept. Coming from an hourly schedule, the -1 is replaced by 15,
        // as KindOf would otherwise still see the hourly kind.
        if (timer.repeatSeconds <= 0)
            timer.repeatSeconds = 15;
        return true;
    case kHourlySchedule:
        timer.offType = OffTypeFromHint(hints);
        timer.repeatSeconds = -1;
        return true;
    default:
        return false;
    }
}

bool ChooseOnTime(TimerResource &timer, qint64 tag, const TimeHints &hints)
{
    switch (tag) {
    case 0:
        timer.timerType = 0;
        timer.time = hints.onTime;
        return true;
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 8: {
        // Tags 2 to 4 belong to timerType 1 and 6 to 8 to timerType 2. Tag 8 with a hint of 1800
        // stores -1800, which OnTimeRow turns back into 8.
        const qint64 plain = tag < 6 ? 2 : 6;
        timer.timerType = tag < 6 ? 1 : 2;
        timer.time = tag == plain ? 0 : SignedOffset(hints.onOffset, tag == plain + 1);
        return true;
    }
    default:
        return false;
    }
}

bool ChooseOffTime(TimerResource &timer, qint64 tag, TimeHints &hints)
{
    bool written = true;
    switch (tag) {
    case 0:
        timer.offType = 1;
        timer.offTime = hints.offTime;
        break;
    case 1:
        timer.offType = 2;
        timer.offTime = hints.offDuration;
        break;
    case 3:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9: {
        // The off rows are numbered one higher than the on rows, with plain rows 3 and 7. Tag 8 is
        // thus the after row here, but the before row in ChooseOnTime.
        const qint64 plain = tag < 7 ? 3 : 7;
        timer.offType = tag < 7 ? 3 : 4;
        timer.offTime = tag == plain ? 0 : SignedOffset(hints.offOffset, tag == plain + 1);
        break;
    }
    default:
        written = false;
        break;
    }
    // Remembering the type lets ChooseKind restore it after a spell as a single action, provided
    // the caller passes the same hints. An unknown tag records the type the timer already has.
    hints.offType = timer.offType;
    return written;
}

qint64 OnTimeRow(const TimerResource &timer)
{
    switch (timer.timerType) {
    case 0:
        return 0;
    case 1:
        return SunRow(timer.time, 2);
    case 2:
        return SunRow(timer.time, 6);
    default:
        // No row matches an unknown type; offType 0 likewise gives -1 in OffTimeRow.
        return -1;
    }
}

qint64 OffTimeRow(const TimerResource &timer)
{
    switch (timer.offType) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 3:
        return SunRow(timer.offTime, 3);
    case 4:
        return SunRow(timer.offTime, 7);
    default:
        return -1;
    }
}

// The day1 fields go to different hints for dayType 1 and 2, so values of one type are not offered
// as values of the other. The weekdays are shared by both, and any other type leaves the defaults.
DayHints DayHints::From(const TimerResource &timer)
{
    DayHints hints;
    if (timer.dayType == 1) {
        hints.day1Month = timer.day1_months;
        hints.day1Day = timer.day1_days;
        hints.day1Year = timer.day1_year;
        hints.day2Month = timer.day2_months;
        hints.day2Day = timer.day2_days;
        hints.day2Year = timer.day2_year;
        hints.weekdays = WeekdaysValue(timer.day1_dotw, timer.day1_weeks);
    } else if (timer.dayType == 2) {
        hints.weekdays = WeekdaysValue(timer.day1_dotw, timer.day1_weeks);
        hints.months = timer.day1_months;
        hints.days = timer.day1_days;
        hints.years = timer.day1_year;
    }
    return hints;
}

bool ChooseDayType(TimerResource &timer, qint64 dayType, const DayHints &hints)
{
    switch (dayType) {
    case 0:
        timer.dayType = 0;
        timer.day1_dotw = timer.day2_dotw = 0;
        timer.day1_weeks = timer.day2_weeks = 0;
        timer.day1_months = timer.day2_months = 0;
        timer.day1_days = timer.day2_days = 0;
        timer.day1_year = timer.day2_year = 0;
        return true;
    case 1:
        timer.dayType = 1;
        SetWeekdays(timer, hints.weekdays);
        timer.day1_months = quint16(hints.day1Month);
        timer.day1_days = quint32(hints.day1Day);
        timer.day1_year = quint32(hints.day1Year);
        // The weekdays are stored with the first day only, so the second day's copy is cleared.
        timer.day2_dotw = 0;
        timer.day2_weeks = 0;
        timer.day2_months = quint16(hints.day2Month);
        timer.day2_days = quint32(hints.day2Day);
        timer.day2_year = quint32(hints.day2Year);
        return true;
    case 2:
        timer.dayType = 2;
        SetWeekdays(timer, hints.weekdays);
        timer.day1_months = quint16(hints.months);
        timer.day1_days = quint32(hints.days);
        timer.day1_year = quint32(hints.years);
        timer.day2_dotw = 0;
        timer.day2_weeks = 0;
        timer.day2_months = 0;
        timer.day2_days = 0;
        timer.day2_year = 0;
        return true;
    default:
        return false;
    }
}

// Compared signed: no row id is negative, and -1 (no row) stores as the blank row.
quint16 MonthField(qint64 row)
{
    // Rows 0 to 11 are stored as they are, and from 12 on the field becomes the any value. A
    // stored -1 wraps to the same 0xFFFF, which MonthRow reads as kAnyRow.
    return row < 12 ? quint16(row) : kAnyMonth;
}

quint32 DayField(qint64 row)
{
    return row < 31 ? quint32(row) : kAnyDayOrYear;
}

quint32 YearField(qint64 row)
{
    return row < kAnyRow ? quint32(row) : kAnyDayOrYear;
}

qint64 MonthRow(quint16 field)
{
    return field == kAnyMonth ? kAnyRow : qint64(field);
}

qint64 DayRow(quint32 field)
{
    return field == kAnyDayOrYear ? kAnyRow : qint64(field);
}

qint64 YearRow(quint32 field)
{
    return field == kAnyDayOrYear ? kAnyRow : qint64(field);
}

qint64 WeekdaysValue(quint8 dotw, qint8 weeks)
{
    // The week sits above the low byte and bit 0 of the weekdays is dropped. Week 2 with weekdays
    // 7 gives 512 + 6 = 518; week -1 with 6 gives -250.
    return qint64(weeks) * 256 + (dotw & 254);
}

void SetWeekdays(TimerResource &timer, qint64 value)
{
    // Undoes WeekdaysValue, negative weeks included: -250 ends in the bytes FF 06, which give week
    // -1 and weekdays 6.
    timer.day1_dotw = quint8(value & 254);
    // A logical shift: the week's byte as the value holds it.
    timer.day1_weeks = qint8(quint8((quint64(value) >> 8) & 0xFF));
}

} // namespace ScheduleChoices
