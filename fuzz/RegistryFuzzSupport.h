// One registry for the registry's fuzz targets: made once (it binds the Lintra
// port), its list emptied before each input, with one device added by address.
// Campaigns run it inside a network namespace of their own, as ./fuzz.sh does.
#pragma once

#include "FuzzSupport.h"
#include "device/Device.h"
#include "device/registry/DeviceManager.h"

#include <QTemporaryDir>
#include <cstdlib>

namespace RegistryFuzzSupport {

// The address of the device added by address.
inline const QString &PlaceholderAddress()
{
    static const QString address = QStringLiteral("10.0.0.9:8080");
    return address;
}

// The registry, with an empty list but for the device added by address.
inline DeviceManager &FreshRegistry()
{
    FuzzSupport::EnsureApplication();
    static QTemporaryDir folder;
    static DeviceManager *registry = new DeviceManager(nullptr, DiscoveryTimer::Mode::Manual, folder.path());
    for (const std::shared_ptr<Device> &device : std::as_const(registry->devices))
        device->Dispose();
    registry->devices.clear();
    registry->CreateNewUnknownDevice(PlaceholderAddress());
    return *registry;
}

// No two listed devices share a MAC address: a reply finds the device it names.
inline void CheckOneDevicePerMACAddress(const DeviceManager &registry)
{
    const QList<std::shared_ptr<Device>> &devices = registry.devices;
    for (qsizetype i = 0; i < devices.size(); ++i)
        for (qsizetype j = i + 1; j < devices.size(); ++j)
            if (devices[i]->macAddress.compare(devices[j]->macAddress, Qt::CaseInsensitive) == 0)
                std::abort();
}

} // namespace RegistryFuzzSupport
