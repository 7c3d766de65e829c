// Lintra, the binary UDP protocol between the program and the network nodes:
// its constants and the one sender. The records live in their own files.
#pragma once

#include <QByteArray>
#include <QString>

class LintraNetwork;
class LintraTarget;

namespace LintraDefinitions {

constexpr quint16 LintraPort = 52738;
constexpr quint16 LintraMagic = 0x4C54;
// No particular sender or addressee.
constexpr quint32 LintraNoID = 0x7FFFFFFF;
QString LintraGroup(); // "239.255.205.0"

// A message code spells two characters, the first in the high byte.
constexpr quint16 MessageCode(char first, char second)
{
    return quint16((quint8(first) << 8) | quint8(second));
}

// The node's identifier: its serial text as an unsigned 32-bit decimal number,
// 0 for a text that is not one.
quint32 SerialToID(const QString &serial);

// The 16-byte header and the payload, as the device is addressed now.
QByteArray MessageDatagram(const LintraNetwork &network, const LintraTarget &device, quint16 messageCode,
                           const QByteArray &payload);

// Sends one message to the device: by unicast through the program's own socket
// to the device's address while unicast works (unicastSuccessCounter above 0),
// otherwise to the Lintra group through every per-interface socket. Nothing is
// awaited; replies reach the device registry's sockets. False when the
// datagram left through no socket.
bool SendLintraMessage(const LintraNetwork &network, const LintraTarget &device, quint16 messageCode,
                       const QByteArray &payload);

} // namespace LintraDefinitions
