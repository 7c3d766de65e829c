// The processor information a show controller answers to "/get.cgi?req=cpu":
// 144 bytes, little-endian, so it is read with the little-endian flag true.
#pragma once

#include "device/controller/messages/DeviceRecord.h"

#include <optional>

class CPUInfo : public DeviceRecord
{
public:
    static constexpr int Size = 144;
    static constexpr int LoadCount = 3;

    // The hottest a processor's reading can be, in thousandths of a degree:
    // every kind these controllers carry shuts down far below it.
    static constexpr quint32 kHottestReading = 200000;

    CPUInfo();

    // The record a reply carries, or none where the reply is no record: cut
    // short of Size, the 500 page's words anywhere, or figures no controller
    // can have (an uptime below 0, a temperature past kHottestReading), which
    // is what any text page sent as a reply reads as.
    static std::optional<CPUInfo> FromReply(const QByteArray &reply);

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
    // The fraction of the memory in use (usedRAM, or when it is 0 totalRAM
    // less freeRAM): none where there is no total, or where more is in use
    // or free than there is, a garbled reading.
    std::optional<double> memoryInUse() const;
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
