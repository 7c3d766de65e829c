#include "ProcessTie.h"

#include "ProcessHandle.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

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

// The tied groups, read by the signal handler: everything it needs is made
// when a group is tied, since nothing may allocate there.
struct TiedGroup
{
    std::atomic<bool> taken { false };
    std::atomic<int> fd { -1 }; // set last, cleared first
    char record[PATH_MAX] {}; // the record's path, or empty
    char termLine[1024] {};
    char killLine[1024] {};
};

constexpr int kTiedGroups = 64;
TiedGroup gTied[kTiedGroups];
// Handlers running now: a tie's descriptor closes only while none is.
std::atomic<int> gEnding { 0 };
std::atomic<bool> gEndingOnce { false };

constexpr int kEndingSignals[] = { SIGINT, SIGTERM, SIGHUP };

void CopyLine(char *to, size_t size, const QByteArray &line)
{
    const size_t length = std::min(size_t(line.size()), size - 1);
    std::memcpy(to, line.constData(), length);
    if (length > 0)
        to[length - 1] = '\n'; // a line cut short still ends as one
    to[length] = '\0';
}

qint64 MonotonicMs()
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// "<ms since the epoch> <line>" appended to the record, as RecordSignal writes it.
void WriteRecordLine(const TiedGroup &tied, const char *line)
{
    if (tied.record[0] == '\0')
        return;
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    unsigned long long ms
        = (unsigned long long)(now.tv_sec) * 1000 + (unsigned long long)(now.tv_nsec / 1000000);
    char bytes[1100];
    char digits[24];
    int count = 0;
    do {
        digits[count++] = char('0' + ms % 10);
        ms /= 10;
    } while (ms > 0);
    size_t at = 0;
    while (count > 0)
        bytes[at++] = digits[--count];
    bytes[at++] = ' ';
    const size_t length = std::min(std::strlen(line), sizeof(bytes) - at);
    std::memcpy(bytes + at, line, length);
    at += length;
    const int fd = ::open(tied.record, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    [[maybe_unused]] const ssize_t written = ::write(fd, bytes, at);
    ::close(fd);
}

void EndTiedGroups(int signal)
{
    const int savedErrno = errno;
    gEnding.fetch_add(1);
    // A second ending signal, in another thread, leaves the ending to the first.
    if (!gEndingOnce.exchange(true)) {
        // Held until this process ends: no tie closes one while a handler runs.
        int asked[kTiedGroups];
        TiedGroup *of[kTiedGroups];
        int count = 0;
        for (TiedGroup &tied : gTied) {
            const int fd = tied.fd.load();
            if (fd >= 0 && SignalGroupThroughDescriptor(fd, SIGTERM)) {
                WriteRecordLine(tied, tied.termLine);
                of[count] = &tied;
                asked[count++] = fd;
            }
        }
        // Until each leader has ended (its descriptor reads), or the grace has passed.
        const qint64 until = MonotonicMs() + kPeerStopGraceMs;
        for (qint64 left = kPeerStopGraceMs; count > 0 && left > 0; left = until - MonotonicMs()) {
            pollfd leaders[kTiedGroups];
            for (int i = 0; i < count; ++i)
                leaders[i] = pollfd { asked[i], POLLIN, 0 };
            if (::poll(leaders, nfds_t(count), int(std::min<qint64>(left, 100))) == count)
                break;
        }
        // What is left of each group, also where its leader ended.
        for (int i = 0; i < count; ++i)
            if (SignalGroupThroughDescriptor(asked[i], SIGKILL))
                WriteRecordLine(*of[i], of[i]->killLine);
        errno = savedErrno;
        // SA_RESETHAND made it end this process again; it comes as the handler returns.
        ::raise(signal);
    }
    gEnding.fetch_sub(1);
}

void TieEndingSignals()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const int signal : kEndingSignals) {
            struct sigaction before
            {
            };
            if (::sigaction(signal, nullptr, &before) != 0 || before.sa_handler != SIG_DFL
                || (before.sa_flags & SA_SIGINFO))
                continue; // ignored, or someone else's
            struct sigaction ending
            {
            };
            ending.sa_handler = EndTiedGroups;
            ending.sa_flags = SA_RESETHAND;
            sigemptyset(&ending.sa_mask);
            for (const int other : kEndingSignals)
                sigaddset(&ending.sa_mask, other);
            ::sigaction(signal, &ending, nullptr);
        }
    });
}

} // namespace

GroupTie::GroupTie(const ProcessHandle &leader, const QString &name)
{
    if (!leader.isValid())
        return;
    TieEndingSignals();
    for (int slot = 0; slot < kTiedGroups; ++slot) {
        bool free = false;
        if (!gTied[slot].taken.compare_exchange_strong(free, true))
            continue;
        const int fd = ::fcntl(leader.mFd, F_DUPFD_CLOEXEC, 0);
        if (fd < 0) {
            gTied[slot].taken.store(false);
            return;
        }
        TiedGroup &tied = gTied[slot];
        const QString why = name + QStringLiteral(" (a peer): its group, as this process ends by a signal");
        const QByteArray record = SignalRecordPath().toLocal8Bit();
        const size_t length = size_t(record.size()) < sizeof(tied.record) ? size_t(record.size()) : 0;
        std::memcpy(tied.record, record.constData(), length);
        tied.record[length] = '\0';
        CopyLine(tied.termLine, sizeof(tied.termLine),
                 RecordLineAfterTime(leader.pid(), true, false, SIGTERM, why));
        CopyLine(tied.killLine, sizeof(tied.killLine),
                 RecordLineAfterTime(leader.pid(), true, false, SIGKILL,
                                     why + QStringLiteral(", %1 ms after SIGTERM").arg(kPeerStopGraceMs)));
        tied.fd.store(fd);
        mSlot = slot;
        return;
    }
}

GroupTie::~GroupTie()
{
    release();
}

GroupTie::GroupTie(GroupTie &&other) noexcept
    : mSlot(std::exchange(other.mSlot, -1))
{ }

GroupTie &GroupTie::operator=(GroupTie &&other) noexcept
{
    if (this != &other) {
        release();
        mSlot = std::exchange(other.mSlot, -1);
    }
    return *this;
}

void GroupTie::release()
{
    if (mSlot < 0)
        return;
    TiedGroup &tied = gTied[std::exchange(mSlot, -1)];
    const int fd = tied.fd.exchange(-1);
    // A handler that may hold the descriptor ends this process.
    while (gEnding.load() > 0)
        ::sched_yield();
    ::close(fd);
    tied.taken.store(false);
}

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
