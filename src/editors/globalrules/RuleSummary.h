// The one-line summary of a global rule in the rules list: the WHENEVER
// sentence, then ", Conditions: " and ", Actions: " with their counts bold.
// A rule text that does not read gives "<invalid rule>".
#pragma once

#include "editors/SummaryRuns.h"

namespace RuleSummary {

// No runs for an empty rule text.
SummaryRuns Runs(const QString &ruleText);

} // namespace RuleSummary
