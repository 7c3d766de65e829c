// Every signal the suite's own code sends goes into the record of sent
// signals, and a program that died by one is told its sender from it, or
// that no code of the suite sent it, with what it printed last (the smoke
// walk's report when its program ends by a signal).
#include "ProcessHandle.h"
#include "ScopedEnvironment.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A program that prints a line and waits to be ended. The shell reads its
// input, which stays open, rather than replacing itself: while a process
// execs, /proc shows it no command line, and the record reads it at the kill.
struct Waiting
{
    Waiting()
    {
        since = QDateTime::currentMSecsSinceEpoch();
        program.start(QStringLiteral("sh"),
                      { QStringLiteral("-c"), QStringLiteral("echo its last words; read never") });
        if (program.waitForStarted(TestSupport::kProgramWaitMs))
            pid = program.processId();
        TestSupport::waitFor(
            [&] {
                printed += QString::fromLocal8Bit(program.readAllStandardOutput());
                return printed.contains(QStringLiteral("its last words"))
                    || program.state() == QProcess::NotRunning;
            });
    }
    ~Waiting()
    {
        TestSupport::KillChild(program, QStringLiteral("the case's end"));
        program.waitForFinished(TestSupport::kProgramWaitMs);
    }
    QString endedBy()
    {
        program.waitForFinished(TestSupport::kProgramWaitMs);
        return TestSupport::WhatEndedIt(program, pid, ::getpgid(::getpid()), since, printed);
    }

    QProcess program;
    qint64 pid = 0;
    qint64 since = 0;
    QString printed;
};

} // namespace

TEST(SignalRecord, AProgramKilledByTheSuiteIsToldItsSenderAndWhatItPrintedLast)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const ScopedEnvironmentVariable record("OV_SIGNAL_RECORD",
                                           folder.filePath(QStringLiteral("sent")).toUtf8());
    Waiting waiting;
    ASSERT_TRUE(waiting.printed.contains(QStringLiteral("its last words")));
    const TestSupport::ProcessHandle handle = TestSupport::ProcessHandle::ofHeldChild(waiting.pid);
    ASSERT_TRUE(handle.signal(SIGKILL, QStringLiteral("the pin's own kill")));
    const QString told = waiting.endedBy();
    EXPECT_TRUE(told.contains(QStringLiteral("ended by SIGKILL (9)"))) << qPrintable(told);
    // Told as the suite's signal to it, not only among the SIGKILLs it sent
    // others, which also hold the line.
    EXPECT_TRUE(told.contains(QStringLiteral("\nSent to it by the suite ("))) << qPrintable(told);
    EXPECT_FALSE(told.contains(QStringLiteral("No code of the suite recorded"))) << qPrintable(told);
    // Its command line as /proc showed it then (sh by the path QProcess found).
    const QRegularExpression sent(
        QStringLiteral(" SIGKILL to process %1 by-handle \\((\\S*/)?sh -c echo its last words; read never\\) "
                       "from %2 harness_tests ")
            .arg(waiting.pid)
            .arg(::getpid()));
    EXPECT_TRUE(sent.match(told).hasMatch()) << qPrintable(told);
    EXPECT_TRUE(told.contains(
        QStringLiteral("case SignalRecord.AProgramKilledByTheSuiteIsToldItsSenderAndWhatItPrintedLast why: "
                       "the pin's own kill")))
        << qPrintable(told);
    EXPECT_TRUE(told.endsWith(QStringLiteral("What it printed last:\nits last words"))) << qPrintable(told);
}

TEST(SignalRecord, AProgramKilledOutsideTheSuiteIsToldThatNoCodeOfTheSuiteSentIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const ScopedEnvironmentVariable record("OV_SIGNAL_RECORD",
                                           folder.filePath(QStringLiteral("sent")).toUtf8());
    Waiting other;
    Waiting waiting;
    ASSERT_TRUE(waiting.printed.contains(QStringLiteral("its last words")));
    // Another process killed meanwhile, by the suite.
    TestSupport::KillChild(other.program, QStringLiteral("another kill"));
    // This one as a person would, from a shell: by its number, its own while
    // it is this process's child, not yet reaped.
    ASSERT_EQ(QProcess::execute(QStringLiteral("sh"),
                                { QStringLiteral("-c"), QStringLiteral("kill -KILL \"$0\""),
                                  QString::number(waiting.pid) }),
              0);
    const QString told = waiting.endedBy();
    EXPECT_TRUE(told.contains(QStringLiteral("ended by SIGKILL (9)"))) << qPrintable(told);
    EXPECT_TRUE(told.contains(QStringLiteral("No code of the suite recorded a signal to it or its group")))
        << qPrintable(told);
    EXPECT_TRUE(told.contains(QStringLiteral(" SIGKILL to process %1 by-number").arg(other.pid)))
        << "the suite's SIGKILLs meanwhile: " << qPrintable(told);
    EXPECT_TRUE(told.contains(QStringLiteral("why: another kill"))) << qPrintable(told);
    EXPECT_TRUE(told.contains(QStringLiteral("its last words"))) << qPrintable(told);
}

TEST(SignalRecord, AProgramThatEndedByItselfIsToldNothing)
{
    QProcess program;
    program.start(QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("exit 3") });
    ASSERT_TRUE(program.waitForFinished(TestSupport::kProgramWaitMs));
    EXPECT_EQ(TestSupport::WhatEndedIt(program, 1, 1, 0, QStringLiteral("x")), QString());
}
