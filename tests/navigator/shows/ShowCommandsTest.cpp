/*
 * Follows ShowCommands from the text of a command to the signal and message that report its
 * outcome. Commands go to a device double and are answered through the event loop, so spies are
 * set up before the call and the tests wait on them; a creation sends a second command once the
 * first succeeds. An upload first probes the controller's card for the active show, and what would
 * be a transfer window afterwards is caught by RecordingTransfers. Where nothing may happen, a
 * test checks that counts stay unchanged, after a pause if something could still arrive.
 */
#include "navigator/shows/ShowCommands.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "shows/ShowTestSupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ShowTest;

namespace {

// A controller at the double with the shows Gala and Encore on its card.
class ControllerWithShows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(device.start());
        ASSERT_TRUE(MakeShow(device, QStringLiteral("Gala")));
        ASSERT_TRUE(MakeShow(device, QStringLiteral("Encore")));
        // Lets the upload probe find an active show by default. A test that wants the 404 answer
        // removes this file.
        ASSERT_TRUE(WriteFile(device.sdCardFolder() + QStringLiteral("/shows/.activeshow"), "shows/Gala"));
        controller = ControllerAt(device, QStringLiteral("Rack 1"));
    }

    bool ShowExists(const QString &name) const
    {
        return QFileInfo(device.sdCardFolder() + QStringLiteral("/shows/") + name).isDir();
    }
    // A show archive or folder on the local disk.
    QString LocalItem(const QString &name, bool folder)
    {
        // An empty string is returned when the item could not be written.
        const QString path = local.filePath(name);
        if (!folder)
            return WriteFile(path) ? path : QString();
        // The show.cfg is what makes the folder count as a show. The path is returned only if both
        // the folder and that file were made.
        return QDir().mkpath(path) && WriteFile(path + QStringLiteral("/show.cfg")) ? path : QString();
    }

    RecordingHooks hooks;
    DeviceDouble device;
    // The tests pass the raw pointer on and keep the ownership here, so one of them can let the
    // controller go in the middle of an upload.
    std::shared_ptr<Morvantis> controller;
    // Declared after the controller, so it is destroyed first and does not outlive the controller
    // it worked on.
    ShowCommands commands;
    QTemporaryDir local;
};

} // namespace

// A quote gets a backslash before it and a backslash is doubled; otherwise a name ending in a
// backslash would swallow the closing quote. An empty name still gives a pair of quotes: this
// function does not judge names.
TEST(ShowCommandText, NamesAreEscapedAndOrdinaryNamesUnchanged)
{
    const struct
    {
        const char *name;
        const char *text;
    } cases[] = {
        { "Gala", "LOAD SHOW \"Gala\"" },
        { "Say \"Hi\"", "LOAD SHOW \"Say \\\"Hi\\\"\"" },
        { "back\\slash", "LOAD SHOW \"back\\\\slash\"" },
        { "", "LOAD SHOW \"\"" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ShowCommands::CommandText(QStringLiteral("LOAD SHOW"), QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.text))
            << c.name;
}

TEST_F(ControllerWithShows, CreationActivatesTheNewShowOnTheSameController)
{
    // A spy counts from the moment it is made, so it has to exist before the command goes out.
    QSignalSpy activated(&commands, &ShowCommands::ShowActivated);
    ASSERT_TRUE(commands.CreateShow(controller.get(), QStringLiteral("Finale")));
    ASSERT_TRUE(TestSupport::waitForSignal(activated, 1));
    // The order matters: LOAD goes out on the answer to NEW, so two entries in this order show
    // that the chain ran once.
    EXPECT_EQ(Commands(device), QStringList({ "NEW SHOW \"Finale\"", "LOAD SHOW \"Finale\"" }));
    EXPECT_EQ(activated[0][0].value<Morvantis *>(), controller.get());
    EXPECT_EQ(activated[0][1].toString(), QStringLiteral("Finale"));
    // The third argument tells whether the activation ended a creation. A plain ActivateShow()
    // reports false.
    EXPECT_TRUE(activated[0][2].toBool());
    EXPECT_TRUE(hooks.messages.isEmpty());
}

TEST_F(ControllerWithShows, AQuoteInANameArrivesEscaped)
{
    QSignalSpy activated(&commands, &ShowCommands::ShowActivated);
    commands.ActivateShow(controller.get(), QStringLiteral("Say \"Hi\""));
    // Sent without waiting for the first, so the two may arrive in either order.
    commands.DeleteShow(controller.get(), QStringLiteral("a\\b"));
    ASSERT_TRUE(WaitForCommands(device, 2));
    QStringList received = Commands(device);
    // Sorting makes the comparison independent of the order of arrival; "DELETE" then comes before
    // "LOAD".
    received.sort();
    EXPECT_EQ(received, QStringList({ "DELETE SHOW \"a\\\\b\"", "LOAD SHOW \"Say \\\"Hi\\\"\"" }));
    ASSERT_TRUE(TestSupport::waitForSignal(activated));
    EXPECT_FALSE(activated[0][2].toBool()) << "a plain activation ends no creation";
}

// An answer beginning with "Error:" in either letter case, an HTTP error status and a request
// never answered all have to end alike: one message, one CommandFailed, no success signal and no
// further command.
TEST_F(ControllerWithShows, RefusalsAndErrorsAreToldAndEndTheChain)
{
    struct Case
    {
        const char *what;
        QJsonObject behaviour; // of /exe.cgi
        QString reply; // the double's answer text, or empty for "OK"
        ShowAction action;
        QString text; // the message's text
        QString explanation; // a part of its explanation
    };
    const QString label = QStringLiteral("\"Rack 1 (%1)\"").arg(device.address());
    // A creation refused with "Error: exists" gets a text of its own that names neither show nor
    // controller, and the controller's words go into the explanation. The other rows name the
    // show, the action and the controller in the text.
    const QList<Case> cases = {
        { "refused creation",
          {},
          QStringLiteral("Error: exists"),
          ShowAction::Create,
          QStringLiteral("A show with that name already exists."),
          QStringLiteral("Error: exists") },
        { "refusal in lower case",
          {},
          QStringLiteral("error: no card"),
          ShowAction::Delete,
          QStringLiteral("The show \"Gala\" could not be deleted on %1.").arg(label),
          QStringLiteral("error: no card") },
        { "status 500",
          { { QStringLiteral("status"), 500 } },
          {},
          ShowAction::Create,
          QStringLiteral("The show \"Gala\" could not be created on %1.").arg(label),
          QStringLiteral("error 500") },
        { "refused activation",
          {},
          QStringLiteral("Error: busy"),
          ShowAction::Activate,
          QStringLiteral("The show \"Gala\" could not be activated on %1.").arg(label),
          QStringLiteral("busy") },
        { "never answered",
          { { QStringLiteral("never"), true } },
          {},
          ShowAction::Create,
          QStringLiteral("The show \"Gala\" could not be created on %1.").arg(label),
          QStringLiteral("error 110") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Settings of the row before would otherwise stay: the reply "Error: exists" would go on
        // refusing where status 500 is meant to.
        ASSERT_TRUE(device.resetKnobs());
        if (!c.behaviour.isEmpty()) {
            ASSERT_TRUE(device.setHttpBehaviour(QStringLiteral("/exe.cgi"), c.behaviour));
        }
        if (!c.reply.isEmpty()) {
            ASSERT_TRUE(device.setKnobs(
                { { QStringLiteral("replies"), QJsonObject { { QStringLiteral("exe"), c.reply } } } }));
        }
        hooks.messages.clear();
        // The double keeps the commands of earlier rows, so the count is taken relative to this
        // point.
        const qsizetype before = Commands(device).size();
        // New spies for each row, so their counts start at zero.
        QSignalSpy failed(&commands, &ShowCommands::CommandFailed);
        QSignalSpy activated(&commands, &ShowCommands::ShowActivated);
        QSignalSpy deleted(&commands, &ShowCommands::ShowDeleted);
        const QString name = QStringLiteral("Gala");
        if (c.action == ShowAction::Create)
            commands.CreateShow(controller.get(), name);
        else if (c.action == ShowAction::Delete)
            commands.DeleteShow(controller.get(), name);
        else
            commands.ActivateShow(controller.get(), name);
        ASSERT_TRUE(TestSupport::waitForSignal(failed, 1));
        ASSERT_EQ(hooks.messages.size(), 1);
        EXPECT_EQ(hooks.messages[0].text, c.text);
        EXPECT_TRUE(hooks.messages[0].explanation.contains(c.explanation))
            << qPrintable(hooks.messages[0].explanation);
        // The controller has to be named somewhere. For the refused creation the text does not do
        // so, which leaves the explanation.
        EXPECT_TRUE(hooks.messages[0].explanation.contains(QStringLiteral("Rack 1"))
                    || hooks.messages[0].text.contains(QStringLiteral("Rack 1")));
        // A follow-up would go out on the failure's answer, before this returns.
        ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(*controller));
        // For a creation this is the point of the test: a second command here would be the LOAD
        // that may only follow a success.
        EXPECT_EQ(Commands(device).size(), before + 1) << "no follow-up command";
        EXPECT_EQ(activated.size(), 0);
        EXPECT_EQ(deleted.size(), 0);
    }
}

TEST_F(ControllerWithShows, RenameMovesTheFolderAndNeverReplacesOne)
{
    QSignalSpy renamed(&commands, &ShowCommands::ShowRenamed);
    QSignalSpy failed(&commands, &ShowCommands::CommandFailed);
    commands.RenameShow(controller.get(), QStringLiteral("Gala"), QStringLiteral("Finale"));
    ASSERT_TRUE(TestSupport::waitForSignal(renamed, 1));
    EXPECT_TRUE(ShowExists(QStringLiteral("Finale")));
    EXPECT_FALSE(ShowExists(QStringLiteral("Gala")));

    // Puts a known file into the target folder, so the last check can tell that Encore was not
    // replaced.
    ASSERT_TRUE(WriteFile(device.sdCardFolder() + QStringLiteral("/shows/Encore/show.cfg"), "encore"));
    commands.RenameShow(controller.get(), QStringLiteral("Finale"), QStringLiteral("Encore"));
    ASSERT_TRUE(TestSupport::waitForSignal(failed, 1));
    // Still the 1 from the first rename; the refused one must not add to it.
    EXPECT_EQ(renamed.size(), 1);
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0].text,
              QStringLiteral("The show \"Finale\" could not be renamed to \"Encore\" on "
                             "\"Rack 1 (%1)\".")
                  .arg(device.address()));
    EXPECT_EQ(hooks.messages[0].explanation, QStringLiteral("A show with that name already exists."));
    EXPECT_TRUE(ShowExists(QStringLiteral("Finale")));
    EXPECT_TRUE(QFile::exists(device.sdCardFolder() + QStringLiteral("/shows/Encore/show.cfg")));
}

TEST_F(ControllerWithShows, RenamingTheActiveShowAsksFirst)
{
    // The path is set with a slash at the end, while RenameShow() gets the bare name. The two have
    // to be matched all the same.
    controller->setActiveShowPath(QStringLiteral("shows/Gala/"));
    QSignalSpy renamed(&commands, &ShowCommands::ShowRenamed);
    // Letter case aside, it is the active show; nobody answers: Cancel.
    commands.RenameShow(controller.get(), QStringLiteral("gala"), QStringLiteral("Finale"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return hooks.messages.size() == 1; }));
    EXPECT_EQ(hooks.messages[0].text,
              QStringLiteral("Do you want to rename the currently active show file?"));
    EXPECT_EQ(hooks.messages[0].buttons, QStringList({ "Cancel", "Reload Show" }));
    // Gives a rename time to happen in spite of the Cancel before the folder is checked.
    QTest::qWait(300);
    EXPECT_EQ(renamed.size(), 0);
    EXPECT_TRUE(ShowExists(QStringLiteral("Gala")));

    // The number is an index into the buttons listed above: 0 is "Cancel" and 1 is "Reload Show",
    // which lets the rename go on.
    hooks.answerNextMessages({ 1 });
    commands.RenameShow(controller.get(), QStringLiteral("Gala"), QStringLiteral("Finale"));
    ASSERT_TRUE(TestSupport::waitForSignal(renamed, 1));
    EXPECT_TRUE(ShowExists(QStringLiteral("Finale")));
}

// ---- Upload probe

TEST_F(ControllerWithShows, ProbeAnsweredWithTheActiveShowOrNoneOpensTheWindow)
{
    RecordingTransfers transfers;
    const QString archive = LocalItem(QStringLiteral("Gala.mv2"), false);
    // True means that the probe is under way, not that the upload has begun. The window comes
    // after the answer, so the test waits for it separately.
    ASSERT_TRUE(commands.UploadShow(controller.get(), archive));
    ASSERT_TRUE(transfers.WaitForUploads(1));
    EXPECT_EQ(transfers.uploads[0].window, QStringLiteral("UploadBundleWindow"));
    EXPECT_EQ(transfers.uploads[0].controller, controller.get());
    EXPECT_EQ(transfers.uploads[0].item, archive);

    // No ".activeshow" (404): authenticated, no show active; the upload goes on.
    ASSERT_TRUE(QFile::remove(device.sdCardFolder() + QStringLiteral("/shows/.activeshow")));
    ASSERT_TRUE(commands.UploadShow(controller.get(), archive));
    ASSERT_TRUE(transfers.WaitForUploads(2));
    EXPECT_TRUE(hooks.messages.isEmpty());

    // The window's finish is told to its caller and beyond.
    QSignalSpy finished(&commands, &ShowCommands::UploadFinished);
    QSignalSpy told(&ShowNotices::Shared(), &ShowNotices::UploadFinished);
    // Calls the function that ShowCommands handed over with the second upload, as the window would
    // at its end. One call has to raise both the signal of this object and that of the shared
    // notices.
    transfers.uploads[1].finished();
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(told.size(), 1);
}

// The cached password is wrong, so the probe is refused and the prompt asks for another. With the
// right one the probe is repeated and the upload goes on with the item first given.
TEST_F(ControllerWithShows, RefusedProbeAsksThePasswordAndProbesAgain)
{
    RecordingTransfers transfers;
    const QString archive = LocalItem(QStringLiteral("Gala.mv2"), false);
    controller->setHttpAuthCache(Credentials(QStringLiteral("wrong")));
    transfers.password = QStringLiteral("secret");
    ASSERT_TRUE(commands.UploadShow(controller.get(), archive));
    ASSERT_TRUE(transfers.WaitForUploads(1));
    EXPECT_EQ(transfers.prompts, 1);
    // The semaphore stands at 1 while the prompt is open and is back at 0 once the upload has
    // begun.
    EXPECT_EQ(transfers.semaphoreInPrompt, 1);
    EXPECT_EQ(transfers.semaphore, 0);
    EXPECT_EQ(transfers.uploads[0].item, archive);

    // Cancel ends the attempt without a window or a message.
    controller->setHttpAuthCache(Credentials(QStringLiteral("wrong")));
    // With no password the recorded prompt acts as if Cancel had been pressed.
    transfers.password.clear();
    ASSERT_TRUE(commands.UploadShow(controller.get(), archive));
    // The count runs on from the first attempt, so 2 means one prompt for this one.
    ASSERT_TRUE(TestSupport::waitFor([&] { return transfers.prompts == 2; }));
    QTest::qWait(200);
    EXPECT_EQ(transfers.uploads.size(), 1);
    EXPECT_TRUE(hooks.messages.isEmpty());
}

TEST_F(ControllerWithShows, AControllerGoneWhileThePromptIsOpenIsNotProbedAgain)
{
    RecordingTransfers transfers;
    const QString archive = LocalItem(QStringLiteral("Gala.mv2"), false);
    controller->setHttpAuthCache(Credentials(QStringLiteral("wrong")));
    // The controller leaves the list while the prompt is open; OK is pressed.
    NavigatorHooks::SetPasswordPrompt([&](Morvantis *, const QString &) {
        // This prompt takes the place of the one that counts for itself, so the count is kept by
        // hand.
        ++transfers.prompts;
        // Gives up the fixture's ownership while the upload still waits for the prompt's result.
        // True then claims that a password was entered, so the upload has to notice for itself
        // that the controller is gone.
        controller.reset();
        return true;
    });
    ASSERT_TRUE(commands.UploadShow(controller.get(), archive));
    ASSERT_TRUE(TestSupport::waitFor([&] { return transfers.prompts == 1; }));
    // A second probe or a message would come through the event loop, and the pause gives it the
    // chance.
    QTest::qWait(200);
    EXPECT_TRUE(transfers.uploads.isEmpty());
    EXPECT_TRUE(hooks.messages.isEmpty());
}

namespace {

// A file channel that answers the probe with an error code.
class FailingProbe : public Morvantis
{
public:
    // Accepts the request and reports the error from a later turn of the event loop, as a real
    // answer would arrive, not from inside the call.
    bool RequestLoadFile(const QString &, const QString &path, MVWebDAVListener *listener,
                         const QVariant &userData) override
    {
        ++probes;
        // The timer has no context object that would cancel it, so this object has to live until
        // it fires. The code is read at that moment, not when the request is made.
        QTimer::singleShot(
            0, [this, path, listener, userData] { listener->FILE_ReceiveError(code, path, userData); });
        return true;
    }
    qint64 code = 500;
    int probes = 0;
};

} // namespace

TEST_F(ControllerWithShows, OtherProbeErrorsNameTheController)
{
    RecordingTransfers transfers;
    FailingProbe failing;
    failing.deviceName->setValue(QStringLiteral("Rack 2"));
    failing.ipAddress->setValue(QStringLiteral("10.0.0.2"));
    const QString archive = LocalItem(QStringLiteral("Gala.mv2"), false);
    // Both numbers are reported in the same words, and neither may bring up the password prompt:
    // that belongs to a refused login.
    for (const qint64 code : { 500, 102 }) {
        hooks.messages.clear();
        failing.code = code;
        QSignalSpy failed(&commands, &ShowCommands::CommandFailed);
        ASSERT_TRUE(commands.UploadShow(&failing, archive));
        ASSERT_TRUE(TestSupport::waitForSignal(failed));
        ASSERT_EQ(hooks.messages.size(), 1);
        EXPECT_EQ(hooks.messages[0].text,
                  QStringLiteral("The show \"Gala.mv2\" could not be uploaded to \"Rack 2 (10.0.0.2)\"."));
        EXPECT_EQ(hooks.messages[0].explanation,
                  QStringLiteral("The controller answered with error %1.").arg(code));
    }
    EXPECT_TRUE(transfers.uploads.isEmpty());
    EXPECT_EQ(transfers.prompts, 0);
}

// What counts is whether the path is a folder, not how it is named: the folder "Big.mv2" goes to
// the window for folders, while the file "Small.MV2" is taken as an archive in spite of its
// capitals. A text file and a folder without a show.cfg are turned down before any probe.
TEST_F(ControllerWithShows, FoldersGoTheFolderWayWhateverTheirName)
{
    RecordingTransfers transfers;
    const QString folder = LocalItem(QStringLiteral("Big.mv2"), true);
    const QString capitals = LocalItem(QStringLiteral("Small.MV2"), false);
    const QString notAShow = LocalItem(QStringLiteral("notes.txt"), false);
    const QString emptyFolder = local.filePath(QStringLiteral("Empty"));
    ASSERT_TRUE(QDir().mkpath(emptyFolder));
    EXPECT_FALSE(commands.UploadShow(controller.get(), notAShow));
    EXPECT_FALSE(commands.UploadShow(controller.get(), emptyFolder));
    ASSERT_TRUE(commands.UploadShow(controller.get(), folder));
    ASSERT_TRUE(transfers.WaitForUploads(1));
    ASSERT_TRUE(commands.UploadShow(controller.get(), capitals));
    ASSERT_TRUE(transfers.WaitForUploads(2));
    EXPECT_EQ(transfers.uploads[0].window, QStringLiteral("UploadShowWindow"));
    // A folder is handed on with a slash at its end; an archive keeps its path as given.
    EXPECT_EQ(transfers.uploads[0].item, folder + u'/');
    EXPECT_EQ(transfers.uploads[1].window, QStringLiteral("UploadBundleWindow"));
    EXPECT_EQ(transfers.uploads[1].item, capitals);
}

TEST_F(ControllerWithShows, DownloadAsksBeforeReplacingAnArchive)
{
    RecordingTransfers transfers;
    // With no archive in the way the window opens within the call, so the next line can check
    // without waiting.
    commands.DownloadShow(controller.get(), QStringLiteral("shows/Gala/"), local.path());
    ASSERT_EQ(transfers.downloads.size(), 1);
    // The recorder joins the show's path on the card and the local folder with a bar.
    EXPECT_EQ(transfers.downloads[0].item, QStringLiteral("shows/Gala/|") + local.path());
    EXPECT_TRUE(hooks.messages.isEmpty());

    // The archive's name comes from the last part of the show's path: "shows/Gala" gives
    // "Gala.mv2" in the chosen folder.
    ASSERT_TRUE(WriteFile(local.filePath(QStringLiteral("Gala.mv2")), "old"));
    // This time without the slash at the end; the name derived from the path has to be the same.
    commands.DownloadShow(controller.get(), QStringLiteral("shows/Gala"), local.path());
    ASSERT_TRUE(TestSupport::waitFor([&] { return hooks.messages.size() == 1; }));
    EXPECT_EQ(hooks.messages[0].text,
              QStringLiteral("A file with the name \"Gala.mv2\" already exists in this "
                             "location.  Do you want to replace it?"));
    QTest::qWait(100);
    EXPECT_EQ(transfers.downloads.size(), 1) << "Cancel opens no window";

    // Answers the question with its second button, index 1, which allows the replacement. The
    // total of downloads then rises from 1 to 2.
    hooks.answerNextMessages({ 1 });
    commands.DownloadShow(controller.get(), QStringLiteral("shows/Gala/"), local.path());
    ASSERT_TRUE(TestSupport::waitFor([&] { return transfers.downloads.size() == 2; }));
}

TEST_F(ControllerWithShows, AnItemThatIsNoShowIsToldAndNothingIsProbed)
{
    RecordingTransfers transfers;
    const QString notes = LocalItem(QStringLiteral("notes.txt"), false);
    const QString folder = local.filePath(QStringLiteral("Empty"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The second column is how the message names the item: the last part of its path, without the
    // folders before it.
    const struct
    {
        QString item;
        const char *shown;
    } cases[] = { { notes, "notes.txt" }, { folder, "Empty" } };
    for (const auto &row : cases) {
        hooks.messages.clear();
        // The refusal is complete on return: the result is false and the message is already there,
        // so the loop does not wait.
        EXPECT_FALSE(commands.UploadShow(controller.get(), row.item)) << row.shown;
        ASSERT_EQ(hooks.messages.size(), 1) << row.shown;
        EXPECT_EQ(hooks.messages[0].text, QStringLiteral("The show \"%1\" could not be uploaded to \"Rack 1 (%2)\".")
                                              .arg(QString::fromUtf8(row.shown), device.address()));
        EXPECT_EQ(hooks.messages[0].explanation,
                  QStringLiteral("It is neither a show folder (one holding a show.cfg) nor a show archive (.mv2)."));
    }
    EXPECT_TRUE(transfers.uploads.isEmpty());
}
