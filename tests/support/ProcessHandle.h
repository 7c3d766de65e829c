// A hold on one process that no later process can take over: a pidfd. A
// process number is reused once its process has been reaped (a suite starts
// thousands of processes, and numbers wrap at 32,768), and as root a signal
// sent by a stale number reaches whatever process has it now; a signal sent
// through a handle reaches the process it was opened on, or nothing.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <vector>

class QProcess;

namespace TestSupport {

class ProcessHandle
{
public:
    ProcessHandle() = default;
    ~ProcessHandle();
    ProcessHandle(ProcessHandle &&other) noexcept;
    ProcessHandle &operator=(ProcessHandle &&other) noexcept;
    ProcessHandle(const ProcessHandle &) = delete;
    ProcessHandle &operator=(const ProcessHandle &) = delete;

    // A process the caller holds (its own child, not yet reaped: a QProcess
    // still running, read in the thread that owns it), whose number is its
    // own until it is reaped.
    static ProcessHandle ofHeldChild(qint64 pid) { return ofNumber(pid); }
    // Whatever process has the number now: what it is, /proc tells under its
    // number while the handle shows it running.
    static ProcessHandle ofNumber(qint64 pid);
    // The process numbered pid (one a library names, such as the web engine's
    // page process) if it is a descendant of this process; else no handle.
    static ProcessHandle ofOwnDescendant(qint64 pid);
    // The process now numbered pid, if it is still the one that /proc showed
    // started at startTime (its stat's 22nd field); else no handle.
    static ProcessHandle ofListed(qint64 pid, quint64 startTime);

    bool isValid() const { return mFd >= 0; }
    qint64 pid() const { return mPid; }
    // Sends the signal to the process; false when it has ended (or no handle).
    // Each signal sent is written to the record of sent signals, with why.
    bool signal(int signal, const QString &why = {}) const;
    // Sends the signal to every process of the group the process leads (its
    // number as group id), also after it ended and was reaped while a member
    // lives: the group is the handle's, never a later one of that number.
    // False when no member is left or the kernel cannot (before 6.9).
    bool signalGroup(int signal, const QString &why = {}) const;
    // The process has ended (a zombie counts as ended).
    bool hasEnded() const;

private:
    friend class GroupTie; // keeps a descriptor of its own on the process
    ProcessHandle(int fd, qint64 pid);
    int mFd = -1;
    qint64 mPid = 0;
};

// One process as /proc lists it.
struct ListedProcess
{
    qint64 pid = 0;
    qint64 parent = 0;
    quint64 startTime = 0;
    bool living = false; // neither a zombie nor dead
};

// Every process /proc lists now.
QList<ListedProcess> ListProcesses();

// The signal to the group that the process a pidfd holds leads, as
// signalGroup() sends it but recording and allocating nothing: for a signal
// handler, which writes its own record lines.
bool SignalGroupThroughDescriptor(int pidfd, int signal);

// Handles on the living descendants of the process that handle holds,
// listed from /proc; each verified by its start time after it was opened.
std::vector<ProcessHandle> DescendantsOf(const ProcessHandle &root);

// Sends the signal to the process numbered pid (one a library names, such as
// the web engine's page process) only if it is a descendant of this process,
// looked up through a handle opened first: a number the process left when it
// ended and was reaped, now another's, is sent nothing. As kill(): true when sent.
bool SignalOwnDescendant(qint64 pid, int signal,
                         const QString &why
                         = QStringLiteral("a descendant (the web engine's page process), by its case"));

// The record of sent signals: every signal the suite's own code sends (but the
// probe 0), a line each, shared by every test process of the build tree
// (sent-signals.log in it; OV_SIGNAL_RECORD names another file), so that a
// process that died by a signal can be told who of the suite sent it, or
// that none did. A line: when (ms since the epoch), the signal, to whom (a
// process or a group, by handle or by number, and its command line), who
// sent it (process, program, case) and why.
QString SignalRecordPath();
// Names the case running now, for the record's lines (the test main sets it).
void SetCaseNamer(std::function<QString()> namer);
void RecordSignal(qint64 target, bool group, bool byNumber, int signal, const QString &why);
// A record's line but its time (the line's first word): made beforehand for a
// signal sent where nothing may allocate (a signal handler).
QByteArray RecordLineAfterTime(qint64 target, bool group, bool byNumber, int signal, const QString &why);
// The record's lines from since (ms since the epoch) on that name pid as their
// process or group as their group (0: none).
QStringList SignalsSentTo(qint64 pid, qint64 group, qint64 since);
// The record's lines of the signal from since on, whoever they went to.
QStringList SignalsSent(int signal, qint64 since);
// QProcess's terminate() and kill() of a child it still holds, recorded.
void TerminateChild(QProcess &process, const QString &why);
void KillChild(QProcess &process, const QString &why);
// The signal to the group a child leads, by its number: for a kernel without
// group signals through a handle (before 6.9), sent only while QProcess has
// not reaped the child, whose number then is still its own and its group's.
void SignalChildGroupByNumber(const QProcess &process, int signal, const QString &why);
// "SIGKILL (9)".
QString SignalName(int signal);
// What ended a program (pid, of the process group group) that died by a
// signal, started at since (ms since the epoch): the signal; each line of
// the record that named the program or its group, or, where none did, that
// no code of the suite sent it one and every line of that signal the suite
// sent meanwhile, with the senders outside the suite it can then have come
// from; and the last lines the program printed. Empty when it ended by
// itself.
QString WhatEndedIt(const QProcess &program, qint64 pid, qint64 group, qint64 since, const QString &printed);

// As ctest ends a test at its time-out: the process stopped so that it
// starts nothing more, then each of its descendants the same way, children
// before their parent, each killed, and the process itself last. A stopped
// parent cannot reap its children, so none of their numbers frees meanwhile;
// every signal goes through a handle.
void KillTree(const ProcessHandle &root);

} // namespace TestSupport
