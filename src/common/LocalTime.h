// Local time without asking the C library per conversion: Qt's own local-time
// conversions make it re-read the time-zone rules (a stat of /etc/localtime)
// every time, which dominates code that converts thousands of dates. The
// system's zone is kept here and looked up again when TZ or /etc/localtime
// changes (the file is checked at most once a second). Dates come back in that
// zone (Qt::TimeZone): the same instant and the same wall-clock time as a
// Qt::LocalTime value.
#pragma once

#include <QDateTime>
#include <QTimeZone>

namespace LocalTime {

// The system's time zone as last seen.
QTimeZone SystemZone();
// The same instant, shown in the system's zone; an invalid date stays invalid.
QDateTime ToLocal(const QDateTime &instant);
// A UTC date and time of day, shown in the system's zone.
QDateTime FromUTC(QDate date, QTime time);
// A wall-clock date and time of day in the system's zone.
QDateTime FromLocalClock(QDate date, QTime time);

} // namespace LocalTime
