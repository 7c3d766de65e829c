/*
 * Runs real child processes and a real HTTP server to check what the rest of the suite relies on
 * from PeerProcess and ApacheServer. The peer cases cover a start that fails, a start that
 * succeeds, the stop at destruction and the reading of a peer's output. The server cases send
 * WebDAV requests, reach a peer through a proxied path and read the access log while one of its
 * lines is held back. Ports come from freePort() and files live in temporary folders or the
 * server's own. Helpers are stopped by their destructors, so the scope and order of the locals
 * decide when each one goes.
 */
#include "PeerProcess.h"
#include "ApacheServer.h"
#include "CaseNames.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Collects the failures a statement reports instead of failing this test.
QStringList failuresOf(const std::function<void()> &statement)
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // The reporter takes over in its constructor and hands back in its destructor, so only
        // failures raised inside this block are caught. It covers this thread alone: a failure
        // reported from another thread would still fail the running test.
        statement();
    }
    QStringList messages;
    for (int i = 0; i < results.size(); ++i)
        messages << QString::fromStdString(results.GetTestPartResult(i).message());
    return messages;
}

// Returns at once with the request under way. The reply is a child of the manager, so it lives
// until the manager goes and a caller may still read its body after statusOf().
QNetworkReply *send(QNetworkAccessManager &manager, const QByteArray &verb, const QUrl &url,
                    const QByteArray &body = {}, const QByteArray &authorization = {})
{
    QNetworkRequest request(url);
    if (!authorization.isEmpty())
        request.setRawHeader("Authorization", authorization);
    // Depth 1 asks for the collection and its direct members. Without the header WebDAV takes the
    // depth as infinity, which servers may refuse.
    if (verb == "PROPFIND")
        request.setRawHeader("Depth", "1");
    return manager.sendCustomRequest(request, verb, body);
}

// Runs the wait until the reply is finished and leaves the body unread for the caller. A request
// that got no HTTP response, such as a refused connection, has no status attribute and gives 0,
// which matches none of the expected codes.
int statusOf(QNetworkReply *reply)
{
    TestSupport::waitFor([&] { return reply->isFinished(); });
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace

// The shell writes to stderr and exits with 3 without ever listening, so start() has to notice the
// death. Both the text and the exit code must stand in the one failure it reports.
TEST(PeerProcess, PeerThatDiesFailsTheTestWithItsStderr)
{
    PeerProcess peer(QStringLiteral("broken peer"));
    peer.setProgram(QStringLiteral("sh"),
                    { QStringLiteral("-c"), QStringLiteral("echo cannot bind >&2; exit 3") });
    // Set to true beforehand, so the check below passes only if start() really returned false.
    bool started = true;
    const QStringList failures = failuresOf([&] { started = peer.start(TestSupport::freePort(), 3000); });
    EXPECT_FALSE(started);
    // Stops here on an empty list, since first() needs at least one message.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().contains(QStringLiteral("cannot bind"))) << failures.first().toStdString();
    EXPECT_TRUE(failures.first().contains(QStringLiteral("code 3"))) << failures.first().toStdString();
}

// A program that can't be launched must give exactly one failure, neither silence nor a second
// report from the same start.
TEST(PeerProcess, MissingProgramFails)
{
    PeerProcess peer(QStringLiteral("missing"));
    peer.setProgram(QStringLiteral("/nonexistent/peer"), {});
    const QStringList failures = failuresOf([&] { peer.start(TestSupport::freePort(), 2000); });
    EXPECT_EQ(failures.size(), 1);
}

TEST(PeerProcess, WaitsForThePortAndStopsAtTeardown)
{
    const quint16 port = TestSupport::freePort();
    // Kept outside the block, as the peer is gone by the time it is checked.
    qint64 pid = 0;
    {
        PeerProcess peer(QStringLiteral("python http.server"));
        peer.setProgram(TestSupport::systemPython(),
                        { QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("--bind"),
                          QStringLiteral("127.0.0.1"), QString::number(port) });
        // Once start() returns true the port must already answer, with no further wait by the
        // caller; the next line holds it to that.
        ASSERT_TRUE(peer.start(port));
        EXPECT_TRUE(TestSupport::portAnswers(port));
        pid = peer.pid();
    }
    // Shows that a process did run, so that the silent port below means it was stopped rather than
    // never started.
    EXPECT_GT(pid, 0);
    EXPECT_FALSE(TestSupport::portAnswers(port));
}

// A peer's record on its output, written before it answers, as the node
// double's: once the answer is in, the line is there, though the event loop
// has not run since (the test heard the answer with a blocking read).
TEST(PeerProcess, ALineWrittenBeforeTheAnswerIsReadOnceTheAnswerIsIn)
{
    const quint16 port = TestSupport::freePort();
    PeerProcess peer(QStringLiteral("python recording peer"));
    // The peer counts only connections that send something: one that closes without data, as a
    // bare probe of the port does, is skipped, so n keeps step with the requests below. The flush
    // matters because Python buffers its output when it goes to a pipe; without it the answer
    // could arrive before the line. In the arg() call only %1 is a place marker, and %d passes
    // through.
    const QString script = QStringLiteral("import socket, sys\n"
                                          "s = socket.socket()\n"
                                          "s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)\n"
                                          "s.bind(('127.0.0.1', %1))\n"
                                          "s.listen(4)\n"
                                          "n = 0\n"
                                          "while True:\n"
                                          "    c, _ = s.accept()\n"
                                          "    data = c.recv(64)\n"
                                          "    if not data:\n"
                                          "        c.close()\n"
                                          "        continue\n"
                                          "    n += 1\n"
                                          "    sys.stdout.write('heard %d\\n' % n)\n"
                                          "    sys.stdout.flush()\n"
                                          "    c.sendall(b'ok')\n"
                                          "    c.close()\n");
    peer.setProgram(TestSupport::systemPython(), { QStringLiteral("-c"), script.arg(port) });
    ASSERT_TRUE(peer.start(port));
    for (int request = 1; request <= 3; ++request) {
        // A new socket each round, because the peer closes the connection after one answer.
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        ASSERT_TRUE(socket.waitForConnected(TestSupport::kProgramWaitMs));
        socket.write("ask");
        ASSERT_TRUE(socket.waitForBytesWritten(TestSupport::kProgramWaitMs));
        QByteArray answer;
        // TCP may deliver the two bytes apart, so this reads until both are in, or until a wait
        // fails by timeout or a closed connection.
        while (answer.size() < 2 && socket.waitForReadyRead(TestSupport::kProgramWaitMs))
            answer += socket.readAll();
        ASSERT_EQ(answer, "ok");
        EXPECT_TRUE(peer.standardOutput().contains("heard " + QByteArray::number(request) + '\n'))
            << peer.standardOutput().constData();
    }
}

// Walks one file through its life, and the order counts: the PUT must come before the listing that
// names it, and the DELETE last. 201 means newly created, 207 is WebDAV's multi-status answer and
// 204 is success without a body.
TEST(ApacheServer, ServesWebDavBehindBasicAuth)
{
    ApacheServer server;
    ApacheOptions options;
    options.user = QStringLiteral("admin");
    options.password = QStringLiteral("secret");
    ASSERT_TRUE(server.start(options));

    QNetworkAccessManager manager;
    const QByteArray good = "Basic " + QByteArray("admin:secret").toBase64();
    const QByteArray bad = "Basic " + QByteArray("admin:wrong").toBase64();
    // resolved() replaces whatever follows the base's last slash, so davUrl() has to end in a
    // slash for the name to land inside the folder.
    const QUrl file = server.davUrl().resolved(QUrl(QStringLiteral("show.cfg")));

    EXPECT_EQ(statusOf(send(manager, "PROPFIND", server.davUrl())), 401);
    EXPECT_EQ(statusOf(send(manager, "PROPFIND", server.davUrl(), {}, bad)), 401);
    EXPECT_EQ(statusOf(send(manager, "PUT", file, "model = 1;\n", good)), 201);
    // Read from disk rather than by a GET, which shows that davFolder() is the folder the server
    // writes to.
    QFile onDisk(QDir(server.davFolder()).filePath(QStringLiteral("show.cfg")));
    ASSERT_TRUE(onDisk.open(QIODevice::ReadOnly));
    EXPECT_EQ(onDisk.readAll(), QByteArray("model = 1;\n"));

    QNetworkReply *listing = send(manager, "PROPFIND", server.davUrl(), {}, good);
    EXPECT_EQ(statusOf(listing), 207);
    EXPECT_TRUE(listing->readAll().contains("show.cfg"));
    EXPECT_EQ(
        statusOf(send(manager, "MKCOL", server.davUrl().resolved(QUrl(QStringLiteral("cues/"))), {}, good)),
        201);
    EXPECT_EQ(statusOf(send(manager, "DELETE", file, {}, good)), 204);
}

TEST(ApacheServer, ProxiesOtherPathsToALocalPeer)
{
    QTemporaryDir served;
    QDir(served.path()).mkpath(QStringLiteral("cgi-bin"));
    QFile page(served.filePath(QStringLiteral("cgi-bin/hello.txt")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("from the peer");
    // Closed now so that the text is on disk before another process serves it.
    page.close();

    const quint16 peerPort = TestSupport::freePort();
    PeerProcess peer(QStringLiteral("python http.server"));
    // http.server serves its working directory. The file lies under cgi-bin there, so a 200 also
    // shows that the proxy passes the path on with its /cgi-bin/ prefix.
    peer.setWorkingDirectory(served.path());
    peer.setProgram(TestSupport::systemPython(),
                    { QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("--bind"),
                      QStringLiteral("127.0.0.1"), QString::number(peerPort) });
    ASSERT_TRUE(peer.start(peerPort));

    // Declared after the peer, so it is destroyed first and the proxy never outlives its target
    // within this case.
    ApacheServer server;
    ApacheOptions options;
    options.proxies = { { QStringLiteral("/cgi-bin/"), peerPort, false } };
    ASSERT_TRUE(server.start(options));

    QNetworkAccessManager manager;
    QNetworkReply *reply
        = send(manager, "GET", server.baseUrl().resolved(QUrl(QStringLiteral("/cgi-bin/hello.txt"))));
    EXPECT_EQ(statusOf(reply), 200);
    EXPECT_EQ(reply->readAll(), QByteArray("from the peer"));
}

// httpd writes a request's line once it has answered: a worker that writes
// late (held here) puts its line after that of a request that came later, on
// another connection. The log still reads in the order the requests came.
TEST(ApacheServer, TheAccessLogReadsInTheOrderTheRequestsCameThoughALineIsWrittenLate)
{
    ApacheServer server;
    ApacheOptions options;
    options.accessLog = true;
    // The preloaded library delays the line for first.txt by 300 ms, long enough for that of
    // second.txt to be written before it.
    options.environment = { QStringLiteral("LD_PRELOAD=") + QStringLiteral(OV_LOG_LINE_HOLD),
                            QStringLiteral("OV_HOLD_LOG_LINE=/sdcard/first.txt"), QStringLiteral("OV_HOLD_LOG_MS=300") };
    ASSERT_TRUE(server.start(options));
    for (const char *name : { "first.txt", "second.txt" }) {
        QFile file(QDir(server.davFolder()).filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // Each on a connection of its own, read to the end of its answer while
    // the connection stays open.
    std::vector<std::unique_ptr<QTcpSocket>> connections;
    const auto answered = [&](const char *name) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, server.port());
        if (!socket->waitForConnected(TestSupport::kProgramWaitMs))
            return false;
        socket->write(QByteArray("GET /sdcard/") + name + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray reply;
        // The file holds the single byte x, so a complete answer ends with the blank line after
        // the headers and then x.
        while (!reply.endsWith("\r\n\r\nx") && socket->waitForReadyRead(TestSupport::kProgramWaitMs))
            reply += socket->readAll();
        // Moving the socket into the vector keeps its connection open until the case ends, so the
        // second request can't reuse or follow the close of the first.
        connections.push_back(std::move(socket));
        return reply.startsWith("HTTP/1.1 200") && reply.endsWith("\r\n\r\nx");
    };
    // The second request is sent only once the first is answered, which fixes the order the log
    // must show.
    ASSERT_TRUE(answered("first.txt"));
    ASSERT_TRUE(answered("second.txt"));
    QStringList gets;
    // The held line may still be missing at first, so the log is read again until both are there.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        gets = server.accessLog().split(u'\n', Qt::SkipEmptyParts).filter(QStringLiteral("GET "));
        return gets.size() == 2;
    }));
    EXPECT_EQ(gets.join(u'|').toStdString(), "GET /sdcard/first.txt 200 -|GET /sdcard/second.txt 200 -");
}

namespace {

// One of two requests answered in turn whose line httpd writes only once
// the reader waits: a late line of the first (which a later one's line
// then stands before), or of the last (not there when its answer is heard).
struct LateLine
{
    const char *name;
    // The request path whose log line is held, handed to the server's environment as
    // OV_HOLD_LOG_LINE.
    const char *held;
};

// GoogleTest finds this by argument lookup, so it must stay in LateLine's namespace; it prints the
// name in place of raw bytes.
void PrintTo(const LateLine &late, std::ostream *out)
{
    *out << late.name;
}

const LateLine kLateLines[] = { { "first", "/sdcard/first.txt" }, { "last", "/sdcard/second.txt" } };

class AccessLogRead : public ::testing::TestWithParam<LateLine>
{
};

} // namespace

// A read of the log once both answers are heard holds both lines, in the
// order the requests came, though one is written only while the reader
// waits: a reader that takes the log as it stands reads one line.
TEST_P(AccessLogRead, HoldsTheLineOfEveryRequestAnsweredThoughItIsWrittenLate)
{
    // Declared before the server, so the release file still exists while the server stops.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString release = folder.filePath(QStringLiteral("release"));
    ApacheServer server;
    ApacheOptions options;
    options.accessLog = true;
    // Here the line is held until the release file appears, not for a set time, so the case
    // decides the moment it is written.
    options.environment = { QStringLiteral("LD_PRELOAD=") + QStringLiteral(OV_LOG_LINE_HOLD),
                            QStringLiteral("OV_HOLD_LOG_LINE=") + QLatin1String(GetParam().held),
                            QStringLiteral("OV_HOLD_LOG_UNTIL=") + release };
    ASSERT_TRUE(server.start(options));
    for (const char *name : { "first.txt", "second.txt" }) {
        QFile file(QDir(server.davFolder()).filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    std::vector<std::unique_ptr<QTcpSocket>> connections;
    const auto answered = [&](const char *name) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, server.port());
        if (!socket->waitForConnected(TestSupport::kProgramWaitMs))
            return false;
        socket->write(QByteArray("GET /sdcard/") + name + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray reply;
        while (!reply.endsWith("\r\n\r\nx") && socket->waitForReadyRead(TestSupport::kProgramWaitMs))
            reply += socket->readAll();
        connections.push_back(std::move(socket));
        return reply.startsWith("HTTP/1.1 200") && reply.endsWith("\r\n\r\nx");
    };
    ASSERT_TRUE(answered("first.txt"));
    ASSERT_TRUE(answered("second.txt"));
    // The held line goes once the reader runs the event loop, waiting.
    QTimer::singleShot(0, [&] { QFile(release).open(QIODevice::WriteOnly); });
    // One read with no retry around it: accessLog() itself has to wait. If it returned without
    // running the event loop, the timer would not have fired and the held line would be absent.
    const QStringList gets
        = server.accessLog().split(u'\n', Qt::SkipEmptyParts).filter(QStringLiteral("GET "));
    EXPECT_EQ(gets.join(u'|').toStdString(), "GET /sdcard/first.txt 200 -|GET /sdcard/second.txt 200 -");
    // Creates the file even if the timer never ran, so no worker is left holding its line when the
    // server is stopped. The check above is an EXPECT, so a mismatch still reaches this.
    QFile(release).open(QIODevice::WriteOnly);
}

// The name field becomes the suffix of each case, so the names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(LateLines, AccessLogRead, ::testing::ValuesIn(kLateLines),
                         TestSupport::NamedBy<&LateLine::name>());
