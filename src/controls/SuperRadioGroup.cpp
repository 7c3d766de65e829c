#include "controls/SuperRadioGroup.h"

#include <QAbstractButton>
#include <QSignalBlocker>

SuperRadioGroup::SuperRadioGroup(QObject *parent)
    : QButtonGroup(parent)
{
    connect(this, &QButtonGroup::idClicked, this, &SuperRadioGroup::Group_IdClicked);
}

void SuperRadioGroup::setValueController(ValueController *controller)
{
    mValueController = controller;
}

qint64 SuperRadioGroup::value() const
{
    return checkedId();
}

void SuperRadioGroup::setValue(qint64 value)
{
    const QSignalBlocker blocker(this);
    // An exclusive group would not let every button be cleared.
    const bool exclusive = this->exclusive();
    setExclusive(false);
    for (QAbstractButton *button : buttons()) {
        const QSignalBlocker buttonBlocker(button);
        button->setChecked(id(button) == value);
    }
    setExclusive(exclusive);
}

void SuperRadioGroup::Group_IdClicked(int)
{
    if (const QPointer<ValueController> controller = mValueController) {
        controller->setUserValue(true, value());
        if (controller)
            controller->UpdateValue();
    }
}
