// The flash patterns of a function key, read by the key panel and the colour
// and flash picker: over the eight phases of the blink clock, pattern n lights
// its key at phase p when bit p of kLit[n] is set. Pattern 0 is steady.
#pragma once

#include <QtGlobal>
#include <array>

namespace FlashPatterns {

inline constexpr int kCount = 16;
inline constexpr int kPhases = 8;
inline constexpr std::array<quint8, kCount> kLit = { 0xFF, 0x0F, 0x33, 0x55, 0x03, 0x3F, 0x01, 0x05,
                                                     0x15, 0xFE, 0xEE, 0x27, 0xF0, 0xCC, 0xAA, 0x50 };

// Whether a key of that pattern is lit at that phase: always for 0 and above
// 15, never at a phase outside 0 to 7.
constexpr bool IsLit(quint8 pattern, int phase)
{
    if (pattern == 0 || pattern >= kCount)
        return true;
    if (phase < 0 || phase >= kPhases)
        return false;
    return (kLit[pattern] >> phase) & 1;
}

} // namespace FlashPatterns
