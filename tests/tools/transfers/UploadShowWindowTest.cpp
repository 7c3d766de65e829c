// The show folder upload: onto Apache mod_dav as the controller's card (what
// arrives, what is left out, an existing show), and against a scripted
// controller for what a card cannot be made to do on demand (a lost
// connection, the moment of Cancel, the delete command).
#include "CaseNames.h"
#include "MVHTTPSocketTestAccess.h"
#include "TransfersTestSupport.h"

#include "controls/buttons/SuperPushButton.h"
#include "tools/transfers/TransferColors.h"
#include "tools/transfers/UploadShowWindow.h"

#include <QApplication>
#include <QDirIterator>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

using namespace TransfersTest;

namespace {

// Gives the tests a card that has a shows folder but no show yet, and a local show that mixes
// files to send with files to leave out.
class ShowFolderUpload : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(device.start());
        controller.ipAddress->setValue(device.address());
        controller.setHttpAuthCache(QString::fromLatin1(QByteArray("admin:secret").toBase64()));
        ASSERT_TRUE(QDir(device.sdCardFolder()).mkpath(QStringLiteral("shows")));
        // Each file holds its own relative name as content, so a file stored under the wrong path
        // can be told by reading it. Of the eight, ._notes, .DS_Store and .ds_cache/x are to stay
        // behind; the other names with a leading dot belong to the show.
        for (const char *name : { "show.cfg", "._notes", ".DS_Store", ".activeshow", ".htaccess", "s/c",
                                  ".ds_cache/x", "s/t/deep" })
            ASSERT_TRUE(WriteFile(show + u'/' + QLatin1String(name), name));
        // A link back to the show's own folder would never end.
        ASSERT_TRUE(QFile::link(show, show + QStringLiteral("/s/loop")));
    }
    QString card(const QString &path) const { return QDir(device.sdCardFolder()).filePath(path); }

    DeviceDouble device;
    QuietController controller;
    QTemporaryDir folder;
    // Stays below folder, whose path its initialiser needs.
    QString show = folder.filePath(QStringLiteral("Gala Night"));
};

TEST_F(ShowFolderUpload, SendsTheShowWithoutTheFileSystemsLitter)
{
    // The slash at the end must not leave the show without a name: the title and the folder on the
    // card are still "Gala Night".
    UploadShowWindow window(&controller, show + u'/');
    QSignalSpy finished(&window, &UploadShowWindow::NotifyUploadFinished);
    window.show();
    EXPECT_EQ(window.TitleLabel()->text(), QStringLiteral("Uploading Gala Night"));
    // The folder, its three files, s/, s/c, s/t/, s/t/deep: eight entries.
    EXPECT_EQ(window.ProgressIndicator()->maximum(), 7);
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.isClosed(); })) << window.ProgressLabel()->text().toStdString();
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(Tree(card(QStringLiteral("shows/Gala Night"))),
              QStringList({ ".activeshow", ".htaccess", "s", "s/c", "s/t", "s/t/deep", "show.cfg" }));
    EXPECT_EQ(ReadFile(card(QStringLiteral("shows/Gala Night/s/c"))), QByteArray("s/c"));
    EXPECT_EQ(window.ProgressLabel()->text(), QStringLiteral("Done"));
}

// The show's folder is there before the upload, so the window has to stop at creating it. Cancel
// must then leave the folder alone, because this upload did not make it.
TEST_F(ShowFolderUpload, AShowOnTheCardIsNeverOverwritten)
{
    ASSERT_TRUE(WriteFile(card(QStringLiteral("shows/Gala Night/keep")), "keep"));
    UploadShowWindow window(&controller, show);
    QSignalSpy finished(&window, &UploadShowWindow::NotifyUploadFinished);
    window.show();
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.isProgressRed(); }));
    EXPECT_EQ(window.ProgressLabel()->text(), QStringLiteral("ERROR: Cannot overwrite existing show file."));
    EXPECT_EQ(ColorName(window.ProgressLabel()), TransferColors::Error().name());
    QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
    EXPECT_TRUE(window.isClosed());
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_EQ(Tree(card(QStringLiteral("shows/Gala Night"))), QStringList({ "keep" }));
    // A delete command might still be on its way when the window closes. Waiting until the
    // controller has answered makes the empty record below mean that none was sent.
    ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(controller));
    EXPECT_TRUE(device.recordOf(QStringLiteral("http")).isEmpty()); // no delete command
}

// The delete command puts the show's name between double quotes, as in EXE DELETE SHOW "Gala", and
// a quote inside the name would end it early. Such a show is therefore refused before its folder
// is created.
TEST(ShowFolderUploadNames, ANameThatCannotBeAShowIsRefusedBeforeAnythingIsSent)
{
    QTemporaryDir folder;
    for (const char *name : { "Gala \"Late\"", "Back\\slash" }) {
        const QString show = folder.filePath(QLatin1String(name));
        ASSERT_TRUE(WriteFile(show + QStringLiteral("/show.cfg"), "cfg"));
        ScriptedController controller;
        UploadShowWindow window(&controller, show);
        window.show();
        EXPECT_TRUE(window.isProgressRed()) << name;
        EXPECT_TRUE(controller.calls.isEmpty()) << name;
        QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
        EXPECT_TRUE(window.isClosed());
        // Looked at again after the click: closing must not send a delete command for a show that
        // was never created.
        EXPECT_TRUE(controller.calls.isEmpty()) << name;
    }
}

// One row of the lost connection table: how often the store fails, and whether the upload still
// gets through.
struct LostCase
{
    const char *name;
    int lost; // 102 answers to the store of show.cfg
    bool done;
};

// Lets gtest print the row's name in failures in place of the struct's bytes.
void PrintTo(const LostCase &c, std::ostream *out)
{
    *out << c.name;
}

class ShowFolderLostConnection : public ::testing::TestWithParam<LostCase>
{
};

TEST_P(ShowFolderLostConnection, RepeatsAnEntryAtMostThreeTimes)
{
    const LostCase &row = GetParam();
    QTemporaryDir folder;
    const QString show = folder.filePath(QStringLiteral("Gala"));
    ASSERT_TRUE(WriteFile(show + QStringLiteral("/show.cfg"), "cfg"));
    ScriptedController controller;
    controller.lost[QStringLiteral("shows/Gala/show.cfg")] = row.lost;
    UploadShowWindow window(&controller, show);
    // Shortens the pause before a repeat, so that the rows with several losses do not slow the
    // run.
    window.setRetryDelay(5);
    QSignalSpy finished(&window, &UploadShowWindow::NotifyUploadFinished);
    window.show();
    if (row.done) {
        ASSERT_TRUE(TestSupport::waitFor([&] { return window.isClosed(); }));
        EXPECT_EQ(finished.size(), 1);
    } else {
        ASSERT_TRUE(TestSupport::waitFor([&] { return window.isProgressRed(); }));
        EXPECT_EQ(window.ProgressLabel()->text(), QStringLiteral("Error 102 occurred for 'shows/Gala/show.cfg'"));
        // After the stop Cancel closes at once, deleting the show it created.
        QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
        EXPECT_TRUE(window.isClosed());
        EXPECT_TRUE(finished.isEmpty());
    }
    QStringList expected { "MKCOL shows/Gala/" };
    // One first attempt and at most three repeats: 0 losses give 1 PUT, 2 give 3, and both 3 and 4
    // give 4. With 3 losses the fourth attempt succeeds; with 4 it fails too and the upload stops.
    for (int attempt = 0; attempt < qMin(row.lost, 3) + 1; ++attempt)
        expected << "PUT shows/Gala/show.cfg 3";
    if (!row.done)
        expected << "EXE DELETE SHOW \"Gala\"";
    // The whole list is compared, so a folder created twice, a repeat too many or a delete after a
    // success would all fail here.
    EXPECT_EQ(controller.calls, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ShowFolderLostConnection,
                         ::testing::Values(LostCase { "none", 0, true }, LostCase { "twice", 2, true },
                                           LostCase { "threeTimes", 3, true }, LostCase { "fourTimes", 4, false }),
                         TestSupport::NamedBy<&LostCase::name>());

TEST(ShowFolderCancel, WaitsForTheRequestInFlightThenDeletesTheShow)
{
    QTemporaryDir folder;
    const QString show = folder.filePath(QStringLiteral("Opening Night"));
    ASSERT_TRUE(WriteFile(show + QStringLiteral("/show.cfg"), "cfg"));
    ASSERT_TRUE(WriteFile(show + QStringLiteral("/more"), "more"));
    ScriptedController controller;
    // Answers are held back until Release(), which lets the test click Cancel while a request is
    // certainly unanswered.
    controller.hold = true;
    UploadShowWindow window(&controller, show);
    QSignalSpy finished(&window, &UploadShowWindow::NotifyUploadFinished);
    window.show();
    ASSERT_EQ(controller.calls, QStringList({ "MKCOL shows/Opening Night/" }));
    controller.Release();
    // Two calls mean that the folder was created and the first file is under way, with its answer
    // held back.
    ASSERT_TRUE(TestSupport::waitFor([&] { return controller.calls.size() == 2; }));
    QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(window.ProgressLabel()->text(), QStringLiteral("Cancelling"));
    EXPECT_FALSE(window.CancelButton()->isEnabled());
    // The window stays open until the held answer comes, so the delete command cannot overtake a
    // store that is still running and would put a file back.
    EXPECT_FALSE(window.isClosed());
    controller.Release();
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.isClosed(); }));
    EXPECT_TRUE(finished.isEmpty());
    // The file more goes before show.cfg, and show.cfg is missing here: after Cancel no further
    // entry is started.
    EXPECT_EQ(controller.calls, QStringList({ "MKCOL shows/Opening Night/", "PUT shows/Opening Night/more 4",
                                              "EXE DELETE SHOW \"Opening Night\"" }));
}

TEST(UploadShowWindow, Screenshots)
{
    QTemporaryDir folder;
    const QString show = folder.filePath(QStringLiteral("Gala"));
    ASSERT_TRUE(WriteFile(show + QStringLiteral("/show.cfg"), "cfg"));
    ScriptedController controller;
    // With the first answer held back the upload cannot move on, so both pictures show the same
    // state.
    controller.hold = true;
    UploadShowWindow window(&controller, show);
    window.show();
    ExpectReadable({ window.ProgressIndicator(), window.CancelButton() });
    SaveLightAndDark(window, QStringLiteral("upload-show"));
}

} // namespace
