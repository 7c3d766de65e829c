#include "device/controller/MorvantisLink.h"

#include "common/DebugExtensions.h"
#include "common/Exception.h"
#include "common/text/StringConversions.h"
#include "common/values/Variant.h"
#include "device/DeviceExtensions.h"
#include "device/controller/GeneralSubscriptionRequest.h"
#include "device/controller/Morvantis.h"
#include "device/controller/WebSocketSubscriberList.h"
#include "device/controller/messages/CmdContext.h"
#include "device/controller/messages/FrontPanelInfo.h"
#include "device/controller/messages/ShowInfo.h"
#include "device/controller/messages/StreamRecordData.h"
#include "device/controller/messages/SystemStatus.h"
#include "device/controller/messages/UnaryMessage.h"
#include "device/controller/messages/VariablesListMesage.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "transport/websocket/WebSocketClient.h"

#include <QMetaObject>
#include <QTimerEvent>
#include <QtEndian>
#include <algorithm>

namespace {

constexpr int kResumeDelayMs = 250;
constexpr quint32 kNumberMask = 0xFFFFFF00;
constexpr quint32 kPlaybackData = 0x03000000;
constexpr quint32 kModuleData = 0x04000000;

} // namespace

MorvantisLink::MorvantisLink(Morvantis &controller)
    : QObject(&controller)
    , context(std::make_shared<CmdContext>())
    , mFrontPanelInfoCache(std::make_shared<FrontPanelInfo>())
    , mLastGeneralSubscription(std::make_shared<GeneralSubscriptionRequest>())
    , mStreamRecordDataCache(std::make_shared<StreamRecordData>())
    , mSystemStatusCache(std::make_shared<SystemStatus>())
    , mVariablesListCache(std::make_shared<VariablesListMesage>())
    , mController(controller)
{
    // A destroyed observer leaves like a removed one: the device hears the new subscriptions.
    mWebSocketSubscribers = std::make_shared<WebSocketSubscriberList>([this] { UpdateSubscriptions(); });
    mClock.start();
}

MorvantisLink::~MorvantisLink() = default;

// ---- Connection

void MorvantisLink::Establish()
{
    if (mWebSocket)
        return;
    // First-generation controllers never get a connection.
    if (!DeviceExtensions::IsMorvantis2or3(mController.model))
        return;
    static const quint32 firstWebSocketFirmware
        = StringConversions::VersionStringToUInt32(QStringLiteral("5.0.0d1"));
    const quint32 version = quint32(Variant::ToInt64(mController.firmware->value()));
    if (version != 0 && version < firstWebSocketFirmware)
        return;

    const QString address = mController.GetPreferredAddress();
    // The controller is the client's delegate and hands its events on here.
    auto *client = new WebSockets::WebSocketClient(&mController, &mController);
    mWebSocket = client;
    client->requestProtocols.append(QStringLiteral("mvws"));
    try {
        client->Connect(QStringLiteral("ws://") + address + QStringLiteral("/mvws/studio"));
    } catch (const std::exception &) {
        Failed(client);
    }
}

void MorvantisLink::Close(bool disposing)
{
    WebSockets::WebSocketClient *client = mWebSocket;
    if (!client)
        return;
    mWebSocket = nullptr;
    if (disposing)
        client->Disconnect();
    // Deleted, so that its idle watchdog cannot report a failure for the new connection.
    client->Close();
    client->deleteLater();
}

bool MorvantisLink::isConnected() const
{
    return mWebSocket && mWebSocket->IsConnected() && !mWebSocket->acceptedProtocol.isEmpty()
        && mSystemStatusCache->boardID() != 0;
}

bool MorvantisLink::Send(const QByteArray &message)
{
    if (!mWebSocket)
        return false;
    mWebSocket->SendData(message);
    return true;
}

void MorvantisLink::Connected(WebSockets::WebSocketClient *client)
{
    if (client != mWebSocket)
        return;
    TellEditorWindowOnline(true);
    // Nothing sent equals the cleared memory: both subscriptions go out now.
    mLastGeneralSubscription->setMessageID(0);
    mLastSubscriptionListStr.clear();
    UpdateSubscriptions();
}

void MorvantisLink::Error(WebSockets::WebSocketClient *client)
{
    if (client != mWebSocket)
        return;
    Drop();
    TellEditorWindowOnline(false);
}

void MorvantisLink::Failed(WebSockets::WebSocketClient *client)
{
    if (client != mWebSocket)
        return;
    Drop();
    TellEditorWindowOnline(false);
    mLastGeneralSubscription->setMessageID(0);
    mLastSubscriptionListStr.clear();
    // Timed out at the next pass unless a discovery reply comes first.
    mController.refreshTimeout = 1;
}

void MorvantisLink::MessageReceived(WebSockets::WebSocketClient *client, const QByteArray &data)
{
    if (client != mWebSocket)
        return;
    ReceiveMessages(data);
}

void MorvantisLink::Drop()
{
    WebSockets::WebSocketClient *client = mWebSocket;
    mWebSocket = nullptr;
    if (!client)
        return;
    client->Disconnect();
    // Later, as the client may be inside its own event; its watchdog goes with it.
    client->deleteLater();
}

void MorvantisLink::TellEditorWindowOnline(bool online)
{
    QObject *window = mController.activeEditorWindow;
    if (!window || window->metaObject()->indexOfMethod("HandleOnlineStatus(bool)") < 0)
        return;
    QMetaObject::invokeMethod(window, "HandleOnlineStatus", Qt::DirectConnection, Q_ARG(bool, online));
}

// ---- Dispatch

void MorvantisLink::ReceiveMessages(const QByteArray &data)
{
    QPointer<MorvantisLink> self(this);
    NewestMessages newest;
    qsizetype at = 0;
    while (data.size() - at >= WebSocketMessages::HeaderSize) {
        const quint32 identifier = qFromBigEndian<quint32>(data.constData() + at);
        const quint32 declared = qFromBigEndian<quint32>(data.constData() + at + 4);
        // A length that does not even cover the header leaves no way to the next message.
        if (declared < quint32(WebSocketMessages::HeaderSize))
            break;
        // A length past the end: the bytes present, and the parse ends.
        const qsizetype length = qsizetype(qMin<quint64>(declared, quint64(data.size() - at)));
        if (identifier == WebSocketMessages::PSUS) {
            // The device pauses: it hears "PRSM" later. The messages after the pause in the
            // same frame are read as any others.
            ScheduleResume();
            at += length;
            continue;
        }
        // Borrowed bytes where the message is a part: the caches copy what they keep,
        // and the observers get a part that shares the WebSocket message's block.
        const bool whole = length == data.size();
        const QByteArray message = whole ? data : QByteArray::fromRawData(data.constData() + at, length);
        try {
            HandleMessage(identifier, message, data, newest);
        } catch (const std::exception &e) {
            // One bad message (or observer) costs that message only.
            LogFailure(identifier, e);
        }
        if (!self)
            return;
        at += length;
    }
    // A view that draws the newest values once a frame hears each kind once,
    // not each of the hundred statuses a busy device packs in one message.
    for (const Newest &kept : std::as_const(newest)) {
        const auto [deliver, mask] = Delivery(kept.identifier);
        try {
            mWebSocketSubscribers->Notify(deliver, mask, SharedPart(data, kept.message),
                                          WebSocketSubscriberList::NewestOnly);
        } catch (const std::exception &e) {
            LogFailure(kept.identifier, e);
        }
        if (!self)
            return;
    }
}

void MorvantisLink::LogFailure(quint32 identifier, const std::exception &e)
{
    DebugExtensions::Log(QStringLiteral("WebSocket message ") + WebSocketMessages::IdentifierText(identifier)
                         + QStringLiteral(": ") + QString::fromUtf8(e.what()));
}

QByteArray MorvantisLink::SharedPart(const QByteArray &whole, const QByteArray &part)
{
    if (part.constData() == whole.constData() && part.size() == whole.size())
        return whole;
    QByteArray shared = whole;
    QByteArray::DataPointer &pointer = shared.data_ptr();
    // Raw bytes have no block to hold: they may go when the call returns.
    if (!pointer.d)
        return QByteArray(part.constData(), part.size());
    // The same block, counted once more, seen from the part's first byte; a
    // write to it detaches as to any shared array. Unlike a copy, it ends in
    // the next message's bytes, not in a NUL.
    pointer.ptr = const_cast<char *>(part.constData());
    pointer.size = part.size();
    return shared;
}

void MorvantisLink::HandleMessage(quint32 identifier, const QByteArray &message, const QByteArray &whole,
                                  NewestMessages &newest)
{
    using namespace WebSocketMessages;
    bool forwarded = true;
    switch (identifier) {
    case CTXD:
        ReceiveContextData(message);
        // Its observers read the decoded context from the device.
        forwarded = false;
        break;
    case STAT: {
        const quint16 boardID = mSystemStatusCache->boardID();
        mSystemStatusCache->SetStringValue(false, message);
        // The byte mostly stays as it was: compared in place, as the value's own
        // comparison of variants (or a copy of the value) costs more at every status.
        const quint32 led = mSystemStatusCache->statusLED();
        const QVariant &shown = mController.statusLED->storedValue();
        if (shown.typeId() != QMetaType::UInt || *static_cast<const quint32 *>(shown.constData()) != led)
            mController.statusLED->setValue(QVariant::fromValue(led));
        mController.stateUnknown = false;
        if (mSystemStatusCache->boardID() != boardID)
            emit mController.DeviceBecameOnline(&mController);
        break;
    }
    case FPIN:
        mFrontPanelInfoCache->SetStringValue(false, message);
        break;
    case SHOW:
        ReceiveShowInfo(message);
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
    if (!forwarded || message.size() <= 4) {
        ObserversNotify(identifier, std::nullopt);
        return;
    }
    const auto [deliver, mask] = Delivery(identifier);
    const int hearing = mWebSocketSubscribers->Hears(deliver, mask);
    if (hearing & WebSocketSubscriberList::NewestOnly) {
        const auto kept = std::find_if(newest.begin(), newest.end(),
                                       [identifier](const Newest &n) { return n.identifier == identifier; });
        if (kept != newest.end())
            kept->message = message;
        else
            newest.append({ identifier, message });
    }
    // An observer may keep what it is handed past this call, so a borrowed
    // message is never handed on; 10,000 copies a second of messages of some
    // kilobytes cost more than all else the link does with them.
    if (hearing & WebSocketSubscriberList::EveryMessage)
        mWebSocketSubscribers->Notify(deliver, mask, SharedPart(whole, message),
                                      WebSocketSubscriberList::EveryMessage);
}

void MorvantisLink::ReceiveContextData(const QByteArray &message)
{
    if (!context->DecodeContextData(message))
        throw RuntimeException(QStringLiteral("The command context could not be decoded"));
}

void MorvantisLink::ReceiveShowInfo(const QByteArray &message)
{
    ShowInfo info;
    info.SetStringValue(false, message);
    setActiveShowPath(info.ActiveShowPath());
}

void MorvantisLink::setActiveShowPath(const QString &reported)
{
    const QString path = ShowInfo::ShowRelativePath(reported);
    if (path.compare(mActiveShowPath, Qt::CaseInsensitive) == 0)
        return;
    mActiveShowPath = path;
    mController.ActiveShowPathChanged();
}

void MorvantisLink::ScheduleResume()
{
    if (mDeferredCall) {
        QPointer<MorvantisLink> self(this);
        mDeferredCall(kResumeDelayMs, [self] {
            if (self)
                self->SendUnaryMessage(WebSocketMessages::PRSM);
        });
        return;
    }
    mResumesDue.push_back(mClock.elapsed() + kResumeDelayMs);
    if (!mResumeTimer.isActive())
        mResumeTimer.start(kResumeDelayMs, Qt::PreciseTimer, this);
}

void MorvantisLink::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != mResumeTimer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    mResumeTimer.stop();
    QPointer<MorvantisLink> self(this);
    const qint64 now = mClock.elapsed();
    while (!mResumesDue.empty() && mResumesDue.front() <= now) {
        mResumesDue.pop_front();
        SendUnaryMessage(WebSocketMessages::PRSM);
        if (!self)
            return;
    }
    if (!mResumesDue.empty() && !mResumeTimer.isActive())
        mResumeTimer.start(int(mResumesDue.front() - now), Qt::PreciseTimer, this);
}

// ---- Observers and subscriptions

void MorvantisLink::ObserverAdd(WebSocketObserver *observer, QObject *window,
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
            ObserversNotify(identifier, cache->StringValue(false));
    }
    UpdateSubscriptions();
}

void MorvantisLink::ObserverRemove(WebSocketObserver *observer, const QList<quint32> &identifiers)
{
    bool removed = false;
    for (const quint32 identifier : identifiers)
        removed = mWebSocketSubscribers->Remove(observer, identifier) || removed;
    if (removed)
        UpdateSubscriptions();
}

std::pair<quint32, quint32> MorvantisLink::Delivery(quint32 identifier)
{
    if (identifier == WebSocketMessages::PLAD)
        return { kPlaybackData, kNumberMask };
    if (identifier == WebSocketMessages::MODD)
        return { kModuleData, kNumberMask };
    return { identifier, 0xFFFFFFFF };
}

void MorvantisLink::ObserversNotify(quint32 identifier, const std::optional<QByteArray> &data)
{
    const auto [deliver, mask] = Delivery(identifier);
    mWebSocketSubscribers->Notify(deliver, mask, data);
}

void MorvantisLink::UpdateSubscriptions()
{
    const GeneralSubscriptionRequest request
        = GeneralSubscriptionRequest::Make(mWebSocketSubscribers->SubscriptionBits());
    const QByteArray general = request.StringValue(false);
    if (general != mLastGeneralSubscription->StringValue(false)) {
        *mLastGeneralSubscription = request;
        Send(general);
    }
    const QByteArray list = mWebSocketSubscribers->SubscriptionList();
    if (list != mLastSubscriptionListStr) {
        mLastSubscriptionListStr = list;
        Send(list);
    }
}

void MorvantisLink::SendUnaryMessage(quint32 identifier)
{
    Send(UnaryMessage::Encode(identifier));
}
