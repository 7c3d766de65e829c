// The timecode reader's status, the 16-byte little-endian reply to
// "/get.cgi?req=smpte". The timecode view also makes one of its own for a
// transport failure (signature 99, the error's low 16 bits as version).
#pragma once

#include "device/controller/messages/DeviceRecord.h"

class SMPTEInfo : public DeviceRecord
{
public:
    static constexpr int Size = 16;
    // "MV" read as one little-endian 16-bit value.
    static constexpr quint16 kSignature = 0x564D;
    static constexpr quint16 kFailureSignature = 99;
    static constexpr quint16 kVersion = 1;

    SMPTEInfo();
    // The first 16 bytes of a reply; missing bytes stay 0, and a short reply
    // is not a good record.
    static SMPTEInfo FromReply(const QByteArray &reply);
    // The record that carries a transport failure.
    static SMPTEInfo Failure(qint64 errorCode);

    quint16 signature() const { return u16(0); }
    void setSignature(quint16 value) { setU16(0, value); }
    quint16 version() const { return u16(2); }
    void setVersion(quint16 value) { setU16(2, value); }
    // Frames in bits 0-7, seconds 8-15, minutes 16-23, hours 24-31.
    quint32 timecode() const { return u32(4); }
    void setTimecode(quint32 value) { setU32(4, value); }
    // 0 the internal clock, 1 the audio input.
    quint8 source() const { return u8(8); }
    void setSource(quint8 value) { setU8(8, value); }
    quint8 internalRunning() const { return u8(9); }
    void setInternalRunning(quint8 value) { setU8(9, value); }
    quint8 highLevel() const { return u8(10); }
    void setHighLevel(quint8 value) { setU8(10, value); }
    quint8 lowLevel() const { return u8(11); }
    void setLowLevel(quint8 value) { setU8(11, value); }
    // Bit 0: an audio timecode signal is present.
    quint8 signalFlags() const { return u8(12); }
    void setSignalFlags(quint8 value) { setU8(12, value); }

    // A good record: the whole record arrived, with the signature and version.
    bool IsValid() const { return complete() && signature() == kSignature && version() == kVersion; }
    // Whether a reply filled every byte (a made record always does).
    bool complete() const { return mReceived >= Size; }
    // The failure text's case: a good signature with a version other than ours.
    bool OtherVersion() const { return signature() == kSignature && version() != kVersion; }

private:
    int mReceived = Size;
};
