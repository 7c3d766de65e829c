// Colour texts come from menu JSON and pastes: any text gives an opaque colour,
// and a well-formed one reads back from its own web text.
#include "common/colors/ColorExtensions.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QColor colour = ColorExtensions::WebColor(text);
    if (!colour.isValid() || colour.alpha() != 255)
        std::abort();
    const QString written = ColorExtensions::MakeWebColor(colour, false);
    if (written.size() != 7 || ColorExtensions::WebColor(written) != colour)
        std::abort();
    return 0;
}
