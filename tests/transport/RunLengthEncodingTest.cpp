/*
 * Checks RLEDecode(), which writes the runs of a source into a destination that already has its
 * size. A header byte below 0x80 repeats the next byte header + 2 times; from 0x80 on, header -
 * 0x7F literal bytes follow. The result is true only when the source was complete and all of it
 * fitted. The tests fill the destination beforehand, so a write beyond the decoded bytes shows.
 */
#include "transport/RunLengthEncoding.h"
#include "ByteLiterals.h"

#include <gtest/gtest.h>

using RunLengthEncoding::RLEDecode;

namespace {

using TestSupport::bytes;

} // namespace

TEST(RunLengthEncoding, DecodesRunsIntoTheStartOfTheDestination)
{
    // Header 0xFF announces 0xFF - 0x7F = 128 literal bytes, the most one run can carry.
    const QByteArray literal128 = QByteArray(1, char(0xFF)) + QByteArray(128, 'L');
    const struct
    {
        const char *name;
        QByteArray source;
        QByteArray decoded;
        bool whole;
    } cases[] = {
        { "repeat", bytes({ 0x03, 0x41 }), QByteArray(5, 'A'), true },
        { "literal", bytes({ 0x82, 0x41, 0x42, 0x43 }), "ABC", true },
        { "repeat then literal", bytes({ 0x00, 0x00, 0x80, 0x07 }), bytes({ 0x00, 0x00, 0x07 }), true },
        { "longest repeat", bytes({ 0x7F, 0xFF }), QByteArray(129, char(0xFF)), true },
        { "longest literal", literal128, QByteArray(128, 'L'), true },
        // Runs cut short by the end of the source write what is there.
        { "literal cut short", bytes({ 0x01, 0x5A, 0x85, 0x41, 0x42 }), "ZZZAB", false },
        { "repeat without its byte", bytes({ 0x80, 0x41, 0x05 }), "A", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray destination(2048, 'X');
        EXPECT_EQ(RLEDecode(destination, c.source), c.whole);
        ASSERT_EQ(destination.size(), 2048);
        EXPECT_EQ(destination.left(c.decoded.size()), c.decoded);
        EXPECT_EQ(destination.mid(c.decoded.size()), QByteArray(2048 - c.decoded.size(), 'X'));
    }
}

TEST(RunLengthEncoding, LeavesTheDestinationAsItIsBeyondTheDecodedBytes)
{
    QByteArray destination(5, 'X');
    RLEDecode(destination, bytes({ 0x82, 0x41, 0x42, 0x43 }));
    EXPECT_EQ(destination, "ABCXX");
    // An empty source writes nothing, so the bytes from the call before stay.
    RLEDecode(destination, QByteArray());
    EXPECT_EQ(destination, "ABCXX");
}

TEST(RunLengthEncoding, StopsAtTheEndOfTheDestination)
{
    const struct
    {
        const char *name;
        QByteArray source;
        QByteArray decoded;
    } cases[] = {
        { "repeat", bytes({ 0x7F, 0x41 }), "AAAA" },
        { "literal", bytes({ 0x86, 1, 2, 3, 4, 5, 6, 7 }), bytes({ 1, 2, 3, 4 }) },
        { "runs after a full destination", bytes({ 0x02, 0x41, 0x02, 0x42 }), "AAAA" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The destination is a view on the first four bytes of a larger block.
        QByteArray block(8, '#');
        // fromRawData() does not copy, but a non-const access detaches the array: the decoded
        // bytes go into a copy, and the block keeps its '#' under the view as well as after it.
        QByteArray destination = QByteArray::fromRawData(block.constData(), 4);
        EXPECT_FALSE(RLEDecode(destination, c.source)) << "more than the destination holds";
        EXPECT_EQ(destination, c.decoded);
        EXPECT_EQ(block, QByteArray(8, '#'));
    }

    QByteArray empty;
    // With no room even a run's first byte is too much, while an empty source still counts as
    // decoded whole.
    EXPECT_FALSE(RLEDecode(empty, bytes({ 0x03, 0x41 })));
    EXPECT_TRUE(RLEDecode(empty, QByteArray()));
    EXPECT_TRUE(empty.isEmpty());
}
