/*
 * Builds the part of an input event form that its kinds have in common and moves values between
 * the controls and the event held. A user edit goes through Edit, which writes into mEvent and
 * then emits DataChanged; in the other direction CopyToFields takes or keeps an event and Populate
 * fills the controls or empties them. The handlers reach the record's members through the pointers
 * FieldsOf returns, so this code needs no knowledge of the record's type. Construction has two
 * stages: this constructor lays out the top rows, then the derived constructor adds its own rows
 * and ends with FinishForm.
 */
#include "editors/inputs/InputEventPropertiesPanel.h"

#include "common/SystemHooks.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/help/HelpRegionControl.h"
#include "editor/panels/PanelLabels.h"
#include "editors/CollapsibleNote.h"
#include "editors/PropertyForm.h"
#include "pickers/MVScriptButton.h"
#include "show/records/RecordText.h"
#include "show/records/Resource.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <limits>

namespace {

// Grid rows placed by the constructor. Rows added later start at mNextRow, which begins at 3, so
// another row here means raising that start value too.
enum FormRow { Heading = 0, Number = 1, Name = 2 };

} // namespace

// The form is not emptied here: ClearFields calls ClearOwn, which is pure virtual and has no
// override to run while the base is being constructed. FinishForm does it later. The handlers
// below may use FieldsOf because they run after construction.
InputEventPropertiesPanel::InputEventPropertiesPanel(const QString &word, const QString &topicPrefix,
                                                     int fieldLeft, int nameWidth, int height,
                                                     QWidget *parent)
    : QWidget(parent)
    , mTopicPrefix(topicPrefix)
    , mNumberField(PropertyForm::NumberField(this))
    , mEnabledCheckbox(new SuperCheckbox(QStringLiteral("Enabled"), this))
    , mNameField(new SuperTextField(this))
    , mActionButton(new MVScriptButton(this))
    , mNote(new CollapsibleNote(this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(height);
    resize(580, height);
    mNumberField->setObjectName(QStringLiteral("NumberField"));
    mNumberField->allowNumbersOnly = true;
    mNumberField->selectAllOnFocus = true;
    mNumberField->setFixedWidth(80);
    mEnabledCheckbox->setObjectName(QStringLiteral("EnabledCheckbox"));
    mNameField->setObjectName(QStringLiteral("NameField"));
    mNameField->setMaxLength(std::numeric_limits<int>::max());
    mActionButton->setObjectName(QStringLiteral("ActionButton"));
    mActionButton->showTestScript = true;
    // testScript is looked up when the test runs, so a handler may be assigned after construction.
    // Without one the answer is false; calling the empty std::function would throw.
    mActionButton->TestScript = [this](const QString &script) { return testScript && testScript(script); };
    mNote->setObjectName(QStringLiteral("Note"));
    mNote->setRecordWord(word);

    QLabel *heading = PanelLabels::Bold(QStringLiteral("Properties"), this);
    heading->setObjectName(QStringLiteral("HeadingLabel"));
    QLabel *numberLabel = Caption(QStringLiteral("Number:"), "NumberLabel", mNumberField, "number");
    QLabel *nameLabel = Caption(QStringLiteral("Name:"), "NameLabel", mNameField, "name");
    HelpRegionControl *enabledHelp = PropertyForm::HelpFor(mEnabledCheckbox, topicPrefix + QStringLiteral("enabled"), this);
    enabledHelp->setObjectName(QStringLiteral("EnabledHelpRegion"));
    enabledHelp->setHelpIcon(false);
    // Kept in a member because the action's row number is not known until the derived form has
    // added its rows.
    mActionLabel = Caption(QStringLiteral("Action:"), "ActionLabel", mActionButton, "action");

    // Captions at 36, values at fieldLeft, the Enabled box 12 past the
    // number; the note right of the number and name rows.
    mLayout = new QGridLayout(this);
    mLayout->setContentsMargins(12, 8, 12, 8);
    mLayout->setHorizontalSpacing(PropertyForm::kFieldGap);
    mLayout->setVerticalSpacing(10);
    // Columns: 0 holds captions, 1 and 2 the values, 3 the note. The heading spans 0 to 2.
    mLayout->addWidget(heading, Heading, 0, 1, 3);
    auto *number = new QHBoxLayout;
    number->setSpacing(PropertyForm::kFieldGap);
    number->addWidget(mNumberField);
    number->addWidget(mEnabledCheckbox);
    number->addStretch(1);
    mLayout->addWidget(numberLabel, Number, 0);
    mLayout->addLayout(number, Number, 1, 1, 2);
    mLayout->addWidget(nameLabel, Name, 0);
    mLayout->addWidget(mNameField, Name, 1, 1, 2);
    mLayout->addWidget(mNote, Number, 3, 2, 1, Qt::AlignTop);
    mNote->setCompanion(mNameField, nameWidth);
    // Column 0 is the field position less the left margin and the gap. With fieldLeft 124, column
    // 1 starts at 12 + (124 - 12 - gap) + gap = 124. The 12 must match the left content margin
    // above.
    mLayout->setColumnMinimumWidth(0, fieldLeft - 12 - PropertyForm::kFieldGap);
    mLayout->setColumnStretch(2, 1);

    // Checks for an event itself, although Edit does so too, because TakeNumber works on the field
    // before Edit is reached.
    connect(mNumberField, &SuperTextField::TextChanged, this, [this] {
        if (!mEvent)
            return;
        const qint64 value = PropertyForm::TakeNumber(mNumberField);
        Edit([value](Resource &event) { PropertyForm::SetPendingNumber(event, value); });
    });
    // The box shows the opposite of the stored flag: ticked means disabled is false. Here and in
    // the handlers below, the result of FieldsOf is used unchecked, since CopyToFields keeps no
    // event for which it returns nothing.
    connect(mEnabledCheckbox, &SuperCheckbox::UserChanged, this, [this] {
        Edit([this](Resource &event) { *FieldsOf(event)->disabled = !mEnabledCheckbox->selected(); });
    });
    connect(mNameField, &SuperTextField::TextChanged, this,
            [this] { Edit([this](Resource &event) { *FieldsOf(event)->name = mNameField->text(); }); });
    connect(mActionButton, &MVScriptButton::UserChanged, this,
            [this] { Edit([this](Resource &event) { *FieldsOf(event)->action = mActionButton->script(); }); });
    connect(mNote, &CollapsibleNote::NoteChanged, this,
            [this](const QString &text) { Edit([this, text](Resource &event) { *FieldsOf(event)->note = text; }); });
    // Removing the note arrives as a signal of its own and stores a null string.
    connect(mNote, &CollapsibleNote::NoteRemoved, this,
            [this] { Edit([this](Resource &event) { *FieldsOf(event)->note = QString(); }); });
    connect(mNote, &CollapsibleNote::RequestApply, this, &InputEventPropertiesPanel::RequestApply);
}

InputEventPropertiesPanel::~InputEventPropertiesPanel() = default;

// The object name must end in "Label": the last five characters are cut to name the help region,
// so "NumberLabel" gives "NumberHelpRegion". The topic is joined to the prefix, as in "midi-" +
// "number" = "midi-number".
QLabel *InputEventPropertiesPanel::Caption(const QString &text, const char *name, QWidget *buddy, const char *topic)
{
    QLabel *label = PropertyForm::Caption(text, buddy, this);
    label->setObjectName(QLatin1String(name));
    label->setContentsMargins(PropertyForm::kIndent, 0, 0, 0);
    HelpRegionControl *help = PropertyForm::HelpFor(label, mTopicPrefix + QLatin1String(topic), this);
    help->setObjectName(QLatin1String(name).chopped(5) + QStringLiteral("HelpRegion"));
    help->setHelpIcon(false);
    return label;
}

// Rows follow the order of the calls. Three rows added by a kind take 3, 4 and 5, and the action
// row from FinishForm then takes 6.
void InputEventPropertiesPanel::AddRow(QLabel *caption, QWidget *control, bool stretches)
{
    mLayout->addWidget(caption, mNextRow, 0);
    if (stretches)
        mLayout->addWidget(control, mNextRow, 1, 1, 3);
    else
        mLayout->addWidget(control, mNextRow, 1, Qt::AlignLeft);
    ++mNextRow;
}

// Must follow the creation of the kind's controls and its AddRow calls: the action goes into the
// next free row, and ClearFields reaches those controls through ClearOwn.
void InputEventPropertiesPanel::FinishForm(const QList<QWidget *> &ownControls)
{
    AddRow(mActionLabel, mActionButton, true);
    // The empty row after the action takes the spare height, so the rows above stay together at
    // the top.
    mLayout->setRowStretch(mNextRow, 1);
    QList<QWidget *> order { mNumberField, mEnabledCheckbox, mNameField };
    order << ownControls << mActionButton << mNote->button() << mNote->field();
    // setTabOrder links one pair at a time, so the chain is built from neighbours in the list.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    ClearFields();
}

// Runs write before emitting, so a listener finds the new value already in the event. The callback
// has finished when Edit returns, which lets callers capture local variables by reference.
void InputEventPropertiesPanel::Edit(const std::function<void(Resource &)> &write)
{
    if (!mEvent)
        return;
    write(*mEvent);
    emit DataChanged(mEvent, true);
}

// ---- Showing

void InputEventPropertiesPanel::ClearFields()
{
    // Empties the controls but leaves mEvent alone; record() still returns the event until
    // CopyToFields replaces it.
    for (SuperTextField *field : { mNumberField, mNameField }) {
        field->setEnabled(false);
        field->setMText(QString());
    }
    mEnabledCheckbox->setEnabled(false);
    mEnabledCheckbox->setSelected(false);
    mNote->Clear();
    ClearOwn();
    mActionButton->setEnabled(false);
    mActionButton->setScript(QString());
}

// Fills the controls from the event held. With no event, or with one whose valid flag is false
// such as a placeholder, the form is emptied and disabled instead.
void InputEventPropertiesPanel::Populate()
{
    const std::optional<Fields> fields = mEvent ? FieldsOf(*mEvent) : std::nullopt;
    // The fields are tested first: they are missing whenever mEvent is null, so valid is not read
    // through a null pointer.
    if (!fields || !mEvent->valid) {
        ClearFields();
        return;
    }
    mNumberField->setEnabled(true);
    // Shown again after an edit, a number typed as 007 stays as typed.
    PropertyForm::ShowNumber(mNumberField, *mEvent);
    mEnabledCheckbox->setEnabled(true);
    mEnabledCheckbox->setSelected(!*fields->disabled);
    mNameField->setEnabled(true);
    mNameField->setMText(*fields->name);
    mNote->ShowNote(*fields->note);
    ShowOwn(*mEvent);
    mActionButton->setEnabled(true);
    mActionButton->setScript(*fields->action);
}

// With refresh true the data argument is ignored. With false, a variant holding no record yields
// null, which drops the event held and leaves the form empty.
void InputEventPropertiesPanel::CopyToFields(const QVariant &data, bool refresh)
{
    if (!refresh) {
        const std::shared_ptr<Resource> event = data.value<ResourcePtr>();
        // A record of another kind is treated as none. The unchecked uses of FieldsOf in the
        // handlers depend on this.
        mEvent = event && FieldsOf(*event) ? event : nullptr;
        // Called for a newly taken record, not on a refresh, and before Populate shows the note.
        mNote->TakeRecord();
    }
    // True just while Populate runs, so a kind's ShowOwn can tell a repeat showing from a new
    // event.
    mRefreshing = refresh;
    Populate();
    mRefreshing = false;
}

void InputEventPropertiesPanel::CopyFromFields(const QVariant &)
{
    // Every edit is written at once.
}

void InputEventPropertiesPanel::FocusPanel()
{
    mNumberField->setFocus(Qt::OtherFocusReason);
}
