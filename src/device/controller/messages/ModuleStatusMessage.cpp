#include "device/controller/messages/ModuleStatusMessage.h"

#include <utility>

namespace {

// Reads the records that follow one another from position on, little-endian.
class RecordReader
{
public:
    explicit RecordReader(const QByteArray &message)
        : mMessage(message)
    { }

    // The next record when it lies wholly inside the message.
    template<typename Record> bool Next(Record &record)
    {
        if (mMessage.size() - mPosition < Record::Size)
            return false;
        // The record copies its bytes: no copy of its own is needed to read them.
        record.SetStringValue(true, QByteArray::fromRawData(mMessage.constData() + mPosition, Record::Size));
        mPosition += Record::Size;
        return true;
    }

    // Up to count records, ending at the first one cut by the message's end.
    template<typename Record> bool Next(QList<Record> &records, int count)
    {
        records.reserve(count);
        // Copies of one blank record share its field table, which a new record builds anew.
        const Record blank;
        for (int i = 0; i < count; ++i) {
            Record record = blank;
            if (!Next(record))
                return false;
            records.append(std::move(record));
        }
        return true;
    }

private:
    const QByteArray &mMessage;
    qsizetype mPosition = PortStatusMessage::Size;
};

} // namespace

quint8 ModuleStatusMessage::KindOfFunctionCode(quint8 functionCode)
{
    switch (functionCode) {
    case 1:
    case DMX:
        return DMX;
    case Serial:
    case 23:
        return Serial;
    case IO8:
    case Relay:
    case MIDI:
    case StationBus:
        return functionCode;
    default:
        return 0;
    }
}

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
    decoded.complete = true;
    if (decoded.head.moduleOn() == 0)
        return decoded;
    RecordReader reader(message);
    bool complete = true;
    switch (moduleKind) {
    case DMX:
        decoded.hasPortRecord = reader.Next(decoded.dmxStatus);
        decoded.hasDMXPacket = decoded.hasPortRecord && reader.Next(decoded.dmxPacket);
        complete = decoded.hasDMXPacket;
        break;
    case IO8:
        decoded.hasPortRecord = reader.Next(decoded.io8Status);
        complete = decoded.hasPortRecord && reader.Next(decoded.io8Channels, IO8ChannelCount);
        break;
    case Relay:
        decoded.hasPortRecord = reader.Next(decoded.relayStatus);
        complete = decoded.hasPortRecord && reader.Next(decoded.relays, RelayCount);
        break;
    case Serial:
        decoded.hasPortRecord = reader.Next(decoded.serialStatus);
        complete = decoded.hasPortRecord && reader.Next(decoded.serialLog, PortLogStatus::RingSize);
        break;
    case MIDI:
        decoded.hasPortRecord = reader.Next(decoded.midiStatus);
        complete = decoded.hasPortRecord && reader.Next(decoded.midiLog, PortLogStatus::RingSize);
        break;
    case StationBus:
        decoded.hasPortRecord = reader.Next(decoded.stationPort);
        complete = decoded.hasPortRecord && reader.Next(decoded.stations, StationCount);
        break;
    default:
        break;
    }
    decoded.complete = complete;
    return decoded;
}
