/*
 * Shows one trigger in a form and writes each user edit straight back into it. CopyToFields takes
 * the trigger, PopulateUIWithData fills the fields common to all types, and ShowMode picks and
 * fills the controls of the trigger's type. In the other direction the widgets' change signals go
 * through Edit, which writes the shared record and then raises DataChanged. For a range trigger
 * the panel also measures its rule rows and resizes itself, and the host follows through
 * SizeChanged.
 */
#include "editors/dmxtriggers/DMXTriggersPropertiesPanel.h"

#include "common/SystemHooks.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/display/SuperSeparator.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/help/HelpRegionControl.h"
#include "editor/panels/PanelLabels.h"
#include "editors/CollapsibleNote.h"
#include "editors/PropertyForm.h"
#include "editors/RuleRowList.h"
#include "pickers/MVScriptButton.h"
#include "rules/view/MVRuleView.h"
#include "show/records/DMXTrigResource.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <limits>
#include <optional>

// The empty places are meant to be filled in the rule row: no value follows the first character
// 31, and no action follows "T:".
const QString DMXTriggersPropertiesPanel::kNewRule =
    QStringLiteral("W:114") + QChar(31) + QChar(29) + QChar(29) + QStringLiteral("T:");

namespace {

// A help region is attached only when a topic is given, and then without its icon.
QLabel *FieldLabel(const QString &text, const char *name, QWidget *buddy, QWidget *parent, const char *topic = nullptr)
{
    QLabel *label = PropertyForm::Caption(text, buddy, parent);
    label->setObjectName(QLatin1String(name));
    if (topic) {
        HelpRegionControl *help = PropertyForm::HelpFor(label, QLatin1String(topic), parent);
        help->setHelpIcon(false);
    }
    return label;
}

// The limits are in the numbers the user sees, not in those the record holds: a field for channels
// runs from 1, while the record counts from 0.
SuperTextField *NumberEntry(const char *name, qint64 low, qint64 high, bool pinWhileTyping, int width,
                            QWidget *parent)
{
    auto *field = new SuperTextField(parent);
    field->setObjectName(QLatin1String(name));
    field->allowNumbersOnly = true;
    field->selectAllOnFocus = true;
    field->pinMin = low;
    field->pinMax = high;
    field->pinDuringEntry = pinWhileTyping;
    field->setFixedWidth(width);
    return field;
}

} // namespace

DMXTriggersPropertiesPanel::DMXTriggersPropertiesPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DMXTriggersPropertiesPanel"));
    resize(580, 404);
    // The form has to exist before ClearFields, which sets its widgets to the state without a
    // trigger.
    BuildForm();
    ClearFields();
}

DMXTriggersPropertiesPanel::~DMXTriggersPropertiesPanel() = default;

void DMXTriggersPropertiesPanel::BuildForm()
{
    mNumberField = PropertyForm::NumberField(this);
    mNumberField->setObjectName(QStringLiteral("NumberField"));
    mNumberField->allowNumbersOnly = true;
    mNumberField->selectAllOnFocus = true;
    mNumberField->setFixedWidth(80);
    mNameField = new SuperTextField(this);
    mNameField->setObjectName(QStringLiteral("NameField"));
    mNameField->setMaxLength(std::numeric_limits<int>::max());
    mNote = new CollapsibleNote(this);
    mNote->setObjectName(QStringLiteral("Note"));
    mNote->setRecordWord(QStringLiteral("DMX Trigger"));
    // 1 to 16384 on screen is 0 to 16383 in the record.
    mChannelField = NumberEntry("ChannelField", 1, 16384, true, 80, this);
    mModeMenu = new SuperPopupMenu(this);
    mModeMenu->setObjectName(QStringLiteral("ModeMenu"));
    // The record's mode is written from itemIndex() and shown with setItemIndex(), so the order
    // and numbers here must match the modes of DMXTrigResource.
    const QString modes = QStringLiteral("0|Enter/Exit Range\r1|Submaster Control\r2|Act on Change");
    mModeMenu->setItemList(modes);
    mModeMenu->BuildMenu(modes);
    mModeMenu->setFixedWidth(200);
    mRangeLowField = NumberEntry("RangeLowField", 0, 255, true, 56, this);
    mRangeHighField = NumberEntry("RangeHighField", 0, 255, true, 56, this);
    mSubmasterField = NumberEntry("SubmasterField", 1, 32, true, 56, this);
    mInvert = new SuperCheckbox(QStringLiteral("Invert Submaster Level"), this);
    mInvert->setObjectName(QStringLiteral("SubmasterInvertCheckbox"));
    mActionButton = new MVScriptButton(this);
    mActionButton->setObjectName(QStringLiteral("ActionButton"));
    mActionButton->showTestScript = false;
    mActionButton->setScript(QStringLiteral("Channel 1 > 512 @ FL; Button 1 On"));
    // Not pinned while typing, unlike the other numbers: with a minimum of 25, the first digit of
    // 100 would otherwise be raised before the rest could be typed.
    mDelayField = NumberEntry("DelayField", 25, 65535, false, 80, this);
    mRules = new RuleRowList(this);
    mRules->setObjectName(QStringLiteral("Rules"));
    mRules->setRecordWord(QStringLiteral("DMX Trigger"));
    mRules->setNewRule(kNewRule);
    mRules->setCueIdiom(false);
    // testScript is read when a test is asked for, not copied now: the host sets it only after
    // this constructor has finished.
    mRules->handlers.TestScript = [this](const QString &script) { return testScript && testScript(script); };

    QLabel *properties = PanelLabels::Bold(QStringLiteral("Properties"), this);
    properties->setObjectName(QStringLiteral("HeadingLabel1"));
    QLabel *trigger = PanelLabels::Bold(QStringLiteral("Trigger"), this);
    trigger->setObjectName(QStringLiteral("HeadingLabel2"));
    auto *separator = new SuperSeparator(this);
    separator->setObjectName(QStringLiteral("Separator1"));
    separator->setFixedHeight(2);
    QLabel *numberLabel = FieldLabel(QStringLiteral("Number:"), "NumberLabel", mNumberField, this, "dmx-trigger-number");
    QLabel *nameLabel = FieldLabel(QStringLiteral("Name:"), "NameLabel", mNameField, this, "dmx-trigger-name");
    QLabel *channelLabel =
        FieldLabel(QStringLiteral("Channel:"), "ChannelLabel", mChannelField, this, "dmx-trigger-channel");
    QLabel *modeLabel = FieldLabel(QStringLiteral("Type:"), "ModeLabel", mModeMenu, this, "dmx-trigger-type");
    QLabel *rangeLabel = FieldLabel(QStringLiteral("Range:"), "RangeLabel", mRangeLowField, this);
    auto *thru = new QLabel(QStringLiteral("thru"), this);
    thru->setObjectName(QStringLiteral("RangeThruLabel"));
    thru->setBuddy(mRangeHighField);
    QLabel *rulesLabel = FieldLabel(QStringLiteral("Rules:"), "RulesLabel", mRules, this);
    QLabel *submasterLabel = FieldLabel(QStringLiteral("Submaster:"), "SubmasterLabel", mSubmasterField, this);
    QLabel *actionLabel = FieldLabel(QStringLiteral("Action:"), "ActionLabel", mActionButton, this);
    QLabel *delayLabel = FieldLabel(QStringLiteral("Delay:"), "DelayLabel", mDelayField, this);
    auto *milliseconds = new QLabel(QStringLiteral("milliseconds"), this);
    milliseconds->setObjectName(QStringLiteral("DelayLabel2"));

    // Labels at 36, values at 124, headings at 12.
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(12, 8, 12, 12);
    layout->setHorizontalSpacing(PropertyForm::kFieldGap);
    layout->setVerticalSpacing(10);
    layout->addWidget(properties, 0, 0, 1, 3);
    layout->addWidget(numberLabel, 1, 0);
    layout->addWidget(mNumberField, 1, 1, Qt::AlignLeft);
    layout->addWidget(nameLabel, 2, 0);
    layout->addWidget(mNameField, 2, 1, 1, 2);
    layout->addWidget(mNote, 1, 3, 2, 1, Qt::AlignTop);
    mNote->setCompanion(mNameField, 269);
    // The line stands 14 below the name row, the heading 14 below the line.
    auto *line = new QVBoxLayout;
    line->setContentsMargins(0, 4, 0, 2);
    line->addWidget(separator);
    layout->addLayout(line, 3, 0, 1, 4);
    layout->addWidget(trigger, 4, 0, 1, 3);
    layout->addWidget(channelLabel, 5, 0);
    layout->addWidget(mChannelField, 5, 1, Qt::AlignLeft);
    layout->addWidget(modeLabel, 6, 0);
    layout->addWidget(mModeMenu, 6, 1, 1, 2, Qt::AlignLeft);
    // The three types share the next two rows; only one type shows.
    auto *range = new QHBoxLayout;
    range->setSpacing(8);
    range->addWidget(mRangeLowField);
    range->addWidget(thru);
    range->addWidget(mRangeHighField);
    range->addStretch(1);
    auto *delay = new QHBoxLayout;
    delay->setSpacing(8);
    delay->addWidget(mDelayField);
    delay->addWidget(milliseconds);
    delay->addStretch(1);
    // One box a cell, so that the grid spaces the rows by the type shown: it
    // reads only the last item of a cell, which may be a hidden one.
    const auto cell = [layout](int row, int column, int columns) {
        auto *box = new QVBoxLayout;
        box->setSpacing(0);
        layout->addLayout(box, row, column, 1, columns);
        return box;
    };
    // Row 7 holds the range, the submaster or the action; row 8 holds the rules, the invert box or
    // the delay.
    QVBoxLayout *typeCaption = cell(7, 0, 1);
    QVBoxLayout *typeValue = cell(7, 1, 3);
    QVBoxLayout *moreCaption = cell(8, 0, 1);
    QVBoxLayout *moreValue = cell(8, 1, 3);
    for (QLabel *label : { rangeLabel, submasterLabel, actionLabel, delayLabel })
        label->setMinimumHeight(22);
    typeCaption->addWidget(rangeLabel);
    typeCaption->addWidget(submasterLabel);
    typeCaption->addWidget(actionLabel);
    typeValue->addLayout(range);
    typeValue->addWidget(mSubmasterField, 0, Qt::AlignLeft);
    typeValue->addWidget(mActionButton);
    moreCaption->addWidget(rulesLabel);
    moreCaption->addWidget(delayLabel);
    moreValue->addWidget(mRules);
    moreValue->addWidget(mInvert);
    moreValue->addLayout(delay);
    // The stretch at the end takes up spare height, so the widgets shown stay at the top of their
    // cell.
    for (QVBoxLayout *box : { typeCaption, typeValue, moreCaption, moreValue })
        box->addStretch(1);
    // The left margin of 12, this width and one gap add up to 124, where the values start.
    layout->setColumnMinimumWidth(0, 124 - 12 - PropertyForm::kFieldGap);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(9, 1);
    // Rows 32 apart from 40, as the form has them: the rule rows start at 250
    // whatever the headings' font gives.
    for (int row : { 0, 1, 2, 4, 5, 6, 7 })
        layout->setRowMinimumHeight(row, 22);
    // The separator's row: 4 above it, its own height of 2 and 2 below make 8.
    layout->setRowMinimumHeight(3, 8);
    for (QLabel *label : { numberLabel, nameLabel, channelLabel, modeLabel, rangeLabel, rulesLabel, submasterLabel,
                           actionLabel, delayLabel })
        label->setContentsMargins(PropertyForm::kIndent, 0, 0, 0);
    // ShowMode shows and hides by these lists. They name single widgets because a layout can't be
    // hidden itself, and a control left out of them would stay visible for every type.
    mRangeControls = { rangeLabel, mRangeLowField, thru, mRangeHighField, rulesLabel, mRules };
    mSubmasterControls = { submasterLabel, mSubmasterField, mInvert };
    mActionControls = { actionLabel, mActionButton, delayLabel, mDelayField, milliseconds };
    // One chain serves all three types, because Qt passes over hidden widgets when tabbing.
    setTabOrder(mNumberField, mNameField);
    setTabOrder(mNameField, mChannelField);
    setTabOrder(mChannelField, mModeMenu);
    setTabOrder(mModeMenu, mRangeLowField);
    setTabOrder(mRangeLowField, mRangeHighField);
    setTabOrder(mRangeHighField, mSubmasterField);
    setTabOrder(mSubmasterField, mInvert);
    setTabOrder(mInvert, mDelayField);
    setTabOrder(mDelayField, mNote->field());

    connect(mNameField, &SuperTextField::TextChanged, this,
            [this] { Edit([this](DMXTrigResource &t) { t.name = mNameField->text(); }); });
    // The trigger is checked before TakeNumber, so that the field is left alone without one. The
    // number goes in as a pending one and resID is not assigned here.
    connect(mNumberField, &SuperTextField::TextChanged, this, [this] {
        if (!mDMXTrig)
            return;
        const qint64 value = PropertyForm::TakeNumber(mNumberField);
        Edit([value](DMXTrigResource &t) { PropertyForm::SetPendingNumber(t, value); });
    });
    // Typing 510 stores 509; PopulateUIWithData adds the 1 again.
    connect(mChannelField, &SuperTextField::TextChanged, this,
            [this] { Edit([this](DMXTrigResource &t) { t.channel = mChannelField->numericValue() - 1; }); });
    // Doesn't use Edit, because the new type's controls have to be shown between the write and the
    // signal. Only the mode changes: going from a range to a submaster and back finds the range
    // and its rules as they were.
    connect(mModeMenu, &SuperPopupMenu::UserChanged, this, [this] {
        if (!mDMXTrig)
            return;
        mDMXTrig->mode = mModeMenu->itemIndex();
        ShowMode(mDMXTrig);
        emit DataChanged(mDMXTrig, true);
    });
    connect(mRangeLowField, &SuperTextField::TextChanged, this,
            [this] { Edit([this](DMXTrigResource &t) { t.rangeLow = mRangeLowField->numericValue(); }); });
    connect(mRangeHighField, &SuperTextField::TextChanged, this,
            [this] { Edit([this](DMXTrigResource &t) { t.rangeHigh = mRangeHighField->numericValue(); }); });
    // Submaster 1 to 32 on screen is 0 to 31 in the record.
    connect(mSubmasterField, &SuperTextField::TextChanged, this,
            [this] { Edit([this](DMXTrigResource &t) { t.playback = mSubmasterField->numericValue() - 1; }); });
    connect(mInvert, &SuperCheckbox::UserChanged, this,
            [this] { Edit([this](DMXTrigResource &t) { t.invert = mInvert->selected(); }); });
    // Kept as typed; the record takes the value within 25 to 65535.
    connect(mDelayField, &SuperTextField::TextChanged, this,
            [this] { Edit([this](DMXTrigResource &t) { t.delay = mDelayField->numericValue(); }); });
    connect(mActionButton, &MVScriptButton::UserChanged, this,
            [this] { Edit([this](DMXTrigResource &t) { t.action = mActionButton->script(); }); });
    // The rule list decides whether its edit asks for a refresh; the other edits here ask for one
    // each time.
    connect(mRules, &RuleRowList::UserChanged, this, [this](bool refresh) {
        Edit([this](DMXTrigResource &t) { t.rules = mRules->rules(); }, refresh);
    });
    // A rule added, deleted or grown places the rows again, as showing does.
    connect(mRules, &RuleRowList::SizeChanged, this, [this] {
        if (mDMXTrig && mDMXTrig->mode == DMXTrigResource::EnterExitRange)
            SetRangeHeight();
    });
    connect(mNote, &CollapsibleNote::NoteChanged, this,
            [this](const QString &text) { Edit([text](DMXTrigResource &t) { t.note = text; }); });
    connect(mNote, &CollapsibleNote::NoteRemoved, this,
            [this] { Edit([](DMXTrigResource &t) { t.note = QString(); }); });
    connect(mNote, &CollapsibleNote::RequestApply, this, &DMXTriggersPropertiesPanel::RequestApply);
}

// The write comes before the signal: receivers are handed the same shared trigger, not a copy, and
// read the new value from it.
void DMXTriggersPropertiesPanel::Edit(const std::function<void(DMXTrigResource &)> &write, bool refresh)
{
    if (!mDMXTrig)
        return;
    write(*mDMXTrig);
    emit DataChanged(mDMXTrig, refresh);
}

// Outside a refresh the text is replaced even when the numbers agree. If 10 was typed as the delay
// of one trigger, the field reads as 25; showing another trigger whose delay is 25 must still
// replace that 10.
void DMXTriggersPropertiesPanel::ShowValue(SuperTextField *field, qint64 value, const QString &text)
{
    // Shown again after an edit: a field that reads as the value keeps what
    // was typed (a delay typed as 10 stays 10 while 25 is stored).
    if (mRefreshing && field->numericValue() == value)
        return;
    field->setMText(text);
    // A refused key goes back to the value shown.
    field->StoreTextChanges();
}

// Rows are counted from 1. With the rows' top at 250 and two rows 60 high the result is 250 + 72 +
// 72 = 394, the gap after the last row included.
int DMXTriggersPropertiesPanel::LayoutControlsAndReturnHeight()
{
    layout()->activate();
    int y = mRules->mapTo(this, QPoint()).y();
    // A row is as high as its rule view (or its line for a rule that does not
    // read), read from its layout: a row just made is not placed yet.
    for (int k = 1; k <= mRules->count(); ++k)
        y += mRules->view(k)->parentWidget()->sizeHint().height() + 12;
    return y;
}

void DMXTriggersPropertiesPanel::SetRangeHeight()
{
    // Rows just made or hidden ask for their places by posted requests: those
    // are taken first, or the form's least height would still count them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Placed anew before measuring, since the button's position is read from the layout's last
    // result.
    layout()->activate();
    const QWidget *first = mRules->addFirstButton();
    // isVisibleTo asks whether the button would show once the panel does, so the height also comes
    // out right while the window or the page is still hidden.
    const int wanted = first->isVisibleTo(this) ? first->mapTo(this, QPoint()).y() + first->height() + 12
                                               : LayoutControlsAndReturnHeight() + 12;
    // Only the height changes. The resize has to come before the signal, because the host reads
    // height() when it gets it.
    resize(width(), wanted);
    emit SizeChanged();
}

// ---- Showing

void DMXTriggersPropertiesPanel::ClearFields()
{
    // Only the fields common to all types are disabled; those of a single type are hidden by
    // ShowMode(nullptr) below. The trigger held is not dropped here: CopyToFields alone replaces
    // it.
    for (SuperTextField *field : { mNumberField, mNameField, mChannelField }) {
        field->setEnabled(false);
        field->setMText(QString());
    }
    mModeMenu->setEnabled(false);
    mModeMenu->ClearSelection();
    mNote->Clear();
    mRules->Clear();
    ShowMode(nullptr);
}

void DMXTriggersPropertiesPanel::ShowMode(const std::shared_ptr<DMXTrigResource> &trigger)
{
    // -1 equals none of the three types, so without a trigger all the type's controls are hidden.
    // A stored mode that is not known hides them too.
    const qint64 mode = trigger ? trigger->mode : -1;
    for (QWidget *control : mRangeControls)
        control->setVisible(mode == DMXTrigResource::EnterExitRange);
    for (QWidget *control : mSubmasterControls)
        control->setVisible(mode == DMXTrigResource::SubmasterControl);
    for (QWidget *control : mActionControls)
        control->setVisible(mode == DMXTrigResource::ActOnChange);
    // Only a range trigger sets the height; every other type, and no
    // trigger, keeps the one the panel had.
    if (!trigger)
        return;
    // Only the type shown gets its values. Hidden fields may still hold those of an earlier
    // trigger, and are filled when their type is chosen.
    switch (mode) {
    case DMXTrigResource::EnterExitRange:
        ShowValue(mRangeLowField, trigger->rangeLow, QString::number(trigger->rangeLow));
        ShowValue(mRangeHighField, trigger->rangeHigh, QString::number(trigger->rangeHigh));
        mRules->ShowRules(trigger->rules);
        break;
    case DMXTrigResource::SubmasterControl:
        // A stored submaster past 1 to 32 shows nothing and stays in the
        // record until the user types one: showing changes no record.
        if (trigger->playback >= 0 && trigger->playback <= 31)
            ShowValue(mSubmasterField, trigger->playback + 1, QString::number(trigger->playback + 1));
        else
            mSubmasterField->setMText(QString());
        // Set from the record without an edit: the connection listens to UserChanged only.
        mInvert->setSelected(trigger->invert);
        break;
    case DMXTrigResource::ActOnChange:
        mActionButton->setScript(trigger->action);
        ShowValue(mDelayField, trigger->delay, QString::number(trigger->delay));
        break;
    default:
        break;
    }
    // Comes last, because the height is measured from the rows just shown and from which controls
    // are visible.
    if (mode == DMXTrigResource::EnterExitRange)
        SetRangeHeight();
}

void DMXTriggersPropertiesPanel::PopulateUIWithData(const std::shared_ptr<DMXTrigResource> &trigger)
{
    // Covers a placeholder that has not been read as well as no trigger at all; both leave the
    // fields blank and disabled.
    if (!trigger || !trigger->valid) {
        ClearFields();
        return;
    }
    mNumberField->setEnabled(true);
    PropertyForm::ShowNumber(mNumberField, *trigger);
    mNameField->setEnabled(true);
    mNameField->setMText(trigger->name);
    mNote->ShowNote(trigger->note);
    mChannelField->setEnabled(true);
    // Goes through ShowValue, so that a refresh after typing in this field doesn't rewrite text
    // that already reads as the stored channel.
    ShowValue(mChannelField, trigger->channel + 1, QString::number(trigger->channel + 1));
    mModeMenu->setEnabled(true);
    // Setting the index doesn't run the handler for a user's choice, so ShowMode has to be called
    // here.
    mModeMenu->setItemIndex(trigger->mode);
    ShowMode(trigger);
}

// With refresh the data is ignored and the trigger already held is shown again. Without it the
// data's trigger is taken, and later edits go into that one.
void DMXTriggersPropertiesPanel::CopyToFields(const QVariant &data, bool refresh)
{
    if (!refresh) {
        // Data that holds no record, or one of another type, gives null, and the form is then
        // cleared.
        mDMXTrig = std::dynamic_pointer_cast<DMXTrigResource>(data.value<ResourcePtr>());
        mNote->TakeRecord();
        mRules->TakeRecord();
    }
    // Set only while the fields are filled. Left on, it would make ShowValue keep old text when
    // the user later picks another type and ShowMode fills that type's fields.
    mRefreshing = refresh;
    PopulateUIWithData(mDMXTrig);
    mRefreshing = false;
}

void DMXTriggersPropertiesPanel::CopyFromFields(const QVariant &)
{
    // Every edit is written at once.
}

void DMXTriggersPropertiesPanel::FocusPanel()
{
    // The first field in the tab order. Qt gives a disabled widget no focus, so this has no effect
    // while the form is cleared.
    mNumberField->setFocus(Qt::OtherFocusReason);
}
