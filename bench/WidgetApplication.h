// The application object of the widget benchmarks, made while the program
// starts: widgets need a QApplication, and it must exist before any other
// benchmark makes a plain core one. One object for every file that includes it.
#pragma once

#include <QApplication>

namespace BenchWidgets {

struct Application
{
    Application()
    {
        static int argc = 1;
        static char name[] = "ov-bench";
        static char *argv[] = { name, nullptr };
        if (!QCoreApplication::instance())
            new QApplication(argc, argv);
    }
};

inline Application application;

} // namespace BenchWidgets
