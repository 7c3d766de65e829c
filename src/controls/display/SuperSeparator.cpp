#include "controls/display/SuperSeparator.h"

#include "common/Appearance.h"
#include "common/ColorExtensions.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/Pictures.h"

#include <QPainter>
#include <QPainterPath>

SuperSeparator::SuperSeparator(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Separator"));
}

QList<SuperSeparator::Piece> SuperSeparator::Pieces(int w)
{
    const int c = w > 300 ? 150 : w / 2;
    const int f = w - 300 > 0 ? w - 300 : 0;
    const int h = w - c - f;
    QList<Piece> pieces { { 0, c, 0, c } };
    if (f > 0)
        pieces.append({ 150, 1, c, f });
    pieces.append({ 300 - h, h, c + f, h });
    return pieces;
}

void SuperSeparator::paintEvent(QPaintEvent *)
{
    const QPixmap picture = Pictures::Get(QStringLiteral("Separator_Sprite"), this);
    if (picture.isNull())
        return;
    QPainter g(this);
    const qreal ratio = picture.devicePixelRatio();
    for (const Piece &p : Pieces(width()))
        g.drawPixmap(QRectF(p.targetX, 0, p.targetWidth, 2), picture,
                     QRectF(p.sourceX * ratio, 0, p.sourceWidth * ratio, 2 * ratio));
}
