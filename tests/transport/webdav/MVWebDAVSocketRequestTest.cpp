// The bytes each of the seven requests puts on the wire.
#include "webdav/WebDAVTestDoubles.h"

#include <QCoreApplication>
#include <functional>

namespace {

// One row of the table: the call to make and the parts of the head that differ between requests.
// expectedHead() adds the fields they share.
struct RequestCase
{
    const char *name;
    std::function<void(MVWebDAVSocket &, MVWebDAVListener *)> start;
    QString requestLine;
    QStringList ownFields; // before Host
    // Written to the head even when it is 0, as for GET or DELETE.
    qint64 contentLength;
};

class WebDAVRequest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The version ends up in the User-Agent field, where expectedHead() spells it out again;
        // the two must change together.
        QCoreApplication::setApplicationVersion(QStringLiteral("6.0.0b2"));
        peer.answer = false;
        device.address = peer.address();
        // Goes behind "Basic " unchanged, as expectedHead() shows.
        device.authCache = QStringLiteral("dXNlcjpwdw==");
    }

    // The request head as the peer received it, and the socket that sent it.
    QByteArray send(const std::function<void(MVWebDAVSocket &, MVWebDAVListener *)> &start,
                    const QString &prefix = QStringLiteral("shows/Demo Show/"))
    {
        // Every call uses a new socket on the same peer, so mSent counts the requests of the test
        // so far: the second call waits for two requests and reads the head at index 1. A request
        // sent past this helper would shift that count.
        auto *socket = new MVWebDAVSocket(&device, prefix);
        start(*socket, &listener);
        EXPECT_TRUE(peer.waitForRequest(++mSent));
        return peer.requestHead(mSent - 1);
    }

    // The result is compared as one string, so the order of the fields matters as much as their
    // values. A request's own fields stand between the request line and Host, and an empty line
    // closes the head.
    QByteArray expectedHead(const RequestCase &c) const
    {
        QStringList lines { c.requestLine };
        lines << c.ownFields;
        lines << QStringLiteral("Host: 127.0.0.1") << QStringLiteral("User-Agent: Morvantis Vavazi/6.0.0b2")
              << QStringLiteral("Content-Type: text/plain")
              << QStringLiteral("Content-Length: %1").arg(c.contentLength) << QStringLiteral("Accept: */*")
              << QStringLiteral("Authorization: Basic dXNlcjpwdw==");
        return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n")).toUtf8();
    }

    RawPeer peer;
    FakeMorvantis device;
    RecordingListener listener;
    int mSent = 0;
};

// Prefix and path are escaped piece by piece, with the slashes kept: in the delete row the space
// becomes %20 and the plus sign %2B, while the apostrophe stays. The copy row's last argument adds
// "Overwrite: F"; the move row sends no such field.
TEST_F(WebDAVRequest, EachRequestWritesItsMethodPathAndFieldsInOrder)
{
    // The destination is a full URL with the peer's port, whereas the Host field is expected
    // without it. The prefix is escaped here as well, and each row appends its own file name.
    const QString destination
        = QStringLiteral("Destination: http://%1/sdcard/shows/Demo%20Show/").arg(peer.address());
    const QList<RequestCase> cases = {
        { "listing",
          [](auto &s, auto *l) { s.GetDirectoryListingFromPath(QStringLiteral("timers/"), l, 1); },
          QStringLiteral("PROPFIND /sdcard/shows/Demo%20Show/timers/ HTTP/1.1"),
          { QStringLiteral("Depth: 1") },
          179 },
        { "get",
          [](auto &s, auto *l) { s.GetDataForObjectAtPath(QStringLiteral("timers/5.timer"), {}, l, 1); },
          QStringLiteral("GET /sdcard/shows/Demo%20Show/timers/5.timer HTTP/1.1"),
          {},
          0 },
        { "ranged get",
          [](auto &s, auto *l) {
              // A range is given as offset and length but sent as first and last byte: 100 and 50
              // give 100 to 100 + 50 - 1 = 149.
              s.GetDataForObjectAtPath(QStringLiteral("a.cue"), {}, l, 1,
                                       MVWebDAVSocket::ByteRange { 100, 50 });
          },
          QStringLiteral("GET /sdcard/shows/Demo%20Show/a.cue HTTP/1.1"),
          { QStringLiteral("Range: bytes=100-149") },
          0 },
        { "put of multi-byte text counts bytes",
          [](auto &s, auto *l) {
              // In UTF-8 é takes two bytes and € three, so two characters make a Content-Length of
              // 5.
              s.PutDataAtPath(QStringLiteral("a.txt"), QStringLiteral("é€").toUtf8(), l, 1);
          },
          QStringLiteral("PUT /sdcard/shows/Demo%20Show/a.txt HTTP/1.1"),
          {},
          5 },
        { "ranged put",
          [](auto &s, auto *l) {
              // The body holds only the 50 bytes of the range, and the total size of the file is
              // sent as "*".
              s.PutDataAtPath(QStringLiteral("a.cue"), QByteArray(50, 'x'), l, 1,
                              MVWebDAVSocket::ByteRange { 100, 50 });
          },
          QStringLiteral("PUT /sdcard/shows/Demo%20Show/a.cue HTTP/1.1"),
          { QStringLiteral("Content-Range: bytes 100-149/*") },
          50 },
        { "delete",
          [](auto &s, auto *l) { s.DeleteFileAtPath(QStringLiteral("a b/c'd+e.cue"), l, 1); },
          QStringLiteral("DELETE /sdcard/shows/Demo%20Show/a%20b/c'd%2Be.cue HTTP/1.1"),
          {},
          0 },
        { "mkcol",
          [](auto &s, auto *l) { s.CreateDirectory(QStringLiteral("new/"), l, 1); },
          QStringLiteral("MKCOL /sdcard/shows/Demo%20Show/new/ HTTP/1.1"),
          {},
          0 },
        { "move",
          [](auto &s, auto *l) { s.MoveFile(QStringLiteral("a.cue"), QStringLiteral("b c.cue"), l, 1); },
          QStringLiteral("MOVE /sdcard/shows/Demo%20Show/a.cue HTTP/1.1"),
          { destination + QStringLiteral("b%20c.cue") },
          0 },
        { "copy that keeps an existing destination",
          [](auto &s, auto *l) { s.CopyFile(QStringLiteral("a.cue"), QStringLiteral("b.cue"), l, 1, true); },
          QStringLiteral("COPY /sdcard/shows/Demo%20Show/a.cue HTTP/1.1"),
          { destination + QStringLiteral("b.cue"), QStringLiteral("Overwrite: F") },
          0 },
    };
    for (const RequestCase &c : cases)
        EXPECT_EQ(send(c.start).toStdString(), expectedHead(c).toStdString()) << c.name;
}

TEST_F(WebDAVRequest, ThePrefixAndThePathJoinWithOneSlash)
{
    // The rows cover a slash on both sides, on neither and on one, then an empty path, which keeps
    // the prefix's own slash, and an empty prefix, which leaves no double slash after /sdcard.
    const struct
    {
        const char *prefix;
        const char *path;
        const char *requestLine;
    } cases[] = {
        { "shows/Demo/", "/show.cfg", "GET /sdcard/shows/Demo/show.cfg HTTP/1.1" },
        { "shows/Demo", "show.cfg", "GET /sdcard/shows/Demo/show.cfg HTTP/1.1" },
        { "shows/Demo/", "show.cfg", "GET /sdcard/shows/Demo/show.cfg HTTP/1.1" },
        { "shows/Demo/", "", "GET /sdcard/shows/Demo/ HTTP/1.1" },
        { "", "shows/", "GET /sdcard/shows/ HTTP/1.1" },
        { "", "/shows/", "GET /sdcard/shows/ HTTP/1.1" },
    };
    for (const auto &c : cases) {
        const QByteArray head = send(
            [&](auto &s, auto *l) { s.GetDataForObjectAtPath(QString::fromLatin1(c.path), {}, l, 1); },
            QString::fromLatin1(c.prefix));
        // Only the request line, up to the first line break, is compared; the table of requests
        // above covers the other fields.
        EXPECT_EQ(head.left(head.indexOf("\r\n")).toStdString(), c.requestLine) << c.prefix << " + " << c.path;
    }
}

TEST_F(WebDAVRequest, ListingBodyIsTheFixedQuery)
{
    send([](auto &s, auto *l) { s.GetDirectoryListingFromPath(QString(), l, 1); });
    // What follows the head in the raw request is the body. Its 179 bytes are the Content-Length
    // expected in the listing row above.
    const QByteArray body = peer.requests.at(0).mid(peer.requestHead().size());
    EXPECT_EQ(body.size(), 179);
    EXPECT_TRUE(
        body.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<D:propfind xmlns:D=\"DAV:\">\n"));
    // The lines of the query end in a bare line feed; a carriage return would also change the
    // fixed length.
    EXPECT_FALSE(body.contains('\r'));
}

TEST_F(WebDAVRequest, CallerPathsAreKeptAsGiven)
{
    auto *socket = new MVWebDAVSocket(&device, QStringLiteral("p/"));
    socket->MoveFile(QStringLiteral("a b.cue"), QStringLiteral("c d.cue"), &listener, 1);
    // The stored paths have neither the prefix "p/" nor any escapes; both belong only to what is
    // sent.
    EXPECT_EQ(socket->request().sourcePath, QStringLiteral("a b.cue"));
    EXPECT_EQ(socket->request().destinationPath, QStringLiteral("c d.cue"));
    EXPECT_TRUE(peer.waitForRequest());
}

TEST_F(WebDAVRequest, CredentialsFallBackToTheUserNameAndAreDroppedWhenCleared)
{
    device.authCache.clear();
    auto *socket = new MVWebDAVSocket(&device, QString());
    // Making the socket is enough to fill an empty cache on the device: the user name, a colon and
    // no password, in Base64. The request below carries this value.
    EXPECT_EQ(device.authCache, QString::fromLatin1(QByteArray("admin:").toBase64()));
    socket->DeleteFileAtPath(QStringLiteral("a"), &listener, 1);
    ASSERT_TRUE(peer.waitForRequest(1));
    EXPECT_TRUE(peer.requestHead(0).contains("\r\nAuthorization: Basic YWRtaW46\r\n"));

    socket = new MVWebDAVSocket(&device, QString());
    socket->DeleteFileAtPath(QStringLiteral("a"), &listener, 1);
    // No events are handled between the request and this line, so the head is not yet written. It
    // takes the credentials at the time of writing, and with an empty cache the whole field is
    // left out.
    device.authCache.clear(); // before the connection is up
    ASSERT_TRUE(peer.waitForRequest(2));
    EXPECT_FALSE(peer.requestHead(1).contains("Authorization"));
}

} // namespace

TEST_F(WebDAVRequest, AddressThatCarriesAPathOrHeaderIsRefused)
{
    // The peer's real port goes into each address, so that a connection made in spite of the bad
    // part could reach the peer and be counted at the end.
    const QString port = peer.address().section(QLatin1Char(':'), 1);
    for (const QString &address : { QStringLiteral("127.0.0.1:%1/evil").arg(port),
                                    QStringLiteral("127.0.0.1\r\nX-Injected: 1:%1").arg(port),
                                    QStringLiteral("127.0.0.1 :%1").arg(port) }) {
        device.address = address;
        // Without this, the wait below would be met by the error of the address before.
        listener.calls.clear();
        auto *socket = new MVWebDAVSocket(&device, QStringLiteral("shows/"));
        socket->GetDirectoryListingFromPath(QStringLiteral("cues/"), &listener, QStringLiteral("u"));
        // Has to stop the test on failure, since first() must not be called on an empty list.
        ASSERT_TRUE(TestSupport::waitFor([&] { return !listener.calls.isEmpty(); })) << address.toStdString();
        EXPECT_TRUE(listener.calls.first().startsWith(QStringLiteral("ERROR")))
            << listener.calls.first().toStdString();
    }
    EXPECT_TRUE(peer.connections.isEmpty());
}
