/*
 * Parses a rule's text and lays out its summary as runs, each a piece of text with a bold flag.
 */
#include "editors/globalrules/RuleSummary.h"

#include "rules/model/MVRule.h"

namespace RuleSummary {

SummaryRuns Runs(const QString &ruleText)
{
    if (ruleText.isEmpty())
        return {};
    const MVRule rule(ruleText);
    if (rule.isUnreadable())
        return { { QStringLiteral("<invalid rule>"), false } };
    SummaryRuns runs { { rule.Text(), false } };
    // Empty lists are left out: two conditions and no actions end in ", Conditions: 2".
    if (!rule.conditions.isEmpty())
        runs << SummaryRun { QStringLiteral(", Conditions: "), false }
             << SummaryRun { QString::number(rule.conditions.size()), true };
    if (!rule.actions.isEmpty())
        runs << SummaryRun { QStringLiteral(", Actions: "), false }
             << SummaryRun { QString::number(rule.actions.size()), true };
    return runs;
}

} // namespace RuleSummary
