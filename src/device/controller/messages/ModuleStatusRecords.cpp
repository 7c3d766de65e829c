#include "device/controller/messages/ModuleStatusRecords.h"

PortStatusMessage::PortStatusMessage()
    : MessageRecord(Size, {})
{ }

PortDMXStatus::PortDMXStatus()
    : DeviceRecord(Size, { { 4, 4 } })
{ }

QString PortDMXStatus::OutputRateText(quint8 outputRate)
{
    switch (outputRate) {
    case 1:
        return QStringLiteral("38Hz");
    case 2:
        return QStringLiteral("35Hz");
    case 3:
        return QStringLiteral("30Hz");
    case 4:
        return QStringLiteral("20Hz");
    default:
        return QStringLiteral("40Hz");
    }
}

DMXPacket::DMXPacket()
    : DeviceRecord(Size, { { 0, 2 } })
{ }

PortIO8Status::PortIO8Status()
    : DeviceRecord(Size, {})
{ }

IO8Status::IO8Status()
    : DeviceRecord(Size, { { 4, 4 }, { 8, 4 }, { 12, 4 }, { 16, 4 } })
{ }

PortRelayStatus::PortRelayStatus()
    : DeviceRecord(Size, {})
{ }

RelayStatus::RelayStatus()
    : DeviceRecord(Size, { { 4, 4 }, { 8, 4 } })
{ }

PortLogStatus::PortLogStatus()
    : DeviceRecord(Size, { { 0, 4 }, { 4, 4 }, { 8, 4 }, { 12, 2 }, { 14, 2 } })
{ }

QList<int> PortLogStatus::LogIndexes() const
{
    QList<int> indexes;
    indexes.reserve(logCount());
    for (int row = 0; row < logCount(); ++row)
        indexes.append((logStart() + row) % RingSize);
    return indexes;
}

PortLogEntry::PortLogEntry()
    : DeviceRecord(Size, { { 0, 4 }, { 6, 2 } })
{ }

PortStationStatus::PortStationStatus()
    : DeviceRecord(Size, { { 6, 2 } })
{ }

StationStatus::StationStatus()
    : DeviceRecord(Size,
                   { { 4, 2 }, { 6, 2 }, { 8, 2 }, { 12, 4 }, { 16, 4 }, { 20, 4 }, { 24, 2 }, { 26, 2 } })
{ }
