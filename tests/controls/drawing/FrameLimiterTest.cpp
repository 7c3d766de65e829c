// The frame limiter's runs at a frame's end: never at once, right after the
// first request past the frame's end when one comes, else a frame later.
#include "CaseNames.h"
#include "TestSupport.h"
#include "controls/drawing/FrameLimiter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <gtest/gtest.h>
#include <memory>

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

// The thread's limiters on a clock the test moves: it fires the limiters'
// one timer at each time the timer is armed for, as the event loop would.
class ManualFrameClock
{
public:
    ManualFrameClock() { FrameLimiter::SetManualClock([this] { return now; }); }
    ~ManualFrameClock() { FrameLimiter::SetManualClock({}); }
    ManualFrameClock(const ManualFrameClock &) = delete;
    ManualFrameClock &operator=(const ManualFrameClock &) = delete;

    void RunUntil(qint64 until)
    {
        for (std::optional<qint64> at = FrameLimiter::TimedWakeAt(); at && *at <= until;
             at = FrameLimiter::TimedWakeAt()) {
            now = qMax(now, *at);
            FrameLimiter::WakeTimed();
        }
        now = until;
    }

    qint64 now = 1000;
};

struct StoppedStreams
{
    const char *name;
    // The limiters' frames a second, in the order their frames start.
    QList<int> perSecond;
};

void PrintTo(const StoppedStreams &streams, std::ostream *out)
{
    *out << streams.name;
}

class FramesWhoseStreamStops : public ::testing::TestWithParam<StoppedStreams>
{
};

// Frames started together whose stream stops: each ends a frame after its
// start (two frames from its first request), at its own time, whichever
// started first; none runs earlier or later.
TEST_P(FramesWhoseStreamStops, EachEndsAtItsOwnFallbackWhateverTheOrderTheyStarted)
{
    ManualFrameClock clock;
    QObject owner;
    const QList<int> &perSecond = GetParam().perSecond;
    QList<qint64> ranAt(perSecond.size(), -1);
    std::vector<std::unique_ptr<FrameLimiter>> limiters;
    for (qsizetype i = 0; i < perSecond.size(); ++i)
        limiters.push_back(std::make_unique<FrameLimiter>(
            perSecond[i], [&, i] { ranAt[i] = clock.now - 1000; }, &owner));
    for (const auto &frames : limiters)
        frames->RequestAtFrameEnd();
    clock.RunUntil(1000 + 300);
    QList<qint64> expected;
    for (int rate : perSecond)
        expected << 2 * (1000 / rate);
    EXPECT_EQ(ranAt, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, FramesWhoseStreamStops,
    ::testing::Values(StoppedStreams { "TheEarliestEndFirst", { 50, 20 } },
                      StoppedStreams { "TheLatestEndFirst", { 20, 50 } },
                      StoppedStreams { "TheLatestEndBetween", { 100, 20, 50 } },
                      StoppedStreams { "OneRateTwice", { 50, 50, 10 } }),
    TestSupport::NamedBy<&StoppedStreams::name>());

// A request within a frame of its last run is put off to that frame's end
// on the same timer as the frames' fallbacks: neither waits for the other,
// whichever was put off first.
TEST(FrameLimiter, ARequestPutOffAndAFramesFallbackEachRunAtTheirOwnTime)
{
    const struct
    {
        const char *name;
        bool requestFirst;
    } orders[] = { { "the request put off first", true }, { "the frame started first", false } };
    for (const auto &order : orders) {
        SCOPED_TRACE(order.name);
        ManualFrameClock clock;
        QObject owner;
        qint64 requestAt = -1, frameAt = -1;
        // Intervals of 50 ms, and of 10 ms whose frame falls back at 20.
        FrameLimiter requests(20, [&] { requestAt = clock.now - 1000; }, &owner);
        FrameLimiter frames(100, [&] { frameAt = clock.now - 1000; }, &owner);
        requests.Request();
        EXPECT_EQ(requestAt, 0) << "the first request runs at once";
        clock.RunUntil(1000 + 10);
        if (order.requestFirst)
            requests.Request();
        frames.RequestAtFrameEnd();
        if (!order.requestFirst)
            requests.Request();
        clock.RunUntil(1000 + 200);
        EXPECT_EQ(frameAt, 10 + 20);
        EXPECT_EQ(requestAt, 50);
    }
}

} // namespace
