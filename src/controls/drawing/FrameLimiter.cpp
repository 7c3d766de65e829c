#include "controls/drawing/FrameLimiter.h"

#include <QAbstractEventDispatcher>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QTimerEvent>
#include <QVarLengthArray>
#include <algorithm>
#include <utility>

namespace {

// The frame ends of a thread's limiters. Those due run together once its
// event loop is free: before it waits again, or at a zero timer when it is
// turned without waiting. Each view of a window has its limiter, and a stream
// ends their frames in one wake-up: one pass of the loop for all of them,
// where a zero timer each took a pass of its own before the repaint's. The
// runs put off to a time (a frame whose stream stopped, a request within a
// frame of the last run) are kept here for all of them on one timer: the
// views of a window start their frames with the same message, and a timer
// each was four registrations a frame.
class FrameEnds : public QObject
{
public:
    static FrameEnds &instance()
    {
        static thread_local FrameEnds ends;
        return ends;
    }

    FrameEnds() { mClock.start(); }

    qint64 Now() const { return mManualNow ? mManualNow() : mClock.elapsed(); }
    void SetManualClock(std::function<qint64()> now)
    {
        mTimedTimer.stop();
        mArmed = false;
        mManualNow = std::move(now);
    }
    std::optional<qint64> WakeAt() const { return mArmed ? std::optional(mTimedAt) : std::nullopt; }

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

    // The limiter runs in delay ms unless it runs before.
    void Schedule(FrameLimiter *limiter, qint64 delay)
    {
        const qint64 at = Now() + delay;
        mTimed.append({ limiter, at });
        if (!mArmed || at < mTimedAt)
            Arm(at);
    }

    void Unschedule(FrameLimiter *limiter)
    {
        const auto kept = std::find_if(mTimed.begin(), mTimed.end(),
                                       [limiter](const Timed &t) { return t.limiter == limiter; });
        if (kept != mTimed.end())
            mTimed.erase(kept);
        // A later one's time is armed when the timer fires.
        if (mTimed.isEmpty())
            Disarm();
    }

    void RunTimed()
    {
        Disarm();
        // Each leaves the list as it runs; a redraw may schedule or take away others.
        const qint64 now = Now();
        for (;;) {
            const auto due
                = std::find_if(mTimed.cbegin(), mTimed.cend(), [now](const Timed &t) { return t.at <= now; });
            if (due == mTimed.cend())
                break;
            due->limiter->RunScheduled();
        }
        if (mTimed.isEmpty())
            return;
        const auto next = std::min_element(mTimed.cbegin(), mTimed.cend(),
                                           [](const Timed &a, const Timed &b) { return a.at < b.at; });
        Arm(next->at);
    }

protected:
    void timerEvent(QTimerEvent *event) override
    {
        if (event->timerId() == mTimer.timerId())
            RunDue();
        else if (event->timerId() == mTimedTimer.timerId())
            RunTimed();
        else
            QObject::timerEvent(event);
    }

private:
    struct Timed
    {
        FrameLimiter *limiter;
        qint64 at;
    };

    void Arm(qint64 at)
    {
        mTimedAt = at;
        mArmed = true;
        if (!mManualNow)
            mTimedTimer.start(int(qMax<qint64>(0, at - Now())), Qt::PreciseTimer, this);
    }

    void Disarm()
    {
        mArmed = false;
        mTimedTimer.stop();
    }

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
    // Held without an allocation at each frame.
    QVarLengthArray<Timed, 8> mTimed;
    QElapsedTimer mClock;
    std::function<qint64()> mManualNow;
    QBasicTimer mTimedTimer;
    // The timer is armed for mTimedAt (by a manual clock: WakeTimed is awaited).
    bool mArmed = false;
    qint64 mTimedAt = 0;
};

} // namespace

FrameLimiter::FrameLimiter(int perSecond, std::function<void()> redraw, QObject *parent)
    : QObject(parent)
    , mInterval(1000 / qMax(1, perSecond))
    , mRedraw(std::move(redraw))
{ }

FrameLimiter::~FrameLimiter()
{
    if (mEndDue)
        FrameEnds::instance().Remove(this);
    if (mScheduled)
        FrameEnds::instance().Unschedule(this);
}

void FrameLimiter::Ran()
{
    mRanAt = FrameEnds::instance().Now();
}

bool FrameLimiter::idle() const
{
    return !mScheduled && (!mRanAt || FrameEnds::instance().Now() - *mRanAt >= mInterval);
}

void FrameLimiter::Request()
{
    // A redraw already due draws the data as it is then.
    if (mScheduled)
        return;
    const qint64 now = FrameEnds::instance().Now();
    const qint64 since = mRanAt ? now - *mRanAt : mInterval;
    if (since >= mInterval) {
        mRanAt = now;
        mRedraw();
    } else {
        mScheduled = true;
        FrameEnds::instance().Schedule(this, mInterval - since);
    }
}

void FrameLimiter::RequestAtFrameEnd()
{
    // A frame runs while its end is pending.
    if (mScheduled) {
        // Past the frame's end: the redraw runs once what came with this
        // request has been handled (a batch of messages), before the event
        // loop sleeps again.
        if (!mEndDue && FrameEnds::instance().Now() - mFrameStart >= mInterval) {
            mEndDue = true;
            FrameEnds::instance().Add(this);
        }
        return;
    }
    const qint64 now = FrameEnds::instance().Now();
    mFrameStart = mRanAt && now - *mRanAt < mInterval ? *mRanAt : now;
    // A request after the frame's end runs it first, as long as the stream
    // comes at least every frame.
    mScheduled = true;
    FrameEnds::instance().Schedule(this, 2 * mInterval - (now - mFrameStart));
}

void FrameLimiter::RunIfEndDue()
{
    if (mEndDue)
        Run();
}

void FrameLimiter::RunScheduled()
{
    Run();
}

void FrameLimiter::Run()
{
    if (std::exchange(mScheduled, false))
        FrameEnds::instance().Unschedule(this);
    if (std::exchange(mEndDue, false))
        FrameEnds::instance().Remove(this);
    Ran();
    mRedraw();
}

void FrameLimiter::SetManualClock(std::function<qint64()> now)
{
    FrameEnds::instance().SetManualClock(std::move(now));
}

std::optional<qint64> FrameLimiter::TimedWakeAt()
{
    return FrameEnds::instance().WakeAt();
}

void FrameLimiter::WakeTimed()
{
    FrameEnds::instance().RunTimed();
}
