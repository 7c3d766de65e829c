/*
 * Shows one record in a form and writes what the user changes straight back into that shared
 * record. CopyToFields keeps the record in mCue and PopulateUIWithData fills the controls from it.
 * From there the controls' signals lead to handlers that change mCue and finish in
 * RaiseDataChanged. Since the host may answer by showing the record again, a text that was refused
 * has to outlive a refresh: the fade text waits in mEditedFadeTimes, the follow and link texts in
 * their own fields. Handlers return at once while mCue is null.
 */
#include "editors/cueprops/CuePropertiesPanel.h"

#include "common/Exception.h"
#include "common/SystemHooks.h"
#include "common/text/StringConversions.h"
#include "controls/MenuLabel.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/help/HelpRegionControl.h"
#include "editor/panels/PanelLabels.h"
#include "editors/CollapsibleNote.h"
#include "editors/PropertyForm.h"
#include "editors/RecordNumberRange.h"
#include "editors/WindowRuleNames.h"
#include "editors/cueprops/CueFieldTexts.h"
#include "pickers/dates/MVFadeWindow.h"
#include "show/records/CueResource.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using namespace PropertyForm;

constexpr int kShortField = 80;
constexpr int kNameOpenWidth = 269;

// A row of the form: a caption of the help regions' width, then its controls.
QHBoxLayout *FormRow(QLabel *label)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(kIndent, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(label);
    row->addSpacing(kFieldGap);
    return row;
}

SuperTextField *NumberEntry(QWidget *parent)
{
    auto *field = new SuperTextField(parent);
    field->allowNumbersOnly = true;
    field->allowDecimals = true;
    field->selectAllOnFocus = true;
    field->setFixedWidth(kShortField);
    return field;
}

// The number a cue's (in hundredths) or a preset's Number: names: none for
// an empty text, one with more than a cue's two decimals ("5.555"), or one
// past what a number holds.
qint64 NumberOfText(bool cueIdiom, const QString &text)
{
    // Presets are numbered in whole steps, so the text is read as it stands; a text that does not
    // parse turns into kNoNumber.
    if (!cueIdiom)
        return PropertyForm::NumberFromText(text).value_or(RecordNumberRange::kNoNumber);
    // A cue text is split at the first point and read as two whole numbers, which avoids rounding
    // through floating point. "12.5" gives 12 and "5", and ends as 12 * 100 + 50 = 1250.
    const qsizetype point = text.indexOf(u'.');
    const QString whole = point < 0 ? text : text.left(point);
    const QString decimals = point < 0 ? QString() : text.mid(point + 1);
    // A lone "." leaves both halves empty and names nothing, while ".5" and "5." each keep one
    // half and are read as 50 and 500.
    if (decimals.size() > 2 || (whole.isEmpty() && decimals.isEmpty()))
        return RecordNumberRange::kNoNumber;
    const std::optional<qint64> units = whole.isEmpty() ? 0 : PropertyForm::NumberFromText(whole);
    // Padding on the right makes "5" mean 50 hundredths; without it "3.5" and "3.05" would both
    // become 305. An empty half is padded to "00".
    const std::optional<qint64> hundredths = PropertyForm::NumberFromText(decimals.leftJustified(2, u'0'));
    // The limit is divided instead of the units being multiplied, so the test itself cannot
    // overflow. What passes it gives a result of at most kNoNumber - 1, so a real number is never
    // mistaken for the marker.
    if (!units || !hundredths || *units == RecordNumberRange::kNoNumber
        || *units > (RecordNumberRange::kNoNumber - 1 - *hundredths) / 100)
        return RecordNumberRange::kNoNumber;
    return *units * 100 + *hundredths;
}

} // namespace

// mNames is built from mEditorWindow, so it relies on that member being declared before it in the
// class.
CuePropertiesPanel::CuePropertiesPanel(bool cueIdiom, QObject *editorWindow, QWidget *parent)
    : QWidget(parent)
    , mCueIdiom(cueIdiom)
    , mEditorWindow(editorWindow)
    , mNames(std::make_shared<WindowRuleNames>(mEditorWindow))
{
    resize(580, 311);
    // Has to come before the lines below: mRuleRows and mFollowLinkGroup are null until the form
    // is built.
    BuildForm();
    mRuleRows->setRecordWord(cueIdiom ? QStringLiteral("cue") : QStringLiteral("preset"));
    mRuleRows->setCueIdiom(cueIdiom);
    // Presets have no follow or link.
    if (!cueIdiom)
        mFollowLinkGroup->Collapse(true);
}

CuePropertiesPanel::~CuePropertiesPanel() = default;

// Runs once, from the constructor. The controls are made first, then laid out, then chained for
// Tab, and connected last; the later steps use the pointers set by the earlier ones.
void CuePropertiesPanel::BuildForm()
{
    setFocusPolicy(Qt::NoFocus);
    mPropertiesLabel = PanelLabels::Bold(QStringLiteral("Properties"), this);

    mNumberField = PropertyForm::NumberField(this, true);
    mNumberField->setFixedWidth(kShortField);
    mNumberLabel = Caption(QStringLiteral("Number:"), mNumberField, this);
    mNumberHelp = HelpFor(mNumberLabel, QStringLiteral("cue-number"), this);

    mNameField = new SuperTextField(this);
    mNameField->selectAllOnFocus = true;
    mNameLabel = Caption(QStringLiteral("Name:"), mNameField, this);
    mNameHelp = HelpFor(mNameLabel, QStringLiteral("cue-name"), this);

    mNote = new CollapsibleNote(this);
    mNote->setCompanion(mNameField, kNameOpenWidth);

    mFadeField = new SuperTextField(this);
    mFadeField->selectAllOnFocus = true;
    mFadeField->setFixedWidth(kShortField);
    mFadeLabel = Caption(QStringLiteral("Fade:"), mFadeField, this);
    mFadeHelp = HelpFor(mFadeLabel, QStringLiteral("cue-fade"), this);
    mFadeMoreButton = PropertyForm::SpriteButton(QStringLiteral("More_Sprite"), this);
    mFadeMoreButton->setAccessibleName(QStringLiteral("Fade times"));
    mFadeMoreButton->setToolTip(QStringLiteral("Edit the fade times"));
    mModePopupMenu = new SuperPopupMenu(this);
    // Entries are split by carriage returns, each a number, a bar and a caption, and the numbers
    // do not follow the menu's order. The record's streamMode is shown and stored through this
    // menu's itemIndex, so a change to the list can change what a stored mode means.
    mModePopupMenu->setItemList(QStringLiteral("2|None\r1|Loop\r0|Follow\r3|Release"));
    mModePopupMenu->BuildMenu(mModePopupMenu->itemList());
    mModePopupMenu->setFixedWidth(150);
    MenuLabel::Name(mModePopupMenu, QStringLiteral("End of stream action"));
    // Hidden until PopulateUIWithData meets a stream cue; it shares its row with the fade
    // controls.
    mModePopupMenu->setVisible(false);

    // Parent of both the follow and the link controls, so that the constructor can fold them away
    // together for presets.
    mFollowLinkGroup = new CollapseGroup(this);
    mFollowField = NumberEntry(mFollowLinkGroup);
    // The follow time ends in a float (see FollowField_TextChanged), while the link is stored as a
    // whole number and goes without this setting.
    mFollowField->finiteSingle = true;
    mFollowLabel = Caption(QStringLiteral("Follow:"), mFollowField, mFollowLinkGroup);
    mFollowHelp = HelpFor(mFollowLabel, QStringLiteral("cue-follow"), mFollowLinkGroup);
    mLinkField = NumberEntry(mFollowLinkGroup);
    mLinkLabel = Caption(QStringLiteral("Link:"), mLinkField, mFollowLinkGroup);
    mLinkHelp = HelpFor(mLinkLabel, QStringLiteral("cue-link"), mFollowLinkGroup);

    mRulesLabel = PanelLabels::Bold(QStringLiteral("Rules"), this);
    mRuleRows = new RuleRowList(this);
    // The layout around the rows adds a left margin of 8, so the two together put the rows at
    // kIndent, in line with the captions above.
    mRuleRows->setContentsMargins(kIndent - 8, 0, 0, 0);
    mRuleRows->setNameSource(mNames);
    // WHENEVER this cue (113) is executed (0), with one empty action.
    mRuleRows->setNewRule(QStringLiteral("W:113") + QChar(31) + u'0' + QChar(29) + QChar(29) + QStringLiteral("T:"));
    // Goes through the panel's virtual TestScript instead of calling handlers directly, so an
    // override in a subclass is asked too.
    mRuleRows->handlers.TestScript = [this](const QString &script) { return TestScript(script); };

    // ---- layout
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(12, 8, 12, 24);
    main->setSpacing(0);
    main->addWidget(mPropertiesLabel);
    main->addSpacing(12);

    auto *numberRow = FormRow(mNumberLabel);
    numberRow->addWidget(mNumberField);
    numberRow->addStretch(1);
    auto *nameRow = FormRow(mNameLabel);
    nameRow->addWidget(mNameField, 1);
    auto *topRows = new QVBoxLayout;
    topRows->setSpacing(10);
    topRows->addLayout(numberRow);
    topRows->addLayout(nameRow);
    auto *top = new QHBoxLayout;
    top->setSpacing(kFieldGap);
    top->addLayout(topRows, 1);
    top->addWidget(mNote, 0, Qt::AlignTop);
    main->addLayout(top);
    main->addSpacing(10);

    // Holds the fade field with its button and also the stream menu; PopulateUIWithData shows
    // either the first two or the menu.
    auto *fadeRow = FormRow(mFadeLabel);
    fadeRow->addWidget(mFadeField);
    fadeRow->addSpacing(4);
    fadeRow->addWidget(mFadeMoreButton, 0, Qt::AlignVCenter);
    fadeRow->addWidget(mModePopupMenu);
    fadeRow->addStretch(1);
    main->addLayout(fadeRow);

    auto *band = new QVBoxLayout(mFollowLinkGroup);
    // The gap of 10 above Follow: is a margin inside the group, not spacing in the main layout, so
    // it belongs to what collapses.
    band->setContentsMargins(0, 10, 0, 0);
    band->setSpacing(10);
    auto *followRow = FormRow(mFollowLabel);
    followRow->addWidget(mFollowField);
    followRow->addStretch(1);
    auto *linkRow = FormRow(mLinkLabel);
    linkRow->addWidget(mLinkField);
    linkRow->addStretch(1);
    band->addLayout(followRow);
    band->addLayout(linkRow);
    main->addWidget(mFollowLinkGroup);
    main->addSpacing(8);

    auto *rules = new QVBoxLayout;
    rules->setContentsMargins(8, 0, 8, 0);
    rules->setSpacing(0);
    rules->addWidget(mRulesLabel);
    rules->addSpacing(12);
    rules->addWidget(mRuleRows);
    main->addLayout(rules);
    // Takes up spare height at the bottom, so the rows stay packed at the top.
    main->addStretch(1);

    // The designed tab order: the fields from the top, the note last.
    QWidget *const order[] = { mNumberField, mNameField,  mFadeField,          mModePopupMenu,
                               mFollowField, mLinkField, RuleAddFirstButton(), mNote->field() };
    // setTabOrder links two widgets at a time, so the chain is built pair by pair: number to name,
    // name to fade, and so on to the note.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // ---- handlers: user-only signals, so showing a record reports nothing
    connect(mNumberField, &SuperTextField::TextChanged, this, &CuePropertiesPanel::NumberField_TextChanged);
    connect(mNameField, &SuperTextField::TextChanged, this, &CuePropertiesPanel::NameField_TextChanged);
    connect(mFadeField, &SuperTextField::TextChanged, this, &CuePropertiesPanel::FadeField_TextChanged);
    mFadeField->KeyDown = [this](QChar key) { return FadeField_KeyDown(key); };
    connect(mFadeMoreButton, &SuperSpriteButton::Action, this, &CuePropertiesPanel::FadeMoreButton_Action);
    connect(mFollowField, &SuperTextField::TextChanged, this, &CuePropertiesPanel::FollowField_TextChanged);
    connect(mLinkField, &SuperTextField::TextChanged, this, &CuePropertiesPanel::LinkField_TextChanged);
    connect(mModePopupMenu, &SuperPopupMenu::UserChanged, this, &CuePropertiesPanel::ModePopupMenu_UserChanged);
    connect(mRuleRows, &RuleRowList::UserChanged, this, &CuePropertiesPanel::RuleRows_UserChanged);
    // A row that grew or shrank, a rule added or deleted: the host sizes its scroll area again.
    connect(mRuleRows, &RuleRowList::SizeChanged, this, [this] {
        // Emitted only when the height really changed, unlike in PopulateUIWithData, which emits
        // after showing a record in any case.
        if (UpdateHeight())
            emit SizeChanged();
    });
    // The note lives in its own widget, so its edits arrive as signals; with no record in mCue
    // they are dropped.
    connect(mNote, &CollapsibleNote::NoteChanged, this, [this](const QString &text) {
        if (!mCue)
            return;
        mCue->note = text;
        RaiseDataChanged(true);
    });
    connect(mNote, &CollapsibleNote::NoteRemoved, this, [this] {
        if (!mCue)
            return;
        mCue->note = QString();
        RaiseDataChanged(true);
    });
    connect(mNote, &CollapsibleNote::RequestApply, this, [this] { emit RequestApply(); });
}

SuperSpriteButton *CuePropertiesPanel::NoteButton() const
{
    return mNote->button();
}

SuperTextArea *CuePropertiesPanel::NoteField() const
{
    return mNote->field();
}

QLabel *CuePropertiesPanel::NoRulesLabel() const
{
    return mRuleRows->noRulesLabel();
}

SuperPushButton *CuePropertiesPanel::RuleAddFirstButton() const
{
    return mRuleRows->addFirstButton();
}

int CuePropertiesPanel::RuleCount() const
{
    return mRuleRows->count();
}

MVRuleView *CuePropertiesPanel::RuleView(int row) const
{
    return mRuleRows->view(row);
}

SuperSpriteButton *CuePropertiesPanel::RuleAddButton(int row) const
{
    return mRuleRows->addButton(row);
}

SuperSpriteButton *CuePropertiesPanel::RuleDeleteButton(int row) const
{
    return mRuleRows->deleteButton(row);
}

// ---- the resource-view operations

void CuePropertiesPanel::ClearFields()
{
    // Empties and disables the controls only: mCue and mEditedFadeTimes are left alone, as
    // CopyToFields is the one to set them for a new record.
    mNumberField->setEnabled(false);
    mNumberField->setMText(QString());
    mNameField->setEnabled(false);
    mNameField->setMText(QString());
    mNote->Clear();
    // The record shown before may have been a stream cue, which changes this caption and hides the
    // fade field and its button, so the row is put back to its fade form.
    mFadeLabel->setText(QStringLiteral("Fade:"));
    mFadeField->setEnabled(false);
    mFadeField->setMText(QString());
    mFadeField->setPlaceholderText(QString());
    mFadeField->setVisible(true);
    mFadeMoreButton->setEnabled(false);
    mFadeMoreButton->setVisible(true);
    // The hints "None" and "Next Cue" would read like values of a record, so they go together with
    // the texts.
    for (SuperTextField *field : { mFollowField, mLinkField }) {
        field->setEnabled(false);
        field->setMText(QString());
        field->setPlaceholderText(QString());
    }
    mModePopupMenu->setVisible(false);
    // The panel keeps its height.
    mRuleRows->Clear();
}

void CuePropertiesPanel::CopyFromFields(const QVariant &)
{
    // Edits are in the record already.
}

// With refreshOnly set, data is only tested for being empty: an empty one clears the form, any
// other shows the record already in mCue again. Otherwise the record in data replaces mCue, and
// what was kept for the former record is dropped.
void CuePropertiesPanel::CopyToFields(const QVariant &data, bool refreshOnly)
{
    const ResourcePtr resource = data.value<ResourcePtr>();
    if (!refreshOnly) {
        // The cast gives null both for no record and for one of another type. Testing resource as
        // well tells them apart: the first clears the form, the second throws before mCue or any
        // other state has changed.
        auto cue = std::dynamic_pointer_cast<CueResource>(resource);
        if (resource && !cue)
            throw RuntimeException(QStringLiteral("The cue panel was handed a record that is no cue."));
        mCue = cue;
        // A refused fade text belongs to the record it was typed for; left in place, it would show
        // up in red on the next one.
        mEditedFadeTimes = QStringLiteral("*");
        // The note and the rule rows are told of a new record only here, not on a refresh, and
        // before PopulateUIWithData hands them its content.
        mNote->TakeRecord();
        mRuleRows->TakeRecord();
    }
    if (!resource)
        ClearFields();
    else
        PopulateUIWithData(mCue, refreshOnly);
}

void CuePropertiesPanel::FocusPanel()
{
    mNumberField->setFocus(Qt::OtherFocusReason);
}

// ---- showing a record

void CuePropertiesPanel::PopulateUIWithData(const std::shared_ptr<CueResource> &cue, bool)
{
    // Covers a refresh before any record was taken, and a record that is no longer marked valid.
    if (!cue || !cue->valid) {
        ClearFields();
        return;
    }
    mNumberField->setEnabled(true);
    // A newResID of zero or more wins over resID, so a number waiting to be applied is what a
    // refresh shows; a negative one falls back to the record's present number.
    const qint64 number = cue->newResID >= 0 ? cue->newResID : cue->resID;
    // Only the default text. With 550 to show, a field holding "5.5" or "5.50" reads as 550 either
    // way and keeps its own text, so a refresh does not rewrite the number while it is being
    // typed.
    QString numberText = mCueIdiom ? StringConversions::CueNumberFromID(qint32(number)) : QString::number(number);
    // A text that reads as the number stays as typed ("007", emptied, "5.555").
    if (NumberOfText(mCueIdiom, mNumberField->text()) == number)
        numberText = mNumberField->text();
    mNumberField->SetTextWithUncommittedOverride(numberText);
    // A refused key goes back to this record's number, not to a text from before it.
    mNumberField->StoreTextChanges();
    // Matches NumberOfText, which reads a preset's text as one whole number.
    if (!mCueIdiom)
        mNumberField->allowDecimals = false;
    mNumberHelp->setUri(mCueIdiom ? QStringLiteral("cue-number") : QStringLiteral("preset-number"));
    mNameField->setEnabled(true);
    mNameField->setMText(cue->name);
    mNameHelp->setUri(mCueIdiom ? QStringLiteral("cue-name") : QStringLiteral("preset-name"));
    // Goes by the record's own type, not by mCueIdiom, so a stream cue is called "Cue" as well.
    mNote->setRecordWord(cue->type == CueResource::Preset ? QStringLiteral("Preset") : QStringLiteral("Cue"));
    mNote->ShowNote(cue->note);

    // Each branch also sets the visibility of what the other one hides or shows, because the same
    // panel may show a cue after a stream cue and the other way round.
    if (cue->type == CueResource::Cue || cue->type == CueResource::Preset) {
        // "*" stands for no refused text. Anything else is shown in red in place of the record's
        // fade times, so that a refresh does not wipe out what the user is still typing.
        const bool pending = mEditedFadeTimes != QLatin1String("*");
        mFadeField->setMText(pending ? mEditedFadeTimes : CueFieldTexts::FadeDisplayText(cue->fadeTimes()));
        mFadeField->setValueTextColor(pending ? QColor(255, 0, 0) : QColor());
        mFadeField->setVisible(true);
        mFadeField->setPlaceholderText(QStringLiteral("None"));
        mFadeField->setEnabled(true);
        mFadeMoreButton->setEnabled(true);
        mFadeMoreButton->setVisible(true);
        mFadeLabel->setVisible(true);
        mFadeLabel->setText(QStringLiteral("Fade:"));
        mFadeHelp->setUri(mCueIdiom ? QStringLiteral("cue-fade") : QStringLiteral("preset-fade"));
        mModePopupMenu->setVisible(false);
    } else if (cue->type == CueResource::StreamCue) {
        mFadeField->setVisible(false);
        mFadeLabel->setText(QStringLiteral("End of Stream Action:"));
        mFadeHelp->setUri(QStringLiteral("cue-stream-end"));
        mFadeMoreButton->setVisible(false);
        mModePopupMenu->setItemIndex(cue->streamMode);
        mModePopupMenu->setVisible(true);
    }
    // Presets are left out, as their follow and link group was collapsed in the constructor.
    if (cue->type == CueResource::Cue || cue->type == CueResource::StreamCue) {
        mFollowField->SetTextWithUncommittedOverride(
            CueFieldTexts::DisplayText(CueFieldTexts::Kind::Follow, cue->followTime));
        mFollowField->StoreTextChanges();
        mFollowField->setPlaceholderText(QStringLiteral("None"));
        mFollowField->setEnabled(true);
        // The link passes through double here and comes back as qint64 in LinkField_TextChanged;
        // whole numbers up to 2 to the 53rd survive that unchanged.
        mLinkField->SetTextWithUncommittedOverride(
            CueFieldTexts::DisplayText(CueFieldTexts::Kind::Link, double(cue->linkCue)));
        mLinkField->StoreTextChanges();
        mLinkField->setPlaceholderText(QStringLiteral("Next Cue"));
        mLinkField->setEnabled(true);
    }
    mRuleRows->ShowRules(cue->rules);
    // Comes after ShowRules, since the rows are part of the height being measured. The result is
    // not needed, because SizeChanged follows even when the height stayed the same.
    UpdateHeight();
    emit SizeChanged();
}

// ---- the rule rows

bool CuePropertiesPanel::UpdateHeight()
{
    return PropertyForm::FitHeight(this);
}

void CuePropertiesPanel::RuleRows_UserChanged(bool refresh)
{
    if (!mCue)
        return;
    // The record's rules are replaced as a whole by what the rows hold now, so added, changed and
    // deleted rules need no separate handling.
    mCue->rules = mRuleRows->rules();
    RaiseDataChanged(refresh);
}

bool CuePropertiesPanel::TestScript(const QString &script)
{
    // Calling an empty std::function throws, so the handler is tested first, and without one the
    // answer is false.
    return handlers.TestScript && handlers.TestScript(script);
}

void CuePropertiesPanel::RaiseDataChanged(bool refresh)
{
    // With a direct connection the host's refresh runs inside this emit and may rewrite the
    // fields, so handlers store their value first and call this as their last step.
    emit DataChanged(mCue, refresh);
}

// ---- the fields

void CuePropertiesPanel::LeadingPoint(SuperTextField *field)
{
    // Acts only on a point that was just typed into an empty field. If "5." loses its 5, the caret
    // stands at 0, not 1, and the text is left alone.
    if (field->text() != QLatin1String(".") || field->cursorPosition() != 1 || field->hasSelectedText())
        return;
    field->setMText(QStringLiteral("0."));
    field->setCursorPosition(2);
    // Makes "0." the text the field goes back to when a later key is refused.
    field->StoreTextChanges();
}

namespace {

// Takes the field's text by the formatter's rule; a text not taken stays the
// field's uncommitted text, shown red when the record is shown again.
std::optional<double> TakeField(SuperTextField *field, CueFieldTexts::Kind kind)
{
    // On a refused text the caller keeps the record's old value but still reports a change, and
    // the refresh that follows is what shows the text in red.
    const std::optional<double> value = CueFieldTexts::Taken(kind, field->text());
    if (!value) {
        field->setUncommittedText(field->text());
        return std::nullopt;
    }
    field->ShouldCommitText(field->text());
    return value;
}

} // namespace

void CuePropertiesPanel::NumberField_TextChanged()
{
    if (!mCue)
        return;
    // What the field shows is the number, kept as typed: an emptied Number:
    // names no cue (cue 0 is one), nor does a text with more than two
    // decimals ("5.555") or past any number; Apply refuses those with the range.
    mNumberField->ClearUncommittedText();
    // Under the cue idiom "7.25" is stored as 725; for a preset "7" is stored as 7. A text that
    // names no number is stored as kNoNumber, so the record does not quietly keep the number typed
    // before.
    PropertyForm::SetPendingNumber(*mCue, NumberOfText(mCueIdiom, mNumberField->text()));
    RaiseDataChanged(true);
}

void CuePropertiesPanel::NameField_TextChanged()
{
    if (!mCue)
        return;
    mCue->name = mNameField->text();
    RaiseDataChanged(true);
}

void CuePropertiesPanel::FollowField_TextChanged()
{
    if (!mCue)
        return;
    // Has to run before TakeField, so that a lone "." is judged as "0.".
    LeadingPoint(mFollowField);
    if (const std::optional<double> value = TakeField(mFollowField, CueFieldTexts::Kind::Follow))
        mCue->followTime = float(*value);
    RaiseDataChanged(true);
}

void CuePropertiesPanel::LinkField_TextChanged()
{
    if (!mCue)
        return;
    LeadingPoint(mLinkField);
    // The value is cut to a whole number, as linkCue holds no fraction.
    if (const std::optional<double> value = TakeField(mLinkField, CueFieldTexts::Kind::Link))
        mCue->linkCue = qint64(*value);
    RaiseDataChanged(true);
}

void CuePropertiesPanel::FadeField_TextChanged()
{
    if (!mCue)
        return;
    LeadingPoint(mFadeField);
    const QString text = mFadeField->text();
    // A text that is taken replaces the cue's fade times and ends the pending state. A refused one
    // leaves the last accepted times in the cue and is kept in mEditedFadeTimes, where
    // editedFadeTimes() lets the host see it.
    if (CueFieldTexts::FadeTextTaken(text)) {
        mCue->setFadeTimes(StringConversions::FadeTimesFromString(text));
        mEditedFadeTimes = QStringLiteral("*");
    } else {
        mEditedFadeTimes = text;
    }
    RaiseDataChanged(true);
}

// Filters single characters: digits, "-", "/", "." and the listed control codes, such as backspace
// (8), tab (9) and escape (27), are left to the field by answering false. Anything else beeps and
// is answered with true, as dealt with. Whether the characters form a usable text is decided later
// by FadeTextTaken.
bool CuePropertiesPanel::FadeField_KeyDown(QChar key)
{
    const char16_t c = key.unicode();
    const bool passes = QStringLiteral("0123456789-/.").contains(key) || c == 3 || c == 8 || c == 9 || c == 13
        || c == 27 || (c >= 28 && c <= 31);
    if (passes)
        return false;
    SystemHooks::Beep();
    return true;
}

void CuePropertiesPanel::FadeMoreButton_Action()
{
    if (!mCue)
        return;
    // The popover starts from the times in the cue, not from a refused text still in the field.
    // Its choice comes back through ChangeFadeTimesHandler.
    MVFadeWindow *window = MVFadeWindow::ShowPopover(mFadeMoreButton, mCue->fadeTimes());
    connect(window, &MVFadeWindow::ChangeFadeTimes, this, &CuePropertiesPanel::ChangeFadeTimesHandler);
}

void CuePropertiesPanel::ChangeFadeTimesHandler(const FadeTimes &times)
{
    if (!mCue)
        return;
    mCue->setFadeTimes(times);
    // The popover's times are what the cue holds now: a fade text typed before is dropped.
    mEditedFadeTimes = QStringLiteral("*");
    RaiseDataChanged(true);
}

void CuePropertiesPanel::ModePopupMenu_UserChanged()
{
    if (!mCue)
        return;
    mCue->streamMode = mModePopupMenu->itemIndex();
    RaiseDataChanged(true);
}
