// Values turned into the texts that users, files and devices see, and back.
#pragma once

#include <QString>

class QByteArray;
class QColor;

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

} // namespace StringConversions
