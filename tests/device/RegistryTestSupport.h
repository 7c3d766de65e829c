// What the device registry's tests share: a listener that records what it is
// told, device kinds that count their hooks, and discovery replies in the
// devices' field layout.
#pragma once

#include "device/Device.h"
#include "device/registry/DeviceManagerDelegate.h"
#include "device/node/Node.h"
#include "device/UnknownDevice.h"
#include "transport/lintra/LintraPacketHeader.h"

#include <QStringList>

// Events as "Kind" or "Kind MAC".
class RecordingDelegate : public DeviceManagerDelegate
{
public:
    void DeviceChangedState(Device *device) override { events.append("ChangedState " + device->macAddress); }
    void DeviceListUpdated() override { events.append(QStringLiteral("ListUpdated")); }
    void DeviceTimedOut(Device *device) override { events.append("TimedOut " + device->macAddress); }
    void DeviceUpdated(Device *device) override { events.append("Updated " + device->macAddress); }
    void EnableNoDevicesMessage() override { events.append(QStringLiteral("EnableNoDevicesMessage")); }

    QStringList events;
};

class CountingUnknownDevice : public UnknownDevice
{
public:
    void Dispose() override { ++disposed; }
    void HandleBecameUnreachableLocally() override { ++unreachable; }
    int disposed = 0;
    int unreachable = 0;
};

class RecordingNode : public Node
{
public:
    void HandleLintraMessage(const LintraDefinitions::LintraPacketHeader &header,
                             const QByteArray &payload) override
    {
        messages.append(header.messageCode());
        payloads.append(payload);
    }
    QList<quint16> messages;
    QList<QByteArray> payloads;
};

namespace Replies {

// The 19 fields of a full reply (marker removed): serial, LAN A address,
// firmware, name, mask, gateway, DHCP, model, -, date, the MAC of a touchscreen
// or node, -, -, ports in use, LAN B address, -, -, LAN A MAC, LAN B MAC.
inline QStringList Fields(const QString &serial, const QString &model, const QString &mac10 = {},
                          const QString &ipA = QStringLiteral("10.78.0.2"),
                          const QString &ports = QStringLiteral("1"), const QString &ipB = {},
                          const QString &macA = {}, const QString &macB = {})
{
    return { serial,
             ipA,
             QStringLiteral("5.1.0"),
             QStringLiteral("Stage ") + serial,
             QStringLiteral("255.255.255.0"),
             QStringLiteral("10.78.0.254"),
             QStringLiteral("0"),
             model,
             QString(),
             QString(),
             mac10,
             QString(),
             QString(),
             ports,
             ipB,
             QString(),
             QString(),
             macA,
             macB };
}

inline QStringList Controller(const QString &serial, const QString &macA, const QString &macB = {})
{
    return Fields(serial, QStringLiteral("120"), {}, QStringLiteral("10.78.0.2"), QStringLiteral("2"),
                  QStringLiteral("10.78.1.2"), macA, macB);
}

inline QStringList Touchscreen(const QString &serial, const QString &mac)
{
    return Fields(serial, QStringLiteral("4097"), mac).mid(0, 13);
}

inline QStringList NodeReply(const QString &serial, const QString &mac)
{
    return Fields(serial, QStringLiteral("12289"), mac).mid(0, 13);
}

inline QByteArray Datagram(const QStringList &fields)
{
    return (QStringLiteral("#PING|") + fields.join(QLatin1Char('|'))).toUtf8();
}

} // namespace Replies
