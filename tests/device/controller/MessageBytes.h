// Writes the bytes of a test message as the device sends them: numbers
// big-endian unless asked otherwise, texts as UTF-8 in fixed-length fields.
#pragma once

#include <QByteArray>
#include <QString>
#include <bit>
#include <string>

class MessageBytes
{
public:
    MessageBytes &u8(quint8 value)
    {
        mBytes.append(char(value));
        return *this;
    }
    MessageBytes &be16(quint16 value) { return u8(quint8(value >> 8)).u8(quint8(value)); }
    MessageBytes &be32(quint32 value) { return be16(quint16(value >> 16)).be16(quint16(value)); }
    MessageBytes &le16(quint16 value) { return u8(quint8(value)).u8(quint8(value >> 8)); }
    MessageBytes &le32(quint32 value) { return le16(quint16(value)).le16(quint16(value >> 16)); }
    MessageBytes &beFloat(float value) { return be32(std::bit_cast<quint32>(value)); }
    MessageBytes &letters(const char (&four)[5]) { return raw(QByteArray(four, 4)); }
    MessageBytes &raw(const QByteArray &bytes)
    {
        mBytes.append(bytes);
        return *this;
    }
    MessageBytes &hex(const char *digits) { return raw(QByteArray::fromHex(digits)); }
    MessageBytes &zeros(int count) { return raw(QByteArray(count, '\0')); }
    // The text's UTF-8 bytes, NUL-padded or cut to width.
    MessageBytes &text(const QString &value, int width)
    {
        return raw(value.toUtf8().left(width).leftJustified(width, '\0'));
    }
    // Pads with zero bytes up to size.
    MessageBytes &padTo(int size) { return zeros(size - int(mBytes.size())); }

    QByteArray bytes() const { return mBytes; }
    int size() const { return int(mBytes.size()); }

private:
    QByteArray mBytes;
};

inline std::string Hex(const QByteArray &bytes)
{
    return bytes.toHex(' ').toStdString();
}

// Bytes 1, 2, 3, ...: every swapped field shows in the other byte order.
inline QByteArray Counting(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i + 1);
    return bytes;
}
