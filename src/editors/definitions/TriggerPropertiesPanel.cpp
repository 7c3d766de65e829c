#include "editors/definitions/TriggerPropertiesPanel.h"

#include "common/values/Colors.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/containers/CollapseGroup.h"
#include "device/controller/Morvantis.h"
#include "editors/CollapsibleNote.h"
#include "editors/PropertyForm.h"
#include "editors/RuleRowList.h"
#include "editors/WindowRuleNames.h"
#include "editors/definitions/DefinitionRecords.h"
#include "pickers/colors/ColorPropertyButton.h"
#include "pickers/keycaps/MVKeycapButton.h"
#include "rules/view/MVRuleView.h"
#include "show/records/TriggerResource.h"

#include <QLabel>
#include <QPushButton>

namespace {

const char *const kColorKeys[] = { "user1", "user2", "user3", "user4", "on", "off", "mixed", "locked", "recorded" };
constexpr quint32 kStatusMessage = 0x53544154; // "STAT"

} // namespace

TriggerPropertiesPanel::TriggerPropertiesPanel(Morvantis *morvantis, QObject *editorWindow, const QString &pageZone,
                                               QWidget *parent)
    : QWidget(parent)
    , mMorvantis(morvantis)
    , mEditorWindow(editorWindow)
    , mPageZone(pageZone)
    , mNames(std::make_shared<WindowRuleNames>(mEditorWindow))
{
    resize(500, 439);
    mOriginalColors.fill(0);
    BuildForm();
    // Every status message settles whether "Test" shows; the last one comes at once.
    if (mMorvantis)
        mMorvantis->WebSocketObserverAdd(this, window(), { kStatusMessage });
}

TriggerPropertiesPanel::~TriggerPropertiesPanel()
{
    if (mMorvantis) {
        // No answer can reach a panel that has gone: a held button is let go now.
        if (mHeld)
            mMorvantis->SendDravish(mReleaseCommand, nullptr, QVariant(), -1);
        mMorvantis->WebSocketObserverRemove(this, { kStatusMessage });
        mMorvantis->DequeueRequestsForListener(this);
    }
}

QString TriggerPropertiesPanel::GetColorNameForIndex(qint64 slot)
{
    return slot >= 0 && slot < qint64(std::size(kColorKeys)) ? QLatin1String(kColorKeys[slot]) : QString();
}

// ---- the resource-view operations

void TriggerPropertiesPanel::ClearFields()
{
    ReleaseHeld();
    mTrigger.reset();
    mTitleLabel->setText(QStringLiteral("Shared Control Definition"));
    NoRulesLabel()->setText(QStringLiteral("No additional rules are defined for this Shared Control Definition."));
    SetHelpURIs(SharedControl);
    mNumberField->setEnabled(false);
    mNumberField->setMText(QString());
    mNameField->setEnabled(false);
    mNameField->setMText(QString());
    mNote->Clear();
    mZoneMenu->setEnabled(false);
    mZoneMenu->clear();
    for (QColor &color : mIndicatorColors->propertyColors)
        color = Colors::UInt32ToColor(TriggerResource::kUnsetColor);
    mIndicatorColors->update();
    mKeycapGroup->Collapse(true);
    mActionView->setEnabled(false);
    mActionView->setTrigger(nullptr);
    // With no definition shown there is nothing to work on the device.
    mTestButton->setEnabled(false);
    mRuleRows->Clear();
    UpdateHeight();
    emit SizeChanged();
}

void TriggerPropertiesPanel::CopyFromFields(const QVariant &)
{
    // Edits are in the record already.
}

void TriggerPropertiesPanel::CopyToFields(const QVariant &data, bool refresh)
{
    if (!refresh) {
        auto trigger = DefinitionRecords::Take<TriggerResource>(data, "definition");
        ReleaseHeld();
        mTrigger = trigger;
        if (mTrigger)
            for (size_t i = 0; i < mOriginalColors.size(); ++i)
                mOriginalColors[i] = Colors::ColorToUInt32(mTrigger->colors[i]);
        mNote->TakeRecord();
        mRuleRows->TakeRecord();
    }
    mTestButton->setEnabled(mTrigger != nullptr);
    PopulateUIWithData(mTrigger);
}

void TriggerPropertiesPanel::FocusPanel()
{
    mNameField->setFocus(Qt::OtherFocusReason);
}

void TriggerPropertiesPanel::DoApply()
{
    if (!mTrigger)
        return;
    for (size_t i = 0; i < mOriginalColors.size(); ++i)
        mOriginalColors[i] = Colors::ColorToUInt32(mTrigger->colors[i]);
}

void TriggerPropertiesPanel::DoRevert()
{
    if (!mTrigger)
        return;
    for (size_t i = 0; i < mOriginalColors.size(); ++i)
        if (Colors::ColorToUInt32(mTrigger->colors[i]) != mOriginalColors[i])
            SendColor(qint64(i), mOriginalColors[i]);
}

// ---- showing a record

void TriggerPropertiesPanel::PopulateUIWithData(const std::shared_ptr<TriggerResource> &trigger)
{
    if (!trigger)
        return;
    const qint64 kind = trigger->resType;
    static const char *const words[] = { "Button Definition", "Contact Definition", "Shared Control Definition" };
    if (kind >= 0 && kind <= 2) {
        const QString word = QLatin1String(words[kind]);
        mTitleLabel->setText(QStringLiteral("%1 %2").arg(word).arg(resID));
        NoRulesLabel()->setText(QStringLiteral("No additional rules are defined for this %1.").arg(word));
        static const char *const noteWords[] = { "Button", "Contact", "Shared Control" };
        mNote->setRecordWord(QLatin1String(noteWords[kind]));
    }
    SetHelpURIs(kind);
    mNumberGroup->Collapse(!(allowButtonRenumber && (kind == Button || kind == SharedControl)));
    mNumberField->setEnabled(true);
    PropertyForm::ShowNumber(mNumberField, *trigger);
    mNameField->setEnabled(true);
    mNameField->setMText(trigger->name);
    // A note typed and erased stays open until removed or another record comes.
    mNote->ShowNote(trigger->note);
    RebuildZoneMenu();
    mZoneMenu->setEnabled(true);
    for (qsizetype k = 0; k < mIndicatorColors->propertyColors.size() && k < qsizetype(trigger->colors.size()); ++k)
        mIndicatorColors->propertyColors[k] = trigger->colors[size_t(k)];
    mIndicatorColors->update();
    mKeycapGroup->Collapse(!(stationID == 0 && kind == Button));
    mKeycapButton->defaultStr = QString::number(resID);
    mKeycapButton->setKeycapStr(trigger->keycapStr);
    mActionView->setEnabled(true);
    mActionView->setTrigger(trigger);
    mRuleRows->setNewRule(NewRuleText(kind, false));
    mRuleRows->ShowRules(trigger->rules);
    UpdateHeight();
    emit SizeChanged();
}

// ---- the field edits

void TriggerPropertiesPanel::RaiseDataChanged(bool refresh)
{
    emit DataChanged(mTrigger, refresh);
}

void TriggerPropertiesPanel::NameField_TextChanged()
{
    if (!mTrigger)
        return;
    mTrigger->name = mNameField->text();
    RaiseDataChanged(true);
}

void TriggerPropertiesPanel::NumberField_TextChanged()
{
    if (!mTrigger)
        return;
    PropertyForm::SetPendingNumber(*mTrigger, PropertyForm::TakeNumber(mNumberField));
    RaiseDataChanged(true);
}

void TriggerPropertiesPanel::ZoneMenu_UserChanged()
{
    if (!mTrigger)
        return;
    const qint64 tag = mZoneMenu->itemIndex();
    if (tag == kInheritZone)
        mTrigger->zone = QString();
    else if (tag == kNoZone)
        mTrigger->zone = QStringLiteral("-");
    else if (tag != kUnknownZone) // the unknown zone's row keeps the stored name
        mTrigger->zone = mZoneMenu->currentText();
    RaiseDataChanged(true);
}

void TriggerPropertiesPanel::KeycapButton_UserChanged()
{
    if (!mTrigger)
        return;
    mTrigger->keycapStr = mKeycapButton->keycapStr();
    RaiseDataChanged(true);
}

void TriggerPropertiesPanel::IndicatorColors_UserChanged()
{
    if (!mTrigger)
        return;
    const QList<QColor> &colors = mIndicatorColors->propertyColors;
    for (qsizetype i = 0; i < colors.size() && i < qsizetype(mTrigger->colors.size()); ++i) {
        const quint32 color = Colors::ColorToUInt32(colors[i]);
        if (color == Colors::ColorToUInt32(mTrigger->colors[size_t(i)]))
            continue;
        mTrigger->colors[size_t(i)] = colors[i];
        SendColor(i, color);
    }
    RaiseDataChanged(true);
}

void TriggerPropertiesPanel::SendColor(qint64 slot, quint32 color)
{
    // A preview that cannot start leaves the edit in the record only.
    if (mMorvantis)
        mMorvantis->RequestSetStationColor(stationID, resID, GetColorNameForIndex(slot), color, nullptr, 0);
}

bool TriggerPropertiesPanel::TestScript(const QString &script)
{
    return handlers.TestScript && handlers.TestScript(script);
}
