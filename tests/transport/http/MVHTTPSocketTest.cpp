/*
 * Drives MVHTTPSocket against a peer process on the loopback address, and through
 * MVHTTPSocketTestAccess without a network. A test takes a socket from the pool, sends a GET or an
 * upload with a listener, runs the event loop until the socket is released, and then looks at the
 * recorded answers. What counts is how often the listener is called and with which reply, request
 * type, user data and code. The last tests cover the end of the program with requests still in
 * flight.
 */
#include "transport/http/MVHTTPSocket.h"
#include "MVHTTPSocketTestAccess.h"
#include "PeerProcess.h"
#include "RecordingHTTPListener.h"
#include "TestSupport.h"
#include "transport/http/MVHTTPListener.h"
#include "transport/http/MVHTTPSocketOwner.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The device's pool, as far as a socket sees it.
class RecordingPool : public MVHTTPSocketOwner
{
public:
    // The pool owns its sockets until its own end. A release is only noted, so a test may still
    // look at a socket after it.
    ~RecordingPool() override { qDeleteAll(mSockets); }

    // Makes a new socket for each call and never hands one out again, so a late event of one
    // request can't be mistaken for the next one's.
    MVHTTPSocket *NextSocket()
    {
        mSockets.push_back(new MVHTTPSocket(this));
        return mSockets.back();
    }
    void ReleaseHTTPSocket(MVHTTPSocket *socket) override { released.push_back(socket); }
    // True for exactly one release: a socket given back twice no longer counts as released.
    bool isReleased(MVHTTPSocket *socket) const
    {
        return std::count(released.begin(), released.end(), socket) == 1;
    }

    std::vector<MVHTTPSocket *> released;

private:
    std::vector<MVHTTPSocket *> mSockets;
};

// A file that can't be opened reads as empty, so a missing record shows up in the checks on its
// content.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Starts a fresh HTTP peer for each test on a free port, with a temporary folder into which the
// peer writes what it received.
class HTTPPeer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mOut.isValid());
        mPort = TestSupport::freePort();
        mPeer.setProgram(TestSupport::systemPython(), TestSupport::httpPeerArguments(mPort, mOut.path()));
        ASSERT_TRUE(mPeer.start(mPort));
    }

    QString url(const QString &path) const
    {
        // The path goes in last: its own escapes, such as %20, would otherwise be taken as place
        // markers by the next arg().
        return QStringLiteral("http://127.0.0.1:%1%2").arg(mPort).arg(path);
    }

    // Runs the loop until the socket has left its pool.
    bool waitForRelease(MVHTTPSocket *socket)
    {
        // The release is the one ending that all requests share, also those that never call a
        // listener. Answers are read right after it, so the listener must have been told by then.
        return TestSupport::waitFor([&] { return pool.isReleased(socket); });
    }

    QJsonObject upload() const
    {
        return QJsonDocument::fromJson(readFile(mOut.filePath(QStringLiteral("upload.json")))).object();
    }
    QByteArray outFile(const QString &name) const { return readFile(mOut.filePath(name)); }

    // Members are destroyed in reverse order: the peer first, the pool with its sockets last. A
    // socket can therefore outlive the listener it was given.
    RecordingPool pool;
    RecordingHTTPListener listener;

private:
    QTemporaryDir mOut;
    quint16 mPort = 0;
    PeerProcess mPeer { QStringLiteral("HTTP peer") };
};

// Every byte value, and line ends that a text reader would change.
QByteArray firmwareBytes()
{
    // 256 + 13 + 70000 = 70269 bytes. The blank line among them looks like the end of a part's
    // head, so a form that is cut by its content instead of its boundary would show.
    QByteArray data;
    for (int i = 0; i < 256; ++i)
        data += char(i);
    return data + "\r\n\r\nline\nend\r" + QByteArray(70000, 'F');
}

} // namespace

// In the default mode any status with a body is content with code 0, so a listener can't tell a
// 404 page from a 200 one. Request type and user data come back as they were passed in.
TEST_F(HTTPPeer, GetRepliesOfEveryStatusReachTheListenerAsContent)
{
    const struct
    {
        QString path;
        QByteArray body;
    } cases[] = {
        { QStringLiteral("/page?status=200&body=STAT%201"), "STAT 1" },
        // No credentials are supplied: the refusal is the device's reply.
        { QStringLiteral("/page?status=401&auth=1&body=locked"), "locked" },
        { QStringLiteral("/page?status=401&body=locked"), "locked" },
        { QStringLiteral("/page?status=400&body=bad"), "bad" },
        { QStringLiteral("/page?status=404&body=no%20page"), "no page" },
        { QStringLiteral("/page?status=503&body=busy"), "busy" },
        { QStringLiteral("/page?status=500&body=failed"), "failed" },
        // Not followed: the redirect's own page is the reply.
        { QStringLiteral("/redirect"), "moved" },
        // A GET reads no progress lines.
        { QStringLiteral("/page?status=200&body=%5B10%5DErasing%0A%5B55%5DWriting%0A"),
          "[10]Erasing\n[55]Writing\n" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // The listener is shared by all cases, so the count of one answer below holds only from an
        // empty list.
        listener.answers.clear();
        MVHTTPSocket *socket = pool.NextSocket();
        socket->SendGETRequest(url(c.path), 3, &listener, QStringLiteral("cookie"));
        EXPECT_EQ(socket->url(), url(c.path));
        ASSERT_TRUE(waitForRelease(socket));
        ASSERT_EQ(listener.answers.size(), 1u);
        EXPECT_EQ(listener.answers[0].reply, c.body);
        EXPECT_EQ(listener.answers[0].requestType, 3);
        EXPECT_EQ(listener.answers[0].userData, QVariant(QStringLiteral("cookie")));
        EXPECT_EQ(listener.answers[0].errorCode, 0);
    }
}

// In the default mode an empty body makes no call at all, so a caller that has to hear of it must
// ask for Answer::Reading, which reports kReplyEmpty.
TEST_F(HTTPPeer, GetWithAnEmptyBodyIsReleasedWithoutACall)
{
    MVHTTPSocket *socket = pool.NextSocket();
    socket->SendGETRequest(url(QStringLiteral("/page?status=200&body=")), 3, &listener, {});
    ASSERT_TRUE(waitForRelease(socket));
    EXPECT_TRUE(listener.answers.empty());
}

// A reading is one only when its answer ended whole, with a 2xx status and a
// body. Every other way the socket can end it reaches the listener once, as
// its code, and says whether the device answered and gave nothing (which
// makes what the reading carries not known) or was never reached.
TEST_F(HTTPPeer, AReadingHearsEveryEndingOtherThanAWholeAnswerAsItsCode)
{
    // A body of exactly kMaxReplyBytes is still whole; one byte more is the first that is refused.
    const QString bound = QString::number(MVHTTPSocket::kMaxReplyBytes);
    const QString past = QString::number(MVHTTPSocket::kMaxReplyBytes + 1);
    const struct
    {
        const char *name;
        QString path; // empty: a port nobody listens on
        // One number carries three kinds of ending: the listener's own codes, HTTP statuses and
        // QNetworkReply errors. 0 means a whole answer.
        qint64 code;
        bool answeredWithoutReading;
        // Only the case that is meant to time out shortens this; the others keep the socket's own
        // limit.
        int replyTimeoutMs = MVHTTPSocket::kReplyTimeoutMs;
    } cases[] = {
        { "whole", QStringLiteral("/page?status=200&body=STAT%201"), 0, false },
        { "whole at the size bound", QStringLiteral("/page?status=200&body=x&pad_to=") + bound, 0, false },
        { "empty", QStringLiteral("/page?status=200&body="), MVHTTPListener::kReplyEmpty, true },
        { "past the size bound", QStringLiteral("/page?status=200&body=x&pad_to=") + past,
          MVHTTPListener::kReplyTooLarge, true },
        { "cut", QStringLiteral("/short"), qint64(QNetworkReply::RemoteHostClosedError), true },
        { "refused 500", QStringLiteral("/page?status=500&body=pool.ntp.org%7CUTC"), 500, true },
        { "refused 404", QStringLiteral("/page?status=404&body=no%20page"), 404, true },
        { "refused 503", QStringLiteral("/page?status=503&body=busy"), 503, true },
        { "a password asked", QStringLiteral("/page?status=401&auth=1&body=locked"), 401, true },
        { "moved", QStringLiteral("/redirect"), 302, true },
        { "no answer in time", QStringLiteral("/hang"), MVHTTPListener::kReplyTimedOut, false, 100 },
        { "no connection", QString(), qint64(QNetworkReply::ConnectionRefusedError), false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        listener.answers.clear();
        MVHTTPSocket *socket = pool.NextSocket();
        socket->setReplyTimeout(c.replyTimeoutMs);
        // The port was free a moment ago and nothing is started on it, so the connection is
        // refused at once.
        const QString target = c.path.isEmpty()
            ? QStringLiteral("http://127.0.0.1:%1/get.cgi").arg(TestSupport::freePort())
            : url(c.path);
        socket->SendGETRequest(target, 3, &listener, 7, MVHTTPListener::Answer::Reading);
        ASSERT_TRUE(waitForRelease(socket));
        ASSERT_EQ(listener.answers.size(), 1u);
        EXPECT_EQ(listener.answers[0].errorCode, c.code);
        EXPECT_EQ(listener.answers[0].requestType, 3);
        EXPECT_EQ(listener.answers[0].userData, QVariant(7));
        // The page of a refusal is dropped in this mode: a 503 with the body "busy" gives the code
        // 503 and an empty reply, where the default mode would hand over "busy" with code 0.
        if (c.code != 0)
            EXPECT_EQ(listener.answers[0].reply, QByteArray());
        else
            EXPECT_FALSE(listener.answers[0].reply.isEmpty());
        // The decision is made from the code alone. The device was there for 302 or a connection
        // closed early, but not known to be for a time-out or a refused connection.
        EXPECT_EQ(MVHTTPListener::AnsweredWithoutReading(c.code), c.answeredWithoutReading);
    }
}

// Unlike an empty body, a time-out reaches the listener in the default mode too, with an empty
// reply and the caller's own type and user data.
TEST_F(HTTPPeer, GetThatIsNotAnsweredInTimeEndsWithCode110)
{
    MVHTTPSocket *socket = pool.NextSocket();
    socket->setReplyTimeout(100);
    socket->SendGETRequest(url(QStringLiteral("/hang")), 4, &listener, 7);
    ASSERT_TRUE(waitForRelease(socket));
    ASSERT_EQ(listener.answers.size(), 1u);
    EXPECT_EQ(listener.answers[0].reply, QByteArray());
    EXPECT_EQ(listener.answers[0].requestType, 4);
    EXPECT_EQ(listener.answers[0].userData, QVariant(7));
    EXPECT_EQ(listener.answers[0].errorCode, 110);
}

// Qt's default timer may fire up to 5 % early: a reply just inside the
// device's limit would be thrown away as a time-out. The reply timer is a
// precise one of the device's limit; shortened here, a reply just inside it is
// the reply. On a loaded machine the peer's reply can itself come past the
// limit; a time-out is then right, but never one before the limit (a stall
// only lengthens the time measured), so such a try is made again.
TEST_F(HTTPPeer, ReplyJustInsideTheLimitIsTheReply)
{
    // The reply comes after 380 ms. A coarse timer of 400 ms may be 5 %, or 20 ms, early and so
    // fire at that very moment.
    constexpr int kLimitMs = 400;
    const QString path = QStringLiteral("/page?status=200&body=late&delay_ms=%1").arg(kLimitMs - 20);
    // Three late replies in a row do not fail the test, provided that none of the time-outs came
    // before the limit.
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        listener.answers.clear();
        MVHTTPSocket *socket = pool.NextSocket();
        // The timers are checked before setReplyTimeout() below changes the interval, so the
        // default limit is covered as well.
        const QList<QTimer *> timers = socket->findChildren<QTimer *>();
        ASSERT_FALSE(timers.isEmpty());
        for (const QTimer *timer : timers) {
            EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
            EXPECT_EQ(timer->interval(), MVHTTPSocket::kReplyTimeoutMs);
        }
        socket->setReplyTimeout(kLimitMs);
        // Started before the request, so the time measured is never shorter than the timer's own;
        // a correct time-out can't appear to be early.
        QElapsedTimer sent;
        sent.start();
        socket->SendGETRequest(url(path), 3, &listener, {});
        ASSERT_TRUE(waitForRelease(socket));
        ASSERT_EQ(listener.answers.size(), 1u);
        if (listener.answers[0].errorCode == 0) {
            EXPECT_EQ(listener.answers[0].reply, QByteArray("late"));
            return;
        }
        EXPECT_EQ(listener.answers[0].errorCode, 110);
        EXPECT_GE(sent.elapsed(), kLimitMs) << "timed out before the limit";
    }
}

// Release() takes effect at once, without the event loop, and the request's later time-out must
// neither call the listener nor release the socket again.
TEST_F(HTTPPeer, ReleaseByTheOwnerSilencesTheRequest)
{
    RecordingHTTPListener other;
    MVHTTPSocket *abandoned = pool.NextSocket();
    abandoned->setReplyTimeout(50);
    abandoned->SendGETRequest(url(QStringLiteral("/hang")), 4, &listener, {});
    abandoned->Release();
    EXPECT_TRUE(pool.isReleased(abandoned));

    // A second request whose timer runs out later than the first one's would.
    MVHTTPSocket *clock = pool.NextSocket();
    // 150 ms against 50 ms: when this request has timed out, the loop has run well past the moment
    // at which the abandoned one would have.
    clock->setReplyTimeout(150);
    clock->SendGETRequest(url(QStringLiteral("/hang")), 4, &other, {});
    ASSERT_TRUE(waitForRelease(clock));
    // Shows that a time-out is reported at all; otherwise the other listener's silence would prove
    // nothing.
    EXPECT_EQ(other.answers.size(), 1u);
    EXPECT_TRUE(listener.answers.empty());
    // One release for each socket. A third entry would mean that the abandoned one was given back
    // again by its timer.
    EXPECT_EQ(pool.released.size(), 2u);
}

// The listener is deleted before the event loop runs, so the reply can only arrive afterwards. The
// socket must then see a null listener, call nobody, and still go back to its pool.
TEST_F(HTTPPeer, ListenerThatWentAwayHearsNothing)
{
    auto *gone = new RecordingHTTPListener;
    MVHTTPSocket *socket = pool.NextSocket();
    socket->SendGETRequest(url(QStringLiteral("/page?status=200&body=late")), 3, gone, {});
    delete gone;
    EXPECT_EQ(socket->listener(), nullptr);
    EXPECT_TRUE(waitForRelease(socket));
}

// What arrived before the cut is not handed over: half a reply would look like a whole one to a
// listener that only sees code 0.
TEST_F(HTTPPeer, ReplyCutShortIsAConnectionError)
{
    MVHTTPSocket *socket = pool.NextSocket();
    socket->SendGETRequest(url(QStringLiteral("/short")), 3, &listener, {});
    ASSERT_TRUE(waitForRelease(socket));
    ASSERT_EQ(listener.answers.size(), 1u);
    EXPECT_EQ(listener.answers[0].reply, QByteArray());
    EXPECT_EQ(listener.answers[0].errorCode, qint64(QNetworkReply::RemoteHostClosedError));
}

// A request or an upload: an upload goes on the program's own socket, whose
// refused connection is the socket layer's 0, which listeners read as success.
TEST(MVHTTPSocket, ConnectionFailureIsTheErrorNumber)
{
    for (const bool upload : { false, true }) {
        SCOPED_TRACE(upload ? "upload" : "request");
        // Each pass has a pool and a listener of its own, since this test needs no peer and so no
        // fixture.
        RecordingPool pool;
        RecordingHTTPListener listener;
        MVHTTPSocket *socket = pool.NextSocket();
        listener.answers.clear();
        const QString url = QStringLiteral("http://127.0.0.1:%1/get.cgi").arg(TestSupport::freePort());
        if (upload)
            socket->UploadFormData(url, QStringLiteral("mvfile"), QStringLiteral("fw.bin"), "firmware",
                                   &listener);
        else
            socket->SendGETRequest(url, 5, &listener, QStringLiteral("u"));
        ASSERT_TRUE(TestSupport::waitFor([&] { return pool.isReleased(socket); }));
        ASSERT_EQ(listener.answers.size(), 1u);
        EXPECT_EQ(listener.answers[0].reply, QByteArray());
        // An upload takes no request type and no user data from its caller, so the listener gets 0
        // and an invalid QVariant.
        EXPECT_EQ(listener.answers[0].requestType, upload ? 0 : 5);
        EXPECT_EQ(listener.answers[0].userData, upload ? QVariant() : QVariant(QStringLiteral("u")));
        EXPECT_EQ(listener.answers[0].errorCode, qint64(QNetworkReply::ConnectionRefusedError));
    }
}

TEST_F(HTTPPeer, UploadSendsTheFormThatAFormParserReads)
{
    // From memory, and streamed from a file.
    for (bool fromFile : { false, true }) {
        SCOPED_TRACE(fromFile ? "from a file" : "from memory");
        // Each its own bytes: the second upload's record is not the first one's.
        const QByteArray data = firmwareBytes() + (fromFile ? "streamed" : "");
        MVHTTPSocket *socket = pool.NextSocket();
        // Declared outside the branch so that the folder lasts until the socket is released; the
        // upload reads the file while the loop runs.
        QTemporaryDir folder;
        if (fromFile) {
            auto file = std::make_unique<QFile>(folder.filePath(QStringLiteral("image.bin")));
            ASSERT_TRUE(file->open(QIODevice::ReadWrite));
            ASSERT_EQ(file->write(data), data.size());
            // Writing has left the position at the end of the file, so it is set back to the first
            // byte before the file is handed over.
            ASSERT_TRUE(file->seek(0));
            // The socket takes ownership of the open file; the test must not touch it after the
            // move.
            socket->UploadFormFile(url(QStringLiteral("/upload?reply=lines")), QStringLiteral("mvfile"),
                                   QStringLiteral("show controller 5.1.bin"), std::move(file), &listener);
        } else {
            socket->UploadFormData(url(QStringLiteral("/upload?reply=lines")), QStringLiteral("mvfile"),
                                   QStringLiteral("show controller 5.1.bin"), data, &listener);
        }
        ASSERT_TRUE(waitForRelease(socket));

        const QJsonObject found = upload();
        EXPECT_TRUE(found[QStringLiteral("multipart")].toBool());
        EXPECT_EQ(found[QStringLiteral("defects")].toArray().size(), 0);
        // The closing boundary line ends with the first CRLF of the body's last two. The second
        // one comes after the form and is what a parser calls the epilogue.
        EXPECT_EQ(found[QStringLiteral("epilogue")].toString(), QStringLiteral("\r\n"));
        const QJsonArray parts = found[QStringLiteral("parts")].toArray();
        ASSERT_EQ(parts.size(), 1);
        const QJsonObject part = parts[0].toObject();
        EXPECT_EQ(part[QStringLiteral("name")].toString(), QStringLiteral("mvfile"));
        // The file name travels percent-encoded and a form parser does not undo that, so the
        // receiver sees %20 for each space.
        EXPECT_EQ(part[QStringLiteral("filename")].toString(), QStringLiteral("show%20controller%205.1.bin"));
        EXPECT_EQ(part[QStringLiteral("type")].toString(), QStringLiteral("application/octet-stream"));
        EXPECT_EQ(part[QStringLiteral("defects")].toArray().size(), 0);
        // Compared inside EXPECT_TRUE, so a difference does not print some 70,000 bytes.
        EXPECT_TRUE(outFile(QStringLiteral("payload.bin")) == data);

        const QJsonObject headers = found[QStringLiteral("headers")].toObject();
        // The boundary itself begins with two dashes. A form puts two more before each delimiter,
        // which is why the body below starts with four.
        EXPECT_EQ(headers[QStringLiteral("Content-Type")].toString(),
                  QStringLiteral("multipart/form-data; boundary=--0xGzEgVjAlPtZzL"));
        EXPECT_EQ(headers[QStringLiteral("User-Agent")].toString(), QStringLiteral("Morvantis Vavazi"));
        EXPECT_EQ(headers[QStringLiteral("Connection")].toString(), QStringLiteral("keep-alive"));
        EXPECT_EQ(headers[QStringLiteral("Accept-Encoding")].toString(), QStringLiteral("identity"));
        const QByteArray body = outFile(QStringLiteral("body.bin"));
        // The length covers the whole body, with the form's head and tail as well as the file, and
        // must be right for the streamed upload too.
        EXPECT_EQ(headers[QStringLiteral("Content-Length")].toString().toLongLong(), body.size());
        EXPECT_TRUE(body.startsWith("----0xGzEgVjAlPtZzL\r\nContent-Disposition: form-data; name=\"mvfile\"; "
                                    "filename=\"show%20controller%205.1.bin\"\r\n"
                                    "Content-Type: application/octet-stream\r\n\r\n"));
        EXPECT_TRUE(body.endsWith("\r\n----0xGzEgVjAlPtZzL--\r\n\r\n"));
    }
}

// Progress lines come one by one with type 10, their number as the user data. The whole reply then
// follows once more with type 0, so a listener sees each line twice and must tell the two by type.
TEST_F(HTTPPeer, UploadReplyArrivesAsWholeProgressLinesThenTheBody)
{
    MVHTTPSocket *socket = pool.NextSocket();
    socket->UploadFormData(url(QStringLiteral("/upload?reply=lines")), QStringLiteral("mvfile"),
                           QStringLiteral("fw.bin"), "firmware", &listener);
    ASSERT_TRUE(waitForRelease(socket));

    // Each entry holds the text, the request type, the user data and the error code. The third is
    // the blank line of the reply, which still makes a call, with -1 because it has no number.
    const std::vector<std::tuple<QByteArray, qint64, QVariant, qint64>> expected = {
        { "Erasing", 10, qint64(10), 0 },
        { "Writing", 10, qint64(55), 0 },
        { "", 10, qint64(-1), 0 },
        // The last line has no LF: it is held until the reply is complete.
        { "Done", 10, qint64(100), 0 },
        // An upload sets no request type and no user data.
        { "[10]Erasing\n[55]Writing\n\n[100]Done", 0, QVariant(), 0 },
    };
    ASSERT_EQ(listener.answers.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(listener.answers[i].reply, std::get<0>(expected[i]));
        EXPECT_EQ(listener.answers[i].requestType, std::get<1>(expected[i]));
        EXPECT_EQ(listener.answers[i].userData, std::get<2>(expected[i]));
        EXPECT_EQ(listener.answers[i].errorCode, std::get<3>(expected[i]));
    }
}

// A refused upload ends with its status as the code, unlike a plain GET, which reports code 0 with
// the page. An empty reply also ends with a call here, with code 0, since whoever waits for the
// upload has to hear that it is over.
TEST_F(HTTPPeer, UploadEndsWithTheStatusOfARefusalOrAnEmptyReply)
{
    const struct
    {
        QString reply;
        qint64 errorCode;
    } cases[] = {
        { QStringLiteral("status-500"), 500 }, { QStringLiteral("status-404"), 404 },
        { QStringLiteral("status-401"), 401 }, { QStringLiteral("status-400"), 400 },
        { QStringLiteral("empty"), 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        listener.answers.clear();
        MVHTTPSocket *socket = pool.NextSocket();
        socket->UploadFormData(url(QStringLiteral("/upload?reply=") + c.reply), QStringLiteral("mvfile"),
                               QStringLiteral("fw.bin"), "firmware", &listener);
        ASSERT_TRUE(waitForRelease(socket));
        ASSERT_FALSE(listener.answers.empty());
        // Only the last answer is the ending. The text of a refusal may already have been passed
        // on as progress lines, which the loop below allows but nothing else.
        const HTTPAnswer &last = listener.answers.back();
        EXPECT_EQ(last.reply, QByteArray());
        EXPECT_EQ(last.requestType, 0);
        EXPECT_FALSE(last.userData.isValid());
        EXPECT_EQ(last.errorCode, c.errorCode);
        for (const HTTPAnswer &answer : listener.answers)
            EXPECT_TRUE(answer.requestType == MVHTTPListener::kProgressLine || &answer == &last);
    }
}

TEST_F(HTTPPeer, UploadReplyThatFallsSilentOrNeverEndsIsEnded)
{
    const struct
    {
        QString reply;
        // Only the silent reply gets a shortened idle limit. The flood keeps the default one, so
        // it must be ended by its size and not by time.
        int idleMs;
        qint64 errorCode;
    } cases[] = {
        { QStringLiteral("silent"), 300, MVHTTPListener::kReplyTimedOut },
        // A flood that ends after twice the bound: without the bound it would
        // end as a whole reply, not by exhausting memory.
        { QStringLiteral("flood&bytes=%1").arg(2 * MVHTTPSocket::kMaxReplyBytes), MVHTTPSocket::kUploadIdleTimeoutMs,
          MVHTTPListener::kReplyTooLarge },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        listener.answers.clear();
        MVHTTPSocket *socket = pool.NextSocket();
        socket->setUploadIdleTimeout(c.idleMs);
        socket->UploadFormData(url(QStringLiteral("/upload?reply=") + c.reply), QStringLiteral("mvfile"),
                               QStringLiteral("fw.bin"), "firmware", &listener);
        ASSERT_TRUE(waitForRelease(socket));
        ASSERT_FALSE(listener.answers.empty());
        // However much had been received, the ending carries no body: a partial reply must not
        // pass for the device's result.
        EXPECT_EQ(listener.answers.back().reply, QByteArray());
        EXPECT_EQ(listener.answers.back().errorCode, c.errorCode);
    }
}

// A line feed at the very end leaves an empty rest, and that rest is still passed on as a line
// when the reply is complete. The listener thus gets an extra empty line with -1 just before the
// body.
TEST(MVHTTPSocket, ReplyEndingWithALineFeedEndsWithAnEmptyProgressLine)
{
    RecordingPool pool;
    RecordingHTTPListener listener;
    MVHTTPSocket *socket = pool.NextSocket();
    // Makes the socket read progress lines as an upload does, without a connection; receive() then
    // plays the part of the network.
    MVHTTPSocketTestAccess::readProgressFor(*socket, &listener);
    // "[55]Wri" has no line feed yet and is held back, so the next piece completes it to one line,
    // "Writing".
    MVHTTPSocketTestAccess::receive(*socket, "[10]Erasing\n[55]Wri");
    MVHTTPSocketTestAccess::receive(*socket, "ting\n");
    // Completing the reply first passes on the held rest and then the whole body.
    MVHTTPSocketTestAccess::contentReceived(*socket, 200, "[10]Erasing\n[55]Writing\n");
    const std::vector<std::pair<QByteArray, QVariant>> expected = {
        { "Erasing", qint64(10) },
        { "Writing", qint64(55) },
        { "", qint64(-1) },
        { "[10]Erasing\n[55]Writing\n", QVariant() },
    };
    ASSERT_EQ(listener.answers.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(listener.answers[i].reply, expected[i].first);
        EXPECT_EQ(listener.answers[i].userData, expected[i].second);
    }
}

// The text is what follows the first ']', or the whole line if there is none. The number needs a
// '[' at the start and something inside, otherwise it is -1. It is read from the leading numeric
// part and cut towards zero: 7.9 gives 7 and -3.9 gives -3, while "abc" gives 0. A number too
// large becomes the maximum of qint64.
TEST(MVHTTPSocket, ProgressLineGivesItsNumberAndText)
{
    const struct
    {
        QString line;
        QByteArray text;
        qint64 number;
    } cases[] = {
        { QStringLiteral("[10]Erasing"), "Erasing", 10 },
        { QStringLiteral("[]x"), "x", -1 },
        { QStringLiteral("plain line"), "plain line", -1 },
        { QStringLiteral("x]y"), "y", -1 },
        { QStringLiteral("[abc]z"), "z", 0 },
        { QStringLiteral("[7.9]z"), "z", 7 },
        { QStringLiteral("[-3.9]z"), "z", -3 },
        { QStringLiteral("[ 12 percent]z"), "z", 12 },
        { QStringLiteral("[1e3]z"), "z", 1000 },
        { QStringLiteral("[99999999999999999999999]z"), "z", std::numeric_limits<qint64>::max() },
        { QStringLiteral("[5]a]b"), "a]b", 5 },
        { QStringLiteral("[5]done\r"), "done\r", 5 },
        { QStringLiteral("[5"), "[5", -1 },
        { QStringLiteral("]"), "", -1 },
        { QString(), "", -1 },
        { QStringLiteral("[40]Übertragung"), "Übertragung", 40 },
    };
    RecordingPool pool;
    RecordingHTTPListener listener;
    MVHTTPSocket *socket = pool.NextSocket();
    MVHTTPSocketTestAccess::listenTo(*socket, &listener);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // Each line must make exactly one call, even the empty one, so the list is emptied before
        // each.
        listener.answers.clear();
        MVHTTPSocketTestAccess::decode(*socket, c.line);
        ASSERT_EQ(listener.answers.size(), 1u);
        EXPECT_EQ(listener.answers[0].reply, c.text);
        EXPECT_EQ(listener.answers[0].requestType, 10);
        // The number is a qint64 inside the QVariant, the same type for -1 as for a real value.
        EXPECT_EQ(listener.answers[0].userData, QVariant(c.number));
        EXPECT_EQ(listener.answers[0].errorCode, 0);
    }
}

// Bytes must be joined into whole lines before they are decoded as text: a letter cut between two
// reads would otherwise be lost. Lines are split at the line feed alone, so the '\r' of a CRLF
// stays in the text. The rest "[9" has no ']' and comes through unchanged with -1.
TEST(MVHTTPSocket, ProgressLinesCutBetweenReadsAreJoined)
{
    RecordingPool pool;
    RecordingHTTPListener listener;
    MVHTTPSocket *socket = pool.NextSocket();
    // In the last piece the literal is broken before the 'e', as a hex escape would otherwise take
    // that letter in as a further digit.
    MVHTTPSocketTestAccess::readProgressFor(*socket, &listener);
    // "Grüße" cut inside its "ü".
    const QByteArray pieces[] = { "[10]Er",
                                  "asing\n[5",
                                  "5]Writing\r\n",
                                  "\n",
                                  "[60]Gr\xC3",
                                  "\xBC\xC3\x9F"
                                  "e\n[9" };
    // Collects the same bytes as they are received, because the last call has to carry the reply
    // complete and uncut.
    QByteArray body;
    for (const QByteArray &piece : pieces) {
        MVHTTPSocketTestAccess::receive(*socket, piece);
        body += piece;
    }
    MVHTTPSocketTestAccess::contentReceived(*socket, 200, body);

    const std::vector<std::pair<QByteArray, QVariant>> expected = {
        { "Erasing", qint64(10) }, { "Writing\r", qint64(55) }, { "", qint64(-1) },
        { "Grüße", qint64(60) },   { "[9", qint64(-1) },        { body, QVariant() },
    };
    ASSERT_EQ(listener.answers.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(listener.answers[i].reply, expected[i].first);
        EXPECT_EQ(listener.answers[i].userData, expected[i].second);
    }
    // The event loop has not run here, so completing the reply releases the socket directly.
    EXPECT_TRUE(pool.isReleased(socket));
}

// A socket that merely has a listener, as for a GET, ignores the line form of what it receives;
// the lines become part of the body.
TEST(MVHTTPSocket, GetSocketReadsNoProgressLines)
{
    RecordingPool pool;
    RecordingHTTPListener listener;
    MVHTTPSocket *socket = pool.NextSocket();
    MVHTTPSocketTestAccess::listenTo(*socket, &listener);
    MVHTTPSocketTestAccess::receive(*socket, "[10]Erasing\n");
    EXPECT_TRUE(listener.answers.empty());
}

// The program ends with requests in flight that nobody waits for (an install's
// last reload): each manager's thread went on starting its request while the
// exit handlers freed Qt's static data. The end stops and joins every thread
// before it, tells no listener and no pool, starts nothing afterwards, and
// leaves the sockets' releases and the pool's end safe after it.
TEST_F(HTTPPeer, ProgramEndStopsEveryRequestInFlightAndTellsNobody)
{
    // Three states are covered: a request still waiting, one given up by its owner beforehand, and
    // a socket that never sent anything.
    MVHTTPSocket *inFlight = pool.NextSocket();
    MVHTTPSocket *releasedBefore = pool.NextSocket();
    MVHTTPSocket *idle = pool.NextSocket();
    // No answer ends the request meanwhile.
    inFlight->setReplyTimeout(600000);
    inFlight->SendGETRequest(url(QStringLiteral("/hang")), 4, &listener, {});
    releasedBefore->SendGETRequest(url(QStringLiteral("/hang")), 4, &listener, {});
    // Two threads for two requests: a socket starts its manager's thread only when it sends, so
    // the idle one adds none. Waiting for both makes sure that the end meets threads that are
    // really running.
    ASSERT_TRUE(TestSupport::waitFor([] { return TestSupport::networkManagerThreads() == 2; }, 60000)) << TestSupport::networkManagerThreads();
    // This is the one release that the pool may hear of, as it comes before the end.
    releasedBefore->Release();

    MVHTTPSocket::EndEverySocket();
    // Qt's wait ends when the thread's loop is done; its last few steps out of
    // the system's thread come just after.
    EXPECT_TRUE(TestSupport::waitFor([] { return TestSupport::networkManagerThreads() == 0; }))
        << "a manager's thread outlives the program's end";
    // A socket may still be made after the end, but like the idle one it must not start a request.
    MVHTTPSocket *madeAfter = pool.NextSocket();
    for (MVHTTPSocket *socket : { idle, madeAfter }) {
        socket->SendGETRequest(url(QStringLiteral("/page?status=200&body=late")), 3, &listener, {});
        // A started request would be a QNetworkReply among the socket's children, so this sees it
        // without waiting for any traffic.
        EXPECT_TRUE(socket->findChildren<QNetworkReply *>().isEmpty()) << "a request was started after the program's end";
    }
    // Releasing after the end has to be harmless, and the pool is not told: the list below holds
    // only the earlier release.
    inFlight->Release();
    // Gives calls that may still be queued the chance to reach the listener; without this its
    // silence would prove little.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(listener.answers.empty());
    EXPECT_EQ(pool.released, std::vector<MVHTTPSocket *> { releasedBefore });
    // The end holds for the whole process, as the socket made afterwards shows. It has to be
    // undone here, or later tests in the same run could send nothing.
    MVHTTPSocketTestAccess::startAgain();
}

// The same end as the program meets it: a process whose application object
// goes with a request in flight, held by a device that outlives it. The end
// that the application object's going runs has closed the request's
// connection before the exit handlers start, the manager's thread joined; the
// process then ends cleanly.
TEST(MVHTTPSocketProgramEnd, TheApplicationsEndClosesARequestInFlightBeforeTheExitHandlers)
{
    // Needs a process of its own, since the exit handlers run only once and the test program must
    // outlive them to look at the result.
    PeerProcess program { QStringLiteral("ov-http-end") };
    program.setProgram(QStringLiteral(OV_HTTP_END), {});
    // Bounded only for a broken build: the program waits for the connection's end itself.
    const int code = program.run(90000);
    const QByteArray err = program.standardError();
    // The line is printed by the program itself, so a wrong or missing one tells of a request that
    // was still open, even if the process then ended with code 0.
    EXPECT_EQ(program.standardOutput().toStdString(), "ended: 1\n")
        << "the request was still in flight when the application object had gone";
    EXPECT_EQ(code, 0) << err.toStdString();
    // The exit code is not enough: the undefined-behaviour sanitizer prints a "runtime error" and
    // by default carries on, so its reports are looked for in the error output.
    EXPECT_FALSE(err.contains("Sanitizer") || err.contains("runtime error")) << err.toStdString();
}
