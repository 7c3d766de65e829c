#include "device/controller/messages/LogReplyMessage.h"

#include <QtEndian>

std::optional<LogReplyMessage> LogReplyMessage::Decode(const QByteArray &message)
{
    if (message.size() < kTextOffset)
        return std::nullopt;
    const auto *bytes = reinterpret_cast<const uchar *>(message.constData());
    const qint64 length = qFromBigEndian<quint32>(bytes + 4);
    LogReplyMessage reply;
    reply.session = qFromBigEndian<quint32>(bytes + 8);
    reply.cursor = message.mid(kCursorOffset, kCursorSize);
    const qint64 end = qMin<qint64>(length, message.size());
    if (end > kTextOffset)
        reply.text = QString::fromUtf8(message.constData() + kTextOffset, end - kTextOffset);
    return reply;
}
