// The seven requests against a real WebDAV share: Apache httpd with mod_dav.
#include "ApacheServer.h"
#include "webdav/WebDAVTestDoubles.h"
#include "transport/webdav/MVWebDAVSink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace {

using Start = std::function<void(MVWebDAVSocket &, MVWebDAVListener *)>;

// Checks each piece against the expected bytes as it comes and keeps none of them.
class CheckingSink : public MVWebDAVSink
{
public:
    // Records the announced size and counts the call. Returning false refuses the transfer, which
    // the listener then hears as error 114.
    bool Begin(qint64 size) override
    {
        ++begun;
        announced = size;
        return acceptBegin;
    }
    bool Append(QByteArrayView piece) override
    {
        // Compares the piece with the expected bytes at the current offset, so received may only
        // be advanced afterwards. The qMin keeps the slice in range when too much arrives: with 10
        // bytes expected, 8 received and a piece of 4, only 2 bytes are left to match and the
        // piece counts as wrong. Too few bytes are not noticed here; the test compares received
        // with the full size for that.
        if (!expected.sliced(qMin(received, expected.size())).startsWith(piece))
            mismatched = true;
        received += piece.size();
        largestPiece = qMax(largestPiece, piece.size());
        ++pieces;
        return true;
    }

    QByteArray expected;
    bool acceptBegin = true;
    int begun = 0;
    qint64 announced = -2; // what Begin heard
    qsizetype received = 0;
    qsizetype largestPiece = 0;
    int pieces = 0;
    // Once set it stays set, so one wrong piece anywhere in the transfer is enough.
    bool mismatched = false;
};

class WebDAVAgainstApache : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ApacheOptions options;
        options.user = QStringLiteral("admin");
        options.password = QStringLiteral("secret");
        ASSERT_TRUE(server.start(options)) << server.errorLog().toStdString();
        // The sockets below are created with "shows/" as their base folder, so it has to exist
        // before the first request. Paths in the tests are relative to it.
        ASSERT_TRUE(QDir(server.davFolder()).mkpath(QStringLiteral("shows")));
        device.address = QStringLiteral("127.0.0.1:%1").arg(server.port());
        // The cached credentials are the Base64 form of "user:password", as HTTP Basic
        // authentication uses it, and match the server options above.
        device.authCache = QString::fromLatin1(QByteArray("admin:secret").toBase64());
    }

    // The calls one request leads to, once its socket has released itself.
    QStringList run(const Start &start)
    {
        // Lives on the stack, so the request has to be over before this method returns; the wait
        // below sees to that.
        RecordingListener listener;
        QPointer<MVWebDAVSocket> socket = new MVWebDAVSocket(&device, QStringLiteral("shows/"));
        start(*socket, &listener);
        // The socket may already have been deleted, which QPointer turns into null. That is tested
        // first, so released() is not called on a deleted object.
        EXPECT_TRUE(TestSupport::waitFor([&] { return !socket || socket->released(); }));
        lastObjects = listener.objects;
        // In the recorded texts the number after ACK tells the request: 1 creates a folder, 2
        // deletes, 3 moves, 4 writes, 5 copies and 6 reads into a sink. The number after ERROR is
        // an HTTP status or, for 113 and 114, a failure on the local side.
        return listener.calls;
    }

    QStringList put(const QString &path, const QByteArray &data)
    {
        return run([&](auto &s, auto *l) { s.PutDataAtPath(path, data, l, 0); });
    }
    QStringList get(const QString &path, std::optional<MVWebDAVSocket::ByteRange> range = std::nullopt)
    {
        return run([&](auto &s, auto *l) { s.GetDataForObjectAtPath(path, {}, l, 0, range); });
    }
    QStringList list(const QString &path)
    {
        return run([&](auto &s, auto *l) { s.GetDirectoryListingFromPath(path, l, 0); });
    }
    QByteArray onDisk(const QString &relative) const
    {
        // Reads the server's folder directly instead of asking through the client, so an error the
        // client makes both ways cannot hide. A file that cannot be opened gives a marker text,
        // which keeps it apart from an empty file.
        QFile file(QDir(server.davFolder()).filePath(QStringLiteral("shows/") + relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    ApacheServer server;
    FakeMorvantis device;
    QVariantList lastObjects;
};

TEST_F(WebDAVAgainstApache, FoldersWithAwkwardNamesListAsWritten)
{
    const QString latin = QStringLiteral("F\u00EAte/");
    const QString wide = QStringLiteral("\u03A9mega \u20AC/");
    // The acknowledgement carries the name with "+" turned into a blank. The replacement works on
    // a copy because replace() changes the string in place and the folder name is still needed.
    for (const QString &folder : { latin, wide, QStringLiteral("a b+c/") })
        EXPECT_EQ(run([&](auto &s, auto *l) { s.CreateDirectory(folder, l, 0); }),
                  QStringList { QStringLiteral("ACK 1 %1 [0]").arg(QString(folder).replace('+', ' ')) });
    EXPECT_EQ(put(latin + QStringLiteral("\u00E9.cue"), "12345"),
              QStringList { QStringLiteral("ACK 4 F\u00EAte/\u00E9.cue [0]") });
    EXPECT_EQ(put(wide + QStringLiteral("\u4E2D.cue"), "123"),
              QStringList { QStringLiteral("ACK 4 \u03A9mega \u20AC/\u4E2D.cue [0]") });
    put(QStringLiteral("a b+c/x+y.cue"), "");

    // A listing starts with the folder itself, then its contents, and closes with an <end> item.
    EXPECT_EQ(
        list(latin),
        (QStringList { QStringLiteral("ITEM F\u00EAte/ 0 folder [0]"),
                       QStringLiteral("ITEM F\u00EAte/\u00E9.cue 5 file [0]"), "ITEM <end> 0 file [0]" }));
    // Above 255 a name comes back one character per UTF-8 byte, which reaches the same file again.
    const QString listedWide = QString::fromLatin1(wide.toUtf8());
    // U+4E2D is E4 B8 AD in UTF-8, so that one character is listed as three and the five-character
    // name comes back with seven.
    const QString listedFile = QString::fromLatin1(QStringLiteral("\u4E2D.cue").toUtf8());
    EXPECT_EQ(list(wide), (QStringList { QStringLiteral("ITEM %1 0 folder [0]").arg(listedWide),
                                         QStringLiteral("ITEM %1%2 3 file [0]").arg(listedWide, listedFile),
                                         "ITEM <end> 0 file [0]" }));
    // Feeding the listed form back in must find the same folder: again the folder, its file and
    // the end item.
    EXPECT_EQ(list(listedWide).size(), 3);
    // "+" comes back as a blank, as every "+" in a reply does.
    EXPECT_EQ(list(QStringLiteral("a b+c/")),
              (QStringList { "ITEM a b c/ 0 folder [0]", "ITEM a b c/x y.cue 0 file [0]",
                             "ITEM <end> 0 file [0]" }));
    // Names above 255 are stored as UTF-8 on the card.
    EXPECT_EQ(onDisk(wide + QStringLiteral("\u4E2D.cue")), QByteArray("123"));
    // A Latin-1 name is one byte per character on the card, which only the share can remove.
    EXPECT_EQ(run([&](auto &s, auto *l) { s.DeleteFileAtPath(latin, l, 0); }),
              QStringList { QStringLiteral("ACK 2 F\u00EAte/ [0]") });
}

TEST_F(WebDAVAgainstApache, ListedDatesAreTheFilesModificationTimes)
{
    put(QStringLiteral("dated.cue"), "x");
    RecordingListener listener;
    QPointer<MVWebDAVSocket> socket = new MVWebDAVSocket(&device, QStringLiteral("shows/"));
    socket->GetDirectoryListingFromPath(QString(QStringLiteral("dated.cue")), &listener, 0);
    // Two calls are the one file and the end item.
    ASSERT_TRUE(TestSupport::waitFor([&] { return listener.calls.size() == 2; }));
    const QDateTime written
        = QFileInfo(QDir(server.davFolder()).filePath(QStringLiteral("shows/dated.cue"))).lastModified();
    // HTTP dates have whole seconds while the file system may keep fractions, so a difference of
    // one second is accepted.
    EXPECT_LE(qAbs(listener.dates.value(0).secsTo(written)), 1) << listener.calls.join('\n').toStdString();
}

TEST_F(WebDAVAgainstApache, ByteRangesReadAndWritePartOfAFile)
{
    put(QStringLiteral("r.bin"), "0123456789");
    // A range is an offset and a length: { 2, 3 } takes bytes 2 to 4 of "0123456789", which are
    // "234".
    EXPECT_EQ(get(QStringLiteral("r.bin"), MVWebDAVSocket::ByteRange { 2, 3 }),
              QStringList { "DATA 234 [0]" });
    EXPECT_EQ(run([&](auto &s, auto *l) {
                  // Writing "xy" at offset 4 with length 2 replaces only the "45"; the rest of the
                  // file must survive, and its size must not change.
                  s.PutDataAtPath(QStringLiteral("r.bin"), "xy", l, 0, MVWebDAVSocket::ByteRange { 4, 2 });
              }),
              QStringList { "ACK 4 r.bin [0]" });
    EXPECT_EQ(onDisk(QStringLiteral("r.bin")), QByteArray("0123xy6789"));
}

TEST_F(WebDAVAgainstApache, ALocalFileGoesAPieceAtATime)
{
    QTemporaryDir folder;
    const QString local = folder.filePath(QStringLiteral("long.wav"));
    // Far more than the connection takes at once.
    QByteArray contents(12 * MVWebDAVSocket::kPutPieceBytes + 12345, Qt::Uninitialized);
    // 251 is prime and not near-aligned with power-of-two sizes: byte 0 holds 0 but byte 256 holds
    // 5. A piece that is repeated, lost or out of order therefore changes the contents.
    for (qsizetype i = 0; i < contents.size(); ++i)
        contents[i] = char(i % 251);
    {
        // The inner scope closes the file, so its buffered bytes are written out before the upload
        // opens it.
        QFile file(local);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(contents), contents.size());
    }
    qint64 mostWaiting = 0;
    EXPECT_EQ(run([&](auto &s, auto *l) {
                  // Samples the unsent bytes each time the socket reports progress. Using the
                  // socket as context ends the connection together with it.
                  QObject::connect(&s, &QIODevice::bytesWritten, &s,
                                   [&mostWaiting, &s] { mostWaiting = qMax(mostWaiting, s.bytesToWrite()); });
                  s.PutFileAtPath(QStringLiteral("long.wav"), local, l, 0);
              }),
              QStringList { "ACK 4 long.wav [0]" });
    EXPECT_EQ(onDisk(QStringLiteral("long.wav")), contents);
    // The file never waits whole in the connection.
    EXPECT_LE(mostWaiting, 2 * MVWebDAVSocket::kPutPieceBytes);

    EXPECT_EQ(run([&](auto &s, auto *l) {
                  // The local file does not exist, so the request ends with 113, and the check
                  // below confirms that no empty file was left on the server.
                  s.PutFileAtPath(QStringLiteral("gone.wav"), folder.filePath(QStringLiteral("missing.wav")), l, 0);
              }),
              QStringList { "ERROR 113 gone.wav [0]" });
    EXPECT_EQ(onDisk(QStringLiteral("gone.wav")), QByteArray("<missing>"));
}

TEST_F(WebDAVAgainstApache, AFileComesIntoASinkAPieceAtATime)
{
    QByteArray contents(12 * MVWebDAVSocket::kPutPieceBytes + 12345, Qt::Uninitialized);
    for (qsizetype i = 0; i < contents.size(); ++i)
        contents[i] = char(i % 251);
    {
        // Placed straight into the server's folder, so this test depends on the download alone and
        // not on an upload before it.
        QFile file(QDir(server.davFolder()).filePath(QStringLiteral("shows/long.wav")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(contents), contents.size());
    }
    CheckingSink sink;
    sink.expected = contents;
    // Captures the sink by reference, so assigning a fresh CheckingSink later resets the same
    // object that the next fetch fills.
    const auto fetch = [&](const QString &path) {
        return run([&](auto &s, auto *l) { s.GetFileIntoSink(path, &sink, l, 0); });
    };
    EXPECT_EQ(fetch(QStringLiteral("long.wav")), QStringList { "ACK 6 long.wav [0]" });
    EXPECT_EQ(sink.announced, contents.size()) << "the sink hears the announced size before a byte";
    EXPECT_EQ(sink.received, contents.size());
    EXPECT_FALSE(sink.mismatched);
    // The body never waits whole in the socket: it leaves a piece at a time.
    EXPECT_GT(sink.pieces, 1);
    EXPECT_LE(sink.largestPiece, MVWebDAVSocket::kPutPieceBytes);

    // Refusals reach the listener, and nothing reaches the sink.
    sink = CheckingSink();
    EXPECT_EQ(fetch(QStringLiteral("missing.wav")), QStringList { "ERROR 404 missing.wav [0]" });
    sink.acceptBegin = false;
    EXPECT_EQ(fetch(QStringLiteral("long.wav")), QStringList { "ERROR 114 long.wav [0]" });
    // One call for two fetches: the 404 never reached Begin, and the second fetch was refused by
    // it before a byte was passed on.
    EXPECT_EQ(sink.begun, 1);
    EXPECT_EQ(sink.received, 0);
    // Neither the missing file nor the refusing sink counts as a failed login, so the device stays
    // unlocked.
    EXPECT_TRUE(device.unlocked);

    sink = CheckingSink();
    device.authCache = QString::fromLatin1(QByteArray("admin:wrong").toBase64());
    // Each run makes a new socket for the device, so the changed credentials apply from this
    // request on. Only a 401 raises failCount and locks the device.
    EXPECT_EQ(fetch(QStringLiteral("long.wav")), QStringList { "ERROR 401 long.wav [0]" });
    EXPECT_EQ(device.failCount, 1);
    EXPECT_FALSE(device.unlocked);
    EXPECT_EQ(sink.begun, 0);
}

TEST_F(WebDAVAgainstApache, MoveAndCopyOntoNewAndExistingNames)
{
    put(QStringLiteral("a.cue"), "A");
    put(QStringLiteral("b.cue"), "B");
    // With keep set, an existing target is left alone and the request ends in 412; without it the
    // target is overwritten. The reply names both paths, separated by a comma.
    const auto copy = [&](const QString &from, const QString &to, bool keep) {
        return run([&](auto &s, auto *l) { s.CopyFile(from, to, l, 0, keep); });
    };
    const auto move = [&](const QString &from, const QString &to, bool keep) {
        return run([&](auto &s, auto *l) { s.MoveFile(from, to, l, 0, keep); });
    };
    EXPECT_EQ(copy("a.cue", "c.cue", false), QStringList { "ACK 5 a.cue,c.cue [0]" });
    EXPECT_EQ(copy("a.cue", "b.cue", true), QStringList { "ERROR 412 a.cue,b.cue [0]" });
    // Checked on disk because the refusal alone would not show whether the target had been
    // touched.
    EXPECT_EQ(onDisk("b.cue"), QByteArray("B"));
    EXPECT_EQ(copy("a.cue", "b.cue", false), QStringList { "ACK 5 a.cue,b.cue [0]" });
    EXPECT_EQ(onDisk("b.cue"), QByteArray("A"));

    put(QStringLiteral("d.cue"), "D");
    // The blank in the new name also checks that the destination is encoded on the way out and
    // decoded in the reply.
    EXPECT_EQ(move("c.cue", "new name.cue", false), QStringList { "ACK 3 c.cue,new name.cue [0]" });
    EXPECT_EQ(move("d.cue", "b.cue", true), QStringList { "ERROR 412 d.cue,b.cue [0]" });
    EXPECT_EQ(move("d.cue", "b.cue", false), QStringList { "ACK 3 d.cue,b.cue [0]" });
    EXPECT_EQ(onDisk("b.cue"), QByteArray("D"));
    // A move must remove its source, which is what sets it apart from the copy above.
    EXPECT_EQ(onDisk("d.cue"), QByteArray("<missing>"));
    EXPECT_EQ(move("missing.cue", "x.cue", false), QStringList { "ERROR 404 missing.cue,x.cue [0]" });
}

TEST_F(WebDAVAgainstApache, DeleteFilesAndFolders)
{
    run([&](auto &s, auto *l) { s.CreateDirectory("cues/", l, 0); });
    put(QStringLiteral("cues/1.cue"), "1");
    put(QStringLiteral("lone.cue"), "1");
    EXPECT_EQ(run([&](auto &s, auto *l) { s.DeleteFileAtPath("lone.cue", l, 0); }),
              QStringList { "ACK 2 lone.cue [0]" });
    // The folder still holds 1.cue, so this shows that deleting a folder takes its contents along.
    EXPECT_EQ(run([&](auto &s, auto *l) { s.DeleteFileAtPath("cues/", l, 0); }),
              QStringList { "ACK 2 cues/ [0]" });
    EXPECT_FALSE(QDir(server.davFolder()).exists(QStringLiteral("shows/cues")));
    // Deleting a second time is reported as 404, not acknowledged as already done.
    EXPECT_EQ(run([&](auto &s, auto *l) { s.DeleteFileAtPath("cues/", l, 0); }),
              QStringList { "ERROR 404 cues/ [0]" });
}

TEST_F(WebDAVAgainstApache, RefusalsReachTheListener)
{
    EXPECT_EQ(get(QStringLiteral("nothing.cue")), QStringList { "ERROR 404 nothing.cue [0]" });
    // WebDAV creates no missing parents: with "no" absent, both making a folder and writing a file
    // below it give 409.
    EXPECT_EQ(run([&](auto &s, auto *l) { s.CreateDirectory("no/such/", l, 0); }),
              QStringList { "ERROR 409 no/such/ [0]" });
    EXPECT_EQ(put(QStringLiteral("no/such.cue"), "x"), QStringList { "ERROR 409 no/such.cue [0]" });
    put(QStringLiteral("ok.cue"), "x");
    // The accepted write leaves the device unlocked, which gives the 401 below a state to change.
    EXPECT_TRUE(device.unlocked);

    device.authCache = QString::fromLatin1(QByteArray("admin:wrong").toBase64());
    // An empty path lists the base folder itself. The name in the reply is empty too, hence the
    // two blanks after 401.
    EXPECT_EQ(list(QString()), QStringList { "ERROR 401  [0]" });
    EXPECT_EQ(device.failCount, 1);
    EXPECT_FALSE(device.unlocked);
}

} // namespace
