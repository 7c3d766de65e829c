#include "controls/SuperTextField.h"

#include <QSignalBlocker>

SuperTextField::SuperTextField(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &SuperTextField::Field_TextEdited);
}

void SuperTextField::setValueController(ValueController *controller)
{
    mValueController = controller;
}

void SuperTextField::setMText(const QString &text)
{
    // Case-sensitive, so that a case-only change of the device value, or the
    // revert of a case-only edit, is shown.
    if (text == QLineEdit::text())
        return;
    const QSignalBlocker blocker(this);
    setText(text);
}

void SuperTextField::setValueTextColor(const QColor &color)
{
    QPalette palette;
    if (color.isValid())
        palette.setColor(QPalette::Text, color);
    // An empty palette resolves every role from the parent: the text colour of
    // the current appearance.
    setPalette(palette);
}

void SuperTextField::Field_TextEdited(const QString &text)
{
    if (const QPointer<ValueController> controller = mValueController) {
        controller->setUserValue(true, text);
        if (controller)
            controller->UpdateValue();
    }
}
