// The WebSocket module's exception: a message text, error number 0.
// Its texts: "The WebSocket is already connected", "Packet type is invalid",
// "Packet length is invalid", "The message is too large",
// "The data was not valid UTF-8", "Frame type must match message type".
#pragma once

#include "common/Exception.h"

namespace WebSockets {

class WebSocketException : public RuntimeException
{
public:
    explicit WebSocketException(const QString &message)
        : RuntimeException(message, 0)
    { }
};

} // namespace WebSockets
