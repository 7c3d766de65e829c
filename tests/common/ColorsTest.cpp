#include "common/values/Colors.h"
#include "common/text/StringConversions.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace {

// The system's colour: transparency, not opacity, in its fourth channel.
QColor Colour(int red, int green, int blue, int transparency = 0)
{
    return QColor(red, green, blue, 255 - transparency);
}

QByteArray StoredBytes(quint32 stored)
{
    const quint32 little = qToLittleEndian(stored);
    return QByteArray(reinterpret_cast<const char *>(&little), 4).toHex(' ');
}

} // namespace

TEST(Colors, StoredFormHoldsRedGreenBlueTransparencyAndRoundTrips)
{
    struct Case
    {
        QColor colour;
        const char *bytes;
    };
    const Case cases[] = {
        { Colour(0x11, 0x22, 0x33), "11 22 33 00" }, { Colour(255, 0, 0), "ff 00 00 00" },
        { Colour(0, 0, 255), "00 00 ff 00" },        { Colour(0, 0, 0, 0x80), "00 00 00 80" },
        { Colour(1, 2, 3, 255), "01 02 03 ff" },     { Colour(0xFE, 0x7F, 0x80, 1), "fe 7f 80 01" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes);
        const quint32 stored = Colors::ColorToUInt32(c.colour);
        EXPECT_EQ(StoredBytes(stored), QByteArray(c.bytes));
        EXPECT_EQ(Colors::UInt32ToColor(stored), c.colour);
    }
    EXPECT_EQ(Colors::ColorToUInt32(Colour(255, 0, 0)), 255u);
    // Every byte value survives both ways in every channel.
    for (quint32 v = 0; v < 256; ++v) {
        const quint32 stored = v | (255 - v) << 8 | (v ^ 0x5A) << 16 | v << 24;
        ASSERT_EQ(Colors::ColorToUInt32(Colors::UInt32ToColor(stored)), stored) << v;
    }
    // A colour held in another model is packed from its RGB form.
    EXPECT_EQ(Colors::ColorToUInt32(QColor::fromHsv(0, 255, 255)), 255u);
}

TEST(Colors, ColorTextsGiveTransparencyOnlyWhenNotOpaque)
{
    struct Case
    {
        QColor colour;
        const char *text;
    };
    const Case cases[] = {
        { Colour(255, 0, 0), "FF0000" },
        { Colour(255, 0, 0, 0x80), "FF000080" },
        { Colour(0x0A, 0xB0, 0x0C, 0xFF), "0AB00CFF" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(StringConversions::ColorToString(c.colour), QString::fromLatin1(c.text));
        EXPECT_EQ(StringConversions::StringToColor(QString::fromLatin1(c.text)), c.colour) << c.text;
    }
}

TEST(Colors, StringToColorReadsWhatPairsItCanAndZeroForTheRest)
{
    struct Case
    {
        const char *text;
        QColor colour;
    };
    const Case cases[] = {
        { "", Colour(0, 0, 0) },
        { "00FF", Colour(0, 255, 0) },
        { "ff8000", Colour(255, 128, 0) },
        { "000000FF", Colour(0, 0, 0, 255) },
        { "F", Colour(15, 0, 0) },
        { "FF00008", Colour(255, 0, 0, 8) },
        { "FFZZ00", Colour(255, 0, 0) },
        { "GG", Colour(0, 0, 0) },
        { " FF00", Colour(0, 0xF0, 0) },
        { "0x1234", Colour(0, 0x12, 0x34) },
        { "112233445566", Colour(0x11, 0x22, 0x33, 0x44) },
    };
    for (const Case &c : cases)
        EXPECT_EQ(StringConversions::StringToColor(QString::fromLatin1(c.text)), c.colour) << c.text;
    // Pairs count characters: a character outside the basic plane spoils only its own pair.
    EXPECT_EQ(StringConversions::StringToColor(QStringLiteral(u"\U0001F600F00FF")), Colour(0, 0, 0xFF));
}
