// The WebSocket connection of a show controller: opening and re-opening it,
// the client's events, cutting each WebSocket message into device messages,
// the caches, observers and subscriptions, and what the program sends over it
// or, for Dravish commands, over HTTP.
#include "device/controller/Morvantis.h"

#include "common/DebugExtensions.h"
#include "common/Exception.h"
#include "common/StringConversions.h"
#include "common/SystemHooks.h"
#include "common/Variant.h"
#include "device/controller/messages/CmdContext.h"
#include "device/DeviceExtensions.h"
#include "device/controller/messages/ExecuteDravishMessage.h"
#include "device/controller/messages/FrontPanelEventMessage.h"
#include "device/controller/messages/FrontPanelInfo.h"
#include "device/controller/GeneralSubscriptionRequest.h"
#include "device/controller/messages/ShowInfo.h"
#include "device/controller/messages/StreamRecordData.h"
#include "device/controller/messages/SystemStatus.h"
#include "device/controller/messages/UnaryMessage.h"
#include "device/controller/messages/VariablesListMesage.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "device/controller/WebSocketSubscriberList.h"
#include "transport/http/MVHTTPSocket.h"
#include "transport/URLEncoding.h"
#include "transport/websocket/WebSocketClient.h"

#include <QMetaObject>
#include <QTimer>
#include <QtEndian>

namespace {

constexpr int kResumeDelayMs = 250;
constexpr qint64 kDravishRequestType = 1;
constexpr quint32 kNumberMask = 0xFFFFFF00;
constexpr quint32 kPlaybackData = 0x03000000;
constexpr quint32 kModuleData = 0x04000000;
// Firmware above this packed number answers log requests over the WebSocket.
constexpr quint32 kWebSocketLogFirmware = 0x52400000;

} // namespace

void Morvantis::InitializeWebSocket()
{
    context = std::make_shared<CmdContext>();
    mFrontPanelInfoCache = std::make_shared<FrontPanelInfo>();
    mLastGeneralSubscription = std::make_shared<GeneralSubscriptionRequest>();
    mStreamRecordDataCache = std::make_shared<StreamRecordData>();
    mSystemStatusCache = std::make_shared<SystemStatus>();
    mVariablesListCache = std::make_shared<VariablesListMesage>();
    // A destroyed observer leaves like a removed one: the device hears the new subscriptions.
    mWebSocketSubscribers
        = std::make_shared<WebSocketSubscriberList>([this] { WebSocketUpdateSubscriptions(); });
}

void Morvantis::setWebSocketDeferredCall(DeferredCall call)
{
    mWebSocketDeferredCall = std::move(call);
}

// ---- Connection

void Morvantis::WebSocketEstablish()
{
    if (mWebSocket)
        return;
    // First-generation controllers never get a connection.
    if (!DeviceExtensions::IsMorvantis2or3(model))
        return;
    static const quint32 firstWebSocketFirmware
        = StringConversions::VersionStringToUInt32(QStringLiteral("5.0.0d1"));
    const quint32 version = quint32(Variant::ToInt64(firmware->value()));
    if (version != 0 && version < firstWebSocketFirmware)
        return;

    const QString address = GetPreferredAddress();
    auto *client = new WebSockets::WebSocketClient(this, this);
    mWebSocket = client;
    client->requestProtocols.append(QStringLiteral("mvws"));
    try {
        client->Connect(QStringLiteral("ws://") + address + QStringLiteral("/mvws/studio"));
    } catch (const std::exception &) {
        Failed(client);
    }
}

void Morvantis::Connected(WebSockets::WebSocketClient *client)
{
    if (client != mWebSocket)
        return;
    TellEditorWindowOnline(true);
    // Nothing sent equals the cleared memory: both subscriptions go out now.
    mLastGeneralSubscription->setMessageID(0);
    mLastSubscriptionListStr.clear();
    WebSocketUpdateSubscriptions();
}

void Morvantis::Error(WebSockets::WebSocketClient *client, const QString &)
{
    if (client != mWebSocket)
        return;
    DropWebSocket();
    TellEditorWindowOnline(false);
}

void Morvantis::Failed(WebSockets::WebSocketClient *client)
{
    if (client != mWebSocket)
        return;
    DropWebSocket();
    TellEditorWindowOnline(false);
    mLastGeneralSubscription->setMessageID(0);
    mLastSubscriptionListStr.clear();
    // Timed out at the next pass unless a discovery reply comes first.
    refreshTimeout = 1;
}

void Morvantis::MessageReceived(WebSockets::WebSocketClient *client, const QByteArray &data)
{
    if (client != mWebSocket)
        return;
    WebSocketReceiveMessages(data);
}

void Morvantis::DropWebSocket()
{
    WebSockets::WebSocketClient *client = mWebSocket;
    mWebSocket = nullptr;
    if (!client)
        return;
    client->Disconnect();
    // Later, as the client may be inside its own event; its watchdog goes with it.
    client->deleteLater();
}

void Morvantis::TellEditorWindowOnline(bool online)
{
    QObject *window = activeEditorWindow;
    if (!window || window->metaObject()->indexOfMethod("HandleOnlineStatus(bool)") < 0)
        return;
    QMetaObject::invokeMethod(window, "HandleOnlineStatus", Qt::DirectConnection, Q_ARG(bool, online));
}

bool Morvantis::isWebSocketConnected() const
{
    return mWebSocket && mWebSocket->IsConnected() && !mWebSocket->acceptedProtocol.isEmpty()
        && mSystemStatusCache->boardID() != 0;
}

// ---- Dispatch

void Morvantis::WebSocketReceiveMessages(const QByteArray &data)
{
    QPointer<Morvantis> self(this);
    qsizetype at = 0;
    while (data.size() - at >= WebSocketMessages::HeaderSize) {
        const quint32 identifier = qFromBigEndian<quint32>(data.constData() + at);
        const quint32 declared = qFromBigEndian<quint32>(data.constData() + at + 4);
        // A length that does not even cover the header leaves no way to the next message.
        if (declared < quint32(WebSocketMessages::HeaderSize))
            return;
        if (identifier == WebSocketMessages::PSUS) {
            // The device pauses: it hears "PRSM" later, and the rest of this frame is not read.
            ScheduleWebSocketCall(kResumeDelayMs, [this] { SendWebSocketResume(); });
            return;
        }
        // A length past the end: the bytes present, and the parse ends.
        const qsizetype length = qsizetype(qMin<quint64>(declared, quint64(data.size() - at)));
        try {
            HandleWebSocketMessage(identifier, data.mid(at, length));
        } catch (const std::exception &e) {
            // One bad message (or observer) costs that message only.
            DebugExtensions::Log(QStringLiteral("WebSocket message ")
                                 + WebSocketMessages::IdentifierText(identifier) + QStringLiteral(": ")
                                 + QString::fromUtf8(e.what()));
        }
        if (!self)
            return;
        at += length;
    }
}

void Morvantis::HandleWebSocketMessage(quint32 identifier, const QByteArray &message)
{
    using namespace WebSocketMessages;
    std::optional<QByteArray> forwarded = message;
    switch (identifier) {
    case CTXD:
        WebSocketReceiveContextData(message);
        // Its observers read the decoded context from the device.
        forwarded.reset();
        break;
    case STAT: {
        const quint16 boardID = mSystemStatusCache->boardID();
        mSystemStatusCache->SetStringValue(false, message);
        statusLED->setValue(QVariant::fromValue(quint32(mSystemStatusCache->statusLED())));
        stateUnknown = false;
        if (mSystemStatusCache->boardID() != boardID)
            emit DeviceBecameOnline(this);
        break;
    }
    case FPIN:
        mFrontPanelInfoCache->SetStringValue(false, message);
        break;
    case SHOW:
        WebSocketReceiveShowInfo(message);
        break;
    case SRDA:
        mStreamRecordDataCache->SetStringValue(false, message);
        break;
    case VARL:
        mVariablesListCache->SetStringValue(false, message);
        break;
    default:
        break;
    }
    if (forwarded && forwarded->size() <= 4)
        forwarded.reset();
    WebSocketObserversNotify(identifier, forwarded);
}

void Morvantis::WebSocketReceiveContextData(const QByteArray &message)
{
    if (!context->DecodeContextData(message))
        throw RuntimeException(QStringLiteral("The command context could not be decoded"));
}

void Morvantis::WebSocketReceiveShowInfo(const QByteArray &message)
{
    ShowInfo info;
    info.SetStringValue(false, message);
    setActiveShowPath(info.ActiveShowPath());
}

QString Morvantis::activeShowPath() const
{
    return mActiveShowPath;
}

void Morvantis::setActiveShowPath(const QString &path)
{
    if (path.compare(mActiveShowPath, Qt::CaseInsensitive) == 0)
        return;
    mActiveShowPath = path;
    ActiveShowPathChanged();
}

quint8 Morvantis::sdCardStatus() const
{
    return mSystemStatusCache->sdCardStatus();
}

void Morvantis::SendWebSocketResume()
{
    WebSocketSendUnaryMessage(WebSocketMessages::PRSM);
}

void Morvantis::ScheduleWebSocketCall(int delayMs, std::function<void()> action)
{
    if (mWebSocketDeferredCall) {
        QPointer<Morvantis> self(this);
        mWebSocketDeferredCall(delayMs, [self, action = std::move(action)] {
            if (self)
                action();
        });
        return;
    }
    QTimer::singleShot(delayMs, this, std::move(action));
}

// ---- Observers and subscriptions

void Morvantis::WebSocketObserverAdd(WebSocketObserver *observer, QObject *window,
                                     const QList<quint32> &identifiers)
{
    for (const quint32 identifier : identifiers) {
        if (!mWebSocketSubscribers->Add(identifier, observer, window))
            continue;
        const MessageRecord *cache = nullptr;
        switch (identifier) {
        case WebSocketMessages::STAT:
            cache = mSystemStatusCache.get();
            break;
        case WebSocketMessages::FPIN:
            cache = mFrontPanelInfoCache.get();
            break;
        case WebSocketMessages::SRDA:
            cache = mStreamRecordDataCache.get();
            break;
        case WebSocketMessages::VARL:
            cache = mVariablesListCache.get();
            break;
        default:
            break;
        }
        // A filled cache is replayed to every observer of its identifier.
        if (cache && cache->messageID() != 0)
            WebSocketObserversNotify(identifier, cache->StringValue(false));
    }
    WebSocketUpdateSubscriptions();
}

void Morvantis::WebSocketObserverRemove(WebSocketObserver *observer, const QList<quint32> &identifiers)
{
    bool removed = false;
    for (const quint32 identifier : identifiers)
        removed = mWebSocketSubscribers->Remove(observer, identifier) || removed;
    if (removed)
        WebSocketUpdateSubscriptions();
}

void Morvantis::WebSocketObserversNotify(quint32 identifier, const std::optional<QByteArray> &data)
{
    quint32 deliver = identifier;
    quint32 mask = 0xFFFFFFFF;
    if (identifier == WebSocketMessages::PLAD) {
        deliver = kPlaybackData;
        mask = kNumberMask;
    } else if (identifier == WebSocketMessages::MODD) {
        deliver = kModuleData;
        mask = kNumberMask;
    }
    mWebSocketSubscribers->Notify(deliver, mask, data);
}

void Morvantis::WebSocketUpdateSubscriptions()
{
    const GeneralSubscriptionRequest request
        = GeneralSubscriptionRequest::Make(mWebSocketSubscribers->SubscriptionBits());
    const QByteArray general = request.StringValue(false);
    if (general != mLastGeneralSubscription->StringValue(false)) {
        *mLastGeneralSubscription = request;
        if (mWebSocket)
            mWebSocket->SendData(general);
    }
    const QByteArray list = mWebSocketSubscribers->SubscriptionList();
    if (list != mLastSubscriptionListStr) {
        mLastSubscriptionListStr = list;
        if (mWebSocket)
            mWebSocket->SendData(list);
    }
}

void Morvantis::WebSocketSendUnaryMessage(quint32 identifier)
{
    if (mWebSocket)
        mWebSocket->SendData(UnaryMessage::Encode(identifier));
}

// ---- Dravish commands, front-panel events, feature support

bool Morvantis::SendDravish(const QString &command, MVHTTPListener *listener, const QVariant &userData,
                            qint64 userNumber)
{
    const QByteArray query = "usr=" + QByteArray::number(userNumber)
        + "&cmd=" + URLEncoding::URLEncodeString(command).toLatin1();
    return StartHTTPRequest(QStringLiteral("/exe.cgi"), query, kDravishRequestType, listener, userData);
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
    if (mWebSocket)
        mWebSocket->SendData(ExecuteDravishMessage::Encode(command.toUtf8(), number, flag));
}

void Morvantis::SendFrontPanelEventMessage(qint16 event, qint16 x, qint16 y)
{
    if (mWebSocket)
        mWebSocket->SendData(FrontPanelEventMessage::Encode(event, x, y));
}

bool Morvantis::Supports(qint64 identifier)
{
    if (identifier != WebSocketMessages::RLOG && identifier != WebSocketMessages::LOGR)
        return false;
    return quint32(Variant::ToInt64(firmware->value())) > kWebSocketLogFirmware;
}
