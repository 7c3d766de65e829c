// A test program of cases that leave the environment changed, run by the
// harness's tests of the test main's listener (each case by its filter):
// under the suite's own main, as every test program is.
#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

TEST(LeftByACase, SetsAVariable)
{
    qputenv("OV_LEFT_BY_A_CASE", "set");
}

TEST(LeftByACase, ChangesAVariableItFound)
{
    qputenv("OV_LEFT_CHANGED", "changed");
}

TEST(LeftByACase, RemovesAVariableItFound)
{
    qunsetenv("OV_LEFT_CHANGED");
}

TEST(KeptByACase, PutsBackWhatItSet)
{
    const ScopedEnvironmentVariable scoped("OV_LEFT_BY_A_CASE", "set");
    EXPECT_EQ(qgetenv("OV_LEFT_BY_A_CASE"), "set");
}

class LeftBySetUp : public ::testing::Test
{
public:
    static void SetUpTestSuite() { qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--left-by-set-up"); }
};

TEST_F(LeftBySetUp, RunsACase)
{
    EXPECT_EQ(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), "--left-by-set-up");
}

class KeptBySetUp : public ::testing::Test
{
public:
    static void SetUpTestSuite() { scoped = new ScopedEnvironmentVariable("OV_SET_BY_SET_UP", "set"); }
    static void TearDownTestSuite()
    {
        delete scoped;
        scoped = nullptr;
    }
    static inline ScopedEnvironmentVariable *scoped = nullptr;
};

TEST_F(KeptBySetUp, RunsACase)
{
    EXPECT_EQ(qgetenv("OV_SET_BY_SET_UP"), "set");
}
