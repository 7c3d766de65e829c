/*
 * Checks the conversions between seconds and the texts of a timer's fields, in both directions.
 * Two tests turn seconds into hour, minute, second and offset texts. The others start from a
 * current value, apply a typed text or a choice of morning or afternoon, and look at the seconds
 * that result. The current value matters because an entry replaces just one part of it: the
 * remaining parts, the half of the day or the sign of an offset carry over. PinnedLocale settles
 * the decimal point, and RecordingHooks counts the alerts.
 */
#include "PinnedLocale.h"
#include "RecordingHooks.h"

#include "editors/schedule/ScheduleTexts.h"

#include <gtest/gtest.h>

using namespace ScheduleTexts;

namespace {

// The entry table names a locale so that a failure trace reads well. EnterClockField itself
// receives a 24-hour flag, worked out by comparing that name with k24Hour.
const char *const k12Hour = "en_US";
const char *const k24Hour = "en_GB";

struct DisplayCase
{
    qint64 seconds;
    bool locale24;
    const char *hour;
    const char *minute;
    const char *second;
    // Stays false on the 24-hour clock, even at 23:30.
    bool pm;
};

TEST(ScheduleTexts, ClockTimesShowOnTheLocalesClock)
{
    // 47109 is 13 * 3600 + 5 * 60 + 9, so the 12-hour clock gives 1:05:09 with pm set. Midnight
    // and half past noon both show the hour 12, and pm alone tells the halves apart.
    const DisplayCase cases[] = {
        { 3723, true, "01", "02", "03", false },
        { 3723, false, "1", "02", "03", false },
        { 0, false, "12", "00", "00", false },
        { 45000, false, "12", "30", "00", true },
        { 47109, false, "1", "05", "09", true },
        { 84600, true, "23", "30", "00", false },
    };
    for (const DisplayCase &c : cases) {
        const ClockTexts texts = ClockDisplay(c.seconds, c.locale24);
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(texts.hour, c.hour);
        EXPECT_EQ(texts.minute, c.minute);
        EXPECT_EQ(texts.second, c.second);
        EXPECT_EQ(texts.pm, c.pm);
    }
}

TEST(ScheduleTexts, DurationsKeepTheirHoursAndOffsetsShowMinutes)
{
    // 25 * 3600 seconds: a duration does not wrap at 24 hours as a clock time would.
    const ClockTexts span = DurationDisplay(90000);
    EXPECT_EQ(span.hour, "25");
    EXPECT_EQ(span.minute, "00");
    EXPECT_EQ(span.second, "00");

    // The offsets below have fractions, whose decimal point depends on the locale.
    PinnedLocale locale(QStringLiteral("C"));
    // -450 / 60 is -7.5 and shows without its sign; 100 / 60 is rounded to two decimals.
    const QPair<qint64, const char *> offsets[] = { { 900, "15" }, { -450, "7.5" }, { 100, "1.67" }, { 0, "0" } };
    for (const auto &[seconds, text] : offsets)
        EXPECT_EQ(OffsetMinutesText(seconds), text) << seconds;
}

// One typed text and its outcome. Where accepted is false, seconds repeats current, because a
// refused entry leaves the value alone while its text stays in the field.
struct EntryCase
{
    const char *locale;
    ClockField field;
    const char *typed;
    qint64 current;
    bool duration;
    const char *text;
    bool accepted;
    qint64 seconds;
    int beeps;
};

TEST(ScheduleTexts, ClockFieldsTakeWhatTheirRangeHolds)
{
    const qint64 at0730 = 7 * 3600 + 30 * 60;
    const qint64 at1930 = at0730 + 12 * 3600;
    // Typing 5 into the minutes of 19:30 gives 19:05, hence at1930 - 25 * 60. Typing 12 at 07:30
    // on the 12-hour clock gives 00:30, hence 30 * 60.
    const EntryCase cases[] = {
        // 24 hours: the two-digit form, a third digit pushing the oldest out.
        { k24Hour, ClockField::Hour, "7", at1930, false, "07", true, at0730, 0 },
        { k24Hour, ClockField::Hour, "24", at0730, false, "24", false, at0730, 0 },
        { k24Hour, ClockField::Hour, "123", 0, false, "23", true, 23 * 3600, 0 },
        { k24Hour, ClockField::Hour, "", at0730, false, "00", true, 30 * 60, 0 },
        { k24Hour, ClockField::Minute, "5", at0730, false, "05", true, 7 * 3600 + 5 * 60, 0 },
        { k24Hour, ClockField::Minute, "60", at0730, false, "60", false, at0730, 0 },
        { k24Hour, ClockField::Minute, "", at0730, false, "00", true, 7 * 3600, 0 },
        { k24Hour, ClockField::Second, "9", at0730, false, "09", true, at0730 + 9, 0 },
        { k24Hour, ClockField::Hour, "23", 90000, true, "23", true, 23 * 3600, 0 },
        // 12 hours: the hour is 1 to 12 as typed, the afternoon kept.
        { k12Hour, ClockField::Hour, "7", at1930 + 3600, false, "7", true, at1930, 0 },
        { k12Hour, ClockField::Hour, "12", at0730, false, "12", true, 30 * 60, 0 },
        { k12Hour, ClockField::Hour, "07", at0730, false, "07", false, at0730, 0 },
        { k12Hour, ClockField::Hour, "0", at0730, false, "0", false, at0730, 0 },
        { k12Hour, ClockField::Hour, "13", at0730, false, "13", false, at0730, 0 },
        { k12Hour, ClockField::Minute, "5", at1930, false, "05", true, at1930 - 25 * 60, 0 },
        // A 12-hour duration: 0 to 24 hours, 24 clamped to 23 with the alert.
        { k12Hour, ClockField::Hour, "0", at0730, true, "0", true, 30 * 60, 0 },
        { k12Hour, ClockField::Hour, "24", 0, true, "24", true, 23 * 3600, 1 },
        { k12Hour, ClockField::Hour, "25", 60, true, "25", false, 60, 0 },
        // A number too long for any range.
        { k12Hour, ClockField::Hour, "99999999999999999999", 60, true, "99999999999999999999", false, 60, 0 },
    };
    for (const EntryCase &c : cases) {
        // A new recorder for each row, so the one beep of the clamped 24 is not counted again in
        // the rows after it.
        RecordingHooks hooks;
        SCOPED_TRACE(testing::Message() << c.locale << " field " << int(c.field) << " typed '" << c.typed << "'");
        const ClockEntry entry = EnterClockField(c.field, QString::fromLatin1(c.typed), c.current,
                                                 QString::fromLatin1(c.locale) == k24Hour, c.duration);
        EXPECT_FALSE(entry.ignored);
        EXPECT_EQ(entry.text, c.text);
        EXPECT_EQ(entry.reformatted, entry.text != c.typed);
        // An entry is accepted exactly when its final text is among the candidates; the two
        // answers must not drift apart.
        EXPECT_EQ(entry.accepted, entry.candidates.contains(entry.text));
        EXPECT_EQ(entry.accepted, c.accepted);
        EXPECT_EQ(entry.seconds, c.seconds);
        EXPECT_EQ(hooks.beeps, c.beeps);
    }
}

TEST(ScheduleTexts, AnEmptySecondsFieldChangesNothing)
{
    // Unlike an empty hour or minute, which reads as 00, an empty second is passed over.
    const ClockEntry entry = EnterClockField(ClockField::Second, QString(), 100, true, false);
    EXPECT_TRUE(entry.ignored);
    EXPECT_EQ(entry.seconds, 100);
}

TEST(ScheduleTexts, MorningAndAfternoonMoveTheHour)
{
    // Twelve hours are added or taken away only when the time lies in the other half of the day:
    // 19:00 set to the afternoon stays 19:00.
    EXPECT_EQ(WithMeridiem(0, true), 12 * 3600);
    EXPECT_EQ(WithMeridiem(12 * 3600 + 5, false), 5);
    EXPECT_EQ(WithMeridiem(7 * 3600 + 1800, true), 19 * 3600 + 1800);
    EXPECT_EQ(WithMeridiem(19 * 3600, true), 19 * 3600);
}

TEST(ScheduleTexts, OffsetMinutesKeepTheSignOfTheOffset)
{
    struct Case
    {
        const char *typed;
        qint64 current;
        qint64 offset;
        qint64 magnitude;
    };
    // The typed minutes give the size and the current offset gives the sign: 5 typed over -600 is
    // -300. With a current offset of 0 the result is positive.
    const Case cases[] = { { "5", -600, -300, 300 }, { "0", -600, 0, 0 }, { "10", 0, 600, 600 }, { "360", 900, 21600, 21600 } };
    for (const Case &c : cases) {
        const std::optional<OffsetEntry> entry = EnterOffsetMinutes(QString::fromLatin1(c.typed), c.current);
        ASSERT_TRUE(entry) << c.typed;
        EXPECT_EQ(entry->offset, c.offset) << c.typed;
        EXPECT_EQ(entry->magnitude, c.magnitude) << c.typed;
    }
    EXPECT_FALSE(EnterOffsetMinutes(QString(), -600)) << "empty text changes nothing";
}

} // namespace
