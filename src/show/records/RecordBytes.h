// The little-endian codec of record files: fields at fixed offsets of a header
// (often unaligned), read and written one by one, never by copying a structure.
#pragma once

#include "show/records/RecordText.h"

#include <QByteArray>
#include <QList>
#include <initializer_list>

namespace RecordBytes {

// The first size bytes of the record, padded with zeros when it is shorter:
// missing header bytes count as 0.
QByteArray Header(const QByteArray &record, qsizetype size);
// A new header of size zero bytes with its tag and version.
QByteArray NewHeader(qsizetype size, char tag, char version);
// Byte 0 is the tag and byte 1 one of the versions, compared exactly.
bool Tagged(const QByteArray &header, char tag, std::initializer_list<char> versions);

quint8 U8(const QByteArray &header, qsizetype offset);
quint16 U16(const QByteArray &header, qsizetype offset);
quint32 U32(const QByteArray &header, qsizetype offset);
qint32 I32(const QByteArray &header, qsizetype offset);
float F32(const QByteArray &header, qsizetype offset);
quint16 U16BE(const QByteArray &header, qsizetype offset);
quint32 U32BE(const QByteArray &header, qsizetype offset);

void PutU8(QByteArray &header, qsizetype offset, quint8 value);
void PutU16(QByteArray &header, qsizetype offset, quint16 value);
void PutU32(QByteArray &header, qsizetype offset, quint32 value);
void PutF32(QByteArray &header, qsizetype offset, float value);
void PutU16BE(QByteArray &header, qsizetype offset, quint16 value);
void PutU32BE(QByteArray &header, qsizetype offset, quint32 value);

// The text's bytes and one NUL.
void AppendText(QByteArray &record, const RecordText &text);
// The next NUL-terminated text from position (1-based), as ResourceExtensions reads it.
RecordText NextText(const QByteArray &record, qint64 &position);
// Any of the texts holds a NUL.
bool AnyHoldsNul(std::initializer_list<const RecordText *> texts);
bool AnyHoldsNul(const QList<RecordText> &texts);

} // namespace RecordBytes
