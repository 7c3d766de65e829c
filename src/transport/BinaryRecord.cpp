/*
 * Keeps the image in little-endian form and converts only at the edges: StringValue swaps a copy
 * on the way out, SetStringValue swaps in place after filling. Both go by the field table given to
 * the constructor, so a multi-byte field missing from that table keeps its byte order.
 */
#include "transport/BinaryRecord.h"

#include "common/Exception.h"

#include <QtEndian>
#include <algorithm>
#include <utility>

BinaryRecord::BinaryRecord(int size, QList<Field> multiByteFields)
    : mBytes(size, '\0')
    , mMultiByteFields(std::move(multiByteFields))
{ }

QByteArray BinaryRecord::StringValue(bool littleEndian) const
{
    if (littleEndian)
        return mBytes;
    BinaryRecord swapped(*this);
    // EndianSwap takes the bytes through the non-const data(), which detaches the copy from this
    // record's shared buffer.
    swapped.EndianSwap();
    return swapped.mBytes;
}

void BinaryRecord::SetStringValue(bool littleEndian, const QByteArray &data)
{
    // Filling comes before swapping, so the zero padding of short data takes part in the swap.
    setBytes(0, size(), data);
    if (!littleEndian)
        EndianSwap();
}

void BinaryRecord::EndianSwap()
{
    char *raw = mBytes.data();
    for (const Field &field : std::as_const(mMultiByteFields)) {
        // A status of some dozen fields is swapped at every message: a word at a time.
        char *at = raw + field.offset;
        if (field.width == 4)
            qToUnaligned(qbswap(qFromUnaligned<quint32>(at)), at);
        else if (field.width == 2)
            qToUnaligned(qbswap(qFromUnaligned<quint16>(at)), at);
        else
            std::reverse(at, at + field.width);
    }
}

void BinaryRecord::setU16(int offset, quint16 value)
{
    // Low byte first: 0x1234 at offset 4 stores 0x34 at 4 and 0x12 at 5.
    setU8(offset, quint8(value));
    setU8(offset + 1, quint8(value >> 8));
}

void BinaryRecord::setU32(int offset, quint32 value)
{
    setU16(offset, quint16(value));
    setU16(offset + 2, quint16(value >> 16));
}

void BinaryRecord::setBytes(int offset, int length, const QByteArray &data)
{
    const int copied = std::min(length, int(data.size()));
    char *raw = mBytes.data() + offset;
    std::copy_n(data.constData(), copied, raw);
    // With length 8 and 3 bytes of data, the last 5 become zero.
    std::fill(raw + copied, raw + length, '\0');
}

void BinaryRecord::CheckIndex(const char *accessor, int index, int count)
{
    // A count of 0 rejects every index.
    if (index < 0 || index >= count)
        throw RuntimeException(QStringLiteral("Out of bounds: %1 index %2 outside 0 to %3")
                                   .arg(QLatin1String(accessor))
                                   .arg(index)
                                   .arg(count - 1));
}
