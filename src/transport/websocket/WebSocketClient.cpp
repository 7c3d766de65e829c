/*
 * Runs a WebSocket connection on a plain or TLS socket, driven by the socket's signals. Connect
 * builds the socket; once it is up, the upgrade request is written, and incoming bytes are taken
 * as the handshake answer while connecting and as frames once open. Outgoing control frames and
 * user messages wait in two queues; SendNextFrame writes at most one frame per call, and a drained
 * write buffer asks for the next. A delegate may delete the client from inside a callback, so the
 * receiving code holds a QPointer to itself and stops when it is null.
 */
#include "transport/websocket/WebSocketClient.h"

#include "transport/websocket/WebSocketClientDelegate.h"
#include "transport/websocket/WebSocketException.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

namespace WebSockets {

namespace {

constexpr int kIdleMilliseconds = 30000;
// A message of 70000 bytes goes out as frames of 32767, 32767 and 4466 bytes.
constexpr qint64 kFramePayloadSize = 32767;
const char kAcceptGUID[] = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

// Every kind of line break becomes a single LF before CRLF is put in; otherwise a CRLF already in
// the text would be doubled. One more CRLF ends the line.
QString withCRLF(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text + QLatin1String("\r\n");
}

// ClosingState is left out, so a socket that is only flushing its last bytes already counts as
// disconnected.
bool isLive(const QAbstractSocket *socket)
{
    if (!socket)
        return false;
    const auto s = socket->state();
    return s == QAbstractSocket::HostLookupState || s == QAbstractSocket::ConnectingState
        || s == QAbstractSocket::ConnectedState;
}

} // namespace

// Marks a slot of the socket's own signals: a client deleted inside one leaves
// the socket to the event loop, since the socket is still emitting.
class WebSocketClient::SocketEvent
{
public:
    // A depth rather than a flag, because one slot can run inside another.
    explicit SocketEvent(WebSocketClient *client)
        : mClient(client)
    {
        ++client->mSocketEventDepth;
    }
    ~SocketEvent()
    {
        // The slot may have deleted the client; the QPointer is null then and the counter no
        // longer exists.
        if (mClient)
            --mClient->mSocketEventDepth;
    }
    SocketEvent(const SocketEvent &) = delete;
    SocketEvent &operator=(const SocketEvent &) = delete;

private:
    QPointer<WebSocketClient> mClient;
};

WebSocketClient::WebSocketClient(WebSocketClientDelegate *delegate, QObject *parent)
    : QObject(parent)
    , mDelegate(delegate)
    , mTimer(new QTimer(this))
{
    // The timer is not started here: ReceiveHandshake does that once the answer is accepted.
    mTimer->setInterval(kIdleMilliseconds);
    mTimer->setTimerType(Qt::PreciseTimer);
    // PerformAction is virtual, so a timeout runs a subclass's override.
    connect(mTimer, &QTimer::timeout, this, &WebSocketClient::PerformAction);
}

WebSocketClient::~WebSocketClient()
{
    if (!mSocket)
        return;
    // Cut first, so that nothing the socket still emits reaches a client being destroyed. Outside
    // a socket slot the socket simply stays a child, and QObject's destructor deletes it.
    mSocket->disconnect(this);
    if (mSocketEventDepth > 0) {
        // Deleting the socket here would free it under its own signal's feet.
        mSocket->setParent(nullptr);
        mSocket->abort();
        mSocket->deleteLater();
    }
}

WebSocketClientDelegate *WebSocketClient::delegate() const
{
    return mDelegate.get();
}

// More than a getter: it resets mState once the socket is gone or no longer live. Code that
// depends on the connection asks here instead of reading mState, which can be out of date.
WebSocketClient::States WebSocketClient::state()
{
    // A socket still connecting counts: the handshake has not even begun.
    if (!isLive(mSocket))
        mState = States::Disconnected;
    return mState;
}

// Looks at the TCP connection alone, so it can be true while the WebSocket handshake is still
// under way.
bool WebSocketClient::IsConnected() const
{
    return mSocket && mSocket->state() == QAbstractSocket::ConnectedState;
}

void WebSocketClient::Close()
{
    if (mSocket)
        mSocket->close();
}

void WebSocketClient::Connect(const QString &url)
{
    if (state() == States::Open)
        throw WebSocketException(QStringLiteral("The WebSocket is already connected"));
    URLComponents parsed(url.trimmed());
    // mPort outlives the call: after a connection to 8443, a URL parsed without a port goes to
    // 8443 again. The scheme's 443 or 80 is used only while mPort is below 1.
    if (parsed.Port > 0)
        mPort = parsed.Port;
    const bool tls = parsed.Protocol.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
        || parsed.Protocol.compare(QLatin1String("wss"), Qt::CaseInsensitive) == 0;
    if (mPort < 1)
        mPort = tls ? 443 : 80;
    mURL = parsed;
    acceptedProtocol.clear();
    mRequestedDisconnect = false;

    if (mSocket) {
        // Signals are cut before the abort, so that nothing the old socket emits is taken for the
        // new connection's. It is deleted later because Connect may be running inside one of its
        // slots.
        mSocket->disconnect(this);
        mSocket->abort();
        // Unparented: a client deleted before the loop turns must not take it along.
        mSocket->setParent(nullptr);
        mSocket->deleteLater();
        mSocket = nullptr;
    }
    mState = States::Connecting;
    if (mPort > 65535) {
        // No socket reaches such a port: reported as the socket's own failure would be.
        QTimer::singleShot(0, this, [this] {
            if (auto *d = delegate())
                d->Error(this, QString());
        });
        // mSocket is null on this path, so the next call of state() turns Connecting into
        // Disconnected.
        return;
    }
    const auto connected = [this] {
        SocketEvent event(this);
        Event_Connected();
    };
    if (tls) {
        auto *socket = new QSslSocket(this);
        // With TLS the request must wait for encrypted; connected comes earlier, before the TLS
        // handshake is done.
        connect(socket, &QSslSocket::encrypted, this, connected);
        mSocket = socket;
    } else {
        mSocket = new QTcpSocket(this);
        connect(mSocket, &QAbstractSocket::connected, this, connected);
    }
    connect(mSocket, &QIODevice::readyRead, this, [this] {
        SocketEvent event(this);
        Event_DataAvailable();
    });
    connect(mSocket, &QAbstractSocket::errorOccurred, this, [this] {
        SocketEvent event(this);
        Event_Error();
    });
    connect(mSocket, &QIODevice::bytesWritten, this, [this] {
        SocketEvent event(this);
        // bytesWritten also follows partial writes; the queues move on only when nothing is left
        // in the buffer.
        if (mSocket && mSocket->bytesToWrite() == 0)
            Event_SendComplete();
    });
    // The casts below cannot cut the port: it lies between 1 and 65535 here.
    if (tls)
        static_cast<QSslSocket *>(mSocket)->connectToHostEncrypted(mURL.Host, quint16(mPort));
    else
        mSocket->connectToHost(mURL.Host, quint16(mPort));
}

void WebSocketClient::Event_Connected()
{
    // Four 32-bit words fill the 16 bytes of the key. Its Base64 text, 24 characters, is kept in
    // mConnectKey because ValidateHandshake computes the expected answer from it.
    quint32 random[4];
    QRandomGenerator::system()->fillRange(random);
    QByteArray key(16, Qt::Uninitialized);
    for (int i = 0; i < 4; ++i)
        qToBigEndian(random[i], key.data() + 4 * i);
    mConnectKey = QString::fromLatin1(key.toBase64());

    QString resource = mURL.Resource;
    if (!mURL.Parameters().isEmpty())
        resource += QLatin1Char('?') + mURL.ParametersToString();
    QString request = withCRLF(QStringLiteral("GET /") + resource + QStringLiteral(" HTTP/1.1"));
    request += withCRLF(QStringLiteral("Connection: Upgrade"));
    request += withCRLF(QStringLiteral("Host: ") + mURL.Host);
    request += withCRLF(QStringLiteral("Sec-WebSocket-Key: ") + mConnectKey);
    request += withCRLF(QStringLiteral("Upgrade: websocket"));
    request += withCRLF(QStringLiteral("Sec-WebSocket-Version: 13"));
    if (!origin.trimmed().isEmpty())
        request += withCRLF(QStringLiteral("Origin: ") + origin);
    // Trimmed in the member itself, since ValidateHandshake later looks up the server's choice in
    // this same list.
    for (QString &protocol : requestProtocols)
        protocol = protocol.trimmed();
    if (!requestProtocols.isEmpty())
        request += withCRLF(QStringLiteral("Sec-WebSocket-Protocol: ")
                            + requestProtocols.join(QStringLiteral(", ")));
    // The empty line that ends the request's headers.
    request += QLatin1String("\r\n");
    mSocket->write(request.toUtf8());
}

void WebSocketClient::Event_DataAvailable()
{
    ReceiveBytes(mSocket->readAll());
}

void WebSocketClient::ReceiveBytes(const QByteArray &read)
{
    RestartWatchdog();
    const QByteArray bytes = TakeRemainderWith(read);
    switch (state()) {
    case States::Connecting:
        ReceiveHandshake(bytes);
        break;
    case States::Open:
        ReceiveFrames(bytes);
        break;
    // Whatever arrives now is dropped, together with the remainder taken above.
    case States::Disconnected:
    case States::Closing:
        break;
    }
}

// Empties mReceiveRemainder, so whoever gets the bytes must store back the part it cannot use yet;
// otherwise the start of a split frame or answer would be lost.
QByteArray WebSocketClient::TakeRemainderWith(const QByteArray &read)
{
    // Appended in place, so that a long frame arriving in many reads costs linear time.
    QByteArray bytes = std::exchange(mReceiveRemainder, QByteArray());
    bytes.append(read);
    return bytes;
}

void WebSocketClient::ReceiveHandshake(const QByteArray &bytes)
{
    // The answer may come in several reads: it is judged once its blank line is here.
    const qsizetype end = bytes.indexOf("\r\n\r\n");
    if (end < 0 && bytes.size() <= kHandshakeLimit) {
        mReceiveRemainder = bytes;
        return;
    }
    QPointer<WebSocketClient> self(this);
    // Reached with too many bytes and no blank line, or with a blank line that ends too late. The
    // four bytes of the blank line count: an end of 16380 makes 16384 and still passes, 16381 does
    // not.
    if (end < 0 || end + 4 > kHandshakeLimit) {
        if (auto *d = delegate())
            d->Error(this, QStringLiteral("WebSocket handshake response not understood"));
        if (self)
            Refuse();
        return;
    }
    if (!ValidateHandshake(bytes.left(end + 4))) {
        if (self)
            Refuse();
        return;
    }
    // Set before the delegate is told, so that it can send from within Connected.
    mState = States::Open;
    if (auto *d = delegate())
        d->Connected(this);
    if (!self)
        return;
    mTimer->start();
    // Frames the server sent right behind its answer.
    const QByteArray rest = bytes.mid(end + 4);
    // The state is asked again because the delegate may have closed the connection in Connected.
    if (!rest.isEmpty() && state() == States::Open)
        ReceiveFrames(rest);
}

void WebSocketClient::Refuse()
{
    mTimer->stop();
    if (mSocket)
        mSocket->close();
    // The state is settled before Failed, and Failed comes last, since the delegate may delete the
    // client in it.
    mState = States::Disconnected;
    if (auto *d = delegate())
        d->Failed(this);
}

void WebSocketClient::ReceiveFrames(const QByteArray &bytes)
{
    QPointer<WebSocketClient> self(this);
    QList<Frame> frames;
    try {
        // All frames are decoded before the first is handled, so an invalid one also keeps the
        // good frames before it in the same bytes from being delivered. On a throw the remainder
        // stays empty, as TakeRemainderWith left it.
        frames = Frame::Decode(bytes, mReceiveRemainder);
    } catch (const WebSocketException &e) {
        if (auto *d = delegate())
            d->Error(this, e.message());
        if (!self)
            return;
        if (mSocket)
            mSocket->close();
        mState = States::Disconnected;
        if (auto *d = delegate())
            d->Failed(this);
        return;
    }
    for (const Frame &frame : frames) {
        // Fetched again for each frame, since the handler of the previous one may have destroyed
        // the delegate.
        WebSocketClientDelegate *d = delegate();
        switch (frame.type) {
        case Message::Types::Ping: {
            Frame pong;
            pong.type = Message::Types::Pong;
            pong.isMasked = true;
            pong.content = frame.content;
            // The pong repeats the ping's payload. In the control queue it overtakes waiting user
            // messages and can go out between two fragments of a long one.
            mOutgoingControlFrames.append(pong);
            SendNextFrame();
            break;
        }
        // A Close the client did not ask for is answered through Disconnect, which sends its own.
        // If Disconnect has already run, for instance in a handler called earlier in this loop,
        // the exchange is complete and the socket is dropped.
        case Message::Types::Close:
            if (mRequestedDisconnect) {
                if (mSocket)
                    mSocket->disconnectFromHost();
                mState = States::Disconnected;
            } else {
                Disconnect();
            }
            break;
        case Message::Types::Text:
        case Message::Types::Binary:
            // The new frame is dropped and the unfinished message kept, so that its remaining
            // continuations can still complete it.
            if (mMessageAccumulator) {
                if (d)
                    d->Error(
                        this,
                        QStringLiteral("A new packet arrived before the previous message was completed"));
            } else if (frame.isFinal) {
                if (d)
                    d->MessageReceived(this, frame.content);
            } else {
                mMessageAccumulator.emplace(frame);
            }
            break;
        case Message::Types::Continuation:
            if (!mMessageAccumulator) {
                if (d)
                    d->Error(this, QStringLiteral("A continuation packet was received out of order"));
                break;
            }
            try {
                mMessageAccumulator->AddFrame(frame);
            } catch (const WebSocketException &e) {
                // The broken message is dropped, so that the next one is not refused.
                mMessageAccumulator.reset();
                if (d)
                    d->Error(this, e.message());
                return;
            }
            if (mMessageAccumulator->isComplete) {
                // Content is held locally and the accumulator emptied before the call: the handler
                // may delete the client, and the next message must find no unfinished one.
                const QByteArray content = mMessageAccumulator->content();
                mMessageAccumulator.reset();
                if (d)
                    d->MessageReceived(this, content);
            }
            break;
        case Message::Types::Pong:
        case Message::Types::None:
            break;
        }
        if (!self)
            return;
    }
}

// Checks the status line, the upgrade headers, the accept value and the sub-protocol, in that
// order. Failures go to the delegate as Error; the caller then refuses the connection, after
// checking that the client still exists.
bool WebSocketClient::ValidateHandshake(const QByteArray &received)
{
    const auto fail = [this](const QString &message) {
        if (auto *d = delegate())
            d->Error(this, message);
        return false;
    };
    QString text = QString::fromUtf8(received);
    const qsizetype blank = text.indexOf(QLatin1String("\r\n\r\n"));
    // Keeps the first CRLF of the blank line, so that the last header line stays terminated.
    if (blank >= 0)
        text.truncate(blank + 2);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    static const QRegularExpression statusLine(QStringLiteral("^HTTP/[0-9]+\\.[0-9]+ ([0-9]+)"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = statusLine.match(text);
    if (!match.hasMatch())
        return fail(QStringLiteral("WebSocket handshake response not understood"));
    const QString code = match.captured(1);
    bool numeric = false;
    const qint64 status = code.toLongLong(&numeric);
    // A 503 raises no Error; the delegate hears only the Failed that Refuse sends.
    if (numeric && status == 503)
        return false;
    // The pattern lets only digits through, so numeric is false just when they overflow 64 bits;
    // the message then quotes them as received.
    if (!numeric || status != 101)
        return fail(QStringLiteral("WebSocket response code ") + (numeric ? QString::number(status) : code)
                    + QStringLiteral(" not handled"));

    Dictionary headers;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line[0] == QLatin1Char(' ') || line[0] == QLatin1Char(':'))
            continue;
        // For "Upgrade: websocket" n stops at 7, and v steps over the colon and the space to 9,
        // leaving "websocket". The status line passes through here too and merely adds an entry
        // that is not looked up.
        qsizetype n = 0;
        while (n < line.size() && line[n] != QLatin1Char(':') && line[n] != QLatin1Char(' '))
            ++n;
        qsizetype v = n;
        if (v < line.size() && line[v] == QLatin1Char(':'))
            ++v;
        while (v < line.size() && line[v] == QLatin1Char(' '))
            ++v;
        headers.insert(line.left(n), line.mid(v));
    }
    const QString upgrade = headers.value(QStringLiteral("Upgrade")).toString();
    const QString connection = headers.value(QStringLiteral("Connection")).toString();
    if (upgrade.compare(QLatin1String("WebSocket"), Qt::CaseInsensitive) != 0
        || connection.compare(QLatin1String("Upgrade"), Qt::CaseInsensitive) != 0)
        return fail(QStringLiteral("WebSocket missing upgrade/connection headers"));
    const QString accept = headers.value(QStringLiteral("Sec-WebSocket-Accept")).toString().trimmed();
    if (accept.isEmpty())
        return fail(QStringLiteral("WebSocket missing Sec-WebSocket-Accept"));
    // The hash covers the key's Base64 text followed by the GUID, not the 16 bytes the text stands
    // for. Its 20 bytes become 28 characters.
    const QByteArray expected
        = QCryptographicHash::hash(mConnectKey.toUtf8() + kAcceptGUID, QCryptographicHash::Sha1).toBase64();
    if (accept.compare(QString::fromLatin1(expected), Qt::CaseInsensitive) != 0)
        return fail(QStringLiteral("WebSocket Sec-WebSocket-Accept incorrect"));
    // A server may leave this header out even when protocols were offered; acceptedProtocol then
    // stays empty, as Connect left it.
    if (headers.hasKey(QStringLiteral("Sec-WebSocket-Protocol"))) {
        acceptedProtocol = headers.value(QStringLiteral("Sec-WebSocket-Protocol")).toString();
        if (!requestProtocols.contains(acceptedProtocol, Qt::CaseInsensitive))
            return fail(QStringLiteral("WebSocket accepted unrequested protocol ") + acceptedProtocol);
    }
    return true;
}

void WebSocketClient::Event_Error()
{
    // The message is whatever the socket still held unread, not Qt's error text, and may be empty.
    const QByteArray unread = mSocket ? mSocket->readAll() : QByteArray();
    if (auto *d = delegate())
        d->Error(this, QString::fromUtf8(unread));
}

void WebSocketClient::Event_SendComplete()
{
    // Keeps the queues moving: each drained buffer brings out one more frame. Finished sending
    // also counts as activity for the watchdog.
    if (!mOutgoingControlFrames.isEmpty() || !mOutgoingUserMessages.isEmpty())
        SendNextFrame();
    RestartWatchdog();
}

void WebSocketClient::RestartWatchdog()
{
    // A watchdog that is off stays off.
    if (mTimer->isActive())
        mTimer->start();
}

void WebSocketClient::SendData(const QByteArray &data)
{
    Message message;
    message.setContent(data);
    message.type = Message::Types::Binary;
    Enqueue(std::move(message));
}

void WebSocketClient::SendData(const QString &text)
{
    Message message;
    message.setContent(text.toUtf8());
    message.type = Message::Types::Text;
    Enqueue(std::move(message));
}

void WebSocketClient::Enqueue(Message message)
{
    message.useMask = true;
    mOutgoingUserMessages.append(std::move(message));
    SendNextFrame();
}

void WebSocketClient::SendPing(const QByteArray &data)
{
    Frame ping;
    ping.type = Message::Types::Ping;
    ping.isMasked = true;
    ping.content = data;
    mOutgoingControlFrames.append(ping);
    SendNextFrame();
}

// Callers queue first and leave the decision to this method: when Open one frame is written, while
// Connecting the queues are kept, and otherwise both are emptied without an error.
void WebSocketClient::SendNextFrame()
{
    switch (state()) {
    case States::Connecting:
        return;
    case States::Open:
        if (!mOutgoingControlFrames.isEmpty()) {
            mSocket->write(mOutgoingControlFrames.takeFirst().ToString());
            return;
        }
        // An empty message writes nothing; the one behind it goes instead, so
        // that it does not wait for a send that never completes.
        while (!mOutgoingUserMessages.isEmpty()) {
            // A reference, not a copy: NextFrame moves the position inside the queued message, and
            // the next call must go on from there.
            Message &message = mOutgoingUserMessages.first();
            const std::optional<Frame> frame = message.NextFrame(kFramePayloadSize);
            if (frame)
                mSocket->write(frame->ToString());
            if (message.eof())
                mOutgoingUserMessages.removeFirst();
            if (frame)
                return;
        }
        return;
    case States::Disconnected:
    case States::Closing:
        mOutgoingControlFrames.clear();
        mOutgoingUserMessages.clear();
        return;
    }
}

void WebSocketClient::Disconnect()
{
    if (state() == States::Open) {
        Frame close;
        close.type = Message::Types::Close;
        // Masked although empty: servers drop unmasked client frames.
        close.isMasked = true;
        mRequestedDisconnect = true;
        mOutgoingControlFrames.clear();
        mOutgoingUserMessages.clear();
        mOutgoingControlFrames.append(close);
        SendNextFrame();
        // Must follow SendNextFrame, which in the Closing state would clear the queue and the
        // Close frame with it.
        mState = States::Closing;
    } else if (isLive(mSocket)) {
        // Reached while still connecting, or on a second call while Closing: no Close frame is
        // sent.
        mSocket->disconnectFromHost();
    }
    mTimer->stop();
}

void WebSocketClient::PerformAction()
{
    // Ends the connection without a Close frame.
    if (mSocket)
        mSocket->disconnectFromHost();
    if (auto *d = delegate())
        d->Failed(this);
}

} // namespace WebSockets
