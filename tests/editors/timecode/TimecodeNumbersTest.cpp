// An event's number and its timecode: hhmmssff read as a decimal number, both ways.
#include "editors/timecode/TimecodeNumbers.h"
#include "show/records/TimecodeResource.h"

#include <gtest/gtest.h>

namespace {

quint32 Packed(quint32 h, quint32 m, quint32 s, quint32 f)
{
    return h << 24 | m << 16 | s << 8 | f;
}

TEST(TimecodeNumbers, ATimecodeIsItsDigitsReadAsANumber)
{
    const struct
    {
        qint64 number;
        quint32 packed;
        const char *text;
        const char *file;
    } cases[] = {
        { 0, Packed(0, 0, 0, 0), "00:00:00:00", "00000000.tcevent" },
        { 1020304, Packed(1, 2, 3, 4), "01:02:03:04", "01020304.tcevent" },
        { 23595929, Packed(23, 59, 59, 29), "23:59:59:29", "23595929.tcevent" },
        // Frames past any rate and minutes past 59 pass as typed.
        { 759999, Packed(0, 75, 99, 99), "00:75:99:99", "00759999.tcevent" },
        { 1000030, Packed(1, 0, 0, 30), "01:00:00:30", "01000030.tcevent" },
        { TimecodeResource::kLargestTimecode, Packed(99, 99, 99, 99), "99:99:99:99", "99999999.tcevent" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TimecodeNumbers::ResIDToTimecode(c.number), c.packed) << c.text;
        EXPECT_EQ(TimecodeNumbers::TimecodeToResID(c.packed), c.number) << c.text;
        EXPECT_EQ(TimecodeNumbers::NumberText(c.number), c.text);
        EXPECT_EQ(TimecodeNumbers::NumberOfText(QString::fromLatin1(c.text)), c.number) << c.text;
        TimecodeResource event;
        event.resID = c.number;
        EXPECT_EQ(event.FileName(), c.file);
        EXPECT_TRUE(event.StoreRefusal().isEmpty()) << c.text;
    }
}

TEST(TimecodeNumbers, NumbersPastEightDigitsKeepTheirHoursAndAreNotStored)
{
    EXPECT_EQ(TimecodeNumbers::NumberText(123456789), "123:45:67:89");
    // Hours of 256 and more keep their low eight bits in the packed form.
    EXPECT_EQ(TimecodeNumbers::ResIDToTimecode(257000000), Packed(1, 0, 0, 0));
    for (qint64 number : { qint64(-1), TimecodeResource::kLargestTimecode + 1 }) {
        TimecodeResource event;
        event.resID = number;
        EXPECT_FALSE(event.StoreRefusal().isEmpty()) << number;
    }
}

// A typed timecode as the duplicate dialog reads it: its four fields, or the
// plain digits of its number; anything else is no timecode.
TEST(TimecodeNumbers, ATypedTimecodeIsReadByItsFieldsOrItsDigits)
{
    const struct
    {
        const char *text;
        std::optional<qint64> number;
    } cases[] = {
        { "01:02:03:04", 1020304 }, { " 1:2:3:4 ", 1020304 }, { "1020304", 1020304 },
        { "123:45:67:89", 123456789 }, { "01:02:03", std::nullopt }, { "01:02:03:004", std::nullopt },
        { "01:02:x3:04", std::nullopt }, { "", std::nullopt }, { "-1", std::nullopt },
        { "01::03:04", std::nullopt },
    };
    for (const auto &c : cases)
        EXPECT_EQ(TimecodeNumbers::NumberOfText(QString::fromLatin1(c.text)), c.number) << '"' << c.text << '"';
}

} // namespace
