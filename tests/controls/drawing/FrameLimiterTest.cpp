// The frame limiter's runs at a frame's end: never at once, right after the
// first request past the frame's end when one comes, else a frame later.
#include "CaseNames.h"
#include "TestSupport.h"
#include "controls/drawing/FrameLimiter.h"

#include <QCoreApplication>
#include <QList>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// The thread's limiters on a clock the test moves: it fires the limiters'
// one timer at each time the timer is armed for, as the event loop would.
// The time stands still between the test's steps, however long the process
// is held up there.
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

TEST(FrameLimiter, AFrameEndsRightAfterTheFirstRequestPastItOrAFrameLater)
{
    ManualFrameClock clock;
    QObject owner;
    QList<qint64> ranAt;
    // 20 frames a second: frames of 50 ms.
    FrameLimiter frames(20, [&] { ranAt << clock.now - 1000; }, &owner);

    // Without a request past its end the frame runs a frame later, and never at once.
    frames.RequestAtFrameEnd();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ranAt.isEmpty()) << "never at once";
    clock.RunUntil(1000 + 99);
    EXPECT_TRUE(ranAt.isEmpty()) << "not before a frame after its end";
    clock.RunUntil(1000 + 100);
    EXPECT_EQ(ranAt, QList<qint64>({ 100 }));

    // A stream: a request within a frame of the last run starts its frame at
    // that run, and the first request past the frame's end (50 ms after the
    // run, well before 50 ms after the frame's first request) has it run once
    // the event loop is free, the rest of its batch still in the frame.
    clock.RunUntil(1000 + 120);
    frames.RequestAtFrameEnd();
    clock.RunUntil(1000 + 149);
    frames.RequestAtFrameEnd();
    QCoreApplication::processEvents();
    EXPECT_EQ(ranAt.size(), 1) << "a request within the frame waits for its end";
    clock.RunUntil(1000 + 150);
    frames.RequestAtFrameEnd();
    frames.RequestAtFrameEnd();
    EXPECT_EQ(ranAt.size(), 1) << "the batch is handled first";
    QCoreApplication::processEvents();
    EXPECT_EQ(ranAt, QList<qint64>({ 100, 150 }));
    // The run took the frame's fallback with it.
    clock.RunUntil(1000 + 400);
    EXPECT_EQ(ranAt, QList<qint64>({ 100, 150 }));
}

TEST(FrameLimiter, FrameEndsDueTogetherRunInOneTurnAndOneGoneIsNotRun)
{
    ManualFrameClock clock;
    QObject owner;
    int kept = 0, gone = 0, third = 0;
    FrameLimiter keptFrames(20, [&] { ++kept; }, &owner);
    auto *goneFrames = new FrameLimiter(20, [&] { ++gone; }, &owner);
    FrameLimiter thirdFrames(20, [&] { ++third; }, &owner);
    for (FrameLimiter *frames : { &keptFrames, goneFrames, &thirdFrames })
        frames->RequestAtFrameEnd();
    // Past the three frames' ends, before their fallbacks, the loop not
    // turned: each end is due.
    clock.now += 55;
    for (FrameLimiter *frames : { &keptFrames, goneFrames, &thirdFrames })
        frames->RequestAtFrameEnd();
    delete goneFrames;
    QCoreApplication::processEvents();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(third, 1);
    EXPECT_EQ(gone, 0);
    // Nor does the gone one's fallback run, nor the others' a second time.
    clock.RunUntil(clock.now + 300);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(third, 1);
    EXPECT_EQ(gone, 0);
}

// On the thread's own timer: frames whose stream stops end of themselves, and
// one taken away first never runs. Their times are pinned on the test's clock
// above and below.
TEST(FrameLimiter, FramesWhoseStreamStopsEndOnTheThreadsTimerAndAGoneOneNever)
{
    QObject owner;
    bool slowRan = false, fastRan = false;
    int gone = 0;
    FrameLimiter slow(20, [&] { slowRan = true; }, &owner);
    FrameLimiter fast(50, [&] { fastRan = true; }, &owner);
    auto *goneFrames = new FrameLimiter(100, [&] { ++gone; }, &owner);
    for (FrameLimiter *frames : { &slow, &fast, goneFrames })
        frames->RequestAtFrameEnd();
    delete goneFrames;
    ASSERT_TRUE(TestSupport::waitFor([&] { return slowRan && fastRan; }));
    EXPECT_EQ(gone, 0);
}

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
