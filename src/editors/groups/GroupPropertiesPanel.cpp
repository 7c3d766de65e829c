/*
 * Shows one group in a form and writes the user's edits back into it. CopyToFields either takes a
 * new group and drops unfinished member text or, on a refresh, redraws the group already held;
 * both end in PopulateUIWithData. Name, number, type and note go into mGroup at once, while member
 * text waits in mEditedGroup until CommitMembers turns it into a mask, on CopyFromFields or before
 * a wizard change. The held group is shared with the host, so an edit is already in it when
 * DataChanged is emitted.
 */
#include "editors/groups/GroupPropertiesPanel.h"

#include "common/SystemHooks.h"
#include "controls/SuperRadioButton.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/help/HelpRegionControl.h"
#include "controls/fields/SuperTextArea.h"
#include "editor/lists/ResourceListBox.h"
#include "editor/panels/PanelLabels.h"
#include "editors/CollapsibleNote.h"
#include "editors/PropertyForm.h"
#include "editors/groups/GroupMembers.h"
#include "editors/groups/GroupWizardHook.h"
#include "show/records/GroupResource.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <limits>

namespace {

// Marks that no member text is pending. An empty string could not do so, because emptying the
// field is itself an edit, one that removes the members.
const QString kNoEdit = QStringLiteral("*");

QLabel *FieldLabel(const QString &text, const QString &name, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

void AddHelp(QWidget *parent, QLabel *label, const QString &topic)
{
    auto *help = new HelpRegionControl(parent);
    // objectName() returns a copy, so the label keeps its own name while NumberLabel yields
    // NumberHelpRegion. The label must therefore be named before this call.
    help->setObjectName(label->objectName().replace(QStringLiteral("Label"), QStringLiteral("HelpRegion")));
    help->setControl(label);
    help->setUri(topic);
    help->setHelpIcon(false);
}

} // namespace

GroupPropertiesPanel::GroupPropertiesPanel(QWidget *parent)
    : QWidget(parent)
    , mNumberField(PropertyForm::NumberField(this))
    , mNameField(new SuperTextField(this))
    , mChannelField(new SuperTextField(this))
    , mTypeChannels(new SuperRadioButton(QStringLiteral("Channels"), this))
    , mTypeFixtures(new SuperRadioButton(QStringLiteral("Fixtures"), this))
    , mEditButton(new SuperPushButton(QStringLiteral("Edit\u2026"), this))
    , mNote(new CollapsibleNote(this))
{
    setObjectName(QStringLiteral("GroupPropertiesPanel"));
    resize(580, 177);
    mNumberField->setObjectName(QStringLiteral("NumberField"));
    mNumberField->allowNumbersOnly = true;
    mNumberField->selectAllOnFocus = true;
    mNumberField->setFixedWidth(80);
    mNameField->setObjectName(QStringLiteral("NameField"));
    mChannelField->setObjectName(QStringLiteral("ChannelField"));
    // No length limit: a member text of thousands of members must not be cut.
    for (SuperTextField *field : { mNumberField, mNameField, mChannelField })
        field->setMaxLength(std::numeric_limits<int>::max());
    mChannelField->ForLongPlainText();
    mTypeChannels->setObjectName(QStringLiteral("TypeChannelsRadioButton"));
    mTypeFixtures->setObjectName(QStringLiteral("TypeFixtresRadioButton"));
    mEditButton->setObjectName(QStringLiteral("EditButton"));
    mEditButton->setMinimumWidth(60);
    mEditButton->setToolTip(QStringLiteral("Add, subtract or replace members by range and pattern"));
    mNote->setObjectName(QStringLiteral("Note"));
    mNote->setRecordWord(QStringLiteral("Group"));

    QLabel *title = PanelLabels::Bold(QStringLiteral("Properties"), this);
    title->setObjectName(QStringLiteral("PropertiesLabel"));
    QLabel *numberLabel = FieldLabel(QStringLiteral("Number:"), QStringLiteral("NumberLabel"), mNumberField, this);
    QLabel *nameLabel = FieldLabel(QStringLiteral("Name:"), QStringLiteral("NameLabel"), mNameField, this);
    QLabel *typeLabel = FieldLabel(QStringLiteral("Type:"), QStringLiteral("TypeLabel"), mTypeFixtures, this);
    mChannelsLabel = FieldLabel(QStringLiteral("Channels:"), QStringLiteral("ChannelsLabel"), mChannelField, this);
    AddHelp(this, numberLabel, QStringLiteral("group-number"));
    AddHelp(this, nameLabel, QStringLiteral("group-name"));
    AddHelp(this, typeLabel, QStringLiteral("group-type"));
    AddHelp(this, mChannelsLabel, QStringLiteral("group-channels"));

    // Design: labels at 36, fields at 124, rows 32 apart from 40.
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(10);
    layout->addWidget(title, 0, 0, 1, 3);
    layout->addWidget(numberLabel, 1, 0);
    layout->addWidget(mNumberField, 1, 1, Qt::AlignLeft);
    layout->addWidget(nameLabel, 2, 0);
    layout->addWidget(mNameField, 2, 1, 1, 2);
    // The note stands right of the number and name rows; the name field gives way while it is open.
    layout->addWidget(mNote, 1, 3, 2, 1, Qt::AlignTop);
    mNote->setCompanion(mNameField, 269);
    layout->addWidget(typeLabel, 3, 0);
    auto *types = new QHBoxLayout;
    types->setSpacing(8);
    // Fixtures stands left of Channels.
    types->addWidget(mTypeFixtures);
    types->addWidget(mTypeChannels);
    types->addStretch(1);
    layout->addLayout(types, 3, 1, 1, 2);
    layout->addWidget(mChannelsLabel, 4, 0);
    auto *members = new QHBoxLayout;
    members->setSpacing(12);
    members->addWidget(mChannelField, 1);
    members->addWidget(mEditButton);
    layout->addLayout(members, 4, 1, 1, 3);
    // Labels from 36, fields from 124: room for the label and its help icon.
    layout->setColumnMinimumWidth(0, 124 - 12 - 8);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(5, 1);
    // With the layout's left margin of 12, an inset of 24 puts the label text at 36. The first
    // column's 104 plus that margin and the spacing of 8 puts the fields at 124.
    for (QLabel *label : { numberLabel, nameLabel, typeLabel, mChannelsLabel })
        label->setContentsMargins(24, 0, 0, 0);
    setTabOrder(mNumberField, mNameField);
    setTabOrder(mNameField, mTypeFixtures);
    setTabOrder(mTypeFixtures, mTypeChannels);
    setTabOrder(mTypeChannels, mChannelField);
    setTabOrder(mChannelField, mEditButton);
    setTabOrder(mEditButton, mNote->field());

    connect(mNameField, &SuperTextField::TextChanged, this, &GroupPropertiesPanel::NameField_TextChanged);
    connect(mNumberField, &SuperTextField::TextChanged, this, &GroupPropertiesPanel::NumberField_TextChanged);
    connect(mChannelField, &SuperTextField::TextChanged, this, &GroupPropertiesPanel::ChannelField_TextChanged);
    // The numbers are the stored groupType values: 0 for channels, 1 for fixtures.
    connect(mTypeChannels, &SuperRadioButton::UserSelected, this, [this] { ChooseGroupType(0); });
    connect(mTypeFixtures, &SuperRadioButton::UserSelected, this, [this] { ChooseGroupType(1); });
    connect(mEditButton, &QPushButton::clicked, this, &GroupPropertiesPanel::EditButton_Pressed);
    connect(mNote, &CollapsibleNote::NoteChanged, this, &GroupPropertiesPanel::NoteField_TextChanged);
    // Removing the note stores an empty text in the group, by the same path as an edit.
    connect(mNote, &CollapsibleNote::NoteRemoved, this, [this] { NoteField_TextChanged(QString()); });
    connect(mNote, &CollapsibleNote::RequestApply, this, &GroupPropertiesPanel::RequestApply);
}

GroupPropertiesPanel::~GroupPropertiesPanel() = default;

// ---- Field handlers

void GroupPropertiesPanel::NameField_TextChanged()
{
    // Before the first CopyToFields, or after one that brought no group, there is nothing to write
    // to. The other field handlers make the same check.
    if (!mGroup)
        return;
    mGroup->name = mNameField->text();
    emit DataChanged(mGroup);
}

void GroupPropertiesPanel::NumberField_TextChanged()
{
    if (!mGroup)
        return;
    PropertyForm::SetPendingNumber(*mGroup, PropertyForm::TakeNumber(mNumberField));
    emit DataChanged(mGroup);
}

void GroupPropertiesPanel::ChannelField_TextChanged()
{
    if (!mGroup)
        return;
    // The text is kept exactly as typed, since normalising it now would reshape half-finished
    // input such as "1-" while the user is typing. The mask therefore still holds the old members,
    // and externalChanges marks an edit that the mask does not show.
    mEditedGroup = mChannelField->text();
    mGroup->externalChanges = true;
    emit DataChanged(mGroup);
}

void GroupPropertiesPanel::ChooseGroupType(quint8 type)
{
    if (!mGroup)
        return;
    // Only the type changes; the mask keeps its bits, so channels 1-4 become fixtures 1-4.
    mGroup->groupType = type;
    emit DataChanged(mGroup);
}

void GroupPropertiesPanel::NoteField_TextChanged(const QString &text)
{
    if (!mGroup)
        return;
    mGroup->note = text;
    emit DataChanged(mGroup);
}

// ---- Showing and collecting

void GroupPropertiesPanel::SetTypeButtons(int type)
{
    // Auto-exclusive buttons refuse to clear the checked one.
    for (SuperRadioButton *button : { mTypeChannels, mTypeFixtures })
        button->setAutoExclusive(false);
    // With -1 neither comparison holds, which leaves both buttons off for a cleared form.
    mTypeFixtures->setSelected(type == 1);
    mTypeChannels->setSelected(type == 0);
    for (SuperRadioButton *button : { mTypeChannels, mTypeFixtures })
        button->setAutoExclusive(true);
}

void GroupPropertiesPanel::ClearFields()
{
    mNumberField->setEnabled(false);
    mNumberField->setMText(QString());
    mNameField->setEnabled(false);
    mNameField->setMText(QString());
    mTypeChannels->setEnabled(false);
    mTypeFixtures->setEnabled(false);
    SetTypeButtons(-1);
    mChannelsLabel->setText(QStringLiteral("Channels:"));
    mChannelField->setEnabled(false);
    mChannelField->setMText(QString());
    // "Edit…" stays on, but the wizard's answer must not change the group
    // kept here, which the user no longer sees (or could not be read).
    mShown = false;
    mNote->Clear();
}

void GroupPropertiesPanel::PopulateUIWithData(const std::shared_ptr<GroupResource> &group)
{
    // A group that is not valid is treated like none: the fields are cleared and mShown turns
    // false, though mGroup may still point to it.
    if (!group || !group->valid) {
        ClearFields();
        return;
    }
    mNumberField->setEnabled(true);
    PropertyForm::ShowNumber(mNumberField, *group);
    mNameField->setEnabled(true);
    mNameField->setMText(group->name);
    mNote->ShowNote(group->note);
    mTypeChannels->setEnabled(true);
    mTypeFixtures->setEnabled(true);
    const bool fixtures = group->groupType == 1;
    SetTypeButtons(fixtures ? 1 : 0);
    mChannelsLabel->setText(fixtures ? QStringLiteral("Fixtures:") : QStringLiteral("Channels:"));
    mChannelField->setEnabled(true);
    // Pending text wins over the mask. A refresh after a keystroke would otherwise replace the
    // typed text with the old members.
    mChannelField->setMText(mEditedGroup != kNoEdit ? mEditedGroup : GroupMembers::MemberText(group->mask()));
    mShown = true;
}

void GroupPropertiesPanel::CopyToFields(const QVariant &data, bool refresh)
{
    // A refresh ignores data and redraws mGroup, keeping pending text. Otherwise the panel
    // switches to the group passed in, and member text not yet committed through CopyFromFields is
    // dropped.
    if (!refresh) {
        // The cast yields null for a record that is not a group, which ends in a cleared form.
        mGroup = std::dynamic_pointer_cast<GroupResource>(data.value<ResourcePtr>());
        mEditedGroup = kNoEdit;
        mNote->TakeRecord();
    }
    PopulateUIWithData(mGroup);
}

void GroupPropertiesPanel::CopyFromFields(const QVariant &)
{
    // The argument is not needed: the other edits are already in mGroup, and only member text can
    // still be waiting.
    CommitMembers();
}

void GroupPropertiesPanel::CommitMembers()
{
    if (!mGroup || mEditedGroup == kNoEdit)
        return;
    mGroup->setMask(GroupMembers::MaskFromText(mEditedGroup));
    mEditedGroup = kNoEdit;
    // The field is rewritten from the mask, so "5,1-3" turns into "1-3, 5" and text the parser did
    // not take disappears.
    mChannelField->setMText(GroupMembers::MemberText(mGroup->mask()));
    mGroup->externalChanges = false;
}

void GroupPropertiesPanel::FocusPanel()
{
    mNumberField->setFocus(Qt::OtherFocusReason);
}

// ---- The member wizard

void GroupPropertiesPanel::EditButton_Pressed()
{
    // The answer may come after this panel is destroyed, since the wizard is not modal. The
    // QPointer is null by then and the answer is dropped.
    QPointer<GroupPropertiesPanel> panel(this);
    GroupWizardHook::Open(mChannelField, [panel](const ModifyGroup &change) {
        if (panel)
            panel->ModifyGroupCallback(change);
    });
}

void GroupPropertiesPanel::ModifyGroupCallback(const ModifyGroup &change)
{
    // An answer after its group went (cleared fields keep mGroup) changes nothing.
    if (!mGroup || !mShown)
        return;
    // Pending text first, so the wizard works on the members the field shows
    // and the next Apply does not replace its result with that text.
    const bool committed = mEditedGroup != kNoEdit;
    // With "1-4" pending, adding 5 to 6 starts from 1-4 and not from the mask as it was before the
    // typing.
    CommitMembers();
    const bool modified = GroupMembers::ModifyMask(*mGroup, change.operation, change.from, change.to, change.pattern);
    if (!modified)
        SystemHooks::Beep();
    // A commit changes the mask even when the wizard's operation is refused, so the host must hear
    // of it too. The field is not written here after the wizard's change; it shows the new members
    // at the next refresh.
    if (committed || modified)
        emit DataChanged(mGroup);
}
