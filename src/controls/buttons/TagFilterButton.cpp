/*
 * Draws a tag icon as a toggle and reports a press once the mouse is released inside. The pressed
 * state follows the pointer during a drag and dims the icon; the selected state changes only
 * through setSelected, never by the click itself.
 */
#include "controls/buttons/TagFilterButton.h"

#include "common/colors/ColorExtensions.h"
#include "controls/drawing/Pictures.h"

#include <QMouseEvent>
#include <QPainter>

TagFilterButton::TagFilterButton(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Tag filter"));
}

void TagFilterButton::setSelected(bool selected)
{
    mSelected = selected;
    update();
}

QString TagFilterButton::IconName(qint64 tag)
{
    static const char *const names[] = { "Tag_Red", "Tag_Orange", "Tag_Yellow", "Tag_Green",
                                         "Tag_Blue", "Tag_Purple", "Tag_Gray" };
    // The range check guards the array: tag 1 reads index 0 and 7 reads index 6, while 0, negative
    // or larger tags get the untagged icon.
    if (tag >= 1 && tag <= 7)
        return QString::fromLatin1(names[tag - 1]);
    return QStringLiteral("Tag_None");
}

qreal TagFilterButton::IconOpacity() const
{
    // Disabled is tested first, so it wins over a press.
    if (!isEnabled())
        return 0.25;
    return mPressed ? 0.5 : 1.0;
}

void TagFilterButton::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    mPressed = true;
    update();
}

void TagFilterButton::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    const bool inside = p.x() >= 0 && p.x() <= width() && p.y() >= 0 && p.y() <= height();
    if (inside != mPressed) {
        mPressed = inside;
        update();
    }
}

void TagFilterButton::mouseReleaseEvent(QMouseEvent *)
{
    // Emitted before the state is cleared, so slots still see pressed() as true.
    if (mPressed)
        emit UserPressed();
    mPressed = false;
    update();
}

void TagFilterButton::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.setOpacity(IconOpacity());
    g.drawPixmap(5, 5, Pictures::Get(IconName(tag), this));
    if (mSelected) {
        g.setOpacity(isEnabled() ? 1.0 : 0.25);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(ColorExtensions::UIColor(49), 2));
        // The two-pixel pen reaches one pixel either side of this inset path, so the ring just
        // touches the widget's edges.
        g.drawEllipse(QRectF(1, 1, width() - 2, height() - 2));
    }
}
