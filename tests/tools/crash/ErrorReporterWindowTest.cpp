/*
 * The first group of tests drives the crash reporter window against an Apache started on this
 * machine, so the requests, the posted JSON and the failures are real ones. SetUp lays out the
 * served files, starts the server and points `addresses` at it; a test then opens a window,
 * submits, and reads back what the CGI stored and what the access log counted. Failures show up as
 * entries in `hooks.messages`, with the window still open. The second group needs no server: it
 * writes into the window's fields through the accessibility interface, with and without a question
 * open over the window.
 */
#include "ApacheServer.h"
#include "CaseNames.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "common/colors/Appearance.h"
#include "common/Exception.h"
#include "common/SystemHooks.h"
#include "controls/TextFieldAccessible.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/fields/SuperTextArea.h"
#include "tools/crash/ErrorReporterWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// The maker's side on one Apache: the web site's robots.txt and the three
// IP-echo answers as files, and the crash form as a CGI that records each
// body and answers with the status written in a file.
class CrashServices : public ::testing::Test
{
protected:
    // The order matters: files and status are in place before the server starts, and the addresses
    // are built after it, because they need the port it got.
    void SetUp() override
    {
        ASSERT_TRUE(mFiles.isValid());
        QDir().mkpath(cgiFolder());
        QDir().mkpath(mFiles.filePath("bodies"));
        // The third echo service is a folder, not a file: the window is given "/site/ip3" but asks
        // for "/site/ip3/text", so the answer has to lie one level down.
        QDir().mkpath(mFiles.filePath("site/ip3"));
        writeFile("site/robots.txt", "User-agent: *\n");
        // The blanks and the line end around the address are deliberate: the delivery test expects
        // the bare address in the report, so this shows that the answer is trimmed.
        writeFile("site/ip1", "  198.51.100.4\n");
        writeFile("site/ip2", "203.0.113.9\n");
        writeFile("site/ip3/text", "192.0.2.33\n");
        setStatus("200");
        // The script numbers a body by counting the .json files already there, so the first is
        // 1.json. It writes to a .part name and renames at the end, which keeps bodies() from
        // listing a half-written report; the .type file is written before that rename, so it
        // exists once the body does. The status file is read on each request, so setStatus() works
        // while the server runs. The body is stored before the answer, even when that answer is an
        // error.
        writeFile("cgi/crash_report",
                  "#!/usr/bin/python3\n"
                  "import os, sys\n"
                  "here = os.path.dirname(os.path.abspath(__file__))\n"
                  "top = os.path.dirname(here)\n"
                  "body = sys.stdin.buffer.read(int(os.environ.get('CONTENT_LENGTH') or 0))\n"
                  "folder = os.path.join(top, 'bodies')\n"
                  "count = len([f for f in os.listdir(folder) if f.endswith('.json')])\n"
                  "name = os.path.join(folder, '%d.json' % (count + 1))\n"
                  "open(name + '.type', 'w').write(os.environ.get('CONTENT_TYPE', ''))\n"
                  "open(name + '.part', 'wb').write(body)\n"
                  "os.rename(name + '.part', name)\n"
                  "status = open(os.path.join(top, 'status')).read().strip()\n"
                  "sys.stdout.write('Status: %s\\r\\nContent-Type: text/plain\\r\\n\\r\\nrecorded\\n' % status)\n");
        // A file written through QFile has no execute permission, and the server runs the script
        // as a program of its own.
        QFile::setPermissions(cgiFolder() + "/crash_report", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                                 | QFile::ReadOther | QFile::ExeOther);
        ApacheOptions options;
        options.davPath = QStringLiteral("/site/");
        options.davFolder = mFiles.filePath("site");
        // requests() counts lines of this log, so without it those checks would have nothing to
        // read.
        options.accessLog = true;
        // The socket lies in this test's own temporary folder, so parallel runs do not share one.
        // The alias maps /submit-form/ to the script folder; the window is given the bare server
        // address as form service and adds the path "/submit-form/crash_report" itself.
        options.directives << "LoadModule cgid_module /usr/lib/apache2/modules/mod_cgid.so"
                           << QStringLiteral("ScriptSock \"%1\"").arg(mFiles.filePath("cgid.sock"))
                           << QStringLiteral("ScriptAlias \"/submit-form/\" \"%1/\"").arg(cgiFolder())
                           << QStringLiteral("<Directory \"%1\">").arg(cgiFolder()) << "  Options +ExecCGI"
                           << "  Require all granted" << "</Directory>";
        ASSERT_TRUE(mApache.start(options)) << qPrintable(mApache.errorLog());
        const QString base = QStringLiteral("http://127.0.0.1:%1").arg(mApache.port());
        addresses.webSite = base + "/site";
        addresses.formService = base;
        addresses.ipEchoServices = { base + "/site/ip1", base + "/site/ip2", base + "/site/ip3" };
        addresses.supportEmail = QStringLiteral("help@maker.test");
    }

    // A test that fails halfway, or whose window stays open after a refused report, leaves that
    // window behind. It is deleted here, while the server and the other members still exist, since
    // members go only after TearDown.
    void TearDown() override
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<ErrorReporterWindow *>(widget))
                delete widget;
        }
    }

    QString cgiFolder() const { return mFiles.filePath("cgi"); }
    // Replaces the whole file if it exists, which the tests use to change an answer in mid-run.
    // The folder must already be there, as QFile does not create it. A failed ASSERT leaves only
    // this helper; the calling test runs on with the failure recorded.
    void writeFile(const QString &relative, const QByteArray &data)
    {
        QFile file(mFiles.filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(data);
    }
    void setStatus(const QByteArray &status) { writeFile("status", status); }
    QStringList bodies() const { return QDir(mFiles.filePath("bodies")).entryList({ "*.json" }, QDir::Files); }
    // Numbers start at 1, in order of arrival. If the file is missing, the failure is recorded and
    // an empty object comes back, so the caller's later comparisons fail too instead of crashing.
    QJsonObject body(int number) const
    {
        QFile file(mFiles.filePath(QStringLiteral("bodies/%1.json").arg(number)));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    // The blank after the path stands before the HTTP version in the log line. It makes the match
    // end there: "/site/ip1" does not count a request for "/site/ip10".
    int requests(const QString &path) const
    {
        return mApache.accessLog().split('\n').filter(QStringLiteral("GET ") + path + " ").size();
    }

    // Really throws and catches an exception, so the report holds a captured stack along with the
    // number 42 and the message that the tests look for. Tests that change `addresses` do so
    // before this call. The window is made with new and deletes itself when it closes, so callers
    // hold it in a QPointer, which turns null at that moment.
    ErrorReporterWindow *openWindow(CrashReport report = CrashReport(QStringLiteral("6.0.0b2"), QStringLiteral("ostrand-vavazi")))
    {
        auto *window = new ErrorReporterWindow(report, addresses);
        try {
            throw RuntimeException(QStringLiteral("The show file vanished"), 42);
        } catch (const std::exception &error) {
            window->setError(ReportedError::From(error));
        }
        window->show();
        return window;
    }

    // Only for runs that leave the window open, since it reads through a plain pointer on each
    // poll. A delivered report deletes the window; tests of that case wait for their QPointer to
    // turn null.
    bool idleAgain(ErrorReporterWindow *window)
    {
        return TestSupport::waitFor([&] { return !window->submitting(); });
    }

    RecordingHooks hooks;
    // Filled by SetUp; a test may replace single entries to make one service fail while the others
    // still answer.
    CrashAddresses addresses;
    // Declared before the server, and so destroyed after it: the folder with the server's files
    // and socket is still there while the server goes down.
    QTemporaryDir mFiles;
    ApacheServer mApache;
};

} // namespace

TEST_F(CrashServices, ADeliveredReportShowsTheCheckMarkAndClosesTheWindow)
{
    QPointer<ErrorReporterWindow> window = openWindow();
    window->nameField()->setText("Ana");
    window->emailField()->setText("ana@example.org");
    QTest::keyClicks(window->userMessage(), "It broke when I saved");
    EXPECT_FALSE(window->progressIndicator()->isVisible());
    QTest::mouseClick(window->submitButton(), Qt::LeftButton);
    // No wait stands between the click and these checks, so the button and the progress bar must
    // change places within the click itself, not when the first answer arrives.
    EXPECT_FALSE(window->submitButton()->isVisible());
    EXPECT_TRUE(window->progressIndicator()->isVisible());
    // The check mark is up only for a while before the window deletes itself, so each poll tests
    // the pointer before using it.
    ASSERT_TRUE(TestSupport::waitFor([&] { return window && window->successIcon()->isVisible(); }));
    EXPECT_FALSE(window->progressIndicator()->isVisible());
    EXPECT_FALSE(window->submitButton()->isVisible());
    // The log text has to be taken now, because the next step waits until the window and its
    // fields are gone.
    const QString log = window->errorLogField()->toPlainText();
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.isNull(); }));
    EXPECT_TRUE(hooks.messages.isEmpty());

    ASSERT_EQ(bodies().size(), 1);
    QFile type(mFiles.filePath("bodies/1.json.type"));
    ASSERT_TRUE(type.open(QIODevice::ReadOnly));
    EXPECT_EQ(type.readAll(), "application/json");
    const QJsonObject json = body(1);
    EXPECT_EQ(json.value("Name").toString(), "Ana");
    EXPECT_EQ(json.value("Email").toString(), "ana@example.org");
    EXPECT_EQ(json.value("Description").toString(), "It broke when I saved");
    EXPECT_EQ(json.value("IP Address").toString(), "198.51.100.4");
    EXPECT_EQ(json.value("Error ID").toString(), "42");
    EXPECT_EQ(json.value("Error Msg").toString(), "The show file vanished");
    // The facts the two forms share are the same.
    for (const auto &[label, key] : { std::pair { "Executable: ", "executable" }, { "Version:    ", "version" },
                                      { "OS:         ", "OS" }, { "Machine:    ", "Machine" },
                                      { "Error:      ", "Error" } })
        EXPECT_TRUE(log.contains("\n" + QString::fromLatin1(label) + json.value(key).toString() + "\n")) << label;
    // In the JSON value the frames are separated by a backslash and the letter n as two
    // characters, which remain after JSON decoding. The log has real line breaks, so the
    // separators are turned into those before comparing.
    QString clean = json.value("Clean Stack").toString();
    clean.replace("\\n", "\n");
    EXPECT_TRUE(log.contains("Clean Stack:\n" + clean + "\nRaw Stack:")) << qPrintable(log);
    // The routine that threw is named in the cleaned stack.
    EXPECT_TRUE(clean.contains("Sub CrashServices_ADeliveredReportShowsTheCheckMarkAndClosesTheWindow_Test.TestBody()"))
        << qPrintable(clean);
    // The first address service answered: the others are not asked.
    EXPECT_EQ(requests("/site/robots.txt"), 1);
    EXPECT_EQ(requests("/site/ip1"), 1);
    EXPECT_EQ(requests("/site/ip2"), 0);
    EXPECT_EQ(requests("/site/ip3/text"), 0);
}

// The placeholder is what the user sees in an empty description field, but the report must carry
// an empty string there. The submission is started by the keypad's Enter instead of the button.
TEST_F(CrashServices, ADescriptionHintIsNeverSentAndEnterSubmitsOnlyOnce)
{
    QPointer<ErrorReporterWindow> window = openWindow();
    EXPECT_FALSE(window->userMessage()->placeholderText().isEmpty());
    QTest::keyClick(window->errorLogField(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(window->submitting());
    // Enter again while the first submission runs starts nothing.
    QTest::keyClick(window->userMessage(), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(window->errorLogField(), Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.isNull(); }));
    ASSERT_EQ(bodies().size(), 1);
    EXPECT_EQ(body(1).value("Description").toString(), "");
    // A second submission would ask for robots.txt again before it posted anything, so this count
    // also catches one that started but never delivered.
    EXPECT_EQ(requests("/site/robots.txt"), 1);
}

TEST_F(CrashServices, OnlyA2xxAnswerCountsAsDelivered)
{
    struct Row
    {
        const char *status;
        bool closedForm; // nobody listens at the form's address
        QString message;
    };
    // The first two rows get an HTTP status from the script. In the third nothing listens, so
    // there is no status and the message carries Qt's own error number instead:
    // ConnectionRefusedError is 1, giving "An error 1 occurred".
    const Row rows[] = {
        { "500", false, "An error 500 occurred while submitting the report." },
        { "404", false, "An error 404 occurred while submitting the report." },
        { "200", true, QStringLiteral("An error %1 occurred while submitting the report.").arg(int(QNetworkReply::ConnectionRefusedError)) },
    };
    // Kept so that a row with an open form gets the working address back, whatever the row before
    // it set.
    const QString form = addresses.formService;
    for (const Row &row : rows) {
        // Messages pile up in the recorder; without clearing, the second row would find two and
        // fail the count of one.
        hooks.messages.clear();
        setStatus(row.status);
        addresses.formService = row.closedForm ? QStringLiteral("http://127.0.0.1:%1").arg(TestSupport::freePort()) : form;
        QPointer<ErrorReporterWindow> window = openWindow();
        window->SubmitReport();
        ASSERT_TRUE(idleAgain(window)) << row.status;
        ASSERT_EQ(hooks.messages.size(), 1) << row.status;
        EXPECT_EQ(hooks.messages[0].text, row.message);
        EXPECT_TRUE(window->submitButton()->isVisible());
        EXPECT_FALSE(window->successIcon()->isVisible());
        EXPECT_FALSE(window->progressIndicator()->isVisible());
        EXPECT_TRUE(window->isVisible());
        // A failed submission leaves the window open for another try, so the test has to remove it
        // before the next row.
        delete window;
    }
}

// A form service that takes the report and then sends nothing: the user is
// told it stopped answering, not "An error 5" (Qt's word for its time-out).
TEST_F(CrashServices, AFormServiceThatStopsSendingIsToldAsSuch)
{
    QTcpServer silent; // reads what comes, answers nothing
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    // Runs whenever the event loop turns and takes all pending connections. The sockets are
    // children of `silent`, so they go with it at the end of the test.
    QObject::connect(&silent, &QTcpServer::newConnection, &silent, [&] {
        while (QTcpSocket *socket = silent.nextPendingConnection())
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
    });
    // Only the form's address changes. The web site and the echo services still answer from
    // Apache, so the submission gets as far as the post before it stalls.
    addresses.formService = QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort());
    QPointer<ErrorReporterWindow> window = openWindow();
    // Whatever the machine's pace: no answer ever comes, so any time-out passes.
    window->setPostTimeout(300);
    window->SubmitReport();
    ASSERT_TRUE(idleAgain(window));
    ASSERT_EQ(hooks.messages.size(), 1);
    // The time-out is set in milliseconds but told in seconds: 300 becomes "0.3 seconds".
    EXPECT_EQ(hooks.messages[0].text.toStdString(),
              "The report could not be submitted. The report service stopped sending: nothing came for 0.3 seconds.");
    EXPECT_TRUE(window->submitButton()->isVisible());
    delete window;
}

TEST_F(CrashServices, AnUnreachableWebSiteSendsNothingAndNamesTheSupportAddress)
{
    // The server still answers this request, but with no content. That is enough for the window to
    // treat the site as unreachable, so the check rests on the text received and not on a
    // connection alone.
    writeFile("site/robots.txt", "");
    QPointer<ErrorReporterWindow> window = openWindow();
    window->SubmitReport();
    ASSERT_TRUE(idleAgain(window));
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0].text, "The report could not be submitted.\n\nCheck your Internet connection, try again "
                                      "later, or email us your report manually to 'help@maker.test'.");
    EXPECT_TRUE(bodies().isEmpty());
    EXPECT_TRUE(window->submitButton()->isVisible());
}

// Each service is asked only if the one before it failed. A refused connection and a 404 both
// count as failure for the first two, but the third's answer is taken even when it is an error
// page. If none can be reached, the address is "Unknown"; the report is sent in every one of these
// cases.
TEST_F(CrashServices, ThePublicAddressFallsBackThroughTheThreeServices)
{
    const QString closed = QStringLiteral("http://127.0.0.1:%1").arg(TestSupport::freePort());
    const QString base = addresses.formService;
    struct Row
    {
        QStringList services;
        QString expected; // empty: any text of the last answer
        bool contains;
    };
    const Row rows[] = {
        { { closed, closed, closed }, "Unknown", false },
        { { base + "/site/missing1", base + "/site/ip2", closed }, "203.0.113.9", false },
        { { closed, base + "/site/missing2", base + "/site/ip3" }, "192.0.2.33", false },
        // The third answers 404: its page becomes the address.
        { { closed, closed, base + "/site/missing3" }, "Not Found", true },
    };
    // All rows write to the same folder, so the numbers run on: the first row's report is 1.json
    // and the fourth's is 4.json.
    int delivered = 0;
    for (const Row &row : rows) {
        addresses.ipEchoServices = row.services;
        QPointer<ErrorReporterWindow> window = openWindow();
        window->SubmitReport();
        ASSERT_TRUE(TestSupport::waitFor([&] { return bodies().size() == delivered + 1; }));
        ++delivered;
        const QString address = body(delivered).value("IP Address").toString();
        if (row.contains)
            EXPECT_TRUE(address.contains(row.expected)) << qPrintable(address);
        else
            EXPECT_EQ(address, row.expected);
        // The wait above ends when the body is stored, which may be before the window has closed.
        // If it has closed already, the QPointer is null and the delete does nothing.
        delete window;
    }
}

TEST_F(CrashServices, AFailingBuilderWritesIntoThisReportAndOpensNoOtherWindow)
{
    CrashReport report(QStringLiteral("6.0.0b2"), QStringLiteral("ostrand-vavazi"));
    // Stands in for the step that cleans the stack and fails while the window builds its log text.
    // The failure's message must end up under the "Clean Stack:" heading; handled as a new crash,
    // it would open a second reporter, which the count below would show.
    report.cleaner = [](const QStringList &) -> QStringList { throw RuntimeException(QStringLiteral("no symbols")); };
    QPointer<ErrorReporterWindow> window = openWindow(report);
    EXPECT_TRUE(window->errorLogField()->toPlainText().endsWith("Clean Stack:\n\nThis report is incomplete: no symbols\n"));
    int windows = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        windows += qobject_cast<ErrorReporterWindow *>(widget) ? 1 : 0;
    EXPECT_EQ(windows, 1);
}

TEST_F(CrashServices, IgnoreClosesAtOnceAndControlsAreNamed)
{
    QPointer<ErrorReporterWindow> window = openWindow();
    EXPECT_EQ(window->windowTitle(), "Ostrand Vavazi Error");
    for (QWidget *named : std::initializer_list<QWidget *> { window->nameField(), window->emailField(),
                                                             window->userMessage(), window->errorLogField(),
                                                             window->progressIndicator(), window->successIcon() }) {
        // These controls need an accessible name of their own, as a screen reader has nothing else
        // to announce for an empty field, a progress bar or an icon.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(named);
        ASSERT_TRUE(face);
        EXPECT_FALSE(face->text(QAccessible::Name).isEmpty()) << named->metaObject()->className();
    }
    TestSupport::saveScreenshot(*window, TestSupport::screenshotFolder() + "/crash-report-light.png");
    const QPalette light = QApplication::palette();
    // The palette belongs to the whole application, so the light one is put back once the dark
    // window is gone; later tests would otherwise run in dark colours.
    QApplication::setPalette(Appearance::DarkPalette());
    {
        std::unique_ptr<ErrorReporterWindow> dark(openWindow());
        TestSupport::saveScreenshot(*dark, TestSupport::screenshotFolder() + "/crash-report-dark.png");
    }
    QApplication::setPalette(light);
    // Starts a submission first, so that Ignore is pressed while one is running. The window must
    // close all the same, and no report may have been stored by then.
    window->SubmitReport();
    QTest::mouseClick(window->ignoreButton(), Qt::LeftButton);
    EXPECT_TRUE(TestSupport::waitFor([&] { return window.isNull(); }));
    EXPECT_TRUE(bodies().isEmpty());
}

namespace {

// A question over the reporter, held open while probe runs.
struct ReporterQuestion
{
    const char *name;
    // Tells the test what to expect: with a question open the fields must stay empty, without one
    // they must take the text.
    bool open;
    // Has to call probe before it returns and while the question is still open, as probe refers to
    // locals of the test.
    std::function<void(ErrorReporterWindow *window, const std::function<void()> &probe)> run;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the bytes of
// the struct.
void PrintTo(const ReporterQuestion &question, std::ostream *out)
{
    *out << question.name;
}

const ReporterQuestion kReporterQuestions[] = {
    { "None", false, [](ErrorReporterWindow *, const auto &probe) { probe(); } },
    { "TheSaveChooser", true,
      [](ErrorReporterWindow *window, const auto &probe) {
          // Takes the place of the file dialog: the window is still waiting for a file name while
          // probe runs inside this call.
          SystemHooks::SetFileChooser([&](const SystemHooks::FileChooser &) {
              probe();
              return QString();
          });
          // The button is found by its label. If the label changes, nothing is clicked and probe
          // never runs, which the test reports through `probed`.
          for (SuperPushButton *button : window->findChildren<SuperPushButton *>())
              if (button->text() == QLatin1String("Save Log File"))
                  QTest::mouseClick(button, Qt::LeftButton);
      } },
    { "AMessageOverIt", true,
      [](ErrorReporterWindow *window, const auto &probe) {
          SystemHooks::MessageDone answer;
          // Keeps the callback instead of calling it, so the message counts as unanswered during
          // probe; answer(0) then ends it.
          SystemHooks::SetWindowMessageHandler(
              [&](const SystemHooks::Message &, QObject *, SystemHooks::MessageDone done) { answer = done; });
          SystemHooks::Message question;
          question.text = QStringLiteral("The report could not be sent.");
          question.buttons = { QStringLiteral("OK") };
          SystemHooks::ShowWindowMessage(question, window, {});
          probe();
          answer(0);
      } },
};

class ReporterFieldsUnderAQuestion : public ::testing::TestWithParam<ReporterQuestion>
{
protected:
    // Runs before the test body creates the window, so the fields' accessible interfaces are made
    // with this support already installed.
    ReporterFieldsUnderAQuestion() { TextFieldAccessible::Install(); }
    RecordingHooks hooks;
};

// What the reporter sends as the user typed it (name, address, description)
// takes no text from the bus while a question is open over its window, as
// every window's fields: the Description was a plain text area outside it.
TEST_P(ReporterFieldsUnderAQuestion, TakeTheBusesTextOnlyWithoutOne)
{
    // No addresses are given because nothing is submitted; the report's content is read directly
    // with GetFormattedError().
    ErrorReporterWindow window(CrashReport(QStringLiteral("6.0.0b2"), QStringLiteral("ostrand-vavazi")), {});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, TestSupport::kProgramWaitMs));
    const std::pair<const char *, QWidget *> fields[] = { { "Your Name", window.nameField() },
                                                          { "Email Address", window.emailField() },
                                                          { "Description", window.userMessage() } };
    QStringList took;
    bool probed = false;
    GetParam().run(&window, [&] {
        probed = true;
        for (const auto &[name, field] : fields) {
            QAccessibleInterface *bus = QAccessible::queryAccessibleInterface(field);
            ASSERT_TRUE(bus && bus->editableTextInterface()) << name;
            // Both ways of writing are tried: setText puts "Set" in the field, then insertText at
            // position 0 makes it "TypedSet". If only one were blocked, the field would hold "Set"
            // or "Typed" and the failure would show which.
            bus->setText(QAccessible::Value, QStringLiteral("Set"));
            bus->editableTextInterface()->insertText(0, QStringLiteral("Typed"));
            const QString text = field == window.userMessage() ? window.userMessage()->toPlainText()
                                                               : static_cast<QLineEdit *>(field)->text();
            if (!text.isEmpty())
                took << QStringLiteral("%1 \"%2\"").arg(QLatin1String(name), text);
        }
    });
    // With a question open the expected result is empty, which is also what a probe that never ran
    // would leave. This keeps such a run from passing.
    ASSERT_TRUE(probed);
    EXPECT_EQ(took.join(u", ").toStdString(),
              GetParam().open ? ""
                              : "Your Name \"TypedSet\", Email Address \"TypedSet\", Description \"TypedSet\"");
    // And the report sends what the user typed alone.
    EXPECT_EQ(window.GetFormattedError(QString()).value(QStringLiteral("Description")).toString().toStdString(),
              GetParam().open ? "" : "TypedSet");
}

INSTANTIATE_TEST_SUITE_P(Questions, ReporterFieldsUnderAQuestion, ::testing::ValuesIn(kReporterQuestions),
                         TestSupport::NamedBy<&ReporterQuestion::name>());

} // namespace
