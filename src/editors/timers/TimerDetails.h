// The one-line summary of a timer in the timers list ("At: 18:00:00,
// Function: Turn On Cue 1"), as runs of plain labels, bold values and the
// italic "<none>", and the wording of each of its two actions.
#pragma once

#include <QList>
#include <QString>

class TimerResource;

namespace TimerDetails {

struct Run
{
    enum Style { Plain, Bold, Italic };
    QString text;
    Style style = Plain;
    bool operator==(const Run &other) const { return text == other.text && style == other.style; }
};

// The wording of action 0 or 1: "Turn On Cue 1.5", a quoted script line,
// "Unknown" for codes no table holds, empty for no function.
QString ActionText(const TimerResource &timer, int action);

// The summary's runs; a disabled timer's red bullet is drawn before them.
QList<Run> Runs(const TimerResource &timer);
// The runs joined, for readers and tests.
QString Text(const QList<Run> &runs);

} // namespace TimerDetails
