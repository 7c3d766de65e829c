// What ./fuzz.sh answers before it sets anything up: the usage and the list of
// targets for --help, -h and no argument, and an unknown target refused with
// the list. The script runs from a scratch copy with two targets of its own,
// a stand-in for scripts/deps.sh and stand-ins for the build tools, each
// recording that it was reached, so nothing is installed or built.
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/file.h>

namespace {

class FuzzScript : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        for (const char *folder : { "fuzz", "scripts", "bin" })
            ASSERT_TRUE(QDir(mDir.path()).mkpath(QLatin1String(folder)));
        ASSERT_TRUE(QFile::copy(TestSupport::sourceDir() + "/fuzz.sh", path("fuzz.sh")));
        // Two targets, and the files beside them that are none.
        for (const char *file : { "fuzz/Alpha.cpp", "fuzz/Beta.cpp", "fuzz/ReplayMain.cpp", "fuzz/FuzzSupport.h",
                                  "fuzz/Alpha.dict" })
            write(file, "");
        write("scripts/deps.sh", "echo deps >> \"$OV_LOG\"\nOV_BUILD_PACKAGES=()\nOV_FUZZ_PACKAGES=()\n"
                                "ov_install_missing() { echo install >> \"$OV_LOG\"; }\n");
        for (const char *tool : { "bin/cmake", "bin/clang", "bin/clang++", "bin/unshare" })
            write(tool, "#!/bin/sh\necho \"$(basename \"$0\") $*\" >> \"$OV_LOG\"\nexit 1\n", true);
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

    struct Run
    {
        int status = -1;
        QString out;
        QString errors;
    };

    Run run(const QStringList &arguments) const
    {
        QProcess script;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"), path("bin") + QStringLiteral(":/usr/bin:/bin"));
        environment.insert(QStringLiteral("OV_LOG"), path("log"));
        script.setProcessEnvironment(environment);
        script.start(QStringLiteral("/bin/bash"), QStringList { path("fuzz.sh") } + arguments);
        EXPECT_TRUE(script.waitForFinished(TestSupport::kProgramWaitMs));
        Run result;
        result.status = script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1;
        result.out = QString::fromUtf8(script.readAllStandardOutput());
        result.errors = QString::fromUtf8(script.readAllStandardError());
        return result;
    }

    QString log() const
    {
        QFile file(path("log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir mDir;
};

} // namespace

TEST_F(FuzzScript, HelpAndNoArgumentPrintTheUsageAndTheTargetsBeforeAnySetUp)
{
    struct Case { const char *name; QStringList arguments; int status; bool onErrors; const char *says = ""; };
    const Case cases[] = {
        { "--help", { "--help" }, 0, false },
        { "-h", { "-h" }, 0, false },
        { "no argument", {}, 2, true },
        { "an unknown target", { "Gamma", "10" }, 2, true, "unknown target 'Gamma'" },
        { "a file beside the targets", { "FuzzSupport" }, 2, true, "unknown target 'FuzzSupport'" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Run result = run(c.arguments);
        EXPECT_EQ(result.status, c.status) << qPrintable(result.errors);
        const QString &text = c.onErrors ? result.errors : result.out;
        EXPECT_TRUE((c.onErrors ? result.out : result.errors).isEmpty()) << qPrintable(result.out + result.errors);
        EXPECT_TRUE(text.contains("usage: ./fuzz.sh TARGET [SECONDS]")) << qPrintable(text);
        EXPECT_TRUE(text.contains(c.says)) << qPrintable(text);
        // The targets, and nothing that is none.
        EXPECT_TRUE(text.contains(" Alpha Beta\n")) << qPrintable(text);
        for (const char *none : { "ReplayMain", "FuzzSupport.h", "Alpha.dict" })
            EXPECT_FALSE(text.contains(QLatin1String(none) + '\n') || text.contains(QLatin1String(none) + ' '))
                << none << "\n" << qPrintable(text);
        EXPECT_EQ(log(), QString()) << "nothing installed or built";
        EXPECT_FALSE(QFileInfo::exists(path("build-fuzz")));
    }
}

// The fixture reaches the set-up when the target is one, so the cases above
// show the script stopping, not the fixture failing. With as many targets as
// the project has, the first is looked up while the list is still being
// written: a look-up that stops reading there must not refuse it.
TEST_F(FuzzScript, AKnownTargetGoesOnToTheSetUp)
{
    for (int i = 0; i < 60; ++i)
        write(qPrintable(QStringLiteral("fuzz/Target%1.cpp").arg(i, 2, 10, QLatin1Char('0'))), "");
    for (const char *target : { "Alpha", "Beta", "Target59" }) {
        SCOPED_TRACE(target);
        QFile::remove(path("log"));
        const Run result = run({ target, "5" });
        EXPECT_NE(result.status, 0);
        EXPECT_TRUE(log().startsWith("deps\ninstall\ncmake ")) << qPrintable(log() + result.errors);
    }
}

// Two campaigns started at once share build-fuzz/: the second waits, saying
// so, while the first configures and builds, and then builds on what the
// first made. The stand-in configure stays until the test lets go of a lock,
// so the second's way is decided before the first has finished.
TEST_F(FuzzScript, TwoCampaignsStartedAtOnceBuildOneAfterTheOther)
{
    write(
        "bin/cmake",
        "#!/bin/sh\n"
        "if [ \"$1\" = --build ]; then\n"
        "  echo \"$OV_RUN build begins\" >> \"$OV_LOG\"; echo \"$OV_RUN build ends\" >> \"$OV_LOG\"; exit 0\n"
        "fi\n"
        "echo \"$OV_RUN configure begins\" >> \"$OV_LOG\"\n"
        "flock \"$OV_GATE\" true\n"
        "mkdir -p build-fuzz && : > build-fuzz/build.ninja\n"
        "echo \"$OV_RUN configure ends\" >> \"$OV_LOG\"\n",
        true);
    write("bin/unshare", "#!/bin/sh\nexit 0\n", true);
    QFile gate(path("gate"));
    ASSERT_TRUE(gate.open(QIODevice::WriteOnly));
    ASSERT_EQ(::flock(gate.handle(), LOCK_EX), 0);

    const auto start = [&](QProcess &script, const char *name) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"), path("bin") + QStringLiteral(":/usr/bin:/bin"));
        environment.insert(QStringLiteral("OV_LOG"), path("log"));
        environment.insert(QStringLiteral("OV_GATE"), path("gate"));
        environment.insert(QStringLiteral("OV_RUN"), QLatin1String(name));
        script.setProcessEnvironment(environment);
        script.setWorkingDirectory(mDir.path());
        script.start(QStringLiteral("/bin/bash"),
                     { path("fuzz.sh"), QStringLiteral("Alpha"), QStringLiteral("5") });
    };
    const auto steps = [&] {
        QStringList lines = log().split('\n', Qt::SkipEmptyParts);
        lines.removeIf(
            [](const QString &line) { return !line.contains(" configure ") && !line.contains(" build "); });
        return lines;
    };
    QProcess first;
    QProcess second;
    QByteArray secondSays;
    QObject::connect(&second, &QProcess::readyReadStandardError, &second,
                     [&] { secondSays += second.readAllStandardError(); });
    start(first, "first");
    ASSERT_TRUE(TestSupport::waitFor([&] { return steps().contains("first configure begins"); }))
        << qPrintable(log());
    start(second, "second");
    // Waiting for the first, or on its own way into the build folder.
    ASSERT_TRUE(TestSupport::waitFor(
        [&] {
            return secondSays.contains("waiting for it") || steps().size() > 1
                || second.state() == QProcess::NotRunning;
        }))
        << qPrintable(log());
    gate.close();
    ASSERT_TRUE(first.waitForFinished(TestSupport::kProgramWaitMs));
    ASSERT_TRUE(second.waitForFinished(TestSupport::kProgramWaitMs));
    secondSays += second.readAllStandardError();
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_EQ(second.exitCode(), 0) << secondSays.toStdString();
    EXPECT_EQ(steps().join('\n').toStdString(),
              "first configure begins\nfirst configure ends\nfirst build begins\n"
              "first build ends\nsecond build begins\nsecond build ends");
    EXPECT_TRUE(secondSays.contains("fuzz.sh: another campaign is building in build-fuzz/; waiting for it"))
        << secondSays.toStdString();
}
