/*
 * Converts a difference of two 8-bit levels to decibels through a table that is computed on the
 * first dBFS call.
 */
#include "live/views/AudioScale.h"

#include <cmath>
#include <limits>

namespace AudioScale {

namespace {

bool gBuilt = false;

} // namespace

const std::array<double, 256> &dBFS()
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> entries {};
        // The logarithm of 0 is minus infinity, so this entry gets a finite floor.
        entries[0] = -99.999;
        // Rounded to three decimals: 255 gives 0 and 128 gives -5.987.
        for (int n = 1; n < 256; ++n)
            entries[size_t(n)] = std::round(20.0 * std::log10(n / 255.0) * 1000.0) / 1000.0;
        gBuilt = true;
        return entries;
    }();
    return table;
}

bool Built()
{
    return gBuilt;
}

double GetVolumeFromRange(quint8 lowLevel, quint8 highLevel)
{
    // Keeps the index below within 1 to 255.
    if (lowLevel >= highLevel)
        return -std::numeric_limits<double>::infinity();
    return dBFS()[size_t(highLevel - lowLevel)];
}

} // namespace AudioScale
