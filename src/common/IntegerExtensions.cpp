/*
 * Does bit, hexadecimal and ordering work on 64-bit integers, without shared state.
 */
#include "common/IntegerExtensions.h"

#include "common/Exception.h"

#include <utility>

namespace IntegerExtensions {

bool BitTest(qint64 value, qint64 n)
{
    if (n < 0 || n >= 32)
        return false;
    // Bit 0 is the most significant of the low 32 bits: n = 0 gives the mask 0x80000000, n = 31
    // gives 1.
    const quint32 mask = 0x80000000u >> n;
    return (quint32(value) & mask) != 0;
}

qint64 FromHexSAFE(const QString &text)
{
    if (text.isEmpty())
        return 0;
    // Unsigned accumulation: a value past 64 bits is refused, never overflowed.
    quint64 value = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        int digit;
        if (u >= '0' && u <= '9')
            digit = u - '0';
        else if (u >= 'A' && u <= 'F')
            digit = u - 'A' + 10;
        else if (u >= 'a' && u <= 'f')
            digit = u - 'a' + 10;
        else
            throw RuntimeException(QStringLiteral("Invalid hexadecimal number: ") + text);
        // The top four bits must be clear before the shift, or they would be lost. Sixteen F
        // digits pass and come back as -1; leading zeros never count.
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
