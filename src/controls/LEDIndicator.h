// A drawn indicator LED bound to a device's indicator byte. Stand-in until the
// front-panel controls come: it decodes the byte with IndicatorCore and, while
// the byte flashes, follows the blink clock.
#pragma once

#include "device/values/ValueControl.h"

#include <QColor>
#include <QWidget>

class LEDIndicator : public QWidget, public ValueControl
{
    Q_OBJECT

public:
    explicit LEDIndicator(QWidget *parent = nullptr);

    quint8 indicatorValue() const { return mIndicatorValue; }
    quint8 flashMode() const { return mFlashMode; }
    // The colour the LED shows at the blink clock's current phase.
    QColor shownColor() const;

    Kind valueControlKind() const override { return Kind::LEDIndicator; }
    // The flag is not used.
    void SetFromPCBIndicatorValue(quint8 value, bool flag) override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    quint8 mIndicatorValue = 0;
    quint8 mFlashMode = 0;
    QColor mOnColor;
    QColor mOffColor;
};
