/*
 * Formats a double as text, with fixed texts for NaN and the infinities.
 */
#include "live/LiveTexts.h"

#include <cmath>

namespace LiveTexts {

QString OneDecimal(double value)
{
    if (std::isnan(value))
        return QStringLiteral(".0");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    QString digits = QString::number(std::fabs(value), 'f', 1);
    // Rounding came first: 0.96 is 1.0 by now and keeps its digit, 0.5 becomes .5.
    if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace LiveTexts
