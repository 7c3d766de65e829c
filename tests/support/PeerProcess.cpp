#include "PeerProcess.h"

#include "ProcessTie.h"
#include "TestSupport.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/types.h>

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
    mGroup = mProcess.processId();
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

void PeerProcess::stop()
{
    // What the program started goes with it: httpd's workers, killed
    // without their parent, went on serving (and holding what they had).
    const auto group = [this](int signal) {
        if (mGroup > 0)
            ::kill(-pid_t(mGroup), signal);
    };
    if (mProcess.state() != QProcess::NotRunning) {
        group(SIGTERM);
        mProcess.terminate();
        if (!mProcess.waitForFinished(5000)) {
            group(SIGKILL);
            mProcess.kill();
            mProcess.waitForFinished(2000);
        }
        collect();
    }
    group(SIGKILL);
    mGroup = 0;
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
