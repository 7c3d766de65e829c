#include "controls/SuperRadioButton.h"

#include "controls/ButtonAccessible.h"

SuperRadioButton::SuperRadioButton(const QString &text, QWidget *parent)
    : QRadioButton(text, parent)
{
    ButtonAccessible::Install();
    // pressed comes before the state changes, for the mouse, the space bar
    // and the arrow keys that click the next button of a group alike.
    connect(this, &QAbstractButton::pressed, this, [this] { mPreviousValue = isChecked(); });
    connect(this, &QAbstractButton::clicked, this, [this](bool checked) {
        if (mDisableActionEvents <= 0 && !mPreviousValue && checked)
            emit UserSelected();
    });
}

void SuperRadioButton::setSelected(bool state)
{
    ++mDisableActionEvents;
    setChecked(state);
    --mDisableActionEvents;
}
