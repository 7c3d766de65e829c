// The fade-times value of the whole system, and the readers with which record files
// take NUL-terminated strings and 16-bit numbers from their data after the header.
#pragma once

#include <QByteArray>
#include <QtGlobal>

struct FadeTimes
{
    float upTime = 0;
    float upDelay = 0;
    float downTime = 0;
    float downDelay = 0;

    // The 16-byte form: the four fields in order, each an IEEE-754 single,
    // little-endian or byte-swapped per field.
    QByteArray toBytes(bool littleEndian = true) const;
    // Fewer than 16 bytes give all zeros; bytes after the 16th are ignored.
    static FadeTimes fromBytes(const QByteArray &bytes, bool littleEndian = true);
};

namespace ResourceExtensions {

bool FadeTimesEqual(const FadeTimes &a, const FadeTimes &b);

// The bytes from position (1-based) up to the next NUL, and position just past it.
// Without a NUL: empty bytes, and position moves on by one. The bytes keep the
// record's encoding; the reader declares them UTF-8.
QByteArray GetNextCString(const QByteArray &data, qint64 &position);

// The little-endian 16-bit signed integer at position (1-based), and position moves
// on by 2. Outside the data, or with fewer than two bytes left: the low 16 bits of
// defaultValue, and position stays.
qint16 GetNextInt16(const QByteArray &data, qint64 &position, qint64 defaultValue);

} // namespace ResourceExtensions
