// Numbers in GDTF attribute texts: the decimal number at the start of the text,
// "." as the decimal point whatever the locale, leading blanks skipped, no
// exponent, hexadecimal, "inf" or "nan"; 0 when the text begins with none.
// Both go through the variant layer's one reading of numbers in text.
#pragma once

#include <QString>

namespace GDTFNumbers {

// Finite always: a number beyond the double range gives the largest double.
double Number(const QString &text);
// The number cut toward zero, held at the 64-bit limits.
qint64 Integer(const QString &text);

} // namespace GDTFNumbers
