// A node's discovery reply, the payload of "AR".
#pragma once

#include "transport/BinaryRecord.h"

namespace LintraDefinitions {

class LintraARPReplyMessage : public BinaryRecord
{
public:
    static constexpr int Size = 84;
    static constexpr int MacLength = 6;
    static constexpr int SlotCount = 16;

    LintraARPReplyMessage();

    quint16 modelID() const { return u16(0); }
    void setModelID(quint16 value) { setU16(0, value); }
    quint8 moduleCount() const { return u8(2); }
    void setModuleCount(quint8 value) { setU8(2, value); }
    quint8 configETag() const { return u8(3); }
    void setConfigETag(quint8 value) { setU8(3, value); }
    quint32 firmware() const { return u32(4); }
    void setFirmware(quint32 value) { setU32(4, value); }
    // IPv4 fields: first octet in bits 24-31.
    quint32 ipAddress() const { return u32(8); }
    void setIpAddress(quint32 value) { setU32(8, value); }
    quint32 subnetMask() const { return u32(12); }
    void setSubnetMask(quint32 value) { setU32(12, value); }
    quint32 gateway() const { return u32(16); }
    void setGateway(quint32 value) { setU32(16, value); }
    quint8 macAddress(int index) const;
    void setMacAddress(int index, quint8 value);
    quint8 statusLED() const { return u8(26); }
    void setStatusLED(quint8 value) { setU8(26, value); }
    // Bit 0: powered over Ethernet; bit 1: DHCP on.
    quint8 flags() const { return u8(27); }
    void setFlags(quint8 value) { setU8(27, value); }
    quint8 moduleMap(int index) const;
    void setModuleMap(int index, quint8 value);
    QByteArray moduleMap() const { return bytes(28, SlotCount); }
    void setModuleMap(const QByteArray &value) { setBytes(28, SlotCount, value); }
    quint8 moduleLED(int index) const;
    void setModuleLED(int index, quint8 value);
    QByteArray moduleLED() const { return bytes(44, SlotCount); }
    void setModuleLED(const QByteArray &value) { setBytes(44, SlotCount, value); }
    quint8 moduleETag(int index) const;
    void setModuleETag(int index, quint8 value);
    quint32 uptimeSeconds() const { return u32(76); }
    void setUptimeSeconds(quint32 value) { setU32(76, value); }
};

} // namespace LintraDefinitions
