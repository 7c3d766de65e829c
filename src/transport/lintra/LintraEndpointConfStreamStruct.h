// Configuration of a stream endpoint (sACN, Art-Net, KiNET, local).
#pragma once

#include "transport/BinaryRecord.h"

namespace LintraDefinitions {

class LintraEndpointConfStreamStruct : public BinaryRecord
{
public:
    static constexpr int Size = 32;
    static constexpr int PatchCount = 8;

    LintraEndpointConfStreamStruct();

    // sACN: transmit priority. KiNET: bits 0-3 the port number, bit 7 chromasic.
    quint8 options() const { return u8(1); }
    void setOptions(quint8 value) { setU8(1, value); }
    quint16 universe() const { return u16(2); }
    void setUniverse(quint16 value) { setU16(2, value); }
    quint16 startChannel() const { return u16(4); }
    void setStartChannel(quint16 value) { setU16(4, value); }
    quint16 count() const { return u16(6); }
    void setCount(quint16 value) { setU16(6, value); }
    // IPv4: first octet in bits 24-31.
    quint32 address() const { return u32(8); }
    void setAddress(quint32 value) { setU32(8, value); }
    quint16 dstChannel() const { return u16(12); }
    void setDstChannel(quint16 value) { setU16(12, value); }
    quint16 patch(int index) const;
    void setPatch(int index, quint16 value);
};

} // namespace LintraDefinitions
