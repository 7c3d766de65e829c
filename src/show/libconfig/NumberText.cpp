/*
 * Turns the number at the front of a byte text into a double or a clamped 64-bit integer, whatever
 * the locale. Scan alone decides how many bytes belong to the number, and the public functions cut
 * the text there before converting, so std::from_chars never sees trailing bytes. Integers take an
 * exact path for plain digits and go through a double when a fraction or exponent is present.
 */
#include "show/libconfig/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace NumberText {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Extent of the number and whether it is plain digits (no fraction or exponent).
qsizetype Scan(QByteArrayView text, bool *plain)
{
    const qsizetype size = text.size();
    qsizetype i = 0;
    if (i < size && (text[i] == '+' || text[i] == '-'))
        ++i;
    qsizetype digits = 0;
    while (i < size && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    bool isPlain = true;
    // A point counts only with a digit on at least one side: "5." and ".5" both give length 2,
    // while "." alone gives 0.
    if (i < size && text[i] == '.') {
        qsizetype j = i + 1;
        qsizetype fraction = 0;
        while (j < size && IsDigit(text[j])) {
            ++j;
            ++fraction;
        }
        if (digits + fraction > 0) {
            i = j;
            digits += fraction;
            isPlain = false;
        }
    }
    if (digits == 0)
        return 0;
    // An exponent without digits stays outside the number, so "2em" has length 1 and reads as 2.
    if (i < size && (text[i] == 'e' || text[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < size && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < size && IsDigit(text[j])) {
            while (j < size && IsDigit(text[j]))
                ++j;
            i = j;
            isPlain = false;
        }
    }
    if (plain)
        *plain = isPlain;
    return i;
}

double ParseDouble(QByteArrayView number)
{
    bool negative = false;
    // std::from_chars accepts no leading "+", so the sign is cut off here and put back at the end.
    if (!number.isEmpty() && (number[0] == '+' || number[0] == '-')) {
        negative = number[0] == '-';
        number = number.sliced(1);
    }
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone on overflow and underflow alike:
        // tell them apart by the exponent's sign.
        const qsizetype e = number.indexOf('e') >= 0 ? number.indexOf('e') : number.indexOf('E');
        const bool tiny = e >= 0 && e + 1 < number.size() && number[e + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::max();
    }
    return negative ? -value : value;
}

} // namespace

qsizetype LeadingNumberLength(QByteArrayView text)
{
    return Scan(text, nullptr);
}

double LeadingNumber(QByteArrayView text)
{
    const qsizetype length = Scan(text, nullptr);
    return length == 0 ? 0.0 : ParseDouble(text.first(length));
}

qint64 ClampToInt64(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is exactly representable; anything at or beyond it clamps.
    constexpr double limit = 9223372036854775808.0;
    // Both limits are tested before the cast, because casting a double outside the range of qint64
    // is undefined.
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value <= -limit)
        return std::numeric_limits<qint64>::min();
    return qint64(std::trunc(value));
}

qint64 LeadingInteger(QByteArrayView text)
{
    bool plain = true;
    const qsizetype length = Scan(text, &plain);
    if (length == 0)
        return 0;
    QByteArrayView number = text.first(length);
    // "1.5e3" gives 1500 this way, but digits beyond 2^53 may be rounded by the double.
    if (!plain)
        return ClampToInt64(ParseDouble(number));
    bool negative = false;
    if (number[0] == '+' || number[0] == '-') {
        negative = number[0] == '-';
        number = number.sliced(1);
    }
    quint64 magnitude = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), magnitude);
    if (result.ec == std::errc::result_out_of_range)
        magnitude = std::numeric_limits<quint64>::max();
    // The magnitude 2^63 has no positive qint64, so "-9223372036854775808" returns the minimum
    // directly instead of being negated.
    if (negative)
        return magnitude >= quint64(1) << 63 ? std::numeric_limits<qint64>::min() : -qint64(magnitude);
    return magnitude > quint64(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                    : qint64(magnitude);
}

bool WholeInteger(QByteArrayView text, qint64 *value)
{
    // On false *value stays untouched; "12x" fails because Scan covers 2 of its 3 bytes.
    if (text.isEmpty() || Scan(text, nullptr) != text.size())
        return false;
    *value = LeadingInteger(text);
    return true;
}

} // namespace NumberText
