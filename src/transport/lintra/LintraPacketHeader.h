// The 16-byte header in front of every Lintra datagram.
#pragma once

#include "transport/BinaryRecord.h"

namespace LintraDefinitions {

class LintraPacketHeader : public BinaryRecord
{
public:
    static constexpr int Size = 16;

    LintraPacketHeader();

    quint16 magic() const { return u16(0); }
    void setMagic(quint16 value) { setU16(0, value); }
    quint16 reserved() const { return u16(2); }
    void setReserved(quint16 value) { setU16(2, value); }
    quint32 senderID() const { return u32(4); }
    void setSenderID(quint32 value) { setU32(4, value); }
    quint32 targetID() const { return u32(8); }
    void setTargetID(quint32 value) { setU32(8, value); }
    // Two ASCII characters, the first in the high byte.
    quint16 messageCode() const { return u16(12); }
    void setMessageCode(quint16 value) { setU16(12, value); }
    quint16 payloadLength() const { return u16(14); }
    void setPayloadLength(quint16 value) { setU16(14, value); }
};

} // namespace LintraDefinitions
