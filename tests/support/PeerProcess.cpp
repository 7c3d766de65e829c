#include "PeerProcess.h"

#include "ProcessTie.h"
#include "TestSupport.h"

#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/types.h>

namespace {

std::function<void(const PeerProcess::SentSignal &)> &SignalObserver()
{
    static std::function<void(const PeerProcess::SentSignal &)> observer;
    return observer;
}

} // namespace

void PeerProcess::setSignalObserver(std::function<void(const SentSignal &)> observer)
{
    SignalObserver() = std::move(observer);
}

PeerProcess::PeerProcess(const QString &name)
    : mName(name)
{
    TestSupport::endWithThisProcess(mProcess, true);
}

PeerProcess::~PeerProcess()
{
    stop();
}

void PeerProcess::setProgram(const QString &program, const QStringList &arguments)
{
    mProgram = program;
    mArguments = arguments;
}

void PeerProcess::setWorkingDirectory(const QString &folder)
{
    mProcess.setWorkingDirectory(folder);
}

void PeerProcess::setEnvironment(const QProcessEnvironment &environment)
{
    mProcess.setProcessEnvironment(environment);
}

bool PeerProcess::start(quint16 port, int timeoutMs)
{
    if (!startDetached(timeoutMs))
        return false;
    const bool answered
        = TestSupport::waitFor([&] { return !isRunning() || TestSupport::portAnswers(port); }, timeoutMs);
    if (answered && isRunning())
        return true;
    fail(isRunning() ? QStringLiteral("port %1 never answered").arg(port)
                     : QStringLiteral("exited with code %1 before port %2 answered")
                           .arg(mProcess.exitCode())
                           .arg(port));
    stop();
    return false;
}

bool PeerProcess::startDetached(int timeoutMs)
{
    mOut.clear();
    mErr.clear();
    mProcess.start(mProgram, mArguments);
    if (!mProcess.waitForStarted(timeoutMs)) {
        fail(QStringLiteral("could not start: %1").arg(mProcess.errorString()));
        return false;
    }
    // Not reaped before this thread's event loop runs: the number is the
    // program's own here.
    if (mProcess.state() == QProcess::Running) {
        mLeader = TestSupport::ProcessHandle::ofHeldChild(mProcess.processId());
        mTie = TestSupport::GroupTie(mLeader, mName);
    }
    return true;
}

int PeerProcess::run(int timeoutMs)
{
    if (!startDetached(timeoutMs))
        return -1;
    if (!mProcess.waitForFinished(timeoutMs)) {
        fail(QStringLiteral("did not finish within %1 ms").arg(timeoutMs));
        stop();
        return -1;
    }
    collect();
    return mProcess.exitStatus() == QProcess::NormalExit ? mProcess.exitCode() : -1;
}

void PeerProcess::signalGroup(int signal)
{
    if (!mLeader.isValid())
        return;
    if (SignalObserver())
        SignalObserver()({ false, mLeader.pid(), signal });
    const QString why = mName + QStringLiteral(" (a peer): its group, at its stop");
    if (mLeader.signalGroup(signal, why) || errno != EINVAL)
        return;
    // A kernel without group signals through a handle (before 6.9): by
    // number, only while Qt has not reaped the program, whose number then
    // is still its own and its group's.
    if (mProcess.state() == QProcess::NotRunning)
        return;
    if (SignalObserver())
        SignalObserver()({ true, -mLeader.pid(), signal });
    TestSupport::SignalChildGroupByNumber(mProcess, signal, why);
}

bool PeerProcess::signal(int signal)
{
    return isRunning() && mLeader.signal(signal, mName + QStringLiteral(" (a peer): asked by its case"));
}

void PeerProcess::stop()
{
    // What the program started goes with it: httpd's workers, killed
    // without their parent, went on serving (and holding what they had).
    if (mProcess.state() != QProcess::NotRunning) {
        signalGroup(SIGTERM);
        TestSupport::TerminateChild(mProcess, mName + QStringLiteral(" (a peer): its stop"));
        // A peer may ignore SIGTERM: this is a wait for what may not happen.
        if (!mProcess.waitForFinished(TestSupport::kPeerStopGraceMs)) {
            signalGroup(SIGKILL);
            TestSupport::KillChild(mProcess,
                                   mName
                                       + QStringLiteral(" (a peer): its stop, %1 ms after SIGTERM")
                                             .arg(TestSupport::kPeerStopGraceMs));
            mProcess.waitForFinished(TestSupport::kProgramWaitMs);
        }
        collect();
    }
    // What is left of its group, also where the program ended by itself.
    signalGroup(SIGKILL);
    mTie = {};
    mLeader = {};
}

bool PeerProcess::isRunning() const
{
    return mProcess.state() == QProcess::Running;
}

QByteArray PeerProcess::standardOutput()
{
    collect();
    return mOut;
}

QByteArray PeerProcess::standardError()
{
    collect();
    return mErr;
}

void PeerProcess::collect()
{
    // A peer writes its record of a request before it answers: once the test
    // has the answer, the line is in the pipe, though the event loop may not
    // have read it yet. Read what the pipe holds now.
    if (mProcess.state() == QProcess::Running)
        while (mProcess.waitForReadyRead(0)) { }
    mOut += mProcess.readAllStandardOutput();
    mErr += mProcess.readAllStandardError();
}

void PeerProcess::fail(const QString &why)
{
    collect();
    QString message
        = QStringLiteral("%1 (%2 %3): %4\n--- its stderr ---\n%5")
              .arg(mName, mProgram, mArguments.join(QLatin1Char(' ')), why, QString::fromLocal8Bit(mErr));
    if (mDetails)
        message += QStringLiteral("\n--- details ---\n") + mDetails();
    ADD_FAILURE() << message.toStdString();
}
