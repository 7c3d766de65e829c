// The show archive download: what lies in the destination afterwards (the new
// archive only after a complete 200 reply, otherwise the old one byte for
// byte, or nothing), what the window says and whether it raises its event.
#include "CaseNames.h"
#include "FakeDisk.h"
#include "TransfersTestSupport.h"

#include "controls/buttons/SuperPushButton.h"
#include "show/archive/MorvantisProjectArchiver.h"
#include "tools/transfers/DownloadBundleWindow.h"
#include "tools/transfers/TransferColors.h"
#include "tools/transfers/TransferFormat.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>

using namespace TransfersTest;

namespace {

// A show archive as a controller sends one: a show of about contentBytes packed
// in a folder of its own. Its bytes, or empty when it could not be made.
QByteArray ServedArchive(const QTemporaryDir &served, qint64 contentBytes)
{
    const QString show = served.filePath(QStringLiteral("Gala"));
    if (!QDir().mkpath(show + QStringLiteral("/sounds")) || !WriteFile(show + QStringLiteral("/show.cfg"), "name = \"Gala\";\n")
        || !WriteFile(show + QStringLiteral("/sounds/intro.wav"), Pattern(contentBytes)))
        return {};
    const QString archive = served.filePath(QStringLiteral("served.mv2"));
    return MorvantisProjectArchiver::PackProject(show, archive) ? ReadFile(archive) : QByteArray();
}

// Complete: a whole 200 reply; Status: the whole archive with another status;
// CutWithoutLength: no Content-Length, closed after 100,000 bytes, so the reply
// looks whole; NotAnArchive: a whole 200 reply of bytes that are no archive;
// Stalled: 100,000 bytes, then nothing, the connection kept open.
enum class Ending { Complete, NotFound, Cut, CutWithoutLength, NotAnArchive, Status, Refused, Cancel, Stalled };

struct DownloadCase
{
    const char *name;
    Ending ending;
    bool archiveThere;
    int status = 0; // Ending::Status
};

void PrintTo(const DownloadCase &c, std::ostream *out)
{
    *out << c.name;
}

class ArchiveDownload : public ::testing::TestWithParam<DownloadCase>
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(device.start());
        served = ServedArchive(servedFolder, 290000);
        ASSERT_GT(served.size(), 290000);
    }

    QString archive() const { return QDir(folder.path()).filePath(QStringLiteral("Gala.mv2")); }

    DeviceDouble device;
    QTemporaryDir folder;
    QTemporaryDir servedFolder;
    QByteArray served;
    QuietController controller;
};

TEST_P(ArchiveDownload, KeepsTheOldArchiveUnlessTheWholeReplyCame)
{
    const DownloadCase &row = GetParam();
    const QByteArray old("an archive from yesterday");
    if (row.archiveThere) {
        ASSERT_TRUE(WriteFile(archive(), old));
    }
    const bool patterned = row.ending == Ending::Cancel || row.ending == Ending::NotAnArchive;
    const qint64 size = row.ending == Ending::Cancel ? 8 * 1024 * 1024 : patterned ? 300000 : served.size();
    QJsonObject download { { QStringLiteral("size"), size } };
    if (!patterned)
        download.insert(QStringLiteral("file"), servedFolder.filePath(QStringLiteral("served.mv2")));
    if (row.ending == Ending::Cancel) {
        download.insert(QStringLiteral("chunk"), 65536);
        download.insert(QStringLiteral("pace_ms"), 25);
    }
    if (row.ending == Ending::CutWithoutLength)
        download.insert(QStringLiteral("no_length"), true);
    if (row.ending == Ending::Stalled)
        download.insert(QStringLiteral("stall_after"), 100000);
    // The device announces another name: the archive is stored as the show's.
    download.insert(QStringLiteral("headers"),
                    QJsonArray { QJsonArray { "Content-type", "application/x-morvantis-package;{size}" },
                                 QJsonArray { "Content-Disposition", "attachment; filename=\"Gala 2.mv2\"" } });
    ASSERT_TRUE(device.setKnobs({ { QStringLiteral("bundle_download"), download } }));
    if (row.ending == Ending::NotFound) {
        ASSERT_TRUE(device.setHttpBehaviour(QStringLiteral("/download.cgi/"), { { QStringLiteral("status"), 404 } }));
    }
    if (row.ending == Ending::Cut || row.ending == Ending::CutWithoutLength) {
        ASSERT_TRUE(
            device.setHttpBehaviour(QStringLiteral("/download.cgi/"), { { QStringLiteral("drop_after"), 100000 } }));
    }
    if (row.ending == Ending::Status) {
        ASSERT_TRUE(device.setHttpBehaviour(QStringLiteral("/download.cgi/"), { { QStringLiteral("status"), row.status } }));
    }
    controller.ipAddress->setValue(row.ending == Ending::Refused
                                       ? QStringLiteral("127.0.0.1:%1").arg(TestSupport::freePort())
                                       : device.address());

    DownloadBundleWindow window(&controller, QStringLiteral("shows/Gala/"), folder.path());
    // Whatever the machine's pace: a stall outlasts any time-out.
    if (row.ending == Ending::Stalled)
        window.setStallTimeout(500);
    QSignalSpy finished(&window, &DownloadBundleWindow::NotifyDownloadFinished);
    window.show();
    EXPECT_EQ(window.TitleLabel()->text(), QStringLiteral("Downloading Gala"));
    if (row.ending == Ending::Cancel) {
        ASSERT_TRUE(TestSupport::waitFor([&] { return window.ProgressIndicator()->value() >= 50; }));
        // Half way, what came is on the disk already, under another name than the archive's.
        EXPECT_GE(BytesOpenIn(folder.path()), size / 2);
        EXPECT_EQ(ReadFile(archive()), row.archiveThere ? old : QByteArray("<missing>"));
        QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
        EXPECT_TRUE(window.isClosed());
    } else if (row.ending == Ending::Complete) {
        ASSERT_TRUE(TestSupport::waitFor([&] { return window.isClosed(); }));
        EXPECT_EQ(window.ProgressLabel()->text(), QStringLiteral("Done"));
        EXPECT_EQ(window.CancelButton()->text(), QStringLiteral("Close"));
        EXPECT_EQ(window.downloadName(), QStringLiteral("Gala 2.mv2"));
        EXPECT_EQ(window.approxSize(), size);
    } else {
        ASSERT_TRUE(TestSupport::waitFor([&] { return window.isProgressRed(); }));
        EXPECT_TRUE(window.CancelButton()->isEnabled());
        EXPECT_EQ(ColorName(window.ProgressLabel()), TransferColors::Error().name());
        EXPECT_NE(window.ProgressLabel()->text(), QStringLiteral("Done"));
        if (row.ending == Ending::CutWithoutLength || row.ending == Ending::NotAnArchive) {
            EXPECT_EQ(window.ProgressLabel()->text(), QStringLiteral("The download was cut short: the archive does "
                                                                     "not read to its end, so it was not stored."));
        }
        // The connection closed part way (a device's web server also closes a
        // stalled download after its own time-out).
        if (row.ending == Ending::Cut) {
            EXPECT_EQ(window.ProgressLabel()->text().toStdString(),
                      "The device closed the connection before everything came.");
        }
        if (row.ending == Ending::Stalled) {
            EXPECT_EQ(window.ProgressLabel()->text().toStdString(),
                      "The device stopped sending: nothing came for 0.5 seconds.")
                << "nobody cancelled it";
        }
        if (row.ending == Ending::Status) {
            EXPECT_TRUE(window.ProgressLabel()->text().startsWith(
                QStringLiteral("The device refused the download: status %1").arg(row.status)))
                << window.ProgressLabel()->text().toStdString();
        }
    }
    if (row.ending == Ending::Complete) {
        ASSERT_EQ(finished.size(), 1);
        EXPECT_EQ(finished[0][1].toString(), archive());
        EXPECT_EQ(ReadFile(archive()), served);
    } else {
        EXPECT_TRUE(finished.isEmpty());
        EXPECT_EQ(ReadFile(archive()), row.archiveThere ? old : QByteArray("<missing>"));
        QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
        EXPECT_TRUE(window.isClosed());
    }
    // Nothing but the archive (no temporary file) is left behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(),
              (row.ending == Ending::Complete || row.archiveThere) ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ArchiveDownload,
                         ::testing::Values(DownloadCase { "completeOverAnArchive", Ending::Complete, true },
                                           DownloadCase { "completeIntoAnEmptyFolder", Ending::Complete, false },
                                           DownloadCase { "notFoundOverAnArchive", Ending::NotFound, true },
                                           DownloadCase { "notFound", Ending::NotFound, false },
                                           DownloadCase { "cutOverAnArchive", Ending::Cut, true },
                                           DownloadCase { "cut", Ending::Cut, false },
                                           DownloadCase { "cutWithoutLengthOverAnArchive", Ending::CutWithoutLength, true },
                                           DownloadCase { "cutWithoutLength", Ending::CutWithoutLength, false },
                                           DownloadCase { "notAnArchiveOverAnArchive", Ending::NotAnArchive, true },
                                           DownloadCase { "found302OverAnArchive", Ending::Status, true, 302 },
                                           DownloadCase { "nonAuthoritative203OverAnArchive", Ending::Status, true, 203 },
                                           DownloadCase { "partial206OverAnArchive", Ending::Status, true, 206 },
                                           DownloadCase { "refusedOverAnArchive", Ending::Refused, true },
                                           DownloadCase { "refused", Ending::Refused, false },
                                           DownloadCase { "cancelOverAnArchive", Ending::Cancel, true },
                                           DownloadCase { "cancel", Ending::Cancel, false },
                                           DownloadCase { "stalledOverAnArchive", Ending::Stalled, true },
                                           DownloadCase { "stalled", Ending::Stalled, false }),
                         TestSupport::NamedBy<&DownloadCase::name>());

TEST(ArchiveDownloadDisk, AFullDiskKeepsTheOldArchiveAndSaysWhy)
{
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    ASSERT_TRUE(device.setKnobs({ { QStringLiteral("bundle_download"), QJsonObject { { "size", 400000 } } } }));
    QTemporaryDir folder;
    const QString archive = QDir(folder.path()).filePath(QStringLiteral("Gala.mv2"));
    ASSERT_TRUE(WriteFile(archive, "old"));
    QuietController controller;
    controller.ipAddress->setValue(device.address());
    DownloadBundleWindow window(&controller, QStringLiteral("shows/Gala"), folder.path());
    QSignalSpy finished(&window, &DownloadBundleWindow::NotifyDownloadFinished);
    TestSupport::withFileSizeLimit(100000, [&] {
        window.show();
        ASSERT_TRUE(TestSupport::waitFor([&] { return window.isProgressRed(); }));
    });
    EXPECT_TRUE(window.ProgressLabel()->text().startsWith(QLatin1String("The archive could not be stored: ")))
        << window.ProgressLabel()->text().toStdString();
    EXPECT_EQ(ReadFile(archive), QByteArray("old"));
    EXPECT_TRUE(finished.isEmpty());
}

// A device that sends without end is stopped before the archive takes the
// reserve of the disk it goes to: the old archive stays, nothing else does,
// and the window says why.
TEST(ArchiveDownloadDisk, ADeviceThatSendsWithoutEndStopsAtTheDisksReserve)
{
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    // Without a length and four times the room: past the reserve, and no
    // more than that on the real disk beneath the fake if nothing stops it.
    ASSERT_TRUE(device.setKnobs({ { QStringLiteral("bundle_download"),
                                    QJsonObject { { "size", 8 * 1024 * 1024 }, { "no_length", true } } } }));
    QTemporaryDir folder;
    const QString archive = QDir(folder.path()).filePath(QStringLiteral("Gala.mv2"));
    ASSERT_TRUE(WriteFile(archive, "old"));
    QuietController controller;
    controller.ipAddress->setValue(device.address());
    constexpr qint64 kGiB = qint64(1) << 30;
    // 2 MiB of room beside the 1 GiB a large disk keeps free.
    const FakeDisk disk(100 * kGiB, kGiB + 2 * 1024 * 1024);
    DownloadBundleWindow window(&controller, QStringLiteral("shows/Gala"), folder.path());
    QSignalSpy finished(&window, &DownloadBundleWindow::NotifyDownloadFinished);
    window.show();
    // Red, or closed where the whole archive came.
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.isProgressRed() || window.isClosed(); }));
    ASSERT_TRUE(window.isProgressRed());
    EXPECT_EQ(window.ProgressLabel()->text().toStdString(),
              "The archive could not be stored: Downloading it would leave less than 1 GiB free on the disk it goes "
              "to; that much is kept free for other programs. The disk is too full for \"Gala.mv2\": it needs "
              "more than 2 MiB, with 1 GiB free.");
    EXPECT_EQ(ReadFile(archive), QByteArray("old"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({ "Gala.mv2" }))
        << "what came is removed";
    EXPECT_TRUE(finished.isEmpty());    // The reason reads whole in the window.
    QCoreApplication::sendPostedEvents();
    window.layout()->activate();
    ExpectWholeLine(window.ProgressLabel());
}

// An archive whose reply announces more than the disk's room is refused at
// once, with the size it needs, before a byte of it comes (the device sends
// none); the old archive stays.
TEST(ArchiveDownloadDisk, AnArchiveAnnouncedPastTheRoomIsRefusedBeforeAByte)
{
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    ASSERT_TRUE(device.setKnobs({ { QStringLiteral("bundle_download"),
                                    QJsonObject { { "size", 120 * 1024 * 1024 }, { "stall_after", 0 } } } }));
    QTemporaryDir folder;
    const QString archive = QDir(folder.path()).filePath(QStringLiteral("Gala.mv2"));
    ASSERT_TRUE(WriteFile(archive, "old"));
    QuietController controller;
    controller.ipAddress->setValue(device.address());
    constexpr qint64 kGiB = qint64(1) << 30;
    // 2 MiB of room beside the 1 GiB a large disk keeps free.
    const FakeDisk disk(100 * kGiB, kGiB + 2 * 1024 * 1024);
    DownloadBundleWindow window(&controller, QStringLiteral("shows/Gala"), folder.path());
    window.show();
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.isProgressRed() || window.isClosed(); }));
    EXPECT_EQ(window.ProgressLabel()->text().toStdString(),
              "The archive could not be stored: Downloading it would leave less than 1 GiB free on the disk it goes "
              "to; that much is kept free for other programs. The disk is too full for \"Gala.mv2\": it needs "
              "120 MiB, with 1 GiB free.");
    EXPECT_EQ(ReadFile(archive), QByteArray("old"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({ "Gala.mv2" }));
}

// An announced size is taken whole when the file opens: one past the room is
// refused before a byte with what it needs, and one that fits leaves the
// others only the rest.
TEST(ArchiveDownloadDisk, AnAnnouncedSizeIsTakenWholeWhenTheFileOpens)
{
    QTemporaryDir folder;
    constexpr qint64 kGiB = qint64(1) << 30;
    constexpr qint64 kMiB = 1024 * 1024;
    // 2 MiB of room beside the 1 GiB a large disk keeps free.
    const FakeDisk disk(100 * kGiB, kGiB + 2 * kMiB);
    const QString reserve = QStringLiteral(
        "Downloading it would leave less than 1 GiB free on the disk it goes to; that much is kept free for other "
        "programs. The disk is too full for ");
    FileDownload large;
    EXPECT_FALSE(large.Open(folder.filePath(QStringLiteral("a.bin")), 3 * kMiB));
    EXPECT_EQ(large.errorString().toStdString(), (reserve + "\"a.bin\": it needs 3 MiB, with 1 GiB free.").toStdString());
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "nothing written";

    FileDownload first;
    FileDownload second;
    ASSERT_TRUE(first.Open(folder.filePath(QStringLiteral("a.bin")), kMiB + kMiB / 2));
    EXPECT_FALSE(second.Open(folder.filePath(QStringLiteral("b.bin")), kMiB))
        << "the first took its whole size before a byte";
    EXPECT_EQ(second.errorString().toStdString(),
              (reserve + "\"b.bin\": it needs 1 MiB, with 1 GiB free beside what this program is still writing there.")
                  .toStdString());
    EXPECT_TRUE(first.Take(QByteArray(kMiB + kMiB / 2, 'x'))) << "its own bytes were taken already";
    first.Discard();
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Two downloads at once draw on one account of their disk: together they keep
// its reserve, and the one past it is told why; once the first is dropped its
// room is there again.
TEST(ArchiveDownloadDisk, TwoDownloadsAtOnceShareTheRoomBesideTheReserve)
{
    QTemporaryDir folder;
    constexpr qint64 kGiB = qint64(1) << 30;
    constexpr qint64 kMiB = 1024 * 1024;
    // 2 MiB of room beside the 1 GiB a large disk keeps free.
    const FakeDisk disk(100 * kGiB, kGiB + 2 * kMiB);
    const QByteArray piece(kMiB, 'x');
    FileDownload first;
    FileDownload second;
    ASSERT_TRUE(first.Open(folder.filePath(QStringLiteral("a.bin"))));
    ASSERT_TRUE(second.Open(folder.filePath(QStringLiteral("b.bin"))));
    EXPECT_TRUE(first.Take(piece));
    EXPECT_FALSE(second.Take(piece)) << "the first took half the room and more";
    EXPECT_EQ(second.errorString().toStdString(),
              "Downloading it would leave less than 1 GiB free on the disk it goes to; that much is kept free for "
              "other programs. The disk is too full for \"b.bin\": it needs more than 1020 KiB, with 1 GiB free.");
    first.Discard();
    ASSERT_TRUE(second.Open(folder.filePath(QStringLiteral("b.bin"))));
    EXPECT_TRUE(second.Take(piece)) << "the first's room is free again";
    second.Discard();
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

enum class Flushing { Succeeds, Fails, Cancelled };

struct FlushCase
{
    const char *name;
    Flushing flushing;
};

void PrintTo(const FlushCase &c, std::ostream *out)
{
    *out << c.name;
}

// A disk that holds the flush until the test lets it go, as a slow one does.
struct HeldDisk
{
    ~HeldDisk() { gate.release(); } // never leaves the worker waiting
    FileDownload::Flush flush(bool fails)
    {
        return [this, fails](const FileExtensions::AtomicFileWriter::FlushTask &real, QString *error) {
            onGuiThread = QThread::currentThread() == qApp->thread();
            started = true;
            if (!onGuiThread) // held there, it would freeze the window (and this test)
                gate.acquire();
            const bool ok = fails ? (*error = QStringLiteral("No space left on device"), false) : real(error);
            ended = true;
            return ok;
        };
    }
    QSemaphore gate;
    std::atomic<bool> started = false;
    std::atomic<bool> ended = false;
    std::atomic<bool> onGuiThread = true;
};

class ArchiveFlush : public ::testing::TestWithParam<FlushCase>
{
};

TEST_P(ArchiveFlush, RunsBesideTheWindowAndNamesTheArchiveOnlyAfterIt)
{
    const FlushCase &row = GetParam();
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    QTemporaryDir servedFolder;
    const QByteArray served = ServedArchive(servedFolder, 290000);
    ASSERT_FALSE(served.isEmpty());
    ASSERT_TRUE(device.setKnobs({ { QStringLiteral("bundle_download"),
                                    QJsonObject { { "file", servedFolder.filePath(QStringLiteral("served.mv2")) } } } }));
    QTemporaryDir folder;
    const QString archive = QDir(folder.path()).filePath(QStringLiteral("Gala.mv2"));
    ASSERT_TRUE(WriteFile(archive, "old"));
    QuietController controller;
    controller.ipAddress->setValue(device.address());
    HeldDisk disk;
    DownloadBundleWindow window(&controller, QStringLiteral("shows/Gala/"), folder.path());
    window.setFlush(disk.flush(row.flushing == Flushing::Fails));
    QSignalSpy finished(&window, &DownloadBundleWindow::NotifyDownloadFinished);
    window.show();
    // Until the transfer has ended one way or the other: on a loaded machine the
    // reply through Apache and the double takes seconds, so the deadline is the
    // test's own, and a transfer that failed says so at once.
    ASSERT_TRUE(TestSupport::waitFor([&] { return disk.started || window.isClosed() || window.isProgressRed(); },
                                     60000));
    ASSERT_TRUE(disk.started) << "the transfer ended before its flush: " << window.ProgressLabel()->text().toStdString();

    // The whole reply is in, the disk still busy: the window goes on answering.
    EXPECT_FALSE(disk.onGuiThread);
    bool answered = false;
    QTimer::singleShot(0, &window, [&] { answered = true; });
    EXPECT_TRUE(TestSupport::waitFor([&] { return answered; }));
    EXPECT_FALSE(window.isClosed());
    EXPECT_FALSE(window.isProgressRed());
    EXPECT_EQ(window.ProgressLabel()->text(), QStringLiteral("Downloaded ") + TransferFormat::Kilobytes(served.size()) + 'K');
    EXPECT_TRUE(window.CancelButton()->isEnabled());
    EXPECT_EQ(ReadFile(archive), QByteArray("old"));

    if (row.flushing == Flushing::Cancelled) {
        QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
        EXPECT_TRUE(window.isClosed());
    }
    disk.gate.release();
    ASSERT_TRUE(TestSupport::waitFor([&] { return bool(disk.ended); }));
    if (row.flushing == Flushing::Succeeds) {
        ASSERT_TRUE(TestSupport::waitFor([&] { return window.isClosed(); }));
        EXPECT_EQ(ReadFile(archive), served);
        EXPECT_EQ(finished.size(), 1);
        return;
    }
    if (row.flushing == Flushing::Fails) {
        ASSERT_TRUE(TestSupport::waitFor([&] { return window.isProgressRed(); }));
        EXPECT_EQ(window.ProgressLabel()->text(),
                  QStringLiteral("The archive could not be stored: No space left on device"));
        EXPECT_TRUE(window.CancelButton()->isEnabled());
    }
    // A late word of the worker changes nothing.
    QCoreApplication::processEvents();
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_EQ(ReadFile(archive), QByteArray("old"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("Gala.mv2") });
}

INSTANTIATE_TEST_SUITE_P(Table, ArchiveFlush,
                         ::testing::Values(FlushCase { "succeeds", Flushing::Succeeds },
                                           FlushCase { "fails", Flushing::Fails },
                                           FlushCase { "cancelledMeanwhile", Flushing::Cancelled }),
                         TestSupport::NamedBy<&FlushCase::name>());

struct HeaderCase
{
    const char *name;
    QJsonArray headers;
    qint64 size;
    const char *downloadName;
};

void PrintTo(const HeaderCase &c, std::ostream *out)
{
    *out << c.name;
}

class ArchiveHeaders : public ::testing::TestWithParam<HeaderCase>
{
};

QJsonArray Header(const char *name, const char *value)
{
    return QJsonArray { QLatin1String(name), QLatin1String(value) };
}

TEST_P(ArchiveHeaders, AnnounceTheSizeAndName)
{
    const HeaderCase &row = GetParam();
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    QTemporaryDir servedFolder;
    const QByteArray served = ServedArchive(servedFolder, 100);
    ASSERT_FALSE(served.isEmpty());
    ASSERT_TRUE(device.setKnobs({ { QStringLiteral("bundle_download"),
                                    QJsonObject { { "file", servedFolder.filePath(QStringLiteral("served.mv2")) },
                                                  { "headers", row.headers } } } }));
    QTemporaryDir folder;
    QuietController controller;
    controller.ipAddress->setValue(device.address());
    DownloadBundleWindow window(&controller, QStringLiteral("shows/My Show/"), folder.path());
    window.show();
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.isClosed(); }));
    EXPECT_EQ(window.approxSize(), row.size);
    EXPECT_EQ(window.downloadName(), QString::fromUtf8(row.downloadName));
    EXPECT_EQ(ReadFile(QDir(folder.path()).filePath(QStringLiteral("My Show.mv2"))), served);
    const QJsonObject request = device.recordOf(QStringLiteral("http")).back();
    EXPECT_EQ(request.value(QLatin1String("target")).toString(), QStringLiteral("/download.cgi/My%20Show"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ArchiveHeaders,
    ::testing::Values(
        HeaderCase { "sizeAfterTheSemicolon", { Header("Content-type", "application/x-morvantis-package;1234") }, 1234, "" },
        HeaderCase { "noSemicolon", { Header("Content-type", "application/x-morvantis-package") }, 0, "" },
        HeaderCase { "blanksAndAFraction", { Header("Content-type", "application/x; 12.7") }, 12, "" },
        HeaderCase { "negative", { Header("Content-type", "application/x;-5") }, -5, "" },
        HeaderCase { "noNumber", { Header("Content-type", "application/x;size") }, 0, "" },
        HeaderCase { "nameFirstEndsTheWalk",
                     { Header("Content-Disposition", "attachment; filename=\"Gala.mv2\""),
                       Header("Content-type", "application/x;1234") },
                     0, "Gala.mv2" },
        HeaderCase { "unquotedNameIsPassedOver",
                     { Header("Content-Disposition", "attachment; filename=Gala.mv2"),
                       Header("Content-type", "application/x;99") },
                     99, "" }),
    TestSupport::NamedBy<&HeaderCase::name>());

TEST(DownloadBundleWindow, Screenshots)
{
    QuietController controller;
    QTemporaryDir folder;
    // No address: the window stops at once with its red line.
    DownloadBundleWindow window(&controller, QStringLiteral("shows/Opening Night/"), folder.path());
    window.show();
    EXPECT_TRUE(window.isProgressRed());
    ExpectReadable({ window.ProgressIndicator(), window.CancelButton() });
    SaveLightAndDark(window, QStringLiteral("download-archive"));
}

} // namespace
