#pragma once
// A product and its baseline timed in turns, round by round, on wall time:
// on a shared machine a burst of load then falls on both sides alike. Each
// round times both (which goes first alternates) and the median over the
// rounds of each round's ratio is reported, with the median time per call
// of each side.
//
// Use in a benchmark registered with ->Iterations(1)->UseManualTime(): the
// run's time is the product's time per call, its counters "ratio" and
// "baseline_ms" (RatioReporter::addGoal reads "ratio").

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace bench {

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Seconds per call of `f` over `calls` calls.
template <typename F> double secondsPerCall(F& f, int calls) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) f();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count() / calls;
}

struct InterleaveOptions {
    int rounds = 7;
    double turnSeconds = 0.1; // a turn repeats its call until about this long
    // Rounds when one call takes over a second: a few then say enough.
    int longRounds = 3;
};

template <typename Product, typename Baseline>
void interleave(benchmark::State& state, Product&& product, Baseline&& baseline,
                InterleaveOptions options = {}) {
    for (auto _ : state) {
        // One call each first: caches warm, and the turn's length is known.
        const double p1 = secondsPerCall(product, 1), b1 = secondsPerCall(baseline, 1);
        auto callsFor = [&](double once) {
            return std::max(1, int(std::ceil(options.turnSeconds / std::max(once, 1e-6))));
        };
        const int pCalls = callsFor(p1), bCalls = callsFor(b1);
        const int rounds = std::max(p1, b1) > 1 ? options.longRounds : options.rounds;
        std::vector<double> p, b, ratio;
        for (int round = 0; round < rounds; ++round) {
            double tp = 0, tb = 0;
            if (round % 2) {
                tb = secondsPerCall(baseline, bCalls);
                tp = secondsPerCall(product, pCalls);
            } else {
                tp = secondsPerCall(product, pCalls);
                tb = secondsPerCall(baseline, bCalls);
            }
            p.push_back(tp);
            b.push_back(tb);
            ratio.push_back(tp / tb);
        }
        state.SetIterationTime(median(p));
        state.counters["baseline_ms"] = median(b) * 1e3;
        state.counters["ratio"] = median(ratio);
    }
}

} // namespace bench
