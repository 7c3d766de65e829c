/*
 * Defines the C library's receive functions in the program itself, so that dynamically linked
 * callers reach these first. Each wrapper adds one to its descriptor's counter, then hands its
 * arguments to the next definition and returns that result unchanged. Counts only grow, so a
 * caller measures a stretch of work by subtracting two readings.
 */
#include "ReceiveCalls.h"

#include <array>
#include <atomic>
#include <dlfcn.h>
#include <sys/socket.h>

namespace {

// Indexed by descriptor number and not cleared on close: a reused number continues the old count.
std::array<std::atomic<qint64>, 4096> gCalls {};

void Count(int descriptor)
{
    // Descriptors from 4096 up go uncounted, but their calls are still forwarded.
    if (descriptor >= 0 && size_t(descriptor) < gCalls.size())
        gCalls[size_t(descriptor)].fetch_add(1, std::memory_order_relaxed);
}

// The next definition of the call: the C library's, or a sanitizer's that forwards to it.
template<typename Call> Call Next(const char *name)
{
    // RTLD_NEXT skips this program's own definition, which would otherwise call itself without
    // end.
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

} // namespace

qint64 ReceiveCalls::On(qintptr descriptor)
{
    return descriptor >= 0 && size_t(descriptor) < gCalls.size() ? gCalls[size_t(descriptor)].load() : 0;
}

extern "C" {

ssize_t recv(int fd, void *buffer, size_t size, int flags)
{
    static const auto next = Next<ssize_t (*)(int, void *, size_t, int)>("recv");
    // Counted before the call, so one that fails or finds nothing counts too.
    Count(fd);
    return next(fd, buffer, size, flags);
}

ssize_t __recv_chk(int fd, void *buffer, size_t size, size_t room, int flags)
{
    static const auto next = Next<ssize_t (*)(int, void *, size_t, size_t, int)>("__recv_chk");
    Count(fd);
    return next(fd, buffer, size, room, flags);
}

ssize_t recvfrom(int fd, void *__restrict buffer, size_t size, int flags, sockaddr *__restrict from,
                 socklen_t *__restrict length)
{
    static const auto next = Next<ssize_t (*)(int, void *, size_t, int, sockaddr *, socklen_t *)>("recvfrom");
    Count(fd);
    return next(fd, buffer, size, flags, from, length);
}

ssize_t __recvfrom_chk(int fd, void *buffer, size_t size, size_t room, int flags, sockaddr *from, socklen_t *length)
{
    static const auto next
        = Next<ssize_t (*)(int, void *, size_t, size_t, int, sockaddr *, socklen_t *)>("__recvfrom_chk");
    Count(fd);
    return next(fd, buffer, size, room, flags, from, length);
}

ssize_t recvmsg(int fd, msghdr *message, int flags)
{
    static const auto next = Next<ssize_t (*)(int, msghdr *, int)>("recvmsg");
    Count(fd);
    return next(fd, message, flags);
}

// Adds one per call whatever the batch: a count of 32 messages still adds 1.
int recvmmsg(int fd, mmsghdr *messages, unsigned int count, int flags, timespec *timeout)
{
    static const auto next = Next<int (*)(int, mmsghdr *, unsigned int, int, timespec *)>("recvmmsg");
    Count(fd);
    return next(fd, messages, count, flags, timeout);
}

} // extern "C"
