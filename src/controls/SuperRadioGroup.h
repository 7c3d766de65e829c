// A group of radio buttons bound to a ValueController; each button's id is
// the value it selects.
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
    // Selects the button whose value equals value and clears the others,
    // without reporting it as a user change.
    void setValue(qint64 value);

    Kind valueControlKind() const override { return Kind::RadioGroup; }
    void setValueIndex(qint64 value) override { setValue(value); }

private:
    void Group_IdClicked(int id);

    QPointer<ValueController> mValueController;
};
