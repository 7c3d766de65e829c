// A check box painted in a list's cell (the lists tick rows themselves): the
// style's box in the list's colours, its edge as visible on the list's
// background as a control must be in either appearance.
#pragma once

class QPainter;
class QRect;
class QWidget;

namespace ListCheckBox {

// box is the indicator's square in the painter's coordinates; list the list
// whose style and palette it is drawn with.
void Draw(QPainter *painter, const QRect &box, bool checked, const QWidget *list);

} // namespace ListCheckBox
