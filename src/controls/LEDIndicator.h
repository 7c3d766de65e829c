// A drawn indicator LED. Stand-in until the front-panel controls come: it keeps
// the device's indicator byte and paints the LED lit while it is not 0.
#pragma once

#include "device/values/ValueControl.h"

#include <QWidget>

class LEDIndicator : public QWidget, public ValueControl
{
    Q_OBJECT

public:
    explicit LEDIndicator(QWidget *parent = nullptr);

    quint8 indicatorValue() const { return mIndicatorValue; }

    Kind valueControlKind() const override { return Kind::LEDIndicator; }
    // The flag is not used.
    void SetFromPCBIndicatorValue(quint8 value, bool flag) override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    quint8 mIndicatorValue = 0;
};
