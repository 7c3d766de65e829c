// One registration of an observer for one subscription identifier: a message
// identifier, or playback (0x03000000 + number) or module (0x04000000 + slot) data.
#pragma once

#include "common/WeakRef.h"

#include <QObject>
#include <QPointer>

class WebSocketObserver;

class WebSocketSubscription
{
public:
    WebSocketSubscription(quint32 messageID, WebSocketObserver *observer, QObject *window);

    quint32 messageID = 0;
    // Tells registrations apart and lets an editor window drop all of its own.
    QPointer<QObject> window;
    // The observer hears only the newest message of each identifier in a WebSocket message.
    bool newestOnly = false;

    // The observer while it lives; none once a QObject observer was destroyed.
    WebSocketObserver *observer() const { return mObserver.get(); }
    // The observer's identity, for comparisons; never dereferenced.
    const WebSocketObserver *observerKey() const { return mObserver.key(); }
    // The observer as a QObject, or none when it is not one.
    QObject *observerObject() const { return mObserver.object(); }

private:
    WeakRef<WebSocketObserver> mObserver;
};
