/*
 * Checks functions that find or cut by positions counted from one, in characters for QString and
 * in bytes for QByteArray. The tests call them on literal inputs, and the table tests trace the
 * row so that a failure names its case. Both kinds agree at the edges: a start below one reads
 * from the beginning, a non-empty search from past the end gives zero, a cut from there gives an
 * empty result, and a length beyond the end is cut short.
 */
#include "common/text/API2Shim.h"

#include <gtest/gtest.h>

using namespace API2Shim;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(API2Shim, InStrShimCountsCharactersFromOneIgnoringCase)
{
    struct Case
    {
        const char *text;
        qint64 start;
        const char *find;
        qint64 expected;
    };
    // A character is a whole code point, not a UTF-16 unit: 𝄞 takes two units in a QString, yet in
    // a𝄞b𝄞b a search from 4 finds the last b at 5, not at 7. An empty find text returns the start
    // as given, even 7 or -3.
    const Case cases[] = {
        { "Hello", 1, "l", 3 }, { "Hello", 4, "l", 4 },   { "Hello", 5, "l", 0 },
        { "Hello", 0, "h", 1 }, { "Hello", -4, "LL", 3 }, { "Hello", 9, "o", 0 },
        { "Hello", 5, "o", 5 }, { "Hello", 6, "o", 0 },   { "", 1, "x", 0 },
        { "", 0, "x", 0 },      { "Hello", 7, "", 7 },    { "Hello", -3, "", -3 },
        { "", 0, "", 0 },       { "éx", 1, "x", 2 },      { "a𝄞b𝄞b", 3, "B", 3 },
        { "a𝄞b𝄞b", 4, "b", 5 }, { "𝄞", 2, "x", 0 },       { "STRASSE", 1, "strasse", 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.start) + " / " + c.find);
        EXPECT_EQ(InStrShim(u8(c.text), c.start, u8(c.find)), c.expected);
        // The start may come first or second; both orders must give the same answer.
        EXPECT_EQ(InStrShim(c.start, u8(c.text), u8(c.find)), c.expected);
    }
}

TEST(API2Shim, InStrBShimCountsBytesAndComparesExactly)
{
    struct Case
    {
        QByteArray text;
        qint64 start;
        QByteArray find;
        qint64 expected;
    };
    // é is two bytes in UTF-8, so the x after it stands at 3. Arrays with zero bytes need an
    // explicit size, since a plain literal would end at the first zero.
    const Case cases[] = {
        { "Hello", 1, "h", 0 },
        { "Hello", 1, "H", 1 },
        { "Hello", 0, "l", 3 },
        { "Hello", 5, "o", 5 },
        { "Hello", 6, "o", 0 },
        { "", 1, "x", 0 },
        { "Hello", 9, "", 9 },
        { "Hello", -2, "", -2 },
        { QByteArray("é") + "x", 1, "x", 3 },
        { QByteArray("\0\1\0\2", 4), 2, QByteArray("\0", 1), 3 },
        { QByteArray("\0\1\0\2", 4), 1, QByteArray("\0\2", 2), 3 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toHex().toStdString() + " / " + std::to_string(c.start));
        EXPECT_EQ(InStrBShim(c.text, c.start, c.find), c.expected);
        EXPECT_EQ(InStrBShim(c.start, c.text, c.find), c.expected);
    }
}

TEST(API2Shim, MidShimTakesCharactersFromOne)
{
    struct Case
    {
        const char *text;
        qint64 start;
        qint64 length; // -1: the form without a length
        const char *expected;
    };
    const Case cases[] = {
        { "abcdef", 3, -1, "cdef" }, { "abcdef", 3, 2, "cd" },
        { "abcdef", 5, 10, "ef" },   { "abcdef", 1, std::numeric_limits<qint64>::max(), "abcdef" },
        { "abc", 4, -1, "" },        { "abc", 4, 1, "" },
        { "abc", 1, 0, "" },         { "", 1, 1, "" },
        { "abc", 0, 2, "ab" },       { "abc", -5, -1, "abc" },
        { "a𝄞b", 2, 1, "𝄞" },        { "a𝄞b", 3, -1, "b" },
        { "é𝄞x", 1, 2, "é𝄞" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.start) + " / "
                     + std::to_string(c.length));
        // The -1 only selects the overload without a length; it is not passed on.
        const QString result
            = c.length == -1 ? MidShim(u8(c.text), c.start) : MidShim(u8(c.text), c.start, c.length);
        EXPECT_EQ(result, u8(c.expected));
    }
}

TEST(API2Shim, MidBShimTakesBytesFromOne)
{
    const QByteArray record = QByteArray("é") + QByteArray("x\0y", 3);
    EXPECT_EQ(MidBShim(record, 3), QByteArray("x\0y", 3));
    // The record is the bytes C3 A9 78 00 79, so a cut at 2 may split é.
    EXPECT_EQ(MidBShim(record, 2, 1), QByteArray("\xA9"));
    EXPECT_EQ(MidBShim(record, 4, 10), QByteArray("\0y", 2));
    EXPECT_EQ(MidBShim(record, 6), QByteArray());
    EXPECT_EQ(MidBShim(record, 1, 0), QByteArray());
    EXPECT_EQ(MidBShim(record, 0, 2), QByteArray("é"));
    EXPECT_EQ(MidBShim(record, 3, std::numeric_limits<qint64>::max()), QByteArray("x\0y", 3));
}
