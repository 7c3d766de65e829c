// A program a test (or a benchmark) starts ends when the process that started
// it ends, however it ends.
#pragma once

class QProcess;
class QString;

namespace TestSupport {

class ProcessHandle;

// How long a peer's group is given between its SIGTERM and its SIGKILL. A
// peer may ignore SIGTERM, so this waits for what may not happen: short, and
// never the long limit of a wait for what will.
constexpr int kPeerStopGraceMs = 5000;

// Lets the program that process starts end when this process ends (killed
// too): the kernel sends it SIGTERM then. The signal reaches the process
// started, so a daemon must stay in the foreground (not fork itself away); and
// it comes when the thread that started it ends, so start peers from the main
// thread. It inherits no descriptor of this process but its standard input,
// output and error, so that no peer, however long it takes to stop, keeps the
// web engine's processes (whose sockets end here) running after this one.
// ownGroup: it leads a process group of its own, which a stop can end whole
// (a server's workers with it: killed alone, httpd left them serving).
void endWithThisProcess(QProcess &process, bool ownGroup = false);

// Ties the process group a program leads to this process's end by a signal
// (a Ctrl-C's SIGINT, a SIGTERM, a closed terminal's SIGHUP): the kernel's
// SIGTERM at this process's end reaches the program alone, which may ignore
// it, and never what it started. At such a signal each tied group is asked
// to end, given kPeerStopGraceMs, killed, and the signal then ends this
// process as it would have (a second Ctrl-C at once). A signal this process
// ignores stays ignored. Each signal goes through the tie's own descriptor on
// the leader, so a group the tie outlived is sent nothing, and is recorded.
class GroupTie
{
public:
    GroupTie() = default;
    // leader: a handle on the program, opened while it is this process's child.
    GroupTie(const ProcessHandle &leader, const QString &name);
    ~GroupTie();
    GroupTie(GroupTie &&other) noexcept;
    GroupTie &operator=(GroupTie &&other) noexcept;
    GroupTie(const GroupTie &) = delete;
    GroupTie &operator=(const GroupTie &) = delete;

private:
    void release();
    int mSlot = -1;
};

} // namespace TestSupport
