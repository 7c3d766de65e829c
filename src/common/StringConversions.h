// Values as the texts that users, files and devices see, and back.
#pragma once

#include <QByteArray>
#include <QString>

struct FadeTimes;

namespace StringConversions {

// ---- Fade times, cue numbers, levels and channel sets

// "time", "delay-time", "up/down" or "delay-time/delay-time", numbers always with ".".
QString FadeTimeString(const FadeTimes &times);
// Reads what FadeTimeString writes; unreadable numbers read as 0.
FadeTimes FadeTimesFromString(const QString &text);

// A cue id holds the cue number in hundredths: 150 is "1.5", whatever the locale.
// -1 "-", -2 "Active Channels", other negative ids "Unknown".
QString CueNumberFromID(qint32 id);

// A DMX level as percent: 0 "0" ... 254 "99", 255 "FL".
QString ValueToPercent(quint8 level);

// A channel set ("1-5, 7") as a block in which channel n is bit n - 1, counted from
// the most significant bit of byte 0; at most 2048 bytes, at least one.
QByteArray GroupFromString(const QString &text);
// The set bits of block as runs ("1-3, 5, 7-8"), bit 0 numbered bitZeroNumber.
// A missing or empty block gives the empty text.
QString GroupString(const QByteArray &block, qint64 bitZeroNumber);

// The names (separated by line feeds) of the set bits firstBit to firstBit + count - 1
// of value, bit 0 being its most significant, written as runs ("Monday-Friday");
// "Unknown (value)" when none is set.
QString MakeRangeString(quint32 value, const QString &names, int count, int firstBit);

// value with 0 to 5 decimals: exactly that many when fixed, at most that many otherwise.
// Any other count is logged and gives the general form.
QString FloatString(double value, int decimals, bool fixed);

// ---- Durations, clock times, timecode, sizes and file kinds

// "1d 2h 3m 4s" (short) or "1 day, 2 hours, 3 minutes, 4 seconds" (long).
QString SecondsToDuration(qint64 seconds, bool includeSeconds, bool shortForm);
// Only the units above zero: "1d 5s"; "0s" or "0m" when there are none.
QString SecondsToShortDuration(qint64 seconds, bool includeSeconds);
// "1m30s", "2m", "30s".
QString SecondsToHourlyTime(qint64 seconds);
// "01:05", "100:00".
QString SecondsToMMSS(qint64 seconds);
// formatSelector 0: "01:02:05.50"; any other: "1 hours 2 minutes 5.50 seconds".
QString TimecodeString(float seconds, int formatSelector);
// Hours, minutes, seconds and frames from the top byte down: "01:02:03:04".
QString LTCString(quint32 timecode);
// "999 bytes", "1.5KB", "2.5MB", "5000.0GB" (powers of 1000).
QString FileSizeString(qint64 size);
// The kind name of the file a path names: "Folder", "PNG Image", "CFG Document".
QString FileTypeFromPath(const QString &path);

} // namespace StringConversions
