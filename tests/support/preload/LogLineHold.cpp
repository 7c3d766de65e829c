// Preloaded into httpd by a test: holds back the access-log line that holds
// OV_HOLD_LOG_LINE for OV_HOLD_LOG_MS milliseconds, or until the file
// OV_HOLD_LOG_UNTIL exists, as a worker that the system leaves waiting writes
// its line late, after its answer has gone out and other workers have
// answered and written theirs. Built without the
// sanitizers: it is loaded before their runtime.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

namespace {

bool IsAccessLog(int fd)
{
    char link[64];
    char path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    static const char kName[] = "/access.log";
    const size_t name = sizeof kName - 1;
    return length >= ssize_t(name) && std::memcmp(path + length - name, kName, name) == 0;
}

void HoldIfChosen(int fd, const void *data, size_t size)
{
    const char *line = std::getenv("OV_HOLD_LOG_LINE");
    if (!line || !*line || !memmem(data, size, line, std::strlen(line)) || !IsAccessLog(fd))
        return;
    if (const char *until = std::getenv("OV_HOLD_LOG_UNTIL"); until && *until) {
        timespec step { 0, 1000000 };
        while (access(until, F_OK) != 0)
            nanosleep(&step, nullptr);
        return;
    }
    const char *ms = std::getenv("OV_HOLD_LOG_MS");
    const long held = ms ? std::atol(ms) : 0;
    timespec wait { held / 1000, (held % 1000) * 1000000 };
    while (nanosleep(&wait, &wait) != 0) {
    }
}

} // namespace

extern "C" {

ssize_t write(int fd, const void *data, size_t size)
{
    static const auto next = reinterpret_cast<ssize_t (*)(int, const void *, size_t)>(dlsym(RTLD_NEXT, "write"));
    HoldIfChosen(fd, data, size);
    return next(fd, data, size);
}

} // extern "C"
