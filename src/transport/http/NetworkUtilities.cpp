#include "transport/http/NetworkUtilities.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QProcess>
#include <QProcessEnvironment>

namespace NetworkUtilities {

namespace {

QMutex gSettingsMutex;
PingSettings gSettings;

} // namespace

// A reply line of iputils reads "64 bytes from 1.1.1.1: icmp_seq=1 ttl=57 ...";
// its error lines ("From 10.0.0.1 icmp_seq=1 Destination Host Unreachable")
// carry the same marker but are no reply.
bool HasReplyLine(const QByteArray &output)
{
    for (const QByteArray &line : output.split('\n'))
        if (line.contains("icmp_seq=") && line.contains(" bytes from "))
            return true;
    return false;
}

PingSettings pingSettings()
{
    QMutexLocker lock(&gSettingsMutex);
    return gSettings;
}

void setPingSettings(const PingSettings &settings)
{
    QMutexLocker lock(&gSettingsMutex);
    gSettings = settings;
}

QStringList InternetAddresses()
{
    return { QStringLiteral("1.1.1.1"), QStringLiteral("8.8.8.8"), QStringLiteral("208.67.222.222") };
}

bool PingHost(const QString &host)
{
    const PingSettings settings = pingSettings();
    QProcess ping;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The reply marker is read in the tool's untranslated output.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    ping.setProcessEnvironment(environment);
    ping.setStandardInputFile(QProcess::nullDevice());
    ping.setStandardErrorFile(QProcess::nullDevice());
    // No shell: the host is one argument of its own, and never an option.
    ping.start(settings.program,
               { QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"), QStringLiteral("1"),
                 QStringLiteral("--"), host });
    const QDeadlineTimer deadline(settings.timeLimitMs);
    if (!ping.waitForStarted(int(deadline.remainingTime())))
        return false;
    if (!ping.waitForFinished(int(deadline.remainingTime()))) {
        ping.kill();
        ping.waitForFinished(-1);
    }
    return HasReplyLine(ping.readAllStandardOutput());
}

bool IsInternetReachable()
{
    const QStringList addresses = InternetAddresses();
    for (const QString &address : addresses)
        if (PingHost(address))
            return true;
    return false;
}

} // namespace NetworkUtilities
