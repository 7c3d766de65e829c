/*
 * Converts clock times between 12- and 24-hour form and between fields and seconds, and builds the
 * display texts. The parts meet in SecondsToTime: it splits the total with ConvertSecondsToHMS,
 * asks Locale24Hour which clock to write, and passes the hour through Convert24Hto12H only for the
 * 12-hour one. The conversions write their results through reference parameters, and no state is
 * kept between calls.
 */
#include "common/time/TimeUtilities.h"

#include "common/text/LocaleFormat.h"
#include "common/SystemHooks.h"

namespace TimeUtilities {
namespace {

// Clamps value into low to high, sounding the alert when it had to.
qint64 Clamped(qint64 value, qint64 low, qint64 high)
{
    if (value >= low && value <= high)
        return value;
    SystemHooks::Beep();
    return value < low ? low : high;
}

} // namespace

void Convert12Hto24H(qint64 &hour, bool pm)
{
    if (pm) {
        // Wraps rather than overflows: hours may come from a device's reply.
        if (hour != 12)
            hour = qint64(quint64(hour) + 12);
    } else if (hour == 12) {
        hour = 0;
    }
}

void Convert24Hto12H(qint64 &hour, bool &pm)
{
    if (hour <= 12) {
        // Taken before hour is rewritten: with the steps swapped, midnight would first become 12
        // and then read as pm.
        pm = hour == 12;
        if (hour == 0)
            hour = 12;
    } else {
        // 12 comes off once, so 13 to 23 land in 1 to 11; larger hours are not reduced further.
        hour -= 12;
        pm = true;
    }
}

void ConvertHMSToSeconds(qint64 &result, qint64 hours, qint64 minutes, qint64 seconds)
{
    // Each part is clamped on its own, without carry: 75 seconds become 59, not 1 minute 15. The
    // result therefore lies within 0 to 86399.
    seconds = Clamped(seconds, 0, 59);
    minutes = Clamped(minutes, 0, 59);
    hours = Clamped(hours, 0, 23);
    result = hours * 3600 + minutes * 60 + seconds;
}

void ConvertSecondsToHMS(qint64 total, qint64 &hours, qint64 &minutes, qint64 &seconds)
{
    // Division truncates toward zero: 3725 gives 1, 2 and 5, while -61 gives 0, -1 and -1.
    hours = total / 3600;
    minutes = (total % 3600) / 60;
    seconds = total % 60;
}

QString DateString(qint64 day, qint64 month, qint64 year, qint64 weekday)
{
    static const char *const weekdays[7]
        = { "Sunday, ", "Monday, ", "Tuesday, ", "Wednesday, ", "Thursday, ", "Friday, ", "Saturday, " };
    static const char *const months[12]
        = { "January ", "February ", "March ",     "April ",   "May ",      "June ",
            "July ",    "August ",   "September ", "October ", "November ", "December " };
    QString text;
    // Weekdays count from 0 for Sunday. An unknown one is left out, while an unknown month shows
    // as a question mark.
    if (weekday >= 0 && weekday <= 6)
        text += QLatin1String(weekdays[weekday]);
    text += month >= 1 && month <= 12 ? QLatin1String(months[month - 1]) : QLatin1String("? ");
    return text + QString::number(day) + QLatin1String(", ") + QString::number(year);
}

QString LightString(qint64 state)
{
    switch (state) {
    case 1:
        return QStringLiteral("Dark");
    case 2:
        return QStringLiteral("Twilight");
    case 3:
        return QStringLiteral("Nautical Twilight");
    case 4:
        return QStringLiteral("Civil Twilight");
    case 5:
        return QStringLiteral("Daylight");
    default:
        return QStringLiteral("Unknown");
    }
}

bool Locale24Hour()
{
    QTime now = SystemHooks::Now().time();
    if (!now.isValid())
        now = QTime(0, 0);
    // A 12-hour locale writes AM or PM (a.m., pm) in its short time.
    const QString shortTime = LocaleFormat::Current().toString(now, QLocale::ShortFormat);
    // "1:00 PM" holds an M and means 12-hour; "13:00" holds none and means 24-hour.
    return !shortTime.contains(QLatin1Char('M'), Qt::CaseInsensitive);
}

QString SecondsToTime(qint64 total, bool omitZeroSeconds)
{
    qint64 hours = 0;
    qint64 minutes = 0;
    qint64 seconds = 0;
    ConvertSecondsToHMS(total, hours, minutes, seconds);
    // omitZeroSeconds plays no part on this branch.
    if (Locale24Hour()) {
        return LocaleFormat::Pattern(hours, 2) + QLatin1Char(':') + LocaleFormat::Pattern(minutes, 2)
            + QLatin1Char(':') + LocaleFormat::Pattern(seconds, 2);
    }
    bool pm = false;
    // Changes hours in place, so the text below uses the 12-hour value: a total of 0 leaves hours
    // at 12 with pm false.
    Convert24Hto12H(hours, pm);
    QString text = QString::number(hours) + QLatin1Char(':') + LocaleFormat::Pattern(minutes, 2);
    if (!(omitZeroSeconds && seconds == 0))
        text += QLatin1Char(':') + LocaleFormat::Pattern(seconds, 2);
    return text + (pm ? QLatin1String(" PM") : QLatin1String(" AM"));
}

} // namespace TimeUtilities
