#include "transport/lintra/LintraDefinitions.h"

#include "common/DebugExtensions.h"
#include "transport/lintra/LintraNetwork.h"
#include "transport/lintra/LintraPacketHeader.h"
#include "transport/lintra/LintraTarget.h"

#include <QHostAddress>
#include <QUdpSocket>

namespace LintraDefinitions {

QString LintraGroup()
{
    return QStringLiteral("239.255.205.0");
}

quint32 SerialToID(const QString &serial)
{
    bool ok = false;
    const uint id = serial.toUInt(&ok, 10);
    return ok ? id : 0;
}

namespace {

bool UsesUnicast(const LintraTarget &device)
{
    return device.lintraUnicastSuccessCounter() > 0;
}

bool Send(QUdpSocket *socket, const QByteArray &datagram, const QString &address)
{
    if (socket->writeDatagram(datagram, QHostAddress(address), LintraPort) >= 0)
        return true;
    DebugExtensions::Log(QStringLiteral("Lintra send to %1 failed: %2").arg(address, socket->errorString()));
    return false;
}

} // namespace

QByteArray MessageDatagram(const LintraNetwork &network, const LintraTarget &device, quint16 messageCode,
                           const QByteArray &payload)
{
    LintraPacketHeader header;
    header.setMagic(LintraMagic);
    header.setSenderID(UsesUnicast(device) ? network.lintraSourceID() : LintraNoID);
    header.setTargetID(SerialToID(device.lintraSerial()));
    header.setMessageCode(messageCode);
    header.setPayloadLength(quint16(payload.size()));
    return header.StringValue(true) + payload;
}

bool SendLintraMessage(const LintraNetwork &network, const LintraTarget &device, quint16 messageCode,
                       const QByteArray &payload)
{
    const QByteArray datagram = MessageDatagram(network, device, messageCode, payload);
    if (UsesUnicast(device)) {
        if (QUdpSocket *socket = network.lintraUnicastSocket())
            return Send(socket, datagram, device.lintraIPAddress());
        DebugExtensions::Log(QStringLiteral("No Lintra socket"));
        return false;
    }
    // Through every interface, not only the default route: a node on any
    // local network must hear it. One interface failing leaves the others.
    bool sent = false;
    const QList<QUdpSocket *> sockets = network.lintraGroupSockets();
    for (QUdpSocket *socket : sockets) {
        if (socket && Send(socket, datagram, LintraGroup()))
            sent = true;
    }
    return sent;
}

} // namespace LintraDefinitions
