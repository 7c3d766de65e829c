// A discovery reply from the network, applied to each device kind: nothing
// crashes, and the same reply applied again changes nothing.
#include "FuzzSupport.h"
#include "device/Device.h"
#include "device/ReplyField.h"
#include "device/registry/DeviceFactory.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::EnsureApplication();
    const QString reply = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList fields = reply.split(QLatin1Char('|'));
    for (const qint64 model : { qint64(200), qint64(4097), qint64(12289), qint64(-1) }) {
        const std::shared_ptr<Device> device = DeviceFactory::NewInstanceFromModel(model);
        device->UpdateFromPingString(fields, QStringLiteral("00:1A:2B:3C:4D:5E"), 0, QString());
        if (device->UpdateFromPingString(fields, QStringLiteral("00:1A:2B:3C:4D:5E"), 0, QString()))
            std::abort();
    }
    for (const QString &field : fields)
        ReplyField::ClockText(field);
    return 0;
}
