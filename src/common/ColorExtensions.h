// Interface colours by index, looked up when painting.
#pragma once

#include <QColor>

namespace ColorExtensions {

// 35: the system blue of a pending edit; 40: the system red of a rejected entry.
// Both are the same in light and dark appearance. Indices whose colour this
// table does not hold yet give an invalid QColor.
QColor UIColor(qint64 index);

} // namespace ColorExtensions
