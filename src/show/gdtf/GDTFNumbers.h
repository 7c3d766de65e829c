// Numbers in GDTF attribute texts, read by the one leading-number reader of the
// show files (NumberText): "." whatever the locale, an exponent read, no hex,
// "inf" or "nan"; 0 when the text begins with no number. Blanks before the
// number are skipped, as GDTF writers put them after the commas of a matrix.
#pragma once

#include <QString>

namespace GDTFNumbers {

// Finite always.
double Number(const QString &text);
// The number cut toward zero, held at the 64-bit limits.
qint64 Integer(const QString &text);

} // namespace GDTFNumbers
