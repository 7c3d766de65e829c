// A check box bound to a ValueController.
#pragma once

#include "device/values/ValueControl.h"
#include "device/values/ValueController.h"

#include <QCheckBox>
#include <QPointer>

class SuperCheckbox : public QCheckBox, public ValueControl
{
    Q_OBJECT

public:
    explicit SuperCheckbox(const QString &text = QString(), QWidget *parent = nullptr);

    ValueController *valueController() const override { return mValueController; }
    void setValueController(ValueController *controller) override;

    Kind valueControlKind() const override { return Kind::Checkbox; }
    // Sets the state without reporting it as a user change.
    void setValueState(bool state) override;

private:
    void Box_Clicked(bool checked);

    QPointer<ValueController> mValueController;
    bool mRecordedState = false;
};
