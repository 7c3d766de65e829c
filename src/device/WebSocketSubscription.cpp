#include "WebSocketSubscription.h"

#include "WebSocketObserver.h"

WebSocketSubscription::WebSocketSubscription(quint32 messageID, WebSocketObserver *observer, QObject *window)
    : messageID(messageID)
    , observer(observer)
    , observerGuard(dynamic_cast<QObject *>(observer))
    , window(window)
{ }
