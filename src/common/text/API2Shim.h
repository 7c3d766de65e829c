// The 1-based search and substring operations through which the program's own
// text code counts positions: the first character is 1, and 0 means "not found".
// Character forms count Unicode code points of a QString; the byte forms count
// bytes of a QByteArray and work unchanged on binary record data.
#pragma once

#include <QByteArray>
#include <QString>

namespace API2Shim {

// Position of the first occurrence of find at or after start, letters compared
// without regard to case; a start below 1 counts as 1. An empty find gives start
// unchanged, whatever its value.
qint64 InStrShim(const QString &text, qint64 start, const QString &find);
qint64 InStrShim(qint64 start, const QString &text, const QString &find);

// As InStrShim, in bytes, with an exact byte comparison.
qint64 InStrBShim(const QByteArray &text, qint64 start, const QByteArray &find);
qint64 InStrBShim(qint64 start, const QByteArray &text, const QByteArray &find);

// The characters from start to the end, or at most length of them. A start
// beyond the end or a length of 0 gives the empty text; a start below 1 counts
// as 1 and a negative length runs to the end.
QString MidShim(const QString &text, qint64 start);
QString MidShim(const QString &text, qint64 start, qint64 length);

// As MidShim, in bytes.
QByteArray MidBShim(const QByteArray &text, qint64 start);
QByteArray MidBShim(const QByteArray &text, qint64 start, qint64 length);

} // namespace API2Shim
