// A fixed-size binary record as it travels on the wire: a byte image with typed
// field access, read and written in its little-endian form, and byte-swapped
// field by field for a peer that wants the other order.
#pragma once

#include <QByteArray>
#include <QList>
#include <QtEndian>

class BinaryRecord
{
public:
    virtual ~BinaryRecord() = default;

    int size() const { return int(mBytes.size()); }

    // The record's bytes; with littleEndian false, a copy with every multi-byte
    // field byte-swapped (the record itself stays as it is).
    QByteArray StringValue(bool littleEndian) const;
    // Fills the record from the first size() bytes of data; bytes that shorter
    // data does not cover become 0. With littleEndian false, EndianSwap follows.
    void SetStringValue(bool littleEndian, const QByteArray &data);
    // Reverses the byte order of exactly the record's multi-byte fields.
    void EndianSwap();

    void Clear() { mBytes.fill('\0'); }

protected:
    // A multi-byte field: offset and width (2 or 4 bytes).
    struct Field
    {
        int offset;
        int width;
    };

    BinaryRecord(int size, QList<Field> multiByteFields);

    quint8 u8(int offset) const { return quint8(mBytes.at(offset)); }
    void setU8(int offset, quint8 value) { mBytes[offset] = char(value); }
    // Read in place: a live view reads a status's fields at every frame.
    quint16 u16(int offset) const { return qFromLittleEndian<quint16>(mBytes.constData() + offset); }
    void setU16(int offset, quint16 value);
    quint32 u32(int offset) const { return qFromLittleEndian<quint32>(mBytes.constData() + offset); }
    void setU32(int offset, quint32 value);
    QByteArray bytes(int offset, int length) const { return mBytes.mid(offset, length); }
    // Writes exactly length bytes: data cut to length, zero bytes after shorter data.
    void setBytes(int offset, int length, const QByteArray &data);

    // Throws RuntimeException for an index outside 0..count-1.
    static void CheckIndex(const char *accessor, int index, int count);

    // Element index of an array of count nested records that starts at offset,
    // kept in its little-endian form; a bad index throws as CheckIndex does.
    template<class Record> Record record(const char *accessor, int offset, int index, int count) const
    {
        CheckIndex(accessor, index, count);
        Record element;
        element.SetStringValue(true, bytes(offset + index * Record::Size, Record::Size));
        return element;
    }
    template<class Record>
    void setRecord(const char *accessor, int offset, int index, int count, const Record &element)
    {
        CheckIndex(accessor, index, count);
        setBytes(offset + index * Record::Size, Record::Size, element.StringValue(true));
    }
    template<class Record> QList<Record> records(const char *accessor, int offset, int count) const
    {
        QList<Record> all;
        for (int i = 0; i < count; ++i)
            all.append(record<Record>(accessor, offset, i, count));
        return all;
    }

private:
    QByteArray mBytes;
    QList<Field> mMultiByteFields;
};
