// Reading the number at the start of a text the way configuration and fixture
// files write them: an optional sign, decimal digits, an optional fraction with
// "." whatever the user's locale, an optional exponent. Whatever follows is
// ignored; a text that does not begin with a number reads as 0. No hex, no
// "inf" or "nan", so a file can never hand a caller an infinity.
#pragma once

#include <QByteArrayView>
#include <QtGlobal>

namespace NumberText {

// The number of bytes at the start of text that form a number (0 for none).
qsizetype LeadingNumberLength(QByteArrayView text);

// The leading number as a double; 0 for none. An exponent beyond the double
// range gives the largest finite value of that sign.
double LeadingNumber(QByteArrayView text);

// The leading number with its fraction cut off toward zero, clamped to the
// 64-bit range before the cast. Plain digits are read exactly.
qint64 LeadingInteger(QByteArrayView text);

// True when the whole text (not empty) is one number; then *value is it,
// truncated and clamped as LeadingInteger gives it.
bool WholeInteger(QByteArrayView text, qint64 *value);

// A double clamped to the 64-bit range and truncated toward zero; NaN gives 0.
qint64 ClampToInt64(double value);

} // namespace NumberText
