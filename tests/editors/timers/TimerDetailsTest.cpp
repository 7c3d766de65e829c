/*
 * Checks how a timer record is put into words, first a single action and then the whole line.
 * ActionText words one action from its function, target and parameter; Runs builds the line as
 * styled pieces, and Text joins those into plain text. The repeat value, off type and day type of
 * the record decide which parts appear. Expected times and dates come from the record's own
 * formatting methods, so the tests fix the wording and the order around them and not the clock
 * format.
 */
#include "editors/timers/TimerDetails.h"

#include "show/records/TimerResource.h"

#include <gtest/gtest.h>

using Piece = TimerDetails::Run;

namespace {

// Compares as std::string so that a failure prints readable text. The second argument is wrapped
// in QString and may therefore be a literal or a QString.
#define EXPECT_EQ_TEXT(a, b) EXPECT_EQ((a).toStdString(), QString(b).toStdString())

TEST(TimerDetails, ActionsReadByFunctionAndTarget)
{
    struct Case
    {
        quint8 fn;
        quint8 target;
        const char *param;
        const char *text;
    };
    // Cue parameters count hundredths: 1225 reads as 12.25 and 300 as 3 with no trailing zeros.
    // Anything after a decimal point is dropped first, so 150.9 counts as 150 and gives 1.5. For a
    // cue, -1 reads as a dash and -7 as Unknown. The other targets show the parameter as it
    // stands.
    const Case cases[] = {
        { 1, 3, "150", "Turn On Cue 1.5" },
        { 1, 3, "1225", "Turn On Cue 12.25" },
        { 2, 3, "300", "Turn Off Cue 3" },
        { 3, 3, "0", "Toggle Cue 0" },
        { 1, 3, "-1", "Turn On Cue -" },
        { 1, 3, "-7", "Turn On Cue Unknown" },
        { 1, 3, "150.9", "Turn On Cue 1.5" },
        { 8, 0, "12", "Increment Channel 12" },
        { 9, 1, "2", "Decrement Group 2" },
        { 1, 2, "4", "Turn On Submaster 4" },
        { 1, 4, "5", "Turn On Preset 5" },
        { 2, 5, "v", "Turn Off Variable v" },
        { 1, 7, "1", "Turn On Unknown" },
        { 51, 0, "Playback 1; Clear", "\"Playback 1; Clear\"" },
        { 52, 0, "9", "Macro 9" },
        { 91, 0, "1", "Point To Control Definition 1" },
        { 92, 0, "2", "Point To Button Definition 2" },
        { 93, 0, "3", "Point To Contact Definition 3" },
        { 0, 0, "1", "Unknown" },
        { 255, 3, "1", "" },
    };
    for (const Case &c : cases) {
        TimerResource timer;
        // Only the second action is filled, so an ActionText that ignored its index would fail.
        timer.fn[1] = c.fn;
        timer.target[1] = c.target;
        timer.param1[1] = QString::fromLatin1(c.param);
        EXPECT_EQ(TimerDetails::ActionText(timer, 1), c.text) << int(c.fn) << "/" << int(c.target) << " " << c.param;
    }
    // Index 2 lies past the on and off actions at 0 and 1, and gives an empty text.
    EXPECT_EQ(TimerDetails::ActionText(TimerResource(), 2), QString());
}

// Every timer starts at 18:00. With off type 2 the off time is a length, here 600 seconds;
// otherwise it is a time of day, 21:00. A repeat of 0 means none, a positive one counts seconds
// and -1 means hourly. The actions turn on cue 1 and turn off cue 2.
std::unique_ptr<TimerResource> Timer(qint64 offType, qint16 repeat)
{
    auto timer = std::make_unique<TimerResource>();
    timer->time = 18 * 3600;
    timer->offType = offType;
    timer->offTime = offType == 2 ? 600 : 21 * 3600;
    timer->repeatSeconds = repeat;
    timer->fn = { 1, 2 };
    timer->target = { 3, 3 };
    timer->param1 = { QStringLiteral("100"), QStringLiteral("200") };
    return timer;
}

TEST(TimerDetails, EachTypeReadsItsOwnLine)
{
    // The owning pointers must stay in scope until the loop below is done, because the case list
    // holds plain pointers to the records.
    const auto singleRecord = Timer(0, 0);
    TimerResource &single = *singleRecord;
    const QString on = single.Time1Str();
    auto onOffRecord = Timer(1, 0);
    TimerResource &onOff = *onOffRecord;
    auto repeatingRecord = Timer(2, 30);
    TimerResource &repeating = *repeatingRecord;
    auto everySecondRecord = Timer(1, 1);
    TimerResource &everySecond = *everySecondRecord;
    auto hourlyRecord = Timer(1, -1);
    TimerResource &hourly = *hourlyRecord;
    // Seconds past the hour: 0 reads as 0m and 90 as 1m30s.
    hourly.hourlySchedule = { 0, 90 };
    auto hourlyEmptyRecord = Timer(1, -1);
    TimerResource &hourlyEmpty = *hourlyEmptyRecord;
    // Values with no wording of their own: the line then lacks a lead-in and begins with a small
    // "from".
    auto oddRecord = Timer(4, -5);
    TimerResource &odd = *oddRecord;
    const QString off = onOff.Time2Str();
    const QString span = repeating.Time2Str();
    // Only the on and off timer without a repeat names both actions. The repeating ones carry a
    // second action as well, but their line shows just the first.
    const QList<QPair<const TimerResource *, QString>> cases = {
        { &single, "At: " + on + ", Function: Turn On Cue 1" },
        { &onOff, "From: " + on + " to " + off + ", On: Turn On Cue 1, Off: Turn Off Cue 2" },
        { &repeating, "Every 30 seconds from " + on + " for " + span + ", Function: Turn On Cue 1" },
        { &everySecond, "Every 1 second from " + on + " to " + off + ", Function: Turn On Cue 1" },
        { &hourly, "At 0m, 1m30s hourly from " + on + " to " + off + ", Function: Turn On Cue 1" },
        { &hourlyEmpty, "At <none> hourly from " + on + " to " + off + ", Function: Turn On Cue 1" },
        { &odd, "from " + on + " to " + odd.Time2Str() + ", Function: Turn On Cue 1" },
    };
    for (const auto &[timer, text] : cases)
        EXPECT_EQ_TEXT(TimerDetails::Text(TimerDetails::Runs(*timer)), text);

    const QList<Piece> runs = TimerDetails::Runs(hourlyEmpty);
    EXPECT_TRUE(runs.contains(Piece { "<none>", Piece::Italic }));
    EXPECT_TRUE(runs.contains(Piece { on, Piece::Bold }));
    EXPECT_TRUE(runs.contains(Piece { " hourly ", Piece::Plain }));
}

TEST(TimerDetails, DaysAndMissingActions)
{
    auto rangeRecord = Timer(0, 0);
    TimerResource &range = *rangeRecord;
    range.dayType = 1;
    range.day1_months = 0;
    range.day1_days = 0;
    range.day1_year = 0xFFFFFFFF;
    range.day2_months = 11;
    range.day2_days = 30;
    range.day2_year = 0xFFFFFFFF;
    // With 254 the line has no weekday part at all; 64 below adds one between the dates and the
    // function.
    range.day1_dotw = 254;
    range.fn[0] = 255;
    const QString on = range.Time1Str();
    const QString dates = ", From: " + range.Date1Str() + " to " + range.Date2Str();
    EXPECT_EQ_TEXT(TimerDetails::Text(TimerDetails::Runs(range)), "At: " + on + dates + ", Function: <none>");
    range.day1_dotw = 64;
    // Without this check an empty weekday text would go into the expected line too, and the
    // comparison would prove little.
    ASSERT_FALSE(range.DOTWStr().isEmpty());
    EXPECT_EQ_TEXT(TimerDetails::Text(TimerDetails::Runs(range)),
              "At: " + on + dates + ", On: " + range.DOTWStr() + ", Function: <none>");

    auto patternRecord = Timer(1, 0);
    TimerResource &pattern = *patternRecord;
    pattern.dayType = 2;
    pattern.fn[1] = 255;
    pattern.day1_dotw = 254;
    pattern.day1_months = 0xFFF0;
    pattern.day1_days = 0xFFFFFFFE;
    pattern.day1_year = 0xFFFFFFFF;
    const QString head = "From: " + on + " to " + pattern.Time2Str();
    EXPECT_EQ(pattern.DaysStr(), QString());
    EXPECT_EQ_TEXT(TimerDetails::Text(TimerDetails::Runs(pattern)), head + ", On: Turn On Cue 1, Off: <none>");
    pattern.day1_dotw = 64;
    ASSERT_FALSE(pattern.DaysStr().isEmpty());
    // "On:" appears twice with different meanings, first for the days and then for the on action.
    EXPECT_EQ_TEXT(TimerDetails::Text(TimerDetails::Runs(pattern)),
              head + ", On: " + pattern.DaysStr() + ", On: Turn On Cue 1, Off: <none>");

    // A placeholder never read: function 0 on both actions.
    TimerResource placeholder(7);
    EXPECT_TRUE(TimerDetails::Text(TimerDetails::Runs(placeholder)).endsWith(", Function: Unknown"));
}

} // namespace
