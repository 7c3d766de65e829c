/*
 * Injects a single wheel event into Qt's window-system queue, aimed at the widget's centre, and
 * delivers it before returning.
 */
#include "WheelNotch.h"

#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace TestSupport {

void wheelNotches(QWidget *widget, int notches)
{
    QWidget *window = widget->window();
    const QPoint local = widget->mapTo(window, widget->rect().center());
    // All notches share one event: -2 gives an angle delta of -240.
    QWindowSystemInterface::handleWheelEvent(window->windowHandle(), local, window->mapToGlobal(local),
                                             QPoint(), QPoint(0, 120 * notches));
    // Without this flush the event could still be queued when the caller checks its effect.
    QWindowSystemInterface::flushWindowSystemEvents();
}

} // namespace TestSupport
