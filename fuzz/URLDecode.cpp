// URL decoding of any text, and the round trips of the path encoder: exact for
// texts of codes 0-255, and byte for byte on the wire for any text.
#include "transport/URLEncoding.h"

#include <cstdint>
#include <cstdlib>

using URLEncoding::URLDecode;
using URLEncoding::URLEncodePath;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const char *bytes = reinterpret_cast<const char *>(data);
    const QString text = QString::fromUtf8(bytes, qsizetype(size));
    const QString decoded = URLDecode(text);
    if (decoded.size() > text.size())
        std::abort();
    // A name listed by the device is requested again with the same bytes.
    const QString encoded = URLEncodePath(text);
    if (URLEncodePath(URLDecode(encoded)) != encoded)
        std::abort();
    const QString latin1 = QString::fromLatin1(bytes, qsizetype(size));
    if (URLDecode(URLEncodePath(latin1)) != latin1)
        std::abort();
    return 0;
}
