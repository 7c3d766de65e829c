// The forwarder's reader: any local process of the user may write to its
// socket. A message either gives absolute paths that survive a round trip
// or is refused whole.
#include "FuzzSupport.h"
#include "app/DocumentForwarder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray message(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QStringList> paths = DocumentForwarder::ParseMessage(message);
    if (!paths)
        return 0;
    for (const QString &path : *paths) {
        if (!path.startsWith(QLatin1Char('/')) || path.contains(QChar(0)) || path.contains(QLatin1Char('\n')))
            __builtin_trap();
    }
    return 0;
}
