// The fixture library: both folders with the duplicate rule, the loader
// thread's publishing and stop, and the download against a local HTTP peer.
#include "AppTestSupport.h"

#include "../device/LogCapture.h"
#include "FakeDisk.h"
#include "PeerProcess.h"
#include "app/FixtureDownload.h"
#include "app/GDTFThread.h"
#include "common/files/FileExtensions.h"
#include "show/gdtf/AvailableFixtureDefinition.h"
#include "show/gdtf/FixtureLibrary.h"
#include "show/gdtf/GDTFTestSupport.h"
#include "TestSupport.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

namespace {

QString MakeFixture(const QString &path, const QString &typeID, const QString &name)
{
    const QByteArray xml = GDTFTest::description(
        QStringLiteral("Name=\"%1\" FixtureTypeID=\"%2\" Manufacturer=\"Test\"").arg(name, typeID),
        QStringLiteral("<DMXModes><DMXMode Name=\"Basic\"><DMXChannels/></DMXMode></DMXModes>"));
    return GDTFTest::makeArchive(path, "zip", { GDTFTest::entry("description.xml", QString::fromUtf8(xml)) });
}

class FixtureFolders : public AppFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AppFixture::SetUp());
        resources = temp.path() + "/resources";
        QDir().mkpath(resources + "/Fixture Definitions/Sub");
        qputenv("OV_RESOURCES", resources.toUtf8());
        user = FileExtensions::GetDocumentsFolder() + "/Fixture Definitions";
        // The user's folder and the temporary folder are the whole process's:
        // each case finds them as the one before found them.
        temporary = FileExtensions::GetTemporaryFolder();
        kept = temp.path() + "/user Fixture Definitions";
        ASSERT_TRUE(!QFileInfo::exists(user) || QDir().rename(user, kept));
        temporaryBefore = QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        QDir(user).removeRecursively();
        EXPECT_TRUE(!QFileInfo::exists(kept) || QDir().rename(kept, user));
        QDir folder(temporary);
        for (const QString &name : folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            if (temporaryBefore.contains(name))
                continue;
            const QString path = folder.filePath(name);
            EXPECT_TRUE(QFileInfo(path).isDir() ? QDir(path).removeRecursively() : folder.remove(name)) << path.toStdString();
        }
    }
    // The fixture service: the peer serves the folder, and the program asks it.
    void Serve(PeerProcess &peer, const QString &folder)
    {
        const quint16 port = TestSupport::freePort();
        peer.setProgram(TestSupport::systemPython(), TestSupport::httpPeerArguments(port, folder));
        ASSERT_TRUE(peer.start(port));
        PreferencesModule::Preferences()->SetStringValue("FixtureServiceURL",
                                                         QStringLiteral("http://127.0.0.1:%1/").arg(port));
    }
    QString resources;
    QString user;
    QString temporary;
    QString kept; // the user's folder as the case found it, aside
    QStringList temporaryBefore;
};

} // namespace

TEST_F(FixtureFolders, UserFilesReplaceShippedOnesOfTheSameTypeAndBadFilesAreSkipped)
{
    const QString shipped = MakeFixture(resources + "/Fixture Definitions/Spot.gdtf", "ABCDEF01-0000", "Spot");
    MakeFixture(resources + "/Fixture Definitions/Wash.GDTF", "11111111-0000", "Wash");
    MakeFixture(resources + "/Fixture Definitions/Other.zip", "22222222-0000", "Zip");
    MakeFixture(resources + "/Fixture Definitions/Sub/Deep.gdtf", "33333333-0000", "Deep");
    GDTFTest::writeFile(resources + "/Fixture Definitions/Damaged.gdtf", "not a zip");
    QDir(user).removeRecursively();

    app->LoadAvailableFixtures();
    EXPECT_TRUE(QFileInfo(user).isDir()); // made when missing
    ASSERT_EQ(app->fixtureLibrary()->definitions.size(), 2u) << app->fixtureLibrary()->errors.join("\n").toStdString();
    EXPECT_TRUE(app->fixtureLibrary()->errors.contains("Skipping Damaged.gdtf"));

    const QString mine = MakeFixture(user + "/MySpot.gdtf", "abcdef01-0000", "My Spot");
    app->LoadAvailableFixtures();
    std::shared_ptr<const FixtureLibrary> library = app->fixtureLibrary();
    ASSERT_EQ(library->definitions.size(), 2u);
    EXPECT_EQ(library->definitions.back()->name, "My Spot");
    const QString duplicate = "Duplicate Fixture: Fixture data loaded from '" + mine
                              + "' has overridden the fixture previously loaded from '" + shipped + "'.";
    EXPECT_TRUE(library->errors.contains(duplicate)) << library->errors.join("\n").toStdString();

    const quint32 uuid = library->definitions.back()->modes.front()->uuid;
    EXPECT_EQ(app->AvailableFixtureModeWithUUID(uuid), library->definitions.back()->modes.front().get());
    EXPECT_EQ(app->AvailableFixtureModeWithUUID(uuid ^ 1u), nullptr);

    // A library in use keeps its unpacked folder through the next rebuild
    // (of a definition without pictures, the empty folder).
    const QString folder = library->definitions.back()->directory;
    app->LoadAvailableFixtures();
    EXPECT_TRUE(QFileInfo(folder).isDir());
    const QString scratch = library->scratchFolder();
    library.reset();
    EXPECT_FALSE(QFileInfo::exists(scratch));
}

TEST_F(FixtureFolders, TheLoaderThreadPublishesOnTheMainThreadAndAStoppedOnePublishesNothing)
{
    MakeFixture(resources + "/Fixture Definitions/Spot.gdtf", "ABCDEF01-0000", "Spot");
    {
        GDTFThread stopped;
        stopped.start();
        stopped.Stop();
        ASSERT_TRUE(stopped.wait(TestSupport::kProgramWaitMs));
    }
    QTest::qWait(50);
    EXPECT_EQ(app->fixtureLibrary(), nullptr);

    GDTFThread thread;
    thread.start();
    // Running until the main thread has published its library.
    ASSERT_TRUE(QTest::qWaitFor([&] { return thread.isFinished(); }, TestSupport::kProgramWaitMs));
    ASSERT_NE(app->fixtureLibrary(), nullptr);
    EXPECT_EQ(app->fixtureLibrary()->definitions.size(), 1u);
}

TEST_F(FixtureFolders, AReloadStopsTheLoaderAndNoLibraryItBeganBeforeIsPublishedOverIt)
{
    for (int i = 0; i < 8; ++i)
        MakeFixture(resources + QStringLiteral("/Fixture Definitions/Spot%1.gdtf").arg(i),
                    QStringLiteral("ABCDEF0%1-0000").arg(i), QStringLiteral("Spot %1").arg(i));
    GDTFThread *loader = app->FixtureLoader();
    EXPECT_EQ(app->FixtureLoader(), loader); // one loader for every editor window
    // The reload runs while the loader is held from publishing what it read; its library is the one that stays.
    loader->HoldBeforePublishing();
    loader->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loader->heldBeforePublishing(); }, TestSupport::kProgramWaitMs));
    app->LoadAvailableFixtures();
    loader->Release();
    const std::shared_ptr<const FixtureLibrary> reloaded = app->fixtureLibrary();
    ASSERT_NE(reloaded, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loader->isFinished(); }, TestSupport::kProgramWaitMs));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(app->fixtureLibrary(), reloaded);

    // A loader started after the reload publishes as before.
    loader->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loader->isFinished(); }, TestSupport::kProgramWaitMs));
    EXPECT_NE(app->fixtureLibrary(), reloaded);
    EXPECT_EQ(app->fixtureLibrary()->definitions.size(), 8u);
}

TEST_F(FixtureFolders, ADownloadWaitsBehindItsProgressDialogAndGivesNoneForFailuresAndCancel)
{
    const QString out = temp.path() + "/peer";
    QDir().mkpath(out);
    MakeFixture(out + "/fixture-7.gdtf", "77777777-0000", "Seven");
    GDTFTest::writeFile(out + "/fixture-7.disposition", "attachment; filename=\"../x/Seven Spot.gdtf\"");
    QFile::copy(out + "/fixture-7.gdtf", out + "/fixture-8.gdtf");
    GDTFTest::writeFile(out + "/fixture-9.gdtf", "not a zip");
    QFile::copy(out + "/fixture-7.gdtf", out + "/fixture-10.gdtf");
    GDTFTest::writeFile(out + "/fixture-10.delay", "30");
    PeerProcess peer("http_peer.py");
    ASSERT_NO_FATAL_FAILURE(Serve(peer, out));
    const QString temporary = FileExtensions::GetTemporaryFolder();

    std::shared_ptr<AvailableFixtureDefinition> seven = app->LoadFixtureFromNetwork(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->source, temporary + "/Seven Spot.gdtf"); // folder parts dropped
    EXPECT_EQ(app->fixtureLibrary()->definitions.back(), seven);

    std::shared_ptr<AvailableFixtureDefinition> eight = app->LoadFixtureFromNetwork(8);
    ASSERT_NE(eight, nullptr);
    EXPECT_EQ(eight->source, temporary + "/unknown_fixture.gdtf");

    EXPECT_EQ(app->LoadFixtureFromNetwork(404), nullptr);
    EXPECT_EQ(app->LoadFixtureFromNetwork(9), nullptr); // not a GDTF file

    // Cancel while the peer is still waiting: none, and before the peer's
    // wait ran out (the order, not the time, is the verdict).
    QTimer cancel;
    cancel.setInterval(50);
    QObject::connect(&cancel, &QTimer::timeout, [&cancel] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *progress = qobject_cast<QProgressDialog *>(widget); progress && progress->isVisible()) {
                cancel.stop();
                progress->findChild<QPushButton *>()->click();
            }
        }
    });
    cancel.start();
    EXPECT_EQ(app->LoadFixtureFromNetwork(10), nullptr);
    EXPECT_FALSE(cancel.isActive()) << "no progress was shown to cancel";
    EXPECT_FALSE(QFileInfo::exists(out + "/fixture-10.delay-over")) << "the cancel waited for the peer";
    // Eight is the same fixture type as seven and replaced it.
    ASSERT_EQ(app->fixtureLibrary()->definitions.size(), 1u);
    EXPECT_EQ(app->fixtureLibrary()->definitions.front(), eight);
}

// A service that sends a fixture without end is stopped before the download
// takes the reserve of the disk it goes to; what came of it goes, and the log
// says why.
TEST_F(FixtureFolders, ADownloadWithoutEndStopsAtTheDisksReserve)
{
    const QString out = temp.path() + "/peer";
    QDir().mkpath(out);
    MakeFixture(out + "/fixture-5.gdtf", "55555555-0000", "Five");
    // Without a length and four times the room: past the reserve, and no
    // more than that on the real disk beneath the fake if nothing stops it.
    GDTFTest::writeFile(out + "/fixture-5.lengthless", QByteArray::number(8 * 1024 * 1024));
    PeerProcess peer("http_peer.py");
    ASSERT_NO_FATAL_FAILURE(Serve(peer, out));
    const QString temporary = FileExtensions::GetTemporaryFolder();
    const QStringList before = QDir(temporary).entryList(QDir::Files | QDir::Hidden);

    constexpr qint64 kGiB = qint64(1) << 30;
    // 2 MiB of room beside the 1 GiB a large disk keeps free.
    const FakeDisk disk(100 * kGiB, kGiB + 2 * 1024 * 1024);
    LogCapture log;
    EXPECT_EQ(app->LoadFixtureFromNetwork(5), nullptr);
    EXPECT_EQ(log.lines.join("\n").toStdString(),
              "LoadFixtureFromNetwork: Downloading it would leave less than 1 GiB free on the disk it goes to; "
              "that much is kept free for other programs. The disk is too full for \"unknown_fixture.gdtf\": "
              "it needs more than 2 MiB, with 1 GiB free.");
    EXPECT_EQ(QDir(temporary).entryList(QDir::Files | QDir::Hidden), before) << "what came is removed";
}

// A fixture whose reply announces more than the disk's room is refused at
// once, with the size it needs, before a byte of it is written (the service
// sends half and then waits, so nothing else would end it soon).
TEST_F(FixtureFolders, ADownloadAnnouncedPastTheRoomIsRefusedBeforeAByte)
{
    const QString out = temp.path() + "/peer";
    QDir().mkpath(out);
    GDTFTest::writeFile(out + "/fixture-8.gdtf", QByteArray(3 * 1024 * 1024, 'f'));
    GDTFTest::writeFile(out + "/fixture-8.stall", "");
    PeerProcess peer("http_peer.py");
    ASSERT_NO_FATAL_FAILURE(Serve(peer, out));
    const QString temporary = FileExtensions::GetTemporaryFolder();
    const QStringList before = QDir(temporary).entryList(QDir::Files | QDir::Hidden);
    constexpr qint64 kGiB = qint64(1) << 30;
    // 2 MiB of room beside the 1 GiB a large disk keeps free.
    const FakeDisk disk(100 * kGiB, kGiB + 2 * 1024 * 1024);
    app->setFixtureStallTimeout(20000);
    LogCapture log;
    EXPECT_EQ(app->LoadFixtureFromNetwork(8), nullptr);
    EXPECT_EQ(log.lines.join("\n").toStdString(),
              "LoadFixtureFromNetwork: Downloading it would leave less than 1 GiB free on the disk it goes to; "
              "that much is kept free for other programs. The disk is too full for \"unknown_fixture.gdtf\": "
              "it needs 3 MiB, with 1 GiB free.");
    EXPECT_EQ(QDir(temporary).entryList(QDir::Files | QDir::Hidden), before) << "nothing stays";
}

// A service that stops sending half way ends the download with what happened,
// not "Operation canceled"; what came of it goes.
TEST_F(FixtureFolders, ADownloadWhoseServiceStopsSendingSaysSo)
{
    const QString out = temp.path() + "/peer";
    QDir().mkpath(out);
    MakeFixture(out + "/fixture-6.gdtf", "66666666-0000", "Six");
    GDTFTest::writeFile(out + "/fixture-6.stall", "");
    PeerProcess peer("http_peer.py");
    ASSERT_NO_FATAL_FAILURE(Serve(peer, out));
    const QString temporary = FileExtensions::GetTemporaryFolder();
    const QStringList before = QDir(temporary).entryList(QDir::Files | QDir::Hidden);
    // Whatever the machine's pace: the rest never comes, so any time-out passes.
    app->setFixtureStallTimeout(300);
    LogCapture log;
    EXPECT_EQ(app->LoadFixtureFromNetwork(6), nullptr);
    EXPECT_EQ(log.lines.join("\n").toStdString(),
              "LoadFixtureFromNetwork: The fixture service stopped sending: nothing came for 0.3 seconds.");
    EXPECT_EQ(QDir(temporary).entryList(QDir::Files | QDir::Hidden), before) << "what came is removed";
}

// A loader begun before a download never publishes its older library over
// the one the downloaded fixture joined.
TEST_F(FixtureFolders, ADownloadedFixtureStaysWhenALoaderBegunBeforeEnds)
{
    for (int i = 0; i < 3; ++i)
        MakeFixture(resources + QStringLiteral("/Fixture Definitions/Spot%1.gdtf").arg(i),
                    QStringLiteral("ABCDEF0%1-0000").arg(i), QStringLiteral("Spot %1").arg(i));
    const QString out = temp.path() + "/peer";
    QDir().mkpath(out);
    MakeFixture(out + "/fixture-7.gdtf", "77777777-0000", "Seven");
    PeerProcess peer("http_peer.py");
    ASSERT_NO_FATAL_FAILURE(Serve(peer, out));

    // The loader has read the folders and is held from publishing, as one
    // still reading when the download comes.
    GDTFThread *loader = app->FixtureLoader();
    loader->HoldBeforePublishing();
    loader->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loader->heldBeforePublishing(); }, TestSupport::kProgramWaitMs));
    const std::shared_ptr<AvailableFixtureDefinition> seven = app->LoadFixtureFromNetwork(7);
    ASSERT_NE(seven, nullptr);
    loader->Release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loader->isFinished(); }, TestSupport::kProgramWaitMs));
    QCoreApplication::sendPostedEvents();
    const std::shared_ptr<const FixtureLibrary> library = app->fixtureLibrary();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->definitions.size(), 4u) << "the folders' fixtures and the downloaded one";
    EXPECT_EQ(library->definitions.back(), seven);
}

TEST(FixtureDownloadName, IsAPlainNameFromTheHeader)
{
    struct Case { const char *header; const char *name; };
    const Case cases[] = {
        { "", "unknown_fixture.gdtf" },
        { "attachment", "unknown_fixture.gdtf" },
        { "attachment; filename=\"Spot.gdtf\"", "Spot.gdtf" },
        { "attachment; filename=  ..\\..\\evil.gdtf ", "evil.gdtf" },
        { "attachment; filename=\"..\"", "unknown_fixture.gdtf" },
        { "filename=a.gdtf filename=b.gdtf", "a.gdtf" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(FixtureDownloadFileName(c.header), c.name) << c.header;
}
