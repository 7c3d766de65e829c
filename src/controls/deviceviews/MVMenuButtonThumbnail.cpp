#include "controls/deviceviews/MVMenuButtonThumbnail.h"

#include <QPainter>

MVMenuButtonThumbnail::MVMenuButtonThumbnail(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(tr("Menu Button Colour"));
}

void MVMenuButtonThumbnail::setBorderColor(const QColor &color)
{
    mBorderColor = color;
    update();
}

void MVMenuButtonThumbnail::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(mBorderColor, 3));
    g.setBrush(Qt::NoBrush);
    // The pen straddles the path: inset by half its width so the ring stays inside.
    g.drawEllipse(QRectF(1.5, 1.5, width() - 3.0, height() - 3.0));
}
