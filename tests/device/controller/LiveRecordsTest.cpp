// The records of the live views: the timecode and time status replies and
// "LOGR", each read from its bytes alone whatever their length.
#include "device/controller/messages/FrontPanelInfo_MV2.h"
#include "device/controller/messages/LogReplyMessage.h"
#include "device/controller/messages/SMPTEInfo.h"
#include "device/controller/messages/TimeStatusData.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The length is the caller's choice, so it can disagree with the bytes that follow. The cursor
// starts at byte 16 and has 256 bytes up to the text at 272; a longer one would push the text out
// of place.
QByteArray LogMessage(quint32 length, quint32 session, const QByteArray &cursor, const QByteArray &text)
{
    QByteArray message(LogReplyMessage::kTextOffset, '\0');
    message.replace(0, 4, "LOGR");
    qToBigEndian<quint32>(length, message.data() + 4);
    qToBigEndian<quint32>(session, message.data() + 8);
    message.replace(16, cursor.size(), cursor);
    return message + text;
}

TEST(LogReplyMessage, BadInputIsDroppedOrReadOnlyAsFarAsItGoes)
{
    const QByteArray text = "line one\n";
    // The text takes length less 272 bytes, held between zero and what arrived: 276 gives the four
    // letters "line", 5000 gives the nine present, and 12 gives none but still a reply. Under 272
    // bytes there is no reply at all.
    const struct
    {
        const char *what;
        QByteArray message;
        bool decoded;
        QString text;
    } cases[] = {
        { "whole", LogMessage(272 + 9, 7, "c1", text), true, "line one\n" },
        { "the fixed part alone", LogMessage(272, 7, "c1", {}), true, "" },
        { "short", LogMessage(272, 7, "c1", {}).left(271), false, "" },
        { "empty", QByteArray(), false, "" },
        { "length past the data", LogMessage(5000, 7, "c1", text), true, "line one\n" },
        { "over-long: bytes past the length", LogMessage(272 + 4, 7, "c1", text), true, "line" },
        { "length inside the fixed part", LogMessage(12, 7, "c1", text), true, "" },
    };
    for (const auto &c : cases) {
        const std::optional<LogReplyMessage> reply = LogReplyMessage::Decode(c.message);
        ASSERT_EQ(reply.has_value(), c.decoded) << c.what;
        if (!reply)
            continue;
        EXPECT_EQ(reply->session, 7u) << c.what;
        EXPECT_EQ(reply->text, c.text) << c.what;
        // The cursor is kept whole, its NUL bytes included.
        EXPECT_EQ(reply->cursor, QByteArray("c1").leftJustified(256, '\0')) << c.what;
    }
}

TEST(SMPTEInfo, ShortAndLongRepliesFillTheRecordAndNoMore)
{
    // The numbers are little-endian: 04 03 02 01 from byte 4 on is the timecode 0x01020304.
    const QByteArray good = QByteArray("MV\x01\x00\x04\x03\x02\x01\x01\x00\xe4\x64\x01\x00\x00\x00", 16);
    // Fields are filled even when the record is not valid, so a timecode means nothing until
    // IsValid has been asked. In the error page bytes 4 to 7 are "l>50", which read as 0x30353E6C.
    const struct
    {
        const char *what;
        QByteArray reply;
        bool valid;
        quint32 timecode;
    } cases[] = {
        { "whole", good, true, 0x01020304 },
        { "over-long", good + "trailing", true, 0x01020304 },
        { "signature alone", "MV", false, 0 },
        // Short: what arrived is read, but the record is not good.
        { "version cut", good.left(3), false, 0 },
        { "timecode cut", good.left(6), false, 0x0304 },
        { "one byte short", good.left(15), false, 0x01020304 },
        { "empty", QByteArray(), false, 0 },
        { "an error page", "<html>500</html>", false, 0x30353E6C },
    };
    for (const auto &c : cases) {
        const SMPTEInfo info = SMPTEInfo::FromReply(c.reply);
        EXPECT_EQ(info.IsValid(), c.valid) << c.what;
        EXPECT_EQ(info.timecode(), c.timecode) << c.what;
    }
    EXPECT_EQ(SMPTEInfo::FromReply(good).highLevel(), 0xE4);
    EXPECT_EQ(SMPTEInfo::FromReply(good).lowLevel(), 0x64);
    // The version field keeps 16 bits of the failure's number, so 0x12345 comes back as 0x2345.
    const SMPTEInfo failure = SMPTEInfo::Failure(0x12345);
    EXPECT_EQ(failure.signature(), 99);
    EXPECT_EQ(failure.version(), 0x2345);
}

TEST(TimeStatusData, TheRecordIsTheFirst76BytesAndTheRestIsTheNTPText)
{
    // 5.5 and -33.875 have exact binary forms, so the floats can be compared without a tolerance
    // after the round trip.
    TimeStatusData record;
    record.setSignature(TimeStatusData::kSignature);
    record.setVersion(1);
    record.setUtcOffset(5.5f);
    record.setLatitude(-33.875f);
    record.setTzAbbreviation(QStringLiteral("ACDT"));
    record.setTzName(QStringLiteral("Australia_Adelaide"));
    const QByteArray bytes = record.StringValue(true);
    ASSERT_EQ(bytes.size(), 76);
    EXPECT_EQ(bytes.left(2), QByteArray("MV"));

    const TimeStatusData read = TimeStatusData::FromReply(bytes + "peer text\n");
    EXPECT_TRUE(read.IsValid());
    EXPECT_EQ(read.utcOffset(), 5.5f);
    EXPECT_EQ(read.latitude(), -33.875f);
    EXPECT_EQ(read.tzAbbreviation(), QStringLiteral("ACDT"));
    EXPECT_EQ(read.tzName(), QStringLiteral("Australia_Adelaide"));
    EXPECT_EQ(TimeStatusData::NTPText(bytes + "peer text\n"), QStringLiteral("peer text\n"));
    EXPECT_EQ(TimeStatusData::NTPText(bytes), QString());
    // Short: the missing bytes stay zero and the record is not good.
    for (const int length : { 1, 4, 40, 75 }) {
        EXPECT_FALSE(TimeStatusData::FromReply(bytes.left(length)).IsValid()) << length;
        EXPECT_FALSE(TimeStatusData::FromReply(bytes.left(length)).complete()) << length;
    }
    EXPECT_TRUE(TimeStatusData::FromReply(bytes.left(76)).IsValid());
    // What arrived is readable even in an incomplete record: four bytes end before the UTC offset
    // and leave it 0, twenty include it.
    EXPECT_EQ(TimeStatusData::FromReply(bytes.left(4)).utcOffset(), 0.0f);
    EXPECT_EQ(TimeStatusData::FromReply(bytes.left(20)).utcOffset(), 5.5f);
    EXPECT_EQ(TimeStatusData::NTPText(bytes.left(10)), QString());
    // Cut to 16 bits as well: 70000 - 65536 = 4464.
    EXPECT_EQ(TimeStatusData::Failure(70000).version(), 4464);
}

TEST(FrontPanelInfo_MV2, TheLCDIsOneCodePerByteWithItsBacklight)
{
    // The 80 codes are bytes 48 to 127 and the backlight is byte 128. Code 228 is above 127, so it
    // comes out right only if the byte is widened as unsigned.
    QByteArray message(140, '\0');
    message.replace(0, 4, "FPIN");
    message[48] = char(228);
    message[49] = 'A';
    message[128] = char(200);
    FrontPanelInfo_MV2 panel;
    panel.SetStringValue(false, message);
    EXPECT_EQ(panel.lcdCodes().size(), 80);
    EXPECT_EQ(panel.lcdCodes().at(0).unicode(), 228);
    EXPECT_EQ(panel.lcdCodes().at(1), QLatin1Char('A'));
    EXPECT_EQ(panel.lcdBacklight(), 200);
    // The same object is filled again from a message that ends before byte 128: the backlight must
    // drop to 0 and not stay at 200.
    panel.SetStringValue(false, message.left(60));
    EXPECT_EQ(panel.lcdBacklight(), 0);
}

} // namespace
