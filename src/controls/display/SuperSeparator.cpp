/*
 * Draws a line two pixels high from a sprite cut as 300 columns wide. Slices does the arithmetic
 * for a given width, and paintEvent draws each slice in turn.
 */
#include "controls/display/SuperSeparator.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/Pictures.h"

#include <QPainter>
#include <QPainterPath>

SuperSeparator::SuperSeparator(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Separator"));
}

QList<SuperSeparator::Slice> SuperSeparator::Slices(int w)
{
    // The widths c, f and h add up to w. At 500 they are 150, 200 and 150; at 200 they are 100, 0
    // and 100, the right end then coming from column 200 on.
    const int c = w > 300 ? 150 : w / 2;
    const int f = w - 300 > 0 ? w - 300 : 0;
    const int h = w - c - f;
    QList<Slice> slices { { 0, c, 0, c } };
    if (f > 0)
        slices.append({ 150, 1, c, f });
    slices.append({ 300 - h, h, c + f, h });
    return slices;
}

void SuperSeparator::paintEvent(QPaintEvent *)
{
    const QPixmap picture = Pictures::Get(QStringLiteral("Separator_Sprite"), this);
    if (picture.isNull())
        return;
    QPainter g(this);
    // Source rectangles count the pixmap's device pixels, so logical columns are multiplied by the
    // ratio.
    const qreal ratio = picture.devicePixelRatio();
    for (const Slice &p : Slices(width()))
        g.drawPixmap(QRectF(p.targetX, 0, p.targetWidth, 2), picture,
                     QRectF(p.sourceX * ratio, 0, p.sourceWidth * ratio, 2 * ratio));
}
