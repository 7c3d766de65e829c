// The schedule texts of the timers list, with the locale pinned to a 24-hour
// clock for the clock times.
#include "show/records/TimerResource.h"

#include <QLocale>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Clock times are formatted with the application's default locale, which is global state. The
// fixture therefore sets it before each test and puts the C locale back afterwards, so that later
// tests do not inherit it.
class TimerTexts : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QStringLiteral("en_GB"))); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

// One row of the table: fill sets fields on a fresh timer, text points to the getter to call, and
// expected is its result. The member pointer lets a single loop cover the six text getters.
struct TextCase
{
    const char *what;
    // Fields that fill leaves alone keep the constructor's defaults, and several rows rely on
    // that: "clock" sets only time and "no off time" sets nothing.
    std::function<void(TimerResource &)> fill;
    QString (TimerResource::*text)() const;
    const char *expected;
};

// All bits set means "any" for a day or a year. Months are 16 bits wide, so they need a constant
// of their own.
constexpr quint32 kAny = 0xFFFFFFFF;
constexpr quint16 kAnyMonth = 0xFFFF;

// Sets a single date in stored form: day and month count from 0 and the year from 1900. So 14, 2,
// 124 reads "3/15/24", and day 0 alone reads "1st".
void Date(TimerResource &timer, quint32 day, quint16 month, quint32 year)
{
    timer.day1_days = day;
    timer.day1_months = month;
    timer.day1_year = year;
}

// Sets the same day1 fields as bit masks instead of plain numbers. The defaults select every
// month, day and year, so a row names only the parts it restricts, and unrestricted parts add
// nothing to the text.
void Pattern(TimerResource &timer, qint8 weeks, quint8 dotw, quint16 months = 0xFFF0,
             quint32 days = 0xFFFFFFFE, quint32 years = 0xFFFFFFFF)
{
    // Positive weeks count from the start of the month and negative ones from its end: 2 gives
    // "2nd", -1 "Last" and -3 "3rd from Last". 0 means no particular week, and 6 is out of range
    // and gives "?".
    timer.day1_weeks = weeks;
    // Sunday is the top bit, 128, and Saturday is 2; bit 0 is unused. 0xA8 is 128 + 32 + 8, so
    // Sunday, Tuesday and Thursday, shown as "S-T-T--". 130 is the weekend and 124 Monday to
    // Friday.
    timer.day1_dotw = dotw;
    // January is the top bit, 0x8000, and the low four bits are unused. 0xE000 is January to
    // March, "1st Quarter". 0xAAA0 would be the odd months, but adding February's 0x4000 breaks
    // that pattern, so the text falls back to runs: "Jan-Mar, May, Jul, Sep, Nov".
    timer.day1_months = months;
    // The 1st is the top bit and the 31st is bit 1. Bit 0 stands for no day and is ignored, so
    // 0x80000001 still reads "1st".
    timer.day1_days = days;
    // The top bit is 2014, so 0x40000000 is 2015. 0x22222222 starts at 2016 and picks every fourth
    // year, the leap years.
    timer.day1_year = years;
}

// Times are in seconds, and a plain clock time counts from midnight: 3723 is 3600 + 120 + 3, or
// 01:02:03.
const TextCase kCases[] = {
    // On and off times
    { "clock", [](TimerResource &t) { t.time = 3723; }, &TimerResource::Time1Str, "01:02:03" },
    { "sunset", [](TimerResource &t) { t.timerType = 1; }, &TimerResource::Time1Str, "Sunset" },
    { "sunrise early",
      [](TimerResource &t) {
          t.timerType = 2;
          // An offset from sunrise or sunset is shown in minutes: -1800 / 60 is -30.
          t.time = -1800;
      },
      &TimerResource::Time1Str, "Sunrise-30" },
    { "sunset late",
      [](TimerResource &t) {
          t.timerType = 1;
          t.time = 90;
      },
      &TimerResource::Time1Str, "Sunset+1.5" },
    { "sunset a third",
      [](TimerResource &t) {
          t.timerType = 1;
          // 20 / 60 is 0.333..., shown with two decimals; the 1.5 above has no padding zero.
          t.time = 20;
      },
      &TimerResource::Time1Str, "Sunset+0.33" },
    { "other kind",
      [](TimerResource &t) {
          // A kind without a name of its own shows just the signed offset, and at offset 0 nothing
          // remains to show.
          t.timerType = 7;
          t.time = 600;
      },
      &TimerResource::Time1Str, "+10" },
    { "other kind at 0", [](TimerResource &t) { t.timerType = 7; }, &TimerResource::Time1Str, "" },
    { "no off time", [](TimerResource &) {}, &TimerResource::Time2Str, "" },
    { "off clock",
      [](TimerResource &t) {
          t.offType = 1;
          t.offTime = 7200;
      },
      &TimerResource::Time2Str, "02:00:00" },
    { "off duration",
      [](TimerResource &t) {
          t.offType = 2;
          // 3605 seconds are one hour, no minutes and 5 seconds; the zero part is left out.
          t.offTime = 3605;
      },
      &TimerResource::Time2Str, "1h 5s" },
    { "off sunrise",
      [](TimerResource &t) {
          // Sunrise is 4 in offType but 2 in timerType, so the two fields cannot share one set of
          // values.
          t.offType = 4;
          t.offTime = -60;
      },
      &TimerResource::Time2Str, "Sunrise-1" },
    // Dates
    { "month and day", [](TimerResource &t) { Date(t, 14, 2, kAny); }, &TimerResource::Date1Str, "3/15" },
    { "day and year", [](TimerResource &t) { Date(t, 14, kAnyMonth, 124); }, &TimerResource::Date1Str,
      "*/15/24" },
    { "full date", [](TimerResource &t) { Date(t, 14, 2, 124); }, &TimerResource::Date1Str, "3/15/24" },
    { "1st", [](TimerResource &t) { Date(t, 0, kAnyMonth, kAny); }, &TimerResource::Date1Str, "1st" },
    { "11th", [](TimerResource &t) { Date(t, 10, kAnyMonth, kAny); }, &TimerResource::Date1Str, "11th" },
    { "21st", [](TimerResource &t) { Date(t, 20, kAnyMonth, kAny); }, &TimerResource::Date1Str, "21st" },
    { "23rd", [](TimerResource &t) { Date(t, 22, kAnyMonth, kAny); }, &TimerResource::Date1Str, "23rd" },
    { "31st", [](TimerResource &t) { Date(t, 30, kAnyMonth, kAny); }, &TimerResource::Date1Str, "31st" },
    { "month", [](TimerResource &t) { Date(t, kAny, 2, kAny); }, &TimerResource::Date1Str, "Mar" },
    { "year", [](TimerResource &t) { Date(t, kAny, kAnyMonth, 124); }, &TimerResource::Date1Str, "2024" },
    { "month and year", [](TimerResource &t) { Date(t, kAny, 11, 124); }, &TimerResource::Date1Str,
      "Dec 2024" },
    { "anything", [](TimerResource &t) { Date(t, kAny, kAnyMonth, kAny); }, &TimerResource::Date1Str, "*" },
    { "second date",
      [](TimerResource &t) {
          // The second date has its own three fields, counted from 0 as well, so 0 and 0 read
          // "1/1".
          t.day2_days = 0;
          t.day2_months = 0;
          t.day2_year = kAny;
      },
      &TimerResource::Date2Str, "1/1" },
    // Values no editor writes give "?" for their part.
    { "month 12", [](TimerResource &t) { Date(t, kAny, 12, kAny); }, &TimerResource::Date1Str, "?" },
    { "month 40 with a day", [](TimerResource &t) { Date(t, 3, 40, kAny); }, &TimerResource::Date1Str,
      "?/4" },
    { "day 31", [](TimerResource &t) { Date(t, 31, kAnyMonth, kAny); }, &TimerResource::Date1Str, "?" },
    { "day 99 with month", [](TimerResource &t) { Date(t, 99, 0, kAny); }, &TimerResource::Date1Str, "1/?" },
    { "year 99", [](TimerResource &t) { Date(t, 1, 0, 99); }, &TimerResource::Date1Str, "1/2/?" },
    { "year 5 alone", [](TimerResource &t) { Date(t, kAny, kAnyMonth, 5); }, &TimerResource::Date1Str, "?" },
    { "month 200 and year", [](TimerResource &t) { Date(t, kAny, 200, 124); }, &TimerResource::Date1Str,
      "? 2024" },
    // Week days
    { "pattern", [](TimerResource &t) { t.day1_dotw = 0xA8; }, &TimerResource::DOTWStr, "S-T-T--" },
    { "no day", [](TimerResource &t) { t.day1_dotw = 0; }, &TimerResource::DOTWStr, "-------" },
    { "weekends", [](TimerResource &t) { t.day1_dotw = 130; }, &TimerResource::DOTWStr, "Weekends" },
    { "weekdays", [](TimerResource &t) { t.day1_dotw = 124; }, &TimerResource::DOTWStr, "Weekdays" },
    { "every day", [](TimerResource &t) { t.day1_dotw = 254; }, &TimerResource::DOTWStr, "" },
    { "with a week",
      [](TimerResource &t) {
          t.day1_dotw = 128;
          // Once a week is set, this getter stays empty and the week day appears in DaysStr, as in
          // "Last Sat".
          t.day1_weeks = 1;
      },
      &TimerResource::DOTWStr, "" },
    // Day patterns
    { "everything", [](TimerResource &t) { Pattern(t, 0, 254); }, &TimerResource::DaysStr, "" },
    { "last saturday", [](TimerResource &t) { Pattern(t, -1, 2); }, &TimerResource::DaysStr, "Last Sat" },
    { "2nd weekdays", [](TimerResource &t) { Pattern(t, 2, 124); }, &TimerResource::DaysStr, "2nd Weekdays" },
    { "1st week", [](TimerResource &t) { Pattern(t, 1, 254); }, &TimerResource::DaysStr, "1st Week" },
    { "odd week", [](TimerResource &t) { Pattern(t, 6, 128); }, &TimerResource::DaysStr, "? Sun" },
    { "week pattern", [](TimerResource &t) { Pattern(t, -3, 0xA8); }, &TimerResource::DaysStr,
      "3rd from Last S-T-T--" },
    { "quarter", [](TimerResource &t) { Pattern(t, 0, 128, 0xE000); }, &TimerResource::DaysStr,
      "Sundays, 1st Quarter" },
    { "odd days", [](TimerResource &t) { Pattern(t, 0, 254, 0xFFF0, 0xAAAAAAAA); }, &TimerResource::DaysStr,
      "Odd Days" },
    { "three parts", [](TimerResource &t) { Pattern(t, 0, 124, 0x5550, 0xFFFFFFFE, 0x40000000); },
      &TimerResource::DaysStr, "Weekdays, Even Months, 2015" },
    { "month run", [](TimerResource &t) { Pattern(t, 0, 254, 0xC000); }, &TimerResource::DaysStr, "Jan-Feb" },
    { "months apart", [](TimerResource &t) { Pattern(t, 0, 254, 0x8800); }, &TimerResource::DaysStr,
      "Jan, May" },
    { "day run", [](TimerResource &t) { Pattern(t, 0, 254, 0xFFF0, 0xE0000000); }, &TimerResource::DaysStr,
      "1st-3rd" },
    { "unused day bit", [](TimerResource &t) { Pattern(t, 0, 254, 0xFFF0, 0x80000001); },
      &TimerResource::DaysStr, "1st" },
    { "no month", [](TimerResource &t) { Pattern(t, 0, 254, 0); }, &TimerResource::DaysStr, "Unknown (0)" },
    { "leap years", [](TimerResource &t) { Pattern(t, 0, 254, 0xFFF0, 0xFFFFFFFE, 0x22222222); },
      &TimerResource::DaysStr, "Leap Years" },
    { "odd months nearly", [](TimerResource &t) { Pattern(t, 0, 254, 0xAAA0 | 0x4000); },
      &TimerResource::DaysStr, "Jan-Mar, May, Jul, Sep, Nov" },
};

} // namespace

TEST_F(TimerTexts, EveryTextFromItsFields)
{
    for (const TextCase &row : kCases) {
        // A new timer for each row keeps the fields of one case from leaking into the next.
        TimerResource timer;
        row.fill(timer);
        EXPECT_EQ((timer.*row.text)(), QString::fromUtf8(row.expected)) << row.what;
    }
}

TEST_F(TimerTexts, ClockTimesFollowATwelveHourLocale)
{
    // Replaces the locale that SetUp chose for this test only; TearDown resets it in any case.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    TimerResource timer;
    // This is 47100 seconds, 13:05 on a 24-hour clock.
    timer.time = 13 * 3600 + 5 * 60;
    EXPECT_EQ(timer.Time1Str(), QStringLiteral("1:05 PM"));
}
