#include <QProcess>
#include <sys/syscall.h>

/* ::kill(pid, SIGTERM) in a block
   comment is no signal either. */
inline void End(QProcess *process, int fd)
{
    process->kill();
    ::syscall(SYS_pidfd_send_signal, fd, SIGKILL, nullptr, 0U);
}
