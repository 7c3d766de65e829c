/*
 * Maps three radio buttons and a text field to a single rule string and back. viewCORS reads the
 * controls into the string and setViewCORS sets the controls from it; the touched check, the
 * config write and the revert all go through this pair. mOriginalCORS holds the rule last loaded
 * or applied. Nothing here is sent to the controller during editing: the rule goes to the config
 * when ReadyToApply or CopyFromFields writes it.
 */
#include "settings/general/WebSettingsPanel.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "controls/SuperRadioButton.h"
#include "controls/SuperRadioGroup.h"
#include "controls/SuperTextField.h"
#include "controls/help/HelpRegionControl.h"
#include "settings/SettingsPage.h"
#include "settings/general/GeneralForm.h"
#include "show/config/ShowConfig.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kOriginKey = QStringLiteral("web,corsOrigin");
// These numbers link the radio buttons to the group's value and stay inside the panel; what is
// stored is the string from viewCORS.
enum Choice : qint64 { Disabled = 0, All = 1, Origin = 2 };

// Tab, carriage return and line feed fall in the control category. The Unicode line and paragraph
// separators have categories of their own and are named separately. An ordinary space is none of
// these and passes.
bool IsControl(QChar c)
{
    return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
        || c.category() == QChar::Separator_Paragraph;
}

} // namespace

WebSettingsPanel::WebSettingsPanel(QWidget *parent)
    : MVEditorPanel(parent)
    , mGroup(new SuperRadioGroup(this))
    , mCORSDisabledRadio(new SuperRadioButton(QStringLiteral("Do Not Allow (Default)"), this))
    , mCORSAllRadio(new SuperRadioButton(QStringLiteral("Allow All"), this))
    , mCORSOriginRadio(new SuperRadioButton(QStringLiteral("Allow Origin:"), this))
    , mCORSOriginField(new SuperTextField(this))
{
    setObjectName(QStringLiteral("WebSettingsPanel"));
    auto *help = new HelpRegionControl(this);
    auto *form = new QVBoxLayout(this);
    form->setContentsMargins(12, 8, 20, 12);
    form->setSpacing(8);
    form->addWidget(GeneralForm::Heading(QStringLiteral("Cross-Origin Resource Sharing (CORS):"), help,
                                         QStringLiteral("general-cors"), true, this));
    mCORSDisabledRadio->setObjectName(QStringLiteral("CORSDisabledRadio"));
    mCORSAllRadio->setObjectName(QStringLiteral("CORSAllRadio"));
    mCORSOriginRadio->setObjectName(QStringLiteral("CORSOriginRadio"));
    mCORSOriginField->setObjectName(QStringLiteral("CORSOriginField"));
    mCORSDisabledRadio->selectedValue = Disabled;
    mCORSAllRadio->selectedValue = All;
    mCORSOriginRadio->selectedValue = Origin;
    mGroup->setExclusive(false);
    for (SuperRadioButton *radio : { mCORSDisabledRadio, mCORSAllRadio, mCORSOriginRadio })
        mGroup->addButton(radio);
    mGroup->setExclusive(true);
    mCORSOriginField->setMaxLength(kOriginLength);
    mCORSOriginField->setMinimumWidth(200);
    // No label names the field: the caption beside it is its radio button's.
    mCORSOriginField->setAccessibleName(QStringLiteral("Allowed origin"));
    form->addLayout(GeneralForm::Row(nullptr, { mCORSDisabledRadio }));
    form->addLayout(GeneralForm::Row(nullptr, { mCORSAllRadio }));
    QHBoxLayout *originRow = GeneralForm::Row(nullptr, { mCORSOriginRadio, mCORSOriginField });
    // The origin stretches with the panel.
    originRow->setStretch(1, 1);
    // With no stretch on item 2, the spare width of the row goes to the field at index 1.
    originRow->setStretch(2, 0);
    form->addLayout(originRow);
    form->addStretch(1);
    resize(403, sizeHint().height());

    connect(mGroup, &SuperRadioGroup::UserChanged, this, &WebSettingsPanel::Choice_UserChanged);
    connect(mCORSOriginField, &SuperTextField::TextChanged, this, &WebSettingsPanel::CORSOriginField_TextChanged);
    // Reading the rule and showing it again moves the radio buttons to match what was typed.
    // "Allow Origin" with an empty field turns into "Do Not Allow", and a typed "*" turns into
    // "Allow All". This waits for the focus to leave, so the choice does not jump while the user
    // is typing.
    connect(mCORSOriginField, &SuperTextField::FocusLost, this, [this] { setViewCORS(viewCORS()); });
}

// The radio buttons are asked before the field, so text left in a disabled field has no effect.
// "Allow Origin" with nothing typed gives the same empty rule as "Do Not Allow".
QString WebSettingsPanel::viewCORS() const
{
    if (mCORSDisabledRadio->isChecked())
        return QString();
    if (mCORSAllRadio->isChecked())
        return QStringLiteral("*");
    return mCORSOriginField->text();
}

// The rule alone decides the choice, so the text "*" can never be shown as a typed origin. The
// first two branches leave the field's text as it is, since viewCORS does not read it for those
// choices.
void WebSettingsPanel::setViewCORS(const QString &rule)
{
    if (rule.isEmpty()) {
        mGroup->setValue(Disabled);
        mCORSOriginField->setEnabled(false);
    } else if (rule == QLatin1String("*")) {
        mGroup->setValue(All);
        mCORSOriginField->setEnabled(false);
    } else {
        mGroup->setValue(Origin);
        mCORSOriginField->setEnabled(true);
        mCORSOriginField->setMText(rule);
    }
}

void WebSettingsPanel::Choice_UserChanged()
{
    if (mGroup->value() == Origin) {
        // The field must be enabled first, because Qt does not give the focus to a disabled
        // widget.
        mCORSOriginField->setEnabled(true);
        mCORSOriginField->setFocus(Qt::OtherFocusReason);
    } else {
        // A typed origin is given up with its choice.
        mCORSOriginField->setMText(QString());
        mCORSOriginField->setEnabled(false);
    }
    UpdateTouched();
}

void WebSettingsPanel::CORSOriginField_TextChanged()
{
    const QString text = mCORSOriginField->text();
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text)
        if (!IsControl(c))
            clean += c;
    // The text is replaced only if a character was dropped, so normal typing keeps its cursor and
    // makes no sound. Should setting the text bring control back here, the cleaned text passes
    // unchanged and the handler does not loop.
    if (clean != text) {
        // A line break or tab would end up inside a header of the controller's answers.
        const int cursor = mCORSOriginField->cursorPosition() - int(text.size() - clean.size());
        mCORSOriginField->setMText(clean);
        // Setting the text moves the cursor, so it is put back afterwards, reduced by the number
        // of dropped characters. Pasting "ab", a tab and "cd" leaves the cursor at 5; one
        // character goes and it returns to 4. The lower bound covers a cursor that stood before
        // more dropped characters than its own position: 1 minus 2 becomes 0.
        mCORSOriginField->setCursorPosition(qMax(0, cursor));
        SystemHooks::Beep();
    }
    UpdateTouched();
}

void WebSettingsPanel::UpdateTouched()
{
    SettingsPage::SetContainerTouched(this, viewCORS() != mOriginalCORS);
}

void WebSettingsPanel::CopyToFields(const QVariant &, bool)
{
    ShowConfig *tree = SettingsPage::Config(this);
    if (!tree)
        return;
    // A missing key reads as an empty rule, which selects "Do Not Allow".
    mOriginalCORS = tree->GetStringValue(kOriginKey, QString());
    setViewCORS(mOriginalCORS);
    UpdateTouched();
}

// False means that the tree refused the key. Having no config to write to is not counted as a
// refusal.
bool WebSettingsPanel::WriteKey()
{
    ShowConfig *tree = SettingsPage::Config(this);
    return !tree || tree->SetStringValue(kOriginKey, viewCORS(), false);
}

void WebSettingsPanel::CopyFromFields(const QVariant &)
{
    DebugExtensions::Assert(SettingsPage::Config(this) != nullptr,
                            QStringLiteral("Can't CopyFromFields with a nil config"));
    WriteKey();
}

// Writes the rule as its test, so the tree already holds it when this returns true.
bool WebSettingsPanel::ReadyToApply()
{
    // A refused write leaves the tree as it was: the file would be stored without the change.
    if (WriteKey())
        return true;
    SettingsPage::RefuseUnwritableKey(this, kOriginKey);
    return false;
}

void WebSettingsPanel::DoApply()
{
    mOriginalCORS = viewCORS();
}

// Setting the controls back is enough, because no edit was previewed on the controller.
void WebSettingsPanel::DoRevert()
{
    setViewCORS(mOriginalCORS);
}
