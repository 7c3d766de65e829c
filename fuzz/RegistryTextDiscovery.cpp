// Text discovery datagrams through the registry, as the discovery sockets hand
// them over: each line of the input is one datagram, from LAN A's or LAN B's
// address in turn. Nothing crashes, no MAC address is listed twice, and the
// same datagrams heard again list nothing new.
#include "RegistryFuzzSupport.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    DeviceManager &registry = RegistryFuzzSupport::FreshRegistry();
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<QByteArray> datagrams = input.split('\n');
    const auto hear = [&] {
        for (qsizetype i = 0; i < datagrams.size(); ++i)
            registry.MorvantisDiscoverySocketDataAvailable(
                datagrams[i], i % 2 ? QStringLiteral("10.0.1.2") : QStringLiteral("10.0.0.2"));
    };
    hear();
    RegistryFuzzSupport::CheckOneDevicePer(registry, &Device::macAddress);
    const qsizetype listed = registry.devices.size();
    hear();
    if (registry.devices.size() != listed)
        std::abort();
    return 0;
}
