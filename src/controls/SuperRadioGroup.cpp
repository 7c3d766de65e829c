/*
 * Carries a user's pick among the grouped buttons to the controller, and shows a value set from
 * code on the buttons. A press records the button's state, the click that follows is compared with
 * it, and a new selection goes through HandleUserSelected. In the other direction setValue blocks
 * the signals of the group and its buttons, so it does not come back as a pick.
 */
#include "controls/SuperRadioGroup.h"

#include "controls/CaptionLabel.h"
#include "controls/SuperRadioButton.h"

#include <QAbstractButton>
#include <QSignalBlocker>

SuperRadioGroup::SuperRadioGroup(QObject *parent)
    : QButtonGroup(parent)
{
    connect(this, &QButtonGroup::buttonPressed, this, [this](QAbstractButton *button) {
        mPressed = button;
        mPressedState = button->isChecked();
    });
    connect(this, &QButtonGroup::buttonClicked, this, [this](QAbstractButton *button) {
        // By the time of the click the button is already checked; only the state kept at the press
        // tells a new choice from a click on the selected button.
        const bool wasChecked = button == mPressed && mPressedState;
        mPressed = nullptr;
        if (!wasChecked && button->isChecked())
            HandleUserSelected(button);
    });
}

void SuperRadioGroup::setValueController(ValueController *controller)
{
    mValueController = controller;
}

qint64 SuperRadioGroup::ButtonValue(QAbstractButton *button) const
{
    if (const auto *radio = qobject_cast<SuperRadioButton *>(button))
        return radio->selectedValue;
    return id(button);
}

qint64 SuperRadioGroup::value() const
{
    for (QAbstractButton *button : buttons()) {
        if (button->isChecked())
            return ButtonValue(button);
    }
    return -1;
}

void SuperRadioGroup::setValue(qint64 value)
{
    const QSignalBlocker blocker(this);
    // An exclusive group would not let every button be cleared.
    const bool exclusive = this->exclusive();
    setExclusive(false);
    bool found = false;
    for (QAbstractButton *button : buttons()) {
        // With button values 1, 2, 2, setValue(2) checks the second button only; a value that no
        // button has clears them all.
        const bool match = !found && ButtonValue(button) == value;
        found = found || match;
        const QSignalBlocker buttonBlocker(button);
        if (auto *radio = qobject_cast<SuperRadioButton *>(button))
            radio->setSelected(match);
        else
            button->setChecked(match);
    }
    setExclusive(exclusive);
}

void SuperRadioGroup::HandleUserSelected(QAbstractButton *)
{
    // These guards cover a controller call that destroys the group or the controller itself.
    const QPointer<SuperRadioGroup> self(this);
    if (const QPointer<ValueController> controller = mValueController) {
        controller->setUserValue(true, value());
        if (controller)
            controller->UpdateValue();
    }
    if (self)
        emit UserChanged();
}

void SuperRadioGroup::setCaptionState(qint64 appearance)
{
    // The group has no widget of its own: each of its buttons says it.
    for (QAbstractButton *button : buttons())
        CaptionLabel::DescribeState(button, appearance);
}
