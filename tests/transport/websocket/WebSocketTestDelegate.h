// A delegate that records what a WebSocket client reports, as readable lines.
#pragma once

#include "transport/websocket/WebSocketClient.h"
#include "transport/websocket/WebSocketClientDelegate.h"

#include <QObject>
#include <QStringList>
#include <functional>

// Appends one line per callback to events, in the order of the calls, so tests can wait on its
// size and compare whole sequences.
class WebSocketTestDelegate : public QObject, public WebSockets::WebSocketClientDelegate
{
public:
    QStringList events;
    QList<QByteArray> messages;
    // The hooks are optional and run after the event is recorded, so a hook already finds its own
    // event in the list. Failed has none.
    std::function<void(WebSockets::WebSocketClient *)> onConnected;
    std::function<void(WebSockets::WebSocketClient *)> onMessage;
    std::function<void(WebSockets::WebSocketClient *)> onError;

    void Connected(WebSockets::WebSocketClient *client) override
    {
        events << QStringLiteral("Connected");
        if (onConnected)
            onConnected(client);
    }
    void Error(WebSockets::WebSocketClient *client, const QString &message) override
    {
        events << QStringLiteral("Error: ") + message;
        if (onError)
            onError(client);
    }
    void Failed(WebSockets::WebSocketClient *) override { events << QStringLiteral("Failed"); }
    void MessageReceived(WebSockets::WebSocketClient *client, const QByteArray &data) override
    {
        // Shortened to 40 bytes for reading, which may cut a character in two; exact comparisons
        // belong on messages, which keeps the full data.
        events << QStringLiteral("Message: ") + QString::fromUtf8(data.left(40));
        messages << data;
        if (onMessage)
            onMessage(client);
    }
};
