/*
 * Edits one global rule in place. CopyToFields takes the rule and PopulateUIWithData fills the
 * fields; from then on each field's signal writes its value into mRule and emits DataChanged, so
 * CopyFromFields has nothing to do. The edit handlers do nothing while no rule is held. The rule's
 * text is parsed into an MVRule model for the rule view and turned back into text after a user
 * change. Height runs the other way: the rule view reports its size, the panel fits itself to it
 * and passes SizeChanged on.
 */
#include "editors/globalrules/RulePropertiesPanel.h"

#include "common/SystemHooks.h"
#include "controls/SuperTextField.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/help/HelpRegionControl.h"
#include "editor/panels/PanelLabels.h"
#include "editors/CollapsibleNote.h"
#include "editors/PropertyForm.h"
#include "rules/model/MVRule.h"
#include "rules/view/MVRuleView.h"
#include "show/records/RuleResource.h"

#include <QGridLayout>
#include <QLabel>
#include <limits>
#include <optional>

namespace {

QLabel *FieldLabel(const QString &text, const QString &name, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    auto *help = new HelpRegionControl(parent);
    // The names must end in Label: NumberLabel gives the help region NumberHelpRegion and, with
    // its last five letters cut, the help URI rule-number.
    help->setObjectName(QString(name).replace(QStringLiteral("Label"), QStringLiteral("HelpRegion")));
    help->setControl(label);
    help->setUri(QStringLiteral("rule-") + name.chopped(5).toLower());
    help->setHelpIcon(false);
    label->setContentsMargins(24, 0, 0, 0);
    return label;
}

} // namespace

RulePropertiesPanel::RulePropertiesPanel(QWidget *parent)
    : QWidget(parent)
    , mNumberField(PropertyForm::NumberField(this))
    , mNameField(new SuperTextField(this))
    , mRuleView(new MVRuleView(this))
    , mNote(new CollapsibleNote(this))
{
    setObjectName(QStringLiteral("RulePropertiesPanel"));
    resize(580, 144);
    mNumberField->setObjectName(QStringLiteral("NumberField"));
    mNumberField->allowNumbersOnly = true;
    mNumberField->selectAllOnFocus = true;
    mNumberField->setFixedWidth(80);
    mNameField->setObjectName(QStringLiteral("NameField"));
    mNameField->setMaxLength(std::numeric_limits<int>::max());
    mRuleView->setObjectName(QStringLiteral("RuleView"));
    mRuleView->cueIdiom = false;
    mRuleView->resIndex = 0;
    mRuleView->handlers.TestScript = [this](const QString &script) { return testScript && testScript(script); };
    mNote->setObjectName(QStringLiteral("Note"));
    mNote->setRecordWord(QStringLiteral("Global Rule"));

    QLabel *title = PanelLabels::Bold(QStringLiteral("Properties"), this);
    title->setObjectName(QStringLiteral("PropertiesLabel"));
    QLabel *numberLabel = FieldLabel(QStringLiteral("Number:"), QStringLiteral("NumberLabel"), mNumberField, this);
    QLabel *nameLabel = FieldLabel(QStringLiteral("Name:"), QStringLiteral("NameLabel"), mNameField, this);
    QLabel *ruleLabel = FieldLabel(QStringLiteral("Rule:"), QStringLiteral("RuleLabel"), mRuleView, this);

    // Design: labels at 36, fields at 124, rows 32 apart from 40, 12 below the rule.
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(12, 8, 12, 12);
    layout->setHorizontalSpacing(PropertyForm::kFieldGap);
    layout->setVerticalSpacing(10);
    layout->addWidget(title, 0, 0, 1, 3);
    layout->addWidget(numberLabel, 1, 0);
    layout->addWidget(mNumberField, 1, 1, Qt::AlignLeft);
    layout->addWidget(nameLabel, 2, 0);
    layout->addWidget(mNameField, 2, 1, 1, 2);
    // The note stands right of the number and name rows; the name field gives way while it is open.
    layout->addWidget(mNote, 1, 3, 2, 1, Qt::AlignTop);
    mNote->setCompanion(mNameField, 269);
    layout->addWidget(ruleLabel, 3, 0, Qt::AlignTop);
    layout->addWidget(mRuleView, 3, 1, 1, 3, Qt::AlignTop);
    // Margin, label column and gap add up to 124, where the fields start: with a gap of 8 the
    // column would be 104 wide, as 12 + 104 + 8 = 124.
    layout->setColumnMinimumWidth(0, 124 - 12 - PropertyForm::kFieldGap);
    layout->setColumnStretch(2, 1);
    // The empty row takes spare height, so the rows above stay at the top.
    layout->setRowStretch(4, 1);
    // The heading's row as high as a field's, whatever its font: the rule at 104.
    layout->setRowMinimumHeight(0, 22);
    setTabOrder(mNumberField, mNameField);
    setTabOrder(mNameField, mRuleView);
    setTabOrder(mRuleView, mNote->field());

    connect(mNameField, &SuperTextField::TextChanged, this, &RulePropertiesPanel::NameField_TextChanged);
    connect(mNumberField, &SuperTextField::TextChanged, this, &RulePropertiesPanel::NumberField_TextChanged);
    connect(mRuleView, &MVRuleView::UserChanged, this, &RulePropertiesPanel::RuleView_UserChanged);
    connect(mRuleView, &MVRuleView::SizeChanged, this, &RulePropertiesPanel::RuleView_SizeChanged);
    connect(mNote, &CollapsibleNote::NoteChanged, this, &RulePropertiesPanel::NoteChanged);
    connect(mNote, &CollapsibleNote::NoteRemoved, this, [this] { NoteChanged(QString()); });
    connect(mNote, &CollapsibleNote::RequestApply, this, &RulePropertiesPanel::RequestApply);
    // Until a rule is shown the fields are disabled, and mRule is null.
    ClearFields();
}

RulePropertiesPanel::~RulePropertiesPanel() = default;

// ---- Edits

void RulePropertiesPanel::NameField_TextChanged()
{
    if (!mRule)
        return;
    mRule->name = mNameField->text();
    emit DataChanged(mRule, true);
}

// The number goes into the rule as a pending one, not as its number at once; name and note are set
// directly.
void RulePropertiesPanel::NumberField_TextChanged()
{
    if (!mRule)
        return;
    // Typing the rule's own number back cancels a pending renumbering.
    PropertyForm::SetPendingNumber(*mRule, PropertyForm::TakeNumber(mNumberField));
    emit DataChanged(mRule, true);
}

void RulePropertiesPanel::RuleView_UserChanged(bool refresh)
{
    // The view holds no rule while the text is unreadable; writing then would overwrite the text
    // that did not read.
    if (!mRule || !mRuleView->rule())
        return;
    mRule->ruleStr = mRuleView->rule()->StringValue();
    emit DataChanged(mRule, refresh);
}

void RulePropertiesPanel::NoteChanged(const QString &text)
{
    if (!mRule)
        return;
    mRule->note = text;
    emit DataChanged(mRule, true);
}

void RulePropertiesPanel::RuleView_SizeChanged()
{
    // 12 under the rule view, whatever the change it reports.
    layout()->activate();
    // The layout is activated first so that the view's position is current. A view at 104 that is
    // 200 high makes the panel 316 high.
    resize(width(), mRuleView->mapTo(this, QPoint()).y() + mRuleView->height() + 12);
    emit SizeChanged();
}

// ---- Showing

void RulePropertiesPanel::ClearFields()
{
    // Empties and disables the fields but leaves mRule alone, as PopulateUIWithData calls this for
    // an invalid rule that is still held.
    mNumberField->setEnabled(false);
    mNumberField->setMText(QString());
    mNameField->setEnabled(false);
    mNameField->setMText(QString());
    mNote->Clear();
    mRuleView->setEnabled(false);
    mRuleView->setRule(nullptr);
}

void RulePropertiesPanel::PopulateUIWithData(const std::shared_ptr<RuleResource> &rule)
{
    if (!rule || !rule->valid) {
        ClearFields();
        return;
    }
    mNumberField->setEnabled(true);
    PropertyForm::ShowNumber(mNumberField, *rule);
    mNameField->setEnabled(true);
    mNameField->setMText(rule->name);
    mNote->ShowNote(rule->note);
    auto model = std::make_shared<MVRule>(QString(rule->ruleStr));
    // A text that does not read leaves the view empty: no earlier rule stays in it.
    const bool readable = !model->isUnreadable();
    mRuleView->setEnabled(readable);
    // Texts are compared as both models write them. An equal rule keeps the view's model, so a
    // refresh after the user's own edit does not replace the model being edited.
    if (!readable)
        mRuleView->setRule(nullptr);
    else if (!mRuleView->rule() || mRuleView->rule()->StringValue() != model->StringValue())
        mRuleView->setRule(model);
}

void RulePropertiesPanel::CopyToFields(const QVariant &data, bool refresh)
{
    // With refresh the rule held stays, and so does the rule view's model if its text is
    // unchanged.
    if (!refresh) {
        // A value of another type leaves mRule null, and PopulateUIWithData then clears the
        // fields.
        mRule = std::dynamic_pointer_cast<RuleResource>(data.value<ResourcePtr>());
        mNote->TakeRecord();
        // A new rule is laid out anew, even when its text equals the last one's.
        mRuleView->setRule(nullptr);
    }
    PopulateUIWithData(mRule);
}

void RulePropertiesPanel::CopyFromFields(const QVariant &)
{
    // Every edit is written at once.
}

void RulePropertiesPanel::FocusPanel()
{
    // Qt gives a disabled field no focus, so this has no effect after ClearFields.
    mNumberField->setFocus(Qt::OtherFocusReason);
}
