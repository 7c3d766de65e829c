// The tests run inside a QApplication's event loop, as the program's code does.
// Each test process gets its own empty home folders, so preferences, caches and
// device lists never touch the user's own; they and every other temporary
// folder of the process go with it, however it ends.
#include "DiscoveryPortGuard.h"
#include "ProcessHandle.h"
#include "ReaderListening.h"
#include "RecordingHooks.h"
#include "TestProcessFolder.h"

#include <QAccessible>
#include <QApplication>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Every test starts with quiet hooks: a dialog that nobody installed a fake for
// takes its default button instead of blocking.
class HookReset : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override { SystemHooks::ResetAll(); }
    // A case that tells the application's accessibility observers (the web
    // engine's among them) that a reader came leaves them told so, also where
    // a failed assertion ended it early: the next case in the same process
    // starts as the program does, with no reader.
    void OnTestEnd(const ::testing::TestInfo &) override { QAccessible::setActive(false); }
};

// A case leaves the environment as it found it: one that left OV_RESOURCES on
// the folder it had removed broke every later case of its process. What a case
// changed of the variables the cases set and the program reads fails it, by
// name, and is put back; so does what a suite's set-up changed and its
// tear-down left (a case's own check starts after the set-up, so it sees
// none of it). Libraries set their own (Mesa's, the web engine's), and the
// program its start-up ones (no session bus to autolaunch): not these.
class EnvironmentKept : public ::testing::EmptyTestEventListener
{
    static bool Watched(const QString &name)
    {
        static const QRegularExpression watched(QStringLiteral(
            "^(OV_.*|FAKE_PING_.*|XDG_.*|LC_.*|LANG|LANGUAGE|TZ|HOME|TMPDIR|PATH|QT_QPA_PLATFORM|"
            "QT_SCALE_FACTOR|QTWEBENGINE_CHROMIUM_FLAGS|QTWEBENGINE_DISABLE_SANDBOX)$"));
        return watched.match(name).hasMatch();
    }
    // What changed of the watched variables since before, each put back.
    static QStringList PutBack(const QProcessEnvironment &before)
    {
        const QProcessEnvironment now = QProcessEnvironment::systemEnvironment();
        QStringList names = before.keys() + now.keys();
        names.removeDuplicates();
        names.sort();
        QStringList changed;
        for (const QString &name : std::as_const(names)) {
            if (!Watched(name)
                || (before.contains(name) == now.contains(name) && before.value(name) == now.value(name)))
                continue;
            changed << (before.contains(name)
                            ? name + QStringLiteral(" (was ") + before.value(name) + QStringLiteral(", now ")
                                + now.value(name, QStringLiteral("unset")) + QLatin1Char(')')
                            : name + QStringLiteral(" (set to ") + now.value(name) + QLatin1Char(')'));
            if (before.contains(name))
                qputenv(name.toLocal8Bit().constData(), before.value(name).toLocal8Bit());
            else
                qunsetenv(name.toLocal8Bit().constData());
        }
        return changed;
    }
    // Before the suite's set-up, and after its tear-down.
    void OnTestSuiteStart(const ::testing::TestSuite &) override
    {
        mBeforeSuite = QProcessEnvironment::systemEnvironment();
    }
    void OnTestSuiteEnd(const ::testing::TestSuite &suite) override
    {
        const QStringList changed = PutBack(mBeforeSuite);
        if (!changed.isEmpty())
            ADD_FAILURE() << "the suite " << suite.name()
                          << " left the environment changed past its tear-down (put back now): "
                          << changed.join(QStringLiteral(", ")).toStdString();
    }
    void OnTestStart(const ::testing::TestInfo &) override
    {
        mBefore = QProcessEnvironment::systemEnvironment();
    }
    // Runs before the result printer's own end, so the failure is the case's.
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        const QStringList changed = PutBack(mBefore);
        if (!changed.isEmpty())
            ADD_FAILURE() << "the case left the environment changed (put back now): "
                          << changed.join(QStringLiteral(", ")).toStdString();
    }

    QProcessEnvironment mBeforeSuite;
    QProcessEnvironment mBefore;
};

} // namespace

// The web engine's own code frees some of its objects with a mismatched sized
// delete (libQt6WebEngineCore, not ours); every other check stays on.
extern "C" const char *__asan_default_options()
{
    return "new_delete_type_mismatch=0";
}

int main(int argc, char *argv[])
{
    DiscoveryPortGuard::Install([](const char *message) { ADD_FAILURE() << message; });
    if (TestProcessFolder::Make().isEmpty())
        return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The cases draw offscreen whatever desktop started them. With a display
    // at hand the offscreen platform makes its shared GL context on that
    // server, and the end of the context unloads the server's GL driver with a
    // block of it the leak check can no longer name: every case, and ctest's
    // listing of them, ended red. The programs a case starts get a display of
    // the case's own, named in their environment.
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");

    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    for (const char *name : { "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR" })
        qputenv(name, (home.path() + QLatin1Char('/') + QLatin1String(name)).toUtf8());
    qputenv("HOME", home.path().toUtf8());
    // The source tree and its resources folder, for runs outside ctest too.
    if (qEnvironmentVariableIsEmpty("OV_SOURCE_DIR"))
        qputenv("OV_SOURCE_DIR", OV_SOURCE_DIR_DEFAULT);
    if (qEnvironmentVariableIsEmpty("OV_RESOURCES"))
        qputenv("OV_RESOURCES", qgetenv("OV_SOURCE_DIR") + "/resources");

    ::testing::InitGoogleTest(&argc, argv);
    TestSupport::SetCaseNamer([] {
        const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
        return info ? QString::fromLatin1(info->test_suite_name()) + u'.' + QString::fromLatin1(info->name())
                    : QStringLiteral("-");
    });
    ::testing::UnitTest::GetInstance()->listeners().Append(new HookReset);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EnvironmentKept);

    // Pages (help pages, device consoles) run in the web engine, whose sandbox
    // refuses to start as root, as the tests run inside their namespace.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // As the program starts the engine: its pages reach a screen reader. The
    // engine reads this once, when the first case that shows a page starts
    // it, so no single case could ask for it.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // The tests run inside exec(): a test closing its last window would
    // otherwise quit it, and every later dialog's exec() would return at once.
    QApplication::setQuitOnLastWindowClosed(false);
    ReaderListening::StandWhereThePlatformDoes();
    int result = 1;
    QTimer::singleShot(0, &app, [&] {
        result = RUN_ALL_TESTS();
        app.exit(result);
    });
    app.exec();
    return result;
}
