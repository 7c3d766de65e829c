/*
 * Computes a mean by widening each float to double before adding, answering the empty list before
 * any division.
 */
#include "common/values/ArrayExtensions.h"

#include <limits>

namespace ArrayExtensions {

double Average(const QList<float> &values)
{
    if (values.isEmpty())
        return std::numeric_limits<double>::quiet_NaN();
    double sum = 0.0;
    for (const float value : values)
        sum += double(value);
    return sum / double(values.size());
}

} // namespace ArrayExtensions
