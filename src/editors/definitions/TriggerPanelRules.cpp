// The definition panel's additional rules (the shared rule rows) and its
// function row.
#include "editors/definitions/TriggerPropertiesPanel.h"

#include "controls/PopupPresses.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "editors/RuleRowList.h"
#include "rules/view/MVRuleView.h"
#include "show/records/TriggerResource.h"

#include <QMenu>

QString TriggerPropertiesPanel::NewRuleText(qint64 kind, bool state)
{
    // The subject naming the definition itself: this button, contact or control.
    const qint64 subject = kind == Contact ? 112 : kind == SharedControl ? 116 : 111;
    const QString sections = QString(QChar(29)) + QChar(29);
    if (state)
        return QStringLiteral("S:%1").arg(subject) + QChar(31) + u'0' + sections + QStringLiteral("V:");
    return QStringLiteral("W:%1").arg(subject) + QChar(31) + sections + QStringLiteral("T:");
}

void TriggerPropertiesPanel::AddRule(qint64 position)
{
    if (!mTrigger)
        return;
    mRuleRows->InsertRule(int(position), NewRuleText(mTrigger->resType, false));
}

void TriggerPropertiesPanel::AddState(qint64 position)
{
    if (!mTrigger)
        return;
    mRuleRows->InsertRule(int(position), NewRuleText(mTrigger->resType, true));
}

void TriggerPropertiesPanel::DeleteRule(qint64 row)
{
    if (!mTrigger)
        return;
    mRuleRows->DeleteRule(int(row));
}

void TriggerPropertiesPanel::RuleAddButton_Action(int position, SuperSpriteButton *button)
{
    if (!mTrigger)
        return;
    // A WHENEVER or a SET rule, below the row whose button was clicked.
    mAddPosition = position;
    PopupPresses::OpenedBy(mAddMenu, button);
    mAddMenu->popup(button->mapToGlobal(QPoint(0, button->height() + 3)));
}

void TriggerPropertiesPanel::RuleRows_UserChanged(bool refresh)
{
    if (!mTrigger)
        return;
    mTrigger->rules = mRuleRows->rules();
    RaiseDataChanged(refresh);
}

void TriggerPropertiesPanel::ActionView_UserChanged(bool refresh)
{
    if (!mTrigger)
        return;
    // The view wrote the edited function into the same record.
    if (const auto trigger = mActionView->trigger())
        mTrigger = trigger;
    RaiseDataChanged(refresh);
}
