#include "TestProcessFolder.h"

#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

extern char **environ;

namespace TestProcessFolder {

namespace {

bool StartWatcher(char *folder)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawnattr_init(&attributes);
    // Its input the pipe's end that only this process writes; its output
    // nowhere, so that nothing waiting for the test's output waits for it.
    ::posix_spawn_file_actions_adddup2(&actions, ends[0], 0);
    ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // A session of its own: a kill of the test's process group spares it.
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    char sh[] = "sh", dashC[] = "-c", name[] = "ov-test-folder-watcher";
    // Waits for the end of its input, then removes the folder ($1) until it is
    // gone (a peer being ended may still write a log there), for at most 30 s.
    char script[] = "read -r _; n=0; while [ -e \"$1\" ] && [ $n -lt 300 ]; do rm -rf -- \"$1\"; "
                    "[ -e \"$1\" ] && sleep 0.1; n=$((n + 1)); done";
    char *arguments[] = { sh, dashC, script, name, folder, nullptr };
    pid_t watcher = 0;
    const bool started = ::posix_spawn(&watcher, "/bin/sh", &actions, &attributes, arguments, environ) == 0;
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attributes);
    ::close(ends[0]);
    // The other end stays open until this process ends.
    if (!started)
        ::close(ends[1]);
    return started;
}

} // namespace

QByteArray Make()
{
    const char *base = std::getenv("TMPDIR");
    QByteArray path = QByteArray(base && *base ? base : "/tmp") + "/ov-test-XXXXXX";
    if (!::mkdtemp(path.data()))
        return {};
    if (!StartWatcher(path.data())) {
        ::rmdir(path.constData());
        return {};
    }
    ::setenv("TMPDIR", path.constData(), 1);
    return path;
}

} // namespace TestProcessFolder
