// Reaches the WebSocket client's private parts for tests and fuzz targets.
#pragma once

#include "transport/websocket/WebSocketClient.h"

namespace WebSockets {

struct WebSocketClientTestAccess
{
    static const QByteArray &receiveRemainder(const WebSocketClient &client)
    {
        return client.mReceiveRemainder;
    }
    static QTimer *watchdog(const WebSocketClient &client) { return client.mTimer; }
    static QAbstractSocket *socket(const WebSocketClient &client) { return client.mSocket; }
    static void setConnectKey(WebSocketClient &client, const QString &key) { client.mConnectKey = key; }
    // Bytes read while Open, as the socket's data-available event hands them on.
    static void receiveFrames(WebSocketClient &client, const QByteArray &read)
    {
        client.ReceiveFrames(client.TakeRemainderWith(read));
    }
    // One read of the socket, in whatever state the client is.
    static void receive(WebSocketClient &client, const QByteArray &read) { client.ReceiveBytes(read); }
    static bool validateHandshake(WebSocketClient &client, const QByteArray &received)
    {
        return client.ValidateHandshake(received);
    }
};

} // namespace WebSockets
