// Lintra datagrams through the registry, from whichever socket they reached:
// the input is cut into datagrams, each after a two-byte big-endian length.
// Nothing crashes, and the datagrams heard again list nothing new. (A sender
// whose replies name different MAC addresses can leave two rows of one serial
// number: the registry takes each reply at its word.)
#include "RegistryFuzzSupport.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    DeviceManager &registry = RegistryFuzzSupport::FreshRegistry();
    QList<QByteArray> datagrams;
    for (size_t at = 0; at + 2 <= size;) {
        const size_t length = std::min<size_t>((size_t(data[at]) << 8) | data[at + 1], size - at - 2);
        datagrams.append(QByteArray(reinterpret_cast<const char *>(data + at + 2), qsizetype(length)));
        at += 2 + length;
    }
    for (const QByteArray &datagram : std::as_const(datagrams))
        registry.NodeDiscoverySocketDataAvailable(datagram);
    const qsizetype listed = registry.devices.size();
    for (const QByteArray &datagram : std::as_const(datagrams))
        registry.NodeDiscoverySocketDataAvailable(datagram);
    if (registry.devices.size() != listed)
        std::abort();
    return 0;
}
