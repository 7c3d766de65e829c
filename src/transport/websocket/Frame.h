// One frame of the RFC 6455 base framing protocol: the shared decoder of received
// bytes and the encoder of a frame's wire bytes.
#pragma once

#include "transport/websocket/Message.h"

#include <QByteArray>
#include <QList>

namespace WebSockets {

class Frame
{
public:
    // The payload, always held unmasked.
    QByteArray content;
    bool isFinal = true;
    // Writing: mask the payload. Decoded: the frame arrived masked.
    bool isMasked = false;
    Message::Types type = Message::Types::None;

    // The frame's wire bytes; a masked frame gets a fresh key on every call.
    QByteArray ToString() const;
    explicit operator QByteArray() const { return ToString(); }

    // The complete frames of buffer, in order; remainder becomes the bytes of an
    // incomplete last frame (empty when none). remainder may be buffer itself.
    // Raises WebSocketException, leaving remainder unchanged.
    static QList<Frame> Decode(const QByteArray &buffer, QByteArray &remainder);
};

} // namespace WebSockets
