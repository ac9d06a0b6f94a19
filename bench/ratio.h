#pragma once
// Benchmarks report ratios against a baseline measured in the same run. This
// reporter prints, after the usual table, "<name> / <baseline>: N.NNx" for
// each pair registered with addRatio(). A benchmark that runs on wall time
// (UseRealTime or UseManualTime: a commit or a disk sync is part of its work)
// is compared on wall time, any other on CPU time. With repetitions the
// median of the runs is used: the machine is shared, single runs are noisy.
//
// Goals (addGoal) are the figures an issue promises: each prints as met or
// missed, and when ZAFRO_BENCH_GOALS names a file (`make bench` sets one) a
// line is appended to it, so the run ends with one table of every goal.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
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

    // A goal on `name` divided by `baseline`; with no baseline, on `name`'s
    // counter "ratio" (an interleaved pair, interleave.h). Met when the
    // figure is at most `atMost`.
    void addGoal(std::string label, std::string name, std::string baseline, double atMost) {
        addGoal(std::move(label), atMost, "x", [this, name, baseline] {
            if (baseline.empty()) return counter(name, "ratio");
            const double a = find(name), b = find(baseline);
            return a > 0 && b > 0 ? a / b : 0.0;
        });
    }
    // A goal on any figure worked out from the runs once they are done;
    // not measured when it is 0 or less.
    void addGoal(std::string label, double atMost, std::string unit,
                 std::function<double()> figure) {
        goals_.push_back({std::move(label), atMost, std::move(unit), std::move(figure)});
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const std::string name = r.run_name.str();
            const bool wall = name.find("/real_time") != std::string::npos ||
                              name.find("/manual_time") != std::string::npos;
            const double t = wall ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime();
            if (r.run_type == Run::RT_Iteration) {
                iterations_[name].push_back(t);
                for (const auto& [counter, value] : r.counters)
                    counters_[name][counter] = double(value);
            } else if (r.aggregate_name == "median") medians_[name] = t;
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
        reportGoals();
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

    // A counter of the first run named `name` (up to its arguments); 0 when
    // none has it.
    double counter(const std::string& name, const std::string& counter) const {
        for (const auto& [full, values] : counters_)
            if (full == name || full.rfind(name + "/", 0) == 0) {
                const auto found = values.find(counter);
                if (found != values.end()) return found->second;
            }
        return 0;
    }

private:
    struct Goal {
        std::string label;
        double limit = 0;
        std::string unit;
        std::function<double()> figure;
    };
    void reportGoals() const {
        if (goals_.empty()) return;
        const char* path = std::getenv("ZAFRO_BENCH_GOALS");
        std::FILE* file = path && *path ? std::fopen(path, "a") : nullptr;
        for (const Goal& g : goals_) {
            const double figure = g.figure();
            const bool measured = figure > 0;
            const bool met = measured && figure <= g.limit;
            char line[512];
            std::snprintf(line, sizeof line, "%s\t%.*f %s\t%s %.2f %s\t%s", g.label.c_str(),
                          figure >= 10    ? 1
                          : figure >= 0.1 ? 2
                                          : 4,
                          figure, g.unit.c_str(), "<=", g.limit, g.unit.c_str(),
                          !measured ? "not measured"
                          : met     ? "met"
                                    : "MISSED");
            std::printf("goal: %s\n", line);
            if (file) std::fprintf(file, "%s\n", line);
        }
        if (file) std::fclose(file);
    }

    struct Pair {
        std::string name, baseline, target;
    };
    std::vector<Pair> pairs_;
    std::vector<std::string> notes_;
    std::vector<Goal> goals_;
    std::map<std::string, std::map<std::string, double>> counters_;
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
