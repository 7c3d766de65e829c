/*
 * Checks the conversions between numbers and texts for versions, IPv4, MAC and Art-Net addresses
 * and hexadecimal. Each test runs under the fixture's German default locale. Expected version
 * numbers are put together field by field with shifts, so the parser is compared with a layout
 * written down here and not with its own output. Many rows hold malformed text, because the
 * parsers answer it with a fixed number instead of an error.
 */
#include "common/text/StringConversions.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QLocale>

namespace {

// From the top: six bits each for major, minor and patch, two for the kind (0 d, 1 a, 2 b, 3 no
// letter) and twelve for the build. 5.0.0d1 is 5 << 26 | 1, or 0x14000001. Nothing is masked, so
// an argument too large for its field would spill into the next one.
quint32 Packed(quint32 major, quint32 minor, quint32 patch, quint32 kind, quint32 build)
{
    return major << 26 | minor << 20 | patch << 14 | kind << 12 | build;
}

quint32 Pack(const char *text)
{
    return StringConversions::VersionStringToUInt32(QString::fromUtf8(text));
}

// These texts go to devices and files: a decimal-comma locale with group separators
// must not change them.
class Conversions : public testing::Test
{
protected:
    // Formatted with this default locale, the build number 65535 would read 65.535.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    // The default locale belongs to the whole process, so it must not stay German for tests
    // outside this fixture.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

} // namespace

TEST_F(Conversions, VersionTextsPackIntoFields)
{
    // A number too large for its field keeps its low bits: 64 becomes 0 in six bits, 4096 becomes
    // 0 in twelve, and -1 becomes 63. The long row keeps 1 because so high a power of ten is
    // divisible by 64. Missing parts count as 0 and a missing letter as kind 3, which is why empty
    // text gives 0x00003000. With a leading v the kind is 3 even before a d or b, yet the build
    // number is still read.
    const std::pair<const char *, quint32> cases[] = {
        { "5.0.0d1", Packed(5, 0, 0, 0, 1) },
        { "5.0.0D1", Packed(5, 0, 0, 0, 1) },
        { "6.0.0b2", Packed(6, 0, 0, 2, 2) },
        { "6.0.12a1", Packed(6, 0, 12, 1, 1) },
        { "5.1.0", Packed(5, 1, 0, 3, 0) },
        { "5.1", Packed(5, 1, 0, 3, 0) },
        { "5", Packed(5, 0, 0, 3, 0) },
        { "", 0x00003000 },
        { "garbage", 0x00003000 },
        { "v5.0.0d1", Packed(5, 0, 0, 3, 1) },
        { "vv1.2.3b4", Packed(1, 2, 3, 3, 4) },
        { "V1.2.3b4", Packed(1, 2, 3, 3, 4) },
        { "1.2.100b3", Packed(1, 2, 100 & 63, 3, 0) },
        { "5.0.0b", Packed(5, 0, 0, 2, 0) },
        { "5.0.0a1d2", Packed(5, 0, 0, 1, 1) },
        { "5.0.10ad2", Packed(5, 0, 10, 1, 0) },
        { "5.0.ad1", Packed(5, 0, 0, 0, 1) },
        { "64.1.2", Packed(0, 1, 2, 3, 0) },
        { "1.2.3d4096", Packed(1, 2, 3, 0, 0) },
        { "1.2.3.4", Packed(1, 2, 3, 3, 0) },
        // Only the low bits of a long number count.
        { "10000000000000000000001.2.3", Packed(1, 2, 3, 3, 0) },
        { "-1.2.3", Packed(63, 2, 3, 3, 0) },
        { " 5. 1", Packed(5, 1, 0, 3, 0) },
    };
    for (const auto &[text, packed] : cases)
        EXPECT_EQ(Pack(text), packed) << text;
}

TEST_F(Conversions, PackedVersionsCompareInVersionOrderAndUnpack)
{
    // Neighbours are enough to compare, since "less than" carries along the list. The kind sits
    // above the build and below the patch, so 5.0.0 follows all its d, a and b builds but stays
    // below 5.0.1d1.
    const char *ascending[]
        = { "5.0.0d1", "5.0.0a1", "5.0.0b1", "5.0.0", "5.0.1d1", "5.1.0", "6.0.0b2", "6.0.1" };
    for (size_t i = 1; i < std::size(ascending); ++i)
        EXPECT_LT(Pack(ascending[i - 1]), Pack(ascending[i])) << ascending[i - 1] << " < " << ascending[i];

    // Unpacking drops the build of kind 3, so the number with build 1 becomes plain 5.0.0 and
    // would not pack back to itself. A build of 0 is still written after a letter.
    const std::pair<quint32, const char *> texts[] = {
        { Packed(5, 0, 0, 0, 1), "5.0.0d1" },
        { Packed(6, 0, 0, 2, 2), "6.0.0b2" },
        { Packed(5, 1, 0, 3, 0), "5.1.0" },
        { Packed(5, 0, 0, 3, 1), "5.0.0" },
        { Packed(5, 0, 0, 2, 0), "5.0.0b0" },
        { Packed(63, 63, 63, 1, 4095), "63.63.63a4095" },
        { 0, "0.0.0d0" },
    };
    for (const auto &[packed, text] : texts)
        EXPECT_EQ(StringConversions::UInt32ToVersionString(packed), QString::fromLatin1(text)) << text;

    EXPECT_FALSE(StringConversions::VersionIsPreRelease(Pack("6.0.1")));
    for (const char *text : { "6.0.0b2", "6.0.12d3", "6.0.12a1" })
        EXPECT_TRUE(StringConversions::VersionIsPreRelease(Pack(text))) << text;
}

TEST_F(Conversions, OlderPackedVersionsUnpack)
{
    // Here major, minor, patch and kind have four bits each and the build sixteen: 1.2.3b4 is
    // 0x12320004.
    const auto old = [](quint32 major, quint32 minor, quint32 patch, quint32 kind, quint32 build) {
        return major << 28 | minor << 24 | patch << 20 | kind << 16 | build;
    };
    // The kinds 7 and 15 have no letter and show as a question mark, with the build kept.
    const std::pair<quint32, const char *> cases[] = {
        { old(1, 2, 3, 3, 0), "1.2.3" },
        { old(1, 2, 3, 3, 9), "1.2.3" },
        { old(1, 2, 3, 2, 4), "1.2.3b4" },
        { old(1, 2, 3, 0, 4), "1.2.3d4" },
        { old(1, 2, 3, 1, 4), "1.2.3a4" },
        { old(1, 2, 3, 7, 4), "1.2.3?4" },
        { old(15, 15, 15, 15, 65535), "15.15.15?65535" },
    };
    for (const auto &[packed, text] : cases)
        EXPECT_EQ(StringConversions::UInt32OLDToVersionString(packed), QString::fromLatin1(text)) << text;
}

TEST_F(Conversions, IPv4AddressesAsDottedText)
{
    // Each part keeps its low eight bits: 300 - 256 is 44, or 0x2C, and -1 becomes 0xFF. Missing
    // parts are 0 on the right, a fifth is ignored, and a part counts up to its first non-digit,
    // so 7a is 7 and x is 0.
    const std::pair<const char *, quint32> cases[] = {
        { "192.168.1.10", 0xC0A8010A }, { "192.168.1", 0xC0A80100 },
        { "10.0.0.300", 0x0A00002C },   { "", 0 },
        { "1.2.3.4.5", 0x01020304 },    { "255.255.255.255", 0xFFFFFFFF },
        { "10.x.7a.1", 0x0A000701 },    { "-1.0.0.0", 0xFF000000 },
    };
    for (const auto &[text, address] : cases)
        EXPECT_EQ(StringConversions::StringToIP(QString::fromLatin1(text)), address) << text;

    EXPECT_EQ(StringConversions::IPToString(0xC0A8010A), QStringLiteral("192.168.1.10"));
    EXPECT_EQ(StringConversions::IPToString(0), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(StringConversions::IPToString(0xFFFFFFFF), QStringLiteral("255.255.255.255"));
}

TEST_F(Conversions, MACAddressesReadOnlyFromTwelveHexDigits)
{
    // Colons and dashes are dropped wherever they stand, and exactly twelve hexadecimal digits
    // must remain. Blanks are not dropped, so the row with blanks fails. Refused text gives 0, the
    // same number as the all-zero address.
    const std::pair<const char *, quint64> cases[] = {
        { "00-1A-2B-3C-4D-5E", 0x001A2B3C4D5E },
        { "00:1a:2b:3c:4d:5e", 0x001A2B3C4D5E },
        { "001A2B3C4D5E", 0x001A2B3C4D5E },
        { "FF:FF:FF:FF:FF:FF", 0xFFFFFFFFFFFF },
        { "0:01A2B3C-4D5E", 0x001A2B3C4D5E },
        { "00:1A:2B:3C:4D", 0 },
        { "00:1A:2B:3C:4D:5E:6F", 0 },
        { "", 0 },
        // Twelve characters that are not all hexadecimal are no address either.
        { "00:1A:2B:3C:4D:5G", 0 },
        { "zzzzzzzzzzzz", 0 },
        { "00 1A 2B 3C 4D 5E", 0 },
    };
    for (const auto &[text, address] : cases)
        EXPECT_EQ(StringConversions::MACStringToUInt64(QString::fromLatin1(text)), address) << text;

    EXPECT_EQ(StringConversions::UInt64ToMACString(0x001A2B3C4D5E), QStringLiteral("00:1A:2B:3C:4D:5E"));
    EXPECT_EQ(StringConversions::UInt64ToMACString(0), QStringLiteral("00:00:00:00:00:00"));
    EXPECT_EQ(StringConversions::UInt64ToMACString(0xFFFFFFFFFFFF), QStringLiteral("FF:FF:FF:FF:FF:FF"));
}

TEST_F(Conversions, ArtNetAndHexTexts)
{
    // The low fifteen bits split into seven, four and four, each written in hexadecimal without
    // padding. The top bit is ignored, so 0x8123 and 0x0123 give the same text.
    EXPECT_EQ(StringConversions::AddressToArtNetString(0), QStringLiteral("0:0:0"));
    EXPECT_EQ(StringConversions::AddressToArtNetString(0x0123), QStringLiteral("1:2:3"));
    EXPECT_EQ(StringConversions::AddressToArtNetString(0x8123), QStringLiteral("1:2:3"));
    EXPECT_EQ(StringConversions::AddressToArtNetString(0x7FFF), QStringLiteral("7F:F:F"));

    EXPECT_EQ(StringConversions::Hex8(0), QStringLiteral("00"));
    EXPECT_EQ(StringConversions::Hex8(0xAB), QStringLiteral("AB"));
    EXPECT_EQ(StringConversions::Hex16(0x00C1), QStringLiteral("00C1"));
    EXPECT_EQ(StringConversions::Hex32(0x0000BEEF), QStringLiteral("0000BEEF"));
    EXPECT_EQ(StringConversions::Hex32(0xFFFFFFFF), QStringLiteral("FFFFFFFF"));

    // Text is converted to UTF-8 first, so one accented letter gives two bytes. The QByteArray
    // overload below takes bytes as they are: 0xff alone is not valid UTF-8 and would not survive
    // a way through text.
    EXPECT_EQ(StringConversions::HexStr(QStringLiteral(u"\u00e9")), QStringLiteral("C3A9"));
    EXPECT_EQ(StringConversions::HexStr(QStringLiteral("Az")), QStringLiteral("417A"));
    EXPECT_EQ(StringConversions::HexStr(QString()), QString());
    EXPECT_EQ(StringConversions::HexStr(QByteArray("\0\xff", 2)), QStringLiteral("00FF"));
}
