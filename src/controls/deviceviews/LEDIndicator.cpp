#include "controls/deviceviews/LEDIndicator.h"

#include "controls/drawing/BlinkClock.h"
#include "controls/drawing/IndicatorCore.h"

#include <QPainter>

namespace {

bool Flashes(quint8 flashType)
{
    return flashType >= 1 && flashType <= 4;
}

} // namespace

LEDIndicator::LEDIndicator(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(tr("Indicator"));
    SetFromPCBIndicatorValue(0, false);
}

void LEDIndicator::setOnColor(const QColor &color)
{
    mOnColor = color;
    UpdateColor();
}

void LEDIndicator::setOffColor(const QColor &color)
{
    mOffColor = color;
    UpdateColor();
}

void LEDIndicator::setFlashType(quint8 flashType)
{
    mFlashType = flashType;
    settingsChanged();
}

void LEDIndicator::SetFromPCBIndicatorValue(quint8 value, bool)
{
    mIndicatorValue = value;
    IndicatorCore::GetLEDInfoFromPCBValue(value, mOnColor, mOffColor, mFlashType);
    settingsChanged();
}

void LEDIndicator::settingsChanged()
{
    // Only a flashing LED needs the clock; a steady one keeps it from running.
    if (Flashes(mFlashType) != mListening) {
        mListening = !mListening;
        if (mListening)
            BlinkClock::instance().Listen(this, [this](int phase) { TimerAction(phase); });
        else
            BlinkClock::instance().Unlisten(this);
    }
    mFlashStep = BlinkClock::phase();
    UpdateColor();
}

void LEDIndicator::TimerAction(int phase)
{
    mFlashStep = phase;
    UpdateColor();
}

void LEDIndicator::UpdateColor()
{
    const QColor next = IndicatorCore::GetLEDFlashState(mFlashType, mFlashStep) ? mOnColor : mOffColor;
    if (next == mColor)
        return;
    mColor = next;
    update();
}

QColor LEDIndicator::shownColor() const
{
    return IndicatorCore::GetLEDFlashState(mFlashType, BlinkClock::phase()) ? mOnColor : mOffColor;
}

QSize LEDIndicator::sizeHint() const
{
    return QSize(14, 14);
}

void LEDIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    IndicatorCore::DrawLED(painter, mColor);
}
