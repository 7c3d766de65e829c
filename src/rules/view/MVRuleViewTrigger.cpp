// The function row of a button, contact or shared-control definition: the
// function line as a timer's, then the indicator, fade and press/hold lines,
// and the definition's target and More menus.
#include "common/DebugExtensions.h"
#include "common/Exception.h"
#include "rules/actions/RuleActions.h"
#include "rules/view/FunctionRowMenus.h"
#include "rules/view/MVRuleView.h"
#include "show/records/TriggerResource.h"

#include <QAction>
#include <QMenu>

namespace {

constexpr qint64 kErrorStyle = MVRulePart::Bold | MVRulePart::Red;

// Names the hold line by what holding does. Without bit 0x08 it is the adjusting label. With it,
// target 3 records channels, and target 4 does so only while bit 0x01 is clear: target 4 with
// flags 0x08 gives "Records Channels", with 0x09 "Records Level".
QString HoldLabel(const FunctionRowMenus::ActionFacts &facts)
{
    if (!(facts.flags & 0x08))
        return QStringLiteral("Raises/Lowers Level");
    const bool channels = facts.target == 3 || (facts.target == 4 && !(facts.flags & 0x01));
    return channels ? QStringLiteral("Records Channels") : QStringLiteral("Records Level");
}

} // namespace

// Adds the function line first, then up to three indented lines in fixed order: indicator, fade,
// hold. Each has its own condition, so any of them can be missing. As with a timer, a failure
// keeps the parts added so far and ends the row with *ERROR*.
void MVRuleView::AddPartsForTrigger()
{
    try {
        if (!mTrigger || !mTriggerPhrase)
            throw RuntimeException(QStringLiteral("Nil object: no definition"));
        AddPart(MVRulePart::MakeMenu(this, mTriggerPhrase, 0, FunctionRowMenus::FunctionMenuText(true), 0));
        const FunctionRowMenus::ActionFacts facts = FunctionRowMenus::FactsOf(*mTrigger);
        AddFunctionParts(mTriggerPhrase, facts);
        // Asks the definition itself and not the facts, because the indicator line depends on more
        // than the option bits tested below.
        if (RuleActions::IsIndicatorVisibleForTrigger(*mTrigger)) {
            AddIndent();
            AddPart(MVRulePart::MakeStaticText(this, QStringLiteral("Indicator"), MVRulePart::Bold, false));
            AddPart(MVRulePart::MakeStaticText(this, QStringLiteral("turns on when"), 0, false));
            AddPart(MVRulePart::MakeStaticText(this, mTrigger->TargetName(), MVRulePart::Bold, false));
            AddPart(MVRulePart::MakeMenu(this, mTriggerPhrase, 6,
                                         FunctionRowMenus::IndicatorMenuText(facts.target == 1), 0));
        }
        if (facts.flags & 0x02)
            AddFadeLine(mTriggerPhrase);
        // Both hold options share this one line and parameter 7; only the label tells them apart,
        // which works because the More menu lets just one of them be on.
        if (facts.flags & (0x08 | 0x10)) {
            AddIndent();
            AddPart(MVRulePart::MakeStaticText(this, HoldLabel(facts), MVRulePart::Bold, false));
            AddPart(MVRulePart::MakeStaticText(this, QStringLiteral("when held for"), 0, false));
            AddPart(MVRulePart::MakeTextField(this, mTriggerPhrase, 7));
            AddPart(MVRulePart::MakeStaticText(this, QStringLiteral("seconds"), 0, false));
            AddPart(MVRulePart::MakeRowButton(this, 7, MVRulePart::Remove, QString()));
        }
    } catch (const std::exception &error) {
        DebugExtensions::Log(QStringLiteral("AddPartsForTrigger: ") + QString::fromUtf8(error.what()));
        AddPart(MVRulePart::MakeStaticText(this, QStringLiteral("*ERROR*"), kErrorStyle, false));
    }
}

QMenu *MVRuleView::BuildTargetMenuForTrigger(const TriggerResource &trigger)
{
    // Takes the code straight from the definition, where a timer must first pick one of its
    // actions by index.
    return FunctionRowMenus::TargetMenu(trigger.fn, this);
}

QMenu *MVRuleView::BuildMoreMenuForTrigger(const TriggerResource &trigger)
{
    return FunctionRowMenus::MoreMenu(FunctionRowMenus::FactsOf(trigger), true, this);
}

// Applies one More item to the definition and then rebuilds the phrase, which the row's parts
// read. An item without usable data ends in the default case, changes no option and still rebuilds
// the phrase.
void MVRuleView::HandleMoreMenuForTrigger(const QAction *item, TriggerResource &trigger)
{
    const int id = item && item->data().isValid() ? item->data().toInt() : 0;
    switch (id) {
    case 0x01:
        trigger.optionFlags ^= 0x01;
        if (trigger.optionFlags & 0x01)
            trigger.value = 255;
        break;
    case 0x02:
        // Switching the fade on resets both times to one second, whatever they held before;
        // switching it off leaves them stored.
        trigger.optionFlags ^= 0x02;
        if (trigger.optionFlags & 0x02) {
            trigger.fadeUpTime = 1.0f;
            trigger.fadeDownTime = 1.0f;
        }
        break;
    case 0x08:
    case 0x10:
        // Press/hold to record and to adjust exclude each other.
        trigger.optionFlags ^= id;
        // Only switching on clears the other option. From flags 0x10, id 0x08 gives 0x18 and the
        // mask below then leaves 0x08. Choosing 0x08 again gives 0 and restores nothing.
        if (trigger.optionFlags & id) {
            // A time of 0 would mean no hold, so it becomes 3; a time set earlier survives
            // switching off and on.
            if (trigger.recordHoldTime == 0)
                trigger.recordHoldTime = 3;
            trigger.optionFlags &= ~qint64(id == 0x08 ? 0x10 : 0x08);
        }
        break;
    default:
        break;
    }
    mTriggerPhrase = std::make_shared<MVRulePhrase>(RuleActions::ConvertTriggerToPhrase(trigger));
}
