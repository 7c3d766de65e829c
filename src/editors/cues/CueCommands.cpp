/*
 * Assembles the command texts and returns them without sending anything. Names pass through
 * Quoted, and the cue number of a play command through CueNumberText.
 */
#include "editors/cues/CueCommands.h"

#include "device/DravishStrings.h"

namespace CueCommands {

namespace {

QString Quoted(const QString &name)
{
    return QLatin1Char('"') + DravishStrings::Escape(name) + QLatin1Char('"');
}

} // namespace

// The sign is removed in unsigned arithmetic, so even the lowest qint64 does not overflow; -150
// gives "-1.5".
QString CueNumberText(qint64 resID)
{
    // Whole hundredths: the decimal point goes two digits from the right, trailing zeros dropped.
    const quint64 magnitude = resID < 0 ? 0 - quint64(resID) : quint64(resID);
    QString text = QString::number(magnitude / 100);
    const quint64 fraction = magnitude % 100;
    if (fraction != 0) {
        // Padding keeps 105 as "1.05" rather than "1.5". The fraction is not zero here, so at most
        // one zero can trail: 150 gives "1.50", then "1.5".
        text += QLatin1Char('.') + QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
        if (text.endsWith(QLatin1Char('0')))
            text.chop(1);
    }
    return (resID < 0 ? QStringLiteral("-") : QString()) + text;
}

QString PlayCueText(qint64 resID, const QString &stackName, qint64 playback, qint64 playbackCount)
{
    // The count is tested first: playback 3 of 2 gets "L ", and so does playback 0 with a count of
    // -1.
    QString prefix;
    if (playbackCount < playback)
        prefix = QStringLiteral("L ");
    else if (playback >= 1)
        prefix = QLatin1Char('P') + QString::number(playback) + QLatin1Char(' ');
    return prefix + QStringLiteral("STACK ") + Quoted(stackName) + QStringLiteral(" Q") + CueNumberText(resID)
        + QLatin1Char('G');
}

QString PlayPresetText(qint64 resID, const QString &zoneName, qint64 level)
{
    // The preset number goes in whole, not as hundredths.
    return QStringLiteral("ZONE ") + Quoted(zoneName) + QStringLiteral(" PR") + QString::number(resID)
        + (level == 100 ? QStringLiteral("ON") : QLatin1Char('@') + QString::number(level));
}

QString ReloadText(bool cueIdiom, const QString &zoneName)
{
    if (cueIdiom)
        return QStringLiteral("LOAD CUES");
    return QStringLiteral("LOAD ZONE ") + Quoted(zoneName);
}

} // namespace CueCommands
