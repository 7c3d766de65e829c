// The upload to a page of the device on the program's own socket: the request
// as a peer receives it, how each answer ends it, and a device that stops
// taking the body.
#include "transport/webdav/MVWebDAVSink.h"
#include "webdav/WebDAVTestDoubles.h"

#include <QBuffer>
#include <QCoreApplication>
#include <memory>

namespace {

// Keeps what a 200 answer's body brought, piece by piece.
class RecordingSink : public QObject, public MVWebDAVSink
{
public:
    bool Begin(qint64) override
    {
        ++begun;
        return true;
    }
    bool Append(QByteArrayView piece) override
    {
        body += piece;
        ++pieces;
        return true;
    }
    int begun = 0;
    int pieces = 0;
    QByteArray body;
};

// Bytes that show a piece out of place: every offset's own value.
QByteArray Pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xFF);
    return bytes;
}

std::unique_ptr<QIODevice> Body(const QByteArray &bytes)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

const MVWebDAVSocket::HeaderCollection kFields {
    { QStringLiteral("Content-Type"), QStringLiteral("application/x-test") },
    { QStringLiteral("User-Agent"), QStringLiteral("Morvantis Vavazi") }
};

class WebDAVPost : public ::testing::Test
{
protected:
    // A socket without an owner, as the upload windows make one, with its progress recorded.
    MVWebDAVSocket *post(const QByteArray &bytes, const QString &page = QStringLiteral("/upload.cgi"))
    {
        auto *socket = new MVWebDAVSocket(nullptr, QString());
        QObject::connect(socket, &MVWebDAVSocket::BodySent, &listener, [this](qint64 sent, qint64 total) {
            progress.push_back({ sent, total });
        });
        socket->PostToPage(peer.address(), page, kFields, Body(bytes), &sink, &listener, 7);
        return socket;
    }
    bool waitForEnd()
    {
        return TestSupport::waitFor([&] { return !listener.calls.isEmpty(); });
    }

    RawPeer peer;
    RecordingListener listener;
    RecordingSink sink;
    std::vector<std::pair<qint64, qint64>> progress;
};

TEST_F(WebDAVPost, TheBodyGoesWholeBehindTheCallersFieldsWithoutCredentials)
{
    // Several pieces of the socket's, and one byte more.
    const QByteArray bytes = Pattern(3 * MVWebDAVSocket::kPutPieceBytes + 1);
    peer.reply = "HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\n[Done]";
    post(bytes);
    ASSERT_TRUE(peer.waitForRequest());
    ASSERT_TRUE(waitForEnd());
    const QByteArray head = QStringLiteral("POST /upload.cgi HTTP/1.1\r\nContent-Type: application/x-test\r\n"
                                           "User-Agent: Morvantis Vavazi\r\nHost: 127.0.0.1\r\n"
                                           "Content-Length: %1\r\nAccept: */*\r\n\r\n")
                                .arg(bytes.size())
                                .toUtf8();
    EXPECT_EQ(peer.requestHead(), head);
    EXPECT_TRUE(peer.requests.value(0).mid(head.size()) == bytes);
    EXPECT_EQ(listener.calls, QStringList { "ACK 7 /upload.cgi [7]" });
    EXPECT_EQ(sink.body, QByteArray("[Done]"));

    // The progress rises to the whole body and never back.
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), std::make_pair(qint64(bytes.size()), qint64(bytes.size())));
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_LE(progress[i - 1].first, progress[i].first);
}

// Only a 200 answer's body reaches the sink; any other status is the error.
TEST_F(WebDAVPost, EachAnswerEndsThePostAsItSays)
{
    const struct
    {
        const char *name;
        QByteArray reply;
        QString end;
        QByteArray body;
        int begun;
    } cases[] = {
        { "a streamed answer without a length, to the close", "HTTP/1.0 200 OK\r\n\r\nUnpacking\n[Done]\n",
          "ACK 7 /upload.cgi [7]", "Unpacking\n[Done]\n", 1 },
        { "a chunked answer",
          "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\n[Don\r\n2\r\ne]\r\n0\r\n\r\n",
          "ACK 7 /upload.cgi [7]", "[Done]", 1 },
        { "a refusal", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 5\r\n\r\noops!",
          "ERROR 500 /upload.cgi [7]", "", 0 },
        { "another success status", "HTTP/1.1 204 No Content\r\n\r\n", "ERROR 204 /upload.cgi [7]", "", 0 },
        { "a close before any answer", "", "ERROR 102 /upload.cgi [7]", "", 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        listener.calls.clear();
        sink.begun = sink.pieces = 0;
        sink.body.clear();
        peer.reply = c.reply;
        post(Pattern(1000));
        ASSERT_TRUE(waitForEnd());
        EXPECT_EQ(listener.calls, QStringList { c.end });
        EXPECT_EQ(sink.body, c.body);
        EXPECT_EQ(sink.begun, c.begun);
    }
}

TEST_F(WebDAVPost, APageThatIsNoPathOrAHostThatIsNoPlainNameSendsNothing)
{
    for (const auto &[address, page] :
         { std::pair { peer.address(), QStringLiteral("upload.cgi") },
           std::pair { QStringLiteral("evil/x@127.0.0.1"), QStringLiteral("/upload.cgi") } }) {
        SCOPED_TRACE(page.toStdString() + " at " + address.toStdString());
        listener.calls.clear();
        auto *socket = new MVWebDAVSocket(nullptr, QString());
        socket->PostToPage(address, page, kFields, Body("x"), &sink, &listener, 7);
        ASSERT_TRUE(waitForEnd());
        EXPECT_EQ(listener.calls.value(0).section(QLatin1Char(' '), 0, 1),
                  QStringLiteral("ERROR %1").arg(int(QAbstractSocket::HostNotFoundError)));
    }
    EXPECT_TRUE(peer.requests.isEmpty());
}

// A device that takes the connection but stops reading the body: the post
// ends after the no-answer time, not never.
TEST(WebDAVPostStall, ADeviceThatStopsTakingTheBodyEndsItWithNoAnswer)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QList<QTcpSocket *> held;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *connection = server.nextPendingConnection()) {
            // Takes a few bytes, then nothing more: the system's buffers fill.
            connection->setReadBufferSize(16);
            held << connection;
        }
    });
    RecordingListener listener;
    RecordingSink sink;
    auto *socket = new MVWebDAVSocket(nullptr, QString());
    socket->setNoAnswerTimeout(300);
    socket->PostToPage(QStringLiteral("127.0.0.1:%1").arg(server.serverPort()), QStringLiteral("/upload.cgi"),
                       kFields, Body(QByteArray(64 * 1024 * 1024, 'x')), &sink, &listener, 7);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !listener.calls.isEmpty(); }));
    EXPECT_EQ(listener.calls,
              QStringList { QStringLiteral("ERROR %1 /upload.cgi [7]").arg(MVWebDAVSocket::kNoAnswerError) });
}

} // namespace
