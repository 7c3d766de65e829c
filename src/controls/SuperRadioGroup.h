// The radio buttons of one setting, bound to a ValueController. A button's
// value is its selectedValue (a SuperRadioButton) or its id in the group.
// UserChanged follows only a user's selection of a button that was not
// selected at its press.
#pragma once

#include "device/values/ValueControl.h"
#include "device/values/ValueController.h"

#include <QButtonGroup>
#include <QPointer>

class SuperRadioGroup : public QButtonGroup, public ValueControl
{
    Q_OBJECT

public:
    explicit SuperRadioGroup(QObject *parent = nullptr);

    ValueController *valueController() const override { return mValueController; }
    void setValueController(ValueController *controller) override;

    // The selected button's value; -1 when none is selected.
    qint64 value() const;
    // Selects the first button whose value equals value and clears the
    // others, without reporting it as a user change.
    void setValue(qint64 value);
    qint64 ButtonValue(QAbstractButton *button) const;

    Kind valueControlKind() const override { return Kind::RadioGroup; }
    // Its caption's state, as its description for assistive tools.
    void setCaptionState(qint64 appearance) override;
    void setValueIndex(qint64 value) override { setValue(value); }

signals:
    void UserChanged();

protected:
    virtual void HandleUserSelected(QAbstractButton *button);

private:
    QPointer<ValueController> mValueController;
    QPointer<QAbstractButton> mPressed;
    bool mPressedState = false;
};
