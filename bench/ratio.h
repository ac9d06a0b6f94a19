#pragma once
// Benchmarks report ratios against a baseline measured in the same run. This
// reporter prints, after the usual table, "<name> / <baseline>: N.NNx" for
// each pair registered with addRatio(). A benchmark that runs on wall time
// (UseRealTime or UseManualTime: a commit or a disk sync is part of its work)
// is compared on wall time, any other on CPU time. With repetitions the
// median of the runs is used: the machine is shared, single runs are noisy.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // A benchmark is named up to its arguments: "BM_Save/1000" matches
    // "BM_Save/1000/real_time" but not "BM_Save/10000".
    void addRatio(std::string name, std::string baseline, std::string target) {
        pairs_.push_back({std::move(name), std::move(baseline), std::move(target)});
    }
    // Printed after the ratios, for figures that are not ratios.
    void addNote(std::string note) { notes_.push_back(std::move(note)); }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const std::string name = r.run_name.str();
            const bool wall = name.find("/real_time") != std::string::npos ||
                              name.find("/manual_time") != std::string::npos;
            const double t = wall ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime();
            if (r.run_type == Run::RT_Iteration) iterations_[name].push_back(t);
            else if (r.aggregate_name == "median") medians_[name] = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& p : pairs_) {
            const double a = find(p.name), b = find(p.baseline);
            if (a > 0 && b > 0)
                std::printf("%s / %s: %.*fx (%s)\n", p.name.c_str(), p.baseline.c_str(),
                            a / b >= 0.1 ? 2 : 4, a / b, p.target.c_str());
            else std::printf("%s / %s: not measured\n", p.name.c_str(), p.baseline.c_str());
        }
        for (const auto& n : notes_) std::printf("%s\n", n.c_str());
    }

    // The time of a benchmark in its own unit as the table shows it: the
    // median of its repetitions, or its one run.
    double find(const std::string& name) const {
        auto matches = [&](const std::string& full) {
            return full == name || full.rfind(name + "/", 0) == 0;
        };
        for (const auto& [full, t] : medians_)
            if (matches(full)) return t;
        for (const auto& [full, times] : iterations_)
            if (matches(full)) {
                std::vector<double> v = times;
                std::sort(v.begin(), v.end());
                return v[v.size() / 2];
            }
        return 0;
    }

private:
    struct Pair {
        std::string name, baseline, target;
    };
    std::vector<Pair> pairs_;
    std::vector<std::string> notes_;
    std::map<std::string, std::vector<double>> iterations_;
    std::map<std::string, double> medians_;
};

// main() body shared by the benchmark programs.
inline int runWithRatios(int argc, char** argv, RatioReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
