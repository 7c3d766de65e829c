#include "controls/LEDIndicator.h"

#include <QPainter>

LEDIndicator::LEDIndicator(QWidget *parent)
    : QWidget(parent)
{ }

void LEDIndicator::SetFromPCBIndicatorValue(quint8 value, bool)
{
    mIndicatorValue = value;
    update();
}

QSize LEDIndicator::sizeHint() const
{
    return QSize(14, 14);
}

void LEDIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = qMin(width(), height()) - 2;
    const QRectF led((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(mIndicatorValue ? palette().color(QPalette::Highlight)
                                     : palette().color(QPalette::Base));
    painter.drawEllipse(led);
}
