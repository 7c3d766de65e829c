/*
 * Asks the device source afresh on each lookup and compares addresses as text, passing over null
 * entries; an empty source gives no name.
 */
#include "tools/monitors/MonitorSources.h"

#include "device/Device.h"
#include "device/values/ValueController.h"

namespace MonitorSources {

std::optional<QString> DeviceNameAt(const DeviceListSource &devices, const QString &address)
{
    if (!devices)
        return std::nullopt;
    for (const std::shared_ptr<Device> &device : devices()) {
        if (device && device->ipAddress->value().toString().compare(address, Qt::CaseInsensitive) == 0)
            return device->deviceName->value().toString();
    }
    return std::nullopt;
}

} // namespace MonitorSources
