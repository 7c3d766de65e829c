// The process's CPU time so far, for the benchmarks that report a share of a core.
#pragma once

#include <ctime>

inline double CPUSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}
