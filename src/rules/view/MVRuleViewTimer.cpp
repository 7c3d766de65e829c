// The function row of a timer's action ("Turn On" "Channel" 12 "@" 50 "in
// Playback" 1, and a fade line while its option is set), the parts it shares
// with a definition's row, and the timer's target and More menus.
#include "common/DebugExtensions.h"
#include "common/Exception.h"
#include "rules/actions/RuleActions.h"
#include "rules/view/FunctionRowMenus.h"
#include "rules/view/MVRuleView.h"
#include "show/records/TimerResource.h"

#include <QAction>
#include <QMenu>

namespace {

constexpr qint64 kIndent = 24;
constexpr qint64 kErrorStyle = MVRulePart::Bold | MVRulePart::Red;

} // namespace

// Builds the row from left to right out of two sources: the phrase supplies the parameters the
// parts edit, and the facts of action resIndex decide which parts appear. An exception does not
// undo the parts already added, so a row can show its function menu followed by *ERROR*.
void MVRuleView::AddPartsForTimer()
{
    try {
        if (!mTimer || !mTimerPhrase)
            throw RuntimeException(QStringLiteral("Nil object: no timer"));
        AddPart(MVRulePart::MakeMenu(this, mTimerPhrase, 0, FunctionRowMenus::FunctionMenuText(false), 0));
        const FunctionRowMenus::ActionFacts facts = FunctionRowMenus::FactsOf(*mTimer, resIndex);
        AddFunctionParts(mTimerPhrase, facts);
        if (facts.flags & 0x02)
            AddFadeLine(mTimerPhrase);
    } catch (const std::exception &error) {
        DebugExtensions::Log(QStringLiteral("AddPartsForTimer: ") + QString::fromUtf8(error.what()));
        AddPart(MVRulePart::MakeStaticText(this, QStringLiteral("*ERROR*"), kErrorStyle, false));
    }
}

// Maps the function code to the parts after the function menu. Codes 1 to 11 take a target menu
// and a field; 51 takes a script button; 52, 53 and 91 to 93 take a single field on parameter 2.
// Other codes add nothing in this chain.
void MVRuleView::AddFunctionParts(const MVRulePhrasePtr &phrase, const FunctionRowMenus::ActionFacts &facts)
{
    const int f = facts.fn;
    if (f >= 1 && f <= 11) {
        // The unique_ptr covers the call to MakeMenu: if that throws, the menu is deleted. Once
        // the part exists, release() gives the pointer up without deleting, since the part still
        // uses the menu.
        std::unique_ptr<QMenu> target(FunctionRowMenus::TargetMenu(f, this));
        AddPart(MVRulePart::MakeMenu(this, phrase, 1, target.get(), 0));
        target.release();
        AddPart(MVRulePart::MakeTextField(this, phrase, 2));
        // The value shows only if the function takes one and option bit 0x01 is set. For f 8 with
        // flags 0x01 the row reads "by" and then parameter 3; for f 1 it reads "@".
        if (facts.usesValue && (facts.flags & 0x01)) {
            const bool by = f == 8 || f == 9 || f == 10;
            AddPart(
                MVRulePart::MakeStaticText(this, by ? QStringLiteral("by") : QStringLiteral("@"), 0, false));
            AddPart(MVRulePart::MakeTextField(this, phrase, 3));
        }
        if (facts.usesPlaybackIndex) {
            AddPart(MVRulePart::MakeStaticText(this, QStringLiteral("in Playback"), 0, false));
            AddPart(MVRulePart::MakeTextField(this, phrase, 4));
        }
    } else if (f == 51) {
        AddScriptButton(phrase, 2);
    } else if (f == 52 || f == 53 || (f >= 91 && f <= 93)) {
        AddPart(MVRulePart::MakeTextField(this, phrase, 2));
    }
    // Codes 12 to 50 matched no branch above but still get the More button; 0 and codes from 51 up
    // do not.
    if (f != 255 && f != 0 && f < 51)
        AddPart(MVRulePart::MakeRowButton(this, ControlIndex(), MVRulePart::More, phrase->Param(0)));
}

void MVRuleView::AddFadeLine(const MVRulePhrasePtr &phrase)
{
    AddIndent();
    AddPart(MVRulePart::MakeStaticText(this, QStringLiteral("Fade Time"), MVRulePart::Bold, false));
    AddPart(MVRulePart::MakeStaticText(this, QStringLiteral("of"), 0, false));
    AddPart(MVRulePart::MakeTextField(this, phrase, 5));
    AddPart(MVRulePart::MakeStaticText(this, QStringLiteral("seconds"), 0, false));
    // The button carries 5, the parameter of the time field, so that Remove names the line it
    // belongs to.
    AddPart(MVRulePart::MakeRowButton(this, 5, MVRulePart::Remove, QString()));
}

void MVRuleView::AddIndent()
{
    const MVRulePart::Ptr spacer = MVRulePart::MakeSpacer(this, kIndent);
    spacer->newLine = true;
    AddPart(spacer);
}

void MVRuleView::AddScriptButton(const MVRulePhrasePtr &phrase, qint64 index)
{
    const MVRulePart::Ptr button = MVRulePart::MakeScriptButton(this, phrase, index);
    // The closure keeps a plain pointer to this view, so the button must not outlive it.
    button->TestScript = [this](const QString &script) {
        return TestScriptHandler(script);
    };
    AddPart(button);
}

// Counts the rule views that precede this one among the parent's children, skipping other kinds of
// object. With children label, view A, view B, the result for B is 1.
qint64 MVRuleView::ControlIndex() const
{
    if (!parent())
        return 0;
    qint64 index = 0;
    for (const QObject *sibling : parent()->children()) {
        if (sibling == this)
            return index;
        if (qobject_cast<const MVRuleView *>(sibling))
            ++index;
    }
    return 0;
}

QMenu *MVRuleView::BuildTargetMenuForTimer(const TimerResource &timer)
{
    return FunctionRowMenus::TargetMenu(FunctionRowMenus::FactsOf(timer, resIndex).fn, this);
}

QMenu *MVRuleView::BuildMoreMenuForTimer(const TimerResource &timer)
{
    return FunctionRowMenus::MoreMenu(FunctionRowMenus::FactsOf(timer, resIndex), false, this);
}

void MVRuleView::HandleMoreMenuForTimer(const QAction *item, TimerResource &timer)
{
    // Called for its check alone; it has to stay ahead of the array accesses below, which use k
    // unchecked.
    FunctionRowMenus::FactsOf(timer, resIndex); // the index must name an action
    const size_t k = size_t(resIndex);
    // A null item or one without data gives 0, which matches neither branch; the phrase is still
    // rebuilt.
    const int id = item && item->data().isValid() ? item->data().toInt() : 0;
    if (id == 0x01) {
        // The toggle touches one bit: flags 0x02 become 0x03 and the value starts at 255.
        // Switching off leaves the stored value as it was.
        timer.optionFlags[k] ^= 0x01;
        if (timer.optionFlags[k] & 0x01)
            timer.value[k] = 255;
    } else if (id == 0x02) {
        timer.optionFlags[k] ^= 0x02;
        if (timer.optionFlags[k] & 0x02) {
            timer.fadeUpTime[k] = 1.0f;
            timer.fadeDownTime[k] = 1.0f;
        }
    }
    // The row's parts read the phrase and not the timer, so it is converted again after the
    // change. This is a new object; parts built earlier keep the old one until the row is rebuilt.
    mTimerPhrase = std::make_shared<MVRulePhrase>(RuleActions::ConvertTimerToPhrase(timer, resIndex));
}
