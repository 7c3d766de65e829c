// The edge of a control that holds a choice: a check box's square, a radio
// button's ring (a menu's face, a field's, a list's and a button's are the
// program's style's, OutlineStyle). The style's edge is a shade of the window
// colour, which barely shows on a page or a list's field; each is outlined
// again in the secondary label's grey, at least at the 3:1 a control needs
// against the ground it stands on, in either appearance.
#pragma once

#include <QStyle>

class QColor;
class QPainter;
class QRect;

namespace CheckBoxEdge {

// A disabled control keeps the style's dimmed edge, one the keyboard focused
// its focus edge: neither is outlined again.
inline bool StyleKeepsEdge(QStyle::State state)
{
    const QStyle::State keyboardFocus = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    return !(state & QStyle::State_Enabled) || (state & keyboardFocus) == keyboardFocus;
}

// The edge's colour on ground, looked up when painting.
QColor Color(const QColor &ground);
// Outlines box, the indicator's square as the style was handed it, in the
// painter's coordinates.
void Draw(QPainter *painter, const QRect &box, const QColor &ground);
// The mark of a box whose setting is not known: a dash across the middle
// of box in mark, the colour the style ticks a box with.
void DrawNoChoice(QPainter *painter, const QRect &box, const QColor &mark);
// Outlines a radio button's ring where the style draws it in indicator, the
// indicator's square as the style was handed it.
void DrawRing(QPainter *painter, const QRect &indicator, const QColor &ground);

} // namespace CheckBoxEdge
