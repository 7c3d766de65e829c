// Any text gives 0 or a 48-bit address whose text reads back to it; nothing throws.
#include "common/text/StringConversions.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const quint64 address = StringConversions::MACStringToUInt64(text);
    if (address >> 48)
        std::abort();
    const QString written = StringConversions::UInt64ToMACString(address);
    if (written.size() != 17 || StringConversions::MACStringToUInt64(written) != address)
        std::abort();
    return 0;
}
