/*
 * Paints a rounded panel in one of two ways. Without a tint it is a plain borderless shape and the
 * arrow flags have no effect; with one, OutlinePath gives the shape that is both filled and
 * framed. Each paint first records the fill colour as the ground for the controls on top. The
 * fields are plain, so changing one schedules no repaint.
 */
#include "controls/display/RoundedPlacard.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/OutlineStyle.h"
#include "controls/drawing/Pictures.h"

#include <QPainter>
#include <QPainterPath>

RoundedPlacard::RoundedPlacard(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Placard"));
}

bool RoundedPlacard::Tinted() const
{
    return tint.isValid() && tint != QColor(0, 0, 0);
}

QPainterPath RoundedPlacard::OutlinePath() const
{
    // Inset by one pixel, half the width of the frame's pen, so the stroke stays inside the
    // widget. At 200 by 100: l = 1, r = 199, b = 99, c = 100.
    const double l = 1, t = 1, r = l + (width() - 2), b = t + (height() - 2), c = l + (width() - 2) / 2.0;
    QPainterPath p;
    // The placeholder alone also ends the body 32 pixels above b, so a placard without an arrow
    // matches the height of one that has it.
    if (hasArrow || hasArrowPlaceholder) {
        if (hasArrow)
            p.moveTo(c - 12, b - 32), p.lineTo(l + 12, b - 32);
        else
            p.moveTo(l + 12, b - 32);
        p.quadTo(l, b - 32, l, b - 44);
        p.lineTo(l, t + 12);
        p.quadTo(l, t, l + 12, t);
        p.lineTo(r - 12, t);
        p.quadTo(r, t, r, t + 12);
        p.lineTo(r, b - 44);
        p.quadTo(r, b - 32, r - 12, b - 32);
        // A shaft 24 wide and 16 high, then a head 48 wide and 16 high with its tip at (c, b).
        // Closing the path draws the shaft's left side, back to the starting point.
        if (hasArrow) {
            p.lineTo(c + 12, b - 32);
            p.lineTo(c + 12, b - 16);
            p.lineTo(c + 24, b - 16);
            p.lineTo(c, b);
            p.lineTo(c - 24, b - 16);
            p.lineTo(c - 12, b - 16);
        }
    } else {
        p.moveTo(l + 12, b);
        p.quadTo(l, b, l, b - 12);
        p.lineTo(l, t + 12);
        p.quadTo(l, t, l + 12, t);
        p.lineTo(r - 12, t);
        p.quadTo(r, t, r, t + 12);
        p.lineTo(r, b - 12);
        p.quadTo(r, b, r - 12, b);
    }
    p.closeSubpath();
    return p;
}

void RoundedPlacard::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor base = Appearance::IsDark() ? QColor(0x18, 0x18, 0x18) : QColor(0xF8, 0xF8, 0xF8);
    // Painted before the controls on it, which take their edges' contrast from it.
    OutlineStyle::SetGround(this, Tinted() ? ColorExtensions::Mix(tint, base, 0.75) : base);
    if (!Tinted()) {
        g.setPen(Qt::NoPen);
        g.setBrush(base);
        g.drawRoundedRect(QRectF(1, 1, width() - 2, height() - 2), 12, 12);
        return;
    }
    const QPainterPath path = OutlinePath();
    // Must stay the same mix as the one given to SetGround, or edges would be matched to a colour
    // that is not there.
    g.fillPath(path, ColorExtensions::Mix(tint, base, 0.75));
    g.strokePath(path, QPen(tint, 2));
}
