/*
 * Paints in two passes, the style's indicator first and the edge over it, keeping no state.
 */
#include "controls/lists/ListCheckBox.h"

#include "common/colors/ColorExtensions.h"
#include "controls/drawing/CheckBoxEdge.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace ListCheckBox {

void Draw(QPainter *painter, const QRect &box, bool checked, const QWidget *list)
{
    QStyleOptionButton option;
    // This also fills in the list's own rect and state, so the box's must be set after it.
    option.initFrom(list);
    option.rect = box;
    option.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    list->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter, list);
    // On the list's field, the control background.
    CheckBoxEdge::Draw(painter, box, ColorExtensions::UIColor(2));
}

} // namespace ListCheckBox
