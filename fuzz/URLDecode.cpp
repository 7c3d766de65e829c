// URL decoding of any text, and the round trip of the path encoder.
#include "transport/URLEncoding.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString decoded = URLEncoding::URLDecode(text);
    if (decoded.size() > text.size())
        std::abort();
    if (URLEncoding::URLDecode(URLEncoding::URLEncodePath(text)) != text)
        std::abort();
    return 0;
}
