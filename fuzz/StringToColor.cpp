// Any text gives a colour, never an exception, and that colour's text reads back to it.
#include "common/values/Colors.h"
#include "common/text/StringConversions.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QColor colour = StringConversions::StringToColor(text);
    const QString written = StringConversions::ColorToString(colour);
    if (written.size() != 6 && written.size() != 8)
        std::abort();
    if (Colors::ColorToUInt32(StringConversions::StringToColor(written)) != Colors::ColorToUInt32(colour))
        std::abort();
    return 0;
}
