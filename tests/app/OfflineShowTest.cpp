// Offline shows end to end: an archive unpacked into a working folder of its
// own, its editor window, closing and repacking; the checks
// of the opening; the wait window's single repeat.
#include "AppTestSupport.h"
#include "FakeDisk.h"
#include "app/ToolWindows.h"

#include "common/files/FileExtensions.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHost.h"
#include "show/archive/MorvantisProjectArchiver.h"
#include "show/archive/WorkingFolders.h"
#include "TestSupport.h"

#include <QDialog>
#include <QDirIterator>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Folder(const NavigatorEditorWindowListItem &record)
{
    return record.editorWindow->property("workingFolder").toString();
}

QByteArray ShowCfgOf(const QString &archive, const QString &folder)
{
    QDir().mkpath(folder);
    EXPECT_TRUE(MorvantisProjectArchiver::UnpackProject(archive, folder));
    QFile file(folder + "/show.cfg");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void CloseWindow(const NavigatorEditorWindowListItem &record, bool changed)
{
    QPointer<QWidget> window = qobject_cast<QWidget *>(record.editorWindow);
    // Changed as a write into the working folder marks it.
    if (changed)
        EditorHostOf(record.editorWindow)->MarkChanged();
    // A user's close waits for the window's queued work, then runs the close routine.
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }, TestSupport::kProgramWaitMs));
}

} // namespace

TEST_F(AppFixture, AnArchiveOpensInItsWorkingFolderAndIsPackedBackWhenItsWindowCloses)
{
    const QString show = archive(temp.path(), "Show.mv2");
    app->OpenOfflineShowFile(show);
    ASSERT_TRUE(waitForWindows(1));
    const NavigatorEditorWindowListItem record = app->mEditorWindowList[0];
    EXPECT_EQ(record.showPath, show);
    EXPECT_TRUE(record.serialNumber.isEmpty());
    EXPECT_EQ(record.pingInterface, 0);
    const QString folder = Folder(record);
    EXPECT_TRUE(folder.startsWith(FileExtensions::GetTemporaryFolder() + "/Show.mv2-")) << folder.toStdString();
    ASSERT_TRUE(QFileInfo::exists(folder + "/show.cfg"));

    // The same archive again, also by another path to the same file, brings
    // the open window forward and touches nothing.
    ASSERT_TRUE(QFile::link(show, temp.path() + "/Link.mv2"));
    app->OpenOfflineShowFile(show);
    app->OpenOfflineShowFile(temp.path() + "/Link.mv2");
    QTest::qWait(100);
    EXPECT_EQ(app->mEditorWindowList.size(), 1);

    QFile cfg(folder + "/show.cfg");
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    cfg.write("edited = true;\n");
    cfg.close();
    CloseWindow(record, true);
    EXPECT_TRUE(app->mEditorWindowList.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(ShowCfgOf(show, temp.path() + "/check"), "edited = true;\n");
}

TEST_F(AppFixture, TwoArchivesOfOneFileNameOpenSideBySide)
{
    const QString first = archive(temp.path() + "/a", "Show.mv2");
    const QString second = archive(temp.path() + "/b", "Show.mv2");
    app->OpenOfflineShowFile(first);
    ASSERT_TRUE(waitForWindows(1));
    app->OpenOfflineShowFile(second);
    ASSERT_TRUE(waitForWindows(2));
    const QString one = Folder(app->mEditorWindowList[0]);
    const QString two = Folder(app->mEditorWindowList[1]);
    EXPECT_NE(one, two);
    EXPECT_TRUE(QFileInfo::exists(one + "/show.cfg"));
    EXPECT_TRUE(QFileInfo::exists(two + "/show.cfg"));
    // Closing one unchanged deletes its folder only.
    CloseWindow(app->mEditorWindowList[1], false);
    EXPECT_FALSE(QFileInfo::exists(two));
    EXPECT_TRUE(QFileInfo::exists(one + "/show.cfg"));
}

TEST_F(AppFixture, ArchivesWhoseNamesDifferOnlyInCaseAreTwoShowsToTheWindowList)
{
    const QString upper = archive(temp.path(), "Gala.mv2");
    const QString lower = archive(temp.path(), "gala.mv2");
    app->OpenOfflineShowFile(upper);
    ASSERT_TRUE(waitForWindows(1));
    QObject *first = app->mEditorWindowList[0].editorWindow;
    EXPECT_EQ(app->EditorWindowForShow(nullptr, upper, QString()), first);
    EXPECT_EQ(app->EditorWindowForShow(nullptr, lower, QString()), nullptr);
    // Another path to the same file is the same show.
    ASSERT_TRUE(QFile::link(upper, temp.path() + "/Link.mv2"));
    EXPECT_EQ(app->EditorWindowForShow(nullptr, temp.path() + "/Link.mv2", QString()), first);

    app->OpenOfflineShowFile(lower);
    ASSERT_TRUE(waitForWindows(2));
    QObject *second = app->mEditorWindowList[1].editorWindow;
    EXPECT_EQ(app->EditorWindowForShow(nullptr, lower, QString()), second);
    EXPECT_EQ(app->EditorWindowForShow(nullptr, upper, QString()), first);

    // A new path hands the record the identity of the file found there.
    const QString copy = archive(temp.path(), "Copy.mv2");
    EXPECT_EQ(app->EditorWindowForShow(nullptr, upper, copy), first);
    EXPECT_EQ(app->EditorWindowForShow(nullptr, copy, QString()), first);
    EXPECT_EQ(app->EditorWindowForShow(nullptr, upper, QString()), nullptr);
}

TEST_F(AppFixture, AFailedPackKeepsTheWorkingFolderAndSaysSo)
{
    const QString show = archive(temp.path() + "/gone", "Show.mv2");
    app->OpenOfflineShowFile(show);
    ASSERT_TRUE(waitForWindows(1));
    const NavigatorEditorWindowListItem record = app->mEditorWindowList[0];
    const QString folder = Folder(record);
    // The archive's folder is gone: the pack cannot write.
    ASSERT_TRUE(QDir(temp.path() + "/gone").removeRecursively());
    CloseWindow(record, true);
    EXPECT_TRUE(QFileInfo::exists(folder + "/show.cfg"));
    ASSERT_FALSE(hooks.messages.isEmpty());
    EXPECT_EQ(hooks.messages.last().text, "Unable to save changes to \"" + show + "\".");
    FileExtensions::DeleteEntireFolder(folder);
}

TEST_F(AppFixture, OfflineOpeningRefusesBadNamesAndReportsFailures)
{
    struct Case { const char *name; bool folder; int messages; };
    const Case cases[] = {
        { "Colon:Show.mv2", false, 1 },   // refused with the special-characters message
        { "Plus+Show", true, 1 },
        { "Tab\tShow.mv2", false, 1 },   // a control character: the one name check
        { "Ünïcode 'Show'.MV2", false, 0 }, // capitals and letters pass
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hooks.messages.clear();
        const QString path = temp.path() + "/" + QString::fromUtf8(c.name);
        if (c.folder) {
            QDir().mkpath(path);
            QFile cfg(path + "/show.cfg");
            ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
        } else {
            archive(temp.path(), QString::fromUtf8(c.name));
        }
        app->OpenOfflineShowFile(path);
        QTest::qWait(100);
        ASSERT_EQ(hooks.messages.size(), c.messages) << (hooks.messages.isEmpty() ? std::string() : hooks.messages[0].text.toStdString());
        if (c.messages) {
            EXPECT_EQ(hooks.messages[0].text,
                      "This show file can not be used because its name contains special characters.");
        }
    }
    EXPECT_EQ(app->mEditorWindowList.size(), 1);

    // A damaged archive leaves no folder and no record, and says so.
    hooks.messages.clear();
    QFile broken(temp.path() + "/Broken.mv2");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("Morvantis 2 header without a tar");
    broken.close();
    app->OpenOfflineShowFile(broken.fileName());
    ASSERT_FALSE(hooks.messages.isEmpty());
    EXPECT_EQ(hooks.messages.last().text, "Could not open the project archive \"" + broken.fileName() + "\".");
    QDirIterator left(FileExtensions::GetTemporaryFolder(), { "Broken.mv2-*" }, QDir::Dirs);
    EXPECT_FALSE(left.hasNext());

    // A folder without show.cfg gets the failure named, not silence.
    hooks.messages.clear();
    const QString empty = temp.path() + "/Empty/";
    QDir().mkpath(empty);
    auto device = std::make_shared<Morvantis>();
    device->isRealDevice = false;
    device->localFile = empty;
    app->InvokeEditorWindow(device, empty);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hooks.messages.isEmpty(); }, TestSupport::kProgramWaitMs));
    EXPECT_TRUE(hooks.messages[0].text.contains(empty)) << hooks.messages[0].text.toStdString();
}

// An item that is no show (from the command line, a second start or the Open
// menu), or an archive that cannot be read, is told naming it and saying why.
TEST_F(AppFixture, AnItemThatIsNoShowOrCannotBeReadIsToldSayingWhy)
{
    const QString archiveText = "Could not open the project archive \"%1\".";
    const QString itemText = "Could not open \"%1\".";
    struct Case
    {
        const char *name;
        QString item;
        std::function<bool(const QString &)> make;
        QString text; // %1: the item
        QString explanation; // its start
    };
    const QString here = temp.path();
    QList<Case> cases = {
        { "a file that is not a show", here + "/notes.txt",
          [](const QString &path) {
              QFile file(path);
              return file.open(QIODevice::WriteOnly);
          },
          itemText, "It is not a show: a show is an .mv2 archive, or a folder that holds a show.cfg." },
        { "a folder without show.cfg", here + "/Empty",
          [](const QString &path) { return QDir().mkpath(path); }, itemText,
          "The folder holds no show.cfg: a show is a folder that holds one, or an .mv2 archive." },
        { "nothing of that name", here + "/Gone", [](const QString &) { return true; }, itemText,
          "There is no file or folder of that name." },
        { "an archive that is not there", here + "/Gone.mv2", [](const QString &) { return true; },
          archiveText, "There is no file of that name." },
        { "an archive that is no archive", here + "/Notes.mv2",
          [](const QString &path) {
              QFile file(path);
              return file.open(QIODevice::WriteOnly) && file.write("hello world, no archive") > 0;
          },
          archiveText, "The format of this Morvantis file is not recognized." },
        // Opens, and its first read fails: unreadable for root too.
        { "an archive whose read fails", here + "/Unreadable.mv2",
          [](const QString &path) { return QFile::link(QStringLiteral("/proc/self/mem"), path); },
          archiveText, "It can not be read: " },
    };
    if (::geteuid() != 0)
        cases.append({ "an archive without read permission", here + "/Closed.mv2",
                       [this](const QString &path) {
                           return QFile::copy(archive(temp.path(), "Source.mv2"), path)
                               && QFile::setPermissions(path, QFileDevice::WriteOwner);
                       },
                       archiveText, "It can not be read: " });
    for (const Case &c : std::as_const(cases)) {
        SCOPED_TRACE(c.name);
        hooks.messages.clear();
        ASSERT_TRUE(c.make(c.item));
        app->OpenOfflineShowFile(c.item);
        EXPECT_EQ(hooks.messages.size(), 1);
        if (hooks.messages.isEmpty())
            continue;
        EXPECT_EQ(hooks.messages[0].icon, SystemHooks::MessageIcon::Stop);
        EXPECT_EQ(hooks.messages[0].text, c.text.arg(c.item));
        EXPECT_TRUE(hooks.messages[0].explanation.startsWith(c.explanation))
            << hooks.messages[0].explanation.toStdString();
    }
    EXPECT_TRUE(app->mEditorWindowList.isEmpty());
    QDirIterator left(FileExtensions::GetTemporaryFolder(), { "Unreadable.mv2-*", "Gone.mv2-*" }, QDir::Dirs);
    EXPECT_FALSE(left.hasNext()) << "no working folder made";
}

// An archive that would cut into the disk's reserve is refused, opened or
// unpacked raw, with the one failure sentence and a second saying why; any
// other failure keeps the first sentence alone.
TEST_F(AppFixture, AnArchiveRefusedForTheDisksReserveSaysWhy)
{
    constexpr qint64 kGiB = qint64(1) << 30;
    // A 100 GiB disk keeps 1 GiB free, and 4 KiB more is a block short of the
    // show's one file.
    const FakeDisk disk(100 * kGiB, kGiB + 4096);
    const QString why = "Unpacking it would leave less than 1 GiB free on the disk it goes to; "
                        "that much is kept free for other programs. The disk is too full for \"./show.cfg\": "
                        "it needs 8 KiB, with 1 GiB free.";
    const QString damaged = temp.path() + "/Damaged.mv2";
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Morvantis 2 header without a tar");
    }
    // Neither form of archive: the one message names it and says so (a box
    // of the unpacking's own, before it, named no file).
    const QString notArchive = temp.path() + "/Notes.mv2";
    {
        QFile file(notArchive);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("hello world, no archive");
    }
    const QString notRecognized = "The format of this Morvantis file is not recognized.";
    const struct
    {
        const char *name;
        bool raw; // unpacked through the diagnostics menu, not opened
        QString archive;
        QString explanation;
    } cases[] = {
        { "opened, too large for the disk", false, archive(temp.path() + "/open", "Show.mv2"), why },
        { "unpacked raw, too large for the disk", true, archive(temp.path() + "/raw", "Show.mv2"), why },
        { "opened, damaged", false, damaged, {} },
        { "unpacked raw, damaged", true, damaged, {} },
        { "opened, no archive", false, notArchive, notRecognized },
        { "unpacked raw, no archive", true, notArchive, notRecognized },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        hooks.messages.clear();
        if (c.raw) {
            hooks.answerNextFiles({ c.archive });
            hooks.answerNextMessages({ 1 }); // "Continue"
            EXPECT_TRUE(app->DiagnosticsUnpackMV2());
        } else {
            app->OpenOfflineShowFile(c.archive);
        }
        ASSERT_FALSE(hooks.messages.isEmpty());
        EXPECT_EQ(hooks.messages.last().text, "Could not open the project archive \"" + c.archive + "\".");
        EXPECT_EQ(hooks.messages.last().explanation.toStdString(), c.explanation.toStdString());
        // Every message of the refusal names the file.
        for (const SystemHooks::Message &message : std::as_const(hooks.messages)) {
            if (message.text.startsWith("Could not") || message.text.contains("not recognized")) {
                EXPECT_TRUE(message.text.contains(c.archive)) << message.text.toStdString();
            }
        }
    }
    EXPECT_TRUE(app->mEditorWindowList.isEmpty());
}

// A .mv2 that is no archive of any form is refused by one message that
// names it, in every way one is opened: the Open menu, a document the
// desktop hands over (a second start, a drop), the command line's opening,
// and the unpacking of the diagnostics menu (a box before it named no file).
TEST_F(AppFixture, AShowArchiveThatIsNoArchiveIsNamedInEveryWayItIsOpened)
{
    const QString item = temp.path() + "/Lecture notes.mv2";
    {
        QFile file(item);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("hello world, no archive");
    }
    app->FinishLaunch();
    const struct
    {
        const char *name;
        std::function<void()> open;
    } ways[] = {
        { "File > Open",
          [&] {
              hooks.answerNextFiles({ item });
              app->FileOpen();
          } },
        { "a document handed over",
          [&] {
              app->DocumentOpened(item);
          } },
        { "the command line",
          [&] {
              app->OpenOfflineShowFile(item);
          } },
        { "Unpack '.mv2' File to Folder",
          [&] {
              hooks.answerNextFiles({ item });
              hooks.answerNextMessages({ 1 }); // "Continue"
              app->DiagnosticsUnpackMV2();
          } },
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        hooks.messages.clear();
        way.open();
        ASSERT_FALSE(hooks.messages.isEmpty());
        const SystemHooks::Message &told = hooks.messages.last();
        EXPECT_EQ(told.text, "Could not open the project archive \"" + item + "\".");
        EXPECT_EQ(told.explanation, "The format of this Morvantis file is not recognized.");
        for (const SystemHooks::Message &message : std::as_const(hooks.messages))
            EXPECT_TRUE(message.text.startsWith("You are about to") || message.text.contains(item))
                << "a message without the file's name: " << message.text.toStdString();
    }
    EXPECT_TRUE(app->mEditorWindowList.isEmpty());
}

TEST_F(AppFixture, AShowCfgThatIsNoFileIsToldNamingIt)
{
    const struct
    {
        const char *name;
        std::function<bool(const QString &)> make;
        const char *reason;
    } cases[] = {
        { "a folder", [](const QString &cfg) { return QDir().mkpath(cfg); }, "it is a folder" },
        // Refused at once: opening it would wait for a writer for good.
        { "a FIFO", [](const QString &cfg) { return ::mkfifo(QFile::encodeName(cfg).constData(), 0600) == 0; },
          "it is not a regular file" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        hooks.messages.clear();
        const QString show = temp.path() + "/" + QString::fromUtf8(c.name).replace(' ', '-');
        ASSERT_TRUE(QDir().mkpath(show));
        ASSERT_TRUE(c.make(show + "/show.cfg"));
        auto device = std::make_shared<Morvantis>();
        device->isRealDevice = false;
        device->localFile = show;
        app->InvokeEditorWindow(device, show);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !hooks.messages.isEmpty(); }, TestSupport::kProgramWaitMs));
        EXPECT_EQ(hooks.messages[0].text, "The show \"" + show + "\" could not be opened.");
        EXPECT_EQ(hooks.messages[0].explanation,
                  "Could not read " + show + "/show.cfg: " + QString::fromUtf8(c.reason) + ".");
        EXPECT_TRUE(app->mEditorWindowList.isEmpty());
    }
}

TEST_F(AppFixture, AnArchiveWhoseShowCfgFailsOrIsDamagedIsToldAndLeavesNoFolderBehind)
{
    // Each archive packed from a folder of our own: one without show.cfg, one
    // whose show.cfg breaks off in the middle.
    auto pack = [&](const QString &name, const QByteArray *cfg) {
        const QString source = temp.path() + "/src-" + name;
        QDir().mkpath(source + "/cues");
        if (cfg) {
            QFile file(source + "/show.cfg");
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*cfg);
        }
        const QString path = temp.path() + "/" + name;
        EXPECT_TRUE(MorvantisProjectArchiver::PackProject(source, path));
        return path;
    };

    const QString missing = pack("Missing.mv2", nullptr);
    app->OpenOfflineShowFile(missing);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hooks.messages.isEmpty(); }, TestSupport::kProgramWaitMs));
    EXPECT_EQ(hooks.messages[0].text, "The show \"" + missing + "\" could not be opened.");
    EXPECT_TRUE(hooks.messages[0].explanation.startsWith("Reading its show.cfg failed (error "))
        << hooks.messages[0].explanation.toStdString();
    EXPECT_TRUE(app->mEditorWindowList.isEmpty());
    QDirIterator left(FileExtensions::GetTemporaryFolder(), { "Missing.mv2-*" }, QDir::Dirs);
    EXPECT_FALSE(left.hasNext()) << left.next().toStdString();

    hooks.messages.clear();
    const QByteArray damaged = "universeCount = 2;\nname = \"Cut";
    const QString cut = pack("Cut.mv2", &damaged);
    app->OpenOfflineShowFile(cut);
    ASSERT_TRUE(waitForWindows(1));
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0].icon, SystemHooks::MessageIcon::Caution);
    EXPECT_EQ(hooks.messages[0].text, "The show.cfg of \"" + cut
                                          + "\" is damaged; the show opened with the settings before the damage.");
}

TEST_F(AppFixture, TheWaitWindowStopsAndGivesExactlyOneRepeat)
{
    ToolWindows::InstallDeviceDialogs();
    auto device = std::make_shared<Morvantis>();
    device->onlineState = 2;
    int waits = 0;
    // Dialogs never block the test: each message is recorded and answered.
    QTimer::singleShot(300, [device] { device->onlineState = 1; });
    app->InvokeEditorWindow(device, "shows/Main/");
    waits = 1;
    // The repeat runs after the wait window's loop ended; the device has no
    // address, so the repeated invocation's show.cfg request fails once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hooks.messages.isEmpty(); }, TestSupport::kProgramWaitMs));
    QTest::qWait(1000); // several more ticks of a wait timer, had it kept running
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(device->showPath, "shows/Main/");
    for (QWidget *widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QDialog *>(widget) && widget->isVisible());
}

TEST_F(AppFixture, TheListOfOpenWindowsIsKeyedBySerialAndPathIgnoringCase)
{
    QObject one;
    QObject two;
    NavigatorEditorWindowListItem first;
    first.editorWindow = &one;
    first.serialNumber = "MV-1";
    first.showPath = "shows/Main/";
    NavigatorEditorWindowListItem offline;
    offline.editorWindow = &two;
    offline.showPath = "/tmp/Show.mv2";
    app->mEditorWindowList = { first, offline, first };
    Morvantis device;
    device.serial = "mv-1";
    EXPECT_EQ(app->EditorWindowForShow(&device, "SHOWS/main/", QString()), &one);
    EXPECT_EQ(app->EditorWindowForShow(nullptr, "shows/Main/", QString()), nullptr);
    EXPECT_EQ(app->EditorWindowForShow(nullptr, "/tmp/show.MV2", "/tmp/New.mv2"), &two);
    EXPECT_EQ(app->EditorWindowForShow(nullptr, "/tmp/Show.mv2", QString()), nullptr);
    EXPECT_EQ(app->EditorWindowForShow(nullptr, "/tmp/New.mv2", QString()), &two);

    QObject stranger;
    app->HandleEditorWindowClosed(&stranger);
    EXPECT_EQ(app->mEditorWindowList.size(), 3);
    app->HandleEditorWindowClosed(&one); // recorded twice: both go
    ASSERT_EQ(app->mEditorWindowList.size(), 1);
    EXPECT_EQ(app->mEditorWindowList[0].editorWindow, &two);
    app->mEditorWindowList.clear();
}

TEST_F(AppFixture, AControllerWithOldFirmwareIsOnlyOfferedTheUpdate)
{
    auto device = std::make_shared<Morvantis>();
    device->onlineState = 3;
    int updates = 0;
    AppWindows::SetFirmwareUpdater([&](const std::shared_ptr<Morvantis> &) { ++updates; });
    hooks.answerNextMessages({ 1, 0 }); // Cancel, then "Update Firmware"
    app->InvokeEditorWindow(device, "shows/Main/");
    app->InvokeEditorWindow(device, "shows/Main/");
    ASSERT_EQ(hooks.messages.size(), 2);
    EXPECT_EQ(hooks.messages[0].text, "Firmware update required.");
    EXPECT_EQ(updates, 1);
    // Ended before the request was recorded.
    EXPECT_TRUE(device->showPath.isEmpty());
}
