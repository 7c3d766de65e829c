// One "MODD" message taken apart into its records for the kind of module in
// its slot (the slot's moduleMap entry of the system status).
#pragma once

#include "device/controller/messages/ModuleStatusRecords.h"

#include <optional>

struct ModuleStatusMessage
{
    enum ModuleKind : quint8 { DMX = 2, IO8 = 20, Relay = 21, Serial = 22, MIDI = 24, StationBus = 30 };
    static constexpr int IO8ChannelCount = 8;
    static constexpr int RelayCount = 4;
    static constexpr int StationCount = 64;

    // The bytes a message of this kind needs, head included: 544 DMX, 184 IO-8,
    // 72 relay, 4640 MIDI or serial, 2072 station bus, 16 for any other kind.
    static int MessageSize(quint8 moduleKind);

    // The message's records; none when it is shorter than its head or, for a
    // module that is on, than the records of its kind. A module that is off, or
    // of a kind without records, gives the head alone. Bytes past the records
    // are ignored.
    static std::optional<ModuleStatusMessage> Decode(const QByteArray &message, quint8 moduleKind);

    quint8 moduleKind = 0;
    PortStatusMessage head;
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
