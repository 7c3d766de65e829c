// The benchmark program's launcher (ov-bench starts itself through it).
// Whatever ends a run (its end, a time-out, a Ctrl-C, a kill), nothing of it
// stays: the run's folder (TMPDIR, its home folders) goes with it, as a
// test's does, and the run is a PID namespace of its own, whose processes
// (peers, X servers, render processes and their children) the kernel ends
// when its first process ends. It is a small program of its own: a fork of
// the benchmark program would count that program's memory once more in every
// process it keeps waiting.
//   ov-bench-launcher PROGRAM [ARGUMENTS...]
#include "TestProcessFolder.h"

#include <QByteArray>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

char **gProgram = nullptr;

[[noreturn]] void RunProgram()
{
    ::setenv("OV_BENCH_LAUNCHED", "1", 1);
    ::execv(gProgram[0], gProgram);
    std::perror(gProgram[0]);
    ::_exit(127);
}

bool ReadAll(int fd, void *data, size_t size)
{
    auto *at = static_cast<char *>(data);
    while (size > 0) {
        const ssize_t got = ::read(fd, at, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        at += got;
        size -= size_t(got);
    }
    return true;
}

void WriteAll(int fd, const void *data, size_t size)
{
    const auto *at = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t put = ::write(fd, at, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return;
        at += put;
        size -= size_t(put);
    }
}

pid_t WaitFor(pid_t child, int *status)
{
    pid_t ended;
    while ((ended = ::waitpid(child, status, 0)) < 0 && errno == EINTR) { }
    return ended;
}

// Ends this process as the benchmarks' process ended.
[[noreturn]] void EndAs(int status)
{
    if (WIFSIGNALED(status)) {
        ::signal(WTERMSIG(status), SIG_DFL);
        ::raise(WTERMSIG(status));
        ::_exit(128 + WTERMSIG(status));
    }
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

// The namespace's first process: it ends with the process that started it,
// sees only the namespace's processes in /proc (a child's pid is read
// there), starts the program, takes in every orphan and, when the program
// ends, hands on how it ended and ends, which ends every process left in the
// namespace. Returns only when the namespace cannot hold a run.
void StartNamespace(int report)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The starter may have ended before the signal was asked for: then the
    // report's reading end, which it holds, is closed (its parent is outside
    // the namespace, so getppid() cannot tell).
    pollfd reader { report, 0, 0 };
    if (::poll(&reader, 1, 0) > 0 && (reader.revents & POLLERR))
        ::_exit(1);
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0)
        return;
    const pid_t benchmarks = ::fork();
    if (benchmarks == 0)
        RunProgram();
    if (benchmarks < 0)
        return;
    WriteAll(report, "y", 1);
    int status = 0;
    for (;;) {
        const pid_t ended = ::wait(&status);
        if (ended == benchmarks || (ended < 0 && errno != EINTR))
            break;
    }
    WriteAll(report, &status, sizeof status);
    ::_exit(0);
}

// Runs the program in a PID namespace of its own and ends as it ended, where
// one can be made (as root, or mapped to root in a user namespace, as
// ./bench.sh and the tests run); elsewhere it returns, with nothing started.
void RunInNamespace()
{
    const int original = ::open("/proc/self/ns/pid", O_RDONLY | O_CLOEXEC);
    int report[2];
    if (original < 0 || ::pipe2(report, O_CLOEXEC) != 0 || ::unshare(CLONE_NEWPID) != 0) {
        if (original >= 0)
            ::close(original);
        return;
    }
    const pid_t first = ::fork();
    if (first == 0) {
        ::close(report[0]);
        ::close(original);
        StartNamespace(report[1]);
        ::_exit(1);
    }
    ::close(report[1]);
    char started = 0;
    if (first > 0 && ReadAll(report[0], &started, 1) && started == 'y') {
        int status = 0;
        const bool told = ReadAll(report[0], &status, sizeof status);
        int firstStatus = 0;
        WaitFor(first, &firstStatus);
        EndAs(told ? status : firstStatus);
    }
    // Not made: the program runs in this process's namespace.
    if (first > 0) {
        int status = 0;
        WaitFor(first, &status);
    }
    ::setns(original, CLONE_NEWPID);
    ::close(original);
    ::close(report[0]);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fputs("usage: ov-bench-launcher PROGRAM [ARGUMENTS...]\n", stderr);
        return 2;
    }
    gProgram = argv + 1;
    const QByteArray folder = TestProcessFolder::Make();
    if (folder.isEmpty()) {
        std::fputs("ov-bench: no temporary folder of its own could be made\n", stderr);
        return 2;
    }
    // Empty home folders of its own, as a test's: settings, caches and device
    // lists never touch the user's own.
    for (const char *name : { "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR" }) {
        const QByteArray path = folder + '/' + name;
        ::mkdir(path.constData(), 0700);
        ::setenv(name, path.constData(), 1);
    }
    ::setenv("HOME", folder.constData(), 1);
    RunInNamespace();
    // No namespace here: the program runs as this process's child, which holds the folder.
    const pid_t program = ::fork();
    if (program == 0)
        RunProgram();
    int status = 0;
    if (program < 0 || WaitFor(program, &status) != program)
        return 1;
    EndAs(status);
}
