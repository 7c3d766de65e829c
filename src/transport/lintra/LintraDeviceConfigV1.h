// The node configuration that "N!" stores and a current "NC" carries.
#pragma once

#include "transport/BinaryRecord.h"

#include <QString>

namespace LintraDefinitions {

class LintraDeviceConfigV1 : public BinaryRecord
{
public:
    static constexpr int Size = 128;
    static constexpr int DeviceNameLength = 64;

    LintraDeviceConfigV1();

    // IPv4 fields: first octet in bits 24-31.
    quint32 ipAddress() const { return u32(0); }
    void setIpAddress(quint32 value) { setU32(0, value); }
    quint32 subnetMask() const { return u32(4); }
    void setSubnetMask(quint32 value) { setU32(4, value); }
    quint32 gateway() const { return u32(8); }
    void setGateway(quint32 value) { setU32(8, value); }
    quint8 dhcp() const { return u8(12); }
    void setDhcp(quint8 value) { setU8(12, value); }
    quint8 layoutVersion() const { return u8(13); }
    void setLayoutVersion(quint8 value) { setU8(13, value); }
    quint8 editorType() const { return u8(55); }
    void setEditorType(quint8 value) { setU8(55, value); }
    quint32 editorVersion() const { return u32(56); }
    void setEditorVersion(quint32 value) { setU32(56, value); }
    quint32 editorSeconds() const { return u32(60); }
    void setEditorSeconds(quint32 value) { setU32(60, value); }
    // The name's UTF-8 bytes up to the first zero byte.
    QString deviceName() const;
    // UTF-8, cut to 64 bytes, zero bytes after a shorter name.
    void setDeviceName(const QString &name);
};

} // namespace LintraDefinitions
