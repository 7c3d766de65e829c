#include "transport/lintra/LintraInterfaceSockets.h"

#include "transport/lintra/LintraDefinitions.h"
#include "transport/multicast/MulticastSockets.h"

#include <QUdpSocket>

LintraInterfaceSockets::LintraInterfaceSockets(QObject *parent)
    : QObject(parent)
{ }

void LintraInterfaceSockets::Build(const QList<QNetworkInterface> &interfaces)
{
    Clear();
    for (const QNetworkInterface &interface : interfaces) {
        if (QUdpSocket *socket = MakeSocket(interface, this))
            mSockets.append(socket);
    }
}

void LintraInterfaceSockets::Clear()
{
    while (!mSockets.isEmpty()) {
        QUdpSocket *socket = mSockets.takeLast();
        socket->disconnect();
        socket->close();
        socket->deleteLater();
    }
}

QUdpSocket *LintraInterfaceSockets::MakeSocket(const QNetworkInterface &interface, QObject *parent)
{
    MulticastSockets::Settings settings;
    settings.port = LintraDefinitions::LintraPort;
    settings.loopOff = true;
    settings.receiveBufferSize = kReceiveBufferSize;
    settings.group = QHostAddress(LintraDefinitions::LintraGroup());
    settings.onlyJoinedInterfaces = true;
    return MulticastSockets::MakeInterfaceSocket(interface, settings, parent);
}
