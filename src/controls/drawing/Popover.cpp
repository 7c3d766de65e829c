/*
 * Shows a content widget in a popup window with an arrow pointing at an anchor. The content and
 * its size must be set before ShowAt, which has Placement choose side and position, stores the
 * side and the arrow's place, and then lays out, masks and shows the window. Layout, mask and
 * painting all read that stored state, so it has to be settled before they run. Closing deletes
 * the popover, and hiding it emits closing().
 */
#include "controls/drawing/Popover.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {

Popover::Side Opposite(Popover::Side side)
{
    switch (side) {
    case Popover::Bottom:
        return Popover::Top;
    case Popover::Top:
        return Popover::Bottom;
    case Popover::Left:
        return Popover::Right;
    case Popover::Right:
        return Popover::Left;
    }
    return Popover::Bottom;
}

// QRect's bottom() and right() name the last pixel inside, hence the + 1 on those two sides: an
// anchor at top 100 with height 20 has bottom() 119, and the popover starts at 120 plus the gap.
QRect Beside(const QRect &anchor, const QSize &size, Popover::Side side)
{
    const int gap = Popover::kGap;
    switch (side) {
    case Popover::Bottom:
        return QRect(QPoint(anchor.center().x() - size.width() / 2, anchor.bottom() + 1 + gap), size);
    case Popover::Top:
        return QRect(QPoint(anchor.center().x() - size.width() / 2, anchor.top() - gap - size.height()), size);
    case Popover::Left:
        return QRect(QPoint(anchor.left() - gap - size.width(), anchor.center().y() - size.height() / 2), size);
    case Popover::Right:
        return QRect(QPoint(anchor.right() + 1 + gap, anchor.center().y() - size.height() / 2), size);
    }
    return QRect(anchor.bottomLeft(), size);
}

bool Vertical(Popover::Side side)
{
    return side == Popover::Bottom || side == Popover::Top;
}

} // namespace

Popover::Popover(QWidget *parent)
    : QWidget(parent ? parent->window() : nullptr, Qt::Popup | Qt::FramelessWindowHint)
{
    // A debug check only; the initializer above still copes with null.
    Q_ASSERT(parent);
    // The object is gone soon after close(), so callers must not keep a plain pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setAccessibleName(tr("Popover"));
    connect(&Appearance::instance(), &Appearance::changed, this, qOverload<>(&QWidget::update));
}

void Popover::setContent(QWidget *content)
{
    // Deleted later and not at once, so the old content may ask for its own replacement from one
    // of its handlers.
    if (mContent && mContent != content)
        mContent->deleteLater();
    mContent = content;
    if (content)
        content->setParent(this);
    layoutContent();
}

void Popover::setContentSize(const QSize &size)
{
    mContentSize = size;
    resize(OuterSize(size, mSide));
    // Needed besides resizeEvent, which does not come when the outer size stays the same and is
    // put off while the window is hidden.
    layoutContent();
}

QColor Popover::background() const
{
    return ColorExtensions::UIColor(25);
}

QSize Popover::OuterSize(const QSize &content, Side side)
{
    // No widget is larger than QWIDGETSIZE_MAX; bounded there, the arrow and
    // the placement's sums cannot overflow.
    const int most = QWIDGETSIZE_MAX - kArrow;
    const QSize bounded(qBound(0, content.width(), most), qBound(0, content.height(), most));
    return Vertical(side) ? bounded + QSize(0, kArrow) : bounded + QSize(kArrow, 0);
}

// Works on plain rectangles in global coordinates. An empty screen skips the fitting, and actual
// may be null when the caller does not need the side.
QRect Popover::Placement(const QRect &anchor, const QSize &content, Side side, const QRect &screen, Side *actual)
{
    QRect place = Beside(anchor, OuterSize(content, side), side);
    if (!screen.isEmpty() && !screen.contains(place)) {
        // Only flip when the other side is in fact better.
        const Side other = Opposite(side);
        const QRect flipped = Beside(anchor, OuterSize(content, other), other);
        // Only the direction away from the anchor counts here, since sliding below cures the other
        // one. When neither side fits, the side asked for stays.
        const bool fitsHere = Vertical(side) ? place.top() >= screen.top() && place.bottom() <= screen.bottom()
                                             : place.left() >= screen.left() && place.right() <= screen.right();
        const bool fitsThere = Vertical(side)
                                   ? flipped.top() >= screen.top() && flipped.bottom() <= screen.bottom()
                                   : flipped.left() >= screen.left() && flipped.right() <= screen.right();
        if (!fitsHere && fitsThere) {
            place = flipped;
            side = other;
        }
        // Slide along the anchor's edge to stay on the screen.
        if (Vertical(side))
            place.moveLeft(qBound(screen.left(), place.left(), qMax(screen.left(), screen.right() + 1 - place.width())));
        else
            place.moveTop(qBound(screen.top(), place.top(), qMax(screen.top(), screen.bottom() + 1 - place.height())));
    }
    if (actual)
        *actual = side;
    return place;
}

// area is in the anchor's own coordinates and lets the arrow point at a part of it; an invalid one
// means the whole anchor.
void Popover::ShowAt(QWidget *anchor, Side side, const QRect &area)
{
    mAnchor = anchor;
    QRect anchorRect;
    QRect screenRect;
    if (anchor) {
        const QRect local = area.isValid() ? area : anchor->rect();
        anchorRect = QRect(anchor->mapToGlobal(local.topLeft()), local.size());
        if (QScreen *screen = anchor->screen())
            screenRect = screen->availableGeometry();
    }
    Side actual = side;
    const QRect place = Placement(anchorRect, mContentSize, side, screenRect, &actual);
    // Stored before the layout and mask below, as both depend on the side really taken.
    mSide = actual;
    // The arrow points at the anchor's centre, kept off the rounded corners.
    const QPoint centre = anchorRect.center() - place.topLeft();
    const int along = Vertical(mSide) ? place.width() : place.height();
    // The 6 is the corner radius used in shape(). If the popover slid to 1620 and the anchor's
    // centre is at 1900, the arrow wants 280, and the limit for a width of 300 is 294 - kArrow.
    // For a very short edge qMax keeps the bounds in order.
    mArrowAt = qBound(kArrow + 6, Vertical(mSide) ? centre.x() : centre.y(), qMax(kArrow + 6, along - kArrow - 6));
    setGeometry(place);
    layoutContent();
    // Set here too, because the arrow can move without a change of size, and then no resizeEvent
    // renews the mask.
    setMask(QRegion(shape().toFillPolygon().toPolygon()));
    show();
    raise();
    activateWindow();
    if (mContent)
        mContent->setFocus();
}

void Popover::layoutContent()
{
    if (!mContent)
        return;
    // The arrow takes its room at the top or left for Bottom and Right, so the content moves by
    // kArrow; for Top and Left it lies past the content.
    QRect area(QPoint(0, 0), mContentSize);
    switch (mSide) {
    case Bottom:
        area.translate(0, kArrow);
        break;
    case Right:
        area.translate(kArrow, 0);
        break;
    case Top:
    case Left:
        break;
    }
    mContent->setGeometry(area.adjusted(1, 1, -1, -1)); // inside the border
}

void Popover::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutContent();
    // A mask rather than a translucent window: desktops without compositing
    // would show the corners black.
    setMask(QRegion(shape().toFillPolygon().toPolygon()));
}

void Popover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Fills the corners as well, so the smoothed outline blends into the background colour where
    // the mask has hard edges.
    painter.fillRect(rect(), background());
    painter.setPen(QPen(ColorExtensions::UIColor(42), 1));
    painter.setBrush(background());
    painter.drawPath(shape());
}

QPainterPath Popover::shape() const
{
    QRectF body(QPointF(0, 0), QSizeF(mContentSize));
    // Negative means no place has been set yet, and the arrow sits in the middle.
    const int arrowAt = mArrowAt < 0 ? (Vertical(mSide) ? width() : height()) / 2 : mArrowAt;
    QPolygonF arrow;
    switch (mSide) {
    case Bottom: // popover below the anchor: arrow on the top edge
        body.translate(0, kArrow);
        // The arrow's base reaches slightly into the body, so that united() joins the two and no
        // border line runs between them.
        arrow << QPointF(arrowAt - kArrow, kArrow + 1) << QPointF(arrowAt, 0) << QPointF(arrowAt + kArrow, kArrow + 1);
        break;
    case Top:
        arrow << QPointF(arrowAt - kArrow, body.bottom() - 1) << QPointF(arrowAt, height())
              << QPointF(arrowAt + kArrow, body.bottom() - 1);
        break;
    case Right: // to the right of the anchor: arrow on the left edge
        body.translate(kArrow, 0);
        arrow << QPointF(kArrow + 1, arrowAt - kArrow) << QPointF(0, arrowAt) << QPointF(kArrow + 1, arrowAt + kArrow);
        break;
    case Left:
        arrow << QPointF(body.right() - 1, arrowAt - kArrow) << QPointF(width(), arrowAt)
              << QPointF(body.right() - 1, arrowAt + kArrow);
        break;
    }
    QPainterPath shape;
    // The half pixel puts the 1-wide pen in the middle of the pixels, which keeps straight edges
    // sharp.
    shape.addRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    QPainterPath pointer;
    pointer.addPolygon(arrow);
    pointer.closeSubpath();
    return shape.united(pointer);
}

void Popover::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Popover::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Sent from here so that Escape, a click outside and a plain hide() all report it.
    emit closing();
}
