// A simple maker of per-interface Lintra sockets: one UDP socket for each
// network interface with an IPv4 address, sending group messages through that
// interface. Discovery may keep its own set; the sender takes either.
#pragma once

#include <QList>
#include <QNetworkInterface>
#include <QObject>

class QUdpSocket;

class LintraInterfaceSockets : public QObject
{
    Q_OBJECT
public:
    explicit LintraInterfaceSockets(QObject *parent = nullptr);

    // Replaces every socket with one per interface that has an IPv4 address,
    // in the order given. An interface whose socket cannot be set up is left
    // out (and logged), so nothing leaves through the default route instead.
    void Build(const QList<QNetworkInterface> &interfaces = QNetworkInterface::allInterfaces());
    QList<QUdpSocket *> sockets() const { return mSockets; }

    // Bound to the Lintra port on all addresses with port reuse, outgoing
    // multicast through the interface's first IPv4 address, multicast loop
    // off, receive buffer 4096 bytes. Joining the group is the caller's.
    // None when the interface has no IPv4 address or a step fails.
    static QUdpSocket *MakeSocket(const QNetworkInterface &interface, QObject *parent);

private:
    QList<QUdpSocket *> mSockets;
};
