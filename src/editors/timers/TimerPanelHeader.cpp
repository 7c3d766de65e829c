#include "editors/timers/TimerPanelHeader.h"

#include "controls/SuperCheckbox.h"
#include "controls/SuperTextField.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/help/HelpRegionControl.h"
#include "editors/CollapsibleNote.h"
#include "editors/RecordNumberRange.h"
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
    mNumberField = SchedulePanelForms::NumberField("NumberField", 80, this);
    mNumberField->selectAllOnFocus = true;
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
    // A number that could not be taken stays shown, in red.
    // A refused entry stays as the field shows it; a number shown is a new entry.
    if (timer->newResID != RecordNumberRange::kNoNumber || !mNumberField->refusedEntry()) {
        mNumberField->ForgetRefusedEntry();
        mNumberField->SetTextWithUncommittedOverride(
            QString::number(timer->newResID >= 0 ? timer->newResID : timer->resID));
        // A refused key goes back to this timer's number, not to an empty field.
        mNumberField->StoreTextChanges();
    }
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
    const QString text = mNumberField->text();
    bool ok = true;
    const qint64 number = text.isEmpty() ? 0 : text.toLongLong(&ok);
    if (!ok || number < 0) {
        // Past the 64-bit range: not taken, and shown as not taken.
        mNumberField->ShouldCommitText(QString());
        mNumberField->SetTextWithUncommittedOverride(text);
        return;
    }
    mNumberField->ShouldCommitText(text);
    mNumberField->SetTextWithUncommittedOverride(text);
    // Part of the entry refused ("5.5" shows "55"): no number, Apply refuses it.
    if (mNumberField->refusedEntry())
        mTimer->newResID = RecordNumberRange::kNoNumber;
    else
        mTimer->newResID = number == mTimer->resID ? -1 : number;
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
