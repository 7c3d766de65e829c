// The capture panel's command texts, captions and field checks, and the
// recorder's status record, as tables of cases.
#include "editors/capture/CaptureTexts.h"
#include "editors/capture/RecordStreamInfo.h"

#include <gtest/gtest.h>

using namespace CaptureTexts;

namespace {

struct SnapshotCase
{
    bool cueIdiom;
    QString name;
    qint64 mode;
    // A plain number prints as a playback, so 3 gives "Playback 3", while kDMXOutput leaves the
    // source out of the command.
    qint64 source;
    // Cue numbers are held in hundredths and print without trailing zeros: 1225 gives 12.25, 150
    // gives 1.5, 1000 gives 10 and 5 gives 0.05. A preset's number prints as it is.
    qint64 resID;
    QString command;
};

} // namespace

TEST(CaptureTexts, SnapshotCommandNamesStackModeSourceAndRecord)
{
    // The expected texts are raw strings, so a backslash in them is a real character of the
    // command. In a name a quote becomes \" and a backslash becomes two, so \o/ is expected as
    // \\o/.
    const QList<SnapshotCase> cases {
        { true, "Main", AllChannels, kDMXInput, 150, R"(Update Stack "Main" All Input Cue 1.5)" },
        { true, "Main", ExistingCueChannels, kDMXOutput, 1000, R"(Update Stack "Main" Cue 10)" },
        { true, "Main", ActiveChannels, 3, 100, R"(Update Stack "Main" Active Playback 3 Cue 1)" },
        { true, "Main", MergeActiveChannels, kLive, 1225, R"(Update Stack "Main" Merge Active Live Cue 12.25)" },
        { true, "Main", SelectedChannels, kDMXOutput, 5, R"(Update Stack "Main" Selected Cue 0.05)" },
        { true, "Main", -9999, kDMXInput, 100, R"(Update Stack "Main" Input Cue 1)" },
        { false, "Front", NoChannels, 2, 7, R"(Update Zone "Front" Empty Playback 2 Preset 7)" },
        { false, "Front", MergeSelectedChannels, 2, 7, R"(Update Zone "Front" Merge Selected Playback 2 Preset 7)" },
        { false, "Front", AllChannels, kLive, 12, R"(Update Zone "Front" All Live Preset 12)" },
        // A quote in a name cannot end the string early.
        { true, R"(Say "Hi" \o/)", AllChannels, kDMXInput, 100, R"(Update Stack "Say \"Hi\" \\o/" All Input Cue 1)" },
        { false, R"(A" Go)", NoChannels, kDMXOutput, 1, R"(Update Zone "A\" Go" Empty Preset 1)" },
    };
    for (const SnapshotCase &c : cases)
        EXPECT_EQ(SnapshotCommand(c.cueIdiom, c.name, c.mode, c.source, c.resID), c.command) << c.command.toStdString();
}

TEST(CaptureTexts, RecordCommandIsBuiltFromCheckedNumbers)
{
    // A channel or length of 0 stands for none and drops its word together with its number; the
    // cue number 250 prints as 2.5.
    EXPECT_EQ(RecordCommand("Main", 0, 0, 250), R"(Update Stack "Main" Stream 2.5)");
    EXPECT_EQ(RecordCommand("Main", 12, 30, 250), R"(Update Stack "Main" Channel 12 Time 30 Stream 2.5)");
    EXPECT_EQ(RecordCommand("Main", 0, 30, 300), R"(Update Stack "Main" Time 30 Stream 3)");
    EXPECT_EQ(RecordCommand("Main", 5, 0, 300), R"(Update Stack "Main" Channel 5 Stream 3)");
    EXPECT_EQ(RecordCommand("Main", 0, 2.5, 300), R"(Update Stack "Main" Time 2.5 Stream 3)");
    EXPECT_EQ(RecordCommand(R"(x" Go)", 0, 0, 100), R"(Update Stack "x\" Go" Stream 1)");
    EXPECT_EQ(RecordStopCommand(), "Record Stop");
}

TEST(CaptureTexts, TriggerChannelAndLengthTakeOnlyNumbersInRange)
{
    const struct
    {
        QString text;
        // The show's channel count, which is the upper limit. With -1 in its place the limit is
        // 16384: that channel is taken and 16385 is refused.
        qint64 channels;
        // 0 means that no trigger was asked for, from an empty field, and -1 that the text was
        // refused. A typed "0" gives -1, so it cannot pass for an empty field.
        qint64 channel;
    } triggers[] = {
        { "", 512, 0 },       { "12", 512, 12 },   { "0", 512, -1 },       { "x", 512, -1 },
        { "12 Go", 512, -1 }, { "512", 512, 512 }, { "513", 512, -1 },     { "-3", 512, -1 },
        { "1.5", 512, -1 },   { "16384", -1, 16384 }, { "16385", -1, -1 }, { "999999999999", -1, -1 },
    };
    for (const auto &c : triggers)
        EXPECT_EQ(TriggerChannel(c.text, c.channels), c.channel) << c.text.toStdString();

    const struct
    {
        QString text;
        // An empty text is 0, no limit, while a typed "0" is refused as -1. "1e3" is refused too,
        // although a plain conversion to double would read it as 1000.
        double seconds;
    } lengths[] = { { "", 0 }, { "30", 30 }, { "2.5", 2.5 }, { "0", -1 }, { ".", -1 }, { "1e3", -1 }, { "3 x", -1 } };
    for (const auto &c : lengths)
        EXPECT_EQ(RecordLength(c.text), c.seconds) << c.text.toStdString();

    EXPECT_EQ(FieldProblem("12", "30", 512), "");
    EXPECT_EQ(FieldProblem("0", "", 512), "The trigger channel must be a channel from 1 to 512");
    EXPECT_EQ(FieldProblem("", "0", 512), "The record length must be a number of seconds above 0");
}

TEST(CaptureTexts, SourceListStopsBelowLiveAndDMXOutput)
{
    // Rows are separated by a carriage return and the part before the bar is the row's tag; a lone
    // "-" is a separator line.
    EXPECT_EQ(SourceItemList(2), "0|DMX Input\r-\r1|Playback 1\r2|Playback 2\r-\r254|Live\r255|DMX Output");
    EXPECT_EQ(SourceItemList(-1), "0|DMX Input\r-\r-\r254|Live\r255|DMX Output");
    EXPECT_EQ(SourceItemList(0), SourceItemList(-1));
    const QStringList many = SourceItemList(300).split('\r');
    // Tags 254 and 255 belong to Live and DMX Output, so 300 playbacks are cut to 253. Two rows
    // come before them (DMX Input and a separator) and three after, 258 in all.
    EXPECT_EQ(many.size(), 2 + 253 + 3);
    EXPECT_EQ(many.at(2 + 252), "253|Playback 253");
}

TEST(CaptureTexts, CaptionsExplainTheChoices)
{
    // ChannelsCaption takes the mode, cue or preset, the show's channel count, the count of
    // channels in the cue, and the source. For the two active modes the source picks the wording:
    // 0 and 255 speak of non-zero levels, 2 and 254 of active playback channels.
    const struct
    {
        QString caption;
        QString expected;
    } cases[] = {
        { SourceCaption(0), "The Morvantis's DMX Input will be captured" },
        { SourceCaption(254), "The Morvantis's Live channels will be captured" },
        { SourceCaption(255), "The Morvantis's DMX Output will be captured" },
        { SourceCaption(3), "The values in Playback 3 will be captured" },
        { SourceCaption(-9999), "" },
        { ChannelsCaption(AllChannels, false, 512, 0, 0), "All 512 channels will be captured into the preset" },
        { ChannelsCaption(ExistingCueChannels, true, 512, 12, 0), "The 12 existing channels in the cue will be captured" },
        { ChannelsCaption(ActiveChannels, true, 512, 0, 255), "Only channels with non-zero levels will be captured into the cue" },
        { ChannelsCaption(ActiveChannels, true, 512, 0, 2), "Only active playback channels will be captured into the cue" },
        { ChannelsCaption(MergeActiveChannels, true, 512, 0, 254), "Active playback channels will be merged into the cue" },
        { ChannelsCaption(MergeActiveChannels, true, 512, 0, 0), "Channels with non-zero levels will be merged into the cue" },
        { ChannelsCaption(MergeSelectedChannels, false, 512, 0, 0), "The currently selected channels will be merged into the preset" },
        { ChannelsCaption(NoChannels, true, 512, 0, 0), "No channels will be captured into the cue" },
        { ChannelsCaption(-9999, true, 512, 0, 0), "" },
        { ReadyCaption("", ""), "Ready to Record" },
        { ReadyCaption("5", ""), "Ready to Record (Will wait for Channel 5)" },
        { ReadyCaption("", "10"), "Ready to Record (Will stop after 10 seconds)" },
        { ReadyCaption("12", "30"), "Ready (Wait for Channel 12, Stop after 30 seconds)" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.caption, c.expected);
}

TEST(RecordStreamInfo, ReadsSignatureVersionFramesAndStateLittleEndian)
{
    // The record is 16 bytes: the signature in bytes 0 and 1, the version in 2 and 3, the frame
    // count in 4 to 7 and the state in byte 12. The frame bytes 58 02 00 00 read as 0x0258, which
    // is 600.
    const struct
    {
        QByteArray reply;
        bool valid;
        // Frames and state are read even from a record that is not valid, as in the 14-byte row
        // with 1200, so a caller has to ask IsValid first.
        quint32 frames;
        quint8 state;
    } cases[] = {
        { QByteArray::fromHex("4d56010058020000000000000100ffff"), true, 600, 1 },
        { QByteArray::fromHex("4d560100b0040000000000000000"), false, 1200, 0 },        // 14 bytes: cut
        { QByteArray::fromHex("4d56010058020000000000000100ff"), false, 600, 1 },       // 15 bytes: cut
        { QByteArray::fromHex("4d56010058020000000000000200ffff99"), true, 600, 2 },    // 17: first 16 read
        { QByteArray::fromHex("4d56020058020000000000000100ffff"), false, 600, 1 },     // version 2
        { QByteArray::fromHex("564d010058020000000000000100ffff"), false, 600, 1 },     // "VM"
        { QByteArray::fromHex("4d56000158020000000000000100ffff"), false, 600, 1 },     // version big-endian
        { QByteArray("<html>500</html>"), false, 0, 0 },
        { QByteArray(), false, 0, 0 },
    };
    for (const auto &c : cases) {
        const RecordStreamInfo info = RecordStreamInfo::FromReply(c.reply);
        EXPECT_EQ(info.IsValid(), c.valid) << c.reply.toHex().toStdString();
        if (c.frames || c.state) {
            EXPECT_EQ(info.frameCount(), c.frames) << c.reply.toHex().toStdString();
            EXPECT_EQ(info.recordState(), c.state) << c.reply.toHex().toStdString();
        }
    }
    const RecordStreamInfo ready = RecordStreamInfo::ReadyWithFrames(1200);
    EXPECT_TRUE(ready.IsValid());
    // 1200 frames are 0x04B0, written low byte first as b0 04 00 00; the state byte stays 0,
    // ready.
    EXPECT_EQ(ready.StringValue(true).toHex(), "4d560100b0040000000000000000" "0000");
}
