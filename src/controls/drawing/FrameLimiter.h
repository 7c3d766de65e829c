// Runs a redraw for data that arrives faster than anyone can watch (levels,
// counters at a sender's 44 Hz and more): at once when the last one was at
// least a frame ago, else once at the frame's end, so that the latest data
// is always drawn and at most perSecond redraws run a second.
#pragma once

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
    bool idle() const { return !mScheduled && (!mSinceRun.isValid() || mSinceRun.elapsed() >= mInterval); }
    // Runs the redraw now when its frame's end is due.
    void RunIfEndDue();
    // Runs the redraw put off to its time (kept with the thread's limiters).
    void RunScheduled();

private:
    void Run();

    int mInterval;
    std::function<void()> mRedraw;
    QElapsedTimer mSinceRun;
    // The frame a request at its end waits for.
    QElapsedTimer mFrameStart;
    bool mEndDue = false;
    // A run is put off to a time: Request's to its interval's end, or a
    // frame's (RequestAtFrameEnd) to a frame after its end.
    bool mScheduled = false;
};
