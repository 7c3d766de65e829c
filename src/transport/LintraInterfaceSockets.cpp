/*
 * Keeps one UDP socket for each given interface that has an IPv4 address and could be set up.
 * Build replaces the whole set, and MakeSocket yields null for an interface it cannot use, so the
 * list may be shorter than the one passed in.
 */
#include "transport/LintraInterfaceSockets.h"

#include "common/DebugExtensions.h"
#include "transport/LintraDefinitions.h"

#include <QUdpSocket>

namespace {

bool HasIPv4Address(const QNetworkInterface &interface)
{
    const QList<QNetworkAddressEntry> entries = interface.addressEntries();
    for (const QNetworkAddressEntry &entry : entries) {
        if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
            return true;
    }
    return false;
}

} // namespace

LintraInterfaceSockets::LintraInterfaceSockets(QObject *parent)
    : QObject(parent)
{ }

void LintraInterfaceSockets::Build(const QList<QNetworkInterface> &interfaces)
{
    // The old sockets live on until the event loop deletes them, so they may still hold the port
    // while the new ones bind to it.
    for (QUdpSocket *socket : std::as_const(mSockets))
        socket->deleteLater();
    mSockets.clear();
    for (const QNetworkInterface &interface : interfaces) {
        if (QUdpSocket *socket = MakeSocket(interface, this))
            mSockets.append(socket);
    }
}

QUdpSocket *LintraInterfaceSockets::MakeSocket(const QNetworkInterface &interface, QObject *parent)
{
    if (!HasIPv4Address(interface))
        return nullptr;
    auto *socket = new QUdpSocket(parent);
    // Every socket binds the same port, which works only with address sharing. Binding also comes
    // first because the multicast interface and the socket options need an existing native socket.
    bool ready = socket->bind(QHostAddress::AnyIPv4, LintraDefinitions::LintraPort,
                              QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
    if (ready) {
        socket->setMulticastInterface(interface);
        // Read back: a silent failure would send through the default route.
        ready = socket->multicastInterface().isValid();
    }
    if (!ready) {
        DebugExtensions::Log(QStringLiteral("No Lintra socket for interface %1: %2")
                                 .arg(interface.name(), socket->errorString()));
        delete socket;
        return nullptr;
    }
    socket->setSocketOption(QAbstractSocket::MulticastLoopbackOption, 0);
    socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
    return socket;
}
