// The per-interface Lintra sockets: one UDP socket for each network interface
// with an IPv4 address, which group messages leave through and the Lintra
// group is heard on. The registry's discovery keeps its set here.
#pragma once

#include <QList>
#include <QNetworkInterface>
#include <QObject>

class QUdpSocket;

class LintraInterfaceSockets : public QObject
{
    Q_OBJECT
public:
    // Room for a whole network of answers to one query.
    static constexpr int kReceiveBufferSize = 256 * 1024;

    explicit LintraInterfaceSockets(QObject *parent = nullptr);

    // Replaces every socket with one per interface that has an IPv4 address,
    // in the order given. An interface whose socket cannot be set up is left
    // out (and logged), so nothing leaves through the default route instead.
    void Build(const QList<QNetworkInterface> &interfaces = QNetworkInterface::allInterfaces());
    // Closes every socket; each is deleted on a later turn of the event loop,
    // since a receiver of its last datagram may be the one clearing.
    void Clear();
    const QList<QUdpSocket *> &sockets() const { return mSockets; }

    // Bound to the Lintra port on all addresses with port reuse, outgoing
    // multicast through the interface, multicast loop off, a receive buffer
    // of kReceiveBufferSize, joined to the Lintra group on the interface and
    // hearing only the interfaces it joined on. None when the interface has no
    // IPv4 address or the socket cannot send through it.
    static QUdpSocket *MakeSocket(const QNetworkInterface &interface, QObject *parent);

private:
    QList<QUdpSocket *> mSockets;
};
