// The conversions behind the rule view's action, timer and definition rows:
// pure functions of the phrase or record they are given, free of widgets.
#pragma once

#include "rules/model/MVRulePhrase.h"

#include <QString>
#include <optional>

namespace RuleActions {

// The Dravish command text of an action phrase; nothing for a code that has no
// text (the caller then does nothing). The text may be empty (an empty script).
// A parameter the phrase lacks reads as the empty text. Names and texts that
// the command quotes are escaped, so a quote in a name cannot end the string.
std::optional<QString> CommandTextForAction(const QString &actionCode, const MVRulePhrase &phrase);

} // namespace RuleActions
