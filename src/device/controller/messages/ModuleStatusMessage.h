// One "MODD" message taken apart into its records for the kind of module its
// head names: the port function code at byte 12 (KindOfFunctionCode).
#pragma once

#include "device/controller/messages/ModuleStatusRecords.h"

#include <optional>

struct ModuleStatusMessage
{
    enum ModuleKind : quint8 { DMX = 2, IO8 = 20, Relay = 21, Serial = 22, MIDI = 24, StationBus = 30 };
    static constexpr int IO8ChannelCount = 8;
    static constexpr int RelayCount = 4;
    static constexpr int StationCount = 64;

    // The kind whose records follow a head of that port function code: 1 and 2
    // DMX, 22 and 23 serial, 20, 21, 24 and 30 themselves; 0 for any other.
    static quint8 KindOfFunctionCode(quint8 functionCode);

    // The bytes a message of this kind needs, head included: 544 DMX, 184 IO-8,
    // 72 relay, 4640 MIDI or serial, 2072 station bus, 16 for any other kind.
    static int MessageSize(quint8 moduleKind);

    // The message's records; none when it is shorter than its head. A module
    // that is off, or of a kind without records, gives the head alone. A short
    // message gives the records that lie wholly inside it, in order (complete
    // false): the port record, then the entries up to the first cut one. Bytes
    // past the records are ignored.
    static std::optional<ModuleStatusMessage> Decode(const QByteArray &message, quint8 moduleKind);

    quint8 moduleKind = 0;
    PortStatusMessage head;
    // Every record of the kind was inside the message.
    bool complete = false;
    // The kind's port record (dmxStatus, io8Status ...) was inside.
    bool hasPortRecord = false;
    bool hasDMXPacket = false;
    // Filled by the kind of module; the others stay empty.
    PortDMXStatus dmxStatus;
    DMXPacket dmxPacket;
    PortIO8Status io8Status;
    QList<IO8Status> io8Channels;
    PortRelayStatus relayStatus;
    QList<RelayStatus> relays;
    PortSerialStatus serialStatus;
    QList<SerialLog> serialLog;
    PortMIDIStatus midiStatus;
    QList<MIDILog> midiLog;
    PortStationStatus stationPort;
    QList<StationStatus> stations;
};
