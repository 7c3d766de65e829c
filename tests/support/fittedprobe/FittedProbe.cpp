// Families fitted to their sizes as ov-bench fits them (bench/Fitted.h),
// for the harness's tests of the fit: one whose every size reports an error,
// and one family of times set by hand fitted once by the benchmark library
// and once by ov-bench, whose fits must agree.
#include "Fitted.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

void EveryErrors(benchmark::State &state)
{
    state.SkipWithError("no peer");
    for (auto _ : state) { }
}

// 2 ns · n², and a little over, so that the fit has something left over.
void Squares(benchmark::State &state)
{
    const double n = double(state.range(0));
    for (auto _ : state)
        state.SetIterationTime(2e-9 * n * n + 1e-7 * double(state.range(0) % 7));
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(EveryErrors)->Arg(10)->Arg(20)->Arg(40)->Apply(Fitted::As<benchmark::oN>);
BENCHMARK(Squares)
    ->Name("ByTheLibrary")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->UseManualTime()
    ->Iterations(1)
    ->Complexity(benchmark::oNSquared);
BENCHMARK(Squares)
    ->Name("ByOvBench")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->UseManualTime()
    ->Iterations(1)
    ->Apply(Fitted::As<benchmark::oNSquared>);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    Fitted::Reporter display(benchmark::CreateDefaultDisplayReporter());
    Fitted::Reporter file(std::make_unique<benchmark::JSONReporter>());
    benchmark::RunSpecifiedBenchmarks(&display, &file);
    return 0;
}
