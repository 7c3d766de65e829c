// What several fuzz targets share: an application object (the replay program
// makes one; a libFuzzer binary does not) and the check that stops a run.
#pragma once

#include <QCoreApplication>
#include <cstdlib>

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

} // namespace FuzzSupport
