#include "controls/lists/ListCheckBox.h"

#include "common/colors/ColorExtensions.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace ListCheckBox {

void Draw(QPainter *painter, const QRect &box, bool checked, const QWidget *list)
{
    QStyleOptionButton option;
    option.initFrom(list);
    option.rect = box;
    option.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    list->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter, list);
    // The style's edge is a shade of the window colour, which barely shows on
    // a list's field: the secondary label's grey, at the 3:1 a control needs.
    const QColor edge
        = ColorExtensions::LegibleOn(ColorExtensions::UIColor(28), ColorExtensions::UIColor(2), 3.0);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(edge);
    painter->drawRect(box.adjusted(0, 0, -1, -1));
    painter->restore();
}

} // namespace ListCheckBox
