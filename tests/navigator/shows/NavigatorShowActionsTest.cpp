/*
 * Drives the show actions of NavigatorWindow and checks where their outcome lands: in the commands
 * a device double received, in folders on its card or on disk, and in the messages caught by
 * RecordingHooks. One fixture holds an open window with a controller listed and selected; the
 * other has no controller and creates shows from a template. Commands and upload probes are
 * answered through the event loop, so tests wait for a listing, a message or an upload before they
 * check, and pause for a fixed time where nothing may follow. Both fixtures destroy the window
 * before the manager it points to.
 */
#include "PrivateNetwork.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "common/files/PreferencesModule.h"
#include "controls/actions/ActionRegistry.h"
#include "device/DeviceServices.h"
#include "device/registry/DeviceManager.h"
#include "navigator/devicelist/MVDeviceListBox.h"
#include "navigator/shows/ShowCommands.h"
#include "navigator/window/NavigatorWindow.h"
#include "shows/ShowTestSupport.h"

#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace ShowTest;

namespace {

// The navigator listing one controller at the double, its row selected.
class NavigatorWithController : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() keeps the test body from running, so no test goes on without
        // the private network.
        ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
        PreferencesModule::Initialize(QStringLiteral("ov-navigator-shows-test"));
        ASSERT_TRUE(device.start());
        // Gala is the show the tests delete and rename; Encore is the existing name that a rename
        // runs into.
        ASSERT_TRUE(MakeShow(device, QStringLiteral("Gala")));
        ASSERT_TRUE(MakeShow(device, QStringLiteral("Encore")));
        manager = std::make_unique<DeviceManager>(nullptr, DiscoveryTimer::Mode::Manual, dir.path());
        controller = ControllerAt<TracedController>(device, QStringLiteral("Rack 1"));
        controller->lastSeen = QDateTime::currentDateTime();
        manager->AddDevice(controller);
        window = std::make_unique<NavigatorWindow>(manager.get(), dir.path());
        window->Open();
        // The row exists once the window is open. A negative row means the controller is not
        // listed, and selecting it would clear the selection instead.
        row = window->DeviceList()->RowForDevice(controller.get());
        ASSERT_GE(row, 0);
        window->DeviceList()->setSelectedRow(row);
        // Opening the window and selecting the row may already have caused traffic. The trace is
        // emptied so that its first entries belong to the test.
        controller->trace.clear();
    }
    void TearDown() override
    {
        // The window was given a raw pointer to the manager, so it goes first. The services are
        // static and would carry their state into the next test, so they are reset last.
        window.reset();
        manager.reset();
        DeviceServices::ResetAll();
    }
    bool ShowExists(const QString &name) const
    {
        // Looks at the double's card on disk rather than asking the controller, so the answer does
        // not depend on the commands under test.
        return QFileInfo(device.sdCardFolder() + QStringLiteral("/shows/") + name).isDir();
    }

    // First: the registry binds its ports and joins its groups inside it.
    PrivateNetwork network;
    RecordingHooks hooks;
    DeviceDouble device;
    QTemporaryDir dir;
    std::unique_ptr<DeviceManager> manager;
    std::shared_ptr<TracedController> controller;
    std::unique_ptr<NavigatorWindow> window;
    int row = -1;
};

} // namespace

TEST_F(NavigatorWithController, NewShowIsLoadedThenTheRowListsItsShows)
{
    window->DoCreateNewDeviceShow(controller.get(), QStringLiteral("Finale"));
    // The listing is the last link of the chain (create, load, list), so once it is there the
    // first two entries are there too.
    ASSERT_TRUE(TestSupport::waitFor([&] { return controller->Listings() >= 1; }))
        << qPrintable(controller->trace.join(u'|'));
    // Just the first three entries are compared, since more listings may follow.
    EXPECT_EQ(controller->trace.mid(0, 3),
              QStringList({ "NEW SHOW \"Finale\"", "LOAD SHOW \"Finale\"", "LIST shows/" }));
    EXPECT_TRUE(hooks.messages.isEmpty());

    // A listed name may hold a quote: it arrives escaped.
    controller->trace.clear();
    window->DoSetActiveShow(controller.get(), QStringLiteral("Say \"Hi\""));
    // The three are NEW and LOAD for "Finale" and this LOAD. The listing is in the trace but does
    // not count as a command.
    ASSERT_TRUE(WaitForCommands(device, 3));
    EXPECT_EQ(Commands(device).last(), QStringLiteral("LOAD SHOW \"Say \\\"Hi\\\"\""));

    // Names that cannot be a folder never go out.
    for (const char *name : { "a/b", "..", "" })
        window->DoCreateNewDeviceShow(controller.get(), QString::fromUtf8(name));
    // One message for each of the three names, present as soon as the calls return, so no wait is
    // needed.
    EXPECT_EQ(hooks.messages.size(), 3);
    EXPECT_EQ(hooks.messages[0].text, QStringLiteral("\"a/b\" cannot be the name of a show."));
    // A command sent by mistake would have reached the double by the time the controller has its
    // answers, so the count of 3 below proves that none was.
    ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(*controller));
    EXPECT_EQ(Commands(device).size(), 3);
}

// A refusal comes in two forms: as answer text beginning with "Error:", which is quoted as the
// explanation, and as an HTTP status, which is put into words with its number.
TEST_F(NavigatorWithController, RefusedCommandsAreToldAndListNothing)
{
    ASSERT_TRUE(device.setKnobs(
        { { QStringLiteral("replies"), QJsonObject { { QStringLiteral("exe"), "Error: card busy" } } } }));
    window->DoDeleteShow(controller.get(), QStringLiteral("Gala"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return hooks.messages.size() == 1; }));
    EXPECT_EQ(
        hooks.messages[0].text,
        QStringLiteral("The show \"Gala\" could not be deleted on \"Rack 1 (%1)\".").arg(device.address()));
    EXPECT_EQ(hooks.messages[0].explanation, QStringLiteral("Error: card busy"));

    // Takes the "Error: card busy" reply away, so the second failure comes from the status alone.
    ASSERT_TRUE(device.resetKnobs());
    ASSERT_TRUE(device.setHttpBehaviour(QStringLiteral("/exe.cgi"), { { QStringLiteral("status"), 500 } }));
    window->DoSetActiveShow(controller.get(), QStringLiteral("Encore"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return hooks.messages.size() == 2; }));
    EXPECT_EQ(hooks.messages[1].explanation, QStringLiteral("The controller answered with error 500."));
    // A listing would arrive later through the event loop. The pause gives it time to show up
    // before the count of 0 is checked.
    QTest::qWait(200);
    EXPECT_EQ(controller->Listings(), 0);
}

TEST_F(NavigatorWithController, RenameMovesTheFolderAndRefusesAnExistingOne)
{
    window->DoRenameShow(controller.get(), QStringLiteral("Gala"), QStringLiteral("Finale"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return ShowExists(QStringLiteral("Finale")); }));
    EXPECT_FALSE(ShowExists(QStringLiteral("Gala")));

    // Encore exists on the card, so the rename is refused and the source folder has to keep its
    // name.
    window->DoRenameShow(controller.get(), QStringLiteral("Finale"), QStringLiteral("Encore"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return hooks.messages.size() == 1; }));
    EXPECT_EQ(hooks.messages[0].explanation, QStringLiteral("A show with that name already exists."));
    EXPECT_TRUE(ShowExists(QStringLiteral("Finale")));

    // Activation escapes a quote in a name, but a rename refuses a new name that holds one. The
    // message is there on return, before any answer could arrive.
    window->DoRenameShow(controller.get(), QStringLiteral("Finale"), QStringLiteral("x\"y"));
    EXPECT_EQ(hooks.messages.size(), 2);
    EXPECT_TRUE(ShowExists(QStringLiteral("Finale")));
}

TEST_F(NavigatorWithController, UploadsProbeFirstAndADeviceDropReachesThem)
{
    // Records which transfer window would open and with what item, and also supplies the chooser's
    // answer through its chosen member.
    RecordingTransfers transfers;
    QTemporaryDir local;
    const QString archive = local.filePath(QStringLiteral("Gala.mv2"));
    ASSERT_TRUE(WriteFile(archive));

    // No ".activeshow" on the card: the probe's 404 lets the upload go on.
    window->DoUploadShow(controller.get(), archive);
    ASSERT_TRUE(transfers.WaitForUploads(1));
    EXPECT_EQ(transfers.uploads[0].window, QStringLiteral("UploadBundleWindow"));

    // A drop on the controller's row arrives unchecked.
    DeviceServices::UploadShow(controller.get(), archive);
    ASSERT_TRUE(transfers.WaitForUploads(2));
    // This folder holds Gala.mv2 but no show.cfg of its own, so as a folder it is not a show.
    DeviceServices::UploadShow(controller.get(), local.path());
    QTest::qWait(200);
    EXPECT_EQ(transfers.uploads.size(), 2);
    // A dropped folder that is no show starts nothing, and says so.
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0].explanation,
              QStringLiteral("It is neither a show folder (one holding a show.cfg) nor a show archive (.mv2)."));
    hooks.messages.clear();

    // The chooser's folder that holds no show.
    transfers.chosen = local.path();
    // The same folder as in the drop above, but the chooser's way words the refusal differently:
    // as the message text, not as the explanation.
    window->HandleUploadShow(true);
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0].text, QStringLiteral("The chosen directory is not a valid Morvantis Show."));
    EXPECT_EQ(transfers.dialogs.last().prompt, QStringLiteral("Choose a show file to upload"));

    // Only while the navigator lives.
    window.reset();
    // The archive is a valid one that was uploaded before, so the destroyed window is what keeps
    // the count at 2.
    DeviceServices::UploadShow(controller.get(), archive);
    QTest::qWait(200);
    EXPECT_EQ(transfers.uploads.size(), 2);
}

TEST_F(NavigatorWithController, AnUploadThatCannotStartIsTold)
{
    RecordingTransfers transfers;
    QTemporaryDir local;
    const QString archive = local.filePath(QStringLiteral("Gala.mv2"));
    ASSERT_TRUE(WriteFile(archive));
    // Every transfer socket of the controller is taken by a probe still under way.
    for (int i = 0; i < 8; ++i)
        window->DoUploadShow(controller.get(), archive);
    // The loop above never returns to the event loop, so no probe has been answered and all eight
    // are still pending when the ninth call comes.
    EXPECT_TRUE(hooks.messages.isEmpty());
    window->DoUploadShow(controller.get(), archive);
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0].text, QStringLiteral("The show \"Gala.mv2\" could not be uploaded to \"Rack 1 (%1)\".")
                                          .arg(device.address()));
    EXPECT_FALSE(hooks.messages[0].explanation.isEmpty());
    // The refused ninth call must not disturb the others: the eight pending probes still lead to
    // their uploads.
    ASSERT_TRUE(transfers.WaitForUploads(8));
}

namespace {

// Prepares a show template both as a folder and as an archive in one temporary directory, and lets
// new shows be written to another.
class OfflineShowTemplates : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PreferencesModule::Initialize(QStringLiteral("ov-navigator-shows-test"));
        const QString folder = resources.filePath(QStringLiteral("showtemplate"));
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/cues")));
        // The 4000 bytes matter: the test of a failed copy limits files to 1000 bytes, so this
        // file cannot be written in full there.
        ASSERT_TRUE(WriteFile(folder + QStringLiteral("/show.cfg"), QByteArray(4000, 'c')));
        // A hidden file, which the copy of the folder has to leave out.
        ASSERT_TRUE(WriteFile(folder + QStringLiteral("/.hidden")));
        ASSERT_TRUE(WriteFile(folder + QStringLiteral("/cues/1.cue")));
        ASSERT_TRUE(WriteFile(resources.filePath(QStringLiteral("showtemplate.mv2")), "archive"));
        // The environment belongs to the whole process, so the old value is kept here and put back
        // in TearDown().
        previousResources = qgetenv("OV_RESOURCES");
        qputenv("OV_RESOURCES", resources.path().toUtf8());
        manager = std::make_unique<DeviceManager>(nullptr, DiscoveryTimer::Mode::Manual, target.path());
        window = std::make_unique<NavigatorWindow>(manager.get(), target.path());
    }
    void TearDown() override
    {
        window.reset();
        manager.reset();
        qputenv("OV_RESOURCES", previousResources);
    }

    QByteArray previousResources;
    RecordingHooks hooks;
    // First: the registry binds its ports and joins its groups inside it.
    PrivateNetwork network;
    QTemporaryDir resources, target;
    std::unique_ptr<DeviceManager> manager;
    std::unique_ptr<NavigatorWindow> window;
};

} // namespace

TEST_F(OfflineShowTemplates, FolderOrArchiveByTheTrailingSlash)
{
    const QString folder = target.filePath(QStringLiteral("New Show/"));
    // The slash at the end asks for the folder form, copied with its subfolders; the name without
    // one gets the archive, byte for byte.
    ASSERT_TRUE(window->DoCreateNewOfflineShow(folder));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("show.cfg")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("cues/1.cue")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral(".hidden")));

    const QString archive = target.filePath(QStringLiteral("New Show.mv2"));
    ASSERT_TRUE(window->DoCreateNewOfflineShow(archive));
    QFile copied(archive);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("archive"));
    EXPECT_TRUE(hooks.messages.isEmpty());

    // Nothing is replaced: a folder is a "directory", a file a "file".
    EXPECT_FALSE(window->DoCreateNewOfflineShow(folder));
    // Both targets exist from the calls above, so each call returns false and leaves one message,
    // in the order of the calls.
    EXPECT_FALSE(window->DoCreateNewOfflineShow(archive));
    ASSERT_EQ(hooks.messages.size(), 2);
    EXPECT_EQ(hooks.messages[0].text,
              QStringLiteral("A directory already exists at %1. It cannot be replaced")
                  .arg(QDir::toNativeSeparators(folder)));
    EXPECT_EQ(hooks.messages[1].text,
              QStringLiteral("A file already exists at %1. It cannot be replaced")
                  .arg(QDir::toNativeSeparators(archive)));
}

TEST_F(OfflineShowTemplates, AFailedFolderCopyLeavesNoPartialShow)
{
    const QString folder = target.filePath(QStringLiteral("Full Disk/"));
    // Starts as true, so the false expected below can only come from the call itself.
    bool created = true;
    // The template's show.cfg has 4000 bytes, so its copy breaks off at the limit of 1000. The
    // folder begun for the show has to be gone afterwards.
    TestSupport::withFileSizeLimit(1000, [&] { created = window->DoCreateNewOfflineShow(folder); });
    EXPECT_FALSE(created);
    EXPECT_FALSE(QFileInfo::exists(folder));
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0].text,
              QStringLiteral("Could not create a new show at %1.").arg(QDir::toNativeSeparators(folder)));

    // Without the template nothing happens and nothing is said.
    ASSERT_TRUE(QDir(resources.filePath(QStringLiteral("showtemplate"))).removeRecursively());
    // The failed attempt left no folder behind, so the path is free and the refusal is due to the
    // missing template. The one message counted below is still the earlier one.
    EXPECT_FALSE(window->DoCreateNewOfflineShow(folder));
    EXPECT_EQ(hooks.messages.size(), 1);
}

TEST_F(NavigatorWithController, FileNewOffersANewShowOnlyForASelectedController)
{
    QAction *item = ActionRegistry::Action(QStringLiteral("FileNew"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(window->HandlesCommand(QStringLiteral("FileNew")));
    // The item's text and state are brought up to date by this call, so it is repeated after the
    // selection changes.
    window->MenuBarSelected();
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(item->text(), QStringLiteral("New Show…"));
    // Row -1 clears the selection, which leaves no controller to create a show on.
    window->DeviceList()->setSelectedRow(-1);
    window->MenuBarSelected();
    EXPECT_FALSE(item->isEnabled());
    EXPECT_EQ(item->text(), QStringLiteral("New…"));
}

TEST_F(NavigatorWithController, NameDialogsOpenOnlyWhereTheyMayAct)
{
    // The device row is no show row: the rename dialog beeps and opens nothing.
    window->ShowRenameShowDialog(window->DeviceList());
    EXPECT_EQ(hooks.beeps, 1);
    // Another control than the list, or the focus elsewhere: nothing.
    window->ShowRenameShowDialog(window.get());
    window->ShowNewShowDialog();
    EXPECT_EQ(hooks.beeps, 1);
    // Searches the window's children at any depth, so a dialog opened by one of the calls above
    // with the window as an ancestor would be found.
    EXPECT_TRUE(window->findChildren<QDialog *>().isEmpty());
}
