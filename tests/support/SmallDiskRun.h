// Starts a small-disk helper program in a mount namespace of its own, where
// it mounts its tmpfs, and gives what it printed. As test.sh, a user other
// than root maps itself to root first.
#pragma once

#include "ProcessHandle.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <unistd.h>

namespace TestSupport {

inline ::testing::AssertionResult RunOnSmallDisk(const QString &program, const QStringList &arguments,
                                                 int timeoutMs, QString *output)
{
    QStringList all { QStringLiteral("--mount") };
    if (::geteuid() != 0)
        all << QStringLiteral("--map-root-user");
    all << program << arguments;
    QProcess writers;
    writers.start(QStringLiteral("unshare"), all);
    if (!writers.waitForFinished(timeoutMs)) {
        TestSupport::KillChild(writers, QStringLiteral("the small disk's writers, not ended in time"));
        writers.waitForFinished();
        return ::testing::AssertionFailure() << "the writers did not end within " << timeoutMs << " ms";
    }
    const QByteArray errors = writers.readAllStandardError();
    if (writers.exitStatus() != QProcess::NormalExit)
        return ::testing::AssertionFailure() << "the writers crashed: " << errors.toStdString();
    if (writers.exitCode() != 0)
        return ::testing::AssertionFailure() << "the file system could not be made: " << errors.toStdString();
    *output = QString::fromUtf8(writers.readAllStandardOutput());
    return ::testing::AssertionSuccess();
}

} // namespace TestSupport
