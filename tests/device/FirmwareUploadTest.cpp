/*
 * Drives a device's HTTP socket pool and its firmware upload from the outside. Upload cases set
 * ipAddress, call UpdateFirmware() with a file and a recording listener, and then wait, since no
 * answer comes before the call returns. A good upload goes to a local peer process that leaves
 * what it received as files in mOut, to be compared with the expected form. A refused one reaches
 * its listener as a single answer with kFirmwareUploadNotStarted.
 */
#include "LogCapture.h"
#include "PeerProcess.h"
#include "PrivateNetwork.h"
#include "RecordingHTTPListener.h"
#include "TestSupport.h"
#include "common/values/Variant.h"
#include "device/Device.h"
#include "device/values/ValueController.h"
#include "transport/http/MVHTTPListener.h"
#include "transport/http/MVHTTPSocket.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PlainDevice : public Device
{
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only if every byte was taken; the file is flushed and closed on return, before a caller
// uses the path.
bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// ---- The pool

TEST(DeviceHTTPSocketPool, EightSlotsThenNone)
{
    LogCapture log;
    PlainDevice device;
    MVHTTPSocket *sockets[8];
    for (int slot = 0; slot < 8; ++slot) {
        sockets[slot] = device.NextAvailableHTTPSocket();
        ASSERT_TRUE(sockets[slot]);
        EXPECT_EQ(sockets[slot]->index(), slot);
    }
    // A GET whose query carries a password: the listing shows the page only.
    sockets[5]->SendGETRequest(QStringLiteral("http://127.0.0.1:9/cgi-bin/set.cgi?password=secret"), 1,
                               nullptr, {});
    EXPECT_EQ(device.NextAvailableHTTPSocket(), nullptr);
    QStringList expected { "No HTTP Sockets" };
    for (int slot = 0; slot < 8; ++slot)
        expected.append(QStringLiteral("  s(%1) = %2")
                            .arg(slot)
                            .arg(slot == 5 ? "http://127.0.0.1:9/cgi-bin/set.cgi" : ""));
    EXPECT_EQ(log.lines, expected);
    EXPECT_FALSE(log.lines.join(QLatin1Char('\n')).contains(QLatin1String("secret")));

    // A freed slot is handed out again with a new object.
    QPointer<MVHTTPSocket> third = sockets[3];
    // The released object is still read below, so it must outlive Release(); while it lives no new
    // socket can have its address, which makes the comparison of pointers meaningful.
    sockets[3]->Release();
    MVHTTPSocket *again = device.NextAvailableHTTPSocket();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->index(), 3);
    EXPECT_NE(again, third.data());
    EXPECT_TRUE(third->released());

    log.lines.clear();
    device.ReleaseHTTPSocket(again);
    // The slot no longer holds this socket, so the second release finds nothing to free and only
    // logs.
    device.ReleaseHTTPSocket(again);
    EXPECT_EQ(log.lines,
              QStringList({ "Somehow a non-existent socket is being released by ReleaseHTTPSocket()" }));
}

// ---- The upload, against a device's upload page served by Python's form parser

class FirmwareUpload : public ::testing::Test
{
protected:
    // What the test sends stays in a network namespace of its own.
    PrivateNetwork mNetwork;

    void SetUp() override
    {
        ASSERT_TRUE(mNetwork.error().isEmpty()) << qPrintable(mNetwork.error());
        ASSERT_TRUE(mOut.isValid());
        ASSERT_TRUE(mFiles.isValid());
        mPort = TestSupport::freePort();
        mPeer.setProgram(TestSupport::systemPython(), TestSupport::httpPeerArguments(mPort, mOut.path()));
        ASSERT_TRUE(mPeer.start(mPort));
        // The device's address with the peer's port; the device adds the page.
        device.ipAddress->setValue(QStringLiteral("127.0.0.1:%1").arg(mPort));
    }

    // Members go in reverse order: the peer process before the folder it writes to, and the
    // network last.
    QTemporaryDir mOut;
    QTemporaryDir mFiles;
    quint16 mPort = 0;
    PeerProcess mPeer { QStringLiteral("http_peer.py") };
    PlainDevice device;
    RecordingHTTPListener listener;
};

TEST_F(FirmwareUpload, PostsTheFormAndPassesTheProgressLines)
{
    // The multiplier is odd, so the 4096 bytes hold each of the 256 values 16 times, NUL and line
    // ends among them. The text after them looks like the start of a boundary line but lacks its
    // final ZzL, so the form must not be cut there.
    QByteArray firmware;
    for (int i = 0; i < 4096; ++i)
        firmware.append(char(i * 7));
    firmware.append("\r\n--0xGzEgVjAlPt\r\n");
    const QString path = mFiles.filePath(QStringLiteral("fw image.v7f"));
    ASSERT_TRUE(writeFile(path, firmware));

    device.UpdateFirmware(path, &listener);
    EXPECT_TRUE(listener.answers.empty());
    // Progress lines arrive as answers of their own type; the answer of type 0 comes last and ends
    // the upload.
    ASSERT_TRUE(TestSupport::waitFor(
        [&] { return !listener.answers.empty() && listener.answers.back().requestType == 0; }));

    // The boundary itself begins with two dashes and the form adds two more, which gives four
    // here. The line end before the closing line belongs to the boundary, not to the file, so
    // payload.bin must equal the firmware without it. The space in the file name is sent as %20
    // and stays so after parsing.
    const QByteArray expectedBody
        = "----0xGzEgVjAlPtZzL\r\n"
          "Content-Disposition: form-data; name=\"mvfile\"; filename=\"fw%20image.v7f\"\r\n"
          "Content-Type: application/octet-stream\r\n"
          "\r\n"
        + firmware
        + "\r\n"
          "----0xGzEgVjAlPtZzL--\r\n"
          "\r\n";
    EXPECT_EQ(readFile(mOut.filePath(QStringLiteral("body.bin"))), expectedBody);
    EXPECT_EQ(readFile(mOut.filePath(QStringLiteral("payload.bin"))), firmware);
    const QJsonObject found
        = QJsonDocument::fromJson(readFile(mOut.filePath(QStringLiteral("upload.json")))).object();
    EXPECT_TRUE(found[QStringLiteral("multipart")].toBool());
    EXPECT_TRUE(found[QStringLiteral("defects")].toArray().isEmpty());
    const QJsonArray parts = found[QStringLiteral("parts")].toArray();
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(parts[0][QStringLiteral("name")].toString(), "mvfile");
    EXPECT_EQ(parts[0][QStringLiteral("filename")].toString(), "fw%20image.v7f");
    EXPECT_EQ(parts[0][QStringLiteral("type")].toString(), "application/octet-stream");
    const QJsonObject headers = found[QStringLiteral("headers")].toObject();
    EXPECT_EQ(headers[QStringLiteral("Content-Type")].toString(),
              "multipart/form-data; boundary=--0xGzEgVjAlPtZzL");
    EXPECT_EQ(headers[QStringLiteral("User-Agent")].toString(), "Morvantis Vavazi");
    EXPECT_EQ(headers[QStringLiteral("Accept-Encoding")].toString(), "identity");

    // The peer sends "[10]Eras", "ing\n[55]Wri", "ting\n", "\n[100]Do", "ne".
    std::vector<std::pair<QByteArray, qint64>> progress;
    for (const HTTPAnswer &answer : listener.answers)
        if (answer.requestType == MVHTTPListener::kProgressLine) {
            EXPECT_EQ(answer.errorCode, 0);
            progress.emplace_back(answer.reply, answer.userData.toLongLong());
        }
    // The pieces are cut in mid-line and joined again: "[10]Eras" and "ing" give "Erasing" with
    // 10. An empty line has no number and is passed with -1, and "[100]Done" counts as a line
    // though no line feed follows it.
    const std::vector<std::pair<QByteArray, qint64>> expectedProgress {
        { "Erasing", 10 }, { "Writing", 55 }, { "", -1 }, { "Done", 100 }
    };
    EXPECT_EQ(progress, expectedProgress);
    const HTTPAnswer &last = listener.answers.back();
    EXPECT_EQ(last.reply, "[10]Erasing\n[55]Writing\n\n[100]Done");
    EXPECT_EQ(last.errorCode, 0);
    EXPECT_TRUE(Variant::IsNil(last.userData));
    // The slot is free again.
    for (int slot = 0; slot < 8; ++slot)
        ASSERT_TRUE(device.NextAvailableHTTPSocket());
}

// ---- Uploads that cannot start

class FirmwareUploadRefused : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFiles.isValid());
        mPath = mFiles.filePath(QStringLiteral("firmware.v7f"));
        ASSERT_TRUE(writeFile(mPath, "image"));
        // Address and file are both good here, so a case spoils just the one thing it is about.
        device.ipAddress->setValue(QStringLiteral("127.0.0.1:%1").arg(TestSupport::freePort()));
    }

    // The listener hears nothing during the call and one refusal on the next turn.
    void expectRefused(const QString &file)
    {
        device.UpdateFirmware(file, &listener);
        EXPECT_TRUE(listener.answers.empty());
        ASSERT_TRUE(TestSupport::waitFor([&] { return !listener.answers.empty(); }));
        ASSERT_EQ(listener.answers.size(), 1u);
        EXPECT_EQ(listener.answers[0].reply, "");
        EXPECT_EQ(listener.answers[0].requestType, 0);
        EXPECT_TRUE(Variant::IsNil(listener.answers[0].userData));
        EXPECT_EQ(listener.answers[0].errorCode, Device::kFirmwareUploadNotStarted);
    }

    QTemporaryDir mFiles;
    QString mPath;
    PlainDevice device;
    RecordingHTTPListener listener;
};

TEST_F(FirmwareUploadRefused, WithoutALocalAddress)
{
    device.ipAddress->setValue(QString());
    // The external address is no substitute: without a local one the upload is refused.
    device.externalAddress->setValue(QStringLiteral("10.1.2.3"));
    expectRefused(mPath);
}

TEST_F(FirmwareUploadRefused, WithALocalAddressThatIsNoIPv4Address)
{
    // The address becomes the host of the upload's URL: nothing but an IPv4
    // address (and a port) may shape it.
    for (const char *address : { "device.example.com", "10.0.0.1@127.0.0.1", "10.0.0.1/x?", "10.0.0.1:0",
                                 "10.0.0.256", "10.0.0.1 " }) {
        SCOPED_TRACE(address);
        // The listener serves all rounds, and expectRefused() wants exactly one answer in it.
        listener.answers.clear();
        device.ipAddress->setValue(QString::fromLatin1(address));
        LogCapture log;
        expectRefused(mPath);
        EXPECT_TRUE(log.lines.contains(QStringLiteral("UpdateFirmware: not an IPv4 address: ")
                                       + QString::fromLatin1(address)));
    }
}

TEST_F(FirmwareUploadRefused, WithAnUnreadableFile)
{
    expectRefused(mFiles.filePath(QStringLiteral("missing.v7f")));
    // No slot was taken.
    for (int slot = 0; slot < 8; ++slot)
        ASSERT_TRUE(device.NextAvailableHTTPSocket());
}

TEST_F(FirmwareUploadRefused, WithoutAFreeSocket)
{
    LogCapture log;
    for (int slot = 0; slot < 8; ++slot)
        ASSERT_TRUE(device.NextAvailableHTTPSocket());
    expectRefused(mPath);
    EXPECT_TRUE(log.lines.contains(QStringLiteral("No HTTP Sockets Available")));
}

TEST_F(FirmwareUploadRefused, AListenerThatWentHearsNothing)
{
    auto gone = std::make_unique<RecordingHTTPListener>();
    device.ipAddress->setValue(QString());
    device.UpdateFirmware(mPath, gone.get());
    // The first refusal is still to come when its listener is destroyed. The second call is made
    // after it, so once its answer is here the turn of the first has passed.
    gone.reset();
    device.UpdateFirmware(mPath, &listener);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !listener.answers.empty(); }));
    EXPECT_EQ(listener.answers.size(), 1u);
}

} // namespace
