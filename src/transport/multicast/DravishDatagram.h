// The multicast text datagrams ("#SET|", "#TIME|", "#FACTORY|", "#IDEN|") that
// reach a device without HTTP: composed here, sent through one socket per
// interface made by MulticastSockets.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace DravishDatagram {

constexpr const char *kDravishGroup = "239.255.204.2";
constexpr quint16 kDravishPort = 52737;

// The one composer of "|"-separated datagrams: "#" + command + "|" + the fields
// joined by "|" (the first field names the device). Gives the empty text, which
// must not be sent, when a field holds "|" or NUL: a "|" in a name would shift
// every later field, the address included.
QString ComposeDravishDatagram(const QString &command, const QStringList &fields);

// Sends the text as one datagram to 239.255.204.2:52737 through every IPv4
// interface: a socket sending through that interface (the system picks the
// port), closed at once. Returns at once; no reply is awaited. False, with
// nothing sent, for an empty text or one holding NUL; false too when no
// interface took the datagram.
bool SendDravishUDPMulticast(const QString &text);

} // namespace DravishDatagram
