// What several fuzz targets need before they run: an application object (the
// replay program makes one; a libFuzzer binary does not).
#pragma once

#include <QCoreApplication>

namespace FuzzSupport {

inline void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = { name, nullptr };
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

} // namespace FuzzSupport
