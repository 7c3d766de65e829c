// The texts of the capture panel: the Dravish commands it sends to the show
// controller (a snapshot "Update", a stream "Update", "Record Stop"), the
// source list it offers and the captions that explain the user's choices.
// Names go into the commands quoted through DravishStrings::Escape, and the
// stream command is built from numbers the panel has checked, never from a
// field's text.
#pragma once

#include <QString>

namespace CaptureTexts {

// Source identifiers of the source popup.
constexpr qint64 kDMXInput = 0;
constexpr qint64 kLive = 254;
constexpr qint64 kDMXOutput = 255;
// At most this many playback rows, so that none takes the identifier of Live or DMX Output.
constexpr qint64 kMaxPlaybacks = 253;
// The highest channel a show controller addresses.
constexpr qint64 kMaxChannel = 16384;

// Capture-mode identifiers of the capture popup.
enum CaptureMode : qint64 {
    AllChannels = 0,
    SelectedChannels = 1,
    ExistingCueChannels = 2,
    ActiveChannels = 3,
    NoChannels = 4,
    MergeActiveChannels = 5,
    MergeSelectedChannels = 6
};

// A cue number in hundredths as the controller reads it: 150 "1.5", 1225
// "12.25", 1000 "10".
QString CueNumberText(qint64 hundredths);

// "Update Stack "Main" All Input Cue 1.5"; in preset mode Zone and Preset, and
// the record's number as it stands. Unknown modes and DMX Output add no word.
QString SnapshotCommand(bool cueIdiom, const QString &stackName, qint64 captureMode, qint64 source,
                        qint64 resID);
// "Update Stack "Main" Channel 12 Time 30 Stream 2.5": a trigger channel of 0
// and a record length of 0 leave their words out.
QString RecordCommand(const QString &stackName, qint64 triggerChannel, double recordLength, qint64 resID);
QString RecordStopCommand();

// The popup's item list: DMX Input, a separator, one row per playback (at most
// kMaxPlaybacks), a separator, Live and DMX Output.
QString SourceItemList(qint64 playbacks);
QString CaptureItemList();

// The caption under the source popup; empty for no selection (below 0).
QString SourceCaption(qint64 source);
// The caption under the capture popup; maskChannels is the shown record's
// channel count, channels the show's.
QString ChannelsCaption(qint64 captureMode, bool cueIdiom, qint64 channels, qint64 maskChannels,
                        qint64 source);
// The ready caption from the two field texts as the user typed them.
QString ReadyCaption(const QString &triggerText, const QString &lengthText);

// The trigger channel typed: 0 for an empty field, -1 for a text that is not
// a channel from 1 to the show's channel count (kMaxChannel when the show
// names none).
qint64 TriggerChannel(const QString &text, qint64 channelCount);
// The record length typed, in seconds: 0 for an empty field, -1 for a text
// that is not a positive number.
double RecordLength(const QString &text);
// Why the typed trigger channel or length cannot be sent; empty when both can.
QString FieldProblem(const QString &triggerText, const QString &lengthText, qint64 channelCount);

} // namespace CaptureTexts
