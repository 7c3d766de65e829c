// What several fuzz targets share: an application object (the replay program
// makes one; a libFuzzer binary does not) and the check that stops a run.
#pragma once

#include <QCoreApplication>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>

namespace FuzzSupport {

// An abort, not an exception: libFuzzer records the input that broke the promise.
inline void Check(bool condition)
{
    if (!condition)
        std::abort();
}

inline void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = { name, nullptr };
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

// Files written past this size fail as on a full disk: an archive target's
// campaign must not fill a shared disk with what a small input unpacks to.
inline void BoundWrittenFiles()
{
    static const bool bounded = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, rlim_t(16) << 20);
        return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }();
    Check(bounded);
}

} // namespace FuzzSupport
