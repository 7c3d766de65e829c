#include "controls/drawing/FrameLimiter.h"

#include <QTimerEvent>

FrameLimiter::FrameLimiter(int perSecond, std::function<void()> redraw, QObject *parent)
    : QObject(parent)
    , mInterval(1000 / qMax(1, perSecond))
    , mRedraw(std::move(redraw))
{
}

void FrameLimiter::Request()
{
    // A redraw already due draws the data as it is then.
    if (mPending.isActive())
        return;
    const qint64 since = mSinceRun.isValid() ? mSinceRun.elapsed() : mInterval;
    if (since >= mInterval) {
        mSinceRun.start();
        mRedraw();
    } else {
        mPending.start(int(mInterval - since), this);
    }
}

void FrameLimiter::RequestAtFrameEnd()
{
    if (!mPending.isActive())
        mPending.start(mInterval, this);
}

void FrameLimiter::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != mPending.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    mPending.stop();
    mSinceRun.start();
    mRedraw();
}
