// Values turned into the texts that users, files and devices see, and back.
#pragma once

#include <QByteArray>
#include <QString>

class QColor;
struct FadeTimes;

namespace StringConversions {

// ---- Packed versions and addresses ---------------------------------------------------
// A packed version holds major in bits 26-31, minor 20-25, patch 14-19, kind 12-13
// (0 "d", 1 "a", 2 "b", 3 release) and build 0-11, so packed values compare as unsigned
// numbers in version order. Texts: "5.1.0", "5.0.0d1". A number read from a piece of
// text is the decimal number at its start, 0 when there is none.

quint32 VersionStringToUInt32(const QString &text);
QString UInt32ToVersionString(quint32 version);
// The older layout that nodes report: major 28-31, minor 24-27, patch 20-23, kind 16-19
// (4 to 15 shown as "?"), build 0-15.
QString UInt32OLDToVersionString(quint32 version);
// True for a development, alpha or beta version.
bool VersionIsPreRelease(quint32 version);

// IPv4 addresses with the first number of the dotted text in bits 24-31.
quint32 StringToIP(const QString &text);
QString IPToString(quint32 address);

// MAC addresses in the low 48 bits, first octet in bits 40-47; "00:1A:2B:3C:4D:5E".
// 0 for any text that is not twelve hexadecimal digits once ":" and "-" are removed.
quint64 MACStringToUInt64(const QString &text);
QString UInt64ToMACString(quint64 address);

// Art-Net port address as net:sub-net:universe in hexadecimal ("7F:F:F"); bit 15 ignored.
QString AddressToArtNetString(quint16 address);

// ---- Hexadecimal and colour texts ----------------------------------------------------
// Written with upper-case digits, zero-padded to a fixed width.

QString Hex8(quint8 value);
QString Hex16(quint16 value);
QString Hex32(quint32 value);
// Two digits per byte: of the UTF-8 form of a text, or of a block of bytes.
QString HexStr(const QString &text);
QString HexStr(const QByteArray &bytes);

// Red, green and blue pairs, then the transparency pair when it is not 0 ("FF0000",
// "FF000080").
QString ColorToString(const QColor &color);
// Reads the pairs at characters 1-2, 3-4, 5-6 and 7-8 as red, green, blue and
// transparency; a missing or unreadable pair counts as 0.
QColor StringToColor(const QString &text);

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
enum class SizeUnits {
    Decimal, // "999 bytes", "1.5KB", "2.5MB", "5000.0GB" (powers of 1000)
    Binary, // "1023 bytes", "1 KiB", "12.8 MiB", "1 GiB", "5000 GiB" (powers of 1024)
};
// The decimal digit of a binary size shows only where it is not 0.
QString FileSizeString(qint64 size, SizeUnits units = SizeUnits::Decimal);
// The kind name of the file a path names: "Folder", "PNG Image", "CFG Document".
QString FileTypeFromPath(const QString &path);

} // namespace StringConversions
