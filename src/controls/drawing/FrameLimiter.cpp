#include "controls/drawing/FrameLimiter.h"

#include <QAbstractEventDispatcher>
#include <QList>
#include <QPointer>
#include <QTimerEvent>
#include <utility>

namespace {

// The frame ends due in a thread, run together once its event loop is free:
// before it waits again, or at a zero timer when it is turned without
// waiting. Each view of a window has its limiter, and a stream ends their
// frames in one wake-up: one pass of the loop for all of them, where a zero
// timer each took a pass of its own before the repaint's.
class FrameEnds : public QObject
{
public:
    static FrameEnds &instance()
    {
        static thread_local FrameEnds ends;
        return ends;
    }

    void Add(FrameLimiter *limiter)
    {
        mDue.append(limiter);
        auto *dispatcher = QAbstractEventDispatcher::instance();
        if (dispatcher != mDispatcher) {
            mDispatcher = dispatcher;
            if (dispatcher)
                connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &FrameEnds::RunDue);
        }
        if (!mTimer.isActive())
            mTimer.start(0, Qt::PreciseTimer, this);
    }

    void Remove(FrameLimiter *limiter) { mDue.removeOne(limiter); }

protected:
    void timerEvent(QTimerEvent *event) override
    {
        if (event->timerId() == mTimer.timerId())
            RunDue();
        else
            QObject::timerEvent(event);
    }

private:
    void RunDue()
    {
        mTimer.stop();
        // A redraw may end another frame or take a limiter away: each leaves
        // the list before it runs.
        while (!mDue.isEmpty())
            mDue.takeFirst()->RunIfEndDue();
    }

    QList<FrameLimiter *> mDue;
    QPointer<QAbstractEventDispatcher> mDispatcher;
    QBasicTimer mTimer;
};

} // namespace

FrameLimiter::FrameLimiter(int perSecond, std::function<void()> redraw, QObject *parent)
    : QObject(parent)
    , mInterval(1000 / qMax(1, perSecond))
    , mRedraw(std::move(redraw))
{
}

FrameLimiter::~FrameLimiter()
{
    if (mEndDue)
        FrameEnds::instance().Remove(this);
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
            FrameEnds::instance().Add(this);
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

void FrameLimiter::RunIfEndDue()
{
    if (mEndDue)
        Run();
}

void FrameLimiter::Run()
{
    mPending.stop();
    if (std::exchange(mEndDue, false))
        FrameEnds::instance().Remove(this);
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
