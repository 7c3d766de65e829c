#include "controls/SuperCheckbox.h"

#include <QSignalBlocker>

SuperCheckbox::SuperCheckbox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
{
    setAccessibleName(text.isEmpty() ? QStringLiteral("Check box") : text);
    connect(this, &QCheckBox::clicked, this, &SuperCheckbox::Box_Clicked);
}

void SuperCheckbox::setValueController(ValueController *controller)
{
    mValueController = controller;
}

void SuperCheckbox::setValueState(bool state)
{
    const QSignalBlocker blocker(this);
    setChecked(state);
    mRecordedState = state;
}

void SuperCheckbox::Box_Clicked(bool checked)
{
    if (checked == mRecordedState)
        return;
    mRecordedState = checked;
    const QPointer<SuperCheckbox> self(this);
    if (const QPointer<ValueController> controller = mValueController) {
        controller->setUserValue(true, checked);
        if (controller)
            controller->UpdateValue();
    }
    if (self)
        emit UserChanged();
}
