// Devices and a list for the device list tests.
#pragma once

#include "common/text/StringConversions.h"
#include "device/Device.h"
#include "device/UnknownDevice.h"
#include "device/controller/Morvantis.h"
#include "device/node/Node.h"
#include "device/values/ValueController.h"
#include "navigator/DeviceColumns.h"

#include <memory>

namespace DeviceListTest {

template<typename D = Device> std::shared_ptr<D> Make(const QString &name, const QString &ip, const QString &mac)
{
    auto device = std::make_shared<D>();
    device->deviceName->setValue(name);
    device->ipAddress->setValue(ip);
    device->macAddress = mac;
    device->serial = QStringLiteral("1000");
    device->onlineState = Device::kStateOnline;
    device->unicastSuccessCounter = 5;
    return device;
}

// Column identifiers as the list's column table holds them.
namespace Col {
constexpr int Status = 0, Icon = 1, Name = 2, IPAddress = 3, Subnet = 4, Gateway = 5, DHCP = 6, Serial = 7, Model = 8,
              Version = 9, MACAddress = 10, LastSeen = 11, Password = 12, DeviceTime = 13, Tag = 14;
} // namespace Col

} // namespace DeviceListTest
