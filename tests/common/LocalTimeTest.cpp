#include "PinnedTZ.h"
#include "common/LocalTime.h"

#include <ctime>
#include <gtest/gtest.h>
#include <time.h>

namespace {

// Sets TZ for one test, and puts the old value back.
class ZoneFixture : public ::testing::Test
{
protected:
    void TearDown() override { setZone(mOld, mHadZone); }
    void setZone(const QByteArray &zone, bool set = true)
    {
        if (set)
            qputenv("TZ", zone);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray mOld = qgetenv("TZ");
    bool mHadZone = qEnvironmentVariableIsSet("TZ");
};

TEST_F(ZoneFixture, ShowsTheSameClockTimeAsQtsLocalTime)
{
    setZone("Europe/Berlin");
    // Around both changes of 2024 and in both seasons.
    const QDateTime instants[] = {
        QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC),
        QDateTime(QDate(2024, 3, 31), QTime(0, 59, 59), Qt::UTC),
        QDateTime(QDate(2024, 3, 31), QTime(1, 0, 0), Qt::UTC),
        QDateTime(QDate(2024, 7, 1), QTime(12, 0, 0), Qt::UTC),
        QDateTime(QDate(2024, 10, 27), QTime(0, 59, 59), Qt::UTC),
        QDateTime(QDate(2024, 10, 27), QTime(1, 0, 0), Qt::UTC),
        QDateTime(QDate(1970, 1, 1), QTime(0, 0, 0), Qt::UTC),
    };
    for (const QDateTime &instant : instants) {
        SCOPED_TRACE(instant.toString(Qt::ISODate).toStdString());
        const QDateTime local = LocalTime::ToLocal(instant);
        const QDateTime qtLocal = instant.toLocalTime();
        EXPECT_EQ(local, instant);
        EXPECT_EQ(local.date(), qtLocal.date());
        EXPECT_EQ(local.time(), qtLocal.time());
        EXPECT_EQ(LocalTime::FromUTC(instant.date(), instant.time()), local);
        // The wall clock stays; in the autumn fold it may name the other of its two instants.
        EXPECT_EQ(LocalTime::FromLocalClock(local.date(), local.time()).time(), local.time());
    }
    EXPECT_EQ(LocalTime::FromLocalClock(QDate(2024, 7, 1), QTime(14, 0)),
              QDateTime(QDate(2024, 7, 1), QTime(12, 0), Qt::UTC));
    EXPECT_FALSE(LocalTime::ToLocal(QDateTime()).isValid());
    EXPECT_FALSE(LocalTime::FromUTC(QDate(2024, 2, 30), QTime(1, 0)).isValid());
}

TEST_F(ZoneFixture, FollowsAChangeOfZone)
{
    const QDateTime noon(QDate(2024, 7, 1), QTime(12, 0, 0), Qt::UTC);
    const struct
    {
        const char *zone;
        QTime clock;
    } zones[] = { { "Europe/Berlin", QTime(14, 0) }, { "America/New_York", QTime(8, 0) }, { "UTC", QTime(12, 0) } };
    for (const auto &[zone, clock] : zones) {
        SCOPED_TRACE(zone);
        setZone(zone);
        EXPECT_EQ(LocalTime::ToLocal(noon).time(), clock);
        // Twice: the second is the one handed out again.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(LocalTime::FromUTC(noon.date(), noon.time()).time(), clock);
    }
}

} // namespace

// ---- Against the C library, zone by zone

TEST(LocalTime, FollowsAChangeOfTZAtOnceAndMatchesTheCLibraryAcrossZones)
{
    const struct
    {
        QDate date;
        QTime time;
    } moments[] = {
        { QDate(2024, 1, 15), QTime(12, 0, 0) },
        { QDate(2024, 7, 15), QTime(23, 59, 59) },
        { QDate(2024, 3, 31), QTime(1, 59, 59) }, // before the spring change in Berlin
        { QDate(2024, 3, 31), QTime(3, 0, 0) },
        { QDate(2024, 10, 27), QTime(3, 30, 0) }, // after the autumn change
        { QDate(1969, 12, 31), QTime(23, 0, 0) },
    };
    for (const char *zone : { "Europe/Berlin", "America/New_York", "UTC", "Asia/Kolkata" }) {
        SCOPED_TRACE(zone);
        PinnedTZ pinned(zone);
        EXPECT_EQ(LocalTime::SystemZone().id(), QByteArray(zone));
        for (const auto &m : moments) {
            const QDateTime ours = LocalTime::FromLocalClock(m.date, m.time);
            const QDateTime libc(m.date, m.time, Qt::LocalTime);
            EXPECT_EQ(ours.toMSecsSinceEpoch(), libc.toMSecsSinceEpoch()) << qPrintable(m.date.toString());
            EXPECT_EQ(ours.date(), m.date);
            EXPECT_EQ(ours.time(), m.time);
            const QDateTime utc = libc.toUTC();
            EXPECT_EQ(LocalTime::ToLocal(utc).toString(u"yyyy-MM-dd HH:mm:ss"),
                      libc.toString(u"yyyy-MM-dd HH:mm:ss"));
        }
    }
}
