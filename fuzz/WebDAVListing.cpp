// The folder listing reader: any bytes as the body of a 207 answer to PROPFIND.
#include "WebDAVFuzzSupport.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::EnsureApplication();
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray reply = "HTTP/1.1 207 Multi-Status\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\n\r\n" + body;
    WebDAVFuzz::Converse(QStringLiteral("shows/Demo/"),
                         [](MVWebDAVSocket &socket, MVWebDAVListener *listener) {
                             socket.GetDirectoryListingFromPath(QStringLiteral("timers/"), listener, 1);
                         },
                         { reply });
    return 0;
}
