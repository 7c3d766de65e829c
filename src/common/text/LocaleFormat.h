// The user's locale, read here and nowhere else, and the digit patterns that show
// numbers with the locale's decimal separator ("0.00", "#00", "######.##").
#pragma once

#include <QLocale>
#include <QString>

namespace LocaleFormat {

// The user's current locale (QLocale's default, which tests pin with
// QLocale::setDefault), never writing group separators.
QLocale Current();

// The current locale's decimal separator.
QString DecimalSeparator();

// value under a digit pattern: at least minIntegerDigits digits before the separator
// ("0" places; a zero integer part still shows "0"), at least minDecimals and at most
// maxDecimals after it, trailing zeros beyond minDecimals dropped, and no separator
// when no decimal is left. Rounds to the nearest, halves away from zero. Digits are
// ASCII; only the separator is the locale's.
QString Pattern(double value, int minIntegerDigits, int minDecimals, int maxDecimals);

// A count in the locale's digit groups ("###,###,###": 1,234,567); 0 is "0".
QString Grouped(quint64 value);

// A whole number with at least minDigits digits, zero-padded after the sign.
QString Pattern(qint64 value, int minDigits);

} // namespace LocaleFormat
