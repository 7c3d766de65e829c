// The application object of the widget benchmarks, made while the program
// starts: widgets need a QApplication, and it must exist before any other
// benchmark makes a plain core one. One object for every file that includes it.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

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

// A left click at a point of a widget, as the pointer gives it.
inline void ClickAt(QWidget *widget, QPointF at)
{
    QMouseEvent down(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &up);
}

} // namespace BenchWidgets
