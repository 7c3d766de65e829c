/*
 * Packs the 8-bit channels of a colour into one integer and unpacks them with the same shifts.
 */
#include "common/values/Colors.h"

namespace Colors {

quint32 ColorToUInt32(const QColor &color)
{
    const QColor rgb = color.toRgb();
    // Opaque red has alpha 255, so this is 0 and the result is 0x000000FF.
    const quint32 transparency = quint32(255 - rgb.alpha());
    return quint32(rgb.red()) | quint32(rgb.green()) << 8 | quint32(rgb.blue()) << 16 | transparency << 24;
}

QColor UInt32ToColor(quint32 value)
{
    return QColor(int(value & 255), int(value >> 8 & 255), int(value >> 16 & 255),
                  255 - int(value >> 24 & 255));
}

} // namespace Colors
