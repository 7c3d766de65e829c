#include "XServer.h"

#include "ProcessHandle.h"
#include "ProcessTie.h"
#include "ProgramWait.h"

#include <atomic>
#include <unistd.h>

namespace {

// Xvfb's own choice of display (-displayfd alone) looks only at the sockets
// of its network namespace: servers in namespaces of their own then all take
// :0 and share its compiled keymap file, which one removes while another
// reads it ("Failed to compile keymap"). So the number is named, from this
// process's id, which no other living process has: ten numbers a process.
constexpr qint64 kNumbersAProcess = 10;
std::atomic<int> gNext { 0 };

} // namespace

XServer::XServer()
{
    TestSupport::endWithThisProcess(mProcess);
    mProcess.setProcessChannelMode(QProcess::SeparateChannels);
    for (qint64 tried = 0; tried < kNumbersAProcess; ++tried) {
        const qint64 display = qint64(::getpid()) * kNumbersAProcess + gNext++ % kNumbersAProcess;
        mProcess.start(QStringLiteral("Xvfb"),
                       { QStringLiteral(":%1").arg(display), QStringLiteral("-displayfd"), QStringLiteral("1"),
                         QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("%1x%2x24").arg(kWidth).arg(kHeight), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp"),
                         // Its namespace's own socket only (an abstract one): a socket
                         // file in /tmp would outlive a server that was killed.
                         QStringLiteral("-nolisten"), QStringLiteral("unix"),
                         // A server that resets when its last client leaves can take a
                         // client that connects during the reset and never answer it.
                         QStringLiteral("-noreset") });
        QByteArray number;
        while (!number.contains('\n') && mProcess.waitForReadyRead(TestSupport::kProgramWaitMs))
            number += mProcess.readAllStandardOutput();
        if (number.contains('\n')) {
            mDisplay = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
            return;
        }
        mProcess.waitForFinished(TestSupport::kProgramWaitMs);
        mError = QStringLiteral("%1 (exit %2): %3")
                     .arg(mProcess.errorString())
                     .arg(mProcess.exitCode())
                     .arg(QString::fromLocal8Bit(mProcess.readAllStandardError()).trimmed());
        // Only a number in use is worth another try (a server of this process
        // still holding it); anything else fails the same way again.
        if (mProcess.state() != QProcess::NotRunning || mProcess.error() == QProcess::FailedToStart)
            return;
    }
}

XServer::~XServer()
{
    TestSupport::TerminateChild(mProcess, QStringLiteral("Xvfb, at its end"));
    mProcess.waitForFinished(TestSupport::kProgramWaitMs);
}
