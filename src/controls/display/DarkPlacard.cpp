/*
 * Paints the same colours in either appearance, then lends its painter to whatever is connected to
 * DrawDecorations.
 */
#include "controls/display/DarkPlacard.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/Pictures.h"

#include <QPainter>
#include <QPainterPath>

DarkPlacard::DarkPlacard(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Placard"));
}

void DarkPlacard::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    const int w = width(), h = height();
    g.setPen(QColor(0xC2, 0xC2, 0xC2));
    g.drawRect(0, 0, w - 1, h - 1);
    g.setPen(QColor(0xDD, 0xDD, 0xDD));
    // At w = 100 the frames span x 0 to 99 and 1 to 98, the fill 2 to 97.
    g.drawRect(1, 1, w - 3, h - 3);
    g.fillRect(2, 2, w - 4, h - 4, QColor(0x22, 0x22, 0x22));
    g.setPen(QColor(0x22, 0x22, 0x22));
    // The painter lives on this stack frame: slots must run directly and not keep the pointer.
    emit DrawDecorations(&g);
}
