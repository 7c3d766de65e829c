// Helpers on integers used as sets of flags.
#pragma once

#include <QtGlobal>

namespace BinaryExtensions {

// value with every bit of mask set (set true) or cleared (set false); all 64 bits take part.
qint64 BitmaskSet(qint64 value, qint64 mask, bool set);

} // namespace BinaryExtensions
