/*
 * Builds the two texts of a trigger's Details cell: a sort key of fixed-width fields and a list of
 * bold and plain runs for painting. Both branch on the trigger's mode and only read the record.
 * Channel and submaster are held from 0 and come out here counted from 1.
 */
#include "editors/dmxtriggers/DMXTrigDetails.h"

#include "show/records/DMXTrigResource.h"

namespace DMXTrigDetails {

namespace {

// Leading zeros make text order follow number order: 9 in five digits is "00009" and stays before
// "00010", where plain "9" would come after "10". A longer number is not cut.
QString Padded(qint64 value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0'));
}

SummaryRun Bold(const QString &text)
{
    return { text, true };
}

SummaryRun Plain(const QString &text)
{
    return { text, false };
}

} // namespace

QString SortText(const DMXTrigResource &trigger)
{
    switch (trigger.mode) {
    case DMXTrigResource::EnterExitRange:
        // Channel 509 with range 128 to 255 and two rules gives "00510 R 128 255 002", so rows
        // order by channel first.
        return Padded(trigger.channel + 1, 5) + QStringLiteral(" R ") + Padded(trigger.rangeLow, 3) + u' '
            + Padded(trigger.rangeHigh, 3) + u' ' + Padded(trigger.rules.size(), 3);
    case DMXTrigResource::SubmasterControl:
        return Padded(trigger.channel + 1, 5) + QStringLiteral(" S ") + Padded(trigger.playback + 1, 2) + u' '
            + (trigger.invert ? QStringLiteral("I") : QString());
    default:
        return QString();
    }
}

SummaryRuns Runs(const DMXTrigResource &trigger)
{
    // Labels are plain and values bold.
    const SummaryRuns channel { Plain(QStringLiteral("Channel: ")), Bold(QString::number(trigger.channel + 1)) };
    switch (trigger.mode) {
    case DMXTrigResource::EnterExitRange:
        return channel
            + SummaryRuns { Plain(QStringLiteral(", Range: ")), Bold(QString::number(trigger.rangeLow)),
                            Plain(QStringLiteral("\u2026")), Bold(QString::number(trigger.rangeHigh)),
                            Plain(QStringLiteral(", Rules: ")), Bold(QString::number(trigger.rules.size())) };
    case DMXTrigResource::SubmasterControl: {
        SummaryRuns runs = channel
            + SummaryRuns { Plain(QStringLiteral(", Submaster: ")), Bold(QString::number(trigger.playback + 1)) };
        if (trigger.invert)
            runs << Plain(QStringLiteral(", Inverted"));
        return runs;
    }
    case DMXTrigResource::ActOnChange:
        return channel
            + SummaryRuns { Plain(QStringLiteral(", Act: ")), Bold(trigger.action),
                            Plain(QStringLiteral(", Delay: ")), Bold(QString::number(trigger.delay)) };
    default:
        return {};
    }
}

} // namespace DMXTrigDetails
