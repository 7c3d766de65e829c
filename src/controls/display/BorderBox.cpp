/*
 * Paints a one-pixel outline along the widget's edge and leaves the inside unpainted.
 */
#include "controls/display/BorderBox.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/Pictures.h"

#include <QPainter>
#include <QPainterPath>

BorderBox::BorderBox(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Frame"));
}

void BorderBox::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.setPen(ColorExtensions::UIColor(18));
    // A one-pixel outline reaches one pixel past the size given, hence the - 1.
    g.drawRect(0, 0, width() - 1, height() - 1);
}
