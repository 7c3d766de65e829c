// Helpers on lists of numbers.
#pragma once

#include <QList>

namespace ArrayExtensions {

// The arithmetic mean, summed in index order in double precision; NaN for an empty list.
double Average(const QList<float> &values);

} // namespace ArrayExtensions
