/*
 * Converts fade times to and from a fixed 16-byte form, and reads strings and numbers out of
 * record data. Both readers take the position by reference and move it past what they read, so
 * successive calls walk through a record field by field.
 */
#include "common/bytes/ResourceExtensions.h"

#include <QtEndian>
#include <bit>
#include <cstring>

namespace {

// The result holds the bytes in stored order: it is meant to be copied to memory, not used as a
// number.
quint32 FieldBits(float value, bool littleEndian)
{
    const quint32 bits = std::bit_cast<quint32>(value);
    return littleEndian ? qToLittleEndian(bits) : qToBigEndian(bits);
}

float FieldValue(const char *bytes, bool littleEndian)
{
    const quint32 bits = littleEndian ? qFromLittleEndian<quint32>(bytes) : qFromBigEndian<quint32>(bytes);
    return std::bit_cast<float>(bits);
}

} // namespace

QByteArray FadeTimes::toBytes(bool littleEndian) const
{
    QByteArray bytes(16, '\0');
    const float fields[4] = { upTime, upDelay, downTime, downDelay };
    for (int i = 0; i < 4; ++i) {
        const quint32 stored = FieldBits(fields[i], littleEndian);
        std::memcpy(bytes.data() + 4 * i, &stored, 4);
    }
    return bytes;
}

FadeTimes FadeTimes::fromBytes(const QByteArray &bytes, bool littleEndian)
{
    FadeTimes times;
    if (bytes.size() < 16)
        return times;
    const char *data = bytes.constData();
    times.upTime = FieldValue(data, littleEndian);
    times.upDelay = FieldValue(data + 4, littleEndian);
    times.downTime = FieldValue(data + 8, littleEndian);
    times.downDelay = FieldValue(data + 12, littleEndian);
    return times;
}

namespace ResourceExtensions {

bool FadeTimesEqual(const FadeTimes &a, const FadeTimes &b)
{
    // An exact comparison: 0 equals -0, and a NaN field makes a value unequal even to itself.
    return a.upTime == b.upTime && a.upDelay == b.upDelay && a.downTime == b.downTime
        && a.downDelay == b.downDelay;
}

QByteArray GetNextCString(const QByteArray &data, qint64 &position)
{
    // A start before the first byte searches from the first byte, as the byte search does.
    const qint64 start = qMax<qint64>(position, 1);
    const qsizetype nul = start > data.size() ? -1 : data.indexOf('\0', qsizetype(start - 1));
    if (nul < 0) {
        ++position;
        return QByteArray();
    }
    // nul is 0-based and position 1-based, hence 2. With the bytes a, b, NUL, c and position 1,
    // nul is 2, the result is "ab" and position becomes 4, where c stands.
    position = qint64(nul) + 2;
    return data.mid(qsizetype(start - 1), nul - qsizetype(start - 1));
}

qint16 GetNextInt16(const QByteArray &data, qint64 &position, qint64 defaultValue)
{
    // The last start that leaves two bytes is size - 1: of 4 bytes, position 3 reads the last two.
    if (position < 1 || position > qint64(data.size()) - 1)
        return qint16(quint16(quint64(defaultValue) & 0xFFFF));
    const qint16 value = qFromLittleEndian<qint16>(data.constData() + (position - 1));
    position += 2;
    return value;
}

} // namespace ResourceExtensions
