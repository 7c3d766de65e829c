// Reports "shown CPU" on standard output once the watched window's first paint
// is done, and ends the program: the start-up benchmark's measuring point,
// shared by the program and its bare yardstick (which links nothing else of
// ours). CPU is the main thread's CPU time so far in milliseconds, from the
// process's start: the work on the way to the first paint, which a loaded
// machine stretches less than the wall clock (helper threads run beside it).
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <cstdio>
#include <ctime>

class FirstPaintProbe : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !mSeen) {
            mSeen = true;
            QMetaObject::invokeMethod(this, [] {
                timespec used {};
                clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
                std::printf("shown %.3f\n", double(used.tv_sec) * 1e3 + double(used.tv_nsec) / 1e6);
                std::fflush(stdout);
                QCoreApplication::quit();
            }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool mSeen = false;
};
