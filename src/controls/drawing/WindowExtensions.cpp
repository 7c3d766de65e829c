/*
 * Reads and sets the geometry and flags of windows, leaving the window frame out of every
 * position.
 */
#include "controls/drawing/WindowExtensions.h"

#include <QWidget>

namespace WindowExtensions {

int Right(const QWidget *w)
{
    return w->geometry().x() + w->width();
}

int Bottom(const QWidget *w)
{
    return w->geometry().y() + w->height();
}

void CenterOnParentWindow(QWidget *w, const QWidget *parent)
{
    // Content areas, as the other window edges are.
    const QRect p = parent->geometry();
    const int left = int(p.x() + p.width() / 2.0 - w->width() / 2.0);
    // The window's centre lands on the third: parent at y 100, 600 high, window 200 high gives 100
    // + 200 - 100 = 200.
    const int top = int(p.y() + p.height() / 3.0 - w->height() / 2.0);
    w->setGeometry(QRect(QPoint(left, top), w->size()));
}

void IsInFloatingLayer(QWidget *w, bool floating)
{
    if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == floating)
        return;
    // Read first, because changing a window flag hides the widget.
    const bool shown = w->isVisible();
    w->setWindowFlag(Qt::WindowStaysOnTopHint, floating);
    if (shown)
        w->show();
}

void AllowRedraw(QWidget *w, bool allow)
{
    w->setUpdatesEnabled(allow);
}

} // namespace WindowExtensions
