#include "ProcessTie.h"

#include <QProcess>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace TestSupport {

void endWithThisProcess(QProcess &process)
{
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // This process may have ended before the signal was asked for.
        if (::getppid() != parent)
            ::_exit(127);
    });
}

} // namespace TestSupport
