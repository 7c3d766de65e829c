#include "common/LocalTime.h"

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
    setZone("Europe/Berlin");
    EXPECT_EQ(LocalTime::ToLocal(noon).time(), QTime(14, 0));
    setZone("America/New_York");
    EXPECT_EQ(LocalTime::ToLocal(noon).time(), QTime(8, 0));
    setZone("UTC");
    EXPECT_EQ(LocalTime::ToLocal(noon).time(), QTime(12, 0));
}

} // namespace
