// The client side of the WebSocket protocol (RFC 6455) over a TCP socket, TLS for
// the secure schemes: opening handshake, frames both ways, answers to pings,
// fragmented messages, the closing handshake and a 30 second idle watchdog.
// One client serves one connection attempt; requests return at once and report
// through the delegate.
#pragma once

#include "common/WeakRef.h"
#include "transport/websocket/Frame.h"
#include "transport/websocket/Message.h"
#include "transport/URLComponents.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QAbstractSocket;
class QTimer;

namespace WebSockets {

class WebSocketClientDelegate;

class WebSocketClient : public QObject
{
    Q_OBJECT

public:
    enum class States : qint64 {
        Disconnected = 0,
        Connecting = 1,
        Open = 2,
        Closing = 3,
    };

    // The handshake answer, blank line included, must fit in this.
    static constexpr qsizetype kHandshakeLimit = 16 * 1024;

    // The delegate should be a QObject, so that a delegate that goes away is never called.
    explicit WebSocketClient(WebSocketClientDelegate *delegate, QObject *parent = nullptr);
    ~WebSocketClient() override;

    // The sub-protocol the server's answer named; emptied by Connect.
    QString acceptedProtocol;
    // An Origin header, sent when not blank.
    QString origin;
    // The sub-protocols to offer, set before Connect.
    QStringList requestProtocols;

    // Disconnected whenever the socket is neither connecting nor connected.
    States state();

    // Raises WebSocketException "The WebSocket is already connected" when Open.
    virtual void Connect(const QString &url);
    // The closing handshake when Open; otherwise drops the connection.
    void Disconnect();
    // Bytes go out as a Binary message, text as a Text message.
    virtual void SendData(const QByteArray &data);
    virtual void SendData(const QString &text);
    virtual void SendPing(const QByteArray &data);
    // The idle watchdog's action.
    virtual void PerformAction();

    // The socket's own close: ends the connection with no closing handshake.
    void Close();
    bool IsConnected() const;

private:
    friend struct WebSocketClientTestAccess;
    class SocketEvent;

    void Event_Connected();
    void Event_DataAvailable();
    void Event_Error();
    void Event_SendComplete();

    // What one read of the socket brought: the handshake answer, then frames.
    void ReceiveBytes(const QByteArray &read);
    void SendNextFrame();
    bool ValidateHandshake(const QByteArray &received);
    QByteArray TakeRemainderWith(const QByteArray &read);
    void ReceiveHandshake(const QByteArray &bytes);
    void ReceiveFrames(const QByteArray &bytes);
    void Refuse();
    void Enqueue(Message message);
    void RestartWatchdog();
    WebSocketClientDelegate *delegate() const;

    QString mConnectKey;
    WeakRef<WebSocketClientDelegate> mDelegate;
    std::optional<Message> mMessageAccumulator;
    QList<Frame> mOutgoingControlFrames;
    QList<Message> mOutgoingUserMessages;
    QByteArray mReceiveRemainder;
    bool mRequestedDisconnect = false;
    States mState = States::Disconnected;
    QTimer *mTimer = nullptr;
    URLComponents mURL;
    QAbstractSocket *mSocket = nullptr;
    // The port of the last connection, kept when a URL names none.
    qint64 mPort = 0;
    // Slots of the socket's signals on the call stack.
    int mSocketEventDepth = 0;
};

} // namespace WebSockets
