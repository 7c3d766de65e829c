/*
 * Builds each mark from fixed offsets around a point, through one helper that closes the outline.
 */
#include "controls/drawing/Polygons.h"

#include <QPainterPath>
#include <QPolygonF>

namespace Polygons {

namespace {

QPainterPath Closed(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    // addPolygon leaves the path open; without this a stroke would lack the last edge.
    path.closeSubpath();
    return path;
}

} // namespace

QPainterPath MenuTriangle(int x, int y)
{
    return Closed({ QPointF(x - 4, y - 3), QPointF(x, y + 3), QPointF(x + 4, y - 3) });
}

QPainterPath PlaybackTriangle(int x, int y)
{
    return Closed({ QPointF(x - 4, y - 5), QPointF(x + 6, y), QPointF(x - 4, y + 5) });
}

QPainterPath PlaybackTriangleBorder(int x, int y)
{
    // Wider than PlaybackTriangle by 1 on the left and 2 on the other sides.
    return Closed({ QPointF(x - 5, y - 7), QPointF(x + 8, y), QPointF(x - 5, y + 7) });
}

QPainterPath PlaybackDiamond()
{
    return Closed({ QPointF(16, 30), QPointF(30, 16), QPointF(16, 2), QPointF(2, 16) });
}

} // namespace Polygons
