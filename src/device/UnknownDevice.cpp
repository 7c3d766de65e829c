#include "device/UnknownDevice.h"

#include "common/values/Variant.h"
#include "device/values/ValueController.h"

QString UnknownDevice::GetInspectorIcon()
{
    return QStringLiteral("Unknown_48H");
}

QString UnknownDevice::GetListIcon()
{
    return QStringLiteral("Unknown_24H");
}

bool UnknownDevice::UpdateFromPingString(const QStringList &fields, const QString &macAddressArgument,
                                         qint64 portIndex, const QString &address)
{
    bool changed = Device::UpdateFromPingString(fields, macAddressArgument, portIndex, address);
    if (macAddressA.compare(macAddressArgument, Qt::CaseInsensitive) != 0) {
        macAddressA = macAddressArgument;
        changed = true;
    }
    phyCount = 1;
    interfaceCount->setValue(qint64(1));
    const auto mirror = [&changed](ValueControllerSlot &main, const ValueControllerSlot &portA) {
        const QVariant value = portA->value();
        if (!Variant::Equals(main->value(), value)) {
            main->setValue(value);
            changed = true;
        }
    };
    // An address not read leaves the device reached where it was.
    if (ipAddressA->valueKnown())
        mirror(ipAddress, ipAddressA);
    mirror(subnetMask, subnetMaskA);
    mirror(dhcp, dhcpA);
    return changed;
}
