// Number texts the live views share.
#pragma once

#include <QString>

namespace LiveTexts {

// The pattern "-#.0": a minus sign for a negative value, the whole part
// without leading zeros (none for 0), a point and one decimal: -13.5, .0, 5.5.
QString OneDecimal(double value);

} // namespace LiveTexts
