/*
 * Stretches one of two pictures over the whole widget, choosing again at each paint by the current
 * appearance. The pictures are plain fields, so assigning one schedules no repaint.
 */
#include "controls/display/DarkModeCanvas.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/Pictures.h"

#include <QPainter>
#include <QPainterPath>

DarkModeCanvas::DarkModeCanvas(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Picture"));
}

QPixmap DarkModeCanvas::Current() const
{
    // Without a dark picture, the light one serves both appearances.
    if (Appearance::IsDark() && !darkModeBackgrop.isNull())
        return darkModeBackgrop;
    return backdrop;
}

void DarkModeCanvas::paintEvent(QPaintEvent *)
{
    const QPixmap picture = Current();
    if (picture.isNull())
        return;
    QPainter g(this);
    g.drawPixmap(rect(), picture);
}
