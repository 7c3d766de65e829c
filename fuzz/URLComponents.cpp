// URL texts: parsing never fails, and the text built from the parts parses back
// to the same parts.
#include "transport/URLComponents.h"

#include <cstdint>
#include <cstdlib>

using WebSockets::URLComponents;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const URLComponents url(text);
    const QString built = url.ToString();
    const URLComponents again(built);
    if (again.ToString() != built || again.Host != url.Host || again.Resource != url.Resource)
        std::abort();
    return 0;
}
