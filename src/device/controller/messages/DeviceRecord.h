// A fixed-size record of the show controller's connection: the shared binary
// record with the field kinds these records add (signed numbers, fixed-length
// text and bit-set fields, checked element access).
#pragma once

#include "transport/BinaryRecord.h"

#include <QString>

class DeviceRecord : public BinaryRecord
{
protected:
    using BinaryRecord::BinaryRecord;

    qint16 s16(int offset) const { return qint16(u16(offset)); }
    void setS16(int offset, qint16 value) { setU16(offset, quint16(value)); }

    // A fixed-length field's bytes without its trailing NUL bytes: a bit set
    // up to its last non-zero byte, or a list of NUL-separated texts.
    QByteArray fixedField(int offset, int length) const;
    // The field's text: its bytes up to the first NUL, read as UTF-8 (what the
    // device leaves behind the NUL is not part of the text).
    QString text(int offset, int length) const;
    // The text as UTF-8, cut to the field, NUL bytes after it.
    void setText(int offset, int length, const QString &value) { setBytes(offset, length, value.toUtf8()); }
    // One element of a byte array of count elements; out of bounds throws.
    quint8 element(const char *accessor, int offset, int count, int index) const;
};
