/*
 * Checks small number and byte helpers, mostly by running rows of input and expected result
 * through one loop. Bits are numbered from the top in both bit-test groups:
 * IntegerExtensions::BitTest counts down from bit 31 of a number, while MemoryBlockExtensions
 * counts from the top bit of a block's first byte. Out-of-range bit numbers read as false and
 * write nothing. The tests share no state, so they can run in any order.
 */
#include "common/values/ArrayExtensions.h"
#include "common/bytes/BinaryExtensions.h"
#include "common/Exception.h"
#include "common/text/IntegerExtensions.h"
#include "common/bytes/MemoryBlockExtensions.h"
#include "common/bytes/libc.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ArrayExtensions, AverageSumsInDoublePrecisionAndGivesNaNForNothing)
{
    EXPECT_DOUBLE_EQ(ArrayExtensions::Average({ 1.0f, 2.0f, 4.0f }), 7.0 / 3.0);
    // Summed as floats, 2^24 + 1 would be lost.
    EXPECT_DOUBLE_EQ(ArrayExtensions::Average({ 16777216.0f, 1.0f }), 16777217.0 / 2.0);
    // NaN compares unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(ArrayExtensions::Average({})));
}

TEST(BinaryExtensions, BitmaskSetSetsOrClearsAllSixtyFourBits)
{
    EXPECT_EQ(BinaryExtensions::BitmaskSet(0b0100, 0b0001, true), 0b0101);
    EXPECT_EQ(BinaryExtensions::BitmaskSet(0b0101, 0b0001, false), 0b0100);
    // Bit 63 is the sign bit: set alone, it gives the smallest qint64. The next check clears bit
    // 40, which a mask cut to 32 bits would miss.
    EXPECT_EQ(BinaryExtensions::BitmaskSet(0, qint64(1) << 63, true), std::numeric_limits<qint64>::min());
    EXPECT_EQ(BinaryExtensions::BitmaskSet(-1, qint64(1) << 40, false), ~(qint64(1) << 40));
}

TEST(IntegerExtensions, BitTestNumbersTheLow32BitsFromTheTop)
{
    struct Case
    {
        qint64 value, n;
        bool set;
    };
    // Bit n stands for 2^(31 - n). 0x00400000 is 2^22, so it answers to n = 9 and not to n = 8.
    // With the value -1 all bits are set, so the false results there come from n lying outside 0
    // to 31.
    const Case cases[] = {
        { 0x80000000, 0, true }, { 1, 31, true },   { 1, 0, false },         { -1, 32, false },
        { -1, 63, false },       { -1, -1, false }, { 0x00400000, 9, true }, { 0x00400000, 8, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " bit " << c.n);
        EXPECT_EQ(IntegerExtensions::BitTest(c.value, c.n), c.set);
    }
    // 2^32 lies just above the low 32 bits, so no n may find it, not even one that would wrap
    // around in a shift.
    for (qint64 n = 0; n < 64; ++n)
        EXPECT_FALSE(IntegerExtensions::BitTest(qint64(1) << 32, n)) << n;
}

TEST(IntegerExtensions, FromHexSAFEReadsWholeTextsAndThrowsOnOthers)
{
    // The value has to fit in 64 bits, not the text in 16 digits: eighteen digits with leading
    // zeros read as 1. Sixteen F digits fill all 64 bits and so read as -1.
    const std::pair<const char *, qint64> readable[] = {
        { "", 0 },
        { "FF", 255 },
        { "00", 0 },
        { "ff", 255 },
        { "1a2B", 0x1A2B },
        { "7FFFFFFFFFFFFFFF", std::numeric_limits<qint64>::max() },
        { "FFFFFFFFFFFFFFFF", -1 },
        { "000000000000000001", 1 },
    };
    for (const auto &[text, value] : readable)
        EXPECT_EQ(IntegerExtensions::FromHexSAFE(QString::fromLatin1(text)), value) << text;
    // One unfit character refuses the whole text, be it a sign, a prefix or a blank at either end.
    // The last text is 2^64, one more than 64 bits can hold.
    for (const char *text : { "G1", "0x1F", " F", "F ", "-1", "+1", "1.0", "10000000000000000" })
        EXPECT_THROW(IntegerExtensions::FromHexSAFE(QString::fromLatin1(text)), RuntimeException) << text;
}

TEST(IntegerExtensions, MakeAscendingSwapsOnlyWhenOutOfOrder)
{
    const std::array<qint64, 4> cases[]
        = { { 5, 3, 3, 5 }, { 3, 5, 3, 5 }, { 4, 4, 4, 4 }, { 0, -7, -7, 0 } };
    for (const auto &[a0, b0, a1, b1] : cases) {
        // MakeAscending changes its arguments in place, so it gets copies and the row stays intact
        // for the messages.
        qint64 a = a0, b = b0;
        IntegerExtensions::MakeAscending(a, b);
        EXPECT_EQ(a, a1) << a0 << "," << b0;
        EXPECT_EQ(b, b1) << a0 << "," << b0;
    }
}

TEST(libc, ByteOrderFunctionsGiveNetworkOrder)
{
    const quint32 net32 = libc::htonl(0x11223344);
    const quint16 net16 = libc::htons(0x1122);
    // Network order: the most significant byte comes first in memory.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&net32), 4), QByteArray::fromHex("11223344"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&net16), 2), QByteArray::fromHex("1122"));
    // These two numbers hold on a little-endian machine, where the bytes 11 22 33 44 read back
    // with the first byte lowest.
    EXPECT_EQ(net32, 0x44332211u);
    EXPECT_EQ(net16, 0x2211u);
    EXPECT_EQ(libc::ntohl(net32), 0x11223344u);
    EXPECT_EQ(libc::ntohs(net16), 0x1122u);
}

TEST(MemoryBlockExtensions, BitSetWritesFromTheTopBitAndOnlyInsideTheBlock)
{
    struct Case
    {
        const char *before;
        qint64 n;
        bool set;
        const char *after;
    };
    // Bit n is in byte n / 8 under the mask 0x80 >> (n % 8): bit 9 is 0x40 in the second byte, so
    // ffff becomes ffbf when it is cleared. The block never grows: bit 16 of two bytes changes
    // nothing.
    const Case cases[] = {
        { "00", 0, true, "80" },     { "00", 7, true, "01" },      { "0000", 8, true, "0080" },
        { "0000", 9, true, "0040" }, { "0000", 16, true, "0000" }, { "ffff", 9, false, "ffbf" },
        { "80", 0, true, "80" },     { "", 0, true, "" },          { "00", -1, true, "00" },
        { "00", -8, true, "00" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " bit " << c.n << " " << c.set);
        QByteArray block = QByteArray::fromHex(c.before);
        MemoryBlockExtensions::BitSet(block, c.n, c.set);
        EXPECT_EQ(block.toHex(), QByteArray(c.after));
    }
}

TEST(MemoryBlockExtensions, BitTestReadsWhatBitSetWroteAndFalseBeyondTheBlock)
{
    // 8192 bytes hold 65536 bits, as many as a quint16 can number.
    QByteArray block(8192, '\0');
    for (const qint64 n : { 0, 7, 8, 1234, 65535 })
        MemoryBlockExtensions::BitSet(block, n, true);
    EXPECT_EQ(MemoryBlockExtensions::BitCount(block), 5);
    // The counter is an int because a quint16 would wrap to 0 after 65535 and the loop would not
    // end.
    for (int n = 0; n < 65536; ++n) {
        const bool expected = n == 0 || n == 7 || n == 8 || n == 1234 || n == 65535;
        ASSERT_EQ(MemoryBlockExtensions::BitTest(block, quint16(n)), expected) << n;
    }
    EXPECT_FALSE(MemoryBlockExtensions::BitTest(QByteArray::fromHex("ff"), 8));
    EXPECT_FALSE(MemoryBlockExtensions::BitTest(QByteArray(), 0));
}

TEST(MemoryBlockExtensions, BitCountAndStringValue)
{
    EXPECT_EQ(MemoryBlockExtensions::BitCount(QByteArray::fromHex("ff0100")), 9);
    EXPECT_EQ(MemoryBlockExtensions::BitCount(QByteArray()), 0);
    EXPECT_EQ(MemoryBlockExtensions::BitCount(QByteArray(2048, char(0xAA))), 2048 * 4);

    // The zero byte in the middle must not end the value, hence the explicit length in the
    // expected bytes too.
    const QByteArray value = MemoryBlockExtensions::StringValue(QByteArray::fromHex("410042"));
    EXPECT_EQ(value.size(), 3);
    EXPECT_EQ(value, QByteArray("A\0B", 3));
    EXPECT_TRUE(MemoryBlockExtensions::StringValue(QByteArray()).isEmpty());
}
