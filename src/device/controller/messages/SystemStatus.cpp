#include "device/controller/messages/SystemStatus.h"

#include <iterator>

SystemStatus::SystemStatus()
    : MessageRecord(Size, { { 8, 4 }, { 12, 2 }, { 14, 2 }, { 16, 2 }, { 18, 2 }, { 20, 4 }, { 24, 4 } })
{ }

quint32 SystemStatus::MissingProcessMask() const
{
    const quint32 expected = processMonitorMask() == 0 ? DefaultMonitorMask : processMonitorMask();
    return expected & ~processRunningMask();
}

QString SystemStatus::ProcessName(int bit)
{
    static const char *const names[]
        = { "Dravish Parser",    "Fade Engine",    "Front-Panel UI",     "System Bus",
            "Stream Recorder",   "Network Daemon", "Serial Port Driver", "Show Database",
            "Timer Server",      "Event Server",   "Timecode Processor", "Opalink Server",
            "JavaScript Server", "GUI Application" };
    if (bit < 0 || bit >= int(std::size(names)))
        return {};
    return QString::fromLatin1(names[bit]);
}
