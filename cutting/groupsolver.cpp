/*
 * Solves one size's cutting instance by trying several methods and keeping the cheapest layout.
 * First-fit decreasing over the full demand gives the starting layout and the cost to beat, and
 * its patterns join the homogeneous columns that seed column generation. When the relaxation
 * solves, its bound rounded up to the cost unit becomes the target. The rounded-down LP solution
 * is repaired first-fit and tried. Diving runs only while the best cost is above the target, and
 * the integer step runs over all generated columns unless the target has been reached. Each
 * candidate is trimmed of surplus before its cost is compared.
 */
#include "cutting/groupsolver.h"

#include "cutting/Diving.h"
#include "cutting/IntegerStep.h"
#include "cutting/Relaxation.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>

namespace cutting {

namespace {

// The LP solution rounded down, and what it leaves fitted first-fit.
std::optional<Layout> rounded(const Instance& instance, const Relaxation& lp) {
    Layout layout;
    for (size_t c = 0; c < lp.columns.size(); ++c) {
        // The tolerance keeps an LP value such as 2.9999999999 from flooring to 2.
        const long long times = (long long)std::floor(lp.values[c] + 1e-9);
        if (times > 0) layout.add(lp.columns[c], times);
    }
    // Demand still uncovered per item; an item the rounded part overproduces counts as zero, not
    // negative.
    const std::vector<long long> made = produced(instance, layout);
    std::vector<long long> rest(instance.items.size());
    for (size_t i = 0; i < rest.size(); ++i)
        rest[i] = std::max(0LL, instance.items[i].demand - made[i]);
    // The limits left after the rounded part.
    Instance remaining = instance;
    // Only limited stock lengths (those holding a value) are reduced; an unlimited length is left
    // alone.
    for (size_t c = 0; c < layout.columns.size(); ++c) {
        auto& available = remaining.stock[size_t(layout.columns[c].stock)].available;
        if (available) *available -= layout.times[c];
    }
    for (const StockLength& s : remaining.stock)
        if (s.available && *s.available < 0) return std::nullopt;
    const std::optional<Layout> repair = firstFitDecreasing(remaining, rest);
    if (!repair) return std::nullopt;
    for (size_t c = 0; c < repair->columns.size(); ++c)
        layout.add(repair->columns[c], repair->times[c]);
    return layout;
}

} // namespace

// The gcd starts from 0, and gcd(0, a) = a. Lengths 12000 and 6000 give 6000; 12000 and 9000 give
// 3000. The floor of 1 covers an empty or all-zero stock list.
long long costUnit(const Instance& instance) {
    long long g = 0;
    for (const StockLength& s : instance.stock) g = std::gcd(g, (long long)s.length);
    return std::max(1LL, g);
}

std::optional<GroupSolution> solveGroup(const Instance& instance, double seconds) {
    GroupSolution out;
    out.unit = costUnit(instance);
    std::vector<long long> demand;
    for (const Item& item : instance.items) demand.push_back(item.demand);
    const std::optional<Layout> firstFit = firstFitDecreasing(instance, demand);
    if (firstFit) {
        out.layout = *firstFit;
        out.firstFitCost = layoutCost(instance, *firstFit);
        out.firstFitBars = layoutBars(*firstFit);
    }
    std::vector<Column> start = homogeneousColumns(instance);
    if (firstFit) start.insert(start.end(), firstFit->columns.begin(), firstFit->columns.end());
    // Column generation gets the same time as the integer step, at least.
    const Relaxation lp =
        solveRelaxation(instance, std::move(start), out.unit, std::max(seconds, 2.0));
    // Without a relaxation the first-fit layout is the answer, with lpSolved false and the method
    // left as first fit.
    if (!lp.solved || !lp.feasible) {
        if (!firstFit) return std::nullopt;
        return out;
    }
    out.lpSolved = true;
    out.lpBound = lp.lowerBound;
    out.roundedBound = roundUp(lp.lowerBound, out.unit);

    // -1 means no layout yet.
    long long best = firstFit ? out.firstFitCost : -1;
    // The strict comparison keeps the earlier layout on a tie, so first fit beats rounding and
    // rounding beats diving at equal cost.
    auto consider = [&](Layout layout, Method method) {
        trimSurplus(instance, layout);
        const long long cost = layoutCost(instance, layout);
        if (best < 0 || cost < best) {
            best = cost;
            out.layout = std::move(layout);
            out.method = method;
        }
    };
    const std::optional<Layout> round = rounded(instance, lp);
    if (round) consider(*round, Method::Rounding);
    std::vector<Column> columns = lp.columns;
    // Diving runs only when there is no layout yet or the best cost is above the target. LLONG_MAX
    // as the cutoff means any layout counts, and the columns it generates widen the integer step's
    // pool.
    if (best < 0 || best > out.roundedBound) {
        DiveOutcome dived = dive(instance, lp, out.unit, best < 0 ? LLONG_MAX : best, seconds);
        if (dived.layout) consider(*dived.layout, Method::Diving);
        columns.insert(columns.end(), dived.columns.begin(), dived.columns.end());
    }
    // At the bound nothing is left to find.
    if (best == out.roundedBound) return out;
    // The integer step starts from the best layout so far, which covers the
    // demand exactly after trimming.
    const Layout from = best >= 0 ? out.layout : Layout{};
    const IntegerOutcome integer = solveInteger(instance, columns, from, out.unit, seconds);
    if (integer.layout) {
        Layout candidate = *integer.layout;
        trimSurplus(instance, candidate);
        const long long cost = layoutCost(instance, candidate);
        // Ties go to the integer program: it is the method that proves.
        if (best < 0 || cost <= best) {
            best = cost;
            out.layout = std::move(candidate);
            out.method = Method::Integer;
        }
    }
    // Reached only when no method produced a layout.
    if (best < 0) return std::nullopt;
    return out;
}

} // namespace cutting
