// Devices and a list for the device list tests.
#pragma once

#include "common/StringConversions.h"
#include "device/Device.h"
#include "device/UnknownDevice.h"
#include "device/controller/Morvantis.h"
#include "device/node/Node.h"
#include "device/values/ValueController.h"
#include "navigator/devicelist/DeviceListColumn.h"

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

inline QList<int> AllColumns()
{
    QList<int> ids;
    for (int id = 0; id < DeviceListColumn::Count; ++id)
        ids.append(id);
    return ids;
}

} // namespace DeviceListTest
