// The audio level scale of the timecode reader: the span between a low and a
// high 8-bit reading, against the full span of 255, in dBFS, read from one
// constant table of 256 entries built once.
#pragma once

#include <QtGlobal>
#include <array>

namespace AudioScale {

// Entry n: 20 log10(n / 255) to the nearest thousandth; entry 0 is -99.999.
const std::array<double, 256> &dBFS();
// Whether the table has been built (a call without a positive span builds none).
bool Built();
// Negative infinity unless lowLevel is below highLevel; else the entry of the span.
double GetVolumeFromRange(quint8 lowLevel, quint8 highLevel);

} // namespace AudioScale
