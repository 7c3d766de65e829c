// The timecode reader's audio scale: only the span counts, the table's ends,
// and no table is built until a positive span asks for one.
#include "live/views/AudioScale.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

// Checks the lookup that turns two 8-bit readings into a level by their span, high minus low. The
// table behind it is shared by all the tests here and built on first need.
TEST(AudioScale, EqualOrReversedReadingsBuildNoTableAndGiveMinusInfinity)
{
    // Another test may have built the table already, so the state is compared with this instead of
    // with false.
    const bool before = AudioScale::Built();
    for (auto [low, high] : { std::pair<int, int> { 0, 0 }, { 7, 7 }, { 255, 255 }, { 200, 100 }, { 255, 0 } }) {
        const double level = AudioScale::GetVolumeFromRange(quint8(low), quint8(high));
        EXPECT_TRUE(std::isinf(level) && level < 0) << low << ", " << high;
    }
    EXPECT_EQ(AudioScale::Built(), before);
    EXPECT_DOUBLE_EQ(AudioScale::GetVolumeFromRange(0, 255), 0.0);
    EXPECT_TRUE(AudioScale::Built());
}

// For example, 100 to 228 spans 128, as 0 to 128 does, and 20 * log10(128 / 255) rounds to -5.987.
TEST(AudioScale, TheSpanPicksTheRoundedEntry)
{
    const struct
    {
        int low, high;
        double level;
    } cases[] = {
        { 0, 255, 0.0 },     { 0, 1, -48.131 },   { 254, 255, -48.131 }, { 0, 2, -42.11 },  { 0, 3, -38.588 },
        { 0, 8, -30.069 },   { 0, 64, -12.007 },  { 0, 128, -5.987 },    { 100, 228, -5.987 }, { 0, 200, -2.11 },
        { 0, 253, -0.068 },  { 0, 254, -0.034 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(AudioScale::GetVolumeFromRange(quint8(c.low), quint8(c.high)), c.level) << c.low << ", " << c.high;
}

TEST(AudioScale, EveryEntryFollowsTheRuleAndNoneLiesBelowSpanOne)
{
    const auto &table = AudioScale::dBFS();
    // Entry 0 is finite, yet a zero span yields minus infinity, so the lookup does not return this
    // entry.
    EXPECT_EQ(table[0], -99.999);
    for (int n = 1; n < 256; ++n) {
        EXPECT_EQ(table[size_t(n)], std::round(20.0 * std::log10(n / 255.0) * 1000.0) / 1000.0) << n;
        EXPECT_GE(table[size_t(n)], -48.131) << n;
    }
}

} // namespace
