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
    // A frame runs while its end is pending.
    if (mPending.isActive()) {
        // Past the frame's end: the redraw runs once what came with this
        // request has been handled (a batch of messages), before the event
        // loop sleeps again.
        if (!mEndDue && mFrameStart.elapsed() >= mInterval) {
            mEndDue = true;
            mPending.start(0, Qt::PreciseTimer, this);
        }
        return;
    }
    if (mSinceRun.isValid() && mSinceRun.elapsed() < mInterval)
        mFrameStart = mSinceRun;
    else
        mFrameStart.start();
    // A request after the frame's end runs it first, as long as the stream
    // comes at least every frame.
    mPending.start(int(2 * mInterval - mFrameStart.elapsed()), Qt::PreciseTimer, this);
}

void FrameLimiter::Run()
{
    mPending.stop();
    mEndDue = false;
    mSinceRun.start();
    mRedraw();
}

void FrameLimiter::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != mPending.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    Run();
}
