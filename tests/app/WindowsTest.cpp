// The legal notices and preferences windows, the Help menu's addresses and
// folders at the URL-opener hook, and the raw show folder diagnostics.
#include "AppTestSupport.h"
#include "LayoutFit.h"
#include <QLabel>

#include "app/LegalWindow.h"
#include "app/OvApplication.h"
#include "app/PreferencesWindow.h"
#include "app/ToolWindows.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/actions/ActionRegistry.h"
#include "controls/actions/CommandChain.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/containers/WindowFit.h"
#include "controls/containers/WindowRoles.h"
#include "show/archive/MorvantisProjectArchiver.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QTcpServer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

// SetIdentity sets process-wide values that windows made afterwards take up, so it runs before the
// window is built.
TEST(ApplicationIdentity, TheWindowsBelongToTheDesktopEntryAndCarryItsIcon)
{
    OvApplication::SetIdentity();
    // Wayland desktops match a window to its desktop entry by this name, so it must equal the
    // entry's file name without the suffix.
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("ostrand-vavazi"));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_FALSE(QApplication::windowIcon().pixmap(32, 32).isNull());
    QWidget window;
    // Equal cache keys mean the very same icon: a window given none of its own reports the
    // application's.
    EXPECT_EQ(window.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
}

namespace {

// A square of one colour, written as an SVG picture where the test puts it.
void WriteSquare(const QString &path, const char *colour)
{
    // Also succeeds when the folder is already there, so a picture can be written again at the
    // same path.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Reaches the disk when `file` goes out of scope, so the picture is complete once the function
    // returns.
    file.write(QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
                          "<rect width=\"64\" height=\"64\" fill=\"") + colour + "\"/></svg>");
}

// The squares fill their whole picture, so the middle pixel has the plain fill colour without any
// softened edge. Check first that the pixmap is not null: a null one has no pixel to read.
QColor WindowIconCentre()
{
    return QApplication::windowIcon().pixmap(32, 32).toImage().pixelColor(16, 16);
}

} // namespace

// The icon is the package's own picture from the data folders, whatever an
// icon theme holds under the same name; without it, the resources' picture.
TEST(ApplicationIdentity, TheIconIsThePackagesPictureFromTheDataFolders)
{
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // Were it empty, the path below would begin at "/icons", outside any data folder.
    ASSERT_FALSE(data.isEmpty());
    const QString packaged = data + QStringLiteral("/icons/hicolor/scalable/apps/ostrand-vavazi.svg");
    QTemporaryDir themes;
    ASSERT_TRUE(themes.isValid());
    // Blue, against the green of the packaged picture, so the colour alone tells which of the two
    // was taken.
    WriteSquare(themes.filePath(QStringLiteral("ovtest/scalable/apps/ostrand-vavazi.svg")), "#0000ff");
    QFile index(themes.filePath(QStringLiteral("ovtest/index.theme")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    // Qt searches a theme only through the folders its index.theme lists; without this the blue
    // picture would not be found and the second case would prove nothing.
    index.write("[Icon Theme]\nName=ovtest\nDirectories=scalable/apps\n\n"
                "[scalable/apps]\nSize=64\nMinSize=8\nMaxSize=512\nType=Scalable\n");
    // Closed at once, so that the theme's loader finds the text on disk.
    index.close();
    // Search path and theme name belong to the whole process; they are kept here and put back at
    // the end for the tests that follow.
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    // An invalid `centre` means the colour is not known beforehand: the resources' picture only
    // has to exist and not be green.
    struct Case { const char *what; bool installed; bool themed; QColor centre; };
    const Case cases[] = {
        { "installed", true, false, QColor(0x00, 0xc0, 0x00) },
        { "installed, and a theme holds its own", true, true, QColor(0x00, 0xc0, 0x00) },
        { "nothing installed", false, false, QColor() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with nothing installed, whatever the one before has written.
        QFile::remove(packaged);
        if (c.installed)
            WriteSquare(packaged, "#00c000");
        QIcon::setThemeSearchPaths(c.themed ? QStringList { themes.path() } : searchPaths);
        QIcon::setThemeName(c.themed ? QStringLiteral("ovtest") : themeName);
        // Called again because the icon is chosen inside this call; changing the files or the
        // theme does not alter one already set.
        OvApplication::SetIdentity();
        ASSERT_FALSE(QApplication::windowIcon().pixmap(32, 32).isNull());
        if (c.centre.isValid())
            EXPECT_EQ(WindowIconCentre(), c.centre);
        else
            EXPECT_NE(WindowIconCentre(), QColor(0x00, 0xc0, 0x00));
    }
    QFile::remove(packaged);
    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
    // Sets the icon once more with the test's picture gone, so that no later test sees the green
    // square.
    OvApplication::SetIdentity();
}

TEST(LegalNotices, OnlyTheNoticesPageLoadsInTheView)
{
    // The cases pin the rule down: host, folder and letter case do not matter, while a fragment, a
    // query or a second trailing slash sends the address out of the view.
    struct Case { const char *address; bool inView; };
    const Case cases[] = {
        { "file:///opt/ov/resources/LegalNotices.html", true },
        { "https://example.invalid/other/legalnotices.HTML", true },
        { "file:///opt/ov/resources/LegalNotices.html/", true },   // one trailing "/" ignored
        { "file:///opt/ov/resources/LegalNotices.html//", false },
        { "file:///opt/ov/resources/LegalNotices.html#qt", false },
        { "https://example.invalid/LegalNotices.html?x=1", false },
        { "https://www.qt.io/licensing/", false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(LegalWindow::LoadsInView(QUrl(c.address)), c.inView) << c.address;
}

TEST_F(AppFixture, TheLegalWindowShowsTheShippedPageOnceAndSendsOtherLinksOut)
{
    WindowRoles::Install();
    app->HelpLegalNotices();
    LegalWindow *window = LegalWindow::instance();
    // A second call must reuse the open window; the next line compares the two pointers.
    app->HelpLegalNotices();
    EXPECT_EQ(LegalWindow::instance(), window);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window)->role(), QAccessible::Window);
    EXPECT_EQ(window->windowTitle(), "Legal Notices");
    EXPECT_TRUE(window->view()->toPlainText().contains("libarchive"));
    const QUrl page = window->view()->source();

    // True means the view must not load the address; it goes to the URL-opener hook instead.
    EXPECT_TRUE(window->HTMLView_CancelLoad(QUrl("https://www.libarchive.org/")));
    EXPECT_EQ(hooks.openedUrls, QList<QUrl> { QUrl("https://www.libarchive.org/") });
    // False lets the view follow the link itself. The shipped page is already its source, so
    // nothing is opened outside and the count below stays at 1.
    EXPECT_FALSE(window->HTMLView_CancelLoad(page.resolved(QUrl("LegalNotices.html"))));
    EXPECT_EQ(window->view()->source(), page);
    EXPECT_EQ(hooks.openedUrls.size(), 1);

    // File > Close (Ctrl+W) reaches it although it has no bar of its own.
    window->show();
    QApplication::setActiveWindow(window);
    // The close command is to find this window through the focus, so the focus must be inside it
    // before the actions are brought up to date.
    window->view()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == window->view(); }, TestSupport::kProgramWaitMs));
    // An action that is still disabled ignores trigger(), so the enabling is refreshed after the
    // focus has moved.
    CommandChain::UpdateEnabling();
    ActionRegistry::Action("FileClose")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return !LegalWindow::isOpen(); }, TestSupport::kProgramWaitMs));
}

// The notices are printed matter, white in both appearances: every text and
// link on the page stands out from the white as small text needs.
TEST_F(AppFixture, TheLegalNoticesTextsAndLinksStandOutFromTheirWhitePageInBothAppearances)
{
    // Opens and removes the window once in each appearance, so every round measures a newly built
    // page.
    TestSupport::inEachAppearance([&](const QString &look) {
        app->HelpLegalNotices();
        LegalWindow *window = LegalWindow::instance();
        QTextBrowser *view = window->view();
        const QColor page = view->palette().color(QPalette::Base);
        EXPECT_EQ(page, QColor(Qt::white)) << look.toStdString();
        int links = 0;
        // A fragment is a run of text in one format, so each colour on the page is measured at
        // least once, links included.
        for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const QTextCharFormat format = fragment.charFormat();
                // Text without a colour of its own is drawn in the palette's. Its format would
                // still report black, which passes on white whatever is really shown.
                const QColor shown = format.foreground().style() == Qt::NoBrush
                    ? view->palette().color(QPalette::Text)
                    : format.foreground().color();
                // Adds 1 for a real link and 0 otherwise; an anchor that is only a target has no
                // address and is not counted.
                links += format.isAnchor() && !format.anchorHref().isEmpty();
                // 4.5:1 is the WCAG minimum for text of ordinary size.
                EXPECT_GE(TestSupport::contrastRatio(shown, page), 4.5)
                    << look.toStdString() << ": " << fragment.text().left(40).toStdString();
            }
        // Guards against a page that came up empty or without links, for which the loop would pass
        // unseen.
        EXPECT_GT(links, 0);
        window->close();
        // Deleted here and not on a later turn, so the next appearance does not meet this window
        // again.
        delete window;
    });
}

// Fitted to a small screen (run once more at twice the scale, where 800 x 600
// is 400 x 300 of its own units), each text whole, nothing over another and
// everything inside the window or in a view that scrolls to it.
TEST_F(AppFixture, ThePreferencesWindowShowsEachControlWholeOnItsScreen)
{
    // Installed before the window is opened, so that it is in force when the window first appears,
    // and removed again at the end.
    WindowFit::Install();
    app->HelpPreferences();
    PreferencesWindow *window = PreferencesWindow::instance();
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, TestSupport::kProgramWaitMs));
    // The test screen may be taller: capped as on an 800 x 600 one.
    const qreal scale = window->devicePixelRatioF();
    const QSize room(int(800 / scale), int(600 / scale));
    // The minimum is lowered first, because resize() does not go below it: at twice the scale a
    // minimum of 420 x 350 becomes 400 x 300, and only then can the window take that size.
    window->setMinimumSize(window->minimumSize().boundedTo(room));
    window->resize(window->size().boundedTo(room));
    // Lets the layouts settle at the new size before anything is measured.
    QCoreApplication::processEvents();
    QStringList faults = LayoutFit::Faults(window);
    // A wrapped text whole, every line of it.
    for (QLabel *label : window->findChildren<QLabel *>())
        if (label->isVisible() && label->wordWrap()
            && label->height() < label->heightForWidth(label->width()))
            faults << QStringLiteral("cut lines: %1 %2 high of %3")
                          .arg(LayoutFit::Describe(label))
                          .arg(label->height())
                          .arg(label->heightForWidth(label->width()));
    // The faults are gathered first and reported together, with the window's size, so one run
    // shows all of them.
    EXPECT_TRUE(faults.isEmpty()) << window->width() << " x " << window->height() << ": "
                                  << faults.join(QStringLiteral("; ")).toStdString();
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([] { return !PreferencesWindow::isOpen(); }, TestSupport::kProgramWaitMs));
    WindowFit::Uninstall();
}

TEST_F(AppFixture, ThePreferencesWindowEditsTheUpdateSettingsAndSavesOnClose)
{
    WindowRoles::Install();
    PreferencesModule::Preferences()->Load();
    // Stored before the window is made, which is expected to show it; -1 rather than 1, to cover a
    // value that is neither 0 nor 1.
    PreferencesModule::Preferences()->SetIntegerValue("UpdateAuto", -1);
    // Asking for the instance already makes the window, and HelpPreferences must show that one and
    // not a second.
    PreferencesWindow *window = PreferencesWindow::instance();
    app->HelpPreferences();
    EXPECT_EQ(PreferencesWindow::instance(), window);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window)->role(), QAccessible::Window);
    EXPECT_TRUE(window->updatesCheckbox()->selected()); // any non-zero value
    EXPECT_EQ(window->updatesTypeMenu()->itemIndex(), 0);
    EXPECT_TRUE(window->updateItem()->isChecked());
    EXPECT_FALSE(window->updatesCheckbox()->accessibleName().isEmpty());

    QTest::mouseClick(window->updatesCheckbox(), Qt::LeftButton);
    // The fallback of 1 differs from the expected 0, so a value that was never stored cannot pass.
    // The type is read below with a fallback of 0 for the same reason.
    EXPECT_EQ(PreferencesModule::Preferences()->IntegerValue("UpdateAuto", 1), 0);
    window->updatesTypeMenu()->setCurrentIndex(1);
    // Setting the index in code is not a person's choice and does not send `activated`, so the
    // signal is sent by hand.
    emit window->updatesTypeMenu()->activated(1);
    EXPECT_EQ(PreferencesModule::Preferences()->IntegerValue("UpdateType", 0), 1);

    QList<bool> checks;
    // Takes the place of the real check and only notes its argument; each click must ask for a
    // verbose one.
    AppWindows::SetUpdateChecker([&](bool verbose) { checks << verbose; });
    QTest::mouseClick(window->checkNowButton(), Qt::LeftButton);
    QTest::mouseClick(window->checkNowButton(), Qt::LeftButton);
    EXPECT_EQ(checks, (QList<bool> { true, true }));

    const QString file = PreferencesModule::Preferences()->preferencesFile();
    // Removed while the window is open, so the file read below can only have been written after
    // this point, by the closing.
    QFile::remove(file);
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([] { return !PreferencesWindow::isOpen(); }, TestSupport::kProgramWaitMs));
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("\"UpdateType\""));
}

// A check for a newer version still under way when the program ends (the
// service holds its answer): it goes with the program's object, so its network
// manager's thread does not run on into the exit handlers.
TEST_F(AppFixture, AnUpdateCheckStillUnderWayGoesWithTheProgramsObject)
{
    // Listens but never answers, which keeps the check waiting for as long as the test needs.
    QTcpServer service;
    ASSERT_TRUE(service.listen(QHostAddress::LocalHost));
    // The fixture's preferences are the case's own.
    PreferencesModule::SetStringValue("UpdateServiceURL", QStringLiteral("http://127.0.0.1:%1").arg(service.serverPort()));
    ToolWindows::CheckForUpdates(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.hasPendingConnections(); }, 60000));
    // Shows that there is a thread to lose; without it the count of 0 below could hold from the
    // start.
    ASSERT_GE(TestSupport::networkManagerThreads(), 1);

    // Destroys the program's object in the middle of the request, which is the moment under test.
    app.reset();
    EXPECT_TRUE(QTest::qWaitFor([] { return TestSupport::networkManagerThreads() == 0; }, TestSupport::kProgramWaitMs))
        << "the check's thread outlives the program's object";
    // Gives the fixture back a program object like the one it had before.
    app = std::make_unique<App>();
}

TEST_F(AppFixture, TheHelpMenuOpensTheMakersPagesAndTheExampleFolders)
{
    PreferencesModule::Preferences()->SetStringValue("MakerWebSite", "https://maker.invalid/");
    EXPECT_TRUE(app->HelpUsersManual());
    EXPECT_TRUE(app->HelpSupport());
    EXPECT_TRUE(app->HelpReleaseNotes());
    EXPECT_EQ(hooks.openedUrls, (QList<QUrl> { QUrl("https://maker.invalid/manuals/mv2/"),
                                               QUrl("https://maker.invalid/support/"),
                                               QUrl("https://maker.invalid/manuals/mv2/release-notes") }));
    // No "Example Shows" beside the test program: the beep.
    EXPECT_TRUE(app->HelpExampleProjects());
    // The call still returns true: the missing folder counts as handled and is reported by the
    // beep.
    EXPECT_EQ(hooks.beeps, 1);

    QStringList motd;
    AppWindows::SetMOTDOpener([&](const QString &url, const QString &title) { motd << url + " " + title; });
    EXPECT_TRUE(app->HelpShowMOTD());
    // With no address set the command is handled but opens nothing.
    EXPECT_TRUE(motd.isEmpty());
    app->motdURL = "https://maker.invalid/motd";
    app->motdTitle = "News";
    app->HelpShowMOTD();
    app->HelpShowMOTD();
    // Each call opens the message again; having been shown once does not hold it back.
    EXPECT_EQ(motd.size(), 2);
}

TEST_F(AppFixture, RawFolderDiagnosticsUnpackBesideTheArchiveWithoutReusingAFolder)
{
    const QString show = archive(temp.path(), "Show.mv2");
    // Answers are queued ahead for the choosers and message boxes the commands will raise, so each
    // has to be in place before its command runs.
    hooks.answerNextFiles({ show });
    hooks.answerNextMessages({ 0 }); // Return: "Cancel"
    EXPECT_TRUE(app->DiagnosticsUnpackMV2());
    EXPECT_FALSE(QFileInfo::exists(temp.path() + "/Show (Unpacked)"));

    // An existing folder of the name is kept; the next name is used.
    QDir().mkpath(temp.path() + "/Show (Unpacked)");
    {
        QFile keep(temp.path() + "/Show (Unpacked)/mine.txt");
        ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    }
    // 1 picks the button that goes ahead. No file is queued again, so this run relies on the
    // earlier answer having outlasted the cancelled one.
    hooks.answerNextMessages({ 1 });
    EXPECT_TRUE(app->DiagnosticsUnpackMV2());
    const QString unpacked = temp.path() + "/Show (Unpacked 2)";
    ASSERT_TRUE(QFileInfo::exists(unpacked + "/show.cfg"));
    // The file put there by hand proves that the existing folder was neither replaced nor emptied.
    EXPECT_TRUE(QFileInfo::exists(temp.path() + "/Show (Unpacked)/mine.txt"));
    QFile tag(unpacked + "/edit.tag");
    ASSERT_TRUE(tag.open(QIODevice::ReadOnly));
    // The stamps are separated by commas, so none means that there is a single stamp so far.
    EXPECT_FALSE(tag.readAll().contains(','));
    tag.close();

    // Packed again and unpacked: two stamps, one comma.
    hooks.answerNextFiles({ unpacked });
    hooks.answerNextMessages({ 1 });
    EXPECT_TRUE(app->DiagnosticsCreateMV2());
    // The archive takes the folder's whole name: "Show (Unpacked 2)" becomes "Show (Unpacked
    // 2).mv2", which in turn unpacks into "Show (Unpacked 2) (Unpacked)".
    const QString repacked = unpacked + ".mv2";
    ASSERT_TRUE(QFileInfo::exists(repacked));
    hooks.answerNextFiles({ repacked });
    hooks.answerNextMessages({ 1 });
    EXPECT_TRUE(app->DiagnosticsUnpackMV2());
    QFile twice(temp.path() + "/Show (Unpacked 2) (Unpacked)/edit.tag");
    ASSERT_TRUE(twice.open(QIODevice::ReadOnly));
    EXPECT_EQ(twice.readAll().count(','), 1);

    // A damaged archive leaves only the existing folders.
    QFile broken(temp.path() + "/Show (Unpacked 2).mv2");
    // Overwrites the good archive made above, leaving a few bytes that cannot be unpacked.
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("Morvantis 2 x");
    broken.close();
    // Emptied so that the last message read below comes from this run.
    hooks.messages.clear();
    hooks.answerNextMessages({ 1 });
    hooks.answerNextFiles({ broken.fileName() });
    EXPECT_TRUE(app->DiagnosticsUnpackMV2());
    // "(Unpacked)" is taken by the run before, so this is the name a new folder would get; its
    // absence shows that the failed run left nothing half made.
    EXPECT_FALSE(QFileInfo::exists(temp.path() + "/Show (Unpacked 2) (Unpacked 2)"));
    EXPECT_TRUE(QFileInfo::exists(temp.path() + "/Show (Unpacked 2) (Unpacked)/edit.tag"));
    EXPECT_EQ(hooks.messages.last().text, "Could not open the project archive \"" + broken.fileName() + "\".");
}

TEST_F(AppFixture, ANewShowNeverReplacesAnExistingFile)
{
    const QString existing = archive(temp.path(), "Taken.mv2");
    const QString fresh = temp.path() + "/Fresh.mv2";
    // One answer for each call: the first chooser gets the taken path, the second the free one,
    // and the third finds none left.
    hooks.answerNextFiles({ existing, fresh });
    EXPECT_TRUE(app->FileNewOfflineShow());
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0].text, "An item already exists at " + existing + ". It cannot be replaced.");
    // The chooser itself offers no replacing: the refusal above is the one answer.
    ASSERT_FALSE(hooks.fileChoosers.isEmpty());
    EXPECT_EQ(hooks.fileChoosers[0].kind, SystemHooks::FileChooser::Kind::Save);
    EXPECT_FALSE(hooks.fileChoosers[0].askToReplace);
    EXPECT_TRUE(app->FileNewOfflineShow());
    ASSERT_TRUE(waitForWindows(1));
    // The file chosen becomes the show of the new editor window, under exactly the path given.
    EXPECT_EQ(app->mEditorWindowList[0].showPath, fresh);
    EXPECT_TRUE(app->FileNewOfflineShow()); // cancelled: handled
}
