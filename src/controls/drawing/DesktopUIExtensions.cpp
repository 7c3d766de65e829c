/*
 * Places widgets by their edges and keeps chosen edges at a fixed distance from the parent's when
 * it is resized. The placing functions set the geometry at once and, where they take locks, hand
 * them to SetLocks, which stores them as a property on the widget and has LockKeeper watch its
 * parent. The keeper later reads that property back from each direct child, so a widget needs its
 * parent before it is locked.
 */
#include "controls/drawing/DesktopUIExtensions.h"

#include <QEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QWidget>

namespace DesktopUIExtensions {

QLabel *BoldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

namespace {

const char *const kLocksProperty = "ovEdgeLocks";
const char *const kKeeperProperty = "ovEdgeLockKeeper";

// Keeps locked children at their distances when their parent is resized.
class LockKeeper : public QObject
{
public:
    using QObject::QObject;

    // One keeper serves all children of a parent. The property marks a parent already watched,
    // since a second filter would apply every size change twice. The keeper is the parent's child
    // and is destroyed with it.
    static void Watch(QWidget *parent)
    {
        if (!parent || parent->property(kKeeperProperty).toBool())
            return;
        parent->setProperty(kKeeperProperty, true);
        auto *keeper = new LockKeeper(parent);
        keeper->mPlacedFor = parent->size();
        parent->installEventFilter(keeper);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Resize || watched != parent())
            return false;
        // From the size the children were placed for, not the event's old
        // size: a parent resized while hidden gets one event with no old size
        // when it shows, and its children must still follow.
        const QSize size = static_cast<QResizeEvent *>(event)->size();
        const int dx = size.width() - mPlacedFor.width();
        const int dy = size.height() - mPlacedFor.height();
        mPlacedFor = size;
        if (dx == 0 && dy == 0)
            return false;
        for (QWidget *child : static_cast<QWidget *>(watched)->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            const QVariant stored = child->property(kLocksProperty);
            if (!stored.isValid())
                continue;
            const qint64 locks = stored.toLongLong();
            QRect g = child->geometry();
            // With the parent growing from 200 to 250, dx is 50: a child at x 10, 180 wide and
            // locked left and right becomes 230 wide, while one locked right alone moves from x
            // 150 to 200. Without the right lock nothing changes across.
            if (locks & 4) {
                if (locks & 1)
                    g.setWidth(g.width() + dx);
                else
                    g.translate(dx, 0);
            }
            if (locks & 8) {
                if (locks & 2)
                    g.setHeight(g.height() + dy);
                else
                    g.translate(0, dy);
            }
            child->setGeometry(g);
        }
        // The event is passed on, so the parent still handles its own resize.
        return false;
    }

private:
    QSize mPlacedFor;
};

} // namespace

int Right(const QWidget *c)
{
    // One past the last pixel, unlike QRect::right(), so that Right minus x is the width.
    return c->x() + c->width();
}

int Bottom(const QWidget *c)
{
    return c->y() + c->height();
}

int CenterX(const QWidget *c)
{
    return int(c->x() + c->width() / 2.0);
}

void SetLocks(QWidget *c, qint64 locks)
{
    // Must come before the mask below, which would turn -1 into all four locks.
    if (locks < 0)
        return;
    c->setProperty(kLocksProperty, locks & 15);
    LockKeeper::Watch(c->parentWidget());
}

qint64 Locks(const QWidget *c)
{
    const QVariant stored = c->property(kLocksProperty);
    return stored.isValid() ? stored.toLongLong() : 1 | 2; // Qt's own: left and top
}

void SetPosition(QWidget *c, int left, int top, int right, int bottom, qint64 locks)
{
    // Left 10 with right -100 gives a width of 100; left 10 with right 60 gives 50.
    const int width = right < 0 ? -right : right - left;
    const int height = bottom < 0 ? -bottom : bottom - top;
    c->setGeometry(left, top, width, height);
    SetLocks(c, locks);
}

void SetRightBottom(QWidget *c, int right, int bottom, qint64 locks)
{
    c->resize(right - c->x(), bottom - c->y());
    SetLocks(c, locks);
}

int SetLeft(QWidget *c, int x, bool relative)
{
    // From x 10 and width 100, an offset of 5 gives x 15 and width 95; the right edge stays at
    // 110.
    const int shift = relative ? x : x - c->x();
    const int left = relative ? c->x() + x : x;
    c->setGeometry(left, c->y(), c->width() - shift, c->height());
    return shift;
}

void StretchRight(QWidget *c, int x)
{
    c->resize(x - c->x(), c->height());
}

void StretchBottom(QWidget *c, int y)
{
    c->resize(c->width(), y - c->y());
}

void CascadeBottomLeftOf(QWidget *c, const QWidget *other, qint64 locks)
{
    c->move(other->x(), Bottom(other) - 1);
    SetLocks(c, locks);
}

void CascadeRightOf(QWidget *c, const QWidget *other, qint64 locks)
{
    c->move(Right(other) - 1, other->y());
    SetLocks(c, locks);
}

void CascadeTopLeftOf(QWidget *c, const QWidget *container, qint64 locks)
{
    // Uses the widget's present height, so size it before this call.
    c->move(container->x(), container->y() - c->height() + 1);
    SetLocks(c, locks);
}

void PlaceOnto(QWidget *c, const QWidget *w, int left, int top, int right, int bottom)
{
    c->setGeometry(w->x() + left, w->y() + top, w->width() - left - right, w->height() - top - bottom);
}

void AccordianControl(QWidget *c, int d)
{
    c->resize(c->width(), c->height() + d);
    QWidget *parent = c->parentWidget();
    if (!parent)
        return;
    const int top = c->y();
    for (QWidget *sibling : parent->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // Windows are left out because their position is in screen coordinates, though they may be
        // children too. A negative d closes the gap again.
        if (sibling != c && !sibling->isWindow() && sibling->y() >= top)
            sibling->move(sibling->x(), sibling->y() + d);
    }
}

} // namespace DesktopUIExtensions
