// The resident set's peak (VmHWM) of a process, for the benchmarks that bound
// memory: PeakGrowth resets it and reads how far it grew since.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <malloc.h>

namespace ResidentSet {

// The process's folder under /proc: this process for pid 0.
inline QString ProcFile(qint64 pid, const char *name)
{
    return (pid > 0 ? QStringLiteral("/proc/%1/").arg(pid) : QStringLiteral("/proc/self/")) + QLatin1String(name);
}

// In bytes; -1 when it cannot be read.
inline qint64 Peak(qint64 pid = 0)
{
    QFile status(ProcFile(pid, "status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// The peak starts anew at the resident set of the moment. Heap that earlier
// benchmarks freed but this process's allocator kept would otherwise take the
// new allocations without the resident set growing: it goes back first.
inline bool ResetPeak(qint64 pid = 0)
{
    if (pid <= 0)
        malloc_trim(0);
    QFile refs(ProcFile(pid, "clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// The growth of a process's peak from its construction on. The reset comes
// before the starting figure is read: read first, an old high-water mark
// above everything that follows would hide any growth.
class PeakGrowth
{
public:
    explicit PeakGrowth(qint64 pid = 0)
        : mPid(pid)
        , mReset(ResetPeak(pid))
        , mStart(Peak(pid))
    {
    }
    // In bytes; -1 when the peak could not be reset or read.
    qint64 bytes() const
    {
        const qint64 now = Peak(mPid);
        return mReset && mStart >= 0 && now >= 0 ? now - mStart : -1;
    }

private:
    qint64 mPid;
    bool mReset;
    qint64 mStart;
};

} // namespace ResidentSet
