// What the menus of the timer sub-panels write into a timer, and which row
// shows what a timer holds: the timer's type, the kinds of its on and off
// times, and its day type with the date menus and pattern pickers. The values
// typed for one kind are kept as hints, so that switching a kind back brings
// them again. Plain functions of the record, testable without widgets.
#pragma once

#include <QtGlobal>

class TimerResource;

namespace ScheduleChoices {

// The rows of the type menu; the type is not stored, offType and
// repeatSeconds tell it.
enum TimerKind : qint64 { kSingleAction = 0, kOnOffTimer = 1, kRepeatingAction = 2, kHourlySchedule = 3 };
qint64 KindOf(const TimerResource &timer);

// The values last typed for each kind of on and off time.
struct TimeHints
{
    qint64 onTime = 64800;
    qint64 onOffset = 900;
    qint64 offTime = 75600;
    qint64 offDuration = 60;
    qint64 offOffset = 900;
    qint64 offType = 0;

    // The defaults, then the timer's own values for the kinds it holds.
    static TimeHints From(const TimerResource &timer);
};

// The type menu's row id chosen; false (nothing written) for an unknown id.
bool ChooseKind(TimerResource &timer, qint64 kind, const TimeHints &hints);
// The on-time menu's row tag chosen ("At", "Sunset", "Sunset +", ...).
bool ChooseOnTime(TimerResource &timer, qint64 tag, const TimeHints &hints);
// The off-time menu's row tag chosen; the off kind becomes the hint.
bool ChooseOffTime(TimerResource &timer, qint64 tag, TimeHints &hints);

// The row that shows the timer's on time, or -1 when its kind has none.
qint64 OnTimeRow(const TimerResource &timer);
// The row that shows the timer's off time, or -1 when its kind has none.
qint64 OffTimeRow(const TimerResource &timer);

// The blank row of the date menus: any month, day or year.
constexpr qint64 kAnyRow = 9999;

// The values last chosen for each day type.
struct DayHints
{
    qint64 day1Month = 0;
    qint64 day1Day = 0;
    qint64 day1Year = 0xFFFFFFFF;
    qint64 day2Month = 11;
    qint64 day2Day = 30;
    qint64 day2Year = 0xFFFFFFFF;
    qint64 weekdays = 254;
    qint64 months = 0xFFF0;
    qint64 days = 0xFFFFFFFE;
    qint64 years = 0xFFFFFFFF;

    static DayHints From(const TimerResource &timer);
};

// The day type menu's id chosen: every field of the type from the hints.
bool ChooseDayType(TimerResource &timer, qint64 dayType, const DayHints &hints);

// A date menu's row id as its field holds it (the blank row: any) and back.
quint16 MonthField(qint64 row);
quint32 DayField(qint64 row);
quint32 YearField(qint64 row);
qint64 MonthRow(quint16 field);
qint64 DayRow(quint32 field);
qint64 YearRow(quint32 field);

// The weekday picker's value: the week of the month (signed) × 256 + the
// weekday mask, and back into the two fields.
qint64 WeekdaysValue(quint8 dotw, qint8 weeks);
void SetWeekdays(TimerResource &timer, qint64 value);

} // namespace ScheduleChoices
