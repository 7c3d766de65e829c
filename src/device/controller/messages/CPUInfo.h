// The processor information a show controller answers to "/get.cgi?req=cpu":
// 144 bytes, little-endian, so it is read with the little-endian flag true.
#pragma once

#include "device/controller/messages/DeviceRecord.h"

class CPUInfo : public DeviceRecord
{
public:
    static constexpr int Size = 144;
    static constexpr int LoadCount = 3;

    CPUInfo();

    // Seconds since the device started.
    quint32 uptime() const { return u32(0); }
    // Load averages over 1, 5 and 15 minutes, fixed point with 16 fraction bits.
    // Out of bounds throws.
    quint32 loads(int index) const;
    // Memory in units of memUnit bytes.
    quint32 totalRAM() const { return u32(16); }
    quint32 freeRAM() const { return u32(20); }
    quint32 memUnit() const { return u32(52); }
    // 0: not reported (then total less free).
    quint32 usedRAM() const { return u32(60); }
    // Thousandths of a degree Celsius; 0: not reported.
    quint32 cpuTemperature() const { return u32(64); }
    quint16 cpuCores() const { return u16(68); }
    qint16 cpuMaxMHz() const { return s16(70); }
    qint16 cpuMinMHz() const { return s16(72); }
    QString iopFirmware() const { return text(76, 16); }
    quint16 iopMHz() const { return u16(92); }
    // 1 PXA166, 2 i.MX8M Nano, 3 i.MX8M Mini.
    quint8 cpuType() const { return u8(94); }
    QString webLibVersion() const { return text(96, 16); }
    QString coreVersion() const { return text(112, 32); }

    // The text the processor view appends to the core count for cpuType:
    // " PXA166", " i.MX8M Nano", " i.MX8M Mini", empty for any other kind.
    static QString CPUTypeText(quint8 cpuType);

private:
    static QList<Field> SwappedFields();
};
