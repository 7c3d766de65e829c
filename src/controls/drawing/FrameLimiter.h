// Runs a redraw for data that arrives faster than anyone can watch (levels,
// counters at a sender's 44 Hz and more): at once when the last one was at
// least a frame ago, else once at the frame's end, so that the latest data
// is always drawn and at most perSecond redraws run a second.
#pragma once

#include <QObject>
#include <functional>
#include <optional>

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
    void Ran();
    // Nothing is due and a frame has passed since the last run: a request runs at once.
    bool idle() const;
    // Runs the redraw now when its frame's end is due.
    void RunIfEndDue();
    // Runs the redraw put off to its time (kept with the thread's limiters).
    void RunScheduled();

    // Tests: this thread's limiters count time by now (milliseconds) from
    // here on, and the runs put off to a time wait for WakeTimed in place of
    // the thread's timer; an empty function gives back the steady clock and
    // the timer. Set it while no limiter of the thread waits.
    static void SetManualClock(std::function<qint64()> now);
    // Tests with a manual clock: the time the thread's timer is armed for,
    // or nothing when it is not armed.
    static std::optional<qint64> TimedWakeAt();
    // Tests with a manual clock: the timer fires, at the clock's time.
    static void WakeTimed();

private:
    void Run();

    int mInterval;
    std::function<void()> mRedraw;
    // On the thread's clock.
    std::optional<qint64> mRanAt;
    // The frame a request at its end waits for.
    qint64 mFrameStart = 0;
    bool mEndDue = false;
    // A run is put off to a time: Request's to its interval's end, or a
    // frame's (RequestAtFrameEnd) to a frame after its end.
    bool mScheduled = false;
};
