// One front-panel indicator LED: an on colour, an off colour and a flash mode
// (IndicatorCore), usually decoded from a device's indicator byte. While the
// mode flashes it follows the shared blink clock; it repaints only when the
// colour it shows changes.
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
    QColor onColor() const { return mOnColor; }
    void setOnColor(const QColor &color);
    QColor offColor() const { return mOffColor; }
    void setOffColor(const QColor &color);
    quint8 flashType() const { return mFlashType; }
    void setFlashType(quint8 flashType);
    quint8 flashMode() const { return mFlashType; }
    int flashStep() const { return mFlashStep; }
    // The colour painted now.
    QColor color() const { return mColor; }
    // The colour for the blink clock's current phase (what the next tick shows).
    QColor shownColor() const;

    Kind valueControlKind() const override { return Kind::LEDIndicator; }
    // The flag is not used.
    void SetFromPCBIndicatorValue(quint8 value, bool flag) override;
    // One blink tick: the phase becomes the flash step, then the colour follows.
    virtual void TimerAction(int phase);
    // Repaints only when the colour for the current step differs from the shown one.
    virtual void UpdateColor();
    // Its state in the view's words, which assistive tools read as its
    // description: read when they ask, and announced only while one listens
    // (a device's LEDs change many times a second).
    QString stateDescription() const { return mStateDescription; }
    void setStateDescription(const QString &text);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void settingsChanged();

    quint8 mIndicatorValue = 0;
    quint8 mFlashType = 0;
    // Listening to the blink clock (a device's LEDs change many times a second).
    bool mListening = false;
    int mFlashStep = 0;
    QColor mOnColor { Qt::black };
    QColor mOffColor { Qt::black };
    QColor mColor { Qt::black };
    QString mStateDescription;
};
