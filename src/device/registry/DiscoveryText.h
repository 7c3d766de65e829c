// What a text discovery datagram says: a device's reply ("#PING|..."), a
// factory notice ("#FACTORY|<MAC address>") or nothing the registry reads (the
// program's own "#PING#" among them).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace DiscoveryText {

enum class Kind { Ignored, Reply, FactoryNotice };

struct Datagram
{
    Kind kind = Kind::Ignored;
    // A reply's fields, the marker removed: position 0 is the serial number.
    QStringList fields;
    // Through which port of a two-port device a reply came: 0 not determined,
    // 1 LAN A, 2 LAN B.
    qint64 lanIndex = 0;
    // A factory notice's MAC address text, never empty.
    QString macAddress;
};

// The data as UTF-8, split at every "|"; markers match without regard to case.
Datagram Parse(const QByteArray &data, const QString &senderAddress);

// fields: a reply's, the marker removed. 1 or 2 when two ports are in use
// and the sender's address is that of LAN A or LAN B; 0 otherwise.
qint64 LanIndex(const QStringList &fields, const QString &senderAddress);

} // namespace DiscoveryText
