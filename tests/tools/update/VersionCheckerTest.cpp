/*
 * Runs the version check against a local Apache whose reply file the tests write, and looks at the
 * windows, messages and log lines that come of it. The fixture puts its own strings behind the
 * callbacks of the context, so the address and title of the message of the day last from one check
 * to the next within a test. A check is waited for until its finished signal, and only then are
 * windows looked up among the application's top-level widgets. The choice of outcome and the
 * update window itself are tested without a server, by calling them directly.
 */
#include "../../device/LogCapture.h"
#include "ApacheServer.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "common/colors/Appearance.h"
#include "common/files/PreferencesModule.h"
#include "controls/buttons/SuperPushButton.h"
#include "tools/update/UpdateWindow.h"
#include "tools/update/VersionChecker.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

// The checker hands out no pointer to the window it opens, so the tests find it here. Hidden
// windows are passed over, which makes an empty list mean that the user sees none.
QList<UpdateWindow *> UpdateWindows()
{
    QList<UpdateWindow *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<UpdateWindow *>(widget); window && window->isVisible())
            windows << window;
    }
    return windows;
}

// The update service: Apache serving the reply file, every request logged with its query.
class UpdateService : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The checks read their settings from these preferences, so they have to exist before the
        // first check runs.
        PreferencesModule::Initialize(QStringLiteral("Update Check Test"));
        ApacheOptions options;
        options.davPath = QStringLiteral("/_update/");
        options.davFolder = mFolder.path();
        // %U is the path and %q the query with its question mark, so a line reads like
        // /_update/mvs2.version?version=6.0.0b2 and so on. The tests search this log to see what
        // the checker sent.
        options.directives << QStringLiteral("CustomLog \"%1/queries.log\" \"%U%q\"").arg(mFolder.path());
        ASSERT_TRUE(mApache.start(options)) << qPrintable(mApache.errorLog());
        // A pre-release is running, which puts the checks on the pre-release track even without a
        // setting for it. The titles expected in the reply table rest on this.
        context.versionText = QStringLiteral("6.0.0b2");
        // The port is known only after Apache has started, so the address is set after that.
        context.serviceURL = QStringLiteral("http://127.0.0.1:%1").arg(mApache.port());
        context.motdURL = [this] { return motdURL; };
        context.motdTitle = [this] { return motdTitle; };
        context.setMOTDURL = [this](const QString &url) { motdURL = url; };
        context.setMOTDTitle = [this](const QString &title) { motdTitle = title; };
        // Address and title are joined into one string, so that a test can compare both in one
        // list and count how often the message was opened.
        context.openMOTD = [this](const QString &url, const QString &title) { opened << url + "|" + title; };
    }

    void TearDown() override
    {
        // A window left open would be counted by the next test, as the lookup covers the whole
        // application. The list is a copy, so deleting while going through it does no harm.
        for (UpdateWindow *window : UpdateWindows())
            delete window;
    }

    void reply(const QByteArray &content)
    {
        // Truncating drops the rest of a longer earlier reply. The file is closed when this
        // returns, so the whole content is on the disk before a check asks for it.
        QFile file(mFolder.filePath("mvs2.version"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    // Runs one check to its end.
    void check(bool verbose)
    {
        auto *checker = new VersionChecker(verbose, context);
        // The spy is attached after the constructor has run, so this relies on the signal coming
        // later, out of the event loop that the wait keeps running.
        QSignalSpy finished(checker, &VersionChecker::Finished);
        ASSERT_TRUE(TestSupport::waitForSignal(finished, 1));
    }

    // Returns an empty string when there is no log to read, so a search in it simply finds
    // nothing.
    QString queries() const
    {
        QFile file(mFolder.filePath("queries.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    RecordingHooks hooks;
    QTemporaryDir mFolder;
    ApacheServer mApache;
    UpdateContext context;
    // Stand behind the context's getters and setters, in place of the program's stored values.
    QString motdURL;
    QString motdTitle;
    QStringList opened;
};

// Both versions are newer than the running 6.0.0b2, and there is no message of the day, so tests
// that want one append its lines.
const QByteArray kNewerRelease = "availableVersion=6.1.0\nbetaVersion=6.2.0b1\nreleaseURL=https://example.org/dl\n"
                                 "betaURL=https://example.org/beta\n";

} // namespace

TEST_F(UpdateService, RepliesOpenTheirWindowOrSayTheyCouldNotBeRead)
{
    const QString failed = QStringLiteral("An error occurred while checking for available versions.");
    struct Row
    {
        const char *name;
        QByteArray content; // empty: no reply file (404)
        bool verbose;
        QString title; // empty: no window
        QStringList inMessage;
        QString message; // the modal message, if any
    };
    // Besides the plain reply the rows cover line ends with a carriage return, a key in capitals,
    // a missing key and text with markup in it, which must arrive escaped. The verbose flag
    // decides whether being up to date opens a window; a reply that cannot be read is reported on
    // a quiet check too.
    const Row rows[] = {
        { "complete", kNewerRelease, false, "Pre-Release Software Update",
          { "<b>6.2.0b1</b>", "<a href=\"https://example.org/dl\">", "<a href=\"https://example.org/beta\">" }, {} },
        { "crlf", QByteArray(kNewerRelease).replace("\n", "\r\n"), false, "Pre-Release Software Update",
          { "<a href=\"https://example.org/dl\">", "<a href=\"https://example.org/beta\">", "<b>6.1.0</b>" }, {} },
        { "missing key", "availableVersion=6.1.0\nbetaVersion=6.2.0b1\nreleaseURL=https://example.org/dl\n", true, {},
          {}, failed },
        { "error page", "<html><body><h1>Service Unavailable</h1></body></html>", true, {}, {}, failed },
        { "not found", {}, false, {}, {}, failed },
        { "markup and quotes",
          "availableVersion=6.1.0<script>x</script>\nbetaVersion=6.2.0b1\n"
          "releaseURL=https://example.org/\"><img src=x>\nbetaURL=https://example.org/beta\n",
          false, "Pre-Release Software Update",
          { "<b>6.1.0&lt;script&gt;x&lt;/script&gt;</b>", "href=\"https://example.org/&quot;&gt;&lt;img src=x&gt;\"" },
          {} },
        { "latest pre-release, quiet", "availableVersion=5.9.0\nbetaVersion=6.0.0b2\nreleaseURL=r\nbetaURL=b\n", false,
          {}, {}, {} },
        { "latest pre-release, verbose", "availableVersion=5.9.0\nBETAVERSION=6.0.0b2\nreleaseURL=r\nbetaURL=b\n", true,
          "Pre-Release Software Update", { "You are using the most recent <i>pre-release</i> version." }, {} },
    };
    for (const Row &row : rows) {
        // Messages and the reply file of the row before are cleared, since either would carry
        // over. With the file gone and no new content Apache answers 404.
        hooks.messages.clear();
        QFile::remove(mFolder.filePath("mvs2.version"));
        if (!row.content.isEmpty())
            reply(row.content);
        check(row.verbose);
        const QList<UpdateWindow *> windows = UpdateWindows();
        if (row.title.isEmpty()) {
            EXPECT_TRUE(windows.isEmpty()) << row.name;
        } else {
            ASSERT_EQ(windows.size(), 1) << row.name;
            EXPECT_EQ(windows[0]->windowTitle(), row.title) << row.name;
            const QString html = windows[0]->message();
            for (const QString &part : row.inMessage)
                EXPECT_TRUE(html.contains(part)) << row.name << ": " << qPrintable(html);
            // The rows that end their lines with a carriage return would show it here if it stayed
            // on the end of a value, where it would also spoil a link.
            EXPECT_FALSE(html.contains('\r')) << row.name;
        }
        if (row.message.isEmpty()) {
            EXPECT_TRUE(hooks.messages.isEmpty()) << row.name;
        } else {
            ASSERT_EQ(hooks.messages.size(), 1) << row.name;
            EXPECT_EQ(hooks.messages[0].text, row.message) << row.name;
        }
        // Makes the next row start with no window, so that its count is its own.
        for (UpdateWindow *window : windows)
            delete window;
    }
    // Looked at once for all rows: the running version and the platform went out in the query.
    EXPECT_TRUE(queries().contains("/_update/mvs2.version?version=6.0.0b2&platform=" + VersionChecker::Platform()));
}

// A service that takes the request and then sends nothing: the log says it
// stopped sending, not "Operation canceled" (Qt's word for its time-out).
TEST_F(UpdateService, AServiceThatStopsSendingIsLoggedAsSuch)
{
    QTcpServer silent; // reads what comes, answers nothing
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    // The request is read and thrown away while the connection stays open, so the checker sees
    // neither an answer nor a closed connection. The loop is there because one signal can stand
    // for several waiting connections.
    QObject::connect(&silent, &QTcpServer::newConnection, &silent, [&] {
        while (QTcpSocket *socket = silent.nextPendingConnection())
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
    });
    context.serviceURL = QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort());
    // Whatever the machine's pace: no answer ever comes, so any time-out passes.
    context.stallMs = 300;
    // Has to exist before the check starts, or the line it is to catch would be missed.
    LogCapture log;
    check(true);
    // 5 is the number of Qt's OperationCanceledError, which an expired transfer time-out reports.
    // The 300 ms set above appear as 0.3 seconds, and comparing all lines shows that nothing else
    // was logged.
    EXPECT_EQ(log.lines.join('\n').toStdString(),
              "Version Checker Error = 5 (The update service stopped sending: nothing came for 0.3 seconds.)");
    // Unlike a reply that cannot be read, a service that goes silent gives no modal message, even
    // on a verbose check.
    EXPECT_TRUE(hooks.messages.isEmpty());
}

TEST_F(UpdateService, AutomaticChecksOffDiscardEveryReply)
{
    // With the setting off even a verbose check stays silent. The first reply would open a window
    // and store a message address, the second would bring up the failure message.
    PreferencesModule::Preferences()->SetIntegerValue("UpdateAuto", 0);
    reply(kNewerRelease + "motdURL=https://example.org/motd\n");
    check(true);
    reply("nothing useful");
    check(true);
    // The preferences are reached through a static accessor and not through the fixture, so the
    // setting is put back. This comes before the expectations, and a failing one cannot skip it.
    PreferencesModule::Preferences()->SetIntegerValue("UpdateAuto", 1);
    EXPECT_TRUE(UpdateWindows().isEmpty());
    EXPECT_TRUE(hooks.messages.isEmpty());
    EXPECT_TRUE(motdURL.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

// The checks build on one another: the first stores address and title, the second shows the stored
// address again, and the third must not add to the count.
TEST_F(UpdateService, TheMessageOfTheDayIsKeptAndShownUnlessHidden)
{
    reply(kNewerRelease + "motdURL=https://example.org/motd/7\r\nmotdTitle=Tour dates\r\n");
    check(false);
    // The reply's lines end with a carriage return and a line feed, and neither may remain in the
    // stored values.
    EXPECT_EQ(motdURL, "https://example.org/motd/7");
    EXPECT_EQ(motdTitle, "Tour dates");
    EXPECT_EQ(opened, QStringList({ "https://example.org/motd/7|Tour dates" }));
    // The reply stops naming it: the kept address is shown again.
    reply(kNewerRelease);
    check(false);
    EXPECT_EQ(opened.size(), 2);
    // A hidden address (found inside a longer one, any case) is not shown.
    PreferencesModule::Preferences()->SetStringValue("MOTDHiddenURLs", "HTTPS://EXAMPLE.ORG/MOTD/70,other");
    // The kept address ends in motd/7 and the hidden one in MOTD/70, so the kept one is contained
    // in it once case is ignored. The count stays at 2.
    check(false);
    PreferencesModule::Preferences()->SetStringValue("MOTDHiddenURLs", "");
    EXPECT_EQ(opened.size(), 2);
}

// Tests the choice as a plain function of its arguments, with no server, window or stored setting
// involved.
TEST(UpdateOutcome, EachTrackPicksTheFirstOutcomeThatHolds)
{
    struct Row
    {
        const char *available;
        const char *beta;
        const char *running;
        // 1 puts a public version on the pre-release track. With 0 the running version decides:
        // 6.0.0 gets the public title, 6.0.0b2 the pre-release one.
        qint64 updateType;
        bool verbose;
        const char *title;
        const char *starts; // empty: no message
    };
    // On the public track a newer beta is not mentioned: 6.0.0 with 6.2.0b1 on offer counts as up
    // to date. On the pre-release track 6.0.0b2 is offered the public 6.1.0 over 6.1.0b1, because
    // a final version ranks above its own betas. Being up to date, or ahead of the service, gives
    // text only when verbose.
    const Row rows[] = {
        { "6.1.0", "6.2.0b1", "6.0.0", 0, false, "Software Update", "A new version <b>6.1.0</b>" },
        { "6.0.0", "6.2.0b1", "6.0.0", 0, true, "Software Update", "Ostrand Vavazi is up to date." },
        { "6.0.0", "6.2.0b1", "6.0.0", 0, false, "Software Update", "" },
        { "5.9.0", "6.2.0b1", "6.0.0", 0, true, "Software Update", "Your version of Ostrand Vavazi is <i>newer</i> than the public" },
        { "6.1.0", "6.2.0b1", "6.0.0", 1, false, "Pre-Release Software Update", "A new <i>pre-release</i> version <b>6.2.0b1" },
        { "6.1.0", "6.1.0b1", "6.0.0b2", 0, false, "Pre-Release Software Update", "A new version <b>6.1.0</b>" },
        { "6.0.0", "6.0.1b1", "6.0.0", 1, false, "Pre-Release Software Update", "A new <i>pre-release</i> version <b>6.0.1b1" },
        // Running = beta = available: the pre-release outcome comes first.
        { "6.0.0b2", "6.0.0b2", "6.0.0b2", 0, true, "Pre-Release Software Update", "You are using the most recent" },
        { "6.0.0", "5.9.0b1", "6.0.0", 1, true, "Pre-Release Software Update", "Ostrand Vavazi is using the most recent public" },
        { "5.0.0", "5.9.0b1", "6.0.0", 1, true, "Pre-Release Software Update", "Your version of Ostrand Vavazi is <i>newer</i> than the latest" },
        { "5.0.0", "5.9.0b1", "6.0.0", 1, false, "Pre-Release Software Update", "" },
    };
    for (const Row &row : rows) {
        UpdateReply reply;
        reply.availableVersion = row.available;
        reply.betaVersion = row.beta;
        reply.releaseURL = "https://example.org/dl";
        reply.betaURL = "https://example.org/beta";
        const UpdateOutcome outcome = VersionChecker::Outcome(reply, row.running, row.updateType, row.verbose);
        // The title is set even when there is nothing to say, so an empty message and not an empty
        // title marks the quiet outcome.
        EXPECT_EQ(outcome.title, row.title) << row.running << " " << row.available;
        if (*row.starts == 0)
            EXPECT_TRUE(outcome.message.isEmpty()) << row.running << " " << row.available;
        else
            EXPECT_TRUE(outcome.message.startsWith(row.starts)) << qPrintable(outcome.message);
    }
}

TEST(UpdateWindow, LinksGoToTheBrowserAndThePageFollowsTheAppearanceOfTheMoment)
{
    RecordingHooks hooks;
    // The first flag says that the viewer must not load the address itself, the second that it is
    // passed to the system. Blank pages and data addresses are the viewer's own content, in any
    // case of letters. Web and mail links leave the window, while file and script addresses are
    // stopped and go nowhere.
    const struct
    {
        const char *url;
        bool cancelled;
        bool opened;
    } rows[] = {
        { "about:blank", false, false }, { "ABOUT:Blank", false, false }, { "DATA:text/html,x", false, false },
        { "https://example.org/dl", true, true }, { "mailto:help@example.org", true, true },
        { "file:///etc/passwd", true, false }, { "javascript:alert(1)", true, false },
    };
    for (const auto &row : rows) {
        hooks.openedUrls.clear();
        EXPECT_EQ(UpdateWindow::Viewer_CancelLoad(QUrl(QString::fromLatin1(row.url))), row.cancelled) << row.url;
        EXPECT_EQ(hooks.openedUrls.size(), row.opened ? 1 : 0) << row.url;
    }
    // QPointer turns null when the window is destroyed. The test never deletes the window, so the
    // waits below prove that it deletes itself once closed.
    QPointer<UpdateWindow> window = new UpdateWindow;
    window->setHTML("A new version <b>6.1.0</b><br><br>Download from <a href=\"https://example.org/dl\">here</a>.");
    window->show();
    EXPECT_EQ(window->size(), QSize(600, 280));
    EXPECT_EQ(window->viewer()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(window->okButton()->isDefault());
    EXPECT_TRUE(UpdateWindow::Page("x").startsWith("<html><head><style>"));
    // An empty message still gives a complete page.
    EXPECT_TRUE(UpdateWindow::Page("").endsWith("</body></html>"));
    TestSupport::saveScreenshot(*window, TestSupport::screenshotFolder() + "/update-light.png");
    QTest::mouseClick(window->okButton(), Qt::LeftButton);
    EXPECT_TRUE(TestSupport::waitFor([&] { return window.isNull(); }));
    // The palette belongs to the whole application, so the light one is kept and put back once the
    // dark picture is taken; later tests would otherwise run in dark colours.
    const QPalette light = QApplication::palette();
    QApplication::setPalette(Appearance::DarkPalette());
    // Created only after the palette has changed, so that its page is built with the dark colours.
    QPointer<UpdateWindow> dark = new UpdateWindow;
    dark->setHTML("Ostrand Vavazi is up to date.<br><br>The current version is <b>6.0.0b2</b>.");
    dark->show();
    TestSupport::saveScreenshot(*dark, TestSupport::screenshotFolder() + "/update-dark.png");
    QApplication::setPalette(light);
    // Escape has to end the window just as the OK button does, deletion included.
    QTest::keyClick(dark, Qt::Key_Escape);
    EXPECT_TRUE(TestSupport::waitFor([&] { return dark.isNull(); }));
}
