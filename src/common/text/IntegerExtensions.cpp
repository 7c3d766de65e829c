/*
 * Tests bits counted from the top of 32, reads hexadecimal text and orders a pair of integers,
 * without shared state.
 */
#include "common/text/IntegerExtensions.h"

#include "common/Exception.h"

#include <utility>

namespace IntegerExtensions {

bool BitTest(qint64 value, qint64 n)
{
    if (n < 0 || n >= 32)
        return false;
    // The mask moves down as n grows: n = 31 leaves 1, the lowest bit.
    const quint32 mask = 0x80000000u >> n;
    return (quint32(value) & mask) != 0;
}

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

qint64 FromHexSAFE(const QString &text)
{
    if (text.isEmpty())
        return 0;
    // Unsigned accumulation: a value past 64 bits is refused, never overflowed.
    quint64 value = 0;
    for (const QChar c : text) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            throw RuntimeException(QStringLiteral("Invalid hexadecimal number: ") + text);
        // Another digit fits only while the top four bits are clear: sixteen F digits pass and a
        // seventeenth throws, while leading zeros may be of any number.
        if (value >> 60)
            throw RuntimeException(QStringLiteral("Hexadecimal number out of range: ") + text);
        value = value << 4 | quint64(digit);
    }
    return qint64(value);
}

void MakeAscending(qint64 &a, qint64 &b)
{
    if (b < a)
        std::swap(a, b);
}

} // namespace IntegerExtensions
