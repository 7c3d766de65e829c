#include "Fitted.h"

#include <cmath>
#include <functional>
#include <utility>

namespace Fitted {

namespace {

using Run = benchmark::BenchmarkReporter::Run;

std::function<double(double)> Curve(benchmark::BigO curve)
{
    switch (curve) {
    case benchmark::oN:
        return [](double n) {
            return n;
        };
    case benchmark::oNSquared:
        return [](double n) {
            return n * n;
        };
    case benchmark::oNCubed:
        return [](double n) {
            return n * n * n;
        };
    case benchmark::oLogN:
        return [](double n) {
            return std::log2(n);
        };
    case benchmark::oNLogN:
        return [](double n) {
            return n * std::log2(n);
        };
    default:
        return [](double) {
            return 1.0;
        };
    }
}

struct LeastSquares
{
    benchmark::BigO curve = benchmark::o1;
    double coefficient = 0;
    double rms = 0; // relative to the mean time
};

// time ≈ coefficient · curve(n), with the root mean square of what is left
// over the mean time.
LeastSquares Least(const std::vector<double> &n, const std::vector<double> &time, benchmark::BigO curve)
{
    const auto g = Curve(curve);
    double gg = 0, t = 0, tg = 0;
    for (size_t i = 0; i < n.size(); ++i) {
        gg += g(n[i]) * g(n[i]);
        t += time[i];
        tg += time[i] * g(n[i]);
    }
    LeastSquares fit;
    fit.curve = curve;
    fit.coefficient = tg / gg;
    double left = 0;
    for (size_t i = 0; i < n.size(); ++i)
        left += std::pow(time[i] - fit.coefficient * g(n[i]), 2);
    fit.rms = std::sqrt(left / double(n.size())) / (t / double(n.size()));
    return fit;
}

// oAuto: the curve that fits best, 1 where none fits better.
LeastSquares Best(const std::vector<double> &n, const std::vector<double> &time, benchmark::BigO curve)
{
    if (curve != benchmark::oAuto)
        return Least(n, time, curve);
    LeastSquares best = Least(n, time, benchmark::o1);
    for (const benchmark::BigO other :
         { benchmark::oLogN, benchmark::oN, benchmark::oNLogN, benchmark::oNSquared, benchmark::oNCubed }) {
        const LeastSquares fit = Least(n, time, other);
        if (fit.rms < best.rms)
            best = fit;
    }
    return best;
}

double Multiplier(benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kSecond:
        return 1;
    case benchmark::kMillisecond:
        return 1e3;
    case benchmark::kMicrosecond:
        return 1e6;
    default:
        return 1e9;
    }
}

} // namespace

benchmark::BigO CurveOf(const Run &run)
{
    using Marked = std::pair<benchmark::BigOFunc *, benchmark::BigO>;
    for (const auto &[mark, curve] :
         { Marked { &Mark<benchmark::o1>, benchmark::o1 }, Marked { &Mark<benchmark::oN>, benchmark::oN },
           Marked { &Mark<benchmark::oNSquared>, benchmark::oNSquared },
           Marked { &Mark<benchmark::oNCubed>, benchmark::oNCubed },
           Marked { &Mark<benchmark::oLogN>, benchmark::oLogN },
           Marked { &Mark<benchmark::oNLogN>, benchmark::oNLogN },
           Marked { &Mark<benchmark::oAuto>, benchmark::oAuto } })
        if (run.complexity_lambda == mark)
            return curve;
    return benchmark::oNone;
}

std::vector<Run> Fit(const std::vector<Run> &runs, benchmark::BigO curve)
{
    if (runs.size() < 2)
        return {};
    std::vector<double> n, cpu, real;
    for (const Run &run : runs) {
        n.push_back(double(run.complexity_n));
        cpu.push_back(run.cpu_accumulated_time / double(run.iterations));
        real.push_back(run.real_accumulated_time / double(run.iterations));
    }
    // The real time on the curve the CPU time chose, as the library does.
    const LeastSquares onCpu = Best(n, cpu, curve);
    const LeastSquares onReal = Least(n, real, onCpu.curve);

    const Run &first = runs.front();
    Run bigO;
    // As the library names and sizes them: the family's name without its
    // arguments, the coefficient in the default unit, the share in the runs'.
    bigO.run_name = first.run_name;
    bigO.run_name.args.clear();
    bigO.family_index = first.family_index;
    bigO.per_family_instance_index = first.per_family_instance_index;
    bigO.run_type = Run::RT_Aggregate;
    bigO.repetitions = first.repetitions;
    bigO.repetition_index = Run::no_repetition_index;
    bigO.threads = first.threads;
    bigO.report_label = first.report_label;
    bigO.statistics = first.statistics;
    bigO.iterations = 0;
    Run rms = bigO;

    bigO.aggregate_name = "BigO";
    bigO.aggregate_unit = benchmark::kTime;
    bigO.real_accumulated_time = onReal.coefficient;
    bigO.cpu_accumulated_time = onCpu.coefficient;
    bigO.report_big_o = true;
    bigO.complexity = onCpu.curve;

    // A share, not a time: divided here by what the reporter multiplies by.
    rms.aggregate_name = "RMS";
    rms.time_unit = first.time_unit;
    rms.aggregate_unit = benchmark::kPercentage;
    rms.real_accumulated_time = onReal.rms / Multiplier(first.time_unit);
    rms.cpu_accumulated_time = onCpu.rms / Multiplier(first.time_unit);
    rms.report_rms = true;
    rms.complexity = onCpu.curve;
    return { bigO, rms };
}

Reporter::Reporter(benchmark::BenchmarkReporter *inner)
    : mInner(inner)
{ }

Reporter::Reporter(std::unique_ptr<benchmark::BenchmarkReporter> inner)
    : mOwned(std::move(inner))
    , mInner(mOwned.get())
{ }

bool Reporter::ReportContext(const Context &context)
{
    // The library sets this reporter's streams (the file's for --benchmark_out).
    mInner->SetOutputStream(&GetOutputStream());
    mInner->SetErrorStream(&GetErrorStream());
    return mInner->ReportContext(context);
}

void Reporter::ReportRuns(const std::vector<Run> &runs)
{
    if (!runs.empty())
        ReportFits(runs.front().family_index);
    mInner->ReportRuns(runs);
    for (const Run &run : runs) {
        const benchmark::BigO curve = CurveOf(run);
        if (curve == benchmark::oNone || run.run_type != Run::RT_Iteration || run.error_occurred)
            continue;
        Family &family = mFamilies[run.family_index];
        family.curve = curve;
        family.runs.push_back(run);
    }
}

void Reporter::Finalize()
{
    ReportFits(-1);
    mInner->Finalize();
}

void Reporter::ReportFits(int64_t exceptFamily)
{
    for (auto family = mFamilies.begin(); family != mFamilies.end();) {
        if (family->first == exceptFamily) {
            ++family;
            continue;
        }
        const std::vector<Run> fit = Fit(family->second.runs, family->second.curve);
        if (!fit.empty())
            mInner->ReportRuns(fit);
        family = mFamilies.erase(family);
    }
}

} // namespace Fitted
