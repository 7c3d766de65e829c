// A check box bound to a ValueController. Only the user's clicks (clicked)
// count as changes: a state written by the program or pushed by the
// controller never reaches the controller again nor raises UserChanged. A
// toggle through assistive tools is a click.
#pragma once

#include "controls/DictionaryInterface.h"
#include "device/values/ValueControl.h"
#include "device/values/ValueController.h"

#include <QCheckBox>
#include <QPointer>

class SuperCheckbox : public QCheckBox, public ValueControl, public DictionaryInterface
{
    Q_OBJECT

public:
    explicit SuperCheckbox(const QString &text = QString(), QWidget *parent = nullptr);

    ValueController *valueController() const override { return mValueController; }
    void setValueController(ValueController *controller) override;

    bool selected() const { return isChecked(); }
    // A change by the program: no UserChanged, the controller is left alone.
    void setSelected(bool state) { setValueState(state); }

    Kind valueControlKind() const override { return Kind::Checkbox; }
    // Sets the state without reporting it as a user change.
    void setValueState(bool state) override;

signals:
    void UserChanged();

private:
    void Box_Clicked(bool checked);

    QPointer<ValueController> mValueController;
    bool mRecordedState = false;
};
