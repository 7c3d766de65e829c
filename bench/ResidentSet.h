// The resident set's peak (VmHWM) of this process, for the benchmarks that
// bound memory: reset it, run, and read it again.
#pragma once

#include <QByteArray>
#include <QFile>
#include <malloc.h>

namespace ResidentSet {

// In bytes; -1 when it cannot be read.
inline qint64 Peak()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// The peak starts anew at the resident set of the moment. Heap that earlier
// benchmarks freed but the allocator kept would otherwise take the new
// allocations without the resident set growing: it goes back first.
inline void ResetPeak()
{
    malloc_trim(0);
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

} // namespace ResidentSet
