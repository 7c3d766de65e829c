#include "editors/timers/TimerDetails.h"

#include "common/text/StringConversions.h"
#include "show/records/TimerResource.h"

#include <cmath>
#include <limits>

namespace TimerDetails {

namespace {

const QString kNone = QStringLiteral("<none>");

// The cue number the parameter holds in hundredths, truncated like the
// device reads it and kept within what a cue id can hold.
qint32 CueID(const QString &parameter)
{
    const double value = std::trunc(parameter.trimmed().toDouble());
    if (!std::isfinite(value))
        return -3;
    if (value >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (value <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint32(value);
}

QString TargetText(const TimerResource &timer, int action)
{
    const QString parameter = timer.param1[action];
    switch (timer.target[action]) {
    case 0:
        return QStringLiteral("Channel ") + parameter;
    case 1:
        return QStringLiteral("Group ") + parameter;
    case 2:
        return QStringLiteral("Submaster ") + parameter;
    case 3:
        return QStringLiteral("Cue ") + StringConversions::CueNumberFromID(CueID(parameter));
    case 4:
        return QStringLiteral("Preset ") + parameter;
    case 5:
        return QStringLiteral("Variable ") + parameter;
    default:
        return QStringLiteral("Unknown");
    }
}

void Add(QList<Run> &runs, const QString &text, Run::Style style = Run::Plain)
{
    runs.append({ text, style });
}

void AddValue(QList<Run> &runs, const QString &value)
{
    if (value.isEmpty())
        Add(runs, kNone, Run::Italic);
    else
        Add(runs, value, Run::Bold);
}

} // namespace

QString ActionText(const TimerResource &timer, int action)
{
    if (action != 0 && action != 1)
        return QString();
    const QString parameter = timer.param1[action];
    switch (timer.fn[action]) {
    case 1:
        return QStringLiteral("Turn On ") + TargetText(timer, action);
    case 2:
        return QStringLiteral("Turn Off ") + TargetText(timer, action);
    case 3:
        return QStringLiteral("Toggle ") + TargetText(timer, action);
    case 8:
        return QStringLiteral("Increment ") + TargetText(timer, action);
    case 9:
        return QStringLiteral("Decrement ") + TargetText(timer, action);
    case 51:
        return QLatin1Char('"') + parameter + QLatin1Char('"');
    case 52:
        return QStringLiteral("Macro ") + parameter;
    case 91:
        return QStringLiteral("Point To Control Definition ") + parameter;
    case 92:
        return QStringLiteral("Point To Button Definition ") + parameter;
    case 93:
        return QStringLiteral("Point To Contact Definition ") + parameter;
    case 255:
        return QString();
    default:
        return QStringLiteral("Unknown");
    }
}

QList<Run> Runs(const TimerResource &timer)
{
    QList<Run> runs;
    const bool single = timer.offType == 0;
    if (single) {
        Add(runs, QStringLiteral("At: "));
        Add(runs, timer.Time1Str(), Run::Bold);
    } else {
        if (timer.repeatSeconds >= 1) {
            Add(runs, QStringLiteral("Every "));
            Add(runs, QString::number(timer.repeatSeconds), Run::Bold);
            Add(runs, timer.repeatSeconds == 1 ? QStringLiteral(" second ") : QStringLiteral(" seconds "));
        } else if (timer.repeatSeconds == -1) {
            QStringList entries;
            for (const qint16 entry : timer.hourlySchedule)
                entries << StringConversions::SecondsToHourlyTime(entry);
            Add(runs, QStringLiteral("At "));
            AddValue(runs, entries.join(QStringLiteral(", ")));
            Add(runs, QStringLiteral(" hourly "));
        }
        Add(runs, timer.repeatSeconds == 0 ? QStringLiteral("From: ") : QStringLiteral("from "));
        Add(runs, timer.Time1Str(), Run::Bold);
        Add(runs, timer.offType == 2 ? QStringLiteral(" for ") : QStringLiteral(" to "));
        Add(runs, timer.Time2Str(), Run::Bold);
    }
    if (timer.dayType == 1) {
        Add(runs, QStringLiteral(", From: "));
        Add(runs, timer.Date1Str(), Run::Bold);
        Add(runs, QStringLiteral(" to "));
        Add(runs, timer.Date2Str(), Run::Bold);
        const QString weekdays = timer.DOTWStr();
        if (!weekdays.isEmpty()) {
            Add(runs, QStringLiteral(", On: "));
            Add(runs, weekdays, Run::Bold);
        }
    } else if (timer.dayType == 2) {
        const QString days = timer.DaysStr();
        if (!days.isEmpty()) {
            Add(runs, QStringLiteral(", On: "));
            Add(runs, days, Run::Bold);
        }
    }
    if (single || timer.repeatSeconds != 0) {
        Add(runs, QStringLiteral(", Function: "));
        AddValue(runs, ActionText(timer, 0));
    } else {
        Add(runs, QStringLiteral(", On: "));
        AddValue(runs, ActionText(timer, 0));
        Add(runs, QStringLiteral(", Off: "));
        AddValue(runs, ActionText(timer, 1));
    }
    return runs;
}

QString Text(const QList<Run> &runs)
{
    QString text;
    for (const Run &run : runs)
        text += run.text;
    return text;
}

} // namespace TimerDetails
