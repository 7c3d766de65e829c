// The ratio of each pair of runs (ours and a peer's on the same work, one right
// after the other), printed as min / median / max: a moment of load on the
// machine shows as spread instead of moving the whole figure.
#pragma once

#include "BenchProcess.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace BenchPeers {

class PairRatios
{
public:
    // numerator / denominator of one pair; a pair without a time is left out.
    void add(double numerator, double denominator)
    {
        if (denominator > 0 && std::isfinite(numerator / denominator))
            mRatios.push_back(numerator / denominator);
    }

    // "<name>" is the median, "<name>_min" and "<name>_max" the ends.
    void report(benchmark::State &state, const std::string &name) const
    {
        if (mRatios.empty())
            return;
        std::vector<double> sorted = mRatios;
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
        state.counters[name + "_min"] = sorted.front();
        state.counters[name] = median;
        state.counters[name + "_max"] = sorted.back();
    }

private:
    std::vector<double> mRatios;
};

// Runs one pair, ours and the peer's, each timing itself (seconds), in an
// order that alternates from one pair to the next: the second of a pair finds
// the caches warm and the first one's freed memory, so neither side always
// takes that place.
class AlternatingPairs
{
public:
    template<typename Ours, typename Peer> std::pair<double, double> run(Ours &&ours, Peer &&peer)
    {
        double oursSeconds = 0;
        double peerSeconds = 0;
        if (mOursFirst) {
            oursSeconds = ours();
            peerSeconds = peer();
        } else {
            peerSeconds = peer();
            oursSeconds = ours();
        }
        mOursFirst = !mOursFirst;
        return { oursSeconds, peerSeconds };
    }

private:
    bool mOursFirst = true;
};

// For Apply: a benchmark's repetitions reported only as aggregates, min and max among them.
inline void minAndMax(benchmark::internal::Benchmark *bench)
{
    bench->ComputeStatistics("min", [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); })
        ->ReportAggregatesOnly(true);
}

// For Apply: seven repetitions in milliseconds, reported as min / median / max.
inline void minMedianMax(benchmark::internal::Benchmark *bench)
{
    minAndMax(bench->Repetitions(BenchProcess::repeats(7)));
    bench->Unit(benchmark::kMillisecond);
}

} // namespace BenchPeers
