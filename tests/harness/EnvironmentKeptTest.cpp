// The test main's listener fails a case, or a suite, that leaves a watched
// variable changed, names it and puts it back: run on a program of such cases
// (ov-environment-leaver), each case alone, as ctest runs them.
#include "CaseNames.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// One run of the helper program: which case to run, what it finds in the environment and what the
// run has to say.
struct Leaving
{
    const char *name;
    const char *filter;
    const char *found; // OV_LEFT_CHANGED as the case finds it; empty: unset
    const char *says; // on the failure; empty: the case passes
};

// GoogleTest finds this through the type's namespace and prints the row's name in messages instead
// of the struct's bytes.
void PrintTo(const Leaving &leaving, std::ostream *out)
{
    *out << leaving.name;
}

const Leaving kLeavings[] = {
    { "set_by_a_case", "LeftByACase.SetsAVariable", "", "OV_LEFT_BY_A_CASE (set to set)" },
    { "changed_by_a_case", "LeftByACase.ChangesAVariableItFound", "found",
      "OV_LEFT_CHANGED (was found, now changed)" },
    { "removed_by_a_case", "LeftByACase.RemovesAVariableItFound", "found",
      "OV_LEFT_CHANGED (was found, now unset)" },
    { "put_back_by_a_case", "KeptByACase.PutsBackWhatItSet", "", "" },
    { "set_by_a_suites_set_up", "LeftBySetUp.RunsACase", "",
      "the suite LeftBySetUp left the environment changed past its tear-down (put back now): "
      "QTWEBENGINE_CHROMIUM_FLAGS (set to --left-by-set-up)" },
    { "put_back_by_a_suites_tear_down", "KeptBySetUp.RunsACase", "", "" },
};

class EnvironmentKept : public ::testing::TestWithParam<Leaving>
{
};

} // namespace

TEST_P(EnvironmentKept, FailsWhatLeavesAWatchedVariableChangedNamingIt)
{
    const Leaving &c = GetParam();
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Values inherited from the caller would change the outcome: the first row expects "set to
    // set", which needs the variable unset at the start.
    environment.remove(QStringLiteral("OV_LEFT_BY_A_CASE"));
    environment.remove(QStringLiteral("OV_SET_BY_SET_UP"));
    environment.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
    // An empty entry means removed, not set to an empty value, which would be a different starting
    // state.
    if (*c.found)
        environment.insert(QStringLiteral("OV_LEFT_CHANGED"), QLatin1String(c.found));
    else
        environment.remove(QStringLiteral("OV_LEFT_CHANGED"));
    program.setProcessEnvironment(environment);
    // Both streams are read as one, so the message is found whichever of them it was written to.
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/ov-environment-leaver"),
                  { QStringLiteral("--gtest_filter=") + QLatin1String(c.filter) });
    ASSERT_TRUE(program.waitForFinished(120000));
    const QString said = QString::fromLocal8Bit(program.readAll());
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit) << said.toStdString();
    // A filter that matches no case can also end with exit code 0, so the rows that expect a pass
    // would prove nothing without this check.
    ASSERT_TRUE(said.contains(QStringLiteral("1 test from"))) << "the case ran: " << said.toStdString();
    if (*c.says) {
        EXPECT_NE(program.exitCode(), 0) << said.toStdString();
        EXPECT_TRUE(said.contains(QLatin1String(c.says))) << said.toStdString();
    } else {
        EXPECT_EQ(program.exitCode(), 0) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("left the environment changed"))) << said.toStdString();
    }
}

// The row's name ends the name of its case, so a single row can be chosen with a filter.
INSTANTIATE_TEST_SUITE_P(Listener, EnvironmentKept, ::testing::ValuesIn(kLeavings),
                         TestSupport::NamedBy<&Leaving::name>());
