// Reaches the WebSocket client's private parts for tests and fuzz targets.
#pragma once

#include "transport/WebSocketClient.h"

namespace WebSockets {

struct WebSocketClientTestAccess
{
    static const QByteArray &receiveRemainder(const WebSocketClient &client)
    {
        return client.mReceiveRemainder;
    }
    static QTimer *watchdog(const WebSocketClient &client) { return client.mTimer; }
    static void setConnectKey(WebSocketClient &client, const QString &key) { client.mConnectKey = key; }
    static bool validateHandshake(WebSocketClient &client, const QByteArray &received)
    {
        return client.ValidateHandshake(received);
    }
};

} // namespace WebSockets
