// The frame limiter's runs at a frame's end: never at once, with the first
// request after the frame's end when one comes, else a frame later.
#include "TestSupport.h"
#include "controls/drawing/FrameLimiter.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

// Lets the clock pass without turning the event loop, as a busy handler does.
void Spend(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() <= ms) {
    }
}

TEST(FrameLimiter, AFrameEndsWithTheFirstRequestAfterItOrAFrameLater)
{
    QObject owner;
    int runs = 0;
    // 1,000 frames a second: frames of 1 ms.
    FrameLimiter frames(1000, [&] { ++runs; }, &owner);

    // A stream faster than frames: the request after the frame's end runs it, in its own call.
    frames.RequestAtFrameEnd();
    EXPECT_EQ(runs, 0);
    Spend(2);
    frames.RequestAtFrameEnd();
    EXPECT_EQ(runs, 1);

    // The next request starts the next frame, which runs with no request after it.
    frames.RequestAtFrameEnd();
    EXPECT_EQ(runs, 1);
    ASSERT_TRUE(TestSupport::waitFor([&] { return runs == 2; }));
    ASSERT_TRUE(TestSupport::waitFor([&] { return frames.idle(); }));
    EXPECT_EQ(runs, 2);

    // After a quiet frame the first request still waits for its frame's end.
    frames.RequestAtFrameEnd();
    EXPECT_EQ(runs, 2);
    ASSERT_TRUE(TestSupport::waitFor([&] { return runs == 3; }));
}

} // namespace
