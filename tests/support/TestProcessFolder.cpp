#include "TestProcessFolder.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace TestProcessFolder {

namespace {

bool StartWatcher(char *folder, const sigset_t &mask)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    char sh[] = "sh", dashC[] = "-c", name[] = "ov-test-folder-watcher";
    // Waits for the end of its input, then removes the folder ($1) until it is
    // gone (a peer being ended may still write a log there), for at most 30 s.
    char script[] = "read -r _; n=0; while [ -e \"$1\" ] && [ $n -lt 300 ]; do rm -rf -- \"$1\"; "
                    "[ -e \"$1\" ] && sleep 0.1; n=$((n + 1)); done";
    char *arguments[] = { sh, dashC, script, name, folder, nullptr };
    // Not a descendant of this process: a run's time-out kills the test and
    // every process whose parents lead to it. A go-between in a session of its
    // own (a kill of the test's process group spares it) starts the watcher
    // and ends at once, so that the watcher passes to init. Only calls that
    // are safe after fork() run in the two children.
    const pid_t between = ::fork();
    if (between == 0) {
        ::setsid();
        const pid_t watcher = ::fork();
        if (watcher == 0) {
            // Its input the pipe's end that only this process writes; its
            // output nowhere, so that nothing waiting for the test's output
            // waits for it.
            const int nowhere = ::open("/dev/null", O_WRONLY);
            if (::dup2(ends[0], 0) < 0 || nowhere < 0 || ::dup2(nowhere, 1) < 0 || ::dup2(nowhere, 2) < 0)
                ::_exit(127);
            if (nowhere > 2)
                ::close(nowhere);
            ::sigprocmask(SIG_SETMASK, &mask, nullptr);
            ::execve("/bin/sh", arguments, environ);
            ::_exit(127);
        }
        ::_exit(watcher > 0 ? 0 : 1);
    }
    ::close(ends[0]);
    bool started = between > 0;
    if (started) {
        int status = 0;
        pid_t ended;
        while ((ended = ::waitpid(between, &status, 0)) < 0 && errno == EINTR) { }
        // ECHILD: an ignored SIGCHLD, inherited, let the kernel reap it.
        started = ended == between ? WIFEXITED(status) && WEXITSTATUS(status) == 0 : errno == ECHILD;
    }
    // The other end stays open until this process ends.
    if (!started)
        ::close(ends[1]);
    return started;
}

} // namespace

QByteArray Make()
{
    // A Ctrl-C (or a SIGTERM, a closed terminal's SIGHUP) that comes between
    // the folder's making and its watcher's start would end the process with
    // the folder left: the signal waits until the watcher is there, which then
    // removes it. The go-between and the watcher get no pending signal of this
    // process; a signal the go-between gets before its session of its own
    // waits and goes with it.
    sigset_t ending;
    sigset_t before;
    sigemptyset(&ending);
    for (const int signal : { SIGINT, SIGTERM, SIGHUP, SIGQUIT })
        sigaddset(&ending, signal);
    ::sigprocmask(SIG_BLOCK, &ending, &before);
    const char *base = std::getenv("TMPDIR");
    QByteArray path = QByteArray(base && *base ? base : "/tmp") + "/ov-test-XXXXXX";
    bool made = ::mkdtemp(path.data()) != nullptr;
    if (made && !StartWatcher(path.data(), before)) {
        ::rmdir(path.constData());
        made = false;
    }
    if (made)
        ::setenv("TMPDIR", path.constData(), 1);
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    return made ? path : QByteArray();
}

} // namespace TestProcessFolder
