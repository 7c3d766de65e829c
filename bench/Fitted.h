// A family whose times are fitted to its sizes, in place of the benchmark
// library's ->Complexity(big_o): ->Apply(Fitted::As<benchmark::oN>). The
// library's own fit reads the first of the family's runs without an error,
// so a family whose every size reported one ended ov-bench inside it (a
// missing peer, say); ov-bench fits the runs itself as they are reported
// (Fitted::Reporter, BenchMain.cpp) and a family with no run to fit has its
// errors told like any other's.
#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <vector>

namespace Fitted {

// Names the curve on the family's runs (the library's fit is off): a run
// carries the function as its complexity_lambda.
template<benchmark::BigO curve> double Mark(benchmark::IterationCount n)
{
    return double(n);
}

template<benchmark::BigO curve> void As(benchmark::internal::Benchmark *bench)
{
    bench->Complexity(&Mark<curve>)->Complexity(benchmark::oNone);
}

// The curve a run's family asked for; oNone for a family not fitted.
benchmark::BigO CurveOf(const benchmark::BenchmarkReporter::Run &run);

// The library's two rows of a fit ("_BigO", "_RMS") of the runs of one
// family, as it reports them; none for fewer than two runs.
std::vector<benchmark::BenchmarkReporter::Run> Fit(const std::vector<benchmark::BenchmarkReporter::Run> &runs,
                                                   benchmark::BigO curve);

// Passes every run on to the reporter it wraps, and after the last run of a
// fitted family (when another family's first comes, or at the end) the
// family's fit.
class Reporter : public benchmark::BenchmarkReporter
{
public:
    // The library's display reporter is its own; a file reporter, this one's.
    explicit Reporter(benchmark::BenchmarkReporter *inner);
    explicit Reporter(std::unique_ptr<benchmark::BenchmarkReporter> inner);
    bool ReportContext(const Context &context) override;
    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

private:
    void ReportFits(int64_t exceptFamily);

    std::unique_ptr<benchmark::BenchmarkReporter> mOwned;
    benchmark::BenchmarkReporter *mInner;
    struct Family
    {
        benchmark::BigO curve = benchmark::oNone;
        std::vector<Run> runs;
    };
    std::map<int64_t, Family> mFamilies; // by the run's family index, not yet fitted
};

} // namespace Fitted
