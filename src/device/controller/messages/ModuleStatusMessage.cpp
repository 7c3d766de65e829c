#include "device/controller/messages/ModuleStatusMessage.h"

namespace {

// Reads the records that follow one another from position on, little-endian.
class RecordReader
{
public:
    explicit RecordReader(const QByteArray &message)
        : mMessage(message)
    { }

    template<typename Record> Record Next()
    {
        Record record;
        record.SetStringValue(true, mMessage.mid(mPosition, Record::Size));
        mPosition += Record::Size;
        return record;
    }

    template<typename Record> QList<Record> Next(int count)
    {
        QList<Record> records;
        records.reserve(count);
        for (int i = 0; i < count; ++i)
            records.append(Next<Record>());
        return records;
    }

private:
    const QByteArray &mMessage;
    qsizetype mPosition = PortStatusMessage::Size;
};

} // namespace

int ModuleStatusMessage::MessageSize(quint8 moduleKind)
{
    const int head = PortStatusMessage::Size;
    switch (moduleKind) {
    case DMX:
        return head + PortDMXStatus::Size + DMXPacket::Size;
    case IO8:
        return head + PortIO8Status::Size + IO8ChannelCount * IO8Status::Size;
    case Relay:
        return head + PortRelayStatus::Size + RelayCount * RelayStatus::Size;
    case Serial:
    case MIDI:
        return head + PortLogStatus::Size + PortLogStatus::RingSize * PortLogEntry::Size;
    case StationBus:
        return head + PortStationStatus::Size + StationCount * StationStatus::Size;
    default:
        return head;
    }
}

std::optional<ModuleStatusMessage> ModuleStatusMessage::Decode(const QByteArray &message, quint8 moduleKind)
{
    if (message.size() < PortStatusMessage::Size)
        return std::nullopt;
    ModuleStatusMessage decoded;
    decoded.moduleKind = moduleKind;
    // The head is big-endian like every message header.
    decoded.head.SetStringValue(false, message);
    if (decoded.head.moduleOn() == 0)
        return decoded;
    if (message.size() < MessageSize(moduleKind))
        return std::nullopt;
    RecordReader reader(message);
    switch (moduleKind) {
    case DMX:
        decoded.dmxStatus = reader.Next<PortDMXStatus>();
        decoded.dmxPacket = reader.Next<DMXPacket>();
        break;
    case IO8:
        decoded.io8Status = reader.Next<PortIO8Status>();
        decoded.io8Channels = reader.Next<IO8Status>(IO8ChannelCount);
        break;
    case Relay:
        decoded.relayStatus = reader.Next<PortRelayStatus>();
        decoded.relays = reader.Next<RelayStatus>(RelayCount);
        break;
    case Serial:
        decoded.serialStatus = reader.Next<PortSerialStatus>();
        decoded.serialLog = reader.Next<SerialLog>(PortLogStatus::RingSize);
        break;
    case MIDI:
        decoded.midiStatus = reader.Next<PortMIDIStatus>();
        decoded.midiLog = reader.Next<MIDILog>(PortLogStatus::RingSize);
        break;
    case StationBus:
        decoded.stationPort = reader.Next<PortStationStatus>();
        decoded.stations = reader.Next<StationStatus>(StationCount);
        break;
    default:
        break;
    }
    return decoded;
}
