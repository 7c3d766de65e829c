#include "editors/timecode/TimecodePropertiesPanel.h"

#include "controls/SuperTextField.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/fields/TimecodeTextField.h"
#include "controls/help/HelpRegionControl.h"
#include "editor/panels/PanelLabels.h"
#include "editors/CollapsibleNote.h"
#include "editors/PropertyForm.h"
#include "editors/timecode/TimecodeNumbers.h"
#include "pickers/MVScriptButton.h"
#include "show/records/TimecodeResource.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// The name field's width beside an open note.
constexpr int kNameOpenWidth = 269;

} // namespace

TimecodePropertiesPanel::TimecodePropertiesPanel(QWidget *parent)
    : QWidget(parent)
    , mTimeField(new TimecodeTextField(this))
    , mNameField(new SuperTextField(this))
    , mActionButton(new MVScriptButton(this))
    , mNote(new CollapsibleNote(this))
{
    setObjectName(QStringLiteral("TimecodePropertiesPanel"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    resize(580, 165);
    mTimeField->setObjectName(QStringLiteral("TimeField"));
    mTimeField->setFixedWidth(88);
    mNameField->setObjectName(QStringLiteral("NameField"));
    mNameField->selectAllOnFocus = true;
    mActionButton->setObjectName(QStringLiteral("ActionButton"));
    mActionButton->showTestScript = false;
    mNote->setObjectName(QStringLiteral("Note"));
    mNote->setRecordWord(QStringLiteral("Timecode Event"));

    QLabel *title = PanelLabels::Bold(QStringLiteral("Properties"), this);
    title->setObjectName(QStringLiteral("HeadingLabel"));
    QLabel *timeLabel = PropertyForm::Caption(QStringLiteral("Timecode:"), mTimeField, this);
    timeLabel->setObjectName(QStringLiteral("TimeLabel"));
    QLabel *nameLabel = PropertyForm::Caption(QStringLiteral("Name:"), mNameField, this);
    nameLabel->setObjectName(QStringLiteral("NameLabel"));
    QLabel *actionLabel = PropertyForm::Caption(QStringLiteral("Action:"), mActionButton, this);
    actionLabel->setObjectName(QStringLiteral("ActionLabel"));
    PropertyForm::HelpFor(timeLabel, QStringLiteral("timecode-time"), this)->setObjectName(QStringLiteral("TimeHelpRegion"));
    PropertyForm::HelpFor(nameLabel, QStringLiteral("timecode-name"), this)->setObjectName(QStringLiteral("NameHelpRegion"));
    PropertyForm::HelpFor(actionLabel, QStringLiteral("timecode-action"), this)
        ->setObjectName(QStringLiteral("ActionHelpRegion"));

    // Design: captions at 36, fields at 124, rows 32 apart from 40; the note
    // right of the timecode and name rows, the name field giving way while it is open.
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(10);
    layout->addWidget(title, 0, 0, 1, 3);
    layout->addWidget(timeLabel, 1, 0);
    layout->addWidget(mTimeField, 1, 1, Qt::AlignLeft);
    layout->addWidget(nameLabel, 2, 0);
    layout->addWidget(mNameField, 2, 1, 1, 2);
    layout->addWidget(mNote, 1, 3, 2, 1, Qt::AlignTop);
    mNote->setCompanion(mNameField, kNameOpenWidth);
    layout->addWidget(actionLabel, 3, 0);
    layout->addWidget(mActionButton, 3, 1, 1, 3);
    layout->setColumnMinimumWidth(0, 124 - 12 - 8);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(4, 1);
    for (QLabel *label : { timeLabel, nameLabel, actionLabel })
        label->setContentsMargins(PropertyForm::kIndent, 0, 0, 0);
    setTabOrder(mTimeField, mNameField);
    setTabOrder(mNameField, mNote->field());

    connect(mTimeField, &TimecodeTextField::UserChanged, this, &TimecodePropertiesPanel::TimeField_UserChanged);
    connect(mNameField, &SuperTextField::TextChanged, this, &TimecodePropertiesPanel::NameField_TextChanged);
    connect(mActionButton, &MVScriptButton::UserChanged, this, &TimecodePropertiesPanel::ActionButton_UserChanged);
    connect(mNote, &CollapsibleNote::NoteChanged, this, &TimecodePropertiesPanel::Note_Changed);
    connect(mNote, &CollapsibleNote::NoteRemoved, this, [this] { Note_Changed(QString()); });
    connect(mNote, &CollapsibleNote::RequestApply, this, &TimecodePropertiesPanel::RequestApply);
    ClearFields();
}

TimecodePropertiesPanel::~TimecodePropertiesPanel() = default;

void TimecodePropertiesPanel::ClearFields()
{
    mTimeField->setEnabled(false);
    mTimeField->setText(QString());
    mNameField->setEnabled(false);
    mNameField->setMText(QString());
    mNote->Clear();
    mActionButton->setEnabled(false);
    mActionButton->setScript(QString());
}

void TimecodePropertiesPanel::CopyFromFields(const QVariant &)
{
    // Every edit is in the event already.
}

void TimecodePropertiesPanel::CopyToFields(const QVariant &data, bool refresh)
{
    if (!refresh) {
        mEvent = std::dynamic_pointer_cast<TimecodeResource>(data.value<ResourcePtr>());
        mNote->TakeRecord();
    }
    PopulateUIWithData(mEvent);
}

void TimecodePropertiesPanel::FocusPanel()
{
    mTimeField->setFocus(Qt::OtherFocusReason);
}

void TimecodePropertiesPanel::PopulateUIWithData(const std::shared_ptr<TimecodeResource> &event)
{
    if (!event || !event->valid) {
        ClearFields();
        return;
    }
    mTimeField->setEnabled(true);
    mTimeField->setTimecode(TimecodeNumbers::ResIDToTimecode(event->newResID >= 0 ? event->newResID : event->resID));
    mNameField->setEnabled(true);
    mNameField->setMText(event->name);
    mNote->ShowNote(event->note);
    mActionButton->setEnabled(true);
    mActionButton->setScript(event->action);
}

bool TimecodePropertiesPanel::Editable() const
{
    return mEvent != nullptr;
}

void TimecodePropertiesPanel::TimeField_UserChanged()
{
    if (!Editable())
        return;
    const qint64 number = TimecodeNumbers::TimecodeToResID(mTimeField->timecode());
    mEvent->newResID = number == mEvent->resID ? -1 : number;
    emit DataChanged(mEvent, true);
}

void TimecodePropertiesPanel::NameField_TextChanged()
{
    if (!Editable())
        return;
    mEvent->name = mNameField->text();
    emit DataChanged(mEvent, true);
}

void TimecodePropertiesPanel::ActionButton_UserChanged()
{
    if (!Editable())
        return;
    mEvent->action = mActionButton->script();
    emit DataChanged(mEvent, true);
}

void TimecodePropertiesPanel::Note_Changed(const QString &text)
{
    if (!Editable())
        return;
    mEvent->note = text;
    emit DataChanged(mEvent, true);
}
