// The conversions behind the rule view's action, timer and definition rows:
// pure functions of the phrase or record they are given, free of widgets.
#pragma once

#include "rules/model/MVRulePhrase.h"

#include <QString>
#include <optional>
#include <vector>

class TimerResource;
class TriggerResource;

namespace RuleActions {

// The Dravish command text of an action phrase; nothing for a code that has no
// text (the caller then does nothing). The text may be empty (an empty script).
// A parameter the phrase lacks reads as the empty text. Names and texts that
// the command quotes are escaped, so a quote in a name cannot end the string.
std::optional<QString> CommandTextForAction(const QString &actionCode, const MVRulePhrase &phrase);

// An optional parameter of an action, as its More menu offers it: the item
// index, the label, the parameter and whether it starts empty when switched
// on (stack and zone names) instead of "1".
struct OptionalParameter
{
    int index;
    const char *label;
    int param;
    bool startsEmpty;
};
std::vector<OptionalParameter> OptionalParametersOf(const QString &actionCode);
// "*" (in any case) marks an optional parameter as not given.
bool IsGiven(const QString &param);
// The More menu's choices on an action: index 0 or 1 switches that optional
// parameter on or off; -1 converts the action to Perform Dravish with its
// text. Returns the text to test for -2 (nothing when the code has none).
std::optional<QString> ApplyMoreChoice(int index, const QString &actionCode, MVRulePhrase &phrase);

// The function phrase of the timer's action i: function, target kind, target
// text (a cue id shown as its cue number), value in its form ("50", "$80",
// "#300", "FL"), playback counted from 1, fade text, and an empty seventh.
MVRulePhrase ConvertTimerToPhrase(const TimerResource &timer, qint64 i);
// Writes the phrase back into the timer's action i only. A percent is held to
// 0 to 100; a value text still as the forward conversion wrote it keeps the
// stored level and form, so reading the row back changes no untouched level.
// A parameter the phrase lacks reads as the empty text.
void MergePhraseIntoTimer(TimerResource &timer, qint64 i, const MVRulePhrase &phrase);

// The same for a button, contact or shared-control definition, with the
// indicator mode and hold time as parameters 6 and 7.
MVRulePhrase ConvertTriggerToPhrase(const TriggerResource &trigger);
// Rewrites the definition's action fields in place by the same rules; options
// the function does not allow are dropped, the indicator bit follows fn.
void ConvertPhraseToTrigger(const MVRulePhrase &phrase, TriggerResource &trigger);
// A function acting on a target (1 to 11) has an indicator.
bool IsIndicatorVisibleForTrigger(const TriggerResource &trigger);

} // namespace RuleActions
