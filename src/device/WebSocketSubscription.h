// One registration of a WebSocket observer with a show controller: the message
// identifier, the observer and the window it belongs to. Both are held weakly.
#pragma once

#include <QObject>
#include <QPointer>

class WebSocketObserver;

class WebSocketSubscription
{
public:
    WebSocketSubscription(quint32 messageID, WebSocketObserver *observer, QObject *window);

    quint32 messageID = 0;
    WebSocketObserver *observer = nullptr;
    QPointer<QObject> observerGuard; // set when the observer is a QObject
    QPointer<QObject> window;
};
