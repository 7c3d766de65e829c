#include "transport/multicast/MulticastSockets.h"

#include "common/DebugExtensions.h"

#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QUdpSocket>

#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>

namespace MulticastSockets {

QHostAddress FirstIPv4Address(const QNetworkInterface &interface)
{
    const QList<QNetworkAddressEntry> entries = interface.addressEntries();
    for (const QNetworkAddressEntry &entry : entries) {
        if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
            return entry.ip();
    }
    return QHostAddress();
}

QUdpSocket *MakeInterfaceSocket(const QNetworkInterface &interface, const Settings &settings, QObject *parent)
{
    if (FirstIPv4Address(interface).isNull())
        return nullptr;
    auto *socket = new QUdpSocket(parent);
    // No proxy carries multicast; without this each bind asks the system for one.
    socket->setProxy(QNetworkProxy::NoProxy);
    bool ready = socket->bind(QHostAddress::AnyIPv4, settings.port,
                              QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
    if (ready) {
        socket->setMulticastInterface(interface);
        // Read back: a silent failure would send through the default route.
        ready = socket->multicastInterface().isValid();
    }
    if (!ready) {
        DebugExtensions::Log(QStringLiteral("No socket on port %1 for interface %2: %3")
                                 .arg(settings.port)
                                 .arg(interface.name(), socket->errorString()));
        delete socket;
        return nullptr;
    }
    if (settings.loopOff)
        socket->setSocketOption(QAbstractSocket::MulticastLoopbackOption, 0);
    if (settings.receiveBufferSize > 0)
        socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, settings.receiveBufferSize);
    if (settings.onlyJoinedInterfaces)
        SetMulticastAll(socket, false);
    if (!settings.group.isNull() && !socket->joinMulticastGroup(settings.group, interface))
        DebugExtensions::Log(QStringLiteral("Could not join %1 on interface %2: %3")
                                 .arg(settings.group.toString(), interface.name(), socket->errorString()));
    return socket;
}

bool SetMulticastAll(QUdpSocket *socket, bool on)
{
    if (!socket || socket->socketDescriptor() < 0) {
        DebugExtensions::Log(QStringLiteral("Could not set IP_MULTICAST_ALL: the socket is not bound"));
        return false;
    }
    const int value = on ? 1 : 0;
    if (::setsockopt(int(socket->socketDescriptor()), IPPROTO_IP, IP_MULTICAST_ALL, &value, sizeof value)
        == 0)
        return true;
    DebugExtensions::Log(QStringLiteral("Could not set IP_MULTICAST_ALL: ")
                         + QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

} // namespace MulticastSockets
