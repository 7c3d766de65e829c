// The cue list's device texts: the live texts read from a cue-stack or
// preset-zone info reply, and the play and reload commands.
#include "CaseNames.h"
#include "editors/cues/CueCommands.h"
#include "editors/cues/CueStackInfo.h"

#include <gtest/gtest.h>

namespace {

// Runs two tables of cases: info replies decoded into live texts by number, and cues or presets
// turned into command strings. Reply fills a CueStackInfo through its setters and serialises it,
// and FromReply reads the bytes back, so those cases exercise both directions together. Because a
// mistake shared by both would cancel out, a separate test lays the bytes down by hand and pins
// the offsets. Replies with a wrong tag or length are expected to yield no value.
constexpr quint32 kFlag = CueStackInfo::kFlag;

// Words go in from index 0, two to an entry: a number, then its value. The count is passed
// separately from the words, so a reply can claim fewer or more entries than it carries.
QByteArray Reply(quint8 type, quint8 source, quint16 count, const QList<quint32> &words, const QByteArray &tag = "MV")
{
    CueStackInfo info;
    info.setRecordTag(tag);
    info.setRecordType(type);
    info.setSource(source);
    info.setEntryCount(count);
    for (int i = 0; i < words.size(); ++i)
        info.setData(i, words.at(i));
    return info.StringValue(true);
}

struct InfoCase
{
    const char *name;
    QByteArray reply;
    bool accepted;
    bool cueIdiom;
    // number -> live text, for the numbers asked about (absent: empty).
    QList<QPair<qint64, QString>> texts;
};

// gtest finds this by argument-dependent lookup and prints the name in place of a dump of the
// struct's bytes.
void PrintTo(const InfoCase &c, std::ostream *out)
{
    *out << c.name;
}

QList<InfoCase> InfoCases()
{
    // Fills all 64 words as 32 pairs: even places hold 0, 100, 200 and so on, odd places hold 1.
    // The last pair starts at i = 62, giving 100 * 31 = 3100.
    QList<quint32> full;
    for (quint32 i = 0; i < 64; ++i)
        full << (i % 2 == 0 ? 100 * (i / 2) : 1);
    // In cue replies the flag moves from the number to the value: 150 with 3 and flagged 150 with
    // 4 join as 3 and 4 + kFlag under 150. In preset replies the text is the source, 7: state 1
    // gives it plain, 2 adds the flag and 0 gives none. A later 0 for the same preset doesn't
    // erase an earlier 1.
    return {
        { "cueFlagged", Reply(0, 0, 2, { 150, 3, kFlag + 150, 4 }), true, true,
          { { 150, QStringLiteral("3,%1").arg(quint64(4) + kFlag) }, { 200, "" } } },
        { "cueSourceFlagged", Reply(0, 0, 1, { kFlag + 500, 255 }), true, true,
          { { 500, QString::number(quint64(255) + kFlag) } } },
        { "presetLive", Reply(1, 7, 1, { 5, 1 }), true, false, { { 5, "7" } } },
        { "presetFlagged", Reply(1, 7, 1, { 5, 2 }), true, false, { { 5, QString::number(quint64(7) + kFlag) } } },
        { "presetOff", Reply(1, 7, 1, { 5, 0 }), true, false, { { 5, "" } } },
        { "presetLiveThenOff", Reply(1, 7, 2, { 5, 1, 5, 0 }), true, false, { { 5, "7" } } },
        { "noEntries", Reply(0, 0, 0, { 150, 3 }), true, true, { { 150, "" } } },
        { "lowerCaseTag", Reply(0, 0, 1, { 150, 3 }, "mv"), true, true, { { 150, "3" } } },
        // At most the 32 pairs the record holds, whatever entryCount says.
        { "entryCount65535", Reply(0, 0, 65535, full), true, true, { { 0, "1" }, { 3100, "1" } } },
        { "badTag", Reply(0, 0, 1, { 150, 3 }, "XV"), false, true, {} },
        { "short279", Reply(0, 0, 1, { 150, 3 }).left(279), false, true, {} },
        { "long281", Reply(0, 0, 1, { 150, 3 }) + '\0', false, true, {} },
        { "empty", QByteArray(), false, true, {} },
    };
}

class CueStackInfoReplies : public ::testing::TestWithParam<InfoCase>
{ };

TEST_P(CueStackInfoReplies, GiveTheLiveTextOfEachNumber)
{
    const InfoCase &c = GetParam();
    const std::optional<CueStackInfo> info = CueStackInfo::FromReply(c.reply);
    // Covers the rejected replies too, which have no texts to check and return just below.
    ASSERT_EQ(info.has_value(), c.accepted);
    if (!info)
        return;
    EXPECT_LE(info->pairCount(), CueStackInfo::kMaxPairs);
    const QHash<qint64, QString> texts = info->LiveTexts(c.cueIdiom);
    // value() gives an empty string for a missing number, so an expected empty text also matches a
    // number left out.
    for (const auto &[number, text] : c.texts)
        EXPECT_EQ(texts.value(number), text) << number;
}

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cues, CueStackInfoReplies, ::testing::ValuesIn(InfoCases()),
                         TestSupport::NamedBy<&InfoCase::name>());

TEST(CueStackInfo, ReadsLittleEndianAndSwapsOnlyItsNumbers)
{
    QByteArray reply(CueStackInfo::Size, '\0');
    reply.replace(0, 2, "MV");
    reply[20] = 1;
    reply[21] = 9;
    reply[22] = 2; // entryCount 2, little-endian
    // Bytes 34 12 00 00 with the lowest first make 0x1234.
    reply[24] = 0x34;
    reply[25] = 0x12;
    const std::optional<CueStackInfo> info = CueStackInfo::FromReply(reply);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->recordType(), 1);
    EXPECT_EQ(info->source(), 9);
    EXPECT_EQ(info->entryCount(), 2);
    EXPECT_EQ(info->data(0), 0x1234u);
    const QByteArray swapped = info->StringValue(false);
    // The tag is swapped like a two-byte number, while the single bytes at 20 and 21 stay as they
    // were.
    EXPECT_EQ(swapped.mid(0, 2), QByteArray("VM"));
    EXPECT_EQ(swapped.mid(20, 2), reply.mid(20, 2));
    // The length is given because the text begins with a zero byte, at which a plain C string
    // would end.
    EXPECT_EQ(swapped.mid(22, 2), QByteArray("\0\2", 2));
    EXPECT_EQ(swapped.mid(24, 4), QByteArray("\0\0\x12\x34", 4));
    // The 64 words have indexes 0 to 63, so this is the first one past the end.
    EXPECT_THROW(info->data(64), std::exception);
}

struct CommandCase
{
    const char *name;
    QString text;
    QString expected;
};

void PrintTo(const CommandCase &c, std::ostream *out)
{
    *out << c.name;
}

// Cue numbers are in hundredths with trailing zeros dropped: 1025 becomes 10.25 and 100 becomes 1.
// A playback from 1 up to the count gives P and its number, one past the count gives L, and 0
// gives no prefix. A count of 0 or -1 leaves playback 1 past the end, hence L. Level 100 is
// written ON, the other levels shown as @ and the number.
const CommandCase kCommandCases[] = {
    { "playbackOfFour", CueCommands::PlayCueText(150, "Main", 1, 4), "P1 STACK \"Main\" Q1.5G" },
    { "beyondThePlaybacks", CueCommands::PlayCueText(150, "Main", 5, 4), "L STACK \"Main\" Q1.5G" },
    { "playbackCountMissing", CueCommands::PlayCueText(100, "Main", 1, -1), "L STACK \"Main\" Q1G" },
    { "noConfiguration", CueCommands::PlayCueText(100, "Main", 1, 0), "L STACK \"Main\" Q1G" },
    { "playbackThree", CueCommands::PlayCueText(1025, "Main", 3, 3), "P3 STACK \"Main\" Q10.25G" },
    { "playbackZero", CueCommands::PlayCueText(100, "Main", 0, 3), "STACK \"Main\" Q1G" },
    { "hundredth", CueCommands::PlayCueText(1, "A", 1, 1), "P1 STACK \"A\" Q0.01G" },
    { "thousand", CueCommands::PlayCueText(100000, "A", 1, 1), "P1 STACK \"A\" Q1000G" },
    { "wholeCuesFolder", CueCommands::PlayCueText(100, "", 1, 1), "P1 STACK \"\" Q1G" },
    // A quote or backslash in a name stays inside the command's string.
    { "quotedStack", CueCommands::PlayCueText(100, "A\" GO", 1, 1), "P1 STACK \"A\\\" GO\" Q1G" },
    { "presetOn", CueCommands::PlayPresetText(3, "Stage", 100), "ZONE \"Stage\" PR3ON" },
    { "presetHalf", CueCommands::PlayPresetText(3, "Stage", 50), "ZONE \"Stage\" PR3@50" },
    { "presetOff", CueCommands::PlayPresetText(3, "Stage", 0), "ZONE \"Stage\" PR3@0" },
    { "quotedZone", CueCommands::PlayPresetText(3, "S\\\"", 100), "ZONE \"S\\\\\\\"\" PR3ON" },
    { "reloadCues", CueCommands::ReloadText(true, "Front"), "LOAD CUES" },
    { "reloadZone", CueCommands::ReloadText(false, "Front"), "LOAD ZONE \"Front\"" },
    { "reloadQuotedZone", CueCommands::ReloadText(false, "F\"; X"), "LOAD ZONE \"F\\\"; X\"" },
};

class CueCommandTexts : public ::testing::TestWithParam<CommandCase>
{ };

TEST_P(CueCommandTexts, AreTheDevicesCommands)
{
    // The text was already built along with the table, so this only compares it.
    EXPECT_EQ(GetParam().text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cues, CueCommandTexts, ::testing::ValuesIn(kCommandCases),
                         TestSupport::NamedBy<&CommandCase::name>());

} // namespace
