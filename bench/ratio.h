#pragma once
// Benchmarks report ratios against a baseline measured in the same run, on
// CPU time (the machine is shared, wall time is not comparable). This
// reporter prints, after the usual table, "<name> / <baseline>: N.NNx" for
// each pair registered with addRatio().

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Benchmarks are matched by the start of their names.
    void addRatio(std::string name, std::string baseline, std::string target) {
        pairs_.push_back({std::move(name), std::move(baseline), std::move(target)});
    }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) times_[r.benchmark_name()] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& p : pairs_) {
            const double a = find(p.name), b = find(p.baseline);
            if (a > 0 && b > 0)
                std::printf("%s / %s: %.2fx (%s)\n", p.name.c_str(), p.baseline.c_str(), a / b, p.target.c_str());
        }
    }

private:
    double find(const std::string& prefix) const {
        for (const auto& [name, t] : times_)
            if (name.rfind(prefix, 0) == 0) return t;
        return 0;
    }
    struct Pair {
        std::string name, baseline, target;
    };
    std::vector<Pair> pairs_;
    std::map<std::string, double> times_;
};

// main() body shared by the benchmark programs.
inline int runWithRatios(int argc, char** argv, RatioReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
