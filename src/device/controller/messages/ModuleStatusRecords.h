// The records a "MODD" message is made of: a big-endian 16-byte head, then,
// by the kind of module in the slot, one port record and its entries, all
// little-endian (read with the little-endian flag true). Time stamps are
// seconds since 1970-01-01 00:00 UTC.
#pragma once

#include "device/controller/messages/MessageRecord.h"

// The head of every "MODD" message.
class PortStatusMessage : public MessageRecord
{
public:
    static constexpr int Size = 16;
    PortStatusMessage();
    // The port function code of the slot ("DMX Output", "MIDI Protocol" ...);
    // 0: the module is switched off and nothing after the head is read.
    quint8 moduleOn() const { return u8(12); }
    void setModuleOn(quint8 value) { setU8(12, value); }
};

class PortDMXStatus : public DeviceRecord
{
public:
    static constexpr int Size = 8;
    PortDMXStatus();
    // 0 output, anything else input.
    quint8 direction() const { return u8(0); }
    quint8 outputRate() const { return u8(2); }
    // Packets sent (output) or received (input).
    quint32 packetCount() const { return u32(4); }
    // 1 "38Hz", 2 "35Hz", 3 "30Hz", 4 "20Hz", any other code "40Hz".
    static QString OutputRateText(quint8 outputRate);
};

class DMXPacket : public DeviceRecord
{
public:
    static constexpr int Size = 520;
    static constexpr int SlotsLength = 516;
    DMXPacket();
    // Valid bytes of slots, the start code counted.
    quint16 slotCount() const { return u16(0); }
    // The start code, then the channel levels, up to the last non-zero byte.
    // Named so because "slots" is a Qt keyword.
    QByteArray dmxSlots() const { return fixedField(4, SlotsLength); }
};

class PortIO8Status : public DeviceRecord
{
public:
    static constexpr int Size = 8;
    PortIO8Status();
    quint8 vinCode() const { return u8(0); }
};

class IO8Status : public DeviceRecord
{
public:
    static constexpr int Size = 20;
    IO8Status();
    // 0 output, anything else input.
    quint8 direction() const { return u8(0); }
    // 0 off, anything else on.
    quint8 outputState() const { return u8(1); }
    // 0 open, anything else closed.
    quint8 inputState() const { return u8(2); }
    quint8 voltageCode() const { return u8(3); }
    // The two time stamps shown for an output, and the two shown for an input.
    quint32 outputTimeStampA() const { return u32(4); }
    quint32 outputTimeStampB() const { return u32(8); }
    quint32 inputTimeStampA() const { return u32(12); }
    quint32 inputTimeStampB() const { return u32(16); }
};

class PortRelayStatus : public DeviceRecord
{
public:
    static constexpr int Size = 8;
    PortRelayStatus();
};

class RelayStatus : public DeviceRecord
{
public:
    static constexpr int Size = 12;
    RelayStatus();
    // 0 open, anything else closed.
    quint8 relayState() const { return u8(0); }
    quint32 timeStampA() const { return u32(4); }
    quint32 timeStampB() const { return u32(8); }
};

// The port record of MIDI and serial modules: counters and the part of the
// 64-entry log ring to show.
class PortLogStatus : public DeviceRecord
{
public:
    static constexpr int Size = 16;
    static constexpr int RingSize = 64;
    quint32 receivedCount() const { return u32(0); }
    quint32 sentCount() const { return u32(4); }
    quint32 errorCount() const { return u32(8); }
    quint16 logStart() const { return u16(12); }
    quint16 logCount() const { return u16(14); }
    // The ring indexes of the logCount entries to show, from logStart on,
    // modulo 64 (a logStart past the ring counts modulo 64 too).
    QList<int> LogIndexes() const;

protected:
    PortLogStatus();
};

class PortMIDIStatus : public PortLogStatus
{
};

class PortSerialStatus : public PortLogStatus
{
};

// One entry of a MIDI or serial module's log ring.
class PortLogEntry : public DeviceRecord
{
public:
    static constexpr int Size = 72;
    static constexpr int MessageLength = 64;
    quint32 timeStamp() const { return u32(0); }
    // 0 output, anything else input.
    quint8 direction() const { return u8(4); }
    // Bytes of message; 0 marks a receive error.
    quint16 messageLength() const { return u16(6); }
    // Up to the last non-zero byte; for MIDI the raw message, status byte first.
    QByteArray message() const { return fixedField(8, MessageLength); }
    // The first messageLength bytes of the field, zero bytes included (a MIDI
    // note-on of velocity 0 ends with one); never more than the field's 64.
    QByteArray messageBytes() const { return bytes(8, qMin<int>(messageLength(), MessageLength)); }

protected:
    PortLogEntry();
};

class MIDILog : public PortLogEntry
{
};

class SerialLog : public PortLogEntry
{
};

class PortStationStatus : public DeviceRecord
{
public:
    static constexpr int Size = 8;
    PortStationStatus();
};

// One station address of a station-bus module; the fields beyond presence are
// read by the module monitor from the record's bytes.
class StationStatus : public DeviceRecord
{
public:
    static constexpr int Size = 32;
    // calibrationLow while the station calibrates.
    static constexpr quint16 Calibrating = 0xCA1B;
    StationStatus();
    bool present() const { return (u8(0) & 0x02) != 0; }
    // Answering now.
    bool active() const { return (u8(0) & 0x01) != 0; }
    quint8 buttonCount() const { return u8(1); }
    quint8 lastButton() const { return u8(2); }
    quint16 modelID() const { return u16(4); }
    quint16 errorCount() const { return u16(8); }
    quint32 lastErrorTime() const { return u32(12); }
    quint32 lastPressTime() const { return u32(16); }
    quint32 lastSeenTime() const { return u32(20); }
    // The range of receive levels the station was heard at in its last
    // calibration; a low end of 4095 or more is a state code.
    quint16 calibrationHigh() const { return u16(24); }
    quint16 calibrationLow() const { return u16(26); }
};
