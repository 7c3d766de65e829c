#include "transport/multicast/DravishDatagram.h"

#include "common/DebugExtensions.h"
#include "transport/multicast/MulticastSockets.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QUdpSocket>

#include <memory>

namespace DravishDatagram {

QString ComposeDravishDatagram(const QString &command, const QStringList &fields)
{
    QString text = QLatin1Char('#') + command;
    for (const QString &field : fields) {
        if (field.contains(QLatin1Char('|')) || field.contains(QChar(0))) {
            DebugExtensions::Log(QStringLiteral("Dravish datagram refused: a field holds \"|\" or NUL"));
            return QString();
        }
        text += QLatin1Char('|') + field;
    }
    return text;
}

bool SendDravishUDPMulticast(const QString &text)
{
    if (text.isEmpty() || text.contains(QChar(0))) {
        DebugExtensions::Log(QStringLiteral("Dravish datagram refused: empty or holding NUL"));
        return false;
    }
    const QByteArray payload = text.toUtf8();
    const QHostAddress group(QString::fromLatin1(kDravishGroup));
    // Port 0: the system picks one, so nothing is shared with the discovery
    // sockets bound to the same port number.
    const MulticastSockets::Settings settings;
    bool sent = false;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &networkInterface : interfaces) {
        const std::unique_ptr<QUdpSocket> socket(
            MulticastSockets::MakeInterfaceSocket(networkInterface, settings, nullptr));
        if (!socket)
            continue;
        if (socket->writeDatagram(payload, group, kDravishPort) == payload.size())
            sent = true;
        else
            DebugExtensions::Log(QStringLiteral("Dravish datagram not sent on ") + networkInterface.name()
                                 + QStringLiteral(": ") + socket->errorString());
        socket->close();
    }
    return sent;
}

} // namespace DravishDatagram
