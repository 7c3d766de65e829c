// Clock times: the 12- and 24-hour clocks, hours, minutes and seconds, and the
// texts of a time of day, a date and the sun-light states.
#pragma once

#include <QString>

namespace TimeUtilities {

// 12 am is 0, 12 pm stays 12, other pm hours gain 12; no range check.
void Convert12Hto24H(qint64 &hour, bool pm);
// 0 is 12 am, 12 is 12 pm, 13 and above lose 12 and are pm.
void Convert24Hto12H(qint64 &hour, bool &pm);
// Clamps seconds and minutes to 0-59 and hours to 0-23, with the system alert for
// each value clamped, and writes the time as seconds since midnight.
void ConvertHMSToSeconds(qint64 &result, qint64 hours, qint64 minutes, qint64 seconds);
// No wrap at 24 hours; remainders take the sign of total.
void ConvertSecondsToHMS(qint64 total, qint64 &hours, qint64 &minutes, qint64 &seconds);

// "Thursday, December 17, 2026"; English whatever the locale.
QString DateString(qint64 day, qint64 month, qint64 year, qint64 weekday);
// 1 "Dark" ... 5 "Daylight", otherwise "Unknown".
QString LightString(qint64 state);
// Whether the user's locale writes the time of day on a 24-hour clock, asked anew
// on every call.
bool Locale24Hour();
// "13:00:00" on a 24-hour clock; "1:00:00 PM", or "1:00 PM" when omitting zero seconds.
QString SecondsToTime(qint64 total, bool omitZeroSeconds);

} // namespace TimeUtilities
