// "STAT": the show controller's system status.
#pragma once

#include "device/controller/messages/MessageRecord.h"

class SystemStatus : public MessageRecord
{
public:
    static constexpr int Size = 52;
    static constexpr int ModuleSlotCount = 8;
    // The twelve processes that every controller runs (bits 0 to 11).
    static constexpr quint32 DefaultMonitorMask = 0x0FFF;

    SystemStatus();

    quint32 statusWord() const { return u32(8); }
    void setStatusWord(quint32 value) { setU32(8, value); }
    // The board (model) code; its top four bits choose how module slots and the
    // front panel are read.
    quint16 boardID() const { return u16(12); }
    void setBoardID(quint16 value) { setU16(12, value); }
    quint16 debugFlags() const { return u16(14); }
    void setDebugFlags(quint16 value) { setU16(14, value); }
    quint16 logMessageCount() const { return u16(16); }
    void setLogMessageCount(quint16 value) { setU16(16, value); }
    quint16 logAlertCount() const { return u16(18); }
    void setLogAlertCount(quint16 value) { setU16(18, value); }
    quint32 processRunningMask() const { return u32(20); }
    void setProcessRunningMask(quint32 value) { setU32(20, value); }
    quint32 processMonitorMask() const { return u32(24); }
    void setProcessMonitorMask(quint32 value) { setU32(24, value); }
    // 2 read-only card, 3 no card, anything else usable.
    quint8 sdCardStatus() const { return u8(28); }
    void setSdCardStatus(quint8 value) { setU8(28, value); }
    quint8 statusLED() const { return u8(29); }
    void setStatusLED(quint8 value) { setU8(29, value); }
    // Module kind of slot index (0 to 7); 0xFF no module. Out of bounds throws.
    quint8 moduleMap(int index) const { return element("moduleMap", 32, ModuleSlotCount, index); }

    // The expected processes that do not run: the monitor mask (0 counting as
    // the twelve default processes) less the running mask. Non-zero warns.
    quint32 MissingProcessMask() const;

    // The label of a process bit (0 to 13); empty for any other bit.
    static QString ProcessName(int bit);
};
