/*
 * Builds the small widgets a record's property page is made of and carries a record number between
 * its text field and the record. Typed text goes through NumberFromText and TakeNumber to
 * SetPendingNumber, which keeps a renumbering in newResID beside the unchanged resID; ShowNumber
 * and NumberText go the other way and prefer the pending number. Number fields are recognised by a
 * dynamic property that NumberField sets, and TellRefusedPastes relies on that mark to find them.
 */
#include "editors/PropertyForm.h"

#include "common/SystemHooks.h"
#include "common/values/Colors.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/display/FormCaption.h"
#include "controls/drawing/Pictures.h"
#include "controls/help/HelpRegionControl.h"
#include "editors/RecordNumberRange.h"
#include "pickers/colors/ColorPropertyButton.h"
#include "show/records/Resource.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <algorithm>
#include <limits>

namespace PropertyForm {

QLabel *Caption(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new FormCaption(text, parent, kLabelWidth);
    label->setBuddy(buddy);
    return label;
}

HelpRegionControl *HelpFor(QWidget *control, const QString &uri, QWidget *parent)
{
    auto *help = new HelpRegionControl(parent);
    help->setControl(control);
    help->setUri(uri);
    return help;
}

// Empty text and numbers too large both give kNoNumber, while a sign, a point or a letter gives
// nullopt, so a caller can tell unreadable text from a missing number.
std::optional<qint64> NumberFromText(const QString &text)
{
    // Spaces around the digits and leading zeros read as the number means.
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return RecordNumberRange::kNoNumber;
    qint64 value = 0;
    for (const QChar c : digits) {
        // Compared with the ASCII range because digits of other scripts would give a wrong value
        // when '0' is subtracted below.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        const int digit = c.unicode() - '0';
        // Past what a number holds: no number, refused by every range.
        if (value > (std::numeric_limits<qint64>::max() - 1 - digit) / 10)
            return RecordNumberRange::kNoNumber;
        value = value * 10 + digit;
    }
    return value;
}

namespace {

// Names of dynamic properties kept on the widget itself, so the marks last as long as the field
// does.
const char *const kNumberField = "ov_recordNumberField";
const char *const kTellsPastes = "ov_tellsRefusedPastes";

} // namespace

SuperTextField *NumberField(QWidget *parent, bool decimals)
{
    auto *field = new SuperTextField(parent);
    field->allowNumbersOnly = true;
    field->allowDecimals = decimals;
    field->selectAllOnFocus = true;
    field->setProperty(kNumberField, true);
    return field;
}

bool IsNumberField(const QWidget *field)
{
    return field && field->property(kNumberField).toBool();
}

// Reaches only the fields that exist under root at the time of the call; fields made later need
// another call, which skips those already marked and so never shows a message twice.
void TellRefusedPastes(QWidget *root, const std::function<QString()> &refusal)
{
    if (!root)
        return;
    for (SuperTextField *field : root->findChildren<SuperTextField *>()) {
        if (!IsNumberField(field) || field->property(kTellsPastes).toBool())
            continue;
        field->setProperty(kTellsPastes, true);
        // The field is the connection's context, so the connection ends with it. The copied
        // refusal is called at each refused paste, so its text can follow the current state, and
        // whatever it captures must live as long as the field.
        QObject::connect(field, &SuperTextField::EditRefused, field, [refusal](bool pasted) {
            if (!pasted || !refusal)
                return;
            SystemHooks::Message message;
            message.icon = SystemHooks::MessageIcon::Note;
            message.text = refusal();
            SystemHooks::ShowMessage(message);
        });
    }
}

qint64 TakeNumber(const SuperTextField *field)
{
    return NumberFromText(field->text()).value_or(RecordNumberRange::kNoNumber);
}

void ShowNumber(SuperTextField *field, const Resource &record)
{
    const qint64 number = record.newResID >= 0 ? record.newResID : record.resID;
    // A text that reads as the number shown stays as typed ("007", emptied,
    // digits past any number).
    if (NumberFromText(field->text()) != number)
        field->setMText(NumberText(record));
    // A refused key goes back to this text.
    field->StoreTextChanges();
}

QString NumberText(const Resource &record)
{
    const qint64 number = record.newResID >= 0 ? record.newResID : record.resID;
    return number == RecordNumberRange::kNoNumber ? QString() : QString::number(number);
}

void SetPendingNumber(Resource &record, qint64 typed)
{
    // -1 means no renumbering is pending: for record 12, typing 15 stores 15, and typing 12 again
    // puts back -1.
    record.newResID = typed == record.resID ? -1 : typed;
}

SuperSpriteButton *SpriteButton(const QString &picture, QWidget *parent)
{
    auto *button = new SuperSpriteButton(parent);
    button->setFixedSize(16, 16);
    button->setSprite(Pictures::Get(picture, 2.0));
    button->setDarkSprite(Pictures::Get(picture + QStringLiteral("_Dark"), 2.0));
    return button;
}

bool FitHeight(QWidget *panel)
{
    // Brings the layout up to date first, as the size hint could otherwise predate a change to the
    // contents. The panel must have a layout.
    panel->layout()->activate();
    const int wanted = panel->layout()->sizeHint().height();
    if (wanted == panel->height())
        return false;
    panel->setFixedHeight(wanted);
    return true;
}

QHBoxLayout *Row(QLabel *label)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(kIndent, 0, 0, 0);
    row->setSpacing(kFieldGap);
    if (label)
        row->addWidget(label);
    return row;
}

ColorPropertyButton *IndicatorButton(quint32 unsetColor, QWidget *parent)
{
    auto *button = new ColorPropertyButton(parent);
    button->allowsDefault = true;
    button->disableFlash = false;
    button->setUseInternalTimer(true);
    button->setFixedHeight(20);
    // Runs parallel to the names below, position by position: "On" stands with 4, "User 1" with 0.
    // A change to one list needs the same change in the other.
    button->propertyIndices = { 4, 5, 6, 7, 8, 0, 1, 2, 3 };
    for (const char *name : { "On", "Off", "Mixed", "Locked", "Recorded", "User 1", "User 2", "User 3", "User 4" }) {
        button->propertyNames << QString::fromLatin1(name);
        button->propertyColors << Colors::UInt32ToColor(unsetColor);
    }
    return button;
}

} // namespace PropertyForm
