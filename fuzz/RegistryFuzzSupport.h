// One registry for the registry's fuzz targets: made once (it binds the
// discovery ports), inside a network namespace of its own, its list emptied
// before each input, with one device added by address.
#pragma once

#include "FuzzSupport.h"
#include "PrivateNetwork.h"
#include "device/Device.h"
#include "device/registry/DeviceManager.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <typeinfo>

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
    // ctest runs the replays beside the other cases; the campaigns, in
    // ./fuzz.sh's namespace, get one more.
    static PrivateNetwork network;
    if (!network.error().isEmpty()) {
        qWarning("no network namespace of its own: %s", qPrintable(network.error()));
        std::abort();
    }
    static DeviceManager *registry = new DeviceManager(nullptr, DiscoveryTimer::Mode::Manual, folder.path());
    for (const std::shared_ptr<Device> &device : std::as_const(registry->devices))
        device->Dispose();
    registry->devices.clear();
    registry->CreateNewUnknownDevice(PlaceholderAddress());
    return *registry;
}

// No two listed devices share what the registry finds them by: the MAC
// address for text replies, the serial number for Lintra datagrams.
inline void CheckOneDevicePer(const DeviceManager &registry, QString Device::*key)
{
    const QList<std::shared_ptr<Device>> &devices = registry.devices;
    for (qsizetype i = 0; i < devices.size(); ++i)
        for (qsizetype j = i + 1; j < devices.size(); ++j)
            if (!((*devices[i]).*key).isEmpty()
                && ((*devices[i]).*key).compare((*devices[j]).*key, Qt::CaseInsensitive) == 0) {
                for (const std::shared_ptr<Device> &device : devices)
                    qWarning("listed: %s MAC %s serial %s", typeid(*device).name(),
                             qPrintable(device->macAddress), qPrintable(device->serial));
                std::abort();
            }
}

} // namespace RegistryFuzzSupport
