// The show folder download: the order of the requests and the bar, the files
// as written (each reaching the disk while it arrives), and what the device
// cannot be allowed: a listed path that leads out of the destination, and a
// write that fails.
#include "CaseNames.h"
#include "FakeDisk.h"
#include "TransfersTestSupport.h"

#include "controls/buttons/SuperPushButton.h"
#include "tools/transfers/DownloadShowWindow.h"
#include "tools/transfers/TransferColors.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include "transport/URLEncoding.h"
#include "transport/webdav/MVWebDAVSocket.h"

using namespace TransfersTest;

namespace {

// The share's side of the files of a ScriptedController, reached through the
// controller's own file channel: "GET /sdcard/<path>" on a loopback port of
// its own, recorded in the controller's calls, a path
// that owes lost-connection answers closed unanswered, one that owes cuts
// closed after half of it; a held file sends holdAfter bytes, then waits for
// Release; the lengthless file comes without a length, lengthlessBytes of
// it, then the connection closes; an announced file's answer gives its length
// and then nothing, the connection held open.
class ScriptedShare : public QObject
{
public:
    explicit ScriptedShare(ScriptedController &controller)
        : mController(controller)
    {
        EXPECT_TRUE(mServer.listen(QHostAddress::LocalHost));
        controller.ipAddress->setValue(QStringLiteral("127.0.0.1:%1").arg(mServer.serverPort()));
        connect(&mServer, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = mServer.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
            }
        });
    }
    void Release()
    {
        for (const auto &rest : std::exchange(mHeld, {}))
            rest();
    }
    // A held file's first part is sent and its rest waits.
    bool holding() const { return !mHeld.isEmpty(); }

    QMap<QString, int> cut; // path: replies still to cut half way
    QString held; // the file whose rest waits for Release
    QString lengthless;
    qint64 lengthlessBytes = 0;
    QMap<QString, qint64> announced; // path: the Content-Length its answer gives
    qint64 holdAfter = 0;

private:
    void Read(QTcpSocket *socket)
    {
        QByteArray &head = mHeads[socket];
        head += socket->readAll();
        if (!head.contains("\r\n\r\n"))
            return;
        const QByteArray target = head.split(' ').value(1);
        const QString path = URLEncoding::URLDecode(QString::fromUtf8(target)).mid(8); // after "/sdcard/"
        mController.calls << QStringLiteral("GET ") + path;
        if (mController.lost.value(path) > 0) {
            --mController.lost[path];
            socket->abort();
            return;
        }
        if (announced.contains(path)) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(announced.value(path))
                          + "\r\nConnection: close\r\n\r\n");
            return;
        }
        if (path == lengthless) {
            socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
            const auto left = std::make_shared<qint64>(lengthlessBytes);
            const auto more = [socket, left] {
                while (socket->state() == QAbstractSocket::ConnectedState && *left > 0
                       && socket->bytesToWrite() < 256 * 1024) {
                    const qint64 count = std::min<qint64>(64 * 1024, *left);
                    socket->write(QByteArray(count, 'e'));
                    *left -= count;
                }
                if (*left == 0 && socket->state() == QAbstractSocket::ConnectedState)
                    socket->disconnectFromHost();
            };
            connect(socket, &QTcpSocket::bytesWritten, socket, more);
            more();
            return;
        }
        const QByteArray body = mController.files.value(path);
        if (cut.value(path) > 0) {
            // Half the file, then the connection goes.
            --cut[path];
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n"
                          + body.left(body.size() / 2));
            socket->disconnectFromHost();
            return;
        }
        if (!mController.files.contains(path)) {
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            return;
        }
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size())
                      + "\r\nConnection: close\r\n\r\n");
        const qint64 first = path == held ? holdAfter : body.size();
        socket->write(body.left(first));
        auto rest = [socket, body, first] {
            socket->write(body.mid(first));
            socket->disconnectFromHost();
        };
        if (first < body.size())
            mHeld << rest;
        else
            rest();
    }

    ScriptedController &mController;
    QTcpServer mServer;
    QMap<QTcpSocket *, QByteArray> mHeads;
    QList<std::function<void()>> mHeld;
};

class ShowFolderDownload : public ::testing::Test
{
public:
    void SetUp() override
    {
        controller.listings[QStringLiteral("shows/Gala/")] = { "shows/Gala/", "shows/Gala/a", "shows/Gala/s/",
                                                               "shows/Gala/.DS_Store", "shows/Gala/b", "shows/Gala/u/" };
        controller.listings[QStringLiteral("shows/Gala/s/")] = { "shows/Gala/s/", "shows/Gala/s/c", "shows/Gala/s/t/" };
        controller.listings[QStringLiteral("shows/Gala/s/t/")] = { "shows/Gala/s/t/" };
        controller.listings[QStringLiteral("shows/Gala/u/")] = { "shows/Gala/u/", "shows/Gala/u/._d" };
        for (const char *name : { "shows/Gala/a", "shows/Gala/b", "shows/Gala/s/c" })
            controller.files[QLatin1String(name)] = QByteArray(name);
    }

    ScriptedController controller;
    ScriptedShare share { controller };
    QTemporaryDir folder;
};

TEST_F(ShowFolderDownload, AFileReachesTheDiskWhileItArrivesAndTakesItsNameOnlyWhenAllCame)
{
    const qint64 size = 4 * 1024 * 1024;
    controller.files[QStringLiteral("shows/Gala/b")] = Pattern(size);
    share.held = QStringLiteral("shows/Gala/b");
    share.holdAfter = size / 2;
    const QString file = folder.filePath(QStringLiteral("Gala/b"));
    for (const bool cancel : { true, false }) {
        SCOPED_TRACE(cancel ? "cancelled half way" : "let go half way");
        controller.calls.clear();
        DownloadShowWindow window(&controller, QStringLiteral("shows/Gala/"), folder.path());
        QSignalSpy finished(&window, &DownloadShowWindow::NotifyDownloadFinished);
        window.show();
        // Half of it is on the disk, under no name of its own. The bound is
        // generous: the file before it is flushed first, and a busy disk (the
        // whole suite writes at once) may hold a flush for seconds.
        ASSERT_TRUE(TestSupport::waitFor(
            [&] { return share.holding() && BytesOpenIn(folder.filePath(QStringLiteral("Gala"))) >= size / 2; }));
        EXPECT_EQ(ReadFile(file), QByteArray("<missing>"));
        if (cancel) {
            QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
            EXPECT_TRUE(window.isClosed());
        }
        share.Release();
        if (cancel) {
            QCoreApplication::processEvents();
            // The file before it stays; the one under way left nothing, not even a temporary name.
            EXPECT_EQ(Tree(folder.filePath(QStringLiteral("Gala"))), QStringList({ "a" }));
            EXPECT_TRUE(finished.isEmpty());
            continue;
        }
        ASSERT_TRUE(TestSupport::waitFor([&] { return window.isClosed(); }));
        EXPECT_EQ(ReadFile(file), Pattern(size));
        EXPECT_EQ(finished.size(), 1);
    }
}

TEST_F(ShowFolderDownload, ALateErrorOfAnEndedRequestDropsNothing)
{
    const qint64 size = 4 * 1024 * 1024;
    controller.files[QStringLiteral("shows/Gala/b")] = Pattern(size);
    share.held = QStringLiteral("shows/Gala/b");
    share.holdAfter = size / 2;
    DownloadShowWindow window(&controller, QStringLiteral("shows/Gala/"), folder.path());
    QSignalSpy finished(&window, &DownloadShowWindow::NotifyDownloadFinished);
    window.show();
    ASSERT_TRUE(TestSupport::waitFor(
        [&] { return share.holding() && BytesOpenIn(folder.filePath(QStringLiteral("Gala"))) >= size / 2; }));
    // The first file's connection reports its loss after its whole body came.
    window.FILE_ReceiveError(MVWebDAVSocket::kConnectionLostError, QStringLiteral("shows/Gala/a"),
                             QStringLiteral("shows/Gala/a"));
    share.Release();
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.isClosed(); }));
    EXPECT_FALSE(window.isProgressRed());
    EXPECT_EQ(ReadFile(folder.filePath(QStringLiteral("Gala/a"))), QByteArray("shows/Gala/a"));
    EXPECT_EQ(ReadFile(folder.filePath(QStringLiteral("Gala/b"))), Pattern(size));
    EXPECT_EQ(finished.size(), 1);
}

TEST_F(ShowFolderDownload, FetchesFilesBeforeFoldersAndWritesThem)
{
    DownloadShowWindow window(&controller, QStringLiteral("shows/Gala/"), folder.path());
    QSignalSpy finished(&window, &DownloadShowWindow::NotifyDownloadFinished);
    QList<int> values;
    QObject::connect(window.ProgressIndicator(), &QProgressBar::valueChanged, [&](int value) { values << value; });
    window.show();
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.isClosed(); }));
    EXPECT_EQ(controller.calls, QStringList({ "LIST shows/Gala/", "GET shows/Gala/a", "GET shows/Gala/b",
                                              "LIST shows/Gala/s/", "GET shows/Gala/s/c", "LIST shows/Gala/u/",
                                              "LIST shows/Gala/s/t/" }));
    // Top-level entries a, s, .DS_Store, b, u: the bar follows their places
    // (0 for a, where it stands already), deeper entries leave it.
    EXPECT_EQ(window.ProgressIndicator()->maximum(), 5);
    EXPECT_EQ(values, QList<int>({ 3, 1, 4, 5 }));
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished[0][1].toString(), QDir(folder.path()).filePath(QStringLiteral("Gala")));
    EXPECT_EQ(ReadFile(folder.filePath(QStringLiteral("Gala/s/c"))), QByteArray("shows/Gala/s/c"));
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("Gala/s/t"))).isDir());
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("Gala/u/._d"))));
}

TEST_F(ShowFolderDownload, APathLeavingTheDestinationIsRefused)
{
    controller.listings[QStringLiteral("shows/Gala/s/")] = { "shows/Gala/s/", "shows/Gala/s/../../../evil" };
    controller.files[QStringLiteral("shows/Gala/s/../../../evil")] = "evil";
    DownloadShowWindow window(&controller, QStringLiteral("shows/Gala/"), folder.path());
    QSignalSpy finished(&window, &DownloadShowWindow::NotifyDownloadFinished);
    window.show();
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.isProgressRed(); }));
    EXPECT_EQ(window.ProgressLabel()->text(),
              QStringLiteral("Error: the device listed 'shows/Gala/s/../../../evil', which lies outside the show folder."));
    EXPECT_FALSE(controller.calls.contains(QStringLiteral("GET shows/Gala/s/../../../evil")));
    EXPECT_FALSE(QFile::exists(QFileInfo(folder.path()).dir().filePath(QStringLiteral("evil"))));
    QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
    EXPECT_TRUE(window.isClosed());
    EXPECT_TRUE(finished.isEmpty());
}

TEST_F(ShowFolderDownload, AFileCutHalfWayIsFetchedAgainAndNeverNamedHalf)
{
    controller.files[QStringLiteral("shows/Gala/b")] = Pattern(300000);
    const QString file = folder.filePath(QStringLiteral("Gala/b"));
    for (const int cuts : { 3, 4 }) {
        SCOPED_TRACE(cuts);
        QFile::remove(file);
        controller.calls.clear();
        share.cut[QStringLiteral("shows/Gala/b")] = cuts;
        DownloadShowWindow window(&controller, QStringLiteral("shows/Gala/"), folder.path());
        window.setRetryDelay(5);
        window.show();
        ASSERT_TRUE(TestSupport::waitFor([&] { return window.isClosed() || window.isProgressRed(); }));
        EXPECT_EQ(controller.calls.count(QStringLiteral("GET shows/Gala/b")), 4);
        if (cuts == 3) {
            EXPECT_TRUE(window.isClosed());
            EXPECT_EQ(ReadFile(file), Pattern(300000));
        } else {
            EXPECT_EQ(window.ProgressLabel()->text(), QStringLiteral("Error 102 occurred for 'shows/Gala/b'"));
            EXPECT_EQ(ReadFile(file), QByteArray("<missing>"));
        }
    }
}

// A file whose device stops sending half way (the connection kept open) ends
// the download with what happened, not a number; nothing of it stays.
TEST_F(ShowFolderDownload, AFileThatStopsComingSaysTheDeviceStoppedSending)
{
    controller.files[QStringLiteral("shows/Gala/b")] = Pattern(300000);
    share.held = QStringLiteral("shows/Gala/b");
    share.holdAfter = 100000;
    // Whatever the machine's pace: the rest never comes, so any time-out passes.
    MVWebDAVSocket::setDefaultNoAnswerTimeout(300);
    const auto restore = qScopeGuard([] { MVWebDAVSocket::setDefaultNoAnswerTimeout(MVWebDAVSocket::kDefaultNoAnswerTimeoutMs); });
    DownloadShowWindow window(&controller, QStringLiteral("shows/Gala/"), folder.path());
    window.show();
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.isProgressRed(); }));
    EXPECT_EQ(window.ProgressLabel()->text().toStdString(),
              "Error: 'shows/Gala/b' could not be downloaded. The device stopped sending: nothing came for 0.3 seconds.");
    EXPECT_EQ(ReadFile(folder.filePath(QStringLiteral("Gala/b"))), QByteArray("<missing>"));
    share.Release();
}

TEST_F(ShowFolderDownload, AFailedWriteShowsItsReasonAndALostConnectionRepeatsThreeTimes)
{
    controller.files[QStringLiteral("shows/Gala/b")] = QByteArray(200000, 'b');
    controller.lost[QStringLiteral("shows/Gala/a")] = 3;
    DownloadShowWindow window(&controller, QStringLiteral("shows/Gala/"), folder.path());
    window.setRetryDelay(5);
    TestSupport::withFileSizeLimit(100000, [&] {
        window.show();
        ASSERT_TRUE(TestSupport::waitFor([&] { return window.isProgressRed(); }));
    });
    EXPECT_TRUE(window.ProgressLabel()->text().startsWith(QStringLiteral("Error: '")
                                                           + folder.filePath(QStringLiteral("Gala/b"))
                                                           + QStringLiteral("' could not be written (")))
        << window.ProgressLabel()->text().toStdString();
    EXPECT_EQ(controller.calls.count(QStringLiteral("GET shows/Gala/a")), 4);
    EXPECT_EQ(ReadFile(folder.filePath(QStringLiteral("Gala/a"))), QByteArray("shows/Gala/a"));
    EXPECT_EQ(ReadFile(folder.filePath(QStringLiteral("Gala/b"))), QByteArray("<missing>"));

    // A fourth loss is the end.
    ScriptedController other;
    other.listings = controller.listings;
    other.lost[QStringLiteral("shows/Gala/")] = 4;
    DownloadShowWindow second(&other, QStringLiteral("shows/Gala/"), folder.path());
    second.setRetryDelay(5);
    second.show();
    ASSERT_TRUE(TestSupport::waitFor([&] { return second.isProgressRed(); }));
    EXPECT_EQ(second.ProgressLabel()->text(), QStringLiteral("Error 102 occurred for 'shows/Gala/'"));
    EXPECT_EQ(other.calls.count(QStringLiteral("LIST shows/Gala/")), 4);
}

// A device that sends a file without end is stopped before the download
// takes the reserve of the disk it goes to; what came of it goes, and the
// window says why.
TEST_F(ShowFolderDownload, AFileWithoutEndStopsAtTheDisksReserve)
{
    share.lengthless = QStringLiteral("shows/Gala/b");
    // Four times the room: past the reserve, and no more than that on the
    // real disk beneath the fake if nothing stops it.
    share.lengthlessBytes = 8 * 1024 * 1024;
    constexpr qint64 kGiB = qint64(1) << 30;
    // 2 MiB of room beside the 1 GiB a large disk keeps free.
    const FakeDisk disk(100 * kGiB, kGiB + 2 * 1024 * 1024);
    DownloadShowWindow window(&controller, QStringLiteral("shows/Gala/"), folder.path());
    QSignalSpy finished(&window, &DownloadShowWindow::NotifyDownloadFinished);
    window.show();
    // Red, or closed where the whole file came.
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.isProgressRed() || window.isClosed(); }));
    ASSERT_TRUE(window.isProgressRed());
    EXPECT_EQ(window.ProgressLabel()->text().toStdString(),
              (QStringLiteral("Error: '") + folder.filePath(QStringLiteral("Gala/b"))
               + QStringLiteral("' could not be written (Downloading it would leave less than 1 GiB free on the disk "
                                "it goes to; that much is kept free for other programs. The disk is too full for "
                                "\"b\": it needs more than 2 MiB, with 1 GiB free.)."))
                  .toStdString());
    EXPECT_EQ(Tree(folder.filePath(QStringLiteral("Gala"))), QStringList({ "a" })) << "nothing of b stays";
    EXPECT_TRUE(finished.isEmpty());    // The reason reads whole in the window.
    QCoreApplication::sendPostedEvents();
    window.layout()->activate();
    ExpectWholeLine(window.ProgressLabel());
}

// A file whose answer announces more than the disk's room is refused at once,
// with the size it needs, before a byte of it comes (the device sends none).
TEST_F(ShowFolderDownload, AFileAnnouncedPastTheRoomIsRefusedBeforeAByte)
{
    constexpr qint64 kMiB = 1024 * 1024;
    share.announced[QStringLiteral("shows/Gala/b")] = 120 * kMiB;
    constexpr qint64 kGiB = qint64(1) << 30;
    // 2 MiB of room beside the 1 GiB a large disk keeps free.
    const FakeDisk disk(100 * kGiB, kGiB + 2 * kMiB);
    DownloadShowWindow window(&controller, QStringLiteral("shows/Gala/"), folder.path());
    window.show();
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.isProgressRed() || window.isClosed(); }));
    EXPECT_EQ(window.ProgressLabel()->text().toStdString(),
              (QStringLiteral("Error: '") + folder.filePath(QStringLiteral("Gala/b"))
               + QStringLiteral("' could not be written (Downloading it would leave less than 1 GiB free on the disk "
                                "it goes to; that much is kept free for other programs. The disk is too full for "
                                "\"b\": it needs 120 MiB, with 1 GiB free.)."))
                  .toStdString());
    EXPECT_EQ(Tree(folder.filePath(QStringLiteral("Gala"))), QStringList({ "a" })) << "nothing of b stays";
}

// The bytes the program holds open in a folder: none in one not made yet,
// whatever large file is open elsewhere (ctest's own log, late in a whole run).
TEST(OpenBytes, AFolderNotMadeYetHoldsNone)
{
    QTemporaryDir elsewhere;
    QFile large(elsewhere.filePath(QStringLiteral("log")));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    ASSERT_EQ(large.write(Pattern(3 * 1024 * 1024)), 3 * 1024 * 1024);
    large.flush();
    EXPECT_GE(BytesOpenIn(elsewhere.path()), 3 * 1024 * 1024);
    EXPECT_EQ(BytesOpenIn(elsewhere.filePath(QStringLiteral("notYet"))), 0);
}

struct CardCase
{
    const char *name;
    const char *password;
    const char *line; // the red line, or none when the file came
};

void PrintTo(const CardCase &c, std::ostream *out)
{
    *out << c.name;
}

class ShowFolderFromTheCard : public ::testing::TestWithParam<CardCase>
{
};

// The share itself (Apache behind Basic auth), over the file channel: the path
// encoded, the channel's credentials sent, a refusal counted.
TEST_P(ShowFolderFromTheCard, FetchesWithTheChannelsCredentials)
{
    const CardCase &row = GetParam();
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    ASSERT_TRUE(WriteFile(QDir(device.sdCardFolder()).filePath(QStringLiteral("shows/My Show/a b%")), "card bytes"));
    ScriptedController controller;
    controller.listings[QStringLiteral("shows/My Show/")] = { "shows/My Show/", "shows/My Show/a b%" };
    controller.ipAddress->setValue(device.address());
    controller.setHttpAuthCache(QString::fromLatin1(("admin:" + QByteArray(row.password)).toBase64()));
    QTemporaryDir folder;
    DownloadShowWindow window(&controller, QStringLiteral("shows/My Show/"), folder.path());
    QSignalSpy finished(&window, &DownloadShowWindow::NotifyDownloadFinished);
    window.show();
    const QString file = folder.filePath(QStringLiteral("My Show/a b%"));
    if (!row.line) {
        ASSERT_TRUE(TestSupport::waitFor([&] { return window.isClosed(); }));
        EXPECT_EQ(ReadFile(file), QByteArray("card bytes"));
        EXPECT_EQ(finished.size(), 1);
        EXPECT_TRUE(controller.httpUnlocked());
        return;
    }
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.isProgressRed(); }));
    EXPECT_EQ(window.ProgressLabel()->text(), QLatin1String(row.line));
    // The refusal counts as a failed login of the device, as on every request of its channel.
    EXPECT_EQ(controller.authFailCount(), 1);
    EXPECT_FALSE(controller.httpUnlocked());
    EXPECT_EQ(ReadFile(file), QByteArray("<missing>"));
    EXPECT_TRUE(finished.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, ShowFolderFromTheCard,
                         ::testing::Values(CardCase { "rightPassword", "secret", nullptr },
                                           CardCase { "wrongPassword", "guess",
                                                      "Error 401 occurred for 'shows/My Show/a b%'" }),
                         TestSupport::NamedBy<&CardCase::name>());

TEST_F(ShowFolderDownload, Screenshots)
{
    controller.hold = true;
    DownloadShowWindow window(&controller, QStringLiteral("shows/Gala/"), folder.path());
    window.show();
    ExpectReadable({ window.ProgressIndicator(), window.CancelButton() });
    SaveLightAndDark(window, QStringLiteral("download-show"));
}

} // namespace
