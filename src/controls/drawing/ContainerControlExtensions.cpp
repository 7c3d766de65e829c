#include "controls/drawing/ContainerControlExtensions.h"

#include "controls/drawing/DesktopUIExtensions.h"

#include <QWidget>

namespace ContainerControlExtensions {

void SetPosition(QWidget *k, int left, int top, int right, int bottom, qint64 locks)
{
    // Qt takes no negative size; it becomes an empty widget.
    k->setGeometry(left, top, right - left, bottom - top);
    DesktopUIExtensions::SetLocks(k, locks);
}

} // namespace ContainerControlExtensions
