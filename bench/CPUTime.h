// The process's CPU time so far, for the benchmarks that report a share of a
// core, and a run of the event loop with a traffic timer going.
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <ctime>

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

// Turns the event loop for ms with traffic started, then stops it: the wall
// and CPU seconds the run took.
inline TimedRun RunWithTraffic(QTimer &traffic, int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    const double cpuStart = CPUSeconds();
    wall.start();
    traffic.start();
    loop.exec();
    traffic.stop();
    return { wall.elapsed() / 1000.0, CPUSeconds() - cpuStart };
}
