// Row buttons: adding and removing conditions and actions, the option rows
// of timers and definitions, and the More menus.
#include "common/DebugExtensions.h"
#include "rules/view/MVRuleView.h"
#include "show/records/TimerResource.h"
#include "show/records/TriggerResource.h"

#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QTimer>

// Ends an edit made by a row button or a More menu: the parts are rebuilt first, so a host
// answering UserChanged finds the view in step with its data. Button presses arrive with a kind
// and a row index and change the rule, definition or timer on show. A More press only opens a
// menu; its choice is applied later, through callbacks that check that the view still shows the
// same thing.
void MVRuleView::RefreshAndReport()
{
    LayoutParts();
    update();
    emit UserChanged(true);
}

// Row 0 is the opening row, row n from 1 up is conditions[n - 1], and a negative row is actions[-1
// - n], so -1 is the first action and -3 is actions[2]. An index outside the rule changes nothing
// and reports nothing.
void MVRuleView::PressRowButton(const QString &text, qint64 kind, qint64 rowIndex)
{
    switch (kind) {
    case MVRulePart::Remove:
        if (mRule) {
            if (rowIndex >= 1 && rowIndex <= mRule->conditions.size()) {
                mRule->conditions.removeAt(rowIndex - 1);
                // A rule's conditions never begin with OR.
                if (!mRule->conditions.isEmpty() && mRule->conditions[0]->type == MVRulePhrase::Or)
                    mRule->conditions[0]->type = MVRulePhrase::And;
                RefreshAndReport();
            } else if (rowIndex <= -1 && -1 - rowIndex < mRule->actions.size()) {
                mRule->actions.removeAt(-1 - rowIndex);
                RefreshAndReport();
            }
        } else if (mTrigger) {
            // Rows 5 and 7 are option lines, and removing one clears its bits in optionFlags:
            // flags of 27 become 25 for row 5 and 3 for row 7. trigger() is called rather than
            // reading mTrigger, so that edits in the row are read back first.
            if (rowIndex == 5)
                trigger()->optionFlags &= ~qint64(2);
            else if (rowIndex == 7)
                trigger()->optionFlags &= ~qint64(8 | 16);
            RefreshAndReport();
        } else if (mTimer) {
            // resIndex selects the action within the timer; it is checked for sign before the cast
            // to size_t, where a negative value would turn huge.
            if (rowIndex == 5 && resIndex >= 0 && resIndex < qint64(mTimer->optionFlags.size()))
                timer()->optionFlags[size_t(resIndex)] &= quint8(~2);
            RefreshAndReport();
        }
        return;
    case MVRulePart::AddAnd:
    case MVRulePart::AddOr:
        if (mRule && rowIndex >= 0 && rowIndex <= mRule->conditions.size()) {
            const bool isAnd = kind == MVRulePart::AddAnd;
            // Inserting at rowIndex puts the new condition right below the pressed row: from row 0
            // it becomes conditions[0], from row 2 conditions[2].
            mRule->conditions.insert(rowIndex,
                                     std::make_shared<MVRulePhrase>(isAnd ? QStringLiteral("A:") : QStringLiteral("O:")));
            RefreshAndReport();
        }
        return;
    case MVRulePart::AddThen:
        if (mRule && rowIndex < 0 && -rowIndex <= mRule->actions.size()) {
            // Row -1 is actions[0], so inserting at index 1 places the new action directly after
            // it.
            mRule->actions.insert(-rowIndex, std::make_shared<MVRulePhrase>(QStringLiteral("T:")));
            RefreshAndReport();
        }
        return;
    case MVRulePart::More: {
        QPointer<MVRuleView> view = this;
        if (mRule) {
            const MVRulePhrasePtr action = rowIndex <= -1 && -1 - rowIndex < mRule->actions.size()
                                               ? mRule->actions[-1 - rowIndex]
                                               : nullptr;
            if (!action)
                return;
            // The callback holds the phrase itself, not its row, and applies the choice only while
            // the rule still contains it. It uses view unchecked because PopUpMore tests it before
            // calling choose.
            PopUpMore(BuildMoreMenuForAction(text, action), [view, text, action](QAction *item) {
                if (view->mRule && view->mRule->actions.contains(action))
                    view->HandleMoreMenuForAction(item, text, action);
            });
        } else if (mTrigger) {
            // The choice applies to the definition the menu was built for,
            // with the edits of its row read back first.
            const std::shared_ptr<TriggerResource> shown = mTrigger;
            PopUpMore(BuildMoreMenuForTrigger(*mTrigger), [view, shown](QAction *item) {
                if (view->mTrigger == shown)
                    view->HandleMoreMenuForTrigger(item, *view->trigger());
            });
        } else if (mTimer) {
            const std::shared_ptr<TimerResource> shown = mTimer;
            QMenu *more = nullptr;
            try {
                more = BuildMoreMenuForTimer(*mTimer);
            } catch (const std::exception &error) {
                // resIndex names no action of the timer: there is nothing to offer.
                DebugExtensions::Log(QStringLiteral("PressRowButton: ") + QString::fromUtf8(error.what()));
                return;
            }
            // The slot is captured by value: if the host moves to another action while the menu is
            // open, the choice is dropped instead of changing the wrong one.
            PopUpMore(more, [view, shown, slot = resIndex](QAction *item) {
                if (view->mTimer == shown && view->resIndex == slot)
                    view->HandleMoreMenuForTimer(item, *view->timer());
            });
        }
        return;
    }
    default:
        return;
    }
}

void MVRuleView::PopUpMore(QMenu *more, std::function<void(QAction *)> choose)
{
    // No nested loop: a choice arrives after the menu hides, so the
    // relayout and the report wait for the next turn, choice or not.
    QPointer<MVRuleView> view = this;
    QObject::connect(more, &QMenu::triggered, more, [view, choose](QAction *item) {
        if (view)
            choose(item);
    });
    // Deletion waits for the same later turn, so the menu still exists when triggered arrives. It
    // is also the timer's context: if the menu is destroyed earlier, the callback doesn't run on a
    // dead pointer.
    QObject::connect(more, &QMenu::aboutToHide, more, [view, more] {
        QTimer::singleShot(0, more, [view, more] {
            more->deleteLater();
            if (view)
                view->RefreshAndReport();
        });
    });
    more->popup(QCursor::pos());
}
