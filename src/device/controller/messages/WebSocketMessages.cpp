#include "device/controller/messages/WebSocketMessages.h"

namespace WebSocketMessages {

namespace {

quint32 BigEndian32(const char *bytes)
{
    return (quint32(quint8(bytes[0])) << 24) | (quint32(quint8(bytes[1])) << 16)
        | (quint32(quint8(bytes[2])) << 8) | quint32(quint8(bytes[3]));
}

} // namespace

QString IdentifierText(quint32 identifier)
{
    const char letters[4]
        = { char(identifier >> 24), char(identifier >> 16), char(identifier >> 8), char(identifier) };
    return QString::fromLatin1(letters, 4);
}

std::optional<MessageHeader> ReadHeader(const QByteArray &data)
{
    if (data.size() < HeaderSize)
        return std::nullopt;
    return MessageHeader { BigEndian32(data.constData()), BigEndian32(data.constData() + 4) };
}

} // namespace WebSocketMessages
