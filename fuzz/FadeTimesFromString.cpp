// Fade-time texts come from users and show files: any text reads as four plain
// numbers, and the text written for them reads back to the same four.
#include "common/bytes/ResourceExtensions.h"
#include "common/text/StringConversions.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const FadeTimes times = StringConversions::FadeTimesFromString(text);
    for (float value : { times.upTime, times.upDelay, times.downTime, times.downDelay }) {
        if (!std::isfinite(value) || value < 0)
            std::abort();
    }
    const QString written = StringConversions::FadeTimeString(times);
    if (!ResourceExtensions::FadeTimesEqual(StringConversions::FadeTimesFromString(written), times))
        std::abort();
    return 0;
}
