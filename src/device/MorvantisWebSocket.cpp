// The WebSocket connection of a show controller: empty forms until the
// connection's own work replaces them.
#include "Morvantis.h"

void Morvantis::InitializeWebSocket() { }

void Morvantis::WebSocketEstablish() { }

void Morvantis::Connected(WebSockets::WebSocketClient *) { }

void Morvantis::Error(WebSockets::WebSocketClient *, const QString &) { }

void Morvantis::Failed(WebSockets::WebSocketClient *) { }

void Morvantis::MessageReceived(WebSockets::WebSocketClient *, const QByteArray &) { }

void Morvantis::SendWebSocketResume() { }

bool Morvantis::isWebSocketConnected() const
{
    return false;
}

QString Morvantis::activeShowPath() const
{
    return mActiveShowPath;
}

void Morvantis::setActiveShowPath(const QString &path)
{
    mActiveShowPath = path;
}

quint8 Morvantis::sdCardStatus() const
{
    return 0;
}

void Morvantis::WebSocketObserverAdd(WebSocketObserver *, QObject *, const QList<quint32> &) { }

void Morvantis::WebSocketObserverRemove(WebSocketObserver *, const QList<quint32> &) { }

void Morvantis::WebSocketObserversNotify(quint32, const std::optional<QByteArray> &) { }

void Morvantis::WebSocketUpdateSubscriptions() { }

void Morvantis::WebSocketSendUnaryMessage(quint32) { }

bool Morvantis::SendDravish(const QString &, MVHTTPListener *, const QVariant &, qint64)
{
    return false;
}

void Morvantis::SendFrontPanelEventMessage(qint16, qint16, qint16) { }

bool Morvantis::Supports(qint64)
{
    return false;
}

bool Morvantis::TestDravish(const QString &)
{
    return false;
}

void Morvantis::WebSocketSendDravish(const QString &, qint64, bool) { }
