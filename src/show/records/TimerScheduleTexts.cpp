// The schedule of a timer as the short English texts of the timers list.
#include "show/records/TimerResource.h"

#include "common/text/StringConversions.h"
#include "common/time/TimeUtilities.h"

#include <QStringList>
#include <cmath>
#include <functional>

namespace {

// In a date, all ones in a field means that the field is left open. These constants apply to
// DateText only: there day, month and year hold plain numbers, while DaysStr reads the same record
// fields as bit masks.
constexpr quint32 kAnyDay = 0xFFFFFFFF;
constexpr quint16 kAnyMonth = 0xFFFF;
constexpr quint32 kAnyYear = 0xFFFFFFFF;
const QString kUnknown = QStringLiteral("?");

// Both ends are included. The result is a table with one name per line, the same shape as
// MonthNames, for MakeRangeString.
QString Lines(int first, int last, const std::function<QString(int)> &name)
{
    QStringList lines;
    for (int i = first; i <= last; ++i)
        lines << name(i);
    return lines.join(QLatin1Char('\n'));
}

QString Ordinal(qint64 day)
{
    // 11 to 13 take "th" although they end in 1 to 3, so they must be caught before the last digit
    // is looked at: 21 gives "21st", 11 gives "11th".
    const qint64 tens = day % 100;
    if (tens >= 11 && tens <= 13)
        return QString::number(day) + QStringLiteral("th");
    switch (day % 10) {
    case 1:
        return QString::number(day) + QStringLiteral("st");
    case 2:
        return QString::number(day) + QStringLiteral("nd");
    case 3:
        return QString::number(day) + QStringLiteral("rd");
    default:
        return QString::number(day) + QStringLiteral("th");
    }
}

QString MonthNames()
{
    static const QString names = QStringLiteral("Jan\nFeb\nMar\nApr\nMay\nJun\nJul\nAug\nSep\nOct\nNov\nDec");
    return names;
}

QString DayNames()
{
    // Built on the first call and kept, since the list never changes.
    static const QString names = Lines(1, 31, [](int day) { return Ordinal(day); });
    return names;
}

QString YearNames()
{
    // These 32 years match the 32 bits of the year mask in DaysStr, the highest bit being 2014.
    // Moving the range would change which year each stored bit names.
    static const QString names = Lines(2014, 2045, [](int year) { return QString::number(year); });
    return names;
}

// Values the editors never write give "?" rather than a name from past a table.
QString MonthAbbreviation(quint16 month)
{
    static const QString names = QStringLiteral("JanFebMarAprMayJunJulAugSepOctNovDec");
    // Months count from 0 and each name takes three letters: month 2 starts at letter 6 and gives
    // "Mar".
    return month <= 11 ? names.mid(month * 3, 3) : kUnknown;
}

QString DayOrdinal(quint32 day)
{
    // Days count from 0, so 0 gives "1st" and 30 gives "31st".
    return day <= 30 ? Ordinal(qint64(day) + 1) : kUnknown;
}

QString DayNumber(quint32 day)
{
    return day <= 30 ? QString::number(qint64(day) + 1) : kUnknown;
}

QString MonthNumber(quint16 month)
{
    return month <= 11 ? QString::number(month + 1) : kUnknown;
}

QString FullYear(quint32 year)
{
    // Years count from 1900: 124 gives "2024". Anything below 100, thus before 2000, gives "?".
    return year >= 100 ? QString::number(qint64(year) + 1900) : kUnknown;
}

QString ShortYear(quint32 year)
{
    // Two digits with a leading zero: 105 gives "05" and 124 gives "24".
    return year >= 100 ? QStringLiteral("%1").arg(qint64(year) - 100, 2, 10, QLatin1Char('0')) : kUnknown;
}

// The form depends on which fields are left open. A single given field is written out alone, as
// "Mar", "5th" or "2024"; the combinations are handled after these cases.
QString DateText(quint32 day, quint16 month, quint32 year)
{
    const bool anyDay = day == kAnyDay;
    const bool anyMonth = month == kAnyMonth;
    const bool anyYear = year == kAnyYear;
    if (anyDay && anyMonth && anyYear)
        return QStringLiteral("*");
    if (anyDay && !anyMonth && anyYear)
        return MonthAbbreviation(month);
    if (!anyDay && anyMonth && anyYear)
        return DayOrdinal(day);
    if (anyDay && anyMonth && !anyYear)
        return FullYear(year);
    // The day is given together with a month, a year or both: day 14, month 2 and year 124 give
    // "3/15/24". An open month becomes "*", and an open year is dropped.
    if (!anyDay) {
        QString text = anyMonth ? QStringLiteral("*/") : MonthNumber(month) + QLatin1Char('/');
        text += DayNumber(day);
        if (!anyYear)
            text += QLatin1Char('/') + ShortYear(year);
        return text;
    }
    // Only an open day with both month and year given gets here, for example "Mar 2024".
    return MonthAbbreviation(month) + QLatin1Char(' ') + FullYear(year);
}

QString OffsetText(qint64 seconds)
{
    // No offset adds nothing, so the caller's text stays a bare "Sunrise" or "Sunset".
    if (seconds == 0)
        return QString();
    // The sign is written separately and the size goes out in minutes: -900 seconds becomes a
    // minus sign and 15.
    return (seconds > 0 ? QStringLiteral("+") : QStringLiteral("-"))
        + StringConversions::FloatString(std::fabs(double(seconds)) / 60.0, 2, false);
}

// Bit 7 is Sunday and bit 1 is Saturday, so 130 is 128 + 2 and 124 is 64 + 32 + 16 + 8 + 4. Other
// sets give an empty text, which OrPattern turns into a letter pattern.
QString PluralDays(quint8 dotw)
{
    switch (dotw) {
    case 128:
        return QStringLiteral("Sundays");
    case 64:
        return QStringLiteral("Mondays");
    case 32:
        return QStringLiteral("Tuesdays");
    case 16:
        return QStringLiteral("Wednesdays");
    case 8:
        return QStringLiteral("Thursdays");
    case 4:
        return QStringLiteral("Fridays");
    case 2:
        return QStringLiteral("Saturdays");
    case 130:
        return QStringLiteral("Weekends");
    case 124:
        return QStringLiteral("Weekdays");
    default:
        return QString();
    }
}

// The forms that follow a week prefix, as in "1st Mon". Unlike PluralDays this knows 254, all
// seven days, because "Last Week" still restricts the timer.
QString SingularDays(quint8 dotw)
{
    switch (dotw) {
    case 254:
        return QStringLiteral("Week");
    case 128:
        return QStringLiteral("Sun");
    case 64:
        return QStringLiteral("Mon");
    case 32:
        return QStringLiteral("Tue");
    case 16:
        return QStringLiteral("Wed");
    case 8:
        return QStringLiteral("Thu");
    case 4:
        return QStringLiteral("Fri");
    case 2:
        return QStringLiteral("Sat");
    case 130:
        return QStringLiteral("Weekend");
    case 124:
        return QStringLiteral("Weekdays");
    default:
        return QString();
    }
}

// Positive weeks count from the start and negative ones from the end. The trailing space separates
// the prefix from the day name.
QString WeekPrefix(qint8 week)
{
    switch (week) {
    case 1:
        return QStringLiteral("1st ");
    case 2:
        return QStringLiteral("2nd ");
    case 3:
        return QStringLiteral("3rd ");
    case 4:
        return QStringLiteral("4th ");
    case 5:
        return QStringLiteral("5th ");
    case -1:
        return QStringLiteral("Last ");
    case -2:
        return QStringLiteral("2nd from Last ");
    case -3:
        return QStringLiteral("3rd from Last ");
    case -4:
        return QStringLiteral("4th from Last ");
    case -5:
        return QStringLiteral("5th from Last ");
    default:
        return QStringLiteral("? ");
    }
}

QString DayPattern(quint8 dotw)
{
    static const char letters[] = "SMTWTFS";
    QString text;
    // Runs from Sunday to Saturday with a dash for a day not set; bit 0 is ignored. 84, which is
    // 64 + 16 + 4, gives "-M-W-F-".
    for (int bit = 7; bit >= 1; --bit)
        text += (dotw & (1 << bit)) ? QLatin1Char(letters[7 - bit]) : QLatin1Char('-');
    return text;
}

QString OrPattern(const QString &name, quint8 dotw)
{
    return name.isEmpty() ? DayPattern(dotw) : name;
}

} // namespace

QString TimerResource::Time1Str() const
{
    // Type 0 holds a clock time. For the other types the same field is a signed offset in seconds.
    if (timerType == 0)
        return TimeUtilities::SecondsToTime(time, true);
    const QString kind = timerType == 2 ? QStringLiteral("Sunrise")
        : timerType == 1                ? QStringLiteral("Sunset")
                                        : QString();
    return kind + OffsetText(time);
}

QString TimerResource::Time2Str() const
{
    if (offType == 1)
        return TimeUtilities::SecondsToTime(offTime, true);
    if (offType == 2)
        return StringConversions::SecondsToShortDuration(offTime, true);
    // An offType that is none of 1 to 4 has no name, so with offTime 0 the whole text is empty.
    const QString kind = offType == 4 ? QStringLiteral("Sunrise")
        : offType == 3                ? QStringLiteral("Sunset")
                                      : QString();
    return kind + OffsetText(offTime);
}

QString TimerResource::Date1Str() const
{
    return DateText(day1_days, day1_months, day1_year);
}

QString TimerResource::Date2Str() const
{
    return DateText(day2_days, day2_months, day2_year);
}

QString TimerResource::DOTWStr() const
{
    // Empty when all seven days are set or when a week is chosen; DaysStr writes the week together
    // with its days.
    if (day1_weeks != 0 || day1_dotw == 254)
        return QString();
    return OrPattern(PluralDays(day1_dotw), day1_dotw);
}

QString TimerResource::DaysStr() const
{
    // Each field adds a part only if it restricts the timer, so one that acts every day gives an
    // empty text. Weekdays in January to March give "Weekdays, 1st Quarter".
    QStringList parts;
    if (!(day1_weeks == 0 && day1_dotw == 254)) {
        if (day1_weeks == 0)
            parts << OrPattern(PluralDays(day1_dotw), day1_dotw);
        else
            parts << WeekPrefix(day1_weeks) + OrPattern(SingularDays(day1_dotw), day1_dotw);
    }
    // January is bit 15 and December bit 4, so 0xFFF0 is every month and 0xE000 is January to
    // March. Masks without a name of their own are listed as ranges.
    if (day1_months != 0xFFF0) {
        switch (day1_months) {
        case 0xAAA0:
            parts << QStringLiteral("Odd Months");
            break;
        case 0x5550:
            parts << QStringLiteral("Even Months");
            break;
        case 0xE000:
            parts << QStringLiteral("1st Quarter");
            break;
        case 0x1C00:
            parts << QStringLiteral("2nd Quarter");
            break;
        case 0x0380:
            parts << QStringLiteral("3rd Quarter");
            break;
        case 0x0070:
            parts << QStringLiteral("4th Quarter");
            break;
        default:
            parts << StringConversions::MakeRangeString(day1_months, MonthNames(), 12, 16);
        }
    }
    // Day 1 is bit 31 and day 31 is bit 1, so bit 0 stays clear in the mask of all days.
    // 0xAAAAAAAA has bits 31, 29 and so on down to 1, which are days 1, 3 to 31.
    if (day1_days != 0xFFFFFFFE) {
        if (day1_days == 0xAAAAAAAA)
            parts << QStringLiteral("Odd Days");
        else if (day1_days == 0x55555554)
            parts << QStringLiteral("Even Days");
        else
            parts << StringConversions::MakeRangeString(day1_days, DayNames(), 31, 0);
    }
    // Bit 31 is 2014, an even year, so the odd years sit on the even bits. 0x22222222 starts at
    // bit 29, which is 2016, and takes every fourth year from there.
    if (day1_year != 0xFFFFFFFF) {
        switch (day1_year) {
        case 0x55555555:
            parts << QStringLiteral("Odd Years");
            break;
        case 0xAAAAAAAA:
            parts << QStringLiteral("Even Years");
            break;
        case 0x22222222:
            parts << QStringLiteral("Leap Years");
            break;
        case 0xDDDDDDDD:
            parts << QStringLiteral("Non-Leap Years");
            break;
        default:
            parts << StringConversions::MakeRangeString(day1_year, YearNames(), 32, 0);
        }
    }
    return parts.join(QStringLiteral(", "));
}
