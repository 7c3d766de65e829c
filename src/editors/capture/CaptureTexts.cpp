/*
 * Builds the controller commands, popup lists and captions for a capture, and parses the two typed
 * stream fields. The functions share no state, so they can be called in any order. Optional
 * command words carry their own trailing space, so an absent one drops out without leaving a gap.
 * Both field parsers answer 0 for empty and -1 for unusable, and FieldProblem has to accept the
 * texts before their values go to RecordCommand.
 */
#include "editors/capture/CaptureTexts.h"

#include "device/DravishStrings.h"

#include <QStringList>
#include <cmath>

namespace CaptureTexts {

namespace {

QString Quoted(const QString &name)
{
    return QLatin1Char('"') + DravishStrings::Escape(name) + QLatin1Char('"');
}

// ExistingCueChannels has no case here and gets the empty text, as an unknown mode does: the
// command then goes from the quoted name straight to the source.
QString ModeWord(qint64 mode)
{
    switch (mode) {
    case AllChannels:
        return QStringLiteral("All ");
    case SelectedChannels:
        return QStringLiteral("Selected ");
    case ActiveChannels:
        return QStringLiteral("Active ");
    case NoChannels:
        return QStringLiteral("Empty ");
    case MergeActiveChannels:
        return QStringLiteral("Merge Active ");
    case MergeSelectedChannels:
        return QStringLiteral("Merge Selected ");
    default:
        return {};
    }
}

// A source without a case of its own is taken as a playback number: 3 gives "Playback 3 ".
QString SourceWords(qint64 source)
{
    if (source == kDMXInput)
        return QStringLiteral("Input ");
    if (source == kLive)
        return QStringLiteral("Live ");
    if (source == kDMXOutput)
        return {};
    return QStringLiteral("Playback ") + QString::number(source) + QLatin1Char(' ');
}

// Live does not count as direct, so its captions speak of active playback channels, as those of a
// numbered playback do.
bool IsDirectSource(qint64 source)
{
    return source == kDMXInput || source == kDMXOutput;
}

} // namespace

QString CueNumberText(qint64 hundredths)
{
    const qint64 magnitude = hundredths < 0 ? -hundredths : hundredths;
    QString text = QString::number(magnitude / 100);
    // 1205 leaves 5, padded to "05" so that the text is "12.05" and not "12.5"; 1250 leaves "50",
    // trimmed to "12.5". The fraction is not zero here, so the trimming stops at a digit.
    if (const qint64 fraction = magnitude % 100) {
        QString digits = QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    // The sign is put back at the end because -50 / 100 is 0 and would lose it: -50 becomes
    // "-0.5".
    return hundredths < 0 ? QLatin1Char('-') + text : text;
}

QString SnapshotCommand(bool cueIdiom, const QString &stackName, qint64 captureMode, qint64 source,
                        qint64 resID)
{
    // A cue's resID is read as hundredths and a preset's as it stands, so 150 ends the command as
    // "Cue 1.5" or "Preset 150".
    return QStringLiteral("Update ") + (cueIdiom ? QStringLiteral("Stack ") : QStringLiteral("Zone "))
        + Quoted(stackName) + QLatin1Char(' ') + ModeWord(captureMode) + SourceWords(source)
        + (cueIdiom ? QStringLiteral("Cue ") + CueNumberText(resID) : QStringLiteral("Preset ") + QString::number(resID));
}

QString RecordCommand(const QString &stackName, qint64 triggerChannel, double recordLength, qint64 resID)
{
    QString command = QStringLiteral("Update Stack ") + Quoted(stackName) + QLatin1Char(' ');
    // A -1 from TriggerChannel would drop the word just as 0 does, so an unusable text has to be
    // caught before this call.
    if (triggerChannel > 0)
        command += QStringLiteral("Channel ") + QString::number(triggerChannel) + QLatin1Char(' ');
    if (recordLength > 0)
        command += QStringLiteral("Time ") + QString::number(recordLength, 'g', 12) + QLatin1Char(' ');
    return command + QStringLiteral("Stream ") + CueNumberText(resID);
}

QString RecordStopCommand()
{
    return QStringLiteral("Record Stop");
}

QString SourceItemList(qint64 playbacks)
{
    QStringList lines { QStringLiteral("0|DMX Input"), QStringLiteral("-") };
    // A count of 0 or -1 adds no rows; a count of 300 stops at 253, one below Live.
    for (qint64 n = 1; n <= std::min(playbacks, kMaxPlaybacks); ++n)
        lines << QString::number(n) + QStringLiteral("|Playback ") + QString::number(n);
    lines << QStringLiteral("-") << QStringLiteral("254|Live") << QStringLiteral("255|DMX Output");
    return lines.join(QLatin1Char('\r'));
}

// The number before each bar is a CaptureMode value, and the panel hands the popup's index on as
// the mode: rows may move, but their numbers must stay.
QString CaptureItemList()
{
    return QStringList { QStringLiteral("0|All Channels"),
                         QStringLiteral("3|Active Channels"),
                         QStringLiteral("1|Selected Channels"),
                         QStringLiteral("2|Existing Cue Channels"),
                         QStringLiteral("4|No Channels"),
                         QStringLiteral("-"),
                         QStringLiteral("5|Merge Active Channels"),
                         QStringLiteral("6|Merge Selected Channels") }
        .join(QLatin1Char('\r'));
}

QString SourceCaption(qint64 source)
{
    if (source < 0)
        return {};
    if (source == kDMXInput)
        return QStringLiteral("The Morvantis's DMX Input will be captured");
    if (source == kLive)
        return QStringLiteral("The Morvantis's Live channels will be captured");
    if (source == kDMXOutput)
        return QStringLiteral("The Morvantis's DMX Output will be captured");
    return QStringLiteral("The values in Playback ") + QString::number(source) + QStringLiteral(" will be captured");
}

QString ChannelsCaption(qint64 captureMode, bool cueIdiom, qint64 channels, qint64 maskChannels, qint64 source)
{
    const QString word = cueIdiom ? QStringLiteral("cue") : QStringLiteral("preset");
    const bool direct = IsDirectSource(source);
    switch (captureMode) {
    case AllChannels:
        return QStringLiteral("All ") + QString::number(channels) + QStringLiteral(" channels will be captured into the ")
            + word;
    case SelectedChannels:
        return QStringLiteral("The currently selected channels will be captured into the ") + word;
    case ExistingCueChannels:
        return QStringLiteral("The ") + QString::number(maskChannels) + QStringLiteral(" existing channels in the ")
            + word + QStringLiteral(" will be captured");
    case ActiveChannels:
        return (direct ? QStringLiteral("Only channels with non-zero levels will be captured into the ")
                       : QStringLiteral("Only active playback channels will be captured into the "))
            + word;
    case NoChannels:
        return QStringLiteral("No channels will be captured into the ") + word;
    case MergeActiveChannels:
        return (direct ? QStringLiteral("Channels with non-zero levels will be merged into the ")
                       : QStringLiteral("Active playback channels will be merged into the "))
            + word;
    case MergeSelectedChannels:
        return QStringLiteral("The currently selected channels will be merged into the ") + word;
    default:
        return {};
    }
}

QString ReadyCaption(const QString &triggerText, const QString &lengthText)
{
    if (lengthText.isEmpty())
        return triggerText.isEmpty()
            ? QStringLiteral("Ready to Record")
            : QStringLiteral("Ready to Record (Will wait for Channel ") + triggerText + QLatin1Char(')');
    if (triggerText.isEmpty())
        return QStringLiteral("Ready to Record (Will stop after ") + lengthText + QStringLiteral(" seconds)");
    return QStringLiteral("Ready (Wait for Channel ") + triggerText + QStringLiteral(", Stop after ") + lengthText
        + QStringLiteral(" seconds)");
}

qint64 TriggerChannel(const QString &text, qint64 channelCount)
{
    if (text.isEmpty())
        return 0;
    // Five digits are enough for kMaxChannel and cannot overflow the conversion below.
    if (text.size() > 5)
        return -1;
    // Signs and surrounding spaces are refused here because toLongLong would accept them.
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    const qint64 channel = text.toLongLong();
    // With 512 channels "512" passes and "513" gives -1. A typed "0" gives -1 too, since 0 is kept
    // for the empty field.
    const qint64 highest = channelCount > 0 ? std::min(channelCount, kMaxChannel) : kMaxChannel;
    return channel >= 1 && channel <= highest ? channel : -1;
}

double RecordLength(const QString &text)
{
    if (text.isEmpty())
        return 0;
    for (QChar c : text)
        if ((c < QLatin1Char('0') || c > QLatin1Char('9')) && c != QLatin1Char('.'))
            return -1;
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    // "1.2.3" passes the character check but fails the conversion; "0" is refused because 0 means
    // an empty field.
    return ok && std::isfinite(seconds) && seconds > 0 ? seconds : -1;
}

QString FieldProblem(const QString &triggerText, const QString &lengthText, qint64 channelCount)
{
    // The trigger comes first, so with both fields wrong its message is the one shown.
    if (TriggerChannel(triggerText, channelCount) < 0) {
        const qint64 highest = channelCount > 0 ? std::min(channelCount, kMaxChannel) : kMaxChannel;
        return QStringLiteral("The trigger channel must be a channel from 1 to ") + QString::number(highest);
    }
    if (RecordLength(lengthText) < 0)
        return QStringLiteral("The record length must be a number of seconds above 0");
    return {};
}

} // namespace CaptureTexts
