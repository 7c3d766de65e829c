// The frame gate: nothing at once, the newest of each kind at the end of the
// frame, in the order the kinds first came.
#include "CaseNames.h"
#include "TestSupport.h"
#include "live/FrameGate.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct Frame
{
    const char *name;
    QList<QPair<quint32, QByteArray>> taken;
    QStringList handed;
};

void PrintTo(const Frame &frame, std::ostream *out)
{
    *out << frame.name;
}

class FrameGateFrames : public ::testing::TestWithParam<Frame>
{
};

TEST_P(FrameGateFrames, OnlyTheNewestOfEachKindIsHandedOnWhenTheFrameEnds)
{
    QObject owner;
    QStringList handed;
    FrameGate gate(&owner, [&](quint32 identifier, const QByteArray &data) {
        handed << QString::number(identifier) + QLatin1Char(':') + QString::fromLatin1(data);
    });
    for (const auto &[identifier, data] : GetParam().taken)
        gate.Take(identifier, data);
    // Not even the first of a frame is handed on before the frame ends.
    EXPECT_TRUE(handed.isEmpty());
    ASSERT_TRUE(TestSupport::waitFor([&] { return !handed.isEmpty(); }));
    EXPECT_EQ(handed, GetParam().handed);
    EXPECT_EQ(gate.held(), 0);
    // A later frame is handed on alone.
    ASSERT_TRUE(TestSupport::waitFor([&] { return gate.idle(); }));
    handed.clear();
    gate.Take(3, "z");
    gate.Take(3, "zz");
    ASSERT_TRUE(TestSupport::waitFor([&] { return !handed.isEmpty(); }));
    EXPECT_EQ(handed, QStringList { "3:zz" });
}

// Five pictures in one frame are one decode, of the last.
INSTANTIATE_TEST_SUITE_P(Frames, FrameGateFrames,
                         ::testing::Values(Frame { "FivePictures",
                                                   { { 1, "a" }, { 1, "b" }, { 1, "c" }, { 1, "d" }, { 1, "e" } },
                                                   { "1:e" } },
                                           Frame { "Kinds",
                                                   { { 1, "a" }, { 2, "x" }, { 1, "b" }, { 2, "y" }, { 1, "c" } },
                                                   { "1:c", "2:y" } },
                                           Frame { "One", { { 2, "x" } }, { "2:x" } }),
                         TestSupport::NamedBy<&Frame::name>());

} // namespace
