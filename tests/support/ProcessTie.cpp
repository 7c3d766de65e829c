#include "ProcessTie.h"

#include <QProcess>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace TestSupport {

namespace {

// The program started holds none of this process's descriptors but its three
// channels: the web engine's processes listen on sockets whose other ends are
// here, and end when this process ends only once no peer holds them too.
void KeepOnlyTheChannels()
{
#if defined(SYS_close_range)
    constexpr unsigned kCloseOnExec = 1U << 2; // CLOSE_RANGE_CLOEXEC
    if (::syscall(SYS_close_range, 3U, ~0U, kCloseOnExec) == 0)
        return;
#endif
    rlimit limit {};
    const rlim_t last
        = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 ? std::min<rlim_t>(limit.rlim_cur, 65536) : 1024;
    for (int fd = 3; rlim_t(fd) < last; ++fd)
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

} // namespace

void endWithThisProcess(QProcess &process, bool ownGroup)
{
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent, ownGroup] {
        if (ownGroup)
            ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // This process may have ended before the signal was asked for.
        if (::getppid() != parent)
            ::_exit(127);
        KeepOnlyTheChannels();
    });
}

} // namespace TestSupport
