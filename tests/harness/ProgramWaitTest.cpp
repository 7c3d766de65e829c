// The one limit of a wait for what the program or a peer will do stands
// against the time ctest gives a case, the measure of how slow a case may
// run: a loaded machine (load 92) ran the suite nearly three times as long
// as an idle one, and ctest lets such a case finish. A limit far below that
// time fails a case ctest would pass (5 s did, on a loaded machine); one
// near it leaves a case that waited in vain no time to say for what, and to
// stop its peers, before ctest kills it.
#include "ProgramWait.h"

#include <gtest/gtest.h>

TEST(ProgramWait, TheLimitOfAWaitForWhatWillHappenIsAFairPartOfACasesTime)
{
    constexpr int caseMs = OV_CASE_TIMEOUT_S * 1000;
    EXPECT_GE(TestSupport::kProgramWaitMs, caseMs / 4)
        << "a wait for what will happen fails on a loaded machine where ctest would let the case pass";
    EXPECT_LE(TestSupport::kProgramWaitMs, caseMs / 2)
        << "a case that waited in vain has no time left to say for what before ctest kills it";
}
