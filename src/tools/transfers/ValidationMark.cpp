/*
 * Keeps only a picture name: setPicture stores it and asks for a repaint, and paintEvent looks the
 * pixmap up by that name each time, so no pixmap is held between paints.
 */
#include "tools/transfers/ValidationMark.h"

#include "controls/drawing/Pictures.h"

#include <QPainter>

ValidationMark::ValidationMark(const QString &accessibleName, QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(16, 16);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(accessibleName);
}

void ValidationMark::setPicture(const QString &name)
{
    if (name == mPicture)
        return;
    mPicture = name;
    // Every name other than Validate_Good and the empty one reads as Rejected.
    setAccessibleDescription(name == QLatin1String("Validate_Good") ? QStringLiteral("Accepted")
                                 : name.isEmpty()                    ? QString()
                                                                     : QStringLiteral("Rejected"));
    update();
}

void ValidationMark::paintEvent(QPaintEvent *)
{
    if (mPicture.isEmpty())
        return;
    const QPixmap pixmap = Pictures::Get(mPicture, this);
    if (pixmap.isNull())
        return;
    // Pixel ratio is divided out first: a 32-pixel pixmap at ratio 2 counts as 16 and lands at
    // offset 0, not -8.
    const QSize size = pixmap.deviceIndependentSize().toSize();
    QPainter painter(this);
    painter.drawPixmap((width() - size.width()) / 2, (height() - size.height()) / 2, pixmap);
}
