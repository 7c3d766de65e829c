// Reads that follow one another go over the connection the first left open,
// when its answer allows it; every other request, and a read after an answer
// that ends its connection, connects anew. A kept connection the device has
// closed meanwhile costs the read nothing: it goes again on a new one.
#include "webdav/WebDAVTestDoubles.h"

#include <functional>
#include <unistd.h>

namespace {

using Start = std::function<void(MVWebDAVSocket &, MVWebDAVListener *)>;

const Start kGet = [](auto &s, auto *l) { s.GetDataForObjectAtPath(QStringLiteral("1.timer"), {}, l, 1); };
const Start kPut = [](auto &s, auto *l) { s.PutDataAtPath(QStringLiteral("1.timer"), "x", l, 1); };
const Start kDelete = [](auto &s, auto *l) { s.DeleteFileAtPath(QStringLiteral("1.timer"), l, 1); };

class KeptConnection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        device.address = peer.address();
        device.kept = &kept;
    }

    // One request on a socket of its own, until it has ended; the calls it made.
    QStringList request(const Start &start)
    {
        RecordingListener listener;
        QPointer<MVWebDAVSocket> socket = new MVWebDAVSocket(&device, QString());
        start(*socket, &listener);
        EXPECT_TRUE(TestSupport::waitFor([&] { return !socket || socket->released(); }));
        return listener.calls;
    }

    RawPeer peer;
    MVWebDAVKeptConnections kept;
    FakeMorvantis device;
};

TEST_F(KeptConnection, AReadGoesOverTheConnectionAReadLeftOpenWhenItsAnswerAllowsIt)
{
    const QByteArray abc = "Content-Length: 3\r\n\r\nabc";
    const struct
    {
        const char *name;
        QByteArray reply;
        Start second;
        qsizetype connections;
        const char *secondCall;
    } cases[] = {
        { "readAfterRead", "HTTP/1.1 200 OK\r\n" + abc, kGet, 1, "DATA abc [1]" },
        { "closeAsked", "HTTP/1.1 200 OK\r\nConnection: close\r\n" + abc, kGet, 2, "DATA abc [1]" },
        { "closeAmongOptions", "HTTP/1.1 200 OK\r\nConnection: Upgrade, Close\r\n" + abc, kGet, 2, "DATA abc [1]" },
        { "http10", "HTTP/1.0 200 OK\r\n" + abc, kGet, 2, "DATA abc [1]" },
        { "chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n", kGet, 2,
          "DATA abc [1]" },
        { "notFound", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", kGet, 2, "ERROR 404 1.timer [1]" },
        { "storeAfterRead", "HTTP/1.1 200 OK\r\n" + abc, kPut, 2, "ACK 4 1.timer [1]" },
        { "deleteAfterRead", "HTTP/1.1 200 OK\r\n" + abc, kDelete, 2, "ACK 2 1.timer [1]" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        peer.reply = c.reply;
        peer.closeAfterReply = false;
        peer.connections.clear();
        request(kGet);
        EXPECT_EQ(request(c.second), QStringList { QString::fromLatin1(c.secondCall) });
        EXPECT_EQ(peer.connections.size(), c.connections);
        kept.CloseAll();
    }
}

TEST_F(KeptConnection, AnAnswerThatArrivesWholeOnTheKeptConnectionIsReadToItsEnd)
{
    // Longer than the first read of a head: the rest has arrived with it, and
    // nothing more comes to tell of it.
    const QByteArray body(40000, 'z');
    const QByteArray chunked = QByteArray::number(body.size(), 16) + "\r\n" + body + "\r\n0\r\n\r\n";
    const struct
    {
        const char *name;
        QByteArray reply;
    } cases[] = {
        { "knownLength", "HTTP/1.1 200 OK\r\nContent-Length: 40000\r\n\r\n" + body },
        { "chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        peer.reply = "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc";
        peer.closeAfterReply = false;
        peer.connections.clear();
        request(kGet);
        peer.reply = c.reply;
        EXPECT_EQ(request(kGet), QStringList { QStringLiteral("DATA %1 [1]").arg(QString::fromLatin1(body)) });
        EXPECT_EQ(peer.connections.size(), 1);
        kept.CloseAll();
    }
}

TEST_F(KeptConnection, AReadOnAConnectionTheDeviceClosedGoesAgainOnANewOne)
{
    // The answer allows another request, but the device closes the connection after it.
    peer.reply = "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc";
    peer.closeAfterReply = true;
    EXPECT_EQ(request(kGet), QStringList { QStringLiteral("DATA abc [1]") });
    EXPECT_EQ(request(kGet), QStringList { QStringLiteral("DATA abc [1]") });
    EXPECT_EQ(request(kGet), QStringList { QStringLiteral("DATA abc [1]") });
    EXPECT_EQ(peer.requests.size(), 3);
    EXPECT_EQ(peer.connections.size(), 3);
}

TEST_F(KeptConnection, WithoutAStoreEveryReadConnectsAnew)
{
    device.kept = nullptr;
    peer.reply = "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc";
    peer.closeAfterReply = false;
    request(kGet);
    request(kGet);
    EXPECT_EQ(peer.connections.size(), 2);
}

TEST(KeptConnections, TakenOnlyForTheirOwnAddressAndAtMostTheirCount)
{
    MVWebDAVKeptConnections kept;
    kept.Keep(QStringLiteral("10.0.0.1"), 80, ::dup(0));
    EXPECT_EQ(kept.Take(QStringLiteral("10.0.0.1"), 8080), -1);
    EXPECT_EQ(kept.Take(QStringLiteral("10.0.0.2"), 80), -1);
    const qintptr taken = kept.Take(QStringLiteral("10.0.0.1"), 80);
    EXPECT_GE(taken, 0);
    ::close(int(taken));
    EXPECT_EQ(kept.Take(QStringLiteral("10.0.0.1"), 80), -1);
    for (int i = 0; i < MVWebDAVKeptConnections::kMaxKept + 3; ++i)
        kept.Keep(QStringLiteral("10.0.0.1"), 80, ::dup(0));
    EXPECT_EQ(kept.count(), MVWebDAVKeptConnections::kMaxKept);
}

} // namespace
