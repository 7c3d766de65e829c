// Runs a redraw for data that arrives faster than anyone can watch (levels,
// counters at a sender's 44 Hz and more): at once when the last one was at
// least a frame ago, else once at the frame's end, so that the latest data
// is always drawn and at most perSecond redraws run a second.
#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>
#include <functional>

class FrameLimiter : public QObject
{
public:
    FrameLimiter(int perSecond, std::function<void()> redraw, QObject *parent);
    ~FrameLimiter() override;

    void Request();
    // Runs the redraw once the frame this request falls in has ended, never
    // at once: everything that comes within the frame is drawn by one run. A
    // frame starts with the first request (or at the last run, were that less
    // than a frame ago); the first request after its end has the redraw run
    // in the wake-up that brought it, once the event loop is free (after the
    // rest of a batch of data), and without one the redraw runs a frame
    // later. Data that streams in faster than frames so costs no wake-up of
    // its own.
    void RequestAtFrameEnd();
    // The redraw ran (a paint may also have come of itself).
    void Ran() { mSinceRun.start(); }
    // Nothing is due and a frame has passed since the last run: a request runs at once.
    bool idle() const
    {
        return !mPending.isActive() && !mFrameRunning && (!mSinceRun.isValid() || mSinceRun.elapsed() >= mInterval);
    }
    // Runs the redraw now when its frame's end is due.
    void RunIfEndDue();
    // Runs the redraw of a frame whose stream stopped, at the frame's fallback time.
    void RunFallback();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void Run();

    int mInterval;
    std::function<void()> mRedraw;
    QElapsedTimer mSinceRun;
    // The frame a request at its end waits for.
    QElapsedTimer mFrameStart;
    bool mEndDue = false;
    // A frame started by RequestAtFrameEnd has not run yet (its fallback is kept with the thread's).
    bool mFrameRunning = false;
    // The redraw Request put off to its interval's end.
    QBasicTimer mPending;
};
