// The record into which the sACN universe monitor copies every datagram it
// receives on the sACN groups: the E1.31 data packet, root, framing and DMP
// layers and 512 slots. Filled with the flag false, it holds host-order numbers.
#pragma once

#include "transport/BinaryRecord.h"

namespace SACNProtocol {

class SACNPacket : public BinaryRecord
{
public:
    static constexpr int Size = 638;
    static constexpr int SourceNameLength = 64;
    static constexpr int SlotCount = 512;

    SACNPacket();

    // Root layer.
    quint16 preambleSize() const { return u16(0); }
    quint16 postambleSize() const { return u16(2); }
    QByteArray packetIdentifier() const { return bytes(4, 12); }
    quint16 rootFlagsAndLength() const { return u16(16); }
    quint32 rootVector() const { return u32(18); }
    QByteArray cid() const { return bytes(22, 16); }
    // Framing layer.
    quint16 framingFlagsAndLength() const { return u16(38); }
    quint32 framingVector() const { return u32(40); }
    // The 64 bytes as they came, zero bytes included.
    QByteArray sourceName() const { return bytes(44, SourceNameLength); }
    quint8 priority() const { return u8(108); }
    // Kept as sent: the reserved field of the 2009 edition.
    QByteArray reserved() const { return bytes(109, 2); }
    quint8 sequenceNumber() const { return u8(111); }
    quint8 options() const { return u8(112); }
    quint16 universe() const { return u16(113); }
    // DMP layer.
    quint16 dmpFlagsAndLength() const { return u16(115); }
    quint8 dmpVector() const { return u8(117); }
    quint8 addressAndDataType() const { return u8(118); }
    quint16 firstPropertyAddress() const { return u16(119); }
    quint16 addressIncrement() const { return u16(121); }
    quint16 propertyValueCount() const { return u16(123); }
    quint8 startCode() const { return u8(125); }
    // DMX slot values 1-512.
    QByteArray data() const { return bytes(126, SlotCount); }
};

} // namespace SACNProtocol
