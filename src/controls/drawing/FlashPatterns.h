// The flash patterns of a function key, read by the key panel and the colour
// and flash picker: over the eight phases of the blink clock, pattern n lights
// its key at phase p when bit p of kLit[n] is set. Pattern 0 is steady.
// An indicator colour carries its pattern in its stored transparency byte
// (255 for the owner's default colour, which has no pattern).
#pragma once

#include "common/values/Colors.h"

#include <QColor>
#include <QString>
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

inline constexpr quint8 kDefaultByte = 255;
inline constexpr std::array<const char *, kCount> kLabels = {
    "None", "Slow", "Medium", "Fast", "Short", "Long", "Pulse", "Double", "Triple", "Slow Wink", "Fast Wink",
    "Long/Short", "Slow 2", "Medium 2", "Fast 2", "Double 2" };

// The steps as a mask with step 0 in its top bit, as the patterns are written
// down (FF for every byte that is no pattern).
constexpr quint8 Mask(quint8 pattern)
{
    quint8 mask = 0;
    for (int phase = 0; phase < kPhases; ++phase)
        if (IsLit(pattern, phase))
            mask |= quint8(0x80 >> phase);
    return mask;
}

// The menu label of a pattern id; empty for a byte that is no pattern.
inline QString Label(quint8 pattern)
{
    return pattern < kCount ? QString::fromLatin1(kLabels[pattern]) : QString();
}

// The picture of a pattern id (the registry takes its _Dark twin in the dark
// appearance); empty for other bytes.
inline QString PictureName(quint8 pattern)
{
    return pattern < kCount ? QStringLiteral("Flash_%1").arg(pattern) : QString();
}

// The pattern byte of an indicator colour.
inline quint8 PatternOf(const QColor &color)
{
    return quint8(Colors::ColorToUInt32(color) >> 24);
}

// The same red, green and blue with another pattern byte.
inline QColor WithPattern(const QColor &color, quint8 pattern)
{
    return Colors::UInt32ToColor((Colors::ColorToUInt32(color) & 0x00FFFFFFu) | (quint32(pattern) << 24));
}

// The owner's default colour: no colour of its own, no pattern.
inline QColor DefaultColor()
{
    return Colors::UInt32ToColor(quint32(kDefaultByte) << 24);
}

// Whether an indicator colour shows lit at a step of the blink clock.
inline bool IsLit(const QColor &color, int phase)
{
    return IsLit(PatternOf(color), phase);
}

} // namespace FlashPatterns
