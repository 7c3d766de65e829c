#include "transport/lintra/LintraInterfaceSockets.h"

#include "transport/lintra/LintraDefinitions.h"
#include "transport/multicast/MulticastSockets.h"

#include <QUdpSocket>

LintraInterfaceSockets::LintraInterfaceSockets(QObject *parent)
    : QObject(parent)
{ }

void LintraInterfaceSockets::Build(const QList<QNetworkInterface> &interfaces)
{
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
    MulticastSockets::Settings settings;
    settings.port = LintraDefinitions::LintraPort;
    settings.loopOff = true;
    settings.receiveBufferSize = 4096;
    return MulticastSockets::MakeInterfaceSocket(interface, settings, parent);
}
