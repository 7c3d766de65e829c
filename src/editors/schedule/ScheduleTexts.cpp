/*
 * Turns seconds into the texts of clock, duration and offset fields, and typed text back into
 * seconds. An edit of a clock time splits the current time into hours, minutes and seconds,
 * replaces one component and joins them again, so the other components survive. The functions keep
 * no state: the caller passes the current value in and stores the result.
 */
#include "editors/schedule/ScheduleTexts.h"

#include "common/text/LocaleFormat.h"
#include "common/text/StringConversions.h"
#include "common/time/TimeUtilities.h"

#include <cmath>

namespace ScheduleTexts {

namespace {

// The number a field of digits holds; empty reads 0, and a number too long
// for 64 bits reads -1, which no range takes.
qint64 DigitsValue(const QString &text)
{
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : -1;
}

QString TwoDigits(qint64 value)
{
    return LocaleFormat::Pattern(value, 2);
}

} // namespace

ClockTexts ClockDisplay(qint64 seconds, bool locale24)
{
    qint64 hours = 0;
    qint64 minutes = 0;
    qint64 rest = 0;
    TimeUtilities::ConvertSecondsToHMS(seconds, hours, minutes, rest);
    ClockTexts texts;
    texts.minute = TwoDigits(minutes);
    texts.second = TwoDigits(rest);
    if (locale24) {
        texts.hour = TwoDigits(hours);
    } else {
        // Rewrites hours in place and sets pm: 64800 seconds are 18 hours, shown as "6", "00",
        // "00" with pm true.
        TimeUtilities::Convert24Hto12H(hours, texts.pm);
        texts.hour = QString::number(hours);
    }
    return texts;
}

ClockTexts DurationDisplay(qint64 seconds)
{
    qint64 hours = 0;
    qint64 minutes = 0;
    qint64 rest = 0;
    TimeUtilities::ConvertSecondsToHMS(seconds, hours, minutes, rest);
    return { QString::number(hours), TwoDigits(minutes), TwoDigits(rest), false };
}

// The sign is dropped, so -450 and 450 both read "7.5"; whether the offset lies before or after
// must be shown elsewhere.
QString OffsetMinutesText(qint64 offsetSeconds)
{
    return StringConversions::FloatString(std::fabs(double(offsetSeconds)) / 60.0, 2, false);
}

ClockEntry EnterClockField(ClockField field, const QString &typed, qint64 current, bool locale24, bool duration)
{
    ClockEntry entry;
    entry.text = typed;
    entry.seconds = current;
    // Only the seconds field may be left empty without effect. An empty minute is padded to "00"
    // and taken as zero, and an empty 12-hour hour matches no candidate and is not accepted.
    if (field == ClockField::Second && typed.isEmpty()) {
        entry.ignored = true;
        return entry;
    }
    qint64 hours = 0;
    qint64 minutes = 0;
    qint64 seconds = 0;
    TimeUtilities::ConvertSecondsToHMS(current, hours, minutes, seconds);
    if (field == ClockField::Hour && !locale24) {
        // The 12-hour hour: no two-digit form, and only its plain decimal text commits.
        bool pm = false;
        // The half of the day is kept aside and put back below, so typing 4 at 15:30 gives 16:30,
        // not 04:30. A duration has no halves and skips both steps.
        if (!duration)
            TimeUtilities::Convert24Hto12H(hours, pm);
        qint64 value = DigitsValue(typed);
        const qint64 low = duration ? 0 : 1;
        const qint64 high = duration ? 24 : 12;
        if (value < low || value > high)
            value = -1;
        entry.candidates = { QString::number(value) };
        // Comparing texts, not numbers, refuses a leading zero: "07" reads 7, whose candidate is
        // "7". A typed 13 becomes -1 and does not match either.
        entry.accepted = typed == entry.candidates.first();
        if (entry.accepted)
            hours = value;
        if (!duration)
            TimeUtilities::Convert12Hto24H(hours, pm);
    } else {
        if (typed.length() != 2) {
            // The last two characters win: "7" becomes "07", and a third digit pushes the first
            // one out, so "123" becomes "23".
            entry.text = (QStringLiteral("00") + typed).right(2);
            entry.reformatted = true;
        }
        qint64 value = DigitsValue(entry.text);
        const qint64 high = field == ClockField::Hour ? 23 : 59;
        if (value < 0 || value > high)
            value = -1;
        // Both forms are needed for a two-digit text: "07" matches the second candidate, "45" the
        // first. A minute of 72 gives -1 and matches neither.
        entry.candidates = { QString::number(value), QStringLiteral("0") + QString::number(value) };
        entry.accepted = entry.candidates.contains(entry.text);
        if (entry.accepted) {
            if (field == ClockField::Hour)
                hours = value;
            else if (field == ClockField::Minute)
                minutes = value;
            else
                seconds = value;
        }
    }
    TimeUtilities::ConvertHMSToSeconds(entry.seconds, hours, minutes, seconds);
    return entry;
}

// The old half is read only to get the 12-hour hour, which is then joined with the half asked for:
// 15:30 (55800) with pm false gives 03:30 (12600). Asking for the half it is already in changes
// nothing.
qint64 WithMeridiem(qint64 current, bool pm)
{
    qint64 hours = 0;
    qint64 minutes = 0;
    qint64 seconds = 0;
    TimeUtilities::ConvertSecondsToHMS(current, hours, minutes, seconds);
    bool wasPM = false;
    TimeUtilities::Convert24Hto12H(hours, wasPM);
    TimeUtilities::Convert12Hto24H(hours, pm);
    qint64 result = 0;
    TimeUtilities::ConvertHMSToSeconds(result, hours, minutes, seconds);
    return result;
}

std::optional<OffsetEntry> EnterOffsetMinutes(const QString &typed, qint64 current)
{
    if (typed.isEmpty())
        return std::nullopt;
    // Decimals are allowed and fractions of a second are cut off. With current at -900, "7.5"
    // gives an offset of -450 and a magnitude of 450.
    const double seconds = typed.toDouble() * 60.0;
    return OffsetEntry { qint64(current >= 0 ? seconds : -seconds), qint64(seconds) };
}

} // namespace ScheduleTexts
