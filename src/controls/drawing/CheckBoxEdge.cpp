/*
 * Paints one-pixel outlines and a dash over an indicator's square. Draw and DrawRing take their
 * pen from Color, while DrawNoChoice fills with the colour its caller hands it. Each saves and
 * restores the painter, so its pen, brush and hints come back unchanged.
 */
#include "controls/drawing/CheckBoxEdge.h"

#include "common/colors/ColorExtensions.h"

#include <QPainter>

namespace CheckBoxEdge {

namespace {

// The interface colour of secondary texts.
constexpr int kSecondaryLabel = 28;
// What a control's edge needs against its ground.
constexpr double kControlContrast = 3.0;

} // namespace

QColor Color(const QColor &ground)
{
    return ColorExtensions::LegibleOn(ColorExtensions::UIColor(kSecondaryLabel), ground, kControlContrast);
}

void Draw(QPainter *painter, const QRect &box, const QColor &ground)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(Color(ground));
    // A one-pixel pen reaches one pixel past the rectangle's width and height, so the box is
    // shrunk to keep the outline inside it.
    painter->drawRect(box.adjusted(0, 0, -1, -1));
    painter->restore();
}

void DrawNoChoice(QPainter *painter, const QRect &box, const QColor &mark)
{
    // A 14 by 14 box gets a dash 2 high and 8 wide, 3 in from either side and 6 down.
    const int thickness = qMax(2, box.height() / 7);
    const int inset = qMax(3, box.width() / 4);
    const QRect dash(box.left() + inset, box.top() + (box.height() - thickness) / 2, box.width() - 2 * inset,
                     thickness);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(dash, mark);
    painter->restore();
}

void DrawRing(QPainter *painter, const QRect &indicator, const QColor &ground)
{
    // The circle the style (Fusion) outlines, so this one covers it.
    const QPointF centre = indicator.center() + QPoint(1, 1);
    // An even width counts as the next odd one: 14 and 15 both give 15 / 2.0 - 1 = 6.5.
    const qreal radius = (indicator.width() + (indicator.width() + 1) % 2) / 2.0 - 1;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(Color(ground), 1));
    painter->drawEllipse(centre, radius, radius);
    painter->restore();
}

} // namespace CheckBoxEdge
