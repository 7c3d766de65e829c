// A test program started from a desktop, a display at hand (DISPLAY set, its
// X server answering), lists its cases and runs them as it does without one:
// the offscreen platform reached the server's GL driver, which the end of the
// shared context unloaded with a block the leak check could then not name,
// and ctest's listing of the cases ended the run red before any case ran.
#include "CaseNames.h"
#include "XServer.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct DisplayRun
{
    const char *name;
    const char *argument;
    const char *says; // in what the program wrote
};

void PrintTo(const DisplayRun &run, std::ostream *out)
{
    *out << run.name;
}

const DisplayRun kRuns[] = {
    { "listing", "--gtest_list_tests", "PutsBackWhatItSet" },
    { "a_case", "--gtest_filter=KeptByACase.PutsBackWhatItSet", "1 test from" },
};

class DesktopDisplay : public ::testing::TestWithParam<DisplayRun>
{
};

} // namespace

TEST_P(DesktopDisplay, EndsGreenWithTheDesktopsDisplayAtHand)
{
    const DisplayRun &c = GetParam();
    XServer display;
    ASSERT_FALSE(display.display().isEmpty()) << display.error().toStdString();
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display.display());
    environment.remove(QStringLiteral("OV_LEFT_BY_A_CASE"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/ov-environment-leaver"),
                  { QLatin1String(c.argument) });
    ASSERT_TRUE(program.waitForFinished(120000)) << "the program did not end in 120 s";
    const QString said = QString::fromLocal8Bit(program.readAll());
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit) << said.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("LeakSanitizer"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QLatin1String(c.says))) << said.toStdString();
}

INSTANTIATE_TEST_SUITE_P(TestMain, DesktopDisplay, ::testing::ValuesIn(kRuns), TestSupport::NamedBy<&DisplayRun::name>());
