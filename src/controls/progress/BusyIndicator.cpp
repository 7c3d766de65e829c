#include "controls/progress/BusyIndicator.h"

#include <QEvent>

BusyIndicator::BusyIndicator(QWidget *parent)
    : QProgressBar(parent)
{
    setRange(0, 0);
    setTextVisible(false);
}

bool BusyIndicator::event(QEvent *event)
{
    if (event->type() == QEvent::StyleAnimationUpdate) {
        if (mSinceFrame.isValid() && mSinceFrame.elapsed() < 1000 / kFramesPerSecond) {
            // Taken without a repaint: an update left unaccepted stops the animation.
            event->accept();
            return true;
        }
        mSinceFrame.start();
    }
    return QProgressBar::event(event);
}
