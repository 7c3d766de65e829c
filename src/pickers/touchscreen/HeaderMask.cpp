/*
 * Names the single bits of a header mask and reduces its date/time bits to one format code.
 */
#include "pickers/touchscreen/HeaderMask.h"

#include <array>

namespace HeaderMask {

QString FieldName(int bit)
{
    static constexpr std::array<const char *, kFields> kNames = {
        "Device Name", "Long Date + Time", "Short Date + Time", "Long Date + Time", "Short Date + Time",
        "Long Date", "Short Date", "Time", "Time", "User String", "IP Address", "Timecode", "IO Status",
        "CPU Load", "Show Path", "Show Name" };
    return bit >= 0 && bit < kFields ? QString::fromLatin1(kNames[size_t(bit)]) : QString();
}

// A lone 8, 16 or 256 is translated; several bits together stay as they are, so 10 gives 10.
quint32 DateTimeFormat(quint32 mask)
{
    const quint32 group = mask & kDateTimeGroup;
    switch (group) {
    case 8: return 2;
    case 16: return 4;
    case 256: return 128;
    default: return group;
    }
}

} // namespace HeaderMask
