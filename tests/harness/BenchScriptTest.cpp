// What ./bench.sh ends with: Google Benchmark's program ends with 0 also after
// a case stopped with "ERROR OCCURRED", so the script reads the run's record.
// The script runs from a scratch copy, with stand-ins for scripts/deps.sh, the
// build tools, unshare and ip, and a stand-in benchmark program that reports
// what the case says on its console and in the record it is asked for.
#include "CaseNames.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Ending
{
    const char *name;
    // The stand-in program's record of its cases and its own status.
    const char *benchmarks;
    int programStatus;
    int status;
    const char *says; // on standard error; empty: nothing of the script's own
    bool cut = false; // the record ends where the program died
};

void PrintTo(const Ending &ending, std::ostream *out)
{
    *out << ending.name;
}

const Ending kEndings[] = {
    { "every_case_ran", R"({"name": "BM_A/1", "iterations": 1})", 0, 0, "" },
    { "a_case_skipped", R"({"name": "BM_A/1", "error_occurred": true, "error_message": "skipped: no olad"})",
      0, 0, "" },
    { "a_case_reported_an_error",
      R"({"name": "BM_A/1", "iterations": 1}, {"name": "BM_ControllerDispatch/1", "error_occurred": true, "error_message": "messages lost: 3"})",
      0, 1, "BM_ControllerDispatch/1: messages lost: 3" },
    { "the_program_failed_itself", R"({"name": "BM_A/1", "iterations": 1})", 3, 3, "" },
    { "an_error_and_the_program_failed",
      R"({"name": "BM_B", "error_occurred": true, "error_message": "no reply"})", 3, 3, "BM_B: no reply" },
    // As the benchmark library ends when every size of a family with a
    // complexity reported an error: its record cut after the last it wrote.
    { "the_program_died_in_a_family_of_errors",
      R"({"name": "BM_A/1", "iterations": 1}, {"name": "BM_F/1", "error_occurred": true, "error_message": "no peer"}, {"name": "BM_F/2", "error_occurred": true, "error_message": "no peer"},)",
      139, 139,
      "BM_F/1: no peer\n  BM_F/2: no peer\n  ov-bench ended by signal 11 and its record is cut; the last "
      "benchmark in it: "
      "BM_F/2",
      true },
};

class BenchScript : public ::testing::TestWithParam<Ending>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        for (const char *folder : { "scripts", "bin", "build-bench/bench" })
            ASSERT_TRUE(QDir(mDir.path()).mkpath(QLatin1String(folder)));
        ASSERT_TRUE(QFile::copy(TestSupport::sourceDir() + "/bench.sh", path("bench.sh")));
        write("build-bench/build.ninja", "");
        write("scripts/deps.sh", "OV_BUILD_PACKAGES=()\nOV_BENCH_PACKAGES=()\nov_install_missing() { :; }\n");
        write("bin/cmake", "#!/bin/sh\nexit 0\n", true);
        write("bin/ip", "#!/bin/sh\nexit 0\n", true);
        // unshare's options, then the command.
        write("bin/unshare", "#!/bin/sh\nwhile [ \"${1#--}\" != \"$1\" ]; do shift; done\nexec \"$@\"\n",
              true);
        write("build-bench/bench/ov-bench",
              "#!/bin/sh\n"
              "for a; do case $a in --benchmark_out=*) out=${a#*=} ;; esac; done\n"
              "echo \"$OV_CONSOLE\"\n"
              "[ -n \"$out\" ] && printf '{\"context\": {}, \"benchmarks\": [%s' \"$OV_BENCHMARKS\" > "
              "\"$out\"\n"
              "[ -n \"$out\" ] && [ -z \"$OV_CUT\" ] && printf ']}\\n' >> \"$out\"\n"
              "exit \"$OV_STATUS\"\n",
              true);
    }

    QString path(const char *name) const { return mDir.filePath(QLatin1String(name)); }

    void write(const char *name, const QByteArray &text, bool program = false) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
        file.write(text);
        file.close();
        if (program)
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QTemporaryDir mDir;
};

} // namespace

// Ends non-zero when a case reported an error, naming it; a skip stays one; the
// program's own failure keeps its status.
TEST_P(BenchScript, EndsNonZeroWhenABenchmarkReportedAnError)
{
    const Ending &c = GetParam();
    for (const bool ownRecord : { false, true }) {
        SCOPED_TRACE(ownRecord ? "a record asked for" : "no record asked for");
        QProcess script;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"), path("bin") + QStringLiteral(":/usr/bin:/bin"));
        environment.insert(QStringLiteral("TMPDIR"), mDir.path());
        environment.insert(QStringLiteral("OV_BENCHMARKS"), QString::fromUtf8(c.benchmarks));
        environment.insert(QStringLiteral("OV_STATUS"), QString::number(c.programStatus));
        if (c.cut)
            environment.insert(QStringLiteral("OV_CUT"), QStringLiteral("1"));
        environment.insert(QStringLiteral("OV_CONSOLE"),
                           QStringLiteral("BM_A/1  ERROR OCCURRED: 'as the case has it'"));
        script.setProcessEnvironment(environment);
        script.setWorkingDirectory(mDir.path());
        QStringList arguments { path("bench.sh"), QStringLiteral("--benchmark_filter=BM_") };
        if (ownRecord)
            arguments << QStringLiteral("--benchmark_out=") + path("mine.json");
        script.start(QStringLiteral("/bin/bash"), arguments);
        ASSERT_TRUE(script.waitForFinished(TestSupport::kProgramWaitMs));
        const QString errors = QString::fromUtf8(script.readAllStandardError());
        EXPECT_EQ(script.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(script.exitCode(), c.status) << qPrintable(errors);
        EXPECT_TRUE(QString::fromUtf8(script.readAllStandardOutput())
                        .contains("ERROR OCCURRED: 'as the case has it'"))
            << "the program's console passes through";
        EXPECT_FALSE(errors.contains(QStringLiteral("Traceback"))) << qPrintable(errors);
        if (*c.says)
            EXPECT_TRUE(errors.contains(QLatin1String(c.says))) << qPrintable(errors);
        else
            EXPECT_EQ(errors, QString());
        EXPECT_EQ(QFileInfo::exists(path("mine.json")), ownRecord) << "the record asked for is kept";
        const QStringList left
            = QDir(mDir.path()).entryList({ QStringLiteral("ov-bench-sh-*") }, QDir::AllEntries);
        EXPECT_EQ(left, QStringList()) << "the script's own record goes";
        QFile::remove(path("mine.json"));
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, BenchScript, ::testing::ValuesIn(kEndings),
                         TestSupport::NamedBy<&Ending::name>());
