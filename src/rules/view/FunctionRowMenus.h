// The menus of the function rows of timers and definitions: function, target
// kind, indicator condition and More, each built from one table of id,
// label and the rule that enables or checks an item.
#pragma once

#include <QString>

class QMenu;
class QWidget;
class TimerResource;
class TriggerResource;

namespace FunctionRowMenus {

// What the menus and the row read of the one action shown.
struct ActionFacts
{
    int fn = 255;
    int target = 0;
    qint64 flags = 0;
    bool usesValue = false;
    bool usesPlaybackIndex = false;
    bool usesFadeTime = false;
    bool usesPushHoldRecord = false;
    bool usesPushHoldAdjust = false;
};
// Action i of the timer; throws RuntimeException for an index the timer lacks.
ActionFacts FactsOf(const TimerResource &timer, qint64 i);
ActionFacts FactsOf(const TriggerResource &trigger);

// "id|label" lines; a definition also offers Raise to Mimic and Switch to Page.
const QString &FunctionMenuText(bool definition);
// "Target": the six kinds, each item's data its id, some disabled for fn.
QMenu *TargetMenu(int fn, QWidget *parent);
// "More": a disabled heading, then the options, each item's data the option
// bit it flips; the press/hold options only for a definition.
QMenu *MoreMenu(const ActionFacts &facts, bool definition, QWidget *parent);
// The indicator conditions; "Is RGB Value" only for a group.
const QString &IndicatorMenuText(bool group);

} // namespace FunctionRowMenus
