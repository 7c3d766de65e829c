#include "transport/websocket/Frame.h"

#include "transport/websocket/WebSocketException.h"

#include <QRandomGenerator>
#include <QtEndian>

namespace WebSockets {

namespace {

void applyMask(char *data, qsizetype size, const uchar key[4])
{
    for (qsizetype i = 0; i < size; ++i)
        data[i] = char(uchar(data[i]) ^ key[i & 3]);
}

} // namespace

QByteArray Frame::ToString() const
{
    const qsizetype n = content.size();
    QByteArray wire;
    wire.reserve(n + 14);
    wire.append(char((isFinal ? 0x80 : 0x00) | (quint8(type) & 0x0F)));
    const char maskBit = isMasked ? char(0x80) : char(0);
    if (n < 126) {
        wire.append(char(maskBit | char(n)));
    } else if (n <= 0xFFFF) {
        wire.append(char(maskBit | 126));
        char length[2];
        qToBigEndian(quint16(n), length);
        wire.append(length, 2);
    } else {
        wire.append(char(maskBit | 127));
        char length[8];
        qToBigEndian(quint64(n), length);
        wire.append(length, 8);
    }
    if (!isMasked)
        return wire + content;
    // Every client frame is masked, an empty one too: servers drop unmasked client frames.
    uchar key[4];
    qToBigEndian(QRandomGenerator::system()->generate(), key);
    wire.append(reinterpret_cast<const char *>(key), 4);
    const qsizetype payloadStart = wire.size();
    wire.append(content);
    applyMask(wire.data() + payloadStart, n, key);
    return wire;
}

QList<Frame> Frame::Decode(const QByteArray &buffer, QByteArray &remainder)
{
    // A copy that shares the bytes, since remainder may be buffer itself.
    const QByteArray data = buffer;
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const qsizetype size = data.size();
    QList<Frame> frames;
    qsizetype p = 0;
    while (p < size) {
        const uchar c = bytes[p];
        const qint64 t = c & 0x7F;
        if (!Message::IsTypeValid(t))
            throw WebSocketException(QStringLiteral("Packet type is invalid"));
        if (size - p < 2)
            break;
        const uchar b = bytes[p + 1];
        quint64 length = b & 0x7F;
        qsizetype h = p + 2;
        if (length == 127) {
            if (size - h < 8)
                break;
            length = qFromBigEndian<quint64>(bytes + h);
            h += 8;
            if (length >> 63)
                throw WebSocketException(QStringLiteral("Packet length is invalid"));
        } else if (length == 126) {
            if (size - h < 2)
                break;
            length = qFromBigEndian<quint16>(bytes + h);
            h += 2;
        }
        // Refused before its bytes arrive: it would never fit a message.
        if (length > quint64(Message::MaxSize))
            throw WebSocketException(QStringLiteral("The message is too large"));
        const bool masked = b & 0x80;
        uchar key[4] = {};
        if (masked) {
            if (size - h < 4)
                break;
            std::copy(bytes + h, bytes + h + 4, key);
            h += 4;
        }
        const auto payloadSize = qsizetype(length);
        if (size - h < payloadSize)
            break;
        Frame frame;
        frame.content = data.mid(h, payloadSize);
        if (masked)
            applyMask(frame.content.data(), payloadSize, key);
        frame.isFinal = c & 0x80;
        frame.isMasked = masked;
        frame.type = Message::Types(t);
        if (frame.isFinal && frame.type == Message::Types::Text && !frame.content.isValidUtf8())
            throw WebSocketException(QStringLiteral("The data was not valid UTF-8"));
        frames.append(std::move(frame));
        p = h + payloadSize;
    }
    if (p >= size)
        remainder.clear();
    else if (p == 0)
        remainder = data;
    else
        remainder = data.mid(p);
    return frames;
}

} // namespace WebSockets
