// The device manager's side of sending Lintra messages: the program's
// identifier and its sockets. Discovery owns the sockets; the sender only
// writes on them.
#pragma once

#include <QList>
#include <QtGlobal>

class QUdpSocket;

class LintraNetwork
{
public:
    virtual ~LintraNetwork() = default;

    // The program's Lintra identifier (the device manager's sourceID).
    virtual quint32 lintraSourceID() const = 0;
    // The program's own Lintra socket: unicast messages leave through it.
    virtual QUdpSocket *lintraUnicastSocket() const = 0;
    // One socket per network interface, each sending through its own
    // interface: a group message leaves through every one of them.
    virtual QList<QUdpSocket *> lintraGroupSockets() const = 0;
};
