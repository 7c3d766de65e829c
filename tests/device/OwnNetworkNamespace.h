// Puts the calling test in a network namespace of its own that holds only lo, up:
// what it sends never reaches the machine's interfaces nor another test's peers.
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sched.h>

inline void EnterOwnNetworkNamespace()
{
    ASSERT_EQ(::unshare(CLONE_NEWNET), 0) << "cannot make a network namespace: " << std::strerror(errno);
    const QString ip = QStandardPaths::findExecutable(QStringLiteral("ip"),
                                                      { QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                                        QStringLiteral("/usr/bin"), QStringLiteral("/bin") });
    ASSERT_FALSE(ip.isEmpty()) << "iproute2's ip is missing";
    ASSERT_EQ(QProcess::execute(ip,
                                { QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("lo"),
                                  QStringLiteral("up") }),
              0);
}
