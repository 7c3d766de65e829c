#include "device/controller/WebSocketSubscription.h"

#include "device/controller/WebSocketObserver.h"

WebSocketSubscription::WebSocketSubscription(quint32 messageID, WebSocketObserver *observer, QObject *window)
    : messageID(messageID)
    , window(window)
    , newestOnly(observer && observer->HearsNewestOnly())
    , mObserver(observer)
{ }
