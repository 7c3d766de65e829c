// The program itself: a second start hands its files to the running one
// through the forwarder; the forwarder's reader refuses malformed messages;
// the installed desktop files pass the desktop's own tools; a start loads no
// web engine and no archive library; --help and --version answer without a
// display; an unknown option is refused; a start without a display says so;
// --screenshot names each file it could not write.
#include "CaseNames.h"
#include "PrivateNetwork.h"
#include "ProcessHandle.h"
#include "ProcessTie.h"
#include "ProgramRun.h"
#include "TestSupport.h"
#include "app/App.h"
#include "app/DocumentForwarder.h"
#include "tools/splash/SplashWindow.h"
#include "tools/update/VersionChecker.h"
#include "transport/http/NetworkUtilities.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <vector>

namespace {

QStringList WorkingFolders(const QString &home, const QString &prefix)
{
    QStringList found;
    for (QDirIterator it(home, { prefix + "-*" }, QDir::Dirs, QDirIterator::Subdirectories); it.hasNext();)
        found << it.next();
    return found;
}

int RunTool(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
        QByteArray *output = nullptr)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    TestSupport::endWithThisProcess(process);
    process.start(program, arguments);
    if (!process.waitForFinished(TestSupport::kProgramWaitMs))
        return -1;
    if (output)
        *output = process.readAll();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// On xcb with no display to open: the start that reaches the application
// object ends there.
QProcessEnvironment WithoutADisplay(const QString &home)
{
    QProcessEnvironment environment = ProgramRun::Environment(home, QStringLiteral("xcb"));
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    return environment;
}

// Each case in a network namespace of its own: the program binds the discovery
// ports and joins their groups at its start.
class Program : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error()); }

    PrivateNetwork network;
};

} // namespace

TEST(DocumentForwarder, ReadsOnlyWellFormedMessages)
{
    struct Case { QByteArray message; bool accepted; int paths; };
    const Case cases[] = {
        { "OVDOCS 1\n", true, 0 },
        { "OVDOCS 1\n/a/Show.mv2\n/b/Ünï Show/\n", true, 2 },
        { "OVDOCS 1\n/a/Show.mv2", false, 0 },               // unterminated
        { "OVDOCS 2\n/a\n", false, 0 },                      // another version
        { "OVDOCS 1\nrelative.mv2\n", false, 0 },
        { "OVDOCS 1\n/a\n\n/b\n", false, 0 },                // empty line
        { QByteArray("OVDOCS 1\n/a\0b\n", 14), false, 0 },   // NUL
        { "OVDOCS 1\n/a\tb\n", false, 0 },                   // control character
        { "OVDOCS 1\n/\xff\xfe\n", false, 0 },               // not UTF-8
        { "OVDOCS 1\n" + QByteArray(5000, 'a').prepend('/') + "\n", false, 0 },
        { "OVDOCS 1\n" + QByteArray("/x\n").repeated(257), false, 0 },
        { "OVDOCS 1\n" + QByteArray("/x\n").repeated(256), true, 256 },
    };
    for (const Case &c : cases) {
        const std::optional<QStringList> paths = DocumentForwarder::ParseMessage(c.message);
        EXPECT_EQ(paths.has_value(), c.accepted) << c.message.left(40).toStdString();
        if (paths) {
            EXPECT_EQ(paths->size(), c.paths);
        }
    }
    EXPECT_EQ(DocumentForwarder::ParseMessage(DocumentForwarder::MakeMessage({ "/a/b.mv2", "/c d/" })),
              (QStringList { "/a/b.mv2", "/c d" }));
}

TEST_F(Program, AStartToTheNavigatorLoadsNoWebEngineAndNoArchiveLibrary)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QDir().mkpath(home.path() + "/tmp");
    ASSERT_TRUE(ProgramRun::WriteClosedAddresses(home.path()));
    QProcessEnvironment environment = ProgramRun::Environment(home.path());
    environment.insert("OV_STARTUP_PROBE", "1");
    // The loader names every library it maps.
    environment.insert("LD_DEBUG", "libs");
    QByteArray output;
    ASSERT_EQ(RunTool(OV_PROGRAM, {}, environment, &output), 0);
    // "shown" and the CPU time used, in milliseconds.
    const QRegularExpression shown(QStringLiteral("(^|\n)shown \\d+\\.\\d{3}\n"));
    EXPECT_TRUE(shown.match(QString::fromLatin1(output)).hasMatch());
    EXPECT_TRUE(output.contains("libQt6Widgets")) << "the loader's names are read";
    // libarchive comes when the first archive is read or written.
    for (const char *library : { "libQt6WebEngineCore", "libQt6Quick", "libQt6Qml", "libarchive" })
        EXPECT_FALSE(output.contains(library)) << library;
}

// The environment is written only while the program has one thread: glibc's
// getenv takes no lock, and the read-ahead threads' fontconfig reads it (a
// start that named the missing session bus after they began crashed in one
// start of a few dozen). The guard names every write.
TEST_F(Program, AStartWritesItsEnvironmentOnlyBeforeItsFirstThread)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(ProgramRun::WriteClosedAddresses(home.path()));
    QProcessEnvironment environment = ProgramRun::Environment(home.path());
    environment.insert("OV_STARTUP_PROBE", "1");
    // No session bus to find, so the program names none; no start-up
    // notification, which Qt's own X connection takes out.
    environment.remove("DBUS_SESSION_BUS_ADDRESS");
    environment.remove("DESKTOP_STARTUP_ID");
    environment.insert("LD_PRELOAD", OV_ENVIRONMENT_GUARD);
    // The guard comes before the sanitizers' runtime.
    const QString sanitizer = environment.value("ASAN_OPTIONS");
    environment.insert("ASAN_OPTIONS", (sanitizer.isEmpty() ? QString() : sanitizer + ":") + "verify_asan_link_order=0");
    QByteArray output;
    ASSERT_EQ(RunTool(OV_PROGRAM, {}, environment, &output), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("environment-guard: setenv DBUS_SESSION_BUS_ADDRESS")) << "the guard sees the writes";
    EXPECT_FALSE(output.contains(" with threads")) << output.toStdString();
}

TEST_F(Program, ASecondStartHandsItsFilesToTheRunningInstance)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QDir().mkpath(home.path() + "/tmp");
    QDir().mkpath(home.path() + "/shows");
    const QString template_ = TestSupport::sourceDir() + "/resources/showtemplate.mv2";
    ASSERT_TRUE(QFile::copy(template_, home.path() + "/shows/First.mv2"));
    ASSERT_TRUE(QFile::copy(template_, home.path() + "/shows/Second.mv2"));

    const QProcessEnvironment environment = ProgramRun::Environment(home.path());
    ASSERT_TRUE(ProgramRun::WriteClosedAddresses(home.path()));

    QProcess first;
    first.setProcessEnvironment(environment);
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    TestSupport::endWithThisProcess(first);
    first.start(OV_PROGRAM, { home.path() + "/shows/First.mv2" });
    ASSERT_TRUE(first.waitForStarted());
    // The first instance listens once it is up.
    QElapsedTimer clock;
    clock.start();
    while (QDir(home.path() + "/tmp").entryList(QDir::System | QDir::Files).isEmpty() && clock.elapsed() < TestSupport::kProgramWaitMs)
        QTest::qWait(100);

    QProcess second;
    second.setProcessEnvironment(environment);
    second.setWorkingDirectory(home.path());
    second.start(OV_PROGRAM, { "shows/Second.mv2", "https://example.invalid/ignored" });
    ASSERT_TRUE(second.waitForFinished(TestSupport::kProgramWaitMs));
    EXPECT_EQ(second.exitCode(), 0);

    // Screenshots are a start's own work: handed over, they would never be taken.
    const QString shots = home.path() + "/shots";
    ASSERT_TRUE(QDir().mkpath(shots));
    QProcess screenshots;
    screenshots.setProcessEnvironment(environment);
    screenshots.start(OV_PROGRAM, { "--screenshot", shots });
    ASSERT_TRUE(screenshots.waitForFinished(TestSupport::kProgramWaitMs));
    EXPECT_EQ(screenshots.exitCode(), 0);
    EXPECT_TRUE(QFile::exists(shots + "/main.png"));

    // Both open once the splash has handed over to the navigator.
    const QString cache = home.path() + "/XDG_CACHE_HOME";
    const bool opened = QTest::qWaitFor(
        [&] { return WorkingFolders(cache, "First.mv2").size() == 1 && WorkingFolders(cache, "Second.mv2").size() == 1; }, TestSupport::kProgramWaitMs);
    TestSupport::TerminateChild(first, QStringLiteral("the first program, asked to end by its case"));
    first.waitForFinished(TestSupport::kProgramWaitMs);
    EXPECT_TRUE(opened);
}

TEST_F(Program, TheDesktopFilesPassTheDesktopsTools)
{
    const QString source = TestSupport::sourceDir();
    QByteArray output;
    EXPECT_EQ(RunTool("desktop-file-validate", { source + "/packaging/ostrand-vavazi.desktop" },
                  QProcessEnvironment::systemEnvironment(), &output),
              0)
        << output.toStdString();
    EXPECT_EQ(output.trimmed(), QByteArray()) << "no warning and no hint";

    // The entry offers every type the program opens, with an icon of its own.
    QFile desktop(source + "/packaging/ostrand-vavazi.desktop");
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    QHash<QString, QString> entry;
    for (const QString &line : QString::fromUtf8(desktop.readAll()).split('\n'))
        if (const qsizetype at = line.indexOf('='); at > 0)
            entry.insert(line.left(at), line.mid(at + 1));
    QStringList offered = entry.value("MimeType").split(';', Qt::SkipEmptyParts);
    offered.sort();
    EXPECT_EQ(offered, (QStringList { "application/x-morvantis-package", "application/x-morvantis-plugin",
                                      "application/x-quelbox-backup" }));
    EXPECT_EQ(entry.value("Categories"), "AudioVideo;") << "one main category";
    const QString icon = entry.value("Icon");
    ASSERT_FALSE(icon.isEmpty());
    QSvgRenderer picture(source + "/packaging/" + icon + ".svg");
    EXPECT_TRUE(picture.isValid()) << icon.toStdString();

    QTemporaryDir data;
    ASSERT_TRUE(QDir().mkpath(data.path() + "/mime/packages"));
    ASSERT_TRUE(QFile::copy(source + "/packaging/ostrand-vavazi.xml", data.path() + "/mime/packages/ostrand-vavazi.xml"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", data.path());
    environment.remove("XDG_CURRENT_DESKTOP");
    ASSERT_EQ(RunTool("update-mime-database", { data.path() + "/mime" }, environment, &output), 0) << output.toStdString();

    struct Case { const char *name; QByteArray bytes; const char *type; };
    const Case cases[] = {
        { "Show.mv2", "Morvantis 2 Data File v1.1", "application/x-morvantis-package" },
        { "SHOW.MV2", "Morvantis 2 Data File v1.1", "application/x-morvantis-package" },
        { "Plugin.m2p", "x", "application/x-morvantis-plugin" },
        { "Node.qelbx", "x", "application/x-quelbox-backup" },
    };
    for (const Case &c : cases) {
        QFile file(data.path() + "/" + c.name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        ASSERT_EQ(RunTool("xdg-mime", { "query", "filetype", file.fileName() }, environment, &output), 0)
            << output.toStdString();
        EXPECT_EQ(output.trimmed(), c.type) << c.name;
    }
}

TEST_F(Program, HelpAndVersionAnswerWithoutADisplay)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // A start that opened its windows would end on the missing display.
    const QProcessEnvironment environment = WithoutADisplay(home.path());

    // The usage begins with the README's line of arguments.
    QFile readme(TestSupport::sourceDir() + "/README.md");
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QRegularExpression synopsis(QStringLiteral("\n    \\./build/ostrand-vavazi ([^\n]+)\n"));
    const QRegularExpressionMatch documented = synopsis.match(QString::fromUtf8(readme.readAll()));
    ASSERT_TRUE(documented.hasMatch());
    const QByteArray usage = "Usage: ostrand-vavazi " + documented.captured(1).toUtf8() + "\n";

    struct Case { QStringList arguments; QByteArray begins; };
    const Case cases[] = {
        { { "--help" }, usage },
        { { "-h" }, usage },
        { { "--dark", "--help", "Show.mv2" }, usage },
        { { "--version" }, QByteArray("Ostrand Vavazi ") + App::kVersionText + "\n" },
    };
    for (const Case &c : cases) {
        QByteArray output;
        EXPECT_EQ(RunTool(OV_PROGRAM, c.arguments, environment, &output), 0) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(output.startsWith(c.begins)) << output.toStdString();
    }
    QByteArray help;
    RunTool(OV_PROGRAM, { "--help" }, environment, &help);
    for (const char *argument : { "--dark, --light", "--screenshot FOLDER", "SHOW.mv2", "--version" })
        EXPECT_TRUE(help.contains(argument)) << argument;
}

namespace {

// One start without a display per ctest case, each short. "{show}" and
// "{shots}" stand for the show and the screenshots' folder of the case's home.
struct DisplaylessStart
{
    const char *name;
    std::vector<const char *> arguments;
    const char *platform; // QT_QPA_PLATFORM, null for none
    bool unheldDisplay; // DISPLAY names a display no server holds
    int status;
    // Status 2: the start of the error output (the usage follows). Status 1:
    // what follows "no display was found", or with `unavailable` set, what the
    // platforms' line names in parentheses.
    const char *says;
    const char *unavailable = nullptr;
};

void PrintTo(const DisplaylessStart &c, std::ostream *out)
{
    *out << c.name;
}

const DisplaylessStart kDisplaylessStarts[] = {
    { "refused, one dash", { "-x" }, "xcb", false, 2, "Ostrand Vavazi: unknown option -x" },
    { "refused, two dashes", { "--x" }, "xcb", false, 2, "Ostrand Vavazi: unknown option --x" },
    { "refused beside Qt's own", { "-reverse", "-dark" }, "xcb", false, 2, "Ostrand Vavazi: unknown option -dark" },
    { "refused, a value missing", { "--screenshot" }, "xcb", false, 2, "Ostrand Vavazi: --screenshot needs a folder" },
    { "no argument", {}, "xcb", false, 1, " (QT_QPA_PLATFORM=xcb)" },
    { "no argument, Qt's own platform", {}, nullptr, false, 1, "" },
    { "a show", { "{show}" }, "xcb", false, 1, " (QT_QPA_PLATFORM=xcb)" },
    { "the end of the options", { "--" }, "xcb", false, 1, " (QT_QPA_PLATFORM=xcb)" },
    { "screenshots", { "--screenshot", "{shots}" }, "xcb", false, 1, " (QT_QPA_PLATFORM=xcb)" },
    { "screenshots, Qt's own platform", { "--screenshot", "{shots}" }, nullptr, false, 1, "" },
    { "a display that cannot be opened", { "{show}" }, "xcb", true, 1, " (QT_QPA_PLATFORM=xcb, DISPLAY=%1)" },
    { "a platform not installed", { "{show}" }, "nosuch", false, 1, "QT_QPA_PLATFORM=nosuch",
      "the platform \"nosuch\" is not available" },
    { "a platform not installed, by Qt's option", { "-platform", "nosuch", "{show}" }, "xcb", false, 1,
      "-platform nosuch", "the platform \"nosuch\" is not available" },
    { "wayland, not installed", { "{show}" }, "wayland", false, 1, "QT_QPA_PLATFORM=wayland",
      "the platform \"wayland\" is not available" },
    { "two platforms, neither installed", { "{show}" }, "wayland;nosuch:option=1", false, 1,
      "QT_QPA_PLATFORM=wayland;nosuch:option=1", "the platforms \"wayland\", \"nosuch\" are not available" },
    { "a platform installed after one that is not", { "{show}" }, "nosuch;xcb", false, 1,
      " (QT_QPA_PLATFORM=nosuch;xcb)" },
    { "screenshots offscreen", { "--screenshot", "{shots}" }, "offscreen", false, 0, "" },
};

class ProgramWithoutADisplay : public ::testing::TestWithParam<DisplaylessStart>
{
protected:
    void SetUp() override { ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error()); }

    PrivateNetwork network;
};

} // namespace

// Without a display, a refused argument ends before the application object
// with the usage and 2; a start that would open a window ends with a line of
// the program's own and 1, where Qt's platform would abort (134, a core,
// "Reinstalling the application may fix this problem"), or, for a platform
// that is not installed, a line naming the ones that are (as Qt's own
// message names them); offscreen, the screenshots need none.
TEST_P(ProgramWithoutADisplay, AStartEndsInTheProgramsOwnWords)
{
    const DisplaylessStart &c = GetParam();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(ProgramRun::WriteClosedAddresses(home.path()));
    const QString show = home.path() + "/Show.mv2";
    ASSERT_TRUE(QFile::copy(TestSupport::sourceDir() + "/resources/showtemplate.mv2", show));
    const QString shots = home.path() + "/shots";
    ASSERT_TRUE(QDir().mkpath(shots));
    const QByteArray noDisplay = "Ostrand Vavazi: no display was found";
    const QByteArray advice = "; set DISPLAY (or WAYLAND_DISPLAY) to one, or run --screenshot with "
                              "QT_QPA_PLATFORM=offscreen.\n";
    const QByteArray usage = "\n\nUsage: ostrand-vavazi ";
    const QString platform = QString::fromUtf8(c.platform ? c.platform : "");

    // The platforms installed, in Qt's own words (its plug-in messages come
    // before the program's line with QT_DEBUG_PLUGINS=1): asked only by the
    // cases that name them.
    QStringList installed;
    if (c.unavailable || platform.contains(QStringLiteral("wayland"))) {
        QProcessEnvironment environment = WithoutADisplay(home.path());
        environment.insert("OV_NO_FORWARD", "1");
        environment.insert("QT_QPA_PLATFORM", "nosuch");
        environment.insert("QT_DEBUG_PLUGINS", "1");
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        TestSupport::endWithThisProcess(process);
        process.start(OV_PROGRAM, { show });
        ASSERT_TRUE(process.waitForFinished(TestSupport::kProgramWaitMs));
        const QString said = QString::fromLocal8Bit(process.readAll());
        const QString lead = QStringLiteral("Available platform plugins are: ");
        const qsizetype at = said.indexOf(lead);
        ASSERT_GE(at, 0) << said.toStdString();
        const qsizetype end = said.indexOf(QStringLiteral(".\n"), at);
        installed = said.mid(at + lead.size(), end - at - lead.size()).split(QStringLiteral(", "));
        installed.sort(Qt::CaseInsensitive);
        if (installed.contains(QStringLiteral("wayland")) && platform.contains(QStringLiteral("wayland")))
            return; // the case is of a machine without wayland, as before
    }
    // A display number that no server here holds: the namespace's abstract
    // sockets are its own, and no socket file names it.
    int unheld = 900;
    while (QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(unheld))
           || QFileInfo::exists(QString("/tmp/.X%1-lock").arg(unheld)))
        ++unheld;
    const QString unheldDisplay = QString(":%1").arg(unheld);

    QByteArray says;
    if (c.status == 2)
        says = QByteArray(c.says) + usage;
    else if (c.status == 1 && c.unavailable)
        says = "Ostrand Vavazi: " + QByteArray(c.unavailable) + " (" + c.says + "); the ones installed are "
            + installed.join(QStringLiteral(", ")).toUtf8() + ".\n";
    else if (c.status == 1)
        says = noDisplay + QString::fromUtf8(c.says).arg(unheldDisplay).toUtf8() + advice;
    QStringList arguments;
    for (const char *argument : c.arguments)
        arguments << QString::fromUtf8(argument).replace(QStringLiteral("{show}"), show).replace(QStringLiteral("{shots}"), shots);

    QProcessEnvironment environment = WithoutADisplay(home.path());
    environment.insert("OV_NO_FORWARD", "1");
    if (platform.isEmpty())
        environment.remove("QT_QPA_PLATFORM");
    else
        environment.insert("QT_QPA_PLATFORM", platform);
    if (c.unheldDisplay)
        environment.insert("DISPLAY", unheldDisplay);
    QProcess process;
    process.setProcessEnvironment(environment);
    TestSupport::endWithThisProcess(process);
    process.start(OV_PROGRAM, arguments);
    ASSERT_TRUE(process.waitForFinished(TestSupport::kProgramWaitMs));
    const QByteArray errors = process.readAllStandardError();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "no abort, no core\n" << errors.toStdString();
    EXPECT_EQ(process.exitCode(), c.status) << errors.toStdString();
    if (c.status == 2) {
        EXPECT_TRUE(errors.startsWith(says)) << errors.toStdString();
    } else if (c.status == 1) {
        EXPECT_EQ(errors.toStdString(), says.toStdString());
    }
    if (c.status != 0) {
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
    }
    for (const char *name : { "main.png", "legal.png", "preferences.png" })
        EXPECT_EQ(QFile::exists(shots + "/" + name), c.status == 0) << name;
}

INSTANTIATE_TEST_SUITE_P(Displayless, ProgramWithoutADisplay, ::testing::ValuesIn(kDisplaylessStarts),
                         TestSupport::NamedBy<&DisplaylessStart::name>());

namespace {

// A start refused for its options: one start per ctest case, each short.
struct RefusedStart
{
    const char *name;
    std::vector<const char *> arguments;
    const char *says;
};

void PrintTo(const RefusedStart &c, std::ostream *out)
{
    *out << c.name;
}

const RefusedStart kRefusedStarts[] = {
    { "unknown", { "--bogus" }, "unknown option --bogus" },
    { "typo beside a show", { "--drak", "Show.mv2" }, "unknown option --drak" },
    { "screenshot last", { "--dark", "--screenshot" }, "--screenshot needs a folder" },
    { "screenshot before an option", { "--screenshot", "--light" }, "--screenshot needs a folder" },
    { "walk without its folder", { "--walk" }, "--walk needs a value" },
    { "one dash", { "-x" }, "unknown option -x" },
    { "one dash of the program's", { "-dark" }, "unknown option -dark" },
};

class ProgramStart : public ::testing::TestWithParam<RefusedStart>
{
protected:
    void SetUp() override { ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error()); }

    PrivateNetwork network;
};

} // namespace

TEST_P(ProgramStart, AnUnknownOptionOrOneWithoutItsValueIsRefusedWithTheUsage)
{
    const RefusedStart &c = GetParam();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(ProgramRun::WriteClosedAddresses(home.path()));
    QProcessEnvironment environment = ProgramRun::Environment(home.path());
    environment.insert("OV_NO_FORWARD", "1");
    const QString shots = home.path() + "/shots";
    ASSERT_TRUE(QDir().mkpath(shots));

    // A refused start never opens the window: the screenshots would be written.
    QStringList arguments;
    for (const char *argument : c.arguments)
        arguments << QString::fromUtf8(argument);
    QProcess process;
    process.setProcessEnvironment(environment);
    TestSupport::endWithThisProcess(process);
    process.start(OV_PROGRAM, arguments + QStringList { "--screenshot", shots });
    ASSERT_TRUE(process.waitForFinished(TestSupport::kProgramWaitMs));
    const QByteArray errors = process.readAllStandardError();
    EXPECT_EQ(process.exitCode(), 2) << errors.toStdString();
    EXPECT_TRUE(errors.contains(c.says)) << errors.toStdString();
    EXPECT_TRUE(errors.contains("Usage: ostrand-vavazi "));
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
    EXPECT_FALSE(QFile::exists(shots + "/main.png"));
}

INSTANTIATE_TEST_SUITE_P(Refused, ProgramStart, ::testing::ValuesIn(kRefusedStarts),
                         TestSupport::NamedBy<&RefusedStart::name>());

TEST_F(Program, QtsOwnOptionsInEitherSpellingAreQts)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(ProgramRun::WriteClosedAddresses(home.path()));
    QProcessEnvironment environment = ProgramRun::Environment(home.path());
    environment.insert("OV_NO_FORWARD", "1");
    const QString shots = home.path() + "/shots";
    ASSERT_TRUE(QDir().mkpath(shots));
    // Qt's own options, in either spelling, are Qt's, and the web engine's follow their marker.
    QByteArray output;
    EXPECT_EQ(RunTool(OV_PROGRAM, { "--style", "Fusion", "-reverse", "--screenshot", shots, "--webEngineArgs", "--disable-gpu" },
                      environment, &output), 0) << output.toStdString();
    EXPECT_TRUE(QFile::exists(shots + "/main.png"));
}

TEST_F(Program, AValueAfterAnEqualsSignIsTakenAndNothingFollowsTheEndOfTheOptions)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(ProgramRun::WriteClosedAddresses(home.path()));
    QProcessEnvironment environment = ProgramRun::Environment(home.path());
    environment.insert("OV_NO_FORWARD", "1");
    // A value after "=", and Qt's own with a value after it; nothing follows the end of the options.
    QByteArray output;
    const QString equals = home.path() + "/equals";
    ASSERT_TRUE(QDir().mkpath(equals));
    EXPECT_EQ(RunTool(OV_PROGRAM, { "--screenshot=" + equals, "-style=Fusion", "--" }, environment, &output), 0)
        << output.toStdString();
    EXPECT_TRUE(QFile::exists(equals + "/main.png"));
}

// README.md's account of what a start sends names every address the start
// reaches out to, and when the update check goes.
TEST_F(Program, TheReadmeSaysEverythingAStartSends)
{
    QFile readme(TestSupport::sourceDir() + "/README.md");
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    // The paragraph and the list that follows it, its lines joined.
    QString account;
    for (const QString &paragraph : QString::fromUtf8(readme.readAll()).split("\n\n"))
        if (paragraph.startsWith("A start sends") || (!account.isEmpty() && paragraph.startsWith("- ")))
            account += paragraph.simplified() + ' ';
        else if (!account.isEmpty())
            break;
    ASSERT_FALSE(account.isEmpty());
    QStringList named = NetworkUtilities::InternetAddresses();
    named << QUrl(UpdateContext::ServiceFromPreferences()).host() << "TLS" << "port 443" << "multicast"
          << QString("%1 seconds after the start").arg(SplashWindow::kHandOverMs / 1000)
          << "/_update/mvs2.version?version=VERSION&platform=" + VersionChecker::Platform();
    for (const QString &name : named)
        EXPECT_TRUE(account.contains(name)) << qPrintable(name) << "\n" << qPrintable(account);
}

TEST_F(Program, ScreenshotsNameTheFileThatCouldNotBeWritten)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(ProgramRun::WriteClosedAddresses(home.path()));
    QProcessEnvironment environment = ProgramRun::Environment(home.path());
    environment.insert("OV_NO_FORWARD", "1");
    const QString written = home.path() + "/shots";
    ASSERT_TRUE(QDir().mkpath(written));
    // A file in a folder's place stops even root from writing into it.
    const QString notAFolder = home.path() + "/plain";
    QFile plain(notAFolder);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    struct Case { QString folder; int status; };
    const Case cases[] = {
        { written, 0 },
        { home.path() + "/missing/shots", 1 },
        { notAFolder, 1 },
    };
    for (const Case &c : cases) {
        QByteArray output;
        EXPECT_EQ(RunTool(OV_PROGRAM, { "--screenshot", c.folder }, environment, &output), c.status)
            << c.folder.toStdString() << "\n" << output.toStdString();
        for (const char *name : { "main.png", "legal.png", "preferences.png" }) {
            const QString file = QDir(c.folder).filePath(QLatin1String(name));
            const QByteArray named = "could not write " + file.toUtf8() + "\n";
            EXPECT_EQ(QFile::exists(file), c.status == 0) << file.toStdString();
            EXPECT_EQ(output.contains(named), c.status != 0) << file.toStdString() << "\n" << output.toStdString();
        }
    }
}

// The screenshot command src/app/README.md gives, run as written on a machine
// where its folder does not exist yet: it makes the folder and writes all three.
TEST_F(Program, TheReadmesScreenshotCommandMakesItsFolder)
{
    QFile readme(TestSupport::sourceDir() + "/src/app/README.md");
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QRegularExpression documented(QStringLiteral("`([^`]*--screenshot /tmp/shots'?)`"));
    const QRegularExpressionMatch match = documented.match(QString::fromUtf8(readme.readAll()));
    ASSERT_TRUE(match.hasMatch());

    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(ProgramRun::WriteClosedAddresses(home.path()));
    const QString folder = home.path() + "/not/there/shots";
    QString command = match.captured(1);
    command.replace(QStringLiteral("/tmp/shots"), folder);
    command.replace(QStringLiteral("build-test/ostrand-vavazi"), QStringLiteral(OV_PROGRAM));

    QProcessEnvironment environment = ProgramRun::Environment(home.path(), QStringLiteral("xcb"));
    // As the smoke test: libxkbcommon-x11 copies its keymap names with strndup
    // from buffers without a NUL, at every start on xcb.
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":strict_string_checks=0");
    QProcess shell;
    shell.setProcessEnvironment(environment);
    shell.setWorkingDirectory(TestSupport::sourceDir());
    shell.setProcessChannelMode(QProcess::MergedChannels);
    shell.start(QStringLiteral("sh"), { QStringLiteral("-c"), command });
    ASSERT_TRUE(shell.waitForFinished(120000));
    const QByteArray output = shell.readAll();
    EXPECT_EQ(shell.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(shell.exitCode(), 0) << command.toStdString() << "\n" << output.toStdString();
    for (const char *name : { "main.png", "legal.png", "preferences.png" })
        EXPECT_TRUE(QFile::exists(folder + "/" + name)) << name << "\n" << output.toStdString();
}
