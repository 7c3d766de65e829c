// The live WebSocket link of a show controller: the current client, the
// caches of the last message of each kind, the observers and subscriptions,
// and cutting each WebSocket message into device messages. The controller owns
// it, stays the client's delegate and forwards the client's events here.
#pragma once

#include <QBasicTimer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVarLengthArray>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class CmdContext;
class FrontPanelInfo;
class GeneralSubscriptionRequest;
class Morvantis;
class StreamRecordData;
class SystemStatus;
class VariablesListMesage;
class WebSocketObserver;
class WebSocketSubscriberList;
namespace WebSockets {
class WebSocketClient;
}

class MorvantisLink : public QObject
{
    Q_OBJECT

public:
    using DeferredCall = std::function<void(int delayMs, std::function<void()> action)>;

    explicit MorvantisLink(Morvantis &controller);
    ~MorvantisLink() override;

    // ---- Connection
    // Opens the connection when none exists and the controller qualifies.
    void Establish();
    // Drops the client at once (no closing handshake); disposing also
    // disconnects it first.
    void Close(bool disposing);
    bool isConnected() const;
    // False, with nothing sent, when there is no client.
    bool Send(const QByteArray &message);
    void setDeferredCall(DeferredCall call) { mDeferredCall = std::move(call); }

    // ---- Events of a client; those of a client dropped before are ignored
    void Connected(WebSockets::WebSocketClient *client);
    void Error(WebSockets::WebSocketClient *client);
    void Failed(WebSockets::WebSocketClient *client);
    void MessageReceived(WebSockets::WebSocketClient *client, const QByteArray &data);
    // Cuts one WebSocket message into device messages and handles each: caches
    // and handlers first, then the observers; those that hear only the newest
    // of each kind once all of them are read. A message that fails is logged
    // and skipped; a length below the 8-byte header ends the parse.
    void ReceiveMessages(const QByteArray &data);

    // ---- Observers and subscriptions
    void ObserverAdd(WebSocketObserver *observer, QObject *window, const QList<quint32> &identifiers);
    void ObserverRemove(WebSocketObserver *observer, const QList<quint32> &identifiers);
    void ObserversNotify(quint32 identifier, const std::optional<QByteArray> &data);
    void UpdateSubscriptions();
    void SendUnaryMessage(quint32 identifier);

    QString activeShowPath() const { return mActiveShowPath; }
    // Kept as ShowInfo::ShowRelativePath; a new path (compared without regard
    // to case) tells the controller.
    void setActiveShowPath(const QString &path);

    // The decoded command context and the last message of each kind, header
    // included; zero until the first one, kept over disconnects.
    std::shared_ptr<CmdContext> context;
    std::shared_ptr<FrontPanelInfo> mFrontPanelInfoCache;
    std::shared_ptr<GeneralSubscriptionRequest> mLastGeneralSubscription;
    QByteArray mLastSubscriptionListStr;
    std::shared_ptr<StreamRecordData> mStreamRecordDataCache;
    std::shared_ptr<SystemStatus> mSystemStatusCache;
    std::shared_ptr<VariablesListMesage> mVariablesListCache;
    // The current client; a client that is dropped is disconnected and deleted.
    QPointer<WebSockets::WebSocketClient> mWebSocket;
    // Observers that are QObjects are held weakly and leave when destroyed.
    std::shared_ptr<WebSocketSubscriberList> mWebSocketSubscribers;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    // The newest message of each identifier in one WebSocket message, for the
    // observers that hear only that, in the order the identifiers first came.
    struct Newest
    {
        quint32 identifier;
        QByteArray message;
    };
    using NewestMessages = QVarLengthArray<Newest, 4>;

    // The message is the whole WebSocket message or borrows its bytes from it.
    void HandleMessage(quint32 identifier, const QByteArray &message, const QByteArray &whole,
                       NewestMessages &newest);
    static void LogFailure(quint32 identifier, const std::exception &e);
    // The part as an array that holds the whole message's bytes (shares them),
    // so it stays valid after the whole one goes; a copy where the whole is raw bytes.
    static QByteArray SharedPart(const QByteArray &whole, const QByteArray &part);
    // The identifier observers are registered under and the mask it is compared with.
    static std::pair<quint32, quint32> Delivery(quint32 identifier);
    void ReceiveContextData(const QByteArray &message);
    void ReceiveShowInfo(const QByteArray &message);
    void Drop();
    // HandleOnlineStatus of the controller's active editor window, when it has one.
    void TellEditorWindowOnline(bool online);
    // Each pause's "PRSM" at its own time, all on one timer: a device pausing
    // in every frame would otherwise make and wake a timer object each time.
    void ScheduleResume();

    Morvantis &mController;
    QString mActiveShowPath;
    DeferredCall mDeferredCall;
    QElapsedTimer mClock;
    // When each answer is due, on mClock, oldest first.
    std::deque<qint64> mResumesDue;
    QBasicTimer mResumeTimer;
};
