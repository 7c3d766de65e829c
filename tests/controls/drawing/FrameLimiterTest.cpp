// The frame limiter's runs at a frame's end: never at once, right after the
// first request past the frame's end when one comes, else a frame later.
#include "TestSupport.h"
#include "controls/drawing/FrameLimiter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

// Lets the clock pass without turning the event loop, as a busy handler does.
void SpendUntil(const QElapsedTimer &clock, int ms)
{
    while (clock.elapsed() < ms) {
    }
}

TEST(FrameLimiter, AFrameEndsRightAfterTheFirstRequestPastItOrAFrameLater)
{
    QObject owner;
    int runs = 0;
    QElapsedTimer sinceRun;
    // 20 frames a second: frames of 50 ms.
    FrameLimiter frames(20, [&] {
        ++runs;
        sinceRun.start();
    }, &owner);

    // Without a request past its end the frame runs a frame later, and never at once.
    frames.RequestAtFrameEnd();
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(TestSupport::waitFor([&] { return runs == 1; }));

    // A stream: a request within a frame of the last run starts its frame at
    // that run, and the first request past the frame's end (50 ms after the
    // run, well before 50 ms after the frame's first request) has it run once
    // the event loop is free, the rest of its batch still in the frame. A
    // preempted attempt, which missed those times, is tried again.
    bool tried = false;
    for (int attempt = 0; attempt < 10 && !tried; ++attempt) {
        frames.RequestAtFrameEnd();
        ASSERT_TRUE(TestSupport::waitFor([&] { return frames.idle(); }));
        const int before = runs;
        frames.RequestAtFrameEnd();
        ASSERT_TRUE(TestSupport::waitFor([&] { return runs == before + 1; }));
        SpendUntil(sinceRun, 20);
        frames.RequestAtFrameEnd();
        const bool withinTheFrame = sinceRun.elapsed() < 40;
        SpendUntil(sinceRun, 55);
        frames.RequestAtFrameEnd();
        frames.RequestAtFrameEnd();
        const bool beforeAFrameFromItsStart = sinceRun.elapsed() < 65;
        EXPECT_EQ(runs, before + 1);
        QCoreApplication::processEvents();
        if (!withinTheFrame || !beforeAFrameFromItsStart)
            continue;
        tried = true;
        EXPECT_EQ(runs, before + 2);
    }
    EXPECT_TRUE(tried);
}

TEST(FrameLimiter, FrameEndsDueTogetherRunInOneTurnAndOneGoneIsNotRun)
{
    QObject owner;
    int kept = 0, gone = 0, third = 0;
    FrameLimiter keptFrames(20, [&] { ++kept; }, &owner);
    auto *goneFrames = new FrameLimiter(20, [&] { ++gone; }, &owner);
    FrameLimiter thirdFrames(20, [&] { ++third; }, &owner);
    QElapsedTimer clock;
    clock.start();
    for (FrameLimiter *frames : { &keptFrames, goneFrames, &thirdFrames })
        frames->RequestAtFrameEnd();
    // Past the three frames' ends, the loop not turned: each end is due.
    SpendUntil(clock, 55);
    for (FrameLimiter *frames : { &keptFrames, goneFrames, &thirdFrames })
        frames->RequestAtFrameEnd();
    delete goneFrames;
    QCoreApplication::processEvents();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(third, 1);
    EXPECT_EQ(gone, 0);
}

TEST(FrameLimiter, FramesWhoseStreamStopsEachEndAtTheirOwnFallbackAndAGoneOneNever)
{
    // Frames of 50, 20 and 10 ms, started together: each ends a frame after
    // its start, in the order of their times, and the one taken away first
    // does not run.
    QObject owner;
    QElapsedTimer clock;
    qint64 slowAt = -1, fastAt = -1;
    int gone = 0;
    FrameLimiter slow(20, [&] { slowAt = clock.elapsed(); }, &owner);
    FrameLimiter fast(50, [&] { fastAt = clock.elapsed(); }, &owner);
    auto *goneFrames = new FrameLimiter(100, [&] { ++gone; }, &owner);
    clock.start();
    for (FrameLimiter *frames : { &slow, &fast, goneFrames })
        frames->RequestAtFrameEnd();
    delete goneFrames;
    ASSERT_TRUE(TestSupport::waitFor([&] { return slowAt >= 0; }));
    EXPECT_GE(fastAt, 40);
    EXPECT_LT(fastAt, slowAt);
    EXPECT_GE(slowAt, 100);
    EXPECT_EQ(gone, 0);
}

} // namespace
