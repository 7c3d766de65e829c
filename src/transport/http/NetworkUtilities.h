// Does this computer reach the internet? Answered by pinging well-known public
// addresses with the system's ping tool.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace NetworkUtilities {

// True when one ping of host (a name or an address) was answered within the
// time limit. Blocks the calling thread until then.
bool PingHost(const QString &host);

// True when one of InternetAddresses() answered, tried in order. Blocks.
bool IsInternetReachable();

// Whether the ping tool's output holds a reply line ("64 bytes from 1.1.1.1:
// icmp_seq=1 ttl=57 ..."); its error lines carry icmp_seq= too but are no reply.
bool HasReplyLine(const QByteArray &output);

// The public DNS resolvers of Cloudflare, Google and OpenDNS.
QStringList InternetAddresses();

// How the ping tool is run. Tests replace the program and shorten the limit.
struct PingSettings
{
    QString program = QStringLiteral("ping");
    int timeLimitMs = 700;
};
PingSettings pingSettings();
void setPingSettings(const PingSettings &settings);

} // namespace NetworkUtilities
