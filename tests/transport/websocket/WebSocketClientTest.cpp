// The WebSocket client against a raw TCP server in the test, for bytes that no
// proper server sends.
#include "WebSocketClientTestAccess.h"
#include "websocket/WebSocketTestDelegate.h"

#include "ByteLiterals.h"
#include "TestSupport.h"
#include "transport/websocket/WebSocketException.h"

#include <QCryptographicHash>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>
#include <gtest/gtest.h>

using WebSockets::WebSocketClient;
using WebSockets::WebSocketClientTestAccess;
using States = WebSockets::WebSocketClient::States;

namespace {

using TestSupport::bytes;

// A server frame: never masked.
QByteArray serverFrame(int opcode, const QByteArray &payload, bool fin = true)
{
    QByteArray out;
    out.append(char((fin ? 0x80 : 0) | opcode));
    if (payload.size() < 126) {
        out.append(char(payload.size()));
    } else {
        out.append(char(126));
        char length[2];
        qToBigEndian(quint16(payload.size()), length);
        out.append(length, 2);
    }
    return out + payload;
}

struct ClientFrame
{
    int opcode;
    bool fin;
    QByteArray payload;
};

class RawServer
{
public:
    RawServer()
    {
        EXPECT_TRUE(mServer.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&mServer, &QTcpServer::newConnection, [this] {
            mPeer = mServer.nextPendingConnection();
            mReceived.clear();
            QObject::connect(mPeer, &QTcpSocket::readyRead,
                             [this, peer = mPeer] { mReceived += peer->readAll(); });
        });
    }

    QString url(const QString &scheme = QStringLiteral("ws")) const
    {
        return QStringLiteral("%1://127.0.0.1:%2/mvws/studio").arg(scheme).arg(mServer.serverPort());
    }

    // Forgets the last connection, so that the next one is waited for.
    void forget()
    {
        mPeer = nullptr;
        mReceived.clear();
    }

    bool waitForRequest()
    {
        return TestSupport::waitFor([&] { return mPeer && mReceived.contains("\r\n\r\n"); });
    }

    QByteArray request() const { return mReceived.left(mReceived.indexOf("\r\n\r\n") + 4); }

    QByteArray accept() const
    {
        const QRegularExpression keyLine(QStringLiteral("Sec-WebSocket-Key: ([^\r]*)\r\n"));
        const QByteArray key = keyLine.match(QString::fromLatin1(request())).captured(1).toLatin1();
        return QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11",
                                        QCryptographicHash::Sha1)
            .toBase64();
    }

    // The answer with %ACCEPT% replaced by the right accept value.
    QByteArray answer(QByteArray text = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                                        "Connection: Upgrade\r\nSec-WebSocket-Accept: %ACCEPT%\r\n"
                                        "Sec-WebSocket-Protocol: mvws\r\n\r\n") const
    {
        return text.replace("%ACCEPT%", accept());
    }

    void send(const QByteArray &data)
    {
        mPeer->write(data);
        mPeer->flush();
    }

    // The frames the client wrote after its request; each one must be masked.
    QList<ClientFrame> clientFrames() const
    {
        QList<ClientFrame> frames;
        const QByteArray data = mReceived.mid(request().size());
        qsizetype p = 0;
        while (data.size() - p >= 6) {
            const auto b0 = uchar(data[p]);
            const auto b1 = uchar(data[p + 1]);
            EXPECT_TRUE(b1 & 0x80) << "an unmasked client frame";
            qsizetype length = b1 & 0x7F;
            qsizetype h = p + 2;
            if (length == 126) {
                length = qFromBigEndian<quint16>(data.constData() + h);
                h += 2;
            } else if (length == 127) {
                length = qsizetype(qFromBigEndian<quint64>(data.constData() + h));
                h += 8;
            }
            if (data.size() < h + 4 + length)
                break;
            QByteArray payload = data.mid(h + 4, length);
            for (qsizetype i = 0; i < length; ++i)
                payload[i] = char(payload[i] ^ data[h + (i & 3)]);
            frames.append({ b0 & 0x0F, bool(b0 & 0x80), payload });
            p = h + 4 + length;
        }
        return frames;
    }

    bool waitForClientFrames(int count)
    {
        return TestSupport::waitFor([&] { return clientFrames().size() >= count; });
    }

    QTcpServer mServer;
    QPointer<QTcpSocket> mPeer;
    QByteArray mReceived;
};

class WebSocketClientWithRawServer : public ::testing::Test
{
protected:
    void SetUp() override { client->requestProtocols << QStringLiteral("mvws"); }

    // Connects and completes the handshake.
    void open()
    {
        server.forget();
        client->Connect(server.url());
        ASSERT_TRUE(server.waitForRequest());
        server.send(server.answer());
        ASSERT_TRUE(TestSupport::waitFor([&] { return !delegate.events.isEmpty(); }));
        ASSERT_EQ(delegate.events, QStringList { QStringLiteral("Connected") });
        ASSERT_EQ(client->state(), States::Open);
        delegate.events.clear();
    }

    bool waitForEvents(int count)
    {
        return TestSupport::waitFor([&] { return delegate.events.size() >= count; });
    }

    RawServer server;
    WebSocketTestDelegate delegate;
    std::unique_ptr<WebSocketClient> client = std::make_unique<WebSocketClient>(&delegate);
};

} // namespace

TEST_F(WebSocketClientWithRawServer, SendsTheOpeningHandshake)
{
    client->requestProtocols = { QStringLiteral(" mvws "), QStringLiteral("\tother") };
    client->origin = QStringLiteral("   ");
    client->Connect(QStringLiteral("  ") + server.url() + QStringLiteral("?b=x y  "));
    // Still connecting at TCP level: reading the state must not lose the connection.
    EXPECT_EQ(client->state(), States::Connecting);
    ASSERT_TRUE(server.waitForRequest());
    const QString request = QString::fromLatin1(server.request());
    const QRegularExpression expected(QStringLiteral("^GET /mvws/studio\\?b=x%20y HTTP/1\\.1\r\n"
                                                     "Connection: Upgrade\r\n"
                                                     "Host: 127\\.0\\.0\\.1\r\n"
                                                     "Sec-WebSocket-Key: ([A-Za-z0-9+/]{22}==)\r\n"
                                                     "Upgrade: websocket\r\n"
                                                     "Sec-WebSocket-Version: 13\r\n"
                                                     "Sec-WebSocket-Protocol: mvws, other\r\n"
                                                     "\r\n$"));
    const QRegularExpressionMatch match = expected.match(request);
    ASSERT_TRUE(match.hasMatch()) << request.toStdString();
    EXPECT_EQ(QByteArray::fromBase64(match.captured(1).toLatin1()).size(), 16);
    EXPECT_EQ(client->requestProtocols, (QStringList { QStringLiteral("mvws"), QStringLiteral("other") }));
    EXPECT_EQ(client->state(), States::Connecting);

    // A second connection draws a new key and sends a given Origin.
    auto second = std::make_unique<WebSocketClient>(&delegate);
    second->origin = QStringLiteral("http://panel");
    const QString firstKey = match.captured(1);
    server.forget();
    second->Connect(server.url());
    ASSERT_TRUE(
        TestSupport::waitFor([&] { return server.mReceived.contains("Origin: http://panel\r\n\r\n"); }));
    EXPECT_FALSE(server.request().contains(firstKey.toLatin1()));
}

TEST_F(WebSocketClientWithRawServer, JudgesTheHandshakeAnswer)
{
    struct Case
    {
        const char *answer;
        QStringList events;
        QString acceptedProtocol;
    };
    const QString failed = QStringLiteral("Failed");
    const Case cases[] = {
        { "HTTP/1.1 101 Switching Protocols\r\nupgrade: websocket\r\nconnection: upgrade\r\n"
          "sec-websocket-accept:%ACCEPT%\r\nSec-WebSocket-Protocol: MVWS\r\n\r\n",
          { "Connected" },
          "MVWS" },
        { "HTTP/1.0 0101 OK\r\nUpgrade: WebSocket\r\nConnection Upgrade\r\nSec-WebSocket-Accept:   %ACCEPT%  "
          "\r\n\r\n",
          { "Connected" },
          "" },
        { "HTTP/1.1 101 OK\nUpgrade: websocket\nConnection: keep-alive, Upgrade\nSec-WebSocket-Accept: "
          "%ACCEPT%\n\r\n\r\n",
          { "Error: WebSocket missing upgrade/connection headers", failed },
          "" },
        { "HTTP/2 101\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n",
          { "Error: WebSocket handshake response not understood", failed },
          "" },
        { "Hello\r\n\r\n", { "Error: WebSocket handshake response not understood", failed }, "" },
        { "HTTP/1.1 503 Busy\r\n\r\n", { failed }, "" },
        { "HTTP/1.1 404 Not Found\r\n\r\n",
          { "Error: WebSocket response code 404 not handled", failed },
          "" },
        { "HTTP/1.1 101 OK\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept:  \r\n\r\n",
          { "Error: WebSocket missing Sec-WebSocket-Accept", failed },
          "" },
        { "HTTP/1.1 101 OK\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
          "Sec-WebSocket-Accept: AAAAAAAAAAAAAAAAAAAAAAAAAAA=\r\n\r\n",
          { "Error: WebSocket Sec-WebSocket-Accept incorrect", failed },
          "" },
        { "HTTP/1.1 101 OK\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: %ACCEPT%\r\n"
          "Sec-WebSocket-Protocol: chat\r\n\r\n",
          { "Error: WebSocket accepted unrequested protocol chat", failed },
          "chat" },
    };
    for (const Case &c : cases) {
        delegate.events.clear();
        client = std::make_unique<WebSocketClient>(&delegate);
        client->requestProtocols << QStringLiteral("mvws");
        server.forget();
        client->Connect(server.url());
        ASSERT_TRUE(server.waitForRequest());
        server.send(server.answer(c.answer));
        ASSERT_TRUE(waitForEvents(int(c.events.size()))) << c.answer;
        EXPECT_EQ(delegate.events, c.events) << c.answer;
        EXPECT_EQ(client->acceptedProtocol, c.acceptedProtocol) << c.answer;
        const bool opened = c.events.first() == QStringLiteral("Connected");
        EXPECT_EQ(client->state(), opened ? States::Open : States::Disconnected) << c.answer;
        EXPECT_EQ(WebSocketClientTestAccess::watchdog(*client)->isActive(), opened) << c.answer;
        if (opened)
            EXPECT_EQ(WebSocketClientTestAccess::watchdog(*client)->interval(), 30000);
        else
            EXPECT_TRUE(TestSupport::waitFor(
                [&] { return server.mPeer->state() != QAbstractSocket::ConnectedState; }));
    }
}

TEST_F(WebSocketClientWithRawServer, BuffersAnAnswerSplitAcrossReadsAndKeepsFramesGluedToIt)
{
    client->Connect(server.url());
    ASSERT_TRUE(server.waitForRequest());
    const QByteArray answer = server.answer();
    const QByteArray pieces[] = { answer.left(10), answer.mid(10, answer.size() - 12), answer.right(2) };
    qsizetype sent = 0;
    for (int i = 0; i < 2; ++i) {
        server.send(pieces[i]);
        sent += pieces[i].size();
        ASSERT_TRUE(TestSupport::waitFor(
            [&] { return WebSocketClientTestAccess::receiveRemainder(*client).size() == sent; }));
        EXPECT_TRUE(delegate.events.isEmpty());
    }
    server.send(pieces[2] + serverFrame(1, "first") + serverFrame(2, "sec", false));
    ASSERT_TRUE(waitForEvents(2));
    server.send(serverFrame(0, "ond"));
    ASSERT_TRUE(waitForEvents(3));
    EXPECT_EQ(delegate.events,
              (QStringList { QStringLiteral("Connected"), QStringLiteral("Message: first"),
                             QStringLiteral("Message: second") }));
}

TEST_F(WebSocketClientWithRawServer, RefusesAnAnswerWithoutBlankLineWithin16KiB)
{
    client->Connect(server.url());
    ASSERT_TRUE(server.waitForRequest());
    server.send("HTTP/1.1 101 OK\r\nX: " + QByteArray(16 * 1024, 'a'));
    ASSERT_TRUE(waitForEvents(2));
    EXPECT_EQ(delegate.events,
              (QStringList { QStringLiteral("Error: WebSocket handshake response not understood"),
                             QStringLiteral("Failed") }));
    EXPECT_EQ(client->state(), States::Disconnected);
}

TEST_F(WebSocketClientWithRawServer, HandlesFramesFromTheServer)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Pings with and without payload, one with FIN clear, answered by masked pongs.
    server.send(serverFrame(9, "abc") + serverFrame(9, {}) + serverFrame(9, "x", false));
    ASSERT_TRUE(server.waitForClientFrames(3));
    const QList<ClientFrame> pongs = server.clientFrames();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pongs[i].opcode, 10);
        EXPECT_TRUE(pongs[i].fin);
    }
    EXPECT_EQ(pongs[0].payload, QByteArray("abc"));
    EXPECT_TRUE(pongs[1].payload.isEmpty());
    EXPECT_EQ(pongs[2].payload, QByteArray("x"));

    // A fragmented message over three reads, the last frame itself split; a
    // character split across fragments; out-of-order and interleaved frames.
    const QByteArray last = serverFrame(0, QByteArray(200, 'c'));
    const QByteArray sends[] = {
        serverFrame(2, "aa", false),
        serverFrame(10, "pong") + serverFrame(0, "bb", false) + last.left(3),
        last.mid(3),
        serverFrame(0, "lost"),
        serverFrame(1, "\xE2\x82", false) + serverFrame(2, "refused") + serverFrame(0, "\xAC"),
        serverFrame(1, "\xC3", false) + serverFrame(0, "(") + serverFrame(1, "after"),
        serverFrame(1, "next"),
    };
    int barriers = 3;
    for (const QByteArray &data : sends) {
        server.send(data);
        if (&data == &sends[1]) {
            ASSERT_TRUE(TestSupport::waitFor(
                [&] { return WebSocketClientTestAccess::receiveRemainder(*client).size() == 3; }));
            continue;
        }
        // A message broken mid-way ends the handling of the read it came in,
        // "after" with it: a ping read with them would go unanswered, so it
        // follows once the client has read them.
        if (&data == &sends[5]) {
            ASSERT_TRUE(TestSupport::waitFor(
                [&] { return delegate.events.contains(QStringLiteral("Error: The data was not valid UTF-8")); }));
        }
        // The pong to a ping sent behind the data shows that the data was handled.
        server.send(serverFrame(9, "barrier"));
        ASSERT_TRUE(server.waitForClientFrames(++barriers));
    }
    EXPECT_EQ(delegate.events,
              (QStringList {
                  QStringLiteral("Message: aabb") + QString(36, QLatin1Char('c')),
                  QStringLiteral("Error: A continuation packet was received out of order"),
                  QStringLiteral("Error: A new packet arrived before the previous message was completed"),
                  QStringLiteral("Message: €"), QStringLiteral("Error: The data was not valid UTF-8"),
                  QStringLiteral("Message: next") }));
    EXPECT_EQ(delegate.messages.first(), QByteArray("aabb") + QByteArray(200, 'c'));
    EXPECT_EQ(client->state(), States::Open);
}

TEST_F(WebSocketClientWithRawServer, FailsOnFramesThatCannotBeDecoded)
{
    struct Case
    {
        QByteArray wire;
        QString error;
    };
    const Case cases[] = {
        { bytes({ 0x83, 0x00 }), QStringLiteral("Packet type is invalid") },
        { bytes({ 0x8F }), QStringLiteral("Packet type is invalid") },
        { bytes({ 0xC1, 0x00 }), QStringLiteral("Packet type is invalid") },
        { bytes({ 0x82, 0x7F, 0xFF, 0, 0, 0, 0, 0, 0, 0 }), QStringLiteral("Packet length is invalid") },
        { bytes({ 0x82, 0x7F, 0, 0, 0, 0x01, 0, 0, 0, 0 }), QStringLiteral("The message is too large") },
        { bytes({ 0x81, 0x01, 0xFF }), QStringLiteral("The data was not valid UTF-8") },
    };
    for (const Case &c : cases) {
        delegate.events.clear();
        client = std::make_unique<WebSocketClient>(&delegate);
        client->requestProtocols << QStringLiteral("mvws");
        ASSERT_NO_FATAL_FAILURE(open());
        // The frame before the bad one, in the same read, is not handled.
        server.send(serverFrame(1, "before") + c.wire);
        ASSERT_TRUE(waitForEvents(2));
        EXPECT_EQ(delegate.events,
                  (QStringList { QStringLiteral("Error: ") + c.error, QStringLiteral("Failed") }));
        EXPECT_EQ(client->state(), States::Disconnected);
        EXPECT_TRUE(
            TestSupport::waitFor([&] { return server.mPeer->state() != QAbstractSocket::ConnectedState; }));
    }
}

TEST_F(WebSocketClientWithRawServer, SendsMessagesAsMaskedFramesWithControlFramesFirst)
{
    ASSERT_NO_FATAL_FAILURE(open());
    QByteArray data(70000, Qt::Uninitialized);
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i % 251);
    client->SendData(data);
    client->SendPing("p");
    client->SendData(QByteArray());
    client->SendData(QStringLiteral("é"));
    ASSERT_TRUE(server.waitForClientFrames(5))
        << server.clientFrames().size() << " " << server.mReceived.size();
    const QList<ClientFrame> frames = server.clientFrames();
    ASSERT_EQ(frames.size(), 5);
    const int opcodes[] = { 2, 9, 0, 0, 1 };
    const int sizes[] = { 32767, 1, 32767, 4466, 2 };
    const bool fins[] = { false, true, false, true, true };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(frames[i].opcode, opcodes[i]) << i;
        EXPECT_EQ(frames[i].payload.size(), sizes[i]) << i;
        EXPECT_EQ(frames[i].fin, fins[i]) << i;
    }
    EXPECT_EQ(frames[0].payload + frames[2].payload + frames[3].payload, data);
    EXPECT_EQ(frames[4].payload, QByteArray("é"));
    EXPECT_THROW(client->Connect(server.url()), WebSockets::WebSocketException);
    EXPECT_EQ(client->state(), States::Open);
}

TEST_F(WebSocketClientWithRawServer, ClosesFromThisSide)
{
    ASSERT_NO_FATAL_FAILURE(open());
    client->SendData(QByteArray(40000, 'q'));
    client->Disconnect();
    EXPECT_EQ(client->state(), States::Closing);
    EXPECT_FALSE(WebSocketClientTestAccess::watchdog(*client)->isActive());
    client->SendData(QByteArray("dropped"));
    client->SendPing("dropped");
    // The server's answering Close, and anything after it, is not looked at.
    server.send(serverFrame(8, {}) + serverFrame(1, "ignored"));
    ASSERT_TRUE(server.waitForClientFrames(2));
    const QList<ClientFrame> frames = server.clientFrames();
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames[0].payload.size(), 32767);
    EXPECT_EQ(frames[1].opcode, 8);
    EXPECT_TRUE(frames[1].payload.isEmpty());
    client->Disconnect();
    EXPECT_EQ(client->state(), States::Disconnected);
    ASSERT_TRUE(
        TestSupport::waitFor([&] { return server.mPeer->state() != QAbstractSocket::ConnectedState; }));
    EXPECT_TRUE(delegate.events.isEmpty()) << delegate.events.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(server.clientFrames().size(), 2);
}

TEST_F(WebSocketClientWithRawServer, AnswersTheServersClose)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // A close code outside the valid range is answered like any Close: empty.
    server.send(serverFrame(8, bytes({ 0x03, 0xE7 })) + serverFrame(1, "still handled"));
    ASSERT_TRUE(server.waitForClientFrames(1));
    EXPECT_EQ(server.clientFrames().first().opcode, 8);
    EXPECT_TRUE(server.clientFrames().first().payload.isEmpty());
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_EQ(client->state(), States::Closing);
    server.mPeer->disconnectFromHost();
    ASSERT_TRUE(waitForEvents(2));
    EXPECT_EQ(delegate.events,
              (QStringList { QStringLiteral("Message: still handled"), QStringLiteral("Error: ") }));
    EXPECT_EQ(client->state(), States::Disconnected);
}

TEST_F(WebSocketClientWithRawServer, CloseAfterOwnCloseInTheSameReadDisconnectsAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(open());
    delegate.onMessage = [](WebSocketClient *c) {
        c->Disconnect();
    };
    server.send(serverFrame(1, "bye") + serverFrame(8, {}) + serverFrame(8, {}));
    ASSERT_TRUE(
        TestSupport::waitFor([&] { return server.mPeer->state() != QAbstractSocket::ConnectedState; }));
    EXPECT_EQ(delegate.events, QStringList { QStringLiteral("Message: bye") });
    EXPECT_EQ(client->state(), States::Disconnected);
    ASSERT_EQ(server.clientFrames().size(), 1);
    EXPECT_EQ(server.clientFrames().first().opcode, 8);
}

TEST_F(WebSocketClientWithRawServer, IdleWatchdogDropsTheConnection)
{
    ASSERT_NO_FATAL_FAILURE(open());
    QTimer *watchdog = WebSocketClientTestAccess::watchdog(*client);
    client->PerformAction();
    EXPECT_EQ(delegate.events, QStringList { QStringLiteral("Failed") });
    ASSERT_TRUE(
        TestSupport::waitFor([&] { return server.mPeer->state() != QAbstractSocket::ConnectedState; }));
    EXPECT_EQ(client->state(), States::Disconnected);
    EXPECT_TRUE(server.clientFrames().isEmpty());
    EXPECT_TRUE(watchdog->isActive());
    client->Disconnect();
    EXPECT_FALSE(watchdog->isActive());
}

TEST_F(WebSocketClientWithRawServer, ReportsSocketFailuresWithErrorAlone)
{
    const quint16 closedPort = TestSupport::freePort();
    client->Connect(QStringLiteral("ws://127.0.0.1:%1/mvws/studio").arg(closedPort));
    ASSERT_TRUE(waitForEvents(1));
    client->Connect(QStringLiteral("ws://127.0.0.1:65536/"));
    ASSERT_TRUE(waitForEvents(2));
    EXPECT_EQ(delegate.events, (QStringList { QStringLiteral("Error: "), QStringLiteral("Error: ") }));
    EXPECT_EQ(client->state(), States::Disconnected);

    // A secure scheme, in any case, speaks TLS first.
    client->Connect(server.url(QStringLiteral("WSS")));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !server.mReceived.isEmpty(); }));
    EXPECT_EQ(uchar(server.mReceived[0]), 0x16);
    server.mPeer->disconnectFromHost();
    ASSERT_TRUE(waitForEvents(3));
    EXPECT_EQ(client->state(), States::Disconnected);
}

TEST_F(WebSocketClientWithRawServer, SurvivesItsOwnerGoingAwayFromInsideAnEvent)
{
    ASSERT_NO_FATAL_FAILURE(open());
    QAbstractSocket *socket = WebSocketClientTestAccess::socket(*client);
    QPointer<QAbstractSocket> socketGuard(socket);
    bool socketLivedOn = false;
    delegate.onError = [&](WebSocketClient *) {
        client.reset();
        // Still inside the socket's readyRead: Qt touches the socket again once
        // this returns, as this read does (under ASan a freed socket fails here).
        socketLivedOn = !socketGuard.isNull();
        EXPECT_TRUE(socket->isSequential());
    };
    server.send(serverFrame(0, "out of order") + serverFrame(1, "never"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !client; }));
    EXPECT_TRUE(socketLivedOn);
    EXPECT_EQ(delegate.events,
              QStringList { QStringLiteral("Error: A continuation packet was received out of order") });
    // It goes on the next turn of the loop.
    EXPECT_TRUE(TestSupport::waitFor([&] { return socketGuard.isNull(); }));

    // A delegate that went away is never called.
    auto gone = std::make_unique<WebSocketTestDelegate>();
    client = std::make_unique<WebSocketClient>(gone.get());
    client->requestProtocols << QStringLiteral("mvws");
    server.forget();
    client->Connect(server.url());
    ASSERT_TRUE(server.waitForRequest());
    gone.reset();
    server.send(server.answer() + serverFrame(1, "nobody"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return client->state() == States::Open; }));
}
