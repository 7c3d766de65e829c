/*
 * Shows one macro in a form and writes user edits directly into the shared record in mMacro.
 * CopyToFields takes the record and PopulateUIWithData fills the controls; each edit handler then
 * changes mMacro and reports it through RaiseDataChanged. Beside the script runs a second path:
 * caret moves and focus changes update mScriptDisplay, which follows the script field only while
 * that has the focus. Testing goes to the host through handlers.TestScript.
 */
#include "editors/cueprops/MacroPropertiesPanel.h"

#include "common/Exception.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/help/HelpRegionControl.h"
#include "editor/panels/PanelLabels.h"
#include "editors/CollapsibleNote.h"
#include "editors/PropertyForm.h"
#include "editors/RecordNumberRange.h"
#include "pickers/DravishDisplay.h"
#include "show/records/MacroResource.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QVBoxLayout>

using namespace PropertyForm;

MacroPropertiesPanel::MacroPropertiesPanel(QWidget *parent)
    : QWidget(parent)
{
    resize(580, 300);
    setFocusPolicy(Qt::NoFocus);
    mPropertiesLabel = PanelLabels::Bold(QStringLiteral("Properties"), this);

    mNote = new CollapsibleNote(this);
    mNote->setRecordWord(QStringLiteral("Macro"));

    mNumberField = PropertyForm::NumberField(this);
    mNumberField->allowNumbersOnly = true;
    mNumberField->selectAllOnFocus = true;
    mNumberField->setFixedWidth(80);
    QLabel *numberLabel = Caption(QStringLiteral("Number:"), mNumberField, this);
    mNumberHelp = HelpFor(numberLabel, QStringLiteral("macro-number"), this);
    mEnabledCheckbox = new SuperCheckbox(QStringLiteral("Enabled"), this);
    mEnabledHelp = HelpFor(mEnabledCheckbox, QStringLiteral("macro-enabled"), this);

    mNameField = new SuperTextField(this);
    QLabel *nameLabel = Caption(QStringLiteral("Name:"), mNameField, this);
    mNameHelp = HelpFor(nameLabel, QStringLiteral("macro-name"), this);
    mNote->setCompanion(mNameField, 269);

    mActionField = new SuperTextArea(this);
    mActionField->setAccessibleName(QStringLiteral("Script"));
    // Tab leaves the field, so a tab character inside a script is typed with Option+Tab (see
    // ActionField_KeyDown).
    mActionField->setTabChangesFocus(true);
    mActionField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mActionField->setFrameShape(QFrame::StyledPanel);
    QLabel *scriptLabel = Caption(QStringLiteral("Script:"), mActionField, this);
    mScriptHelp = HelpFor(scriptLabel, QStringLiteral("macro-script"), this);
    mScriptDisplay = new DravishDisplay(this);
    mScriptDisplay->setFixedHeight(20);
    // If this line could take the focus, the script field would lose it, and the display would
    // stop following the caret.
    mScriptDisplay->setFocusPolicy(Qt::NoFocus);
    mScriptDisplay->setAccessibleName(QStringLiteral("Line under the caret"));

    mShowInLCDCheckbox = new SuperCheckbox(QStringLiteral("Show in LCD Menu"), this);
    mMenuHelp = HelpFor(mShowInLCDCheckbox, QStringLiteral("macro-menu"), this);
    mTestButton = new SuperPushButton(QStringLiteral("Test Macro"), this);
    // In a dialog an auto-default button can be pressed by Enter; a macro should run only when the
    // button itself is used.
    mTestButton->setAutoDefault(false);
    mTestHelp = HelpFor(mTestButton, QStringLiteral("macro-test"), this);

    // The script's font and substitutions, as the panel opens.
    const QString family = QFontDatabase::families().contains(QString::fromLatin1(kScriptFont))
        ? QString::fromLatin1(kScriptFont)
        : MorvantisUIHelpers::CODE_FONT();
    // family is kScriptFont where that font is installed and the general code font elsewhere;
    // asking for a missing family would leave the choice of a substitute to Qt.
    QFont code(family);
    code.setPointSize(12);
    mActionField->setFont(code);
    // Substitution would alter characters of the script while they are typed.
    mActionField->setAllowAutomaticTextSubstitution(false);

    // ---- layout
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(12, 8, 12, 12);
    main->setSpacing(0);
    main->addWidget(mPropertiesLabel);
    main->addSpacing(12);
    auto *numberRow = new QHBoxLayout;
    numberRow->setContentsMargins(kIndent, 0, 0, 0);
    numberRow->setSpacing(kFieldGap);
    numberRow->addWidget(numberLabel);
    numberRow->addWidget(mNumberField);
    numberRow->addSpacing(8);
    numberRow->addWidget(mEnabledCheckbox);
    numberRow->addStretch(1);
    auto *nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(kIndent, 0, 0, 0);
    nameRow->setSpacing(kFieldGap);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(mNameField, 1);
    auto *rows = new QVBoxLayout;
    rows->setSpacing(10);
    rows->addLayout(numberRow);
    rows->addLayout(nameRow);
    auto *top = new QHBoxLayout;
    top->setSpacing(kFieldGap);
    top->addLayout(rows, 1);
    top->addWidget(mNote, 0, Qt::AlignTop);
    main->addLayout(top);
    main->addSpacing(10);
    auto *script = new QVBoxLayout;
    script->setSpacing(4);
    script->addWidget(mActionField, 1);
    script->addWidget(mScriptDisplay);
    auto *scriptRow = new QHBoxLayout;
    scriptRow->setContentsMargins(kIndent, 0, 0, 0);
    scriptRow->setSpacing(kFieldGap);
    scriptRow->addWidget(scriptLabel, 0, Qt::AlignTop);
    scriptRow->addLayout(script, 1);
    // The only stretching item of the main layout, so extra height goes to the script field; the
    // display below it stays 20 high.
    main->addLayout(scriptRow, 1);
    main->addSpacing(10);
    auto *bottom = new QHBoxLayout;
    // Indent, caption width and gap add up to where the fields above begin, so the checkbox lines
    // up with them.
    bottom->setContentsMargins(kIndent + kLabelWidth + kFieldGap, 0, 0, 0);
    bottom->addWidget(mShowInLCDCheckbox);
    bottom->addStretch(1);
    bottom->addWidget(mTestButton);
    main->addLayout(bottom);

    // ---- handlers: user-only signals, so showing a record reports nothing
    connect(mNumberField, &SuperTextField::TextChanged, this, &MacroPropertiesPanel::NumberField_TextChanged);
    connect(mNameField, &SuperTextField::TextChanged, this, &MacroPropertiesPanel::NameField_TextChanged);
    connect(mEnabledCheckbox, &SuperCheckbox::UserChanged, this, &MacroPropertiesPanel::EnabledCheckbox_UserChanged);
    connect(mShowInLCDCheckbox, &SuperCheckbox::UserChanged, this,
            &MacroPropertiesPanel::ShowInLCDCheckbox_UserChanged);
    connect(mActionField, &SuperTextArea::TextChanged, this, &MacroPropertiesPanel::ActionField_TextChanged);
    connect(mActionField, &SuperTextArea::SelectionChanged, this, &MacroPropertiesPanel::UpdateDisplay);
    mActionField->KeyDown = [this](QChar key) { return ActionField_KeyDown(key); };
    mActionField->EditPaste = [this] { return ActionField_EditPaste(); };
    // Focus changes of the script field are caught in eventFilter, next to the caret moves
    // connected above.
    mActionField->installEventFilter(this);
    connect(mTestButton, &SuperPushButton::clicked, this, &MacroPropertiesPanel::TestButton_Pressed);
    connect(mNote, &CollapsibleNote::NoteChanged, this, [this](const QString &text) {
        if (!mMacro)
            return;
        mMacro->note = text;
        RaiseDataChanged();
    });
    connect(mNote, &CollapsibleNote::NoteRemoved, this, [this] {
        if (!mMacro)
            return;
        mMacro->note = QString();
        RaiseDataChanged();
    });
    connect(mNote, &CollapsibleNote::RequestApply, this, &MacroPropertiesPanel::RequestApply);
}

MacroPropertiesPanel::~MacroPropertiesPanel() = default;

SuperSpriteButton *MacroPropertiesPanel::NoteButton() const
{
    return mNote->button();
}

SuperTextArea *MacroPropertiesPanel::NoteField() const
{
    return mNote->field();
}

// Clears the controls only; mMacro stays as it is and is replaced in CopyToFields. The null passed
// at the end detaches the display from the script field.
void MacroPropertiesPanel::ClearFields()
{
    mNumberField->setEnabled(false);
    mNumberField->setMText(QString());
    mEnabledCheckbox->setEnabled(false);
    mEnabledCheckbox->setSelected(false);
    mNameField->setEnabled(false);
    mNameField->setMText(QString());
    mNote->Clear();
    mActionField->setEnabled(false);
    mActionField->setMText(QString());
    mTestButton->setEnabled(false);
    mShowInLCDCheckbox->setEnabled(false);
    mShowInLCDCheckbox->setSelected(false);
    UpdateScriptDisplay(nullptr, *mScriptDisplay);
}

void MacroPropertiesPanel::CopyFromFields(const QVariant &)
{
    // Edits are in the record already.
}

void MacroPropertiesPanel::CopyToFields(const QVariant &data, bool refreshOnly)
{
    // On a refresh data is not read at all, and the record taken earlier is shown again from
    // mMacro.
    if (!refreshOnly) {
        const ResourcePtr resource = data.value<ResourcePtr>();
        auto macro = std::dynamic_pointer_cast<MacroResource>(resource);
        // An empty data passes and clears the form; a record of another type throws before mMacro
        // is touched.
        if (resource && !macro)
            throw RuntimeException(QStringLiteral("The macro panel was handed a record that is no macro."));
        mMacro = macro;
        mNote->TakeRecord();
    }
    PopulateUIWithData(mMacro);
}

void MacroPropertiesPanel::FocusPanel()
{
    mNumberField->setFocus(Qt::OtherFocusReason);
}

void MacroPropertiesPanel::PopulateUIWithData(const std::shared_ptr<MacroResource> &macro)
{
    // Reached with null when no macro was handed over; a macro not marked valid is shown as an
    // empty form too.
    if (!macro || !macro->valid) {
        ClearFields();
        return;
    }
    mNumberField->setEnabled(true);
    PropertyForm::ShowNumber(mNumberField, *macro);
    mEnabledCheckbox->setEnabled(true);
    mEnabledCheckbox->setSelected(macro->enabled);
    mNameField->setEnabled(true);
    mNameField->setMText(macro->name);
    mNote->ShowNote(macro->note);
    mActionField->setEnabled(true);
    mActionField->setMText(macro->action);
    // The empty script runs nothing but asks whether a test is possible now. Without a handler the
    // answer is false and the button stays disabled. The question is asked again each time the
    // record is shown.
    mTestButton->setEnabled(TestScript(QString()));
    // Comes after the script text was set, so the display is worked out from the new text.
    UpdateDisplay();
    mShowInLCDCheckbox->setEnabled(true);
    // Only bit 0 decides: 5 shows as ticked, 4 as not ticked.
    mShowInLCDCheckbox->setSelected(macro->showInMenu & 1);
}

void MacroPropertiesPanel::UpdateDisplay()
{
    // Null stands for no active script; without this test, showing a record would fill the line
    // although the caret is elsewhere.
    UpdateScriptDisplay(mActionField->hasFocus() ? mActionField : nullptr, *mScriptDisplay);
}

bool MacroPropertiesPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The event's type decides here, so the display does not depend on whether hasFocus() has
    // changed yet. The event is then passed on, and the field still handles its own focus.
    if (watched == mActionField && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        UpdateScriptDisplay(event->type() == QEvent::FocusIn ? mActionField : nullptr, *mScriptDisplay);
    return QWidget::eventFilter(watched, event);
}

bool MacroPropertiesPanel::TestScript(const QString &script)
{
    // An unset handler counts as false; calling an empty std::function would throw.
    return handlers.TestScript && handlers.TestScript(script);
}

void MacroPropertiesPanel::RaiseDataChanged()
{
    // Called as the last step of an edit, because a directly connected host may show the record
    // again before this returns.
    emit DataChanged(mMacro);
}

void MacroPropertiesPanel::NumberField_TextChanged()
{
    if (!mMacro)
        return;
    PropertyForm::SetPendingNumber(*mMacro, PropertyForm::TakeNumber(mNumberField));
    RaiseDataChanged();
}

void MacroPropertiesPanel::NameField_TextChanged()
{
    if (!mMacro)
        return;
    mMacro->name = mNameField->text();
    RaiseDataChanged();
}

void MacroPropertiesPanel::EnabledCheckbox_UserChanged()
{
    if (!mMacro)
        return;
    mMacro->enabled = mEnabledCheckbox->selected();
    RaiseDataChanged();
}

// Ticking turns 4 into 5 and unticking turns 5 back into 4. The casts are needed because the bit
// operators work on int, while the field is a byte.
void MacroPropertiesPanel::ShowInLCDCheckbox_UserChanged()
{
    if (!mMacro)
        return;
    // Bit 0 only: the other bits of the byte are the device's.
    mMacro->showInMenu = mShowInLCDCheckbox->selected() ? quint8(mMacro->showInMenu | 1)
                                                        : quint8(mMacro->showInMenu & ~1);
    RaiseDataChanged();
}

void MacroPropertiesPanel::ActionField_TextChanged()
{
    if (!mMacro)
        return;
    mMacro->action = mActionField->mText();
    RaiseDataChanged();
}

// True means the key was dealt with here, false leaves it to the field. Option+Tab puts in a tab
// character, as plain Tab moves the focus, and key 3 asks the host to apply instead of changing
// the script.
bool MacroPropertiesPanel::ActionField_KeyDown(QChar key)
{
    if (key == QChar(9) && ModifierKeyDetector::OptionKeyDown()) {
        mActionField->insertPlainText(QStringLiteral("\t"));
        return true;
    }
    if (key == QChar(3)) {
        emit RequestApply();
        return true;
    }
    return false;
}

// Pastes the clipboard as plain text in place of the selection, so no formatting enters the
// script. In "abcd" with "bc" selected, pasting "XY" gives "aXYd" with the caret at 1 + 2 = 3.
// Without text on the clipboard it answers false and changes nothing.
bool MacroPropertiesPanel::ActionField_EditPaste()
{
    const QMimeData *clipboard = QApplication::clipboard()->mimeData();
    if (!clipboard || !clipboard->hasText())
        return false;
    const QString pasted = clipboard->text();
    const QTextCursor cursor = mActionField->textCursor();
    // Taken before the text is replaced, as setPlainText does not keep the selection. With nothing
    // selected, start and end are equal and the paste is a plain insertion.
    const int start = cursor.selectionStart();
    const QString text = mActionField->toPlainText();
    mActionField->setPlainText(text.left(start) + pasted + text.mid(cursor.selectionEnd()));
    // A fresh cursor is needed after setPlainText; it is set just behind the pasted text, where
    // typing would go on.
    QTextCursor caret = mActionField->textCursor();
    caret.setPosition(int(start + pasted.size()));
    mActionField->setTextCursor(caret);
    return true;
}

void MacroPropertiesPanel::TestButton_Pressed()
{
    // Sends the text now in the field; the handler's answer is not used.
    if (handlers.TestScript)
        TestScript(mActionField->mText());
}
