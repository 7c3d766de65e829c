// The WebSocket client against a real server: python3-websockets.
#include "websocket/WebSocketTestDelegate.h"

#include "PeerProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using WebSockets::WebSocketClient;
using States = WebSockets::WebSocketClient::States;

namespace {

// Each test gets its own server process, client and recording delegate. Tests call connectTo
// first, then wait on the delegate's events or the peer's printed lines, since both arrive
// asynchronously.
class WebSocketClientWithPythonPeer : public ::testing::Test
{
protected:
    // Starts the peer with the given arguments and connects to path on it.
    void connectTo(const QStringList &arguments, const QString &path = QStringLiteral("/mvws/studio"))
    {
        const quint16 port = TestSupport::freePort();
        peer.setProgram(TestSupport::systemPython(),
                        QStringList { TestSupport::sourceDir() + QStringLiteral("/tests/support/ws_peer.py"),
                                      QStringLiteral("--port"), QString::number(port) }
                            + arguments);
        ASSERT_TRUE(peer.start(port));
        // Has to be set before Connect, because the protocols are offered in the opening
        // handshake.
        client.requestProtocols << QStringLiteral("mvws");
        client.Connect(QStringLiteral("ws://127.0.0.1:%1%2").arg(port).arg(path));
        // Any first event ends this wait, a failure too, so each test still has to check which one
        // came. An ASSERT leaves only this function, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(waitForEvents(1)) << peerOutput().toStdString();
    }

    bool waitForEvents(int count)
    {
        return TestSupport::waitFor([&] { return delegate.events.size() >= count; });
    }

    bool waitForPeerLine(const QString &line)
    {
        // Compares whole lines, so a line that merely contains the text doesn't count.
        return TestSupport::waitFor([&] { return peerOutput().split(QLatin1Char('\n')).contains(line); });
    }

    QString peerOutput() { return QString::fromUtf8(peer.standardOutput()); }

    PeerProcess peer { QStringLiteral("python3-websockets peer") };
    WebSocketTestDelegate delegate;
    // Declared after the delegate it points to, so it is destroyed first and the pointer stays
    // valid for its lifetime.
    WebSocketClient client { &delegate };
};

} // namespace

TEST_F(WebSocketClientWithPythonPeer, EchoesBothKindsAndClosesFromThisSide)
{
    ASSERT_NO_FATAL_FAILURE(connectTo({}));
    ASSERT_EQ(delegate.events, QStringList { QStringLiteral("Connected") });
    EXPECT_EQ(client.acceptedProtocol, QStringLiteral("mvws"));
    ASSERT_TRUE(waitForPeerLine(QStringLiteral("open mvws")));

    QByteArray data(70000, Qt::Uninitialized);
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i * 13);
    client.SendData(data);
    client.SendData(QStringLiteral("grüße"));
    // Connected plus one event for each echoed message.
    ASSERT_TRUE(waitForEvents(3)) << peerOutput().toStdString();
    EXPECT_EQ(delegate.messages, (QList<QByteArray> { data, QStringLiteral("grüße").toUtf8() }));
    // The peer reports text in characters: "grüße" has 5, though it is 7 bytes in UTF-8. The
    // binary line shows the 70000 bytes arriving as one message, however many frames carried them.
    EXPECT_TRUE(peerOutput().contains(QStringLiteral("received binary 70000\nreceived text 5\n")));

    // Our Close carries no status: the server reads it as 1005, not as a protocol error.
    client.Disconnect();
    // Disconnect only begins the closing handshake; the state becomes Disconnected once the
    // connection has ended.
    EXPECT_EQ(client.state(), States::Closing);
    ASSERT_TRUE(waitForPeerLine(QStringLiteral("closed rcvd=1005"))) << peerOutput().toStdString();
    ASSERT_TRUE(waitForEvents(4));
    // An orderly end also reaches the delegate through Error, with an empty message.
    EXPECT_EQ(delegate.events.last(), QStringLiteral("Error: "));
    EXPECT_EQ(client.state(), States::Disconnected);
    // 1002 would be the server refusing a frame, an unmasked one above all.
    EXPECT_FALSE(peerOutput().contains(QStringLiteral("1002"))) << peerOutput().toStdString();
}

TEST_F(WebSocketClientWithPythonPeer, AnswersPingsWithMaskedPongs)
{
    ASSERT_NO_FATAL_FAILURE(
        connectTo({ QStringLiteral("--script"), QStringLiteral("ping=abc,ping=,ping=xyz") }));
    // The last ping's answer is awaited first, so that the next check can compare all three in
    // order, including the empty payload.
    ASSERT_TRUE(waitForPeerLine(QStringLiteral("pong 'xyz'"))) << peerOutput().toStdString();
    EXPECT_TRUE(peerOutput().contains(QStringLiteral("pong 'abc'\npong ''\npong 'xyz'\n")));
    // Pings are answered inside the client and leave no event at the delegate.
    EXPECT_EQ(delegate.events, QStringList { QStringLiteral("Connected") });
    EXPECT_FALSE(peerOutput().contains(QStringLiteral("1002"))) << peerOutput().toStdString();
}

TEST_F(WebSocketClientWithPythonPeer, PutsFragmentedMessagesTogetherAndLosesNoneOfABurst)
{
    ASSERT_NO_FATAL_FAILURE(
        connectTo({ QStringLiteral("--script"),
                    QStringLiteral("fragments-binary=one/two/three,fragments-text=grü/ß/e,burst=3000") }));
    // Connected, two messages joined from fragments and 3000 from the burst. The fragments must
    // produce one event per message, not one per frame, or the indexes below would be off.
    ASSERT_TRUE(waitForEvents(1 + 2 + 3000)) << peerOutput().toStdString();
    EXPECT_EQ(delegate.messages[0], QByteArray("onetwothree"));
    EXPECT_EQ(delegate.messages[1], QStringLiteral("grüße").toUtf8());
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(delegate.messages[2 + i], QByteArray("m") + QByteArray::number(i));
    EXPECT_EQ(client.state(), States::Open);
}

TEST_F(WebSocketClientWithPythonPeer, AnswersACloseFromTheServer)
{
    ASSERT_NO_FATAL_FAILURE(connectTo({ QStringLiteral("--script"), QStringLiteral("close=1000") }));
    ASSERT_TRUE(waitForEvents(2)) << peerOutput().toStdString();
    EXPECT_EQ(delegate.events, (QStringList { QStringLiteral("Connected"), QStringLiteral("Error: ") }));
    EXPECT_EQ(client.state(), States::Disconnected);
    // The server closed with 1000 but reads 1005 in return: the client's answer carries no status
    // and doesn't echo the one it received.
    ASSERT_TRUE(waitForPeerLine(QStringLiteral("closed rcvd=1005"))) << peerOutput().toStdString();
}

TEST_F(WebSocketClientWithPythonPeer, ReportsARefusedHandshake)
{
    ASSERT_NO_FATAL_FAILURE(connectTo({}, QStringLiteral("/other")));
    // A refusal with 404 gives two events, Error and then Failed, while connectTo returns after
    // the first, so the second needs its own wait.
    ASSERT_TRUE(waitForEvents(2));
    EXPECT_EQ(delegate.events,
              (QStringList { QStringLiteral("Error: WebSocket response code 404 not handled"),
                             QStringLiteral("Failed") }));
    EXPECT_EQ(client.state(), States::Disconnected);
}

TEST_F(WebSocketClientWithPythonPeer, TakesA503AsFailedAlone)
{
    ASSERT_NO_FATAL_FAILURE(connectTo({ QStringLiteral("--status"), QStringLiteral("503") }));
    // Unlike the 404, a 503 gives no Error with a response code. Failed is itself the first event
    // that connectTo waits for.
    EXPECT_EQ(delegate.events, QStringList { QStringLiteral("Failed") });
    EXPECT_EQ(client.state(), States::Disconnected);
}
