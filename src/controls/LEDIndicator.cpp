/*
 * Turns an indicator byte into two colours and a flash mode and paints a round LED from them. A
 * tick of the blink clock only asks for a repaint; the colour is picked from the clock's phase
 * while painting.
 */
#include "controls/LEDIndicator.h"

#include "controls/drawing/BlinkClock.h"
#include "controls/drawing/IndicatorCore.h"

#include <QPainter>

LEDIndicator::LEDIndicator(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(tr("Indicator"));
    SetFromPCBIndicatorValue(0, false);
}

void LEDIndicator::SetFromPCBIndicatorValue(quint8 value, bool)
{
    mIndicatorValue = value;
    IndicatorCore::GetLEDInfoFromPCBValue(value, mOnColor, mOffColor, mFlashMode);
    // Decided anew for each byte, so a steady one that follows a flashing one ends the listening.
    if (mFlashMode != 0)
        BlinkClock::instance().Listen(this, [this](int) { update(); });
    else
        BlinkClock::instance().Unlisten(this);
    update();
}

QColor LEDIndicator::shownColor() const
{
    return IndicatorCore::GetLEDFlashState(mFlashMode, BlinkClock::phase()) ? mOnColor : mOffColor;
}

QSize LEDIndicator::sizeHint() const
{
    return QSize(14, 14);
}

void LEDIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = qMin(width(), height()) / 2.0;
    IndicatorCore::DrawLED(painter, shownColor(), width() / 2.0, height() / 2.0, radius);
}
