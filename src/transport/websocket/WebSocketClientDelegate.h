// Receiver of a WebSocket client's events. Implementers are QObjects: the client
// holds its delegate through a QPointer and never owns it.
#pragma once

#include <QByteArray>
#include <QString>

namespace WebSockets {

class WebSocketClient;

class WebSocketClientDelegate
{
public:
    virtual ~WebSocketClientDelegate() = default;

    // The handshake answer was accepted; the state is Open.
    virtual void Connected(WebSocketClient *client) = 0;
    virtual void Error(WebSocketClient *client, const QString &message) = 0;
    // The connection is given up: handshake refused, undecodable frame or idle watchdog.
    virtual void Failed(WebSocketClient *client) = 0;
    // A complete text (valid UTF-8) or binary message.
    virtual void MessageReceived(WebSocketClient *client, const QByteArray &data) = 0;
};

} // namespace WebSockets
