// Helpers on single integers.
#pragma once

#include <QString>

namespace IntegerExtensions {

// Bit n of the low 32 bits, numbered from the most significant: bit 0 is 0x80000000,
// bit 31 is 1. Bits 32 to 63 of the value are never tested; n outside 0 to 31 reads false.
bool BitTest(qint64 value, qint64 n);

// The value of one hexadecimal digit in either case, or -1.
int HexDigitValue(QChar c);

// 0 for the empty text; otherwise the whole text read as a hexadecimal number of the
// digits 0-9, A-F and a-f alone (no prefix, sign or blank), at most 64 bits, the top
// bit giving a negative value. Any other text throws RuntimeException.
qint64 FromHexSAFE(const QString &text);

// Afterwards a is not greater than b; equal values stay.
void MakeAscending(qint64 &a, qint64 &b);

} // namespace IntegerExtensions
