// One row of the device list file: the stored properties of one device, as
// plain values. The registry fills one from a device to write it, and sets a
// new device object from one that was read.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

struct DeviceListRecord
{
    QString macAddress;
    QString serial;
    qint64 model = 0; // -1: an unknown device ("FFFF")
    QString deviceName;
    QString ipAddress;
    QString subnetMask;
    bool dhcp = false;
    QString gateway;
    bool pingDisabled = false;
    bool hasPassword = false;
    quint32 firmware = 0; // a packed version
    qint64 phyCount = 0;
    qint64 interfaceCount = 0;
    QString macAddressA;
    QString macAddressB;
    QString ipAddressA;
    QString ipAddressB;
    QString subnetMaskA;
    QString subnetMaskB;
    bool dhcpA = false;
    bool dhcpB = false;
    QDateTime lastSeen; // invalid: never seen
    qint64 tag = 0;
    QString externalAddress;
    QString editorType;
    // None read: the row has no such column, and the device keeps its value.
    std::optional<quint64> editorVersion;
    QString editorSeconds;

    // Not stored: a device whose factory-reset lockout is pending is left out.
    bool postFactoryLockout = false;

    bool operator==(const DeviceListRecord &) const = default;
};
