// The WebSocket side of a show controller: the link's events and requests
// handed on to MorvantisLink, and what the program sends over it or, for
// Dravish commands, over HTTP.
#include "device/controller/Morvantis.h"

#include "common/SystemHooks.h"
#include "common/values/Variant.h"
#include "device/controller/MorvantisLink.h"
#include "device/controller/messages/ExecuteDravishMessage.h"
#include "device/controller/messages/FrontPanelEventMessage.h"
#include "device/controller/messages/ShowInfo.h"
#include "device/controller/messages/SystemStatus.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "transport/URLEncoding.h"
#include "transport/websocket/WebSocketClient.h"

namespace {

constexpr qint64 kDravishRequestType = 1;
// Firmware above this packed number answers log requests over the WebSocket.
constexpr quint32 kWebSocketLogFirmware = 0x52400000;

} // namespace

// ---- Connection

void Morvantis::WebSocketEstablish()
{
    mLink->Establish();
}

void Morvantis::CloseWebSocket()
{
    mLink->Close(false);
}

bool Morvantis::isWebSocketConnected() const
{
    return mLink->isConnected();
}

void Morvantis::setWebSocketDeferredCall(DeferredCall call)
{
    mLink->setDeferredCall(std::move(call));
}

void Morvantis::Connected(WebSockets::WebSocketClient *client)
{
    mLink->Connected(client);
}

void Morvantis::Error(WebSockets::WebSocketClient *client, const QString &)
{
    mLink->Error(client);
}

void Morvantis::Failed(WebSockets::WebSocketClient *client)
{
    mLink->Failed(client);
}

void Morvantis::MessageReceived(WebSockets::WebSocketClient *client, const QByteArray &data)
{
    mLink->MessageReceived(client, data);
}

void Morvantis::WebSocketReceiveMessages(const QByteArray &data)
{
    mLink->ReceiveMessages(data);
}

QString Morvantis::activeShowPath() const
{
    return mLink->activeShowPath();
}

void Morvantis::setActiveShowPath(const QString &path)
{
    mLink->setActiveShowPath(path);
}

bool Morvantis::IsActiveShow(const QString &showPath) const
{
    const QString active = activeShowPath();
    return !active.isEmpty() && ShowInfo::ShowRelativePath(showPath).compare(active, Qt::CaseInsensitive) == 0;
}

quint8 Morvantis::sdCardStatus() const
{
    return mLink->mSystemStatusCache->sdCardStatus();
}

// ---- Observers and subscriptions

void Morvantis::WebSocketObserverAdd(WebSocketObserver *observer, QObject *window,
                                     const QList<quint32> &identifiers)
{
    mLink->ObserverAdd(observer, window, identifiers);
}

void Morvantis::WebSocketObserverRemove(WebSocketObserver *observer, const QList<quint32> &identifiers)
{
    mLink->ObserverRemove(observer, identifiers);
}

// ---- Dravish commands, front-panel events, feature support

bool Morvantis::SendDravish(const QString &command, MVHTTPListener *listener, const QVariant &userData,
                            qint64 userNumber)
{
    const QByteArray query = "usr=" + QByteArray::number(userNumber)
        + "&cmd=" + URLEncoding::URLEncodeString(command).toLatin1();
    // A command the device refused by its status is no answer to act on.
    return StartHTTPRequest(QStringLiteral("/exe.cgi"), query, kDravishRequestType, listener, userData, true);
}

bool Morvantis::SendDravishSetting(const QString &command)
{
    const QString text = command.trimmed();
    const QString setting = text.left(text.lastIndexOf(QLatin1Char(' '))).trimmed().toCaseFolded();
    const QByteArray query = "usr=-1&cmd=" + URLEncoding::URLEncodeString(command).toLatin1();
    return StartHTTPRequest(QStringLiteral("/exe.cgi"), query, kDravishRequestType, nullptr, QVariant(), true,
                            QStringLiteral("dravish ") + setting);
}

bool Morvantis::TestDravish(const QString &command)
{
    if (activeEditorWindow) {
        if (command.isEmpty())
            return true;
        return SendDravish(command, nullptr, QVariant(), -1);
    }
    if (!command.isEmpty())
        SystemHooks::Beep();
    return false;
}

void Morvantis::WebSocketSendDravish(const QString &command, qint64 number, bool flag)
{
    if (mLink->mWebSocket)
        mLink->Send(ExecuteDravishMessage::Encode(command.toUtf8(), number, flag));
}

void Morvantis::SendFrontPanelEventMessage(qint16 event, qint16 x, qint16 y)
{
    if (mLink->mWebSocket)
        mLink->Send(FrontPanelEventMessage::Encode(event, x, y));
}

bool Morvantis::Supports(qint64 identifier)
{
    if (identifier != WebSocketMessages::RLOG && identifier != WebSocketMessages::LOGR)
        return false;
    return quint32(Variant::ToInt64(firmware->value())) > kWebSocketLogFirmware;
}
