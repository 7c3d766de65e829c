// Any text packs to a version whose text packs back to the same value (a release's
// text drops its build number).
#include "common/text/StringConversions.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const quint32 packed = StringConversions::VersionStringToUInt32(text);
    const quint32 again
        = StringConversions::VersionStringToUInt32(StringConversions::UInt32ToVersionString(packed));
    const bool release = (packed >> 12 & 3) == 3;
    if (again != (release ? packed & ~quint32(4095) : packed))
        std::abort();
    if (StringConversions::VersionIsPreRelease(packed) == release)
        std::abort();
    StringConversions::UInt32OLDToVersionString(packed);
    return 0;
}
