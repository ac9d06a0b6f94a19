// Cutting plans against the LP bound over the fixed set of generated
// instances: per group of instances, the share of plans at ⌈LP⌉, the worst
// gap, the waste against first-fit decreasing and the time; then the time
// of a 5,000-piece size against first-fit decreasing on the same pieces,
// the baseline that does the same work (a plan for the same pieces) in the
// simplest way.

#include "bench/cutting_instances.h"
#include "bench/ratio.h"
#include "cutting/Instance.h"
#include "cutting/feasibility.h"
#include "cutting/planner.h"

#include <QElapsedTimer>

#include <sys/resource.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <map>

namespace {

// Running totals for one group of instances; waste and firstFitWaste add one percentage per cut
// group and are divided by the feasible instance count only when the table is printed.
struct GroupFigures {
    int instances = 0;
    int atBound = 0;
    long long worstGap = 0; // in bound units
    int infeasible = 0;
    int worseThanFirstFit = 0;
    int betterThanFirstFit = 0;
    double waste = 0, firstFitWaste = 0; // % summed
    double seconds = 0, worstSeconds = 0, worstCpu = 0;
    long long largest = 0;
};

// Peak resident memory of the whole process as getrusage reports it, printed in the footnote as
// kB; it covers every instance run, not one.
long maxRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Plans every generated instance once, timing wall clock and CPU around planCuts alone, then folds
// each plan's cut groups into its instance group's figures and formats one table line per group
// plus a total.
std::vector<std::string> measureAll() {
    std::map<std::string, GroupFigures> groups;
    std::vector<std::string> order;
    const auto instances = cutting::instances::all(true);
    for (const auto& g : instances) {
        QElapsedTimer clock;
        clock.start();
        const std::clock_t cpu = std::clock();
        const cutting::CuttingPlan plan = cutting::planCuts(g.request);
        const double seconds = clock.nsecsElapsed() / 1e9;
        const double cpuSeconds = double(std::clock() - cpu) / CLOCKS_PER_SEC;
        // The map sorts group names, so this vector keeps the groups in the order they first
        // appear among the instances.
        if (!groups.count(g.group)) order.push_back(g.group);
        GroupFigures& f = groups[g.group];
        ++f.instances;
        f.seconds += seconds;
        f.worstSeconds = std::max(f.worstSeconds, seconds);
        f.worstCpu = std::max(f.worstCpu, cpuSeconds);
        // An instance whose plan failed or breaks the request still counts toward time and the
        // instance count, but adds nothing to the bound and waste figures.
        if (!plan.ok() || !cutting::planFaults(g.request, plan).isEmpty()) {
            ++f.infeasible;
            continue;
        }
        for (const auto& s : plan.groups) {
            f.largest = std::max(f.largest, s.pieces);
            // Gap in whole bound units, truncated: bought 23, roundedBound 21, boundUnit 1 gives
            // 2; a boundUnit of 0 is treated as 1 so it never divides by zero.
            const long long gap = (s.bought - s.roundedBound) / std::max(1LL, s.boundUnit);
            f.atBound += gap == 0;
            f.worstGap = std::max(f.worstGap, gap);
            f.worseThanFirstFit += s.bought > s.firstFitBought;
            f.betterThanFirstFit += s.bought < s.firstFitBought;
            // What the pieces themselves take: everything bought minus the waste and the offcuts
            // kept.
            const long long pieces = s.bought - s.waste - s.kept;
            f.waste += s.wastePercent();
            // First-fit's waste as the same share: what it buys beyond the
            // pieces and the offcuts ours keeps (a fair floor for it).
            f.firstFitWaste += 100.0 * double(s.firstFitBought - pieces - s.kept) /
                               double(std::max(1LL, s.firstFitBought));
        }
    }
    std::vector<std::string> lines;
    char line[400];
    std::snprintf(line, sizeof line, "%-26s %5s %9s %8s %9s %9s %8s %8s %8s %6s", "grupo", "inst.",
                  "en ⌈LP⌉", "peor", "desp. %", "PAD %", "<PAD", ">PAD", "s medio", "s máx");
    lines.push_back(line);
    for (const std::string& name : order) {
        const GroupFigures& f = groups[name];
        // Shares divide by feasible instances only, at least 1 so a group with every plan
        // infeasible prints 0; mean time still divides by all instances.
        const int n = std::max(1, f.instances - f.infeasible);
        std::snprintf(
            line, sizeof line, "%-26s %5d %8.1f%% %8lld %9.2f %9.2f %8d %8d %8.3f %6.3f %8.3f%s",
            name.c_str(), f.instances, 100.0 * f.atBound / n, f.worstGap, f.waste / n,
            f.firstFitWaste / n, f.betterThanFirstFit, f.worseThanFirstFit, f.seconds / f.instances,
            f.worstSeconds, f.worstCpu, f.infeasible ? " NO FACTIBLE" : "");
        lines.push_back(line);
    }
    // The total line counts only feasible plans in the denominator, matching the per-group shares.
    int all = 0, atBound = 0;
    for (const auto& [name, f] : groups) {
        all += f.instances - f.infeasible;
        atBound += f.atBound;
    }
    std::snprintf(line, sizeof line, "en total: %d de %d planes en ⌈LP⌉ (%.1f%%)", atBound, all,
                  100.0 * atBound / std::max(1, all));
    lines.push_back(line);
    std::snprintf(line, sizeof line,
                  "(peor: barras, o unidades de cota, sobre ⌈LP⌉; PAD: primer ajuste "
                  "decreciente; memoria máxima del proceso: %ld kB)",
                  maxRssKb());
    lines.push_back(line);
    return lines;
}

// Built once on first use and shared, so both timed benchmarks work on exactly the same pieces.
const cutting::CutRequest& large() {
    static const cutting::CutRequest r = cutting::instances::detail::rebarList(7, 5000, {12000});
    return r;
}

void BM_Plan5000(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(cutting::planCuts(large()));
}
BENCHMARK(BM_Plan5000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Setup outside the timed loop merges the pieces by length, longest first through std::greater,
// into one item and one demand per length on a single stock length.
void BM_FirstFit5000(benchmark::State& state) {
    cutting::Instance instance;
    instance.stock = {{12000, {}}};
    std::map<int, long long, std::greater<int>> lengths;
    for (const auto& p : large().pieces) lengths[p.length] += p.count;
    std::vector<long long> demand;
    for (const auto& [l, n] : lengths) {
        instance.items.push_back({l, n});
        demand.push_back(n);
    }
    for (auto _ : state) benchmark::DoNotOptimize(cutting::firstFitDecreasing(instance, demand));
}
BENCHMARK(BM_FirstFit5000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

// The group table is printed and flushed before the benchmarks run, so it comes out ahead of the
// benchmark report and its ratio.
int main(int argc, char** argv) {
    bench::RatioReporter reporter;
    for (const std::string& line : measureAll()) std::puts(line.c_str());
    std::fflush(stdout);
    reporter.addRatio("BM_Plan5000", "BM_FirstFit5000", "5,000 piezas en menos de 2 s");
    return bench::runWithRatios(argc, argv, reporter);
}
