// One UDP socket for one network interface: bound to a port on all addresses
// with port reuse, sending group datagrams through that interface. Discovery
// and the Lintra sender make their per-interface sockets here.
#pragma once

#include <QHostAddress>
#include <QtGlobal>

class QNetworkInterface;
class QObject;
class QUdpSocket;

namespace MulticastSockets {

struct Settings
{
    quint16 port = 0;
    // Off: the group datagrams this socket sends are not delivered back to
    // this computer. Otherwise the system's default stays.
    bool loopOff = false;
    // 0 keeps the system's size; the kernel caps larger ones at net.core.rmem_max.
    int receiveBufferSize = 0;
    // Joined on the interface when not null.
    QHostAddress group;
    // Linux delivers a group's datagrams from every interface to every socket
    // bound to the port unless IP_MULTICAST_ALL is off; off, a socket hears
    // only the interfaces it joined on.
    bool onlyJoinedInterfaces = false;
};

// The interface's first IPv4 address, or a null address when it has none.
QHostAddress FirstIPv4Address(const QNetworkInterface &interface);

// None when the interface has no IPv4 address or the socket cannot bind or
// send through the interface (logged): it would otherwise send through the
// default route. A failed join or option is logged and the socket kept.
QUdpSocket *MakeInterfaceSocket(const QNetworkInterface &interface, const Settings &settings,
                                QObject *parent);

// IP_MULTICAST_ALL of a bound socket; false (logged) when it cannot be set.
bool SetMulticastAll(QUdpSocket *socket, bool on);

} // namespace MulticastSockets
