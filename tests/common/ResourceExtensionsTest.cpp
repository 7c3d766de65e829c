/*
 * Checks the comparison and the 16-byte form of four fade times, and two readers that walk through
 * a byte record. The readers take a position that counts from 1 and move it themselves, so calls
 * in a row read successive fields. When nothing can be read they differ: GetNextCString still
 * moves on by one byte, while GetNextInt16 stays where it is and returns the default.
 */
#include "common/bytes/ResourceExtensions.h"

#include <gtest/gtest.h>

using namespace ResourceExtensions;

TEST(FadeTimes, EqualOnlyWhenEveryFieldIs)
{
    const FadeTimes base { 1, 2, 3, 4 };
    EXPECT_TRUE(FadeTimesEqual(base, FadeTimes { 1, 2, 3, 4 }));
    EXPECT_TRUE(FadeTimesEqual(FadeTimes {}, FadeTimes { 0, 0, 0, 0 }));
    // Each row differs from base in one field only, so a comparison that forgets a field fails on
    // its row.
    for (const FadeTimes &other : { FadeTimes { 9, 2, 3, 4 }, FadeTimes { 1, 9, 3, 4 },
                                    FadeTimes { 1, 2, 9, 4 }, FadeTimes { 1, 2, 3, 9 } })
        EXPECT_FALSE(FadeTimesEqual(base, other));
}

TEST(FadeTimes, SixteenByteFormInFieldOrder)
{
    // As a 32-bit float 1.0 is 3f800000. The default form stores the low byte first, 0000803f;
    // passing false gives the high byte first.
    const FadeTimes times { 1.0f, 2.0f, -0.5f, 0.0f };
    EXPECT_EQ(times.toBytes(),
              QByteArray::fromHex("0000803f"
                                  "00000040"
                                  "000000bf"
                                  "00000000"));
    EXPECT_EQ(times.toBytes(false),
              QByteArray::fromHex("3f800000"
                                  "40000000"
                                  "bf000000"
                                  "00000000"));
    EXPECT_TRUE(FadeTimesEqual(FadeTimes::fromBytes(times.toBytes()), times));
    EXPECT_TRUE(FadeTimesEqual(FadeTimes::fromBytes(times.toBytes(false), false), times));
    // One byte short of sixteen gives all zeros, even though the first three fields are complete.
    EXPECT_TRUE(FadeTimesEqual(FadeTimes::fromBytes(times.toBytes().left(15)), FadeTimes {}));
}

TEST(RecordReaders, CStringsAdvancePastTheirNul)
{
    // The length is given because the data holds zero bytes. The positions are a 1, b 2, NUL 3, c
    // 4, NUL 5, so the first read ends at 4 and the second at 6, just past the data.
    const QByteArray data("ab\0c\0", 5);
    qint64 position = 1;
    EXPECT_EQ(GetNextCString(data, position), QByteArray("ab"));
    EXPECT_EQ(position, 4);
    EXPECT_EQ(GetNextCString(data, position), QByteArray("c"));
    EXPECT_EQ(position, 6);
    // Past the end the position still grows, so a loop that runs until it exceeds the size comes
    // to an end.
    EXPECT_EQ(GetNextCString(data, position), QByteArray());
    EXPECT_EQ(position, 7);
    EXPECT_EQ(GetNextCString(data, position), QByteArray());
    EXPECT_EQ(position, 8);

    // No NUL left: nothing, one byte on. A start before the data reads from its first byte.
    const QByteArray unterminated("xyz");
    position = 2;
    EXPECT_EQ(GetNextCString(unterminated, position), QByteArray());
    EXPECT_EQ(position, 3);
    position = 0;
    EXPECT_EQ(GetNextCString(data, position), QByteArray("ab"));
    EXPECT_EQ(position, 4);
    // Bytes are returned as they are stored.
    position = 1;
    EXPECT_EQ(GetNextCString(QByteArray("\xc3\xa9\xff\0", 4), position), QByteArray("\xc3\xa9\xff"));
}

TEST(RecordReaders, Int16LittleEndianOrTheDefault)
{
    // The low byte comes first: 34 12 is 0x1234. From position 4 the bytes ff 80 give 0x80ff,
    // which is -32513 as a qint16.
    const QByteArray data = QByteArray::fromHex("3412ffff80");
    const struct
    {
        qint64 position;
        qint64 defaultValue;
        qint16 expected;
        qint64 positionAfter;
    } cases[] = {
        { 1, 0, 0x1234, 3 },
        { 3, 0, -1, 5 },
        { 4, 0, qint16(0x80ff), 6 }, // the sign bit in the second byte
        { 5, 7, 7, 5 }, // the last byte: default, position kept
        { 6, -2, -2, 6 },
        { 0, 9, 9, 0 },
        { -4, 9, 9, -4 },
        { 1000, 0x12345, 0x2345, 1000 }, // the default's low 16 bits
    };
    // The position moves by two only when both bytes are there. Position 0 gives the default here,
    // whereas GetNextCString reads it as the start of the data.
    for (const auto &c : cases) {
        qint64 position = c.position;
        EXPECT_EQ(GetNextInt16(data, position, c.defaultValue), c.expected) << "at " << c.position;
        EXPECT_EQ(position, c.positionAfter) << "at " << c.position;
    }
    qint64 position = 1;
    EXPECT_EQ(GetNextInt16(QByteArray(), position, 3), 3);
}
