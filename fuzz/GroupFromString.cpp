// Channel-set texts come from users, show files and devices: any text gives a block
// of 1 to 2048 bytes that its own text reads back to.
#include "common/text/StringConversions.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray block = StringConversions::GroupFromString(text);
    if (block.isEmpty() || block.size() > 2048)
        std::abort();
    if (StringConversions::GroupFromString(StringConversions::GroupString(block, 1)) != block)
        std::abort();
    // Any bytes make a block that can be written.
    StringConversions::GroupString(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), 0);
    return 0;
}
