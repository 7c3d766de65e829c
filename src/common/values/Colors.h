// The one conversion between a colour and its stored 32-bit form: red in bits 0-7,
// green 8-15, blue 16-23 and transparency (0 opaque, 255 fully transparent) in 24-31,
// so that a little-endian record holds the bytes red, green, blue, transparency.
// QColor's alpha counts opacity: the stored top byte is 255 minus it. Never build a
// QColor from a stored value any other way (QColor(uint), QColor::fromRgba).
#pragma once

#include <QColor>

namespace Colors {

quint32 ColorToUInt32(const QColor &color);
QColor UInt32ToColor(quint32 value);

} // namespace Colors
