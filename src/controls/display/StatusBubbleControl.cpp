/*
 * Paints a pill holding a bullet picture and a caption, both picture and colour following status.
 * BubbleRect works out the pill's box from the caption, the bullet and align, and paintEvent
 * places everything relative to that box. Setting the caption repaints; status and align are plain
 * fields and do not.
 */
#include "controls/display/StatusBubbleControl.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/Pictures.h"

#include <QPainter>
#include <QPainterPath>

StatusBubbleControl::StatusBubbleControl(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Status"));
}

void StatusBubbleControl::setCaption(const QString &caption)
{
    mCaption = caption;
    update();
}

QString StatusBubbleControl::BulletName() const
{
    // Any value other than 1 or 2 counts as good; BubbleColor sorts them the same way.
    return status == 1 ? QStringLiteral("Bullet_Warning") : status == 2 ? QStringLiteral("Bullet_Red") : QStringLiteral("Bullet_Green");
}

QColor StatusBubbleControl::BubbleColor() const
{
    return ColorExtensions::UIColor(status == 1 ? 41 : status == 2 ? 40 : 38);
}

QRect StatusBubbleControl::BubbleRect(const QFontMetrics &metrics) const
{
    const QSize bullet = Pictures::Size(BulletName());
    // The gap above and below the bullet, used as the horizontal spacing too.
    const double m = (height() - bullet.height()) / 2.0;
    // One gap before the bullet, one after it and two behind the caption. At height 20 with a 12
    // by 12 bullet and a 50-pixel caption, m = 4 and w = 50 + 12 + 16 = 78.
    const int w = align == 0 ? width() : int(metrics.horizontalAdvance(mCaption) + bullet.width() + 4 * m);
    // In a widget 200 wide, that bubble starts at 61 when centred and at 122 at the right.
    const int x = align == 2 ? int((width() - w) / 2.0) : align == 3 ? width() - w : 0;
    return QRect(x, 0, w, height());
}

void StatusBubbleControl::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(g.font());
    const QPixmap bullet = Pictures::Get(BulletName(), this);
    const QSizeF size = bullet.deviceIndependentSize();
    const double m = (height() - size.height()) / 2.0;
    const QRect box = BubbleRect(metrics);
    const qreal radius = height() / 2.0;
    QColor fill = BubbleColor();
    fill.setAlphaF(0.15f);
    g.setPen(Qt::NoPen);
    g.setBrush(fill);
    g.drawRoundedRect(box, radius, radius);
    const QColor bubble = BubbleColor();
    // The same hue and saturation at three quarters of the brightness, so the frame stands out
    // from the faint fill.
    const QColor frame = QColor::fromHsvF(bubble.hsvHueF(), bubble.hsvSaturationF(), bubble.valueF() * 0.75f);
    g.setBrush(Qt::NoBrush);
    g.setPen(frame);
    // Half a pixel in, the one-pixel pen covers whole pixels and antialiasing does not blur the
    // straight edges.
    g.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    g.drawPixmap(QPointF(box.left() + m, m), bullet);
    g.drawText(QPointF(box.left() + m + size.width() + m, metrics.ascent() + (height() - metrics.height()) / 2.0), mCaption);
}
