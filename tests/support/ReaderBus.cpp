#include "ReaderBus.h"

#include "ProcessHandle.h"
#include "ProcessTie.h"
#include "ProgramRun.h"
#include "ProgramWait.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

ReaderBus::ReaderBus()
{
    if (!mHome.isValid() || mDisplay.display().isEmpty()) {
        mError = QStringLiteral("no home or no display: ") + mDisplay.error();
        return;
    }
    mEnvironment = ProgramRun::Environment(mHome.path(), QStringLiteral("xcb"));
    QDir().mkpath(mHome.path() + QStringLiteral("/XDG_RUNTIME_DIR"));
    mEnvironment.insert(QStringLiteral("DISPLAY"), mDisplay.display());
    mEnvironment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    mEnvironment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    mEnvironment.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    // libxkbcommon-x11 copies its keymap names with strndup from buffers
    // without a NUL, at every start on xcb.
    mEnvironment.insert(QStringLiteral("ASAN_OPTIONS"),
                        mEnvironment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":strict_string_checks=0"));

    // A socket file in the case's home: nothing outside the case reaches it.
    const QString socket = mHome.path() + QStringLiteral("/session-bus");
    QFile config(mHome.path() + QStringLiteral("/session-bus.conf"));
    if (!config.open(QIODevice::WriteOnly)) {
        mError = QStringLiteral("cannot write ") + config.fileName();
        return;
    }
    config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                 " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                 "<busconfig><type>session</type><listen>unix:path="
                 + socket.toUtf8()
                 + "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                   "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                   "<allow own=\"*\"/></policy></busconfig>\n");
    config.close();
    mEnvironment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + socket);

    mSessionBus.setEnvironment(mEnvironment);
    mSessionBus.setProgram(QStringLiteral("dbus-daemon"),
                           { QStringLiteral("--nofork"), QStringLiteral("--config-file=") + config.fileName() });
    if (!mSessionBus.startDetached()) {
        mError = QStringLiteral("dbus-daemon did not start");
        return;
    }
    // It listens before it reads its first message: a client that comes
    // once the socket is there waits for it.
    if (!TestSupport::waitFor([&] { return QFile::exists(socket) || !mSessionBus.isRunning(); })
        || !mSessionBus.isRunning()) {
        mError = QStringLiteral("dbus-daemon never listened: ") + QString::fromLocal8Bit(mSessionBus.standardError());
        return;
    }
    // In the foreground, in a group of its own: its bus's daemon and the
    // registry that daemon starts stay in that group, and end with it.
    mLauncher.setEnvironment(mEnvironment);
    mLauncher.setProgram(QStringLiteral("/usr/libexec/at-spi-bus-launcher"), { QStringLiteral("--launch-immediately") });
    if (!mLauncher.startDetached())
        mError = QStringLiteral("at-spi-bus-launcher did not start");
}

ReaderBus::~ReaderBus()
{
    mLauncher.stop();
    mSessionBus.stop();
}

LineTalk::LineTalk(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    TestSupport::endWithThisProcess(mProcess);
    mProcess.setProcessEnvironment(environment);
    mProcess.start(program, arguments);
}

LineTalk::~LineTalk()
{
    if (mProcess.state() == QProcess::NotRunning)
        return;
    TestSupport::TerminateChild(mProcess, QStringLiteral("a process the case talked to, at its end"));
    mProcess.waitForFinished(TestSupport::kProgramWaitMs);
}

void LineTalk::say(const QString &line)
{
    mProcess.write(line.toUtf8() + '\n');
}

QString LineTalk::next()
{
    while (!mProcess.canReadLine()) {
        if (!mProcess.waitForReadyRead(TestSupport::kProgramWaitMs))
            return {};
    }
    return QString::fromUtf8(mProcess.readLine()).chopped(1);
}

int LineTalk::finish()
{
    mProcess.closeWriteChannel();
    if (!mProcess.waitForFinished(TestSupport::kProgramWaitMs))
        return -1;
    return mProcess.exitStatus() == QProcess::NormalExit ? mProcess.exitCode() : -1;
}

BusReader::BusReader(const ReaderBus &bus, const QString &application)
    : mTalk(TestSupport::systemPython(),
            { TestSupport::sourceDir() + QStringLiteral("/tests/support/bus_reader.py"),
              // Half the case's wait for its answer: a reader that looked
              // in vain still answers, with what it saw.
              QString::number(TestSupport::kProgramWaitMs / 2), application },
            bus.environment())
{
    if (const QString first = mTalk.next(); first != QLatin1String("ready"))
        mError = QStringLiteral("the reader said \"%1\": %2").arg(first, mTalk.errors());
}

QStringList BusReader::ask(const QStringList &fields)
{
    mTalk.say(fields.join(QLatin1Char('\t')));
    return mTalk.next().split(QLatin1Char('\t'));
}
