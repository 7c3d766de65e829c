// Changes of parameters as the parts report them, and the script window.
#include "common/SystemHooks.h"
#include "pickers/MVScriptWindow.h"
#include "rules/view/MVRuleView.h"
#include "show/records/TimerResource.h"
#include "show/records/TriggerResource.h"

namespace {

// Separators typed or pasted into a value would split or join phrases of
// the stored rule: they are dropped, with one beep.
void DropSeparators(QString &value)
{
    if (MVRulePhrase::RemoveSeparators(value))
        SystemHooks::Beep();
}

} // namespace

void MVRuleView::ChangeData(const MVRulePhrasePtr &phrase, qint64 index, QString value, bool relayout)
{
    if (!phrase || index < 0 || index >= phrase->param.size())
        return;
    DropSeparators(value);
    phrase->param[index] = value;
    // The field shows what was stored; only its row changes.
    QRect changed = rect();
    for (const MVRulePart::Ptr &part : mParts) {
        if (part->phrase == phrase && part->phraseIndex == index && part->type == MVRulePart::TextField) {
            part->value = value;
            if (!relayout && part->height > 0)
                changed = QRect(0, int(part->y) - 3, width(), MVRulePart::kRowHeight + 6);
        }
    }
    if (index == 0) {
        if (mTrigger)
            mTrigger->fn = quint8(qint64(MVRulePhrase::NumericValue(value)));
        SetDefaultParameters(phrase->param);
    }
    if (index == 1)
        mLastParam1Value = value;
    if (relayout) {
        // A timer's or definition's row is built from its record: the chosen
        // function or target reaches the record first, so the row follows it.
        if (!mRule && mTrigger && phrase == mTriggerPhrase)
            trigger();
        else if (!mRule && !mTrigger && mTimer && phrase == mTimerPhrase)
            timer();
        LayoutParts();
    } else {
        UpdateDescription();
    }
    update(relayout ? rect() : changed);
    emit UserChanged(relayout);
}

void MVRuleView::OpenScriptEditor(MVRulePart *part)
{
    if (mScriptWindow) {
        mScriptWindow->show();
        mScriptWindow->raise();
        mScriptWindow->activateWindow();
        return;
    }
    // The part may go with the next layout while the window is open.
    for (const MVRulePart::Ptr &held : mParts) {
        if (held.get() == part)
            mEditorPart = held;
    }
    if (!mEditorPart)
        return;
    auto *window = new MVScriptWindow(this, part->value, true, part->x, part->y, part->width, part->height, false,
                                      QVariant(QString()));
    window->setAttribute(Qt::WA_DeleteOnClose);
    mScriptWindow = window;
    connect(window, &MVScriptWindow::WillBeClosing, this, &MVRuleView::ScriptEditorClosing);
    connect(window, &MVScriptWindow::ChangeScript, this, &MVRuleView::ChangeScript);
    // An empty text asks whether a test could run at all.
    window->TestScript = [this](const QString &script) {
        return script.isEmpty() ? IsEventImplemented(QStringLiteral("TestScript")) : TestScriptHandler(script);
    };
    window->show();
}

void MVRuleView::ChangeScript(QString script)
{
    DropSeparators(script);
    if (mEditorPart) {
        mEditorPart->value = script;
        if (mEditorPart->phrase && mEditorPart->phraseIndex < mEditorPart->phrase->param.size())
            mEditorPart->phrase->param[mEditorPart->phraseIndex] = script;
    }
    // A relayout while the window was open made new parts: they show the new text too.
    for (const MVRulePart::Ptr &part : mParts) {
        if (mEditorPart && part->phrase == mEditorPart->phrase && part->phraseIndex == mEditorPart->phraseIndex)
            part->value = script;
    }
    UpdateDescription();
    update();
    emit UserChanged(true);
}

void MVRuleView::ScriptEditorClosing()
{
    if (mEditorPart) {
        mEditorPart->highlighted = false;
        mEditorPart.reset();
        mScriptWindow = nullptr;
    }
    update();
}

MVScriptWindow *MVRuleView::scriptWindow() const
{
    return mScriptWindow;
}
