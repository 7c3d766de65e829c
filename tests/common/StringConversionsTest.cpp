/*
 * Tables of inputs and expected texts pin down how fade times, cue numbers, levels, channel sets,
 * decimals, durations, timecode, sizes and file kinds turn into text, and for fades and channel
 * sets how text is read back. Each test loops over its table and adds the input to the failure
 * message, so one bad row does not hide the rest. Tests whose result could depend on the decimal
 * separator run on a fixture that holds a PinnedLocale for the length of the test. LogCapture
 * gathers log lines in a static list, so only one may live at a time.
 */
#include "common/text/StringConversions.h"

#include "PinnedLocale.h"
#include "common/DebugExtensions.h"
#include "common/bytes/ResourceExtensions.h"

#include <gtest/gtest.h>

using namespace StringConversions;

namespace {

// Numbers that the system fixes with "." must keep it here; pattern formats show ",".
class DecimalCommaLocale : public ::testing::Test
{
    // googletest builds a new fixture object for each test, so this member is made before the test
    // body and destroyed after it.
    PinnedLocale mLocale { QStringLiteral("de_DE") };
};

// The counterpart under en_US: the same conversions run here with "." to show that the comma
// elsewhere comes from the locale and is not fixed in the code.
class PointLocale : public ::testing::Test
{
    PinnedLocale mLocale { QStringLiteral("en_US") };
};

// Names all four values for failure messages. The struct lists time before delay while the fade
// text puts delay before time, so "1-2" is upTime 2 and upDelay 1; the labels keep the two orders
// from being confused.
QString Describe(const FadeTimes &t)
{
    return QStringLiteral("up %1 delay %2, down %3 delay %4")
        .arg(t.upTime)
        .arg(t.upDelay)
        .arg(t.downTime)
        .arg(t.downDelay);
}

// Collects the debug log's lines while it lives.
class LogCapture
{
public:
    // The list is emptied before the handler goes in, because it is static and still holds the
    // lines of an earlier capture. The filter rule lets debug messages of the category "ov.debug"
    // through to the handler.
    LogCapture()
    {
        sLines.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("ov.debug.debug=true"));
        // qInstallMessageHandler takes a plain function pointer, so the lambda can capture nothing
        // and must write to the static list. It records messages of every type and category and
        // passes none on, so an empty list means that nothing at all was logged.
        mPrevious = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { sLines << text; });
    }
    // Runs at the end of the test's scope, also on an early return, so later tests log through the
    // earlier handler again.
    ~LogCapture()
    {
        qInstallMessageHandler(mPrevious);
        QLoggingCategory::setFilterRules(QString());
    }
    // Static because the handler has no object to reach. A second capture made while one is alive
    // would clear the first one's lines.
    static inline QStringList sLines;

private:
    // The handler that was in force before, as returned by qInstallMessageHandler.
    QtMessageHandler mPrevious = nullptr;
};

} // namespace

// ---- Fade times

TEST_F(DecimalCommaLocale, FadeTimeStringWritesOnePartWhenUpAndDownAgree)
{
    // Each half is written as "delay-time", and a delay of 0 is left out. The "/" and the down
    // half appear as soon as time or delay differs: { 2, 1, 2, 0 } has equal times but gives
    // "1-2/2", while { 2.5, 1, 2.5, 1 } gives just "1-2.5".
    const struct
    {
        FadeTimes times;
        const char *text;
    } cases[] = {
        { {}, "0" },
        { { 2.5f, 1, 2.5f, 1 }, "1-2.5" },
        { { 2, 0, 3, 0 }, "2/3" },
        { { 2, 1, 2, 0 }, "1-2/2" },
        { { 2, 0.5f, 3, 0.25f }, "0.5-2/0.25-3" },
        { { 0.1f, 0, 0.1f, 0 }, "0.1" },
        { { 1234567.f, 0, 1234567.f, 0 }, "1234567" }, // no group separator
    };
    for (const auto &c : cases)
        EXPECT_EQ(FadeTimeString(c.times), QLatin1String(c.text)) << Describe(c.times).toStdString();
}

// The first "/" parts up from down, and "-" parts delay from time within a half. Without "/" the
// down half copies the up half: "1-2" gives 2 and 1 twice. With "/" a half that is empty or
// unreadable stays 0, as in "/3" and "x/.5". Surplus parts are dropped, so "1-2-9" reads as "1-2",
// and "-5" is an empty delay with time 5, not a negative time.
TEST_F(DecimalCommaLocale, FadeTimesFromStringReadsUpAndDownPairs)
{
    const struct
    {
        const char *text;
        FadeTimes expected;
    } cases[] = {
        { "", {} },
        { "2", { 2, 0, 2, 0 } },
        { "1-2", { 2, 1, 2, 1 } },
        { "1-2/3", { 2, 1, 3, 0 } },
        { "/3", { 0, 0, 3, 0 } },
        { "1-2-9", { 2, 1, 2, 1 } },
        { "1/2/3", { 1, 0, 2, 0 } },
        { "-5", { 5, 0, 5, 0 } },
        { "0.5-2.25/0.75-3", { 2.25f, 0.5f, 3, 0.75f } },
        { "2,5", { 2, 0, 2, 0 } }, // "." is the only separator, whatever the locale
        { " 1 - 2 ", { 2, 1, 2, 1 } },
        { "x/.5", { 0, 0, 0.5f, 0 } },
        { "inf-nan", {} },
        { "99999999999999999999999999999999999999999999", {} }, // beyond a single: unreadable
    };
    for (const auto &c : cases) {
        const FadeTimes read = FadeTimesFromString(QLatin1String(c.text));
        EXPECT_TRUE(ResourceExtensions::FadeTimesEqual(read, c.expected))
            << c.text << " gave " << Describe(read).toStdString();
    }
}

// Covers values without an exact short decimal form, such as 1.0f / 3, and magnitudes near both
// ends, 1e-7 and 3.4e38. The text must carry enough digits for the reader to arrive at the same
// single again.
TEST_F(DecimalCommaLocale, FadeTimeTextsReadBackToTheSameValues)
{
    for (const FadeTimes &times : { FadeTimes { 0.1f, 0.2f, 0.3f, 0.7f }, FadeTimes { 1e-7f, 0, 3.4e38f, 1 },
                                    FadeTimes { 123456.79f, 1.0f / 3, 1.0f / 3, 1.0f / 3 } }) {
        const QString text = FadeTimeString(times);
        EXPECT_TRUE(ResourceExtensions::FadeTimesEqual(FadeTimesFromString(text), times))
            << text.toStdString();
        // An exponent would break the reading: in "1e-07" the "-" would be taken as the mark
        // between delay and time.
        EXPECT_FALSE(text.contains(QLatin1Char('e'))) << text.toStdString();
    }
}

// ---- Cue numbers and levels

TEST_F(DecimalCommaLocale, CueNumbersAlwaysShowAPoint)
{
    // An ID counts hundredths of a cue, and trailing zeros go: 125 is "1.25", 150 is "1.5", 100 is
    // "1". The negative IDs -1 and -2 have texts of their own, and -7 stands for those without
    // one. 2147483647 is the largest qint32 and must keep all its digits.
    const struct
    {
        qint32 id;
        const char *text;
    } cases[] = {
        { 150, "1.5" },      { 125, "1.25" },
        { 100, "1" },        { 0, "0" },
        { 50, "0.5" },       { 5, "0.05" },
        { 99999, "999.99" }, { 2147483647, "21474836.47" },
        { -1, "-" },         { -2, "Active Channels" },
        { -7, "Unknown" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(CueNumberFromID(c.id), QLatin1String(c.text)) << c.id;
}

// The percentage is level * 100 / 255 rounded to the nearest, with two exceptions near the ends.
// Level 1 is 0.39 but shows "1", so a level above 0 does not look like 0; level 254 is 99.6 but
// shows "99". Only 255 shows "FL".
TEST(StringConversions, ValueToPercentNeverShowsAHundred)
{
    const struct
    {
        int level;
        const char *text;
    } cases[] = {
        { 0, "0" },    { 1, "1" },    { 2, "1" },    { 3, "1" },    { 4, "2" },    { 6, "2" },
        { 7, "3" },    { 26, "10" },  { 127, "50" }, { 128, "50" }, { 191, "75" }, { 192, "75" },
        { 252, "99" }, { 253, "99" }, { 254, "99" }, { 255, "FL" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ValueToPercent(quint8(c.level)), QLatin1String(c.text)) << c.level;
    // Checks all levels below 255, not just the table's. At most two characters rules out "100",
    // and the search for a space rules out padding.
    for (int level = 0; level < 255; ++level) {
        const QString text = ValueToPercent(quint8(level));
        EXPECT_TRUE(text.size() >= 1 && text.size() <= 2 && !text.contains(QLatin1Char(' '))) << level;
    }
}

// ---- Channel sets

TEST(StringConversions, GroupFromStringSetsChannelsFromTheTopBit)
{
    // 2048 bytes of 8 bits hold channels 1 to 16384, the highest number accepted.
    QByteArray full(2048, '\xff');
    QByteArray last(2048, '\0');
    // Channel n sits in byte (n - 1) / 8 at bit 0x80 >> ((n - 1) % 8). For 16384 that is byte 2047
    // and 0x80 >> 7 = 0x01.
    last[2047] = 0x01;
    // "1-5, 7" gives 0xfa = 1111 1010, channels 1 to 5 and 7. "+" and "," add a channel, "-" and
    // ">" open a range, and a range without a start begins at 1. A backward range such as "10-5"
    // keeps only its start. Numbers outside 1 to 16384 set nothing. The block ends at the byte of
    // its highest member but has at least one byte, so "0" gives one clear byte.
    const struct
    {
        const char *text;
        QByteArray block;
    } cases[] = {
        { "1-5, 7", QByteArray::fromHex("fa") },
        { "1-5 7", QByteArray::fromHex("fe") }, // the range mark stays on
        { "1+3>5", QByteArray::fromHex("b8") },
        { "", QByteArray::fromHex("00") },
        { "0", QByteArray::fromHex("00") },
        { "16385", QByteArray::fromHex("00") },
        { "99999999999999999999", QByteArray::fromHex("00") },
        { "16384", last },
        { "1-16384", full },
        { "10-5", QByteArray::fromHex("0040") },
        { "-5", QByteArray::fromHex("f8") },
        { "3x4", QByteArray::fromHex("20") },
        { " 2\t,  9", QByteArray::fromHex("4080") },
        { "7-10", QByteArray::fromHex("03c0") },
        { "2-23", QByteArray::fromHex("7ffffe") },
        { "5-0-6", QByteArray::fromHex("0c") }, // 0 ignored: the range runs from 5
    };
    // Comparing hex texts makes a mismatch readable and also catches a block of the wrong length,
    // since each byte adds two digits.
    for (const auto &c : cases)
        EXPECT_EQ(GroupFromString(QLatin1String(c.text)).toHex(), c.block.toHex()) << c.text;
}

// Set bits are read from the top bit of the first byte and neighbours are joined, two being enough
// for a range: 0xc0 gives "1-2".
TEST(StringConversions, GroupStringWritesRuns)
{
    const struct
    {
        QByteArray block;
        // The number shown for the block's first bit. In 0x0001 only bit 15 is set, so with 100 it
        // is written as "115"; channel sets use 1.
        qint64 bitZero;
        const char *text;
    } cases[] = {
        { QByteArray::fromHex("fa"), 1, "1-5, 7" },
        { QByteArray::fromHex("e8c0"), 1, "1-3, 5, 9-10" },
        { QByteArray::fromHex("c0"), 1, "1-2" },
        { QByteArray::fromHex("80"), 1, "1" },
        { QByteArray::fromHex("e5"), 0, "0-2, 5, 7" },
        { QByteArray::fromHex("0180"), 1, "8-9" },
        { QByteArray::fromHex("0001"), 100, "115" },
        { QByteArray::fromHex("0000"), 1, "" },
        // Runs across byte ends, whole bytes set or clear, a run to the last bit.
        { QByteArray::fromHex("01ff80"), 1, "8-17" },
        { QByteArray::fromHex("00000001"), 1, "32" },
        { QByteArray::fromHex("7fff00ff"), 1, "2-16, 25-32" },
        { QByteArray::fromHex("a5a5"), 1, "1, 3, 6, 8-9, 11, 14, 16" },
        { QByteArray(""), 1, "" },
        { QByteArray(), 1, "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(GroupString(c.block, c.bitZero), QLatin1String(c.text)) << c.block.toHex().constData();

    // These texts are already in the form that GroupString writes: ascending, parted by ", " and
    // with neighbours joined. Another spelling of the same set, such as "1+2", would come back as
    // "1-2" and fail here.
    for (const char *text : { "1-5, 7", "1-3, 5, 7-8", "16384", "1, 3-16384" })
        EXPECT_EQ(GroupString(GroupFromString(QLatin1String(text)), 1), QLatin1String(text));

    // Scattered members and a full block read back as the same block.
    QByteArray scattered(2048, '\0');
    // A fixed start value gives the same scattered block on each run, so a failure can be
    // repeated.
    quint32 seed = 12345;
    for (int i = 0; i < 5000; ++i) {
        // Unsigned arithmetic wraps at 32 bits by definition, which the generator relies on; with
        // a signed type the overflow would be undefined.
        seed = seed * 1103515245u + 12345u;
        // The shift drops the lowest bits, which repeat after short periods in this kind of
        // generator. The remainder keeps the index within 0 to 16383, inside the block.
        const int bit = int((seed >> 8) % 16384);
        scattered[bit / 8] = char(uchar(scattered[bit / 8]) | (0x80 >> (bit % 8)));
    }
    scattered[2047] = char(uchar(scattered[2047]) | 0x01); // the parse ends the block at its last member
    EXPECT_EQ(GroupFromString(GroupString(scattered, 1)).toHex(), scattered.toHex());
    EXPECT_EQ(GroupString(QByteArray(2048, char(0xff)), 1), QLatin1String("1-16384"));
}

TEST(StringConversions, MakeRangeStringNamesTheSetBits)
{
    // The names are one text split at line ends, and firstBit counts from the top bit of the
    // 32-bit value. With 24 the first name belongs to 0x80, so 0x7C = 0111 1100 skips Sunday and
    // gives "Monday-Friday". If no bit within count is set, the whole value is shown as "Unknown
    // (...)". A set bit that is within count but has no name gives no text.
    const QString weekdays = QStringLiteral("Sunday\nMonday\nTuesday\nWednesday\nThursday\nFriday\nSaturday");
    const QString months = QStringLiteral("Jan\nFeb\nMar\nApr\nMay\nJun\nJul\nAug\nSep\nOct\nNov\nDec");
    const struct
    {
        quint32 value;
        // A reference, so the weekday and month lists are not copied per row. The temporaries in
        // the last rows live as long as the array, because they are bound in its braced
        // initialization.
        const QString &names;
        int count;
        int firstBit;
        const char *text;
    } cases[] = {
        { 0x7C, weekdays, 7, 24, "Monday-Friday" },
        { 0xB0, weekdays, 7, 24, "Sunday, Tuesday-Wednesday" },
        { 0x06, weekdays, 7, 24, "Friday-Saturday" }, // a run open at the end
        { 0x82, weekdays, 7, 24, "Sunday, Saturday" },
        { 0x01, weekdays, 7, 24, "Unknown (1)" }, // bit 31 lies outside the list
        { 0xFFF00000, months, 12, 16, "Unknown (4293918720)" },
        { 0x0000FFF0, months, 12, 16, "Jan-Dec" },
        { 0x3, weekdays, 4, 30, "Sunday-Monday" }, // bits 32 and 33 count as clear
        { 0xFFFFFFFF, weekdays, 3, 31, "Sunday" },
        { 0x80000000, QStringLiteral("1st\n2nd"), 31, 0, "1st" },
        { 0x20000000, QStringLiteral("1st\n2nd"), 31, 0, "" }, // a bit without a name
    };
    for (const auto &c : cases)
        EXPECT_EQ(MakeRangeString(c.value, c.names, c.count, c.firstBit), QLatin1String(c.text))
            << std::hex << c.value;
}

// ---- Numbers with decimals

TEST_F(DecimalCommaLocale, FloatStringShowsTheLocaleSeparator)
{
    // 2.25 and 2.5 are exact in binary, so these rows are true ties: rounding to even would give
    // "2,2" and "2" instead of "2,3" and "3". A negative value that rounds to zero loses its sign,
    // as -0.001 does, and no group separator is written.
    const struct
    {
        double value;
        int decimals;
        // True keeps all decimals, so 2 becomes "2,0". False drops trailing zeros and then a
        // separator left alone, so 0.04 at one decimal is "0".
        bool fixed;
        const char *text;
    } cases[] = {
        { 2, 1, true, "2,0" },
        { 2, 1, false, "2" },
        { 2.25, 1, false, "2,3" }, // halves away from zero
        { 2.25, 2, false, "2,25" },
        { 2.5, 0, true, "3" },
        { 0.5, 3, true, "0,500" },
        { 0.04, 1, false, "0" },
        { -0.001, 2, true, "0,00" },
        { -1.25, 1, true, "-1,3" },
        { 1234567.891, 5, false, "1234567,891" },
        { 1234567.891, 5, true, "1234567,89100" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(FloatString(c.value, c.decimals, c.fixed), QLatin1String(c.text))
            << c.value << " with " << c.decimals;
}

TEST_F(DecimalCommaLocale, FloatStringLogsAnUnknownDecimalCount)
{
    // Must stand before the first call, since only lines logged during its lifetime are gathered.
    LogCapture log;
    EXPECT_EQ(FloatString(2.5, 1, true), QStringLiteral("2,5"));
    EXPECT_TRUE(log.sLines.isEmpty());
    // Counts of 6 and -1 are not supported: the call logs a line and still writes the number,
    // without padding to six places even though fixed is true.
    EXPECT_EQ(FloatString(2.5, 6, true), QStringLiteral("2,5"));
    EXPECT_EQ(FloatString(0.125, -1, false), QStringLiteral("0,125"));
    // A list of two equal lines: one for each of the two calls with an unknown count and none for
    // the valid call before them.
    EXPECT_EQ(log.sLines, QStringList(2, QStringLiteral("FloatStr: Format not defined")));
}

// ---- Durations

TEST(StringConversions, SecondsToDurationWritesEveryUnitFromTheLargest)
{
    // 93784 is 86400 + 2 * 3600 + 3 * 60 + 4. Once the largest unit that is not 0 is written, all
    // smaller ones follow, even at 0: 3600 gives "1h 0m 0s". Left-out seconds are cut and not
    // rounded, so 59 gives "0m". The long form uses the singular for exactly 1, hence "0 minutes".
    const struct
    {
        qint64 seconds;
        bool includeSeconds;
        bool shortForm;
        const char *text;
    } cases[] = {
        { 93784, true, true, "1d 2h 3m 4s" },
        { 93784, false, true, "1d 2h 3m" },
        { 93784, true, false, "1 day, 2 hours, 3 minutes, 4 seconds" },
        { 61, true, false, "1 minute, 1 second" },
        { 3600, false, false, "1 hour, 0 minutes" },
        { 0, true, true, "0s" },
        { 0, false, true, "0m" },
        { 0, true, false, "0 seconds" },
        { 0, false, false, "0 minutes" },
        { 60, true, false, "1 minute, 0 seconds" },
        { 3661, true, false, "1 hour, 1 minute, 1 second" },
        { 90061, true, false, "1 day, 1 hour, 1 minute, 1 second" },
        { 172800, true, false, "2 days, 0 hours, 0 minutes, 0 seconds" },
        { 172800, false, false, "2 days, 0 hours, 0 minutes" },
        { 3600, true, true, "1h 0m 0s" },
        { 86405, true, true, "1d 0h 0m 5s" },
        { 59, false, true, "0m" },
        { 125, true, true, "2m 5s" },
        { 7260, false, true, "2h 1m" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(SecondsToDuration(c.seconds, c.includeSeconds, c.shortForm), QLatin1String(c.text))
            << c.seconds;
}

TEST(StringConversions, CompactDurationsAndMinuteTexts)
{
    // Unlike SecondsToDuration, units at 0 are skipped wherever they stand: 86405 gives "1d 5s"
    // instead of "1d 0h 0m 5s". If nothing is left, the smallest permitted unit is written with 0,
    // which is "0s" or, without seconds, "0m".
    const struct
    {
        qint64 seconds;
        bool includeSeconds;
        const char *text;
    } shortCases[] = {
        { 93784, true, "1d 2h 3m 4s" },
        { 93784, false, "1d 2h 3m" },
        { 86405, true, "1d 5s" },
        { 30, false, "0m" },
        { 3600, true, "1h" },
        { 59, false, "0m" },
        { 0, true, "0s" },
        { 86460, false, "1d 1m" },
    };
    for (const auto &c : shortCases)
        EXPECT_EQ(SecondsToShortDuration(c.seconds, c.includeSeconds), QLatin1String(c.text)) << c.seconds;

    // Both forms stop at minutes and never carry into hours: 6000 gives "100m" and "100:00". The
    // hourly form leaves out a part that is 0, except that 0 itself is "0m".
    const struct
    {
        qint64 seconds;
        const char *hourly;
        const char *mmss;
    } minuteCases[] = {
        { 90, "1m30s", "01:30" }, { 120, "2m", "02:00" },     { 30, "30s", "00:30" },
        { 0, "0m", "00:00" },     { 59, "59s", "00:59" },     { 3600, "60m", "60:00" },
        { 65, "1m5s", "01:05" },  { 6000, "100m", "100:00" },
    };
    for (const auto &c : minuteCases) {
        EXPECT_EQ(SecondsToHourlyTime(c.seconds), QLatin1String(c.hourly)) << c.seconds;
        EXPECT_EQ(SecondsToMMSS(c.seconds), QLatin1String(c.mmss)) << c.seconds;
    }
}

// ---- Timecode

TEST_F(DecimalCommaLocale, TimecodeShowsTheLocaleSeparator)
{
    // Selector 0 gives the clock form, the others used here give words that begin at the largest
    // unit that is not 0. 3725.5 is 3600 + 2 * 60 + 5.5. Rounding to hundredths comes first, so
    // 59.999 becomes 60.00 and then one minute, while 119.994 becomes 119.99 and stays below two.
    const struct
    {
        float seconds;
        int selector;
        const char *text;
    } cases[] = {
        { 3725.5f, 0, "01:02:05,50" },       { 0, 0, "00:00:00,00" },
        { 360000, 0, "100:00:00,00" },       { 3725.5f, 1, "1 hours 2 minutes 5,50 seconds" },
        { 5.5f, 1, "5,50 seconds" },         { 0, -1, "0,00 seconds" },
        { 60, 2, "1 minutes 0,00 seconds" }, { 3600, 1, "1 hours 0 minutes 0,00 seconds" },
        { 12.345f, 0, "00:00:12,35" },
        // Rounded before the split: no ":60,00" and no "60 minutes".
        { 59.999f, 0, "00:01:00,00" },       { 59.999f, 1, "1 minutes 0,00 seconds" },
        { 3599.999f, 0, "01:00:00,00" },     { 3599.999f, 1, "1 hours 0 minutes 0,00 seconds" },
        { 119.994f, 0, "00:01:59,99" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(TimecodeString(c.seconds, c.selector), QLatin1String(c.text)) << c.seconds;
}

// Takes 3725.5 from the table above, so a difference between the two tests can come only from the
// locale.
TEST_F(PointLocale, TimecodeShowsThePointWhereTheLocaleHasIt)
{
    EXPECT_EQ(TimecodeString(3725.5f, 0), QStringLiteral("01:02:05.50"));
    EXPECT_EQ(TimecodeString(3725.5f, 1), QStringLiteral("1 hours 2 minutes 5.50 seconds"));
}

TEST(StringConversions, LTCStringShowsEachByte)
{
    // The highest byte comes first, and each is written in decimal with at least two digits. Bytes
    // are not limited to valid times: 0xFF, 0x63, 0x17, 0x0A give 255, 99, 23, 10.
    EXPECT_EQ(LTCString(0x01020304), QStringLiteral("01:02:03:04"));
    EXPECT_EQ(LTCString(0), QStringLiteral("00:00:00:00"));
    EXPECT_EQ(LTCString(0xFF63170A), QStringLiteral("255:99:23:10"));
}

// ---- Sizes and file kinds

TEST_F(DecimalCommaLocale, FileSizesInPowersOfAThousand)
{
    // The unit is chosen before rounding, so 999999 stays in KB and shows "1000,0KB". GB is the
    // largest unit, however big the number gets. One decimal is always written from 1000 bytes up,
    // and halves round up: 1250 gives "1,3KB".
    const struct
    {
        qint64 size;
        const char *text;
    } cases[] = {
        { 0, "0 bytes" },
        { 1, "1 bytes" },
        { 999, "999 bytes" },
        { 1000, "1,0KB" },
        { 1536, "1,5KB" },
        { 1250, "1,3KB" },
        { 999999, "1000,0KB" },
        { 2500000, "2,5MB" },
        { 5000000000000, "5000,0GB" },
        { std::numeric_limits<qint64>::max(), "9223372036,9GB" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileSizeString(c.size), QLatin1String(c.text)) << c.size;
}

TEST_F(PointLocale, FileSizesWithAPoint)
{
    EXPECT_EQ(FileSizeString(1536), QStringLiteral("1.5KB"));
    EXPECT_EQ(FileSizeString(1234567890123), QStringLiteral("1234.6GB"));
    // 13421772 is 256 MiB / 20 in whole bytes, or 12.79999 MiB, which rounds to 12.8; the table
    // below has the same size with a comma.
    EXPECT_EQ(FileSizeString(13421772, SizeUnits::Binary), QStringLiteral("12.8 MiB"));
}

// The disk's reserve of an unpack, 1 GiB or 5 % of a smaller disk, is written
// as it is: 1 GiB is "1 GiB", never the decimal form's "1.1GB".
TEST_F(DecimalCommaLocale, FileSizesInPowersOf1024)
{
    // The constants are qint64 so that products such as 5000 * kGiB, about 5.4e12, do not overflow
    // 32 bits. Here a decimal of 0 is dropped, a space precedes the unit, and a size that rounds
    // to 1024 moves up a unit: kMiB - 1 is "1 MiB" and not "1024 KiB".
    constexpr qint64 kKiB = 1024;
    constexpr qint64 kMiB = kKiB * 1024;
    constexpr qint64 kGiB = kMiB * 1024;
    const struct
    {
        qint64 size;
        const char *text;
    } cases[] = {
        { 0, "0 bytes" },
        { 1023, "1023 bytes" },
        { kKiB, "1 KiB" },
        { 1536, "1,5 KiB" },
        { kMiB - 1, "1 MiB" },
        { (256 * kMiB) / 20, "12,8 MiB" },
        { (8 * kGiB) / 20, "409,6 MiB" },
        { kGiB, "1 GiB" },
        { kGiB + kGiB / 2, "1,5 GiB" },
        { 5000 * kGiB, "5000 GiB" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileSizeString(c.size, SizeUnits::Binary), QLatin1String(c.text)) << c.size;
}

TEST(StringConversions, FileTypeFromPathByExtension)
{
    // A slash or backslash at the end decides first, so "photos.png/" is a folder. Otherwise the
    // text after the last dot of the last path part counts, in any case of letters: "a.b/c" has
    // none and is a plain "Document". An extension without a name of its own is put in capitals
    // before "Document", as in "GZ Document".
    const struct
    {
        const char *path;
        const char *kind;
    } cases[] = {
        { "shows/", "Folder" },
        { "photos.png/", "Folder" },
        { "a\\b.txt\\", "Folder" },
        { "README", "Document" },
        { "", "Document" },
        { "name.", "Document" },
        { "a.b/c", "Document" },
        { "photo.PNG", "PNG Image" },
        { "x.jpg", "JPEG Image" },
        { "x.JPEG", "JPEG Image" },
        { "web/app.js", "JavaScript" },
        { "run.log", "Log File" },
        { "a.mp3", "MP3 Audio" },
        { "a.pl", "Perl Script" },
        { "a.py", "Python Script" },
        { "a.rb", "Ruby Script" },
        { "a.rtf", "Rich Text" },
        { "a.swf", "Flash Document" },
        { "a.svg", "SVG Image" },
        { "a.gif", "GIF Image" },
        { "notes.txt", "Plain Text" },
        { "a.wav", "WAV Audio" },
        { "a.zip", "ZIP Archive" },
        { "show.cfg", "CFG Document" },
        { "archive.tar.gz", "GZ Document" },
        { ".hidden", "HIDDEN Document" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileTypeFromPath(QLatin1String(c.path)), QLatin1String(c.kind)) << c.path;
}
