#include "show/gdtf/GDTFNumbers.h"

#include "common/Variant.h"

#include <cmath>
#include <limits>

namespace GDTFNumbers {

double Number(const QString &text)
{
    const double value = Variant::ToDouble(QVariant(text));
    if (std::isinf(value))
        return std::copysign(std::numeric_limits<double>::max(), value);
    return std::isnan(value) ? 0 : value;
}

qint64 Integer(const QString &text)
{
    return Variant::ToInt64(QVariant(text));
}

} // namespace GDTFNumbers
