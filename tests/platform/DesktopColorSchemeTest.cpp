// The desktop's colour-scheme preference: a private session bus (dbus-daemon)
// with a stand-in settings portal (tests/platform/portal_double.py) that
// answers Read and announces SettingChanged when the test asks it to.
#include "platform/DesktopColorScheme.h"

#include "ProcessHandle.h"
#include "ProcessTie.h"
#include "TestSupport.h"
#include "common/colors/Appearance.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Reads the next line the process prints; empty when it ends first.
QByteArray NextLine(QProcess &process)
{
    // A wake-up may bring only part of a line, so the loop goes on until a whole one is there. The
    // wait also gives up after kProgramWaitMs, so an empty answer can mean a silent process as
    // well as an ended one.
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(TestSupport::kProgramWaitMs))
            return {};
    }
    return process.readLine().trimmed();
}

// A bus of the test's own, so the desktop's real session bus is not used. mDir is declared before
// mDaemon and so outlives it; it holds the configuration and the socket. address is filled by the
// constructor and stays empty when the daemon does not start.
class PrivateBus
{
public:
    PrivateBus()
    {
        QFile config(mDir.filePath(QStringLiteral("bus.conf")));
        EXPECT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                     " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                     "<busconfig><type>session</type><listen>unix:dir="
                     + mDir.path().toUtf8()
                     + "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                       "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                       "<allow own=\"*\"/></policy></busconfig>\n");
        // The daemon reads this file by name, so it must be written out before the start.
        config.close();
        TestSupport::endWithThisProcess(mDaemon);
        // With --nofork the daemon stays the direct child that mDaemon can end. --print-address=1
        // sends the address to standard output, where NextLine picks it up.
        mDaemon.start(QStringLiteral("dbus-daemon"),
                      { QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                        QStringLiteral("--config-file=") + config.fileName() });
        address = QString::fromUtf8(NextLine(mDaemon));
        EXPECT_FALSE(address.isEmpty()) << "dbus-daemon did not start: " << mDaemon.readAllStandardError().constData();
    }
    ~PrivateBus()
    {
        TestSupport::TerminateChild(mDaemon, QStringLiteral("the portal double's daemon, at its end"));
        // Waiting here lets the daemon end before its directory is removed.
        mDaemon.waitForFinished(TestSupport::kProgramWaitMs);
    }

    QString address;

private:
    QTemporaryDir mDir;
    QProcess mDaemon;
};

// Runs the script and talks to it in lines: it prints "ready" once, then answers each number
// written to it with "changed". Both are waited for, so the test never runs ahead of the script.
class PortalDouble
{
public:
    PortalDouble(const QString &address, int scheme)
    {
        TestSupport::endWithThisProcess(mPython);
        mPython.start(TestSupport::systemPython(),
                      { TestSupport::sourceDir() + QStringLiteral("/tests/platform/portal_double.py"), address,
                        QString::number(scheme) });
        EXPECT_EQ(NextLine(mPython), "ready") << mPython.readAllStandardError().constData();
    }
    ~PortalDouble()
    {
        // The closed input is the script's sign to end. It is killed only when it has not ended
        // within kProgramWaitMs.
        mPython.closeWriteChannel();
        if (!mPython.waitForFinished(TestSupport::kProgramWaitMs))
            TestSupport::KillChild(mPython, QStringLiteral("the portal double, not ended in time"));
    }
    // The desktop's preference changes to scheme.
    void change(int scheme)
    {
        mPython.write(QByteArray::number(scheme) + '\n');
        EXPECT_EQ(NextLine(mPython), "changed") << mPython.readAllStandardError().constData();
    }

private:
    QProcess mPython;
};

bool IsDarkPalette()
{
    // Only the window colour is compared, which is enough to tell the two palettes apart.
    return QGuiApplication::palette().color(QPalette::Window) == Appearance::DarkPalette().color(QPalette::Window);
}

} // namespace

TEST(DesktopColorScheme, TheDesktopsPreferenceIsFollowedAndTheOverridesWin)
{
    struct Case
    {
        const char *name;
        QStringList arguments;
        QByteArray environment; // OV_APPEARANCE
        int portal;             // the scheme the portal answers; -1 no portal
        bool bus;
        bool startsDark;
        bool darkAfterLight; // after the desktop turns light (2)
    };
    // The portal's numbers are 1 for dark, 2 for light and 0 for no preference. In the "--dark
    // wins" row the portal says 2, yet the program is dark before and after the change.
    // darkAfterLight is read only in rows with a portal.
    const Case cases[] = {
        { "the desktop's dark, then light", {}, {}, 1, true, true, false },
        { "--light wins", { "--light" }, {}, 1, true, false, false },
        { "--dark wins", { "--dark" }, {}, 2, true, true, true },
        { "OV_APPEARANCE wins", {}, "light", 1, true, false, false },
        { "OV_APPEARANCE=dark wins", {}, "dark", 2, true, true, true },
        { "no preference", {}, {}, 0, true, false, false },
        { "no portal", {}, {}, -1, true, false, false },
        { "no bus", {}, {}, -1, false, false, false },
    };
    const QPalette light = QGuiApplication::palette();
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The portal is declared after the daemon and so ends first, while its bus is still
        // running.
        std::optional<PrivateBus> daemon;
        std::optional<PortalDouble> portal;
        // Qt hands back an existing connection when a name is used twice, so each row gets a name
        // of its own.
        const QString name = QStringLiteral("desktop-%1").arg(++number);
        if (c.bus) {
            daemon.emplace();
            ASSERT_FALSE(daemon->address.isEmpty());
            if (c.portal >= 0)
                portal.emplace(daemon->address, c.portal);
        }
        const QDBusConnection bus = QDBusConnection::connectToBus(
            c.bus ? daemon->address : QStringLiteral("unix:path=/nonexistent"), name);
        ASSERT_EQ(bus.isConnected(), c.bus);
        // The variable must be set or cleared before Start, and a value from outside the test must
        // not leak into a row.
        if (c.environment.isEmpty())
            qunsetenv("OV_APPEARANCE");
        else
            qputenv("OV_APPEARANCE", c.environment);
        QStringList arguments = c.arguments;
        // An ordinary argument stands in front, so the check after Start shows that only the flags
        // were removed from the list.
        arguments.prepend(QStringLiteral("file.mv2"));

        DesktopColorScheme *scheme = DesktopColorScheme::Start(arguments, bus);
        EXPECT_EQ(arguments, QStringList { "file.mv2" }) << "the flags are taken out";
        if (c.bus) {
            // The spy is attached after Start has returned, so the first reading has to arrive
            // later, through the event loop. SchemeRead is expected without a portal too, as long
            // as there is a bus.
            QSignalSpy read(scheme, &DesktopColorScheme::SchemeRead);
            ASSERT_TRUE(TestSupport::waitForSignal(read));
        }
        EXPECT_EQ(Appearance::IsDark(), c.startsDark);
        EXPECT_EQ(IsDarkPalette(), c.startsDark) << "the palette follows";
        if (portal) {
            // Here the spy comes before the change, so the announcement cannot slip past it.
            QSignalSpy read(scheme, &DesktopColorScheme::SchemeRead);
            portal->change(2);
            ASSERT_TRUE(TestSupport::waitForSignal(read));
            EXPECT_EQ(Appearance::IsDark(), c.darkAfterLight);
            EXPECT_EQ(IsDarkPalette(), c.darkAfterLight);
            // The desktop's wish is recorded in every row with a portal, even where an override
            // keeps it from showing.
            EXPECT_EQ(Appearance::instance().desktopScheme(), Appearance::Scheme::Light);
        }

        // Appearance is shared by the whole process, so each row must undo what it set. The scheme
        // object goes first, so that it cannot react to the resets below.
        delete scheme;
        qunsetenv("OV_APPEARANCE");
        Appearance::instance().setOverride(Appearance::Mode::FollowPalette);
        Appearance::instance().setDesktopScheme(Appearance::Scheme::None);
        Appearance::instance().setPaletteFollows(false);
        EXPECT_FALSE(Appearance::IsDark());
        EXPECT_EQ(QGuiApplication::palette(), light) << "the palette from before is back";
        QDBusConnection::disconnectFromBus(name);
    }
}

// Without a session bus to find, nothing else in the program may start one
// either (libdbus would fork a dbus-launch, whose bus outlives the program):
// the session bus is then asked for at an address of no kind, and fails at once.
TEST(DesktopColorScheme, WithoutASessionBusNoneIsAutolaunched)
{
    // An empty directory, so no bus socket can be found through XDG_RUNTIME_DIR either.
    QTemporaryDir runtime;
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QStringList arguments { QStringLiteral("--light") };
    // The object is deleted at once; what counts is the address that Start leaves in the
    // environment.
    delete DesktopColorScheme::Start(arguments);
    EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
    const QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("session"));
    EXPECT_FALSE(bus.isConnected());
    // A failed connection alone would not show that no launch was tried; the error text must not
    // name dbus-launch either.
    EXPECT_FALSE(bus.lastError().message().contains(QLatin1String("dbus-launch"))) << bus.lastError().message().toStdString();
    QDBusConnection::disconnectFromBus(QStringLiteral("session"));
    Appearance::instance().setOverride(Appearance::Mode::FollowPalette);
    Appearance::instance().setPaletteFollows(false);
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    // qgetenv gives the same empty bytes for a variable that is empty and one that is not set.
    // Empty is put back as not set, since an empty address left behind would differ from none.
    if (address.isEmpty())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", runtimeBefore);
    if (runtimeBefore.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
}
