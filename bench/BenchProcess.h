// What a benchmark process is given before its first benchmark (BenchMain.cpp):
// a folder of its own that goes with it, a network namespace of its own, and
// every process it starts ended with it, however it ends.
#pragma once

#include <QString>
#include <functional>

namespace BenchProcess {

// Empty when the process has its network namespace of its own (lo up, nothing
// else); otherwise why not: a benchmark that makes interfaces, addresses or
// listeners fails with it.
QString networkError();

// True in the test tree's once-run (bench.FAMILY, OV_BENCH_ONCE=1): it is
// there to walk the benchmark's code, not to measure it, so a benchmark gives
// it its smallest work; ./bench.sh's runs keep their sizes.
bool onceRun();

// The work of a run: `measured` in ./bench.sh's runs, `once` in the once-run.
template <typename T>
T work(T measured, T once)
{
    return onceRun() ? once : measured;
}

// A benchmark's fixed count of iterations: at most two in the once-run (both
// orders of its alternating pairs).
inline long long times(long long measured)
{
    return onceRun() && measured > 2 ? 2 : measured;
}

// A benchmark's repetitions: one in the once-run.
inline int repeats(int measured)
{
    return onceRun() ? 1 : measured;
}

// Runs the step at the end of main(), after the last benchmark, while the
// application and its font database still exist (a widget destroyed after
// main() would ask the gone database): for what a benchmark keeps to the end
// of the process. The last step given runs first.
void atEnd(std::function<void()> step);

} // namespace BenchProcess
