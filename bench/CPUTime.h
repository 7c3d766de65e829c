// The process's CPU time so far, for the benchmarks that report a share of a
// core, and a run of the event loop with a traffic timer going.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <ctime>
#include <functional>

inline double CPUSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

struct TimedRun
{
    double seconds = 0;
    double cpuSeconds = 0;
};

// Turns the event loop for ms with traffic started, then stops it and turns
// it on until settled() holds (at most a second more): what came in the run
// is handled to its end there, a frame a view holds for its end, a paint
// asked for. The wall seconds of the traffic and the CPU seconds of it all.
inline TimedRun RunWithTraffic(QTimer &traffic, int ms, const std::function<bool()> &settled = {})
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    const double cpuStart = CPUSeconds();
    wall.start();
    traffic.start();
    loop.exec();
    traffic.stop();
    const double seconds = wall.elapsed() / 1000.0;
    // Waiting for the events that settle it: a timed processEvents spins.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(1000);
    while (settled && !settled() && deadline.isActive())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    return { seconds, CPUSeconds() - cpuStart };
}
