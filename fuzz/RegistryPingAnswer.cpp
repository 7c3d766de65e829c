// The HTTP ping answer of a device added by address, through the registry:
// the first byte picks the status, the rest is the body. Nothing crashes, no
// MAC address is listed twice, and the same answer again lists nothing new.
#include "RegistryFuzzSupport.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    DeviceManager &registry = RegistryFuzzSupport::FreshRegistry();
    static const int statuses[] = { 200, 404, 500, 410, 302, 401 };
    const int status = statuses[data[0] % std::size(statuses)];
    const QByteArray body(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QString url
        = QStringLiteral("http://") + RegistryFuzzSupport::PlaceholderAddress() + QStringLiteral("/get.cgi?req=ping");
    registry.HandlePingReplyReceived(url, status, body);
    RegistryFuzzSupport::CheckOneDevicePer(registry, &Device::macAddress);
    const qsizetype listed = registry.devices.size();
    registry.HandlePingReplyReceived(url, status, body);
    if (status != 410 && registry.devices.size() != listed)
        std::abort();
    return 0;
}
