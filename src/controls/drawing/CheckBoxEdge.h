// The edge of a check box's square. The style's edge is a shade of the window
// colour, which barely shows on a page or a list's field; every check box is
// outlined again in the secondary label's grey, at least at the 3:1 a
// control needs against the ground it stands on, in either appearance.
#pragma once

class QColor;
class QPainter;
class QRect;

namespace CheckBoxEdge {

// Outlines box, the indicator's square as the style was handed it, in the
// painter's coordinates.
void Draw(QPainter *painter, const QRect &box, const QColor &ground);

} // namespace CheckBoxEdge
