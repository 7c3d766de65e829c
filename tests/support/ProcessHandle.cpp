#include "ProcessHandle.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

#ifndef PIDFD_SIGNAL_PROCESS_GROUP
#define PIDFD_SIGNAL_PROCESS_GROUP (1U << 2)
#endif

namespace TestSupport {

namespace {

// "pid (name) state ppid ...": the name may hold spaces and parentheses.
bool ReadStat(qint64 pid, ListedProcess *process, char *state = nullptr)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = file.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return false;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    // From the state (the third field) to the start time (the 22nd).
    if (fields.size() < 20 || fields[0].isEmpty())
        return false;
    process->pid = pid;
    process->parent = fields[1].toLongLong();
    process->startTime = fields[19].toULongLong();
    process->living = fields[0] != "Z" && fields[0] != "X";
    if (state)
        *state = fields[0].at(0);
    return true;
}

int OpenPidfd(qint64 pid)
{
    return int(::syscall(SYS_pidfd_open, pid_t(pid), 0U));
}

} // namespace

ProcessHandle::ProcessHandle(int fd, qint64 pid)
    : mFd(fd)
    , mPid(pid)
{ }

ProcessHandle::~ProcessHandle()
{
    if (mFd >= 0)
        ::close(mFd);
}

ProcessHandle::ProcessHandle(ProcessHandle &&other) noexcept
    : mFd(std::exchange(other.mFd, -1))
    , mPid(std::exchange(other.mPid, 0))
{ }

ProcessHandle &ProcessHandle::operator=(ProcessHandle &&other) noexcept
{
    if (this != &other) {
        if (mFd >= 0)
            ::close(mFd);
        mFd = std::exchange(other.mFd, -1);
        mPid = std::exchange(other.mPid, 0);
    }
    return *this;
}

ProcessHandle ProcessHandle::ofNumber(qint64 pid)
{
    if (pid <= 0)
        return {};
    const int fd = OpenPidfd(pid);
    return fd >= 0 ? ProcessHandle(fd, pid) : ProcessHandle();
}

ProcessHandle ProcessHandle::ofListed(qint64 pid, quint64 startTime)
{
    if (pid <= 0)
        return {};
    const int fd = OpenPidfd(pid);
    if (fd < 0)
        return {};
    // Opened on whatever has the number now. If that is the process listed,
    // it still runs, so /proc still shows it; if the number went to another
    // process, that one started later.
    ListedProcess now;
    if (!ReadStat(pid, &now) || now.startTime != startTime) {
        ::close(fd);
        return {};
    }
    return ProcessHandle(fd, pid);
}

bool ProcessHandle::signal(int signal) const
{
    if (mFd < 0) {
        errno = ESRCH;
        return false;
    }
    return ::syscall(SYS_pidfd_send_signal, mFd, signal, nullptr, 0U) == 0;
}

bool ProcessHandle::signalGroup(int signal) const
{
    if (mFd < 0) {
        errno = ESRCH;
        return false;
    }
    return ::syscall(SYS_pidfd_send_signal, mFd, signal, nullptr, PIDFD_SIGNAL_PROCESS_GROUP) == 0;
}

bool ProcessHandle::hasEnded() const
{
    if (mFd < 0)
        return true;
    pollfd ended { mFd, POLLIN, 0 };
    return ::poll(&ended, 1, 0) > 0;
}

QList<ListedProcess> ListProcesses()
{
    QList<ListedProcess> processes;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        ListedProcess process;
        if (number && ReadStat(pid, &process))
            processes << process;
    }
    return processes;
}

std::vector<ProcessHandle> DescendantsOf(const ProcessHandle &root)
{
    std::vector<ProcessHandle> found;
    if (!root.isValid() || root.hasEnded())
        return found;
    const QList<ListedProcess> processes = ListProcesses();
    QList<qint64> parents { root.pid() };
    for (qsizetype i = 0; i < parents.size(); ++i)
        for (const ListedProcess &process : processes)
            if (process.living && process.parent == parents[i]) {
                ProcessHandle handle = ProcessHandle::ofListed(process.pid, process.startTime);
                if (!handle.isValid())
                    continue;
                parents << process.pid;
                found.push_back(std::move(handle));
            }
    return found;
}

ProcessHandle ProcessHandle::ofOwnDescendant(qint64 pid)
{
    ProcessHandle handle = ofNumber(pid);
    if (!handle.isValid())
        return {};
    // While the handle's process runs, /proc under its number is its own.
    const qint64 self = ::getpid();
    qint64 at = pid;
    for (int depth = 0; depth < 64 && at > 1; ++depth) {
        ListedProcess process;
        if (!ReadStat(at, &process) || handle.hasEnded())
            return {};
        if (process.parent == self)
            return handle;
        at = process.parent;
    }
    return {};
}

bool SignalOwnDescendant(qint64 pid, int signal)
{
    const ProcessHandle handle = ProcessHandle::ofOwnDescendant(pid);
    if (!handle.isValid()) {
        errno = ESRCH;
        return false;
    }
    return handle.signal(signal);
}

void KillTree(const ProcessHandle &root)
{
    if (!root.signal(SIGSTOP))
        return;
    // Stopped, it forks and reaps no more. Its number is its own while the
    // handle shows it running (its parent is stopped too, or holds it).
    const QDeadlineTimer limit(10000);
    for (;;) {
        ListedProcess process;
        char state = 0;
        if (root.hasEnded() || !ReadStat(root.pid(), &process, &state) || state == 'T' || limit.hasExpired())
            break;
        QThread::msleep(1);
    }
    if (root.hasEnded())
        return;
    for (const ListedProcess &process : ListProcesses())
        if (process.living && process.parent == root.pid())
            KillTree(ProcessHandle::ofListed(process.pid, process.startTime));
    root.signal(SIGKILL);
}

} // namespace TestSupport
