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

    void Request();
    // Runs the redraw a frame after this request (or with the one already
    // due), never at once: everything that comes within the frame is drawn
    // by one run.
    void RequestAtFrameEnd();
    // The redraw ran (a paint may also have come of itself).
    void Ran() { mSinceRun.start(); }
    // Nothing is due and a frame has passed since the last run: a request runs at once.
    bool idle() const { return !mPending.isActive() && (!mSinceRun.isValid() || mSinceRun.elapsed() >= mInterval); }

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    int mInterval;
    std::function<void()> mRedraw;
    QElapsedTimer mSinceRun;
    QBasicTimer mPending;
};
