// The program as a person starts it: the built ostrand-vavazi with its web
// views plug-in beside it, on a real X server, opens an offline show of every
// record kind, or the running show of a controller (the device double), and
// walks the pages of one part there (app/PageWalk), each part a walk of its
// own: no page may end it, fail to load, raise a script error of our own
// pages or put a window outside the screen, and the sanitizers may report
// nothing. The pictures of the pages and the program's output stay in the
// build tree (smoke-pages/PART).
#include "CaseNames.h"
#include "DeviceDouble.h"
#include "PrivateNetwork.h"
#include "ProcessHandle.h"
#include "ProcessTie.h"
#include "ProgramRun.h"
#include "SmokeShow.h"
#include "ScopedEnvironment.h"
#include "TestSupport.h"
#include "XServer.h"
#include "show/archive/MorvantisProjectArchiver.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace {

QString ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Mesa's GL driver, which the web engine's GPU thread loads: a library
// unloaded before the report ("<unknown module>"), or the driver and the LLVM
// it compiles with while still loaded. Nothing there can be named or mended.
bool InGLDriver(const QString &frame)
{
    for (const char *place : { "(<unknown module>)", "/libLLVM-", "_dri.so", "/libgallium" })
        if (frame.contains(QLatin1String(place)))
            return true;
    return false;
}

// The leaks of the report that name a place of their own. Left out: a leak
// whose every frame but the allocator's lies in the GL driver, and one whose
// stack is the allocator and a single frame without a function: the driver is
// built without frame pointers, so its stacks end there, and once it is
// unloaded its address may be reported inside a library mapped after it.
QStringList NamedLeaks(const QString &report)
{
    QStringList named;
    QString leak;
    QStringList frames;
    auto judge = [&] {
        const auto own = std::find_if_not(frames.begin(), frames.end(), InGLDriver);
        const bool oneUnnamed = frames.size() == 1 && !frames.first().contains(QLatin1String(" in "));
        if (!leak.isEmpty() && own != frames.end() && !oneUnnamed)
            named << leak + QLatin1Char(' ') + *own;
        leak.clear();
        frames.clear();
    };
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QString frame = line.trimmed();
        if (line.startsWith(QLatin1String("Direct leak")) || line.startsWith(QLatin1String("Indirect leak"))) {
            judge();
            leak = line;
        } else if (frame.isEmpty()) {
            judge();
        } else if (!leak.isEmpty() && frame.startsWith(QLatin1Char('#')) && !frame.startsWith(QLatin1String("#0 "))) {
            frames << frame;
        }
    }
    judge();
    return named;
}

} // namespace

TEST(RealProgram, TheLeaksOfUnloadedLibrariesAloneAreLeftOut)
{
    const QString report = QStringLiteral(
        "==1==ERROR: LeakSanitizer: detected memory leaks\n\n"
        "Direct leak of 128 byte(s) in 1 object(s) allocated from:\n"
        "    #0 0x7f in __interceptor_realloc asan_malloc_linux.cpp:85\n"
        "    #1 0x7f  (<unknown module>)\n\n"
        "Direct leak of 24 byte(s) in 1 object(s) allocated from:\n"
        "    #0 0x7f in operator new(unsigned long) asan_new_delete.cpp:95\n"
        "    #1 0x7f in EditorWindow::EditorWindow() ../src/editor/window/EditorWindow.cpp:80\n\n"
        "Indirect leak of 56 byte(s) in 1 object(s) allocated from:\n"
        "    #0 0x7f in __interceptor_calloc asan_malloc_linux.cpp:77\n"
        "    #1 0x7f  (<unknown module>)\n"
        "    #2 0x7f in g_main_context_dispatch (/lib/x86_64-linux-gnu/libglib-2.0.so.0+0x54718)\n\n"
        "Indirect leak of 56 byte(s) in 1 object(s) allocated from:\n"
        "    #0 0x7f in __interceptor_calloc asan_malloc_linux.cpp:77\n"
        "    #1 0x7f  (/usr/lib/x86_64-linux-gnu/libLLVM-15.so.1+0x38ecb3)\n\n"
        "Indirect leak of 56 byte(s) in 1 object(s) allocated from:\n"
        "    #0 0x7f in __interceptor_calloc asan_malloc_linux.cpp:77\n"
        "    #1 0x7f  (/tmp/build-test/src/navigator/libov_navigator.so+0x258ecb3)\n\n");
    const QStringList named = NamedLeaks(report);
    ASSERT_EQ(named.size(), 2);
    EXPECT_TRUE(named[0].contains(QLatin1String("EditorWindow::EditorWindow")));
    EXPECT_TRUE(named[1].contains(QLatin1String("libglib")));
}

namespace {

// Each run of a walk has a folder of its own (smoke-pages/NAME.run-XXXXXX),
// so that runs of one walk at once (two ctest runs of the tree, or a
// --repeat beside another) neither remove nor write over each other's
// pictures; smoke-pages/NAME leads to the latest. A run holds a lock on its
// folder while it lives, and goes once a later run of the walk finds it
// unheld.
class RunFolder
{
public:
    explicit RunFolder(const QString &name)
        : mRoot(QStringLiteral(OV_SMOKE_PICTURES))
        , mName(name)
    {
        QDir().mkpath(mRoot);
        mFolder.reset(new QTemporaryDir(mRoot + u'/' + name + QStringLiteral(".run-XXXXXX")));
        mFolder->setAutoRemove(false);
        if (!mFolder->isValid())
            return;
        mHeld = ::open(QFile::encodeName(mFolder->filePath(QStringLiteral("held"))).constData(),
                       O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (mHeld < 0 || ::flock(mHeld, LOCK_EX) != 0)
            return;
        RemoveUnheld();
        // The latest run: a link put in place at once.
        const QString link = mRoot + u'/' + name;
        const QString next = mRoot + QStringLiteral("/.%1.%2").arg(name).arg(::getpid());
        QFile::remove(next);
        if (QFileInfo(link).isDir() && !QFileInfo(link).isSymLink())
            QDir(link).removeRecursively();
        if (::symlink(QFile::encodeName(QFileInfo(mFolder->path()).fileName()).constData(),
                      QFile::encodeName(next).constData())
            == 0)
            ::rename(QFile::encodeName(next).constData(), QFile::encodeName(link).constData());
    }
    ~RunFolder()
    {
        if (mHeld >= 0)
            ::close(mHeld);
    }
    bool isValid() const { return mFolder->isValid() && mHeld >= 0; }
    QString path() const { return mFolder->path(); }

private:
    // Earlier runs' folders whose run has ended (a folder without its lock
    // file is one just being made).
    void RemoveUnheld() const
    {
        const QFileInfoList runs = QDir(mRoot).entryInfoList({ mName + QStringLiteral(".run-*") },
                                                             QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QFileInfo &other : runs) {
            if (other.absoluteFilePath() == QFileInfo(mFolder->path()).absoluteFilePath())
                continue;
            const int held
                = ::open(QFile::encodeName(other.absoluteFilePath() + QStringLiteral("/held")).constData(),
                         O_RDWR | O_CLOEXEC);
            if (held < 0)
                continue;
            if (::flock(held, LOCK_EX | LOCK_NB) == 0)
                QDir(other.absoluteFilePath()).removeRecursively();
            ::close(held);
        }
    }

    QString mRoot;
    QString mName;
    std::unique_ptr<QTemporaryDir> mFolder;
    int mHeld = -1;
};

// One part of a walk of the program (--walk-part): of the offline show, or
// of the running show of the device double; each its own test, run beside
// the others, with its own time.
struct Walk
{
    const char *name;
    bool live; // the device double's running show; otherwise the offline show Gala.mv2
    const char *part; // the groups, as --walk-part takes them
    // What it must reach, whatever else it found; no other part walks these.
    std::vector<const char *> pages;
    bool readsLateCues = false; // opens a stack of the double's late cues folder
    // How the person sees it: every pairing of appearance and scale is some
    // part's, so that each page's edges are read in both appearances
    // (the navigator and its inspectors by both live parts).
    bool dark = false;
    int scale = 1;
};

void PrintTo(const Walk &walk, std::ostream *out)
{
    *out << walk.name;
}

// The windows every walk opens, whatever its part.
const std::vector<const char *> kEveryWalk = { "Legal Notices", "Preferences", "About" };
// What every part of an offline or of a live walk passes on its way.
const std::vector<const char *> kEveryOfflineWalk = { "Offline show" };
const std::vector<const char *> kEveryLiveWalk = { "Shows pane", "Running show" };

// Four parts of about the same time: a program's start, its web engine's
// and its end cost each part as much as a dozen pages do.
const Walk kWalks[] = {
    { "OfflineResources",
      false,
      "RESOURCES",
      {
          "Offline › RESOURCES › Cues › Main",
          "Offline › RESOURCES › Cues › Main › first record › tab Contents",
          "Offline › RESOURCES › Presets › Front",
          "Offline › RESOURCES › Functions › function help",
          "Offline › RESOURCES › Stage Layouts",
      },
      false,
      false,
      1 },
    { "OfflineTriggersAndSettings",
      false,
      "TRIGGERS,SETTINGS",
      {
          "Offline › TRIGGERS › Stations › 2: Foyer › Layout",
          "Offline › SETTINGS › General › Web",
          "Offline › SETTINGS › Hardware › Ports",
          "Offline › SETTINGS › DMX › Fixture Patch",
          "Offline › SETTINGS › DMX › Fixture Patch › Add Fixtures",
          "Offline › SETTINGS › Plugins › Clock",
          "Offline › SETTINGS › Plugins › Clock › tab Information",
      },
      false,
      true,
      2 },
    { "LiveResources",
      true,
      "RESOURCES",
      { "Live › RESOURCES › Cues › Main › first record › tab Contents" },
      true,
      true,
      1 },
    { "LiveSectionAndWindows",
      true,
      "LIVE,WINDOWS",
      {
          "Live › LIVE › Stage",
          "Live › LIVE › Playbacks",
          "Live › LIVE › Zones",
          "Live › LIVE › Status › System Log",
          "Live Stage window",
          "Console Dravish",
          "Console JavaScript",
          "sACN monitor",
          "Network monitor",
      },
      false,
      false,
      2 },
};

// The cue stacks' folder of the running show, which the device answers late:
// the walk waits for the sidebar's stacks and a stack's records to come.
const QString kLateCues = QStringLiteral("/sdcard/shows/Demo/cues");

class RealProgramWalk : public ::testing::TestWithParam<Walk>
{
};

// The walk of one part by the program binary (the test tree's, or
// OV_SMOKE_PROGRAM's), each fault failing the case.
void WalkThePart(const Walk &walk)
{
    // First: the program binds the discovery ports inside it, beside its X
    // server and the device double.
    PrivateNetwork network;
    ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
    XServer display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb did not start: " << qPrintable(display.error());

    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const RunFolder run(QLatin1String(walk.name));
    ASSERT_TRUE(run.isValid()) << qPrintable(run.path());
    const QString pictures = run.path();
    QStringList arguments { QStringLiteral("--walk"), pictures, QStringLiteral("--walk-part"),
                            QLatin1String(walk.part) };
    DeviceDouble device;
    if (walk.live) {
        // The double's running show is "Demo"; its card needs no password.
        DeviceDoubleOptions options;
        options.user.clear();
        options.relayedCardPaths << kLateCues;
        options.knobs = { { QStringLiteral("http"),
                            QJsonArray { QJsonObject { { QStringLiteral("match"), kLateCues },
                                                       { QStringLiteral("delay_ms"), 500 } } } } };
        ASSERT_TRUE(device.start(options));
        ASSERT_TRUE(SmokeShow::WriteShow(device.sdCardFolder() + QStringLiteral("/shows/Demo")));
        arguments << QStringLiteral("--walk-device") << device.address();
    } else {
        const QString archive = temporary.filePath(QStringLiteral("Gala.mv2"));
        ASSERT_TRUE(SmokeShow::WriteShow(temporary.filePath(QStringLiteral("Gala"))));
        ASSERT_TRUE(MorvantisProjectArchiver::PackProject(temporary.filePath(QStringLiteral("Gala")), archive));
        arguments << QStringLiteral("--walk-show") << archive;
    }
    const QString home = temporary.filePath(QStringLiteral("home"));
    ASSERT_TRUE(ProgramRun::WriteClosedAddresses(home));
    QProcessEnvironment environment = ProgramRun::Environment(home, QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), display.display());
    environment.remove(QStringLiteral("XAUTHORITY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("OV_NO_FORWARD"), QStringLiteral("1"));
    environment.insert(QStringLiteral("OV_APPEARANCE"),
                       walk.dark ? QStringLiteral("dark") : QStringLiteral("light"));
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(walk.scale));
    // The program answers the sandbox question itself, as it does for a user.
    environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    // The debug log carries the pages' failed loads and script errors.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("ov.debug.debug=true"));
    // For this test alone, two checks that only other libraries fail: the web
    // engine frees some of its own objects with a mismatched sized delete
    // (libQt6WebEngineCore, as the test programs' main says), and the X
    // keyboard library copies its keymap names with strndup from buffers
    // that end without a NUL, which the strict string checks read past
    // (libxkbcommon-x11, on every xcb start). Every other check stays on.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS"))
                           + QStringLiteral(":new_delete_type_mismatch=0:strict_string_checks=0"));
    // Leaks are judged here, not by the exit status: the GL driver's cannot
    // be named (NamedLeaks); every other leak fails the test.
    environment.insert(QStringLiteral("LSAN_OPTIONS"),
                       environment.value(QStringLiteral("LSAN_OPTIONS")) + QStringLiteral(":exitcode=0"));

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setStandardOutputFile(pictures + QStringLiteral("/walk.out"));
    program.setStandardErrorFile(pictures + QStringLiteral("/walk.err"));
    // Another build of the program (./run.sh's build/) when asked for.
    const QString binary = qEnvironmentVariableIsEmpty("OV_SMOKE_PROGRAM")
        ? QStringLiteral(OV_PROGRAM)
        : qEnvironmentVariable("OV_SMOKE_PROGRAM");
    TestSupport::endWithThisProcess(program);
    const qint64 since = QDateTime::currentMSecsSinceEpoch();
    program.start(binary, arguments);
    ASSERT_TRUE(program.waitForStarted(TestSupport::kProgramWaitMs));
    const qint64 pid = program.processId();
    const qint64 group = ::getpgid(pid_t(pid));
    // Room for a walk at a load of twice the cores (README.md); ctest's
    // time-out lies above it.
    const bool ended = program.waitForFinished(200000);
    if (!ended) {
        TestSupport::KillChild(program, QStringLiteral("the walk's own limit: not ended in 200 s"));
        program.waitForFinished(10000);
    }
    const QString out = ReadAll(pictures + QStringLiteral("/walk.out"));
    const QString err = ReadAll(pictures + QStringLiteral("/walk.err"));
    const std::string log = (out + err).toStdString();
    ASSERT_TRUE(ended) << "the walk did not end\n" << log;
    // Ended by a signal: who of the suite sent it (or that none did), and
    // where the walk was.
    const QString endedBy = TestSupport::WhatEndedIt(program, pid, group, since, out + err);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << log << "\n" << endedBy.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << log;

    struct Fault
    {
        const char *what;
        QRegularExpression pattern;
    };
    const Fault faults[] = {
        { "a page of the walk failed", QRegularExpression(QStringLiteral("^walk: FAIL .*$")) },
        { "a sanitizer report",
          QRegularExpression(QStringLiteral(
              "^.*(ERROR: AddressSanitizer|ERROR: UndefinedBehaviorSanitizer|runtime error:).*$")) },
        { "the web engine started without shared contexts",
          QRegularExpression(QStringLiteral("^.*initialized from a plugin.*$")) },
        // A person's terminal shows no warning in normal use.
        { "Qt warned of an attribute set after the application",
          QRegularExpression(QStringLiteral("^.*must be set before QCoreApplication is created.*$")) },
        { "the web views were missing",
          QRegularExpression(QStringLiteral("^.*The web views could not be loaded.*$")) },
        { "a page that did not load",
          QRegularExpression(QStringLiteral("^.*(could not be loaded|cannot be shown|ERR_|blocked).*$")) },
        // Our own pages; the device's and the network's pages are theirs.
        { "a script error of our own pages",
          QRegularExpression(QStringLiteral("^.*Script error in the page (?!https?://).*$")) },
    };
    for (const Fault &fault : faults) {
        QRegularExpression pattern(fault.pattern.pattern(), QRegularExpression::MultilineOption);
        const QRegularExpressionMatch found = pattern.match(out + err);
        EXPECT_FALSE(found.hasMatch()) << fault.what << ": " << found.captured(0).toStdString();
    }

    EXPECT_EQ(NamedLeaks(err), QStringList());
    // As root (CI, the test's namespace) the pages ran without the sandbox, and the program said so.
    if (::geteuid() == 0) {
        EXPECT_TRUE(err.contains(QStringLiteral(
            "Ostrand Vavazi: running as root, device and help pages run without the web engine's sandbox.")));
    }

    // The pages the walk must have reached, whatever else it found.
    std::vector<const char *> pages = kEveryWalk;
    const std::vector<const char *> &onTheWay = walk.live ? kEveryLiveWalk : kEveryOfflineWalk;
    pages.insert(pages.end(), onTheWay.cbegin(), onTheWay.cend());
    pages.insert(pages.end(), walk.pages.cbegin(), walk.pages.cend());
    for (const char *page : pages)
        EXPECT_TRUE(out.contains(QStringLiteral("walk: page ") + QString::fromUtf8(page)))
            << "not reached: " << page;
    // And none of another part's: each part walks its own group alone.
    for (const Walk &other : kWalks) {
        if (QLatin1String(other.name) == QLatin1String(walk.name))
            continue;
        for (const char *page : other.pages)
            EXPECT_FALSE(out.contains(QStringLiteral("walk: page ") + QString::fromUtf8(page)))
                << "walked beyond its part: " << page;
    }
    if (walk.readsLateCues) {
        // The stacks' folder went through the double, late.
        const QList<QJsonObject> requests = device.recordOf(QStringLiteral("http"));
        EXPECT_TRUE(std::any_of(requests.cbegin(), requests.cend(), [](const QJsonObject &request) {
            return request.value(QStringLiteral("path")).toString().startsWith(kLateCues + QStringLiteral("/Main"));
        }));
    }
}

} // namespace

TEST_P(RealProgramWalk, OpensEveryPageWithoutAFault)
{
    WalkThePart(GetParam());
}

// A walk whose program died by a signal says so among its failures: the
// signal, that no code of the suite sent one, and what it printed last.
TEST(RealProgram, AWalkWhoseProgramDiedByASignalTellsWhatEndedIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString stand = folder.filePath(QStringLiteral("dies-by-a-signal"));
    QFile script(stand);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho 'walk: its last words'\nkill -9 $$\n");
    script.close();
    ASSERT_TRUE(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const ScopedEnvironmentVariable program("OV_SMOKE_PROGRAM", QFile::encodeName(stand));
    ::testing::TestPartResultArray failures;
    {
        const ::testing::ScopedFakeTestPartResultReporter intercepted(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        WalkThePart(kWalks[0]);
    }
    QString told;
    for (int i = 0; i < failures.size(); ++i)
        told += QString::fromUtf8(failures.GetTestPartResult(i).message()) + u'\n';
    EXPECT_TRUE(told.contains(QStringLiteral(") ended by SIGKILL (9)."))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("No code of the suite recorded a signal to it or its group")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("What it printed last:\nwalk: its last words"))) << told.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Walks, RealProgramWalk, ::testing::ValuesIn(kWalks), TestSupport::NamedBy<&Walk::name>());
