/*
 * Opens pidfds on processes, checks against /proc which process was caught, and sends signals
 * through them. The order is always descriptor first, /proc second, since a number alone may
 * change hands between two reads. Most senders here also append a line to a text file shared
 * between processes, which WhatEndedIt() later searches to explain a program's death. That search
 * matches words that RecordLineAfterTime() wrote, so the line's format and SignalsSentTo() and
 * SignalsSent() have to change together.
 */
#include "ProcessHandle.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

#ifndef PIDFD_SIGNAL_PROCESS_GROUP
// For kernel headers that lack the flag; a kernel that does not know it refuses the call.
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
    // The last parenthesis ends the name even if the name holds one: "12 (a) b) S 1 ..." is cut to
    // "S 1 ...".
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return false;
    // Index n is stat field n + 3, so fields[0] is the state, fields[1] the parent and fields[19]
    // the start time.
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    // From the state (the third field) to the start time (the 22nd).
    if (fields.size() < 20 || fields[0].isEmpty())
        return false;
    // Written only after every check, so a failed read leaves the caller's struct as it was.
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
    // The kernel marks a pidfd close-on-exec by itself, so programs started later do not inherit
    // it.
    return int(::syscall(SYS_pidfd_open, pid_t(pid), 0U));
}

// The command line /proc shows under the number, cut to a line's part.
QString CommandLine(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    // The arguments are separated by NUL bytes. Newlines go too, because the record is read back
    // as one signal a line.
    QString command = QString::fromLocal8Bit(file.read(400).replace('\0', ' ')).trimmed();
    command.replace(u'\n', u' ');
    return command.size() > 160 ? command.left(160) + QStringLiteral("...") : command;
}

std::function<QString()> &CaseNamer()
{
    // Built at first use, so a namer can be set however early; empty until then.
    static std::function<QString()> namer;
    return namer;
}

// The record keeps to a few megabytes: past them it starts again, the
// earlier lines kept beside it (".old") for one more round.
constexpr qint64 kRecordSize = 8 << 20;

QStringList RecordLines(qint64 since)
{
    QStringList lines;
    // The older file comes first, which keeps the lines in the order they were appended. One that
    // cannot be opened is skipped.
    for (const QString &path : { SignalRecordPath() + QStringLiteral(".old"), SignalRecordPath() }) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : file.readAll().split('\n'))
            if (!line.isEmpty() && line.left(line.indexOf(' ')).toLongLong() >= since)
                lines << QString::fromLocal8Bit(line);
    }
    return lines;
}

} // namespace

// Takes over the descriptor; the destructor closes it.
ProcessHandle::ProcessHandle(int fd, qint64 pid)
    : mFd(fd)
    , mPid(pid)
{ }

ProcessHandle::~ProcessHandle()
{
    if (mFd >= 0)
        ::close(mFd);
}

// The source is left with -1 and 0, so its destructor does not close the descriptor now held here.
ProcessHandle::ProcessHandle(ProcessHandle &&other) noexcept
    : mFd(std::exchange(other.mFd, -1))
    , mPid(std::exchange(other.mPid, 0))
{ }

ProcessHandle &ProcessHandle::operator=(ProcessHandle &&other) noexcept
{
    // Without this test a self-move would close the descriptor and then keep its number.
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
    // QProcess::processId() is 0 when nothing runs, which ends here as an invalid handle.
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
    // If 812 was listed as started at 5000 and now shows 9100, the number was reused. No handle
    // owns the descriptor yet, so it is closed by hand.
    if (!ReadStat(pid, &now) || now.startTime != startTime) {
        ::close(fd);
        return {};
    }
    return ProcessHandle(fd, pid);
}

bool ProcessHandle::signal(int signal, const QString &why) const
{
    if (mFd < 0) {
        errno = ESRCH;
        return false;
    }
    // Recorded before sending, while /proc still shows the command line; a killed process loses
    // it. Signal 0 is just a probe and leaves no line.
    if (signal != 0 && !hasEnded())
        RecordSignal(mPid, false, false, signal, why);
    return ::syscall(SYS_pidfd_send_signal, mFd, signal, nullptr, 0U) == 0;
}

bool ProcessHandle::signalGroup(int signal, const QString &why) const
{
    if (mFd < 0) {
        errno = ESRCH;
        return false;
    }
    const bool sent = ::syscall(SYS_pidfd_send_signal, mFd, signal, nullptr, PIDFD_SIGNAL_PROCESS_GROUP) == 0;
    // Only what reached a member: a stop sends to a group that is mostly gone.
    if (sent && signal != 0)
        RecordSignal(mPid, true, false, signal, why);
    // Nothing is recorded after a failure, so errno is still the system call's own.
    return sent;
}

// Makes one system call and can change errno, which a signal handler has to save and restore
// itself.
bool SignalGroupThroughDescriptor(int pidfd, int signal)
{
    return ::syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, PIDFD_SIGNAL_PROCESS_GROUP) == 0;
}

bool ProcessHandle::hasEnded() const
{
    if (mFd < 0)
        return true;
    // A pidfd turns readable when its process ends, before it is reaped. The time-out of 0 makes
    // this a question, not a wait.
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
        // Skips entries such as "sys", and processes that ended between the listing and this read.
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
    // The list grows while it is walked, hence the index: from root 100, child 101 is appended and
    // then yields its own child 102. All come from one snapshot, so a process forked after it is
    // not found.
    for (qsizetype i = 0; i < parents.size(); ++i)
        for (const ListedProcess &process : processes)
            if (process.living && process.parent == parents[i]) {
                ProcessHandle handle = ProcessHandle::ofListed(process.pid, process.startTime);
                // Gone or replaced since the snapshot; its number is not followed further.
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
    // Climbs parent by parent: with this process 100 and the chain 100, 120, 150, asking for 150
    // reads parent 120, then 100, and returns the handle. Reaching process 1 or 64 levels means
    // no.
    for (int depth = 0; depth < 64 && at > 1; ++depth) {
        ListedProcess process;
        // The read comes before hasEnded(): a process still running afterwards held its number
        // during the read.
        if (!ReadStat(at, &process) || handle.hasEnded())
            return {};
        if (process.parent == self)
            return handle;
        at = process.parent;
    }
    return {};
}

bool SignalOwnDescendant(qint64 pid, int signal, const QString &why)
{
    const ProcessHandle handle = ProcessHandle::ofOwnDescendant(pid);
    if (!handle.isValid()) {
        errno = ESRCH;
        return false;
    }
    return handle.signal(signal, why);
}

QString SignalRecordPath()
{
    // Read anew at each call. An empty result switches recording off in RecordSignal().
    const QString named = qEnvironmentVariable("OV_SIGNAL_RECORD");
#ifdef OV_SIGNAL_RECORD_DEFAULT
    return named.isEmpty() ? QStringLiteral(OV_SIGNAL_RECORD_DEFAULT) : named;
#else
    return named; // the benchmarks keep none unless asked
#endif
}

void SetCaseNamer(std::function<QString()> namer)
{
    CaseNamer() = std::move(namer);
}

QByteArray RecordLineAfterTime(qint64 target, bool group, bool byNumber, int signal, const QString &why)
{
    // Gives, say, "SIGKILL to process 812 by-handle (sleep 60) from 700 tests case - why:
    // KillTree". The command line, sender and case are those of the moment this runs, also when
    // the line is written much later.
    const QString line = QStringLiteral("%1 to %2 %3 %4 (%5) from %6 %7 case %8 why: %9\n")
                             .arg(SignalName(signal).section(u' ', 0, 0))
                             .arg(group ? QStringLiteral("group") : QStringLiteral("process"))
                             .arg(target)
                             .arg(byNumber ? QStringLiteral("by-number") : QStringLiteral("by-handle"))
                             .arg(CommandLine(target))
                             .arg(::getpid())
                             .arg(QCoreApplication::applicationFilePath().section(u'/', -1))
                             .arg(CaseNamer() ? CaseNamer()() : QStringLiteral("-"))
                             .arg(why.isEmpty() ? QStringLiteral("-") : why);
    return line.toLocal8Bit();
}

void RecordSignal(qint64 target, bool group, bool byNumber, int signal, const QString &why)
{
    if (SignalRecordPath().isEmpty())
        return;
    const QByteArray bytes = QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + ' '
        + RecordLineAfterTime(target, group, byNumber, signal, why);
    // One write a line, appended: the lines of processes side by side never mix.
    const int fd = ::open(QFile::encodeName(SignalRecordPath()).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    // The result is dropped on purpose: a line that cannot be written must not keep the signal
    // from being sent.
    [[maybe_unused]] const ssize_t written = ::write(fd, bytes.constData(), size_t(bytes.size()));
    const qint64 size = ::lseek(fd, 0, SEEK_END);
    ::close(fd);
    // Past 8,388,608 bytes the file replaces the previous ".old", and the next signal recorded
    // creates a fresh one.
    if (size > kRecordSize)
        ::rename(QFile::encodeName(SignalRecordPath()).constData(),
                 QFile::encodeName(SignalRecordPath() + QStringLiteral(".old")).constData());
}

QStringList SignalsSentTo(qint64 pid, qint64 group, qint64 since)
{
    // The closing space keeps 81 from matching 812.
    const QString process = QStringLiteral(" to process %1 ").arg(pid);
    const QString inGroup = QStringLiteral(" to group %1 ").arg(group);
    QStringList found;
    for (const QString &line : RecordLines(since))
        if (line.contains(process) || (group > 0 && line.contains(inGroup)))
            found << line;
    return found;
}

QStringList SignalsSent(int signal, qint64 since)
{
    // Cuts "SIGTERM (15)" to its first word and searches for " SIGTERM to ", as the line has it
    // after the time.
    const QString name = u' ' + SignalName(signal).section(u' ', 0, 0) + QStringLiteral(" to ");
    QStringList found;
    for (const QString &line : RecordLines(since))
        if (line.contains(name))
            found << line;
    return found;
}

void TerminateChild(QProcess &process, const QString &why)
{
    if (process.state() == QProcess::NotRunning)
        return;
    // Recorded first, while the child's number and command line can still be read.
    RecordSignal(process.processId(), false, true, SIGTERM, why);
    process.terminate();
}

void KillChild(QProcess &process, const QString &why)
{
    if (process.state() == QProcess::NotRunning)
        return;
    RecordSignal(process.processId(), false, true, SIGKILL, why);
    process.kill();
}

void SignalChildGroupByNumber(const QProcess &process, int signal, const QString &why)
{
    // Also guards the kill() below: processId() is 0 once the child is reaped, and kill(0) would
    // signal the caller's own group.
    if (process.state() == QProcess::NotRunning)
        return;
    RecordSignal(process.processId(), true, true, signal, why);
    ::kill(-pid_t(process.processId()), signal);
}

QString WhatEndedIt(const QProcess &program, qint64 pid, qint64 group, qint64 since, const QString &printed)
{
    // A program still running, or one that exited by itself with whatever code, gets no
    // explanation.
    if (program.state() != QProcess::NotRunning || program.exitStatus() != QProcess::CrashExit)
        return {};
    // Qt gives the signal as the exit code of a crash.
    const int signal = program.exitCode();
    QStringList told { QStringLiteral("The program (process %1, group %2) ended by %3.")
                           .arg(pid)
                           .arg(group)
                           .arg(SignalName(signal)) };
    const QStringList named = SignalsSentTo(pid, group, since);
    if (!named.isEmpty()) {
        told << QStringLiteral("Sent to it by the suite (%1):").arg(SignalRecordPath()) << named;
    } else {
        told << QStringLiteral("No code of the suite recorded a signal to it or its group (%1).")
                    .arg(SignalRecordPath());
        // With no line for this program, the same signal sent to others may show a sender that
        // missed its target.
        const QStringList others = SignalsSent(signal, since);
        told << QStringLiteral("The %1 the suite sent to others meanwhile: %2")
                    .arg(SignalName(signal))
                    .arg(others.isEmpty() ? QStringLiteral("none") : QString());
        told << others;
        told << QStringLiteral("Senders outside the suite's record: the program itself and the web engine "
                               "in it, the kernel (its memory killer, a resource limit), ctest, another "
                               "run's processes or a person's kill.");
    }
    QStringList last = printed.split(u'\n', Qt::SkipEmptyParts);
    // Keeps the last 30 non-empty lines: of 100 it starts at index 70, of 12 at 0.
    last = last.mid(qMax<qsizetype>(0, last.size() - 30));
    told << QStringLiteral("What it printed last:") << last;
    return told.join(u'\n');
}

QString SignalName(int signal)
{
    // Gives "KILL" without the prefix, or null for a number it has no name for, which then reads
    // "SIG? (99)".
    const char *abbreviation = ::sigabbrev_np(signal);
    return QStringLiteral("SIG%1 (%2)")
        .arg(abbreviation ? QLatin1String(abbreviation) : QLatin1String("?"))
        .arg(signal);
}

void KillTree(const ProcessHandle &root)
{
    // Fails for an invalid handle too, so a child that vanished before ofListed() ends the
    // recursion here.
    if (!root.signal(SIGSTOP, QStringLiteral("KillTree: stopped before its children are listed")))
        return;
    // Stopped, it forks and reaps no more. Its number is its own while the
    // handle shows it running (its parent is stopped too, or holds it).
    const QDeadlineTimer limit(10000);
    for (;;) {
        ListedProcess process;
        char state = 0;
        // SIGSTOP takes effect some time after it is sent, so state T is awaited before the
        // children are listed. After ten seconds it goes on regardless.
        if (root.hasEnded() || !ReadStat(root.pid(), &process, &state) || state == 'T' || limit.hasExpired())
            break;
        QThread::msleep(1);
    }
    // Its children have a new parent by now, so a search by its number would miss them or find
    // another process's.
    if (root.hasEnded())
        return;
    // Listed anew at each level, after that level has stopped. For a chain 100, 101, 102 the stops
    // go 100, 101, 102 and the kills 102, 101, 100.
    for (const ListedProcess &process : ListProcesses())
        if (process.living && process.parent == root.pid())
            KillTree(ProcessHandle::ofListed(process.pid, process.startTime));
    // SIGKILL also ends a stopped process; no SIGCONT is needed.
    root.signal(SIGKILL, QStringLiteral("KillTree"));
}

} // namespace TestSupport
