/*
 * Reads and writes the parts of a record: numbers at fixed header offsets and the NUL-ended texts
 * behind them. A reader pads the header with Header, checks it with Tagged, takes its numbers,
 * then calls NextText repeatedly with one shared position. A writer starts with NewHeader, puts
 * its numbers and appends the texts in the same order.
 */
#include "show/records/RecordBytes.h"

#include "common/bytes/ResourceExtensions.h"

#include <QtEndian>
#include <cstring>

namespace RecordBytes {

namespace {

const uchar *At(const QByteArray &header, qsizetype offset, qsizetype width)
{
    // The bounds are checked only in builds with assertions, so callers must pass a header that
    // covers the whole field.
    Q_ASSERT(offset >= 0 && offset + width <= header.size());
    return reinterpret_cast<const uchar *>(header.constData()) + offset;
}

uchar *At(QByteArray &header, qsizetype offset, qsizetype width)
{
    Q_ASSERT(offset >= 0 && offset + width <= header.size());
    // The non-const data() detaches a shared array first, so a write does not reach other copies
    // of it.
    return reinterpret_cast<uchar *>(header.data()) + offset;
}

} // namespace

QByteArray Header(const QByteArray &record, qsizetype size)
{
    QByteArray header = record.left(size);
    // Padding lets the number readers use every offset below size even when the record is short or
    // empty.
    if (header.size() < size)
        header.append(size - header.size(), '\0');
    return header;
}

QByteArray NewHeader(qsizetype size, char tag, char version)
{
    // The size must be at least 2 to hold tag and version; bytes never assigned later stay 0.
    QByteArray header(size, '\0');
    header[0] = tag;
    header[1] = version;
    return header;
}

bool Tagged(const QByteArray &header, char tag, std::initializer_list<char> versions)
{
    // The size is tested first because at(0) needs a byte to exist.
    if (header.size() < 2 || header.at(0) != tag)
        return false;
    for (const char version : versions)
        if (header.at(1) == version)
            return true;
    return false;
}

quint8 U8(const QByteArray &header, qsizetype offset)
{
    return *At(header, offset, 1);
}
quint16 U16(const QByteArray &header, qsizetype offset)
{
    // The low byte comes first: 2C 01 (hex) gives 300. The BE variants read 01 2C as 300.
    return qFromLittleEndian<quint16>(At(header, offset, 2));
}
quint32 U32(const QByteArray &header, qsizetype offset)
{
    return qFromLittleEndian<quint32>(At(header, offset, 4));
}
qint32 I32(const QByteArray &header, qsizetype offset)
{
    return qFromLittleEndian<qint32>(At(header, offset, 4));
}
quint16 U16BE(const QByteArray &header, qsizetype offset)
{
    return qFromBigEndian<quint16>(At(header, offset, 2));
}
quint32 U32BE(const QByteArray &header, qsizetype offset)
{
    return qFromBigEndian<quint32>(At(header, offset, 4));
}

float F32(const QByteArray &header, qsizetype offset)
{
    const quint32 bits = U32(header, offset);
    float value = 0;
    // Copies the bit pattern; a cast would convert the integer's value instead.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void PutU8(QByteArray &header, qsizetype offset, quint8 value)
{
    *At(header, offset, 1) = value;
}
void PutU16(QByteArray &header, qsizetype offset, quint16 value)
{
    qToLittleEndian(value, At(header, offset, 2));
}
void PutU32(QByteArray &header, qsizetype offset, quint32 value)
{
    qToLittleEndian(value, At(header, offset, 4));
}
void PutU16BE(QByteArray &header, qsizetype offset, quint16 value)
{
    qToBigEndian(value, At(header, offset, 2));
}
void PutU32BE(QByteArray &header, qsizetype offset, quint32 value)
{
    qToBigEndian(value, At(header, offset, 4));
}

void PutF32(QByteArray &header, qsizetype offset, float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    PutU32(header, offset, bits);
}

void AppendText(QByteArray &record, const RecordText &text)
{
    record += text.bytes();
    // An empty text still adds its NUL, so the texts after it keep their place in the sequence.
    record += '\0';
}

RecordText NextText(const QByteArray &record, qint64 &position)
{
    // The position is passed by reference, so consecutive calls walk through the texts.
    return RecordText::FromBytes(ResourceExtensions::GetNextCString(record, position));
}

bool AnyHoldsNul(std::initializer_list<const RecordText *> texts)
{
    // Pointers spare copying the texts into the list; none may be null.
    for (const RecordText *text : texts)
        if (text->holdsNul())
            return true;
    return false;
}

bool AnyHoldsNul(const QList<RecordText> &texts)
{
    for (const RecordText &text : texts)
        if (text.holdsNul())
            return true;
    return false;
}

} // namespace RecordBytes
