// How a reply becomes one listener call, whatever the fragments it arrives in,
// and how lost, short, hung and malformed replies end.
#include "RecordingHooks.h"
#include "webdav/WebDAVTestDoubles.h"
#include "transport/webdav/MVWebDAVRecord.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace {

using Start = std::function<void(MVWebDAVSocket &, MVWebDAVListener *)>;

// The path carries both escapes a decoder treats differently: '+' and "%41". An error for this
// request names "a bA.cue", so both are decoded before the listener sees them. A successful get
// reports its data without the path. The 7 is the user data that comes back as "[7]" in a recorded
// call.
const Start kGet = [](auto &s, auto *l) {
    s.GetDataForObjectAtPath(QStringLiteral("a+b%41.cue"), {}, l, 7);
};
// Holds a literal space, which the acknowledgement must give back unchanged as "a b.cue"; the
// single byte "x" is the body to store.
const Start kPut = [](auto &s, auto *l) {
    s.PutDataAtPath(QStringLiteral("a b.cue"), "x", l, 7);
};
// The '+' comes back as a space in both outcomes: "ACK 2 a b.cue" and "ERROR 404 a b.cue".
const Start kDelete = [](auto &s, auto *l) {
    s.DeleteFileAtPath(QStringLiteral("a+b.cue"), l, 7);
};
const Start kMkcol = [](auto &s, auto *l) {
    s.CreateDirectory(QStringLiteral("new/"), l, 7);
};
// Both paths hold a '+', so a recorded call shows which of the two was decoded: success gives "x
// y.cue,z+w.cue", with the target as it was passed, while an error gives "x y.cue,z w.cue".
const Start kMove = [](auto &s, auto *l) {
    s.MoveFile(QStringLiteral("x+y.cue"), QStringLiteral("z+w.cue"), l, 7);
};
// The same paths as the move, so the two differ in the kind they acknowledge, 5 here and 3 there.
const Start kCopy = [](auto &s, auto *l) {
    s.CopyFile(QStringLiteral("x+y.cue"), QStringLiteral("z+w.cue"), l, 7);
};

// Each field in fields must bring its own CRLF, because the one added after them is the blank line
// that ends the head. With no fields, "204 No Content" gives "HTTP/1.1 204 No Content\r\n\r\n". No
// length is added, so a case that needs one states it.
QByteArray reply(const QByteArray &status, const QByteArray &fields, const QByteArray &body = {})
{
    return "HTTP/1.1 " + status + "\r\n" + fields + "\r\n" + body;
}

// The outer reply is a 207, which by itself reads as success; the failure stands only in the
// member's status. A delete answered with this must report 423, not 207.
const QByteArray kMultiStatus423 = "<?xml version=\"1.0\"?><D:multistatus xmlns:D=\"DAV:\"><D:response>"
                                   "<D:href>/sdcard/a/b</D:href><D:status>HTTP/1.1 423 Locked</D:status>"
                                   "</D:response></D:multistatus>";
// The counterpart whose one member succeeded: a 207 with this body must end in the ordinary
// acknowledgement.
const QByteArray kMultiStatusOk = "<?xml version=\"1.0\"?><D:multistatus xmlns:D=\"DAV:\"><D:response>"
                                  "<D:href>/sdcard/a/b</D:href><D:status>HTTP/1.1 204 No Content</D:status>"
                                  "</D:response></D:multistatus>";

// One reply and everything the listener may hear of it. The calls are compared as a whole list, so
// a missing call, an extra one or a wrong order fails, and an empty list demands silence.
struct ReplyCase
{
    const char *name;
    Start start;
    QByteArray bytes;
    QStringList calls;
};

class WebDAVResponse : public ::testing::Test
{
protected:
    // The peer accepts the request but stays silent, so the bytes a test feeds are the only reply.
    // converse() turns the answering on for the tests that need a real one.
    void SetUp() override
    {
        peer.answer = false;
        device.address = peer.address();
    }

    // Starts a request and hands it the reply in the given fragments; the calls it made.
    QStringList feed(const Start &start, const QList<QByteArray> &fragments)
    {
        // Lives on the stack of this call, so the socket has to be finished with it before the
        // return; both ways of getting rid of the socket below run while it still exists.
        RecordingListener listener;
        // The socket may be released or deleted while it handles a fragment. The guarded pointer
        // turns null in the second case, which is why both states are checked again before each
        // fragment. Fragments left over after the answer are not delivered.
        QPointer<FeedableSocket> socket = new FeedableSocket(&device, QString());
        start(*socket, &listener);
        for (const QByteArray &fragment : fragments)
            if (socket && !socket->released())
                socket->ReceiveBytes(fragment);
        // A reply that settles nothing, such as "100 Continue", leaves the socket waiting, and
        // nobody else would delete it here.
        if (socket && !socket->released())
            delete socket.data();
        // A released socket is deleted later, and only then lets go of its
        // connection: thousands of feeds would pass a normal user's 1,024 files.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return listener.calls;
    }

    // The calls a peer's real reply leads to, the connection's end included.
    QStringList converse(const Start &start, const QByteArray &bytes, bool close = true,
                         int noAnswerMs = 10000)
    {
        // Unlike feed(), this goes through the peer's connection, so the socket also sees the
        // close, or with close set to false a connection that stays open and silent.
        peer.answer = true;
        peer.reply = bytes;
        peer.closeAfterReply = close;
        RecordingListener listener;
        QPointer<MVWebDAVSocket> socket = new MVWebDAVSocket(&device, QString());
        // Has to come before the request starts, so that the wait for this reply already runs with
        // the given time.
        socket->setNoAnswerTimeout(noAnswerMs);
        start(*socket, &listener);
        // EXPECT and not ASSERT: a gtest ASSERT returns without a value, which does not compile in
        // a function that returns a list. After a timeout the calls made so far are still
        // returned, and the comparison in the test fails as well.
        EXPECT_TRUE(TestSupport::waitFor([&] { return !socket || socket->released(); }));
        return listener.calls;
    }

    RawPeer peer;
    FakeMorvantis device;
};

TEST_F(WebDAVResponse, ReplyGivesTheSameCallWhereverItIsSplit)
{
    // Some values are chosen for what a careless parser makes of them. Chunk size "1a" is
    // hexadecimal, 26 letters. "10000000000000005" in hexadecimal and 18446744073709551621 in
    // decimal are both 2^64 + 5: cut to 64 bits they become 5, a believable length. "40000001" in
    // hexadecimal and 1073741825 are both 2^30 + 1. Each must end in error 112 rather than in data
    // or in a wait for more bytes.
    const QList<ReplyCase> cases = {
        { "get with length", kGet, reply("200 OK", "Content-Length: 5\r\n", "hello"), { "DATA hello [7]" } },
        { "chunked get",
          kGet,
          reply("200 OK", "Transfer-Encoding: chunked\r\n", "5\r\nhello\r\n0\r\n\r\n"),
          { "DATA hello [7]" } },
        { "chunk extension",
          kGet,
          reply("200 OK", "transfer-encoding: Chunked\r\n",
                "1a;name=x\r\nabcdefghijklmnopqrstuvwxyz\r\n3\r\n123\r\n0\r\n\r\n"),
          { "DATA abcdefghijklmnopqrstuvwxyz123 [7]" } },
        { "empty chunked body",
          kGet,
          reply("200 OK", "Transfer-Encoding: chunked\r\n", "0\r\n\r\n"),
          { "DATA  [7]" } },
        { "no content acknowledges a store", kPut, reply("204 No Content", ""), { "ACK 4 a b.cue [7]" } },
        { "created folder", kMkcol, reply("201 Created", "Content-Length: 0\r\n"), { "ACK 1 new/ [7]" } },
        { "moved: only the source is decoded",
          kMove,
          reply("201 Created", "Content-Length: 3\r\n", "abc"),
          { "ACK 3 x y.cue,z+w.cue [7]" } },
        { "copied", kCopy, reply("204 No Content", ""), { "ACK 5 x y.cue,z+w.cue [7]" } },
        { "deleted", kDelete, reply("204 No Content", ""), { "ACK 2 a b.cue [7]" } },
        { "missing file",
          kDelete,
          reply("404 Not Found", "Content-Length: 9\r\n", "not found"),
          { "ERROR 404 a b.cue [7]" } },
        { "conflict of a move decodes both paths",
          kMove,
          reply("409 Conflict", ""),
          { "ERROR 409 x y.cue,z w.cue [7]" } },
        { "redirect is an error",
          kGet,
          reply("301 Moved", "Location: /x\r\n"),
          { "ERROR 301 a bA.cue [7]" } },
        { "server error", kGet, reply("503 Busy", "Content-Length: 0\r\n"), { "ERROR 503 a bA.cue [7]" } },
        { "failing member of a multi-status delete",
          kDelete,
          reply("207 Multi-Status", "Content-Length: " + QByteArray::number(kMultiStatus423.size()) + "\r\n",
                kMultiStatus423),
          { "ERROR 423 a b.cue [7]" } },
        { "multi-status copy whose members succeeded",
          kCopy,
          reply("207 Multi-Status", "Content-Length: " + QByteArray::number(kMultiStatusOk.size()) + "\r\n",
                kMultiStatusOk),
          { "ACK 5 x y.cue,z+w.cue [7]" } },
        { "informational status is only logged", kGet, reply("100 Continue", ""), {} },
        { "negative chunk size",
          kGet,
          reply("200 OK", "Transfer-Encoding: chunked\r\n", "-5\r\nhello\r\n"),
          { "ERROR 112 a bA.cue [7]" } },
        { "overflowing chunk size",
          kGet,
          reply("200 OK", "Transfer-Encoding: chunked\r\n", "10000000000000005\r\nhello\r\n"),
          { "ERROR 112 a bA.cue [7]" } },
        { "chunk over the body bound",
          kGet,
          reply("200 OK", "Transfer-Encoding: chunked\r\n", "40000001\r\nab"),
          { "ERROR 112 a bA.cue [7]" } },
        { "negative length",
          kGet,
          reply("200 OK", "Content-Length: -1\r\n", "x"),
          { "ERROR 112 a bA.cue [7]" } },
        { "overflowing length",
          kGet,
          reply("200 OK", "Content-Length: 18446744073709551621\r\n", "x"),
          { "ERROR 112 a bA.cue [7]" } },
        { "length over the body bound",
          kGet,
          reply("200 OK", "Content-Length: 1073741825\r\n", "x"),
          { "ERROR 112 a bA.cue [7]" } },
    };
    for (const ReplyCase &c : cases) {
        const QByteArray &bytes = c.bytes;
        EXPECT_EQ(feed(c.start, { bytes }), c.calls) << c.name << " whole";
        // Starts at 1 and stops before the size, so neither half is empty. The 27 bytes of a bare
        // "204 No Content" reply give 26 splits, among them those inside the status code and
        // between CR and LF.
        for (qsizetype split = 1; split < bytes.size(); ++split)
            EXPECT_EQ(feed(c.start, { bytes.left(split), bytes.mid(split) }), c.calls)
                << c.name << " split " << split;
        // Single bytes add what two fragments cannot show: state that must survive many calls in a
        // row, such as a chunk size gathered digit by digit.
        QList<QByteArray> single;
        for (char byte : bytes)
            single << QByteArray(1, byte);
        EXPECT_EQ(feed(c.start, single), c.calls) << c.name << " byte by byte";
    }
}

// Needs converse(), since feed() hands over bytes but never the end of the connection.
TEST_F(WebDAVResponse, HowTheConnectionEndsDecidesUnfinishedReplies)
{
    // The close means different things depending on what the head promised. Without a length it is
    // the regular end of the body, so "abc" is delivered. With a length of 10 and 3 bytes
    // received, or with no final chunk, it is error 102, and the partial body is not delivered as
    // data.
    const QList<ReplyCase> cases = {
        { "body without length ends with the close", kGet, reply("200 OK", "", "abc"), { "DATA abc [7]" } },
        { "short body is a lost connection",
          kGet,
          reply("200 OK", "Content-Length: 10\r\n", "abc"),
          { "ERROR 102 a bA.cue [7]" } },
        { "unfinished chunked body is a lost connection",
          kGet,
          reply("200 OK", "Transfer-Encoding: chunked\r\n", "5\r\nhel"),
          { "ERROR 102 a bA.cue [7]" } },
        { "head cut short", kGet, "HTTP/1.1 200 OK\r\nContent-Len", { "ERROR 102 a bA.cue [7]" } },
        { "move without answer reports both paths", kMove, "", { "ERROR 102 x y.cue,z w.cue [7]" } },
    };
    for (const ReplyCase &c : cases)
        EXPECT_EQ(converse(c.start, c.bytes), c.calls) << c.name;
}

// The connection stays open here, so only the no-answer time of 50 ms can end the request. Its
// code, 110, differs from the 102 of a connection that closed too early.
TEST_F(WebDAVResponse, HungServerEndsWithTheNoAnswerCode)
{
    // The peer answers with zero bytes. An error of a copy names both paths decoded, like that of
    // a move.
    EXPECT_EQ(converse(kCopy, "", false, 50), QStringList { "ERROR 110 x y.cue,z w.cue [7]" });
    // A reply that stops half-way is just as hung.
    EXPECT_EQ(converse(kGet, reply("200 OK", "Content-Length: 10\r\n", "abc"), false, 50),
              QStringList { "ERROR 110 a bA.cue [7]" });
}

TEST_F(WebDAVResponse, RefusedConnectionReportsTheSocketError)
{
    // Replaces the address from SetUp() before the socket is made; the port is one on which
    // nothing listens, so the connection is refused at once instead of timing out.
    device.address = QStringLiteral("127.0.0.1:%1").arg(TestSupport::freePort());
    RecordingListener listener;
    QPointer<MVWebDAVSocket> socket = new MVWebDAVSocket(&device, QString());
    kDelete(*socket, &listener);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !listener.calls.isEmpty(); }));
    // The code is Qt's own enum value, and ConnectionRefusedError is 0. The expected call is
    // therefore "ERROR 0 a b.cue [7]": a code of 0 does not mean success here.
    EXPECT_EQ(
        listener.calls,
        QStringList { QStringLiteral("ERROR %1 a b.cue [7]").arg(QAbstractSocket::ConnectionRefusedError) });
    // The failed request gives its socket back to the device exactly once; a second release would
    // show as a second entry.
    EXPECT_EQ(device.releasedSockets.size(), 1);
}

TEST_F(WebDAVResponse, AuthenticationFailuresAreCountedUntilASuccess)
{
    // Set by hand so that the 401 replies have something to take away; otherwise the check for
    // false below could pass without any effect of theirs.
    device.unlocked = true;
    // Each feed() makes a new socket, so the count of 2 can only come from state kept in the
    // device. The calls are ignored here, as the move below checks what the listener hears.
    feed(kGet, { reply("401 Unauthorized", "") });
    feed(kGet, { reply("401 Unauthorized", "") });
    EXPECT_EQ(device.failCount, 2);
    EXPECT_FALSE(device.unlocked);
    EXPECT_EQ(feed(kMove, { reply("401 Unauthorized", "") }),
              QStringList { "ERROR 401 x y.cue,z w.cue [7]" });
    // An empty body is enough for a success: it clears the whole count, not just one failure, and
    // unlocks the device again.
    feed(kGet, { reply("200 OK", "Content-Length: 0\r\n") });
    EXPECT_EQ(device.failCount, 0);
    EXPECT_TRUE(device.unlocked);
}

class TimerRecord : public MVWebDAVRecord
{
public:
    // Keeps the bytes as they came, which lets the test see that the body reached the record
    // itself.
    void setStringValue(const QByteArray &bytes) override { filledWith = bytes; }
    QByteArray filledWith;
};

TEST_F(WebDAVResponse, GetFillsTheObjectItWasGiven)
{
    const QByteArray ok = reply("200 OK", "Content-Length: 4\r\n", "body");
    auto record = std::make_shared<TimerRecord>();
    // Wrapped as MVWebDAVRecordPtr on purpose. A QVariant made from a pointer to TimerRecord would
    // hold another type, and looking it up as MVWebDAVRecordPtr would not find the record.
    const QVariant object = QVariant::fromValue(MVWebDAVRecordPtr(record));
    RecordingHooks hooks;
    hooks.recordAssertions();

    const auto getInto = [&](const QVariant &into) {
        RecordingListener listener;
        QPointer<FeedableSocket> socket = new FeedableSocket(&device, QString());
        socket->GetDataForObjectAtPath(QStringLiteral("5.timer"), into, &listener, 1);
        // The whole reply comes in one piece, so the answer is in before this returns and no event
        // loop is needed.
        socket->ReceiveBytes(ok);
        // value(0) gives an invalid QVariant when no object was delivered, so a missing call fails
        // the comparison instead of reading past the end.
        return listener.objects.value(0);
    };
    const QVariant filled = getInto(object);
    EXPECT_EQ(record->filledWith, QByteArray("body"));
    // The very same record comes back, filled in place, not a copy of it.
    EXPECT_EQ(filled.value<MVWebDAVRecordPtr>(), record);
    // A text has no record to fill: the old value is dropped and the body takes its place.
    EXPECT_EQ(getInto(QStringLiteral("old text")).toByteArray(), QByteArray("body"));
    // Checked before the last case, so that the single assertion expected below can only come from
    // the number.
    EXPECT_TRUE(hooks.assertions.isEmpty());
    // A type that cannot take a body is handed back untouched, 42, together with one assertion.
    EXPECT_EQ(getInto(QVariant(42)).toInt(), 42);
    EXPECT_EQ(hooks.assertions, QStringList { "Unknown object type in HandleGetData" });
}

TEST_F(WebDAVResponse, ListenerThatWentAwayHearsNothing)
{
    // On the heap, so that it can go away between the request and its reply.
    auto *listener = new RecordingListener;
    QPointer<FeedableSocket> socket = new FeedableSocket(&device, QString());
    kPut(*socket, listener);
    delete listener;
    socket->ReceiveBytes(reply("204 No Content", ""));
    // Without a listener the request must still come to its end, or the socket would stay behind.
    // Deleted and released both count as ended.
    EXPECT_TRUE(!socket || socket->released());
}

TEST_F(WebDAVResponse, WaitingPutReturnsOnceWrittenAndMayHaveBeenAnswered)
{
    peer.answer = true;
    peer.reply = reply("201 Created", "Content-Length: 0\r\n");
    RecordingListener listener;
    QPointer<MVWebDAVSocket> socket = new MVWebDAVSocket(&device, QString());
    // 262,144 bytes, so that the check of bytesToWrite() below says something about a body of real
    // size and not about a few bytes that leave in one write.
    const QByteArray data(256 * 1024, 'd');
    socket->PutDataAtPath(QStringLiteral("big.wav"), data, &listener, 1, std::nullopt, true);
    ASSERT_TRUE(socket);
    // The waiting put returns with Qt's write buffer empty: the body has been handed to the
    // system, though the reply may still be on its way.
    EXPECT_EQ(socket->bytesToWrite(), 0);
    // The answer may have come during the put or may come now; waiting on the list covers both.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !listener.calls.isEmpty(); }));
    EXPECT_EQ(listener.calls, QStringList { "ACK 4 big.wav [1]" });
    // Head and body add up exactly, so no part of the data was lost or sent twice.
    EXPECT_EQ(peer.requests.value(0).size(), peer.requestHead().size() + data.size());

    // Without a peer the error is in before the call returns.
    device.address = QStringLiteral("127.0.0.1:%1").arg(TestSupport::freePort());
    RecordingListener refused;
    socket = new MVWebDAVSocket(&device, QString());
    socket->PutDataAtPath(QStringLiteral("a"), "x", &refused, 2, std::nullopt, true);
    // No waiting before this check: it holds only if the error was delivered inside the call.
    EXPECT_EQ(refused.calls.size(), 1);
}

} // namespace

namespace {

// nested(2, "t") gives "<x><x>t</x></x>", well-formed at any depth, so only the depth can be the
// reason for a refusal.
QByteArray nested(int depth, const QByteArray &inside = {})
{
    return QByteArray("<x>").repeated(depth) + inside + QByteArray("</x>").repeated(depth);
}

} // namespace

TEST_F(WebDAVResponse, OverlongHeadsChunkLinesAndNestingAreRefused)
{
    // The filler alone is as long as the bound, so with its name and the status line the head is
    // certainly past it.
    const QByteArray longField = "X-Filler: " + QByteArray(MVWebDAVSocket::kMaxHeadBytes, 'f') + "\r\n";
    // The rest of the head takes 50 bytes: 17 for the status line, 12 around the filler, 19 for
    // the length and 2 for the blank line. With 100 bytes less filler the head ends 50 bytes below
    // the bound.
    const QByteArray fittingField = "X-Filler: " + QByteArray(MVWebDAVSocket::kMaxHeadBytes - 100, 'f') + "\r\n";
    const QByteArray longExtension = ";" + QByteArray(MVWebDAVSocket::kMaxChunkLineBytes, 'e');
    // The 423 lies at the bottom of 50,000 levels. A reader without a bound on nesting would find
    // it and report an error, or run out of stack on the way; the acknowledgement expected below
    // shows that neither happens.
    const QByteArray deepStatus = "<?xml version=\"1.0\"?><D:multistatus xmlns:D=\"DAV:\"><D:response>"
        + nested(50000, "<D:status>HTTP/1.1 423 Locked</D:status>") + "</D:response></D:multistatus>";
    // The first case has no blank line, so the refusal must come while the head is still
    // unfinished, not once its end is found. The cases within a bound guard the other side: a
    // limit that is too strict would fail them.
    const QList<ReplyCase> cases = {
        { "head past its bound", kGet, "HTTP/1.1 200 OK\r\n" + longField, { "ERROR 112 a bA.cue [7]" } },
        { "head that ends past its bound",
          kGet,
          reply("200 OK", longField + "Content-Length: 1\r\n", "x"),
          { "ERROR 112 a bA.cue [7]" } },
        { "head within its bound",
          kGet,
          reply("200 OK", fittingField + "Content-Length: 1\r\n", "x"),
          { "DATA x [7]" } },
        { "chunk-size line past its bound",
          kGet,
          reply("200 OK", "Transfer-Encoding: chunked\r\n", "5" + longExtension + "\r\nhello\r\n0\r\n\r\n"),
          { "ERROR 112 a bA.cue [7]" } },
        { "chunk-size line within its bound",
          kGet,
          reply("200 OK", "Transfer-Encoding: chunked\r\n",
                "5" + longExtension.left(200) + "\r\nhello\r\n0\r\n\r\n"),
          { "DATA hello [7]" } },
        // Nesting that deep is no multi-status: nothing names a failing member.
        { "deeply nested multi-status",
          kDelete,
          reply("207 Multi-Status", "Content-Length: " + QByteArray::number(deepStatus.size()) + "\r\n",
                deepStatus),
          { "ACK 2 a b.cue [7]" } },
    };
    for (const ReplyCase &c : cases) {
        EXPECT_EQ(feed(c.start, { c.bytes }), c.calls) << c.name << " whole";
        QList<QByteArray> pieces;
        // Pieces of 1,000 bytes instead of single ones keep the number of calls low for replies
        // this long; mid() shortens the last piece to what is left.
        for (qsizetype at = 0; at < c.bytes.size(); at += 1000)
            pieces << c.bytes.mid(at, 1000);
        EXPECT_EQ(feed(c.start, pieces), c.calls) << c.name << " in pieces";
    }
}

TEST_F(WebDAVResponse, ChunkedBodyReadFromTheConnectionIsWhole)
{
    QByteArray body;
    QByteArray chunks;
    // Sizes on both sides of what one read is likely to bring, 270,013 bytes in total. The letter
    // follows from the size, giving b, i, d, i, j, so neighbouring chunks differ and a shifted
    // border shows in the text.
    for (const int size : { 1, 70000, 3, 200000, 9 }) {
        const QByteArray data(size, char('a' + size % 26));
        body += data;
        // The size line is hexadecimal: 70000 is written as "11170" and 200000 as "30d40".
        chunks += QByteArray::number(size, 16) + "\r\n" + data + "\r\n";
    }
    // A trailer field follows the last chunk; it belongs to neither the body nor the next reply
    // and must not show in the data.
    chunks += "0\r\nX-Trailer: ignored\r\n\r\n";
    EXPECT_EQ(converse(kGet, reply("200 OK", "Transfer-Encoding: chunked\r\n", chunks)),
              QStringList { QStringLiteral("DATA %1 [7]").arg(QString::fromLatin1(body)) });
}

// A socket whose no-answer time the test passes by hand.
class ClockedSocket : public MVWebDAVSocket
{
public:
    using MVWebDAVSocket::MVWebDAVSocket;
    using MVWebDAVSocket::RunOutNoAnswerTime;
};

// A listener that holds the answer in a loop of its own, as a modal message
// does, while the socket's no-answer time passes there.
class ModalListener : public RecordingListener
{
public:
    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override
    {
        // Recorded before the loop starts, so a second answer that arrives during the hold is
        // listed after this one.
        RecordingListener::FILE_ReceiveACK(path, kind, userData);
        Hold();
    }
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override
    {
        RecordingListener::FILE_ReceiveError(code, path, userData);
        Hold();
    }

    // Must be set before the request starts, since Hold() reads it. It turns null when the socket
    // is destroyed, which is how Hold() notices.
    QPointer<ClockedSocket> socket;
    bool socketGoneInside = false;

private:
    void Hold()
    {
        // An answer that comes in while the first is held is still recorded by the caller, but
        // opens no second loop. The outer loop can then end, and the test sees two calls instead
        // of a hang.
        if (mHolding)
            return;
        mHolding = true;
        QEventLoop loop;
        // Ends the loop early if the socket is deleted inside it; the null pointer is then noted
        // below.
        if (socket)
            connect(socket, &QObject::destroyed, &loop, &QEventLoop::quit);
        // On the loop's first turn the no-answer time runs out (the timer fires
        // there, if it still runs); the loop ends on the turn after, once what
        // that left to do is done, or once the socket is gone. No clock: the
        // answer on a busy machine comes whenever it comes.
        QTimer::singleShot(0, &loop, [&] {
            if (socket)
                socket->RunOutNoAnswerTime();
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec();
        socketGoneInside = !socket;
        mHolding = false;
    }

    bool mHolding = false;
};

TEST_F(WebDAVResponse, AnswerHeldInTheListenersOwnLoopIsTheOnlyAnswer)
{
    struct Case
    {
        const char *name;
        Start start;
        QByteArray reply;
        QStringList calls;
    };
    // One success and one refusal, because the two reach the listener through different methods
    // and each must be protected from the time running out.
    const QList<Case> cases = {
        { "stored", kPut, reply("201 Created", "Content-Length: 0\r\n"), { "ACK 4 a b.cue [7]" } },
        { "refused folder", kMkcol, reply("409 Conflict", "Content-Length: 0\r\n"), { "ERROR 409 new/ [7]" } },
    };
    for (const Case &c : cases) {
        peer.answer = true;
        peer.reply = c.reply;
        // The device keeps the connection open, as a web server's keep-alive does.
        peer.closeAfterReply = false;
        ModalListener listener;
        // Not deleted here: the socket releases itself after the answer, and the listener's
        // guarded pointer follows it.
        auto *socket = new ClockedSocket(&device, QString());
        listener.socket = socket;
        // Long enough for any machine's pace: the listener runs the time out itself.
        socket->setNoAnswerTimeout(MVWebDAVSocket::kDefaultNoAnswerTimeoutMs);
        c.start(*socket, &listener);
        ASSERT_TRUE(TestSupport::waitFor([&] { return !listener.socket || listener.socket->released(); }))
            << c.name;
        EXPECT_FALSE(listener.socketGoneInside) << c.name << ": the socket was deleted inside the listener's loop";
        // A timeout that got through during the hold would stand here as a second entry, an error
        // after the answer.
        EXPECT_EQ(listener.calls, c.calls) << c.name;
        // Carries out the pending deletion while this turn's listener is still alive, before the
        // next case makes its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
