#include "editors/timers/TimerPanelHeader.h"

#include "controls/SuperCheckbox.h"
#include "controls/SuperTextField.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/help/HelpRegionControl.h"
#include "editors/CollapsibleNote.h"
#include "editors/PropertyForm.h"
#include "editors/schedule/SchedulePanelForms.h"
#include "show/records/TimerResource.h"

#include <QGridLayout>
#include <QLabel>

using namespace SchedulePanelForms;

namespace {

// The name field's width beside an open note.
constexpr int kNameOpenWidth = 265;

} // namespace

TimerPanelHeader::TimerPanelHeader(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TimerPanelHeader"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    mTitle = Heading(QStringLiteral("Properties"), "Label2", this);
    QLabel *numberLabel = Caption(QStringLiteral("Number:"), "Label3", this);
    mNumberHelp = Help(numberLabel, "timer-number", "NumberHelpRegion", this);
    mNumberField = PropertyForm::NumberField(this);
    mNumberField->setObjectName(QStringLiteral("NumberField"));
    mNumberField->setFixedWidth(80);
    numberLabel->setBuddy(mNumberField);
    mEnabledCheckbox = new SuperCheckbox(QStringLiteral("Enabled"), this);
    mEnabledCheckbox->setObjectName(QStringLiteral("EnabledCheckbox"));
    auto *enabledHelp = new HelpRegionControl(this);
    enabledHelp->setObjectName(QStringLiteral("EnabledHelpRegion"));
    enabledHelp->setControl(mEnabledCheckbox);
    enabledHelp->setUri(QStringLiteral("timer-enabled"));
    QLabel *nameLabel = Caption(QStringLiteral("Name:"), "NameLabel", this);
    Help(nameLabel, "timer-name", "NameHelpRegion", this);
    mNameField = new SuperTextField(this);
    mNameField->setObjectName(QStringLiteral("NameField"));
    mNameField->selectAllOnFocus = true;
    nameLabel->setBuddy(mNameField);
    mNote = new CollapsibleNote(this);
    mNote->setObjectName(QStringLiteral("Note"));
    mNote->setRecordWord(QStringLiteral("Timer"));
    mNote->setCompanion(mNameField, kNameOpenWidth);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(12, 8, 12, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(8);
    grid->addWidget(mTitle, 0, 0, 1, 4);
    grid->addItem(new QSpacerItem(20, 0, QSizePolicy::Fixed), 1, 0);
    grid->addWidget(numberLabel, 1, 1);
    auto *numberRow = new QHBoxLayout;
    numberRow->setSpacing(12);
    numberRow->addWidget(mNumberField);
    numberRow->addWidget(mEnabledCheckbox);
    numberRow->addStretch(1);
    grid->addLayout(numberRow, 1, 2);
    grid->addWidget(nameLabel, 2, 1);
    grid->addWidget(mNameField, 2, 2);
    grid->addWidget(mNote, 1, 3, 2, 1, Qt::AlignTop | Qt::AlignRight);
    grid->setColumnStretch(2, 1);

    setTabOrder(mNumberField, mEnabledCheckbox);
    setTabOrder(mEnabledCheckbox, mNameField);
    setTabOrder(mNameField, mNote->field());

    connect(mNumberField, &SuperTextField::TextChanged, this, &TimerPanelHeader::NumberField_TextChanged);
    connect(mNameField, &SuperTextField::TextChanged, this, &TimerPanelHeader::NameField_TextChanged);
    connect(mEnabledCheckbox, &SuperCheckbox::UserChanged, this, &TimerPanelHeader::EnabledCheckbox_UserChanged);
    connect(mNote, &CollapsibleNote::NoteChanged, this, &TimerPanelHeader::Note_Changed);
    connect(mNote, &CollapsibleNote::NoteRemoved, this, [this] { Note_Changed(QString()); });
    connect(mNote, &CollapsibleNote::RequestApply, this, &TimerPanelHeader::RequestApply);
}

TimerPanelHeader::~TimerPanelHeader() = default;

void TimerPanelHeader::ClearFields()
{
    mNumberField->setMText(QString());
    mNumberField->setEnabled(false);
    mNameField->setMText(QString());
    mNameField->setEnabled(false);
    mEnabledCheckbox->setSelected(false);
    mEnabledCheckbox->setEnabled(false);
    mNote->Clear();
}

void TimerPanelHeader::CopyFromFields(const QVariant &)
{
    // Every edit is in the timer already.
}

void TimerPanelHeader::CopyToFields(const QVariant &data, bool refresh)
{
    if (!refresh) {
        mTimer = std::dynamic_pointer_cast<TimerResource>(data.value<ResourcePtr>());
        mNumberField->ClearUncommittedText();
        mNote->TakeRecord();
    }
    PopulateUIWithData(mTimer);
}

void TimerPanelHeader::FocusPanel()
{
    mNumberField->setFocus(Qt::OtherFocusReason);
}

void TimerPanelHeader::PopulateUIWithData(const std::shared_ptr<TimerResource> &timer)
{
    if (!timer || !timer->valid) {
        ClearFields();
        return;
    }
    mNumberField->setEnabled(true);
    PropertyForm::ShowNumber(mNumberField, *timer);
    mNameField->setEnabled(true);
    mNameField->setMText(timer->name);
    mEnabledCheckbox->setEnabled(true);
    mEnabledCheckbox->setSelected(timer->enabled != 0);
    mNote->ShowNote(timer->note);
}

void TimerPanelHeader::NumberField_TextChanged()
{
    if (!mTimer)
        return;
    PropertyForm::SetPendingNumber(*mTimer, PropertyForm::TakeNumber(mNumberField));
    emit DataChanged(mTimer, true);
}

void TimerPanelHeader::NameField_TextChanged()
{
    if (!mTimer)
        return;
    mTimer->name = mNameField->text();
    emit DataChanged(mTimer, true);
}

void TimerPanelHeader::EnabledCheckbox_UserChanged()
{
    if (!mTimer)
        return;
    mTimer->enabled = mEnabledCheckbox->selected() ? 1 : 0;
    emit DataChanged(mTimer, true);
}

void TimerPanelHeader::Note_Changed(const QString &text)
{
    if (!mTimer)
        return;
    mTimer->note = text;
    emit DataChanged(mTimer, true);
}
