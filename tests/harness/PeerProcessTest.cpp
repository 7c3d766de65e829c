#include "PeerProcess.h"
#include "ApacheServer.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// Collects the failures a statement reports instead of failing this test.
QStringList failuresOf(const std::function<void()> &statement)
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        statement();
    }
    QStringList messages;
    for (int i = 0; i < results.size(); ++i)
        messages << QString::fromStdString(results.GetTestPartResult(i).message());
    return messages;
}

QNetworkReply *send(QNetworkAccessManager &manager, const QByteArray &verb, const QUrl &url,
                    const QByteArray &body = {}, const QByteArray &authorization = {})
{
    QNetworkRequest request(url);
    if (!authorization.isEmpty())
        request.setRawHeader("Authorization", authorization);
    if (verb == "PROPFIND")
        request.setRawHeader("Depth", "1");
    return manager.sendCustomRequest(request, verb, body);
}

int statusOf(QNetworkReply *reply)
{
    TestSupport::waitFor([&] { return reply->isFinished(); }, 10000);
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace

TEST(PeerProcess, PeerThatDiesFailsTheTestWithItsStderr)
{
    PeerProcess peer(QStringLiteral("broken peer"));
    peer.setProgram(QStringLiteral("sh"),
                    { QStringLiteral("-c"), QStringLiteral("echo cannot bind >&2; exit 3") });
    bool started = true;
    const QStringList failures = failuresOf([&] { started = peer.start(TestSupport::freePort(), 3000); });
    EXPECT_FALSE(started);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().contains(QStringLiteral("cannot bind"))) << failures.first().toStdString();
    EXPECT_TRUE(failures.first().contains(QStringLiteral("code 3"))) << failures.first().toStdString();
}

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
    qint64 pid = 0;
    {
        PeerProcess peer(QStringLiteral("python http.server"));
        peer.setProgram(TestSupport::systemPython(),
                        { QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("--bind"),
                          QStringLiteral("127.0.0.1"), QString::number(port) });
        ASSERT_TRUE(peer.start(port));
        EXPECT_TRUE(TestSupport::portAnswers(port));
        pid = peer.pid();
    }
    EXPECT_GT(pid, 0);
    EXPECT_FALSE(TestSupport::portAnswers(port));
}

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
    const QUrl file = server.davUrl().resolved(QUrl(QStringLiteral("show.cfg")));

    EXPECT_EQ(statusOf(send(manager, "PROPFIND", server.davUrl())), 401);
    EXPECT_EQ(statusOf(send(manager, "PROPFIND", server.davUrl(), {}, bad)), 401);
    EXPECT_EQ(statusOf(send(manager, "PUT", file, "model = 1;\n", good)), 201);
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
    page.close();

    const quint16 peerPort = TestSupport::freePort();
    PeerProcess peer(QStringLiteral("python http.server"));
    peer.setWorkingDirectory(served.path());
    peer.setProgram(TestSupport::systemPython(),
                    { QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("--bind"),
                      QStringLiteral("127.0.0.1"), QString::number(peerPort) });
    ASSERT_TRUE(peer.start(peerPort));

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
