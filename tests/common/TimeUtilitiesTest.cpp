/*
 * Checks the conversions between hours, seconds and text against tables of inputs and expected
 * results. Two outside states matter: the locale, pinned where text or clock style is tested, and
 * the beep hook, recorded where out-of-range input is clamped.
 */
#include "common/time/TimeUtilities.h"

#include "PinnedLocale.h"
#include "RecordingHooks.h"

#include <gtest/gtest.h>

using namespace TimeUtilities;

TEST(TimeUtilities, HoursBetweenTheTwelveAndTwentyFourHourClocks)
{
    // Twelve is the special hour: 12 am becomes 0 and 12 pm stays 12, while 1 pm becomes 13.
    const struct
    {
        qint64 hour12;
        bool pm;
        qint64 hour24;
    } cases[] = {
        { 12, false, 0 }, { 1, false, 1 }, { 11, false, 11 },
        { 12, true, 12 }, { 1, true, 13 }, { 11, true, 23 },
    };
    for (const auto &c : cases) {
        qint64 hour = c.hour12;
        Convert12Hto24H(hour, c.pm);
        EXPECT_EQ(hour, c.hour24) << c.hour12 << (c.pm ? " pm" : " am");
        // Starts as the wrong half of the day, so the check passes only if the conversion writes
        // it.
        bool pm = !c.pm;
        Convert24Hto12H(hour, pm);
        EXPECT_EQ(hour, c.hour12) << c.hour24;
        EXPECT_EQ(pm, c.pm) << c.hour24;
    }

    // No range check either way.
    qint64 hour = 13;
    // 13 pm simply gains twelve and gives 25; on the way back 24 loses twelve and gives 12 pm.
    Convert12Hto24H(hour, true);
    EXPECT_EQ(hour, 25);
    bool pm = false;
    hour = 24;
    Convert24Hto12H(hour, pm);
    EXPECT_EQ(hour, 12);
    EXPECT_TRUE(pm);
}

TEST(TimeUtilities, HMSToSecondsClampsAndAlertsOncePerValue)
{
    // Each value is clamped by itself, with one beep for each that was out of range: 25, 61, -5
    // becomes 23:59:00, which is 82800 + 3540 = 86340 seconds and three beeps.
    const struct
    {
        qint64 h, m, s;
        qint64 seconds;
        int beeps;
    } cases[] = {
        { 1, 2, 3, 3723, 0 },        { 25, 61, -5, 23 * 3600 + 59 * 60, 3 },
        { 0, 0, 60, 59, 1 },         { -1, 59, 59, 3599, 1 },
        { 23, -7, 0, 23 * 3600, 1 }, { 23, 59, 59, 86399, 0 },
    };
    for (const auto &c : cases) {
        // Made anew for each row, so the beep count starts at zero.
        RecordingHooks hooks;
        qint64 result = -1;
        ConvertHMSToSeconds(result, c.h, c.m, c.s);
        EXPECT_EQ(result, c.seconds) << c.h << ":" << c.m << ":" << c.s;
        EXPECT_EQ(hooks.beeps, c.beeps) << c.h << ":" << c.m << ":" << c.s;
    }
}

TEST(TimeUtilities, SecondsToHMSDoesNotWrap)
{
    // Hours run past a day (90000 / 3600 = 25), and a negative total gives three negative parts:
    // -3725 is -1, -2, -5.
    const struct
    {
        qint64 total, h, m, s;
    } cases[] = {
        { 3725, 1, 2, 5 }, { 86399, 23, 59, 59 }, { 90000, 25, 0, 0 }, { 0, 0, 0, 0 }, { -3725, -1, -2, -5 },
    };
    for (const auto &c : cases) {
        qint64 h = 99, m = 99, s = 99;
        ConvertSecondsToHMS(c.total, h, m, s);
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        EXPECT_EQ((std::array { h, m, s }), (std::array { c.h, c.m, c.s })) << c.total;
    }
}

TEST(TimeUtilities, EnglishDateAndLightTexts)
{
    // A German locale shows that the date text stays English whatever the locale.
    PinnedLocale locale(QStringLiteral("de_DE"));
    const struct
    {
        // The weekday is taken as given, not worked out from the date: 0 is Sunday and 6 Saturday,
        // and one outside that range is left out. A month outside 1 to 12 reads as "?".
        qint64 day, month, year, weekday;
        const char *text;
    } cases[] = {
        { 17, 12, 2026, 4, "Thursday, December 17, 2026" },
        { 17, 12, 2026, 7, "December 17, 2026" },
        { 17, 13, 2026, 0, "Sunday, ? 17, 2026" },
        { 1, 1, 5, 6, "Saturday, January 1, 5" },
        { -1, 0, -40, -1, "? -1, -40" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DateString(c.day, c.month, c.year, c.weekday), QLatin1String(c.text));

    const char *const lights[]
        = { "Unknown", "Dark", "Twilight", "Nautical Twilight", "Civil Twilight", "Daylight", "Unknown" };
    for (int state = 0; state <= 6; ++state)
        EXPECT_EQ(LightString(state), QLatin1String(lights[state])) << state;
    EXPECT_EQ(LightString(-1), QStringLiteral("Unknown"));
}

TEST(TimeUtilities, TheLocaleDecidesTheClock)
{
    RecordingHooks hooks;
    hooks.setNow(QDateTime(QDate(2026, 12, 17), QTime(15, 4, 5)));
    const struct
    {
        const char *locale;
        bool twentyFourHour;
    } cases[] = { { "en_US", false }, { "de_DE", true }, { "en_GB", true }, { "fr_FR", true } };
    for (const auto &c : cases) {
        PinnedLocale locale { QLatin1String(c.locale) };
        EXPECT_EQ(Locale24Hour(), c.twentyFourHour) << c.locale;
    }
}

TEST(TimeUtilities, SecondsToTimeOnEitherClock)
{
    // Omitting zero seconds shortens only the twelve-hour text: 46800 is "1:00 PM" but still
    // "13:00:00" in German. At 46801 the seconds are not zero and stay.
    const struct
    {
        const char *locale;
        qint64 total;
        bool omitZeroSeconds;
        const char *text;
    } cases[] = {
        { "de_DE", 3725, false, "01:02:05" },     { "de_DE", 3725, true, "01:02:05" },
        { "de_DE", 46800, true, "13:00:00" },     { "de_DE", 0, false, "00:00:00" },
        { "en_US", 0, false, "12:00:00 AM" },     { "en_US", 0, true, "12:00 AM" },
        { "en_US", 43200, false, "12:00:00 PM" }, { "en_US", 46800, true, "1:00 PM" },
        { "en_US", 46800, false, "1:00:00 PM" },  { "en_US", 46801, true, "1:00:01 PM" },
        { "en_US", 86399, false, "11:59:59 PM" },
    };
    for (const auto &c : cases) {
        PinnedLocale locale { QLatin1String(c.locale) };
        EXPECT_EQ(SecondsToTime(c.total, c.omitZeroSeconds), QLatin1String(c.text))
            << c.locale << " " << c.total;
    }
}
