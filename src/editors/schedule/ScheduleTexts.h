// The texts of a timer's time of day, read and written without widgets: a
// clock time on the 12- or 24-hour clock, a duration, and an offset from
// sunset or sunrise in minutes. The time panel shows what these give and
// hands them what the user typed.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace ScheduleTexts {

// The three fields of a clock time or a duration.
struct ClockTexts
{
    QString hour;
    QString minute;
    QString second;
    bool pm = false;
};

// A clock time: two-digit fields on a 24-hour clock; on a 12-hour clock the
// hour 1 to 12 without a leading zero and pm set for the afternoon.
ClockTexts ClockDisplay(qint64 seconds, bool locale24);
// A span: the hours as they are ("25"), minutes and seconds in two digits.
ClockTexts DurationDisplay(qint64 seconds);
// The magnitude of an offset in minutes, at most two decimals ("15", "7.5").
QString OffsetMinutesText(qint64 offsetSeconds);

enum class ClockField { Hour, Minute, Second };

// What one keystroke in a clock field gives.
struct ClockEntry
{
    // Nothing to do: an empty seconds field.
    bool ignored = false;
    // The field's text after entry: the two-digit form where it applies.
    QString text;
    // text differs from what was typed (the caret goes to its end).
    bool reformatted = false;
    // The texts that commit the entry, in the order the field is asked.
    QStringList candidates;
    // The component was taken; otherwise the field keeps its text uncommitted.
    bool accepted = false;
    // The time after the entry; the old component stays when not accepted.
    // Joining clamps (with the system alert) what is still out of range.
    qint64 seconds = 0;
};

// typed into field of a time now at current seconds. A duration has no
// 12-hour form and takes the hours 0 to 24 on a 12-hour clock.
ClockEntry EnterClockField(ClockField field, const QString &typed, qint64 current, bool locale24, bool duration);

// current with its hour moved to the morning (pm false) or the afternoon.
qint64 WithMeridiem(qint64 current, bool pm);

// Minutes typed into an offset field of an offset now at current seconds:
// the new signed offset (the sign stays) and its magnitude for the hint.
// Empty text gives nothing, so nothing changes.
struct OffsetEntry
{
    qint64 offset = 0;
    qint64 magnitude = 0;
};
std::optional<OffsetEntry> EnterOffsetMinutes(const QString &typed, qint64 current);

} // namespace ScheduleTexts
