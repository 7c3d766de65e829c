// The per-interface multicast sockets of discovery as the device registry uses
// them: rebuilt when the interfaces change, a query sent through every one of
// them. Datagrams that arrive are handed to the registry's handlers
// (DeviceManager::MorvantisDiscoveryDatagram, NodeDiscoveryDatagram).
#pragma once

#include <QByteArray>
#include <QList>

class QUdpSocket;

class DiscoveryTransport
{
public:
    virtual ~DiscoveryTransport() = default;

    virtual void CheckInterfaces() = 0;
    // To 239.255.204.2, port 52737, once through each text discovery socket.
    virtual void SendTextQuery(const QByteArray &datagram) = 0;
    // To 239.255.205.0, port 52738, once through each Lintra discovery socket.
    virtual void SendLintraQuery(const QByteArray &datagram) = 0;
    // The Lintra discovery sockets, one per interface, for group messages.
    virtual QList<QUdpSocket *> lintraSockets() const = 0;
};
