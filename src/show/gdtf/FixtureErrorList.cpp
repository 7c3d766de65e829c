/*
 * Keeps one process-wide list of text lines in function-local statics, built on first use and
 * guarded by one mutex.
 */
#include "show/gdtf/FixtureErrorList.h"

#include <QMutex>
#include <QMutexLocker>

namespace FixtureErrorList {

namespace {

QMutex &Lock()
{
    static QMutex mutex;
    return mutex;
}

QStringList &Storage()
{
    static QStringList lines;
    return lines;
}

} // namespace

void Append(const QString &line)
{
    QMutexLocker locker(&Lock());
    Storage().append(line);
}

QStringList Lines()
{
    QMutexLocker locker(&Lock());
    // The copy is made while the lock is held.
    return Storage();
}

void Clear()
{
    QMutexLocker locker(&Lock());
    Storage().clear();
}

} // namespace FixtureErrorList
