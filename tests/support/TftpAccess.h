#pragma once

#include <QFile>
#include <QString>

#include <unistd.h>

namespace TestSupport {

// Why tftpd-hpa cannot serve here, or nothing when it can: it drops its
// groups before it serves, which only the real root may.
inline QString TftpUnavailable()
{
    const QString needs = QStringLiteral("tftpd-hpa drops its groups before it serves, which only the real root may");
    if (::geteuid() != 0)
        return QStringLiteral("%1; this runs as uid %2").arg(needs).arg(::geteuid());
    QFile setgroups(QStringLiteral("/proc/self/setgroups"));
    if (setgroups.open(QIODevice::ReadOnly) && setgroups.readAll().trimmed() == "deny")
        return QStringLiteral("%1; here setgroups is denied (a user namespace, as ./test.sh makes for a "
                              "normal user): run ./test.sh as root for this case")
            .arg(needs);
    return {};
}

} // namespace TestSupport
