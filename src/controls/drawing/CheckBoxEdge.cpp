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

void Draw(QPainter *painter, const QRect &box, const QColor &ground)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(ColorExtensions::LegibleOn(ColorExtensions::UIColor(kSecondaryLabel), ground, kControlContrast));
    painter->drawRect(box.adjusted(0, 0, -1, -1));
    painter->restore();
}

} // namespace CheckBoxEdge
