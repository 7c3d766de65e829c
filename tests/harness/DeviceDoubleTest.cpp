#include "DeviceDouble.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The manager is declared after the double and so is destroyed before it. It is also the parent of
// the replies, which is why no case deletes one.
class DeviceDoubleTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the case's body from running, so no case talks to a double
    // that did not start.
    void SetUp() override { ASSERT_TRUE(device.start()); }

    // The URL exactly as written: the program's queries go out with their own bytes.
    QUrl at(const QByteArray &pathAndQuery) const
    {
        // The text is joined straight to the address, so it has to begin with a slash.
        return QUrl::fromEncoded("http://" + device.address().toLatin1() + pathAndQuery, QUrl::StrictMode);
    }

    QNetworkReply *get(const QByteArray &pathAndQuery, int transferTimeoutMs = 0)
    {
        QNetworkRequest request(at(pathAndQuery));
        // With 0 no time-out is set on the request, and only the wait in statusOf() limits it.
        if (transferTimeoutMs > 0)
            request.setTransferTimeout(transferTimeoutMs);
        return manager.get(request);
    }

    // Waits until the reply has finished, then gives its HTTP status. A reply that ended without
    // an answer has no status attribute, which reads as 0.
    static int statusOf(QNetworkReply *reply)
    {
        EXPECT_TRUE(TestSupport::waitFor([&] { return reply->isFinished(); }));
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }

    QByteArray authorization() const { return "Basic " + QByteArray("admin:secret").toBase64(); }

    DeviceDouble device;
    QNetworkAccessManager manager;
};

// A missing key or a value that is not a string gives an empty string, so a gap in the record
// shows up as a failed comparison.
QString text(const QJsonObject &entry, const char *key)
{
    return entry.value(QLatin1String(key)).toString();
}

} // namespace

TEST_F(DeviceDoubleTest, ExeCommandIsRecordedDecodedWithItsQueryUnchanged)
{
    QNetworkReply *reply = get("/exe.cgi?usr=-1&cmd=LOAD+TIMERS%2C%22A%22");
    EXPECT_EQ(statusOf(reply), 200);
    EXPECT_EQ(reply->readAll(), QByteArray("OK"));

    const QList<QJsonObject> requests = device.recordOf(QStringLiteral("http"));
    ASSERT_EQ(requests.size(), 1);
    // The target is kept with its bytes as sent, while the fields below are decoded from it: "+"
    // becomes a space, "%2C" a comma and "%22" a quotation mark.
    EXPECT_EQ(text(requests[0], "target"), QStringLiteral("/exe.cgi?usr=-1&cmd=LOAD+TIMERS%2C%22A%22"));
    EXPECT_EQ(text(requests[0], "user"), QStringLiteral("-1"));
    EXPECT_EQ(text(requests[0], "command"), QStringLiteral("LOAD TIMERS,\"A\""));
}

TEST_F(DeviceDoubleTest, CpuAnswerIsTheLittleEndianRecordOf144Bytes)
{
    QNetworkReply *reply = get("/get.cgi?req=cpu");
    EXPECT_EQ(statusOf(reply), 200);
    const QByteArray body = reply->readAll();
    // The reads below use fixed offsets into the body, so a shorter answer has to stop the case
    // here.
    ASSERT_EQ(body.size(), 144);
    EXPECT_EQ(qFromLittleEndian<quint32>(body.constData()), 3600u); // uptime
    EXPECT_EQ(qFromLittleEndian<quint16>(body.constData() + 68), 4u); // cpuCores
    EXPECT_EQ(body.mid(112, 10), QByteArray("5.2.0 core"));
}

TEST_F(DeviceDoubleTest, KnobsGive404AndNoAnswerAtAll)
{
    ASSERT_TRUE(
        device.setHttpBehaviour(QStringLiteral("/get.cgi?req=cpu"),
                                { { QStringLiteral("status"), 404 }, { QStringLiteral("body"), "gone" } }));
    QNetworkReply *missing = get("/get.cgi?req=cpu");
    EXPECT_EQ(statusOf(missing), 404);
    EXPECT_EQ(missing->readAll(), QByteArray("gone"));

    ASSERT_TRUE(
        device.setHttpBehaviour(QStringLiteral("/get.cgi?req=log"), { { QStringLiteral("never"), true } }));
    // The double holds this request open, so Qt aborts it after 800 ms and reports it as a
    // cancelled operation.
    QNetworkReply *silent = get("/get.cgi?req=log", 800);
    // Called only for its wait; there is no status to check.
    statusOf(silent);
    EXPECT_EQ(silent->error(), QNetworkReply::OperationCanceledError);
    EXPECT_EQ(silent->bytesAvailable(), 0);
    // Given up unanswered: the request may reach the double after the time-out.
    EXPECT_FALSE(device
                     .waitForRecord([](const QJsonObject &entry) {
                         return entry.value(QStringLiteral("req")).toString() == QLatin1String("log");
                     })
                     .isEmpty());

    // Apache still passes requests on after one that the double never answered.
    ASSERT_TRUE(device.resetKnobs());
    QNetworkReply *ping = get("/get.cgi?req=ping");
    EXPECT_EQ(statusOf(ping), 200);
    EXPECT_TRUE(ping->readAll().startsWith("#PING|"));
}

TEST_F(DeviceDoubleTest, UploadStreamsProgressLinesAsTheyAreWritten)
{
    // The length is given because the data holds a zero byte, where a constructor without it would
    // stop. The line break followed by two dashes looks like the start of a boundary, which must
    // not end the part early.
    const QByteArray firmware("\x00\x01\x02firmware\r\n--image", 20);
    // The pause spaces out the progress lines, so that the client can receive them in more than
    // one read.
    ASSERT_TRUE(device.setKnobs(
        { { QStringLiteral("upload"), QJsonObject { { QStringLiteral("delay_ms"), 150 } } } }));
    QByteArray body = "----0xGzEgVjAlPtZzL\r\n"
                      "Content-Disposition: form-data; name=\"mvfile\"; filename=\"mv%20update.bin\"\r\n"
                      "Content-Type: application/octet-stream\r\n\r\n";
    body += firmware + "\r\n----0xGzEgVjAlPtZzL--\r\n\r\n";
    QNetworkRequest request(at("/cgi-bin/mvupload.cgi"));
    // A delimiter line is the boundary with two dashes put before it, so the four dashes in the
    // body match the two given here. The closing delimiter has two more at its end.
    request.setHeader(QNetworkRequest::ContentTypeHeader, "multipart/form-data; boundary=--0xGzEgVjAlPtZzL");
    QNetworkReply *reply = manager.post(request, body);
    QList<QByteArray> pieces;
    // Connected before statusOf() runs the event loop, so no arriving piece is missed.
    QObject::connect(reply, &QIODevice::readyRead, [&] { pieces << reply->readAll(); });
    EXPECT_EQ(statusOf(reply), 200);
    // Takes what was not yet read when the reply finished. That may be nothing, so empty pieces
    // are removed before they are counted.
    pieces << reply->readAll();

    EXPECT_EQ(pieces.join(), QByteArray("[5]Receiving\n[10]Erasing\n[55]Writing\n[100]Update complete\n"));
    pieces.removeAll(QByteArray());
    EXPECT_GE(pieces.size(), 2) << "the lines came in one piece, not as a stream";

    // With nothing recorded, value(0) gives an empty object, and the count of parts then fails the
    // case instead of an index out of range.
    const QJsonObject upload = device.recordOf(QStringLiteral("http")).value(0);
    const QJsonArray parts = upload.value(QStringLiteral("parts")).toArray();
    ASSERT_EQ(parts.size(), 1);
    const QJsonObject part = parts[0].toObject();
    EXPECT_EQ(text(part, "name"), QStringLiteral("mvfile"));
    EXPECT_EQ(text(part, "filename_decoded"), QStringLiteral("mv update.bin"));
    EXPECT_EQ(text(part, "content_type"), QStringLiteral("application/octet-stream"));
    EXPECT_EQ(QByteArray::fromBase64(text(part, "data_b64").toLatin1()), firmware);
}

TEST_F(DeviceDoubleTest, WebDavServesTheSdCardBesideTheDevicePaths)
{
    // Resolving replaces whatever follows the last slash of the card's URL, so that URL has to end
    // in a slash for the file to land inside the folder.
    QNetworkRequest put(device.sdCardUrl().resolved(QUrl(QStringLiteral("show.cfg"))));
    put.setRawHeader("Authorization", authorization());
    EXPECT_EQ(statusOf(manager.put(put, QByteArray("model = 1;\n"))), 201);
    QFile onDisk(QDir(device.sdCardFolder()).filePath(QStringLiteral("show.cfg")));
    ASSERT_TRUE(onDisk.open(QIODevice::ReadOnly));
    EXPECT_EQ(onDisk.readAll(), QByteArray("model = 1;\n"));

    QNetworkRequest list(device.sdCardUrl());
    list.setRawHeader("Depth", "1");
    // The same listing is asked for twice, first without the password, to show that the card's
    // folder refuses it.
    EXPECT_EQ(statusOf(manager.sendCustomRequest(list, "PROPFIND")), 401);
    list.setRawHeader("Authorization", authorization());
    QNetworkReply *listing = manager.sendCustomRequest(list, "PROPFIND");
    EXPECT_EQ(statusOf(listing), 207);
    EXPECT_TRUE(listing->readAll().contains("show.cfg"));

    // The device's own pages need no password, and WebDAV never reaches the double.
    EXPECT_EQ(statusOf(get("/set.cgi?dst=audio&volume=-3")), 200);
    const QList<QJsonObject> requests = device.recordOf(QStringLiteral("http"));
    // A PUT and two PROPFIND requests went out before this one. A single entry shows that none of
    // them reached the double.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(text(requests[0], "target"), QStringLiteral("/set.cgi?dst=audio&volume=-3"));
    EXPECT_EQ(text(requests[0], "dst"), QStringLiteral("audio"));
}

TEST_F(DeviceDoubleTest, WebSocketSpeaksOnlyAfterTheClientsFirstMessage)
{
    // A general subscription request: "GSUB", 24, the two fixed bits, 0, 1, 0, 0, 0.
    const QString gsub = QStringLiteral("475355420000001800400040000000000001000000000000");
    const QString url = QStringLiteral("ws://%1/mvws/studio").arg(device.address());
    PeerProcess probe(QStringLiteral("mvws probe"));
    // The probe runs beside the test, because the test has to act while the connection is open. It
    // waits for two messages: the greeting and the one sent below.
    probe.setProgram(TestSupport::systemPython(),
                     { QDir(TestSupport::sourceDir()).filePath(QStringLiteral("tests/support/mvws_probe.py")),
                       url, gsub, QStringLiteral("--expect"), QStringLiteral("2"), QStringLiteral("--wait-ms"),
                       QString::number(TestSupport::kProgramWaitMs) });
    ASSERT_TRUE(probe.startDetached());

    // SHOW is sent only after the subscription has been recorded, so it can't overtake the
    // client's first message.
    const QJsonObject subscription = device.waitForRecord(
        [](const QJsonObject &entry) { return text(entry, "kind") == QStringLiteral("ws"); },
        TestSupport::kProgramWaitMs);
    EXPECT_EQ(text(subscription, "id"), QStringLiteral("GSUB"));
    EXPECT_EQ(subscription.value(QStringLiteral("bits")).toInteger(), 0x00400040);
    ASSERT_TRUE(
        device.send(QStringLiteral("SHOW"), { { QStringLiteral("showPath"), "/mnt/card/shows/Gala" } }));

    // The output is parsed only after the probe has ended, when its JSON is complete.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !probe.isRunning(); }));
    const QJsonObject seen = QJsonDocument::fromJson(probe.standardOutput()).object();
    EXPECT_EQ(text(seen, "protocol"), QStringLiteral("mvws")) << probe.standardOutput().toStdString();
    EXPECT_TRUE(seen.value(QStringLiteral("before")).toArray().isEmpty());
    const QJsonArray after = seen.value(QStringLiteral("after")).toArray();
    ASSERT_EQ(after.size(), 2) << probe.standardOutput().toStdString();
    const QByteArray stat = QByteArray::fromHex(after[0].toString().toLatin1());
    // The second four bytes hold the length of the whole message, header included: 0x34 is 52
    // here, and 0x14C is 332 for SHOW below.
    ASSERT_EQ(stat.size(), 52);
    EXPECT_EQ(stat.left(8), QByteArray("STAT\x00\x00\x00\x34", 8));
    // Messages on the socket are big-endian, unlike the little-endian record that answers the cpu
    // request.
    EXPECT_EQ(qFromBigEndian<quint16>(stat.constData() + 12), 0x1023); // boardID
    const QByteArray show = QByteArray::fromHex(after[1].toString().toLatin1());
    ASSERT_EQ(show.size(), 332);
    EXPECT_EQ(show.left(8), QByteArray("SHOW\x00\x00\x01\x4C", 8));
    // The path has 20 characters; the twenty-first byte checks that a zero ends it.
    EXPECT_EQ(show.mid(76, 21), QByteArray("/mnt/card/shows/Gala\0", 21));

    const QJsonObject opened = device.recordOf(QStringLiteral("ws-open")).value(0);
    EXPECT_EQ(text(opened, "path"), QStringLiteral("/mvws/studio"));
    EXPECT_EQ(text(opened, "protocol"), QStringLiteral("mvws"));
}

// Knobs given at the start hold as those posted later: a repeated message
// starts with the double (a recipe's STAT every 2 s kept its controller
// online; without it the controller read as offline every half minute).
TEST(DeviceDoubleStart, RepeatedMessagesGivenAtTheStartAreSent)
{
    // No fixture here, since its SetUp() would already have started a double without these
    // options.
    DeviceDoubleOptions options;
    options.knobs = QJsonObject {
        { "ws", QJsonObject { { "repeat", QJsonArray { QJsonObject { { "message", "STAT" }, { "interval_ms", 20 } } } } } }
    };
    DeviceDouble device;
    ASSERT_TRUE(device.start(options));
    const QString gsub = QStringLiteral("475355420000001800400040000000000001000000000000");
    PeerProcess probe(QStringLiteral("mvws probe"));
    probe.setProgram(TestSupport::systemPython(),
                     { QDir(TestSupport::sourceDir()).filePath(QStringLiteral("tests/support/mvws_probe.py")),
                       QStringLiteral("ws://%1/mvws/studio").arg(device.address()), gsub,
                       QStringLiteral("--expect"), QStringLiteral("3"), QStringLiteral("--wait-ms"),
                       QString::number(TestSupport::kProgramWaitMs) });
    ASSERT_TRUE(probe.startDetached());
    ASSERT_TRUE(TestSupport::waitFor([&] { return !probe.isRunning(); }));
    const QJsonObject seen = QJsonDocument::fromJson(probe.standardOutput()).object();
    const QJsonArray after = seen.value(QStringLiteral("after")).toArray();
    // The greeting and two repeats.
    ASSERT_EQ(after.size(), 3) << probe.standardOutput().toStdString();
    // The probe prints messages as hex, and 53544154 is "STAT".
    for (const QJsonValue &message : after)
        EXPECT_TRUE(message.toString().startsWith(QStringLiteral("53544154"))) << message.toString().toStdString();
}
