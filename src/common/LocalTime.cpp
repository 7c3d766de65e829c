/*
 * Converts dates to the system's time zone through one cached QTimeZone that all threads share
 * under a mutex. Every conversion asks the cache first, which reloads the zone when TZ or the zone
 * file has changed. FromUTC adds a per-thread memory of its last result.
 */
#include "common/LocalTime.h"

#include <QMutex>
#include <chrono>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

constexpr auto kFileCheckInterval = std::chrono::seconds(1);
const char kZoneFile[] = "/etc/localtime";

struct ZoneFileState
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    time_t modified = 0;
    bool operator==(const ZoneFileState &) const = default;
};

ZoneFileState ReadZoneFileState()
{
    struct stat info {};
    // stat follows a symbolic link, so pointing the link at another zone's file shows up as a
    // different inode. A missing file gives the default state.
    if (::stat(kZoneFile, &info) != 0)
        return {};
    return { true, info.st_dev, info.st_ino, info.st_mtime };
}

class ZoneCache
{
public:
    QTimeZone Zone()
    {
        const QMutexLocker lock(&mMutex);
        const char *tz = std::getenv("TZ");
        // An unset TZ and an empty one count as different, which the stored string alone could not
        // tell.
        const bool tzChanged = mLoaded && ((tz != nullptr) != mHasTZ || (tz && mTZ != tz));
        const auto now = std::chrono::steady_clock::now();
        bool fileChanged = false;
        if (mLoaded && !tzChanged && now - mFileCheckedAt >= kFileCheckInterval) {
            mFileCheckedAt = now;
            fileChanged = ReadZoneFileState() != mFileState;
        }
        if (!mLoaded || tzChanged || fileChanged) {
            mHasTZ = tz != nullptr;
            mTZ = tz ? tz : "";
            // Taken before the zone is looked up: a file replaced in between then differs at the
            // next check and is loaded again.
            mFileState = ReadZoneFileState();
            mFileCheckedAt = now;
            mZone = QTimeZone::systemTimeZone();
            mLoaded = true;
        }
        return mZone;
    }

private:
    QMutex mMutex;
    bool mLoaded = false;
    bool mHasTZ = false;
    std::string mTZ;
    ZoneFileState mFileState;
    std::chrono::steady_clock::time_point mFileCheckedAt;
    QTimeZone mZone;
};

ZoneCache &Cache()
{
    static ZoneCache cache;
    return cache;
}

} // namespace

namespace LocalTime {

QTimeZone SystemZone()
{
    return Cache().Zone();
}

QDateTime ToLocal(const QDateTime &instant)
{
    if (!instant.isValid())
        return instant;
    const QTimeZone zone = SystemZone();
    // A zone Qt cannot read (an odd TZ) still converts, the slow way.
    return zone.isValid() ? instant.toTimeZone(zone) : instant.toLocalTime();
}

QDateTime FromUTC(QDate date, QTime time)
{
    // The files of one folder are mostly written together: a date like the
    // one before is handed out again instead of converted (about 2 µs each).
    struct Last
    {
        QDate date;
        QTime time;
        QTimeZone zone;
        QDateTime local;
    };
    thread_local Last last;
    const QTimeZone zone = SystemZone();
    // The zone is part of the key, so a zone change forces a new conversion; a thread's first call
    // fails on the invalid local date.
    if (last.local.isValid() && date == last.date && time == last.time && zone == last.zone)
        return last.local;
    const QDateTime utc(date, time, Qt::UTC);
    if (!utc.isValid())
        return QDateTime();
    last = { date, time, zone, ToLocal(utc) };
    return last.local;
}

QDateTime FromLocalClock(QDate date, QTime time)
{
    const QTimeZone zone = SystemZone();
    // An invalid zone falls back to Qt's own local time, as in ToLocal.
    return zone.isValid() ? QDateTime(date, time, zone) : QDateTime(date, time, Qt::LocalTime);
}

} // namespace LocalTime
