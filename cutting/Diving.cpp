/*
 * Rounds an LP solution to a whole layout by fixing bars step by step. Each step fixes bars of the
 * current LP's patterns, trimmed to the pieces still needed, and then solves the LP of the
 * remaining pieces by column generation. The next step works from that new LP. A step whose
 * residual LP is infeasible, or whose bound plus the cost fixed so far reaches beat, is undone and
 * its pattern banned. The outcome gets a layout only when every piece is fixed below beat;
 * out.columns collects the patterns of every accepted residual LP, mapped back to the instance's
 * item numbers, even when no layout results.
 */
#include "cutting/Diving.h"

#include "cutting/Effort.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace cutting {

DiveOutcome dive(const Instance& instance, const Relaxation& lp, long long unit, long long beat,
                 double seconds) {
    // Processor time since entry; seconds is the budget for the whole dive, and each residual LP
    // gets only what is left.
    const Effort clock;
    DiveOutcome out;
    const size_t n = instance.items.size();
    std::vector<long long> rest(n);
    for (size_t i = 0; i < n; ++i) rest[i] = instance.items[i].demand;
    std::vector<long long> used(instance.stock.size(), 0);
    // Bars fixed so far, keyed by stock and item counts, so equal bars are counted as one pattern
    // cut several times.
    std::map<std::pair<int, std::vector<std::pair<int, int>>>, long long> fixed;
    long long fixedCost = 0;
    std::vector<Column> columns = lp.columns;
    std::vector<double> values = lp.values;

    // One bar of `column`, keeping only pieces still to cut; false when it
    // gives none or its stock has run out.
    auto fixOne = [&](const Column& column) {
        const StockLength& stock = instance.stock[size_t(column.stock)];
        if (stock.available && used[size_t(column.stock)] >= *stock.available) return false;
        Column capped{column.stock, {}};
        for (const auto& [item, count] : column.items) {
            // A pattern is capped to the pieces still needed: with 3 of an item in the pattern and
            // 1 left, the bar is fixed with 1.
            const long long take = std::min<long long>(count, rest[size_t(item)]);
            if (take > 0) capped.items.emplace_back(item, int(take));
        }
        if (capped.items.empty()) return false;
        for (const auto& [item, count] : capped.items) rest[size_t(item)] -= count;
        ++used[size_t(column.stock)];
        // The whole stock length is charged, whatever part of it the capped bar uses.
        fixedCost += stock.length;
        ++fixed[{capped.stock, capped.items}];
        return true;
    };

    // The first step takes every pattern the LP uses whole; each later one
    // a single pattern, the LP's largest. A step whose residual bound shows
    // the dive cannot beat `beat` is taken back and the next largest tried.
    constexpr int kTries = 25;
    bool first = true;
    std::vector<bool> banned(columns.size(), false);
    for (int tries = 0;;) {
        // Snapshot of the state, so a step that cannot beat beat can be undone whole.
        const auto restBefore = rest;
        const auto usedBefore = used;
        const auto fixedBefore = fixed;
        const long long costBefore = fixedCost;
        bool any = false;
        if (first)
            for (size_t c = 0; c < columns.size(); ++c)
                for (long long k = (long long)std::floor(values[c] + 1e-6);
                     k > 0 && fixOne(columns[c]); --k)
                    any = true;
        if (!any) {
            // columns.size() stands for no candidate yet; banned patterns and those with value
            // near zero are skipped.
            size_t largest = columns.size();
            for (size_t c = 0; c < columns.size(); ++c)
                if (!banned[c] && values[c] > 1e-9 &&
                    (largest == columns.size() || values[c] > values[largest]))
                    largest = c;
            // With no pattern left to try, the dive gives up without a layout.
            if (largest == columns.size()) return out;
            banned[largest] = true;
            // At least one bar is fixed even below 1: a value of 0.4 fixes one bar and 2.7 fixes
            // two.
            for (long long k = std::max(1LL, (long long)std::floor(values[largest] + 1e-6));
                 k > 0 && fixOne(columns[largest]); --k)
                any = true;
            // Nothing could be fixed from this pattern; it stays banned and the next largest is
            // tried.
            if (!any) continue;
        }
        first = false;
        // Every piece is fixed; the result counts only when it is strictly cheaper than beat.
        if (std::all_of(rest.begin(), rest.end(), [](long long r) { return r == 0; })) {
            if (fixedCost < beat) break;
            return out;
        }
        if (clock.seconds() > seconds) return out;

        // The pieces still to cut, as a problem of their own.
        Instance residual;
        residual.kerf = instance.kerf;
        residual.stock = instance.stock;
        for (size_t s = 0; s < residual.stock.size(); ++s)
            if (residual.stock[s].available) *residual.stock[s].available -= used[s];
        // Items still needed are renumbered densely; toOriginal maps the residual numbers back.
        std::vector<int> toResidual(n, -1), toOriginal;
        for (size_t i = 0; i < n; ++i)
            if (rest[i] > 0) {
                toResidual[i] = int(toOriginal.size());
                toOriginal.push_back(int(i));
                residual.items.push_back({instance.items[i].length, rest[i]});
            }
        // The residual LP starts from the current patterns, remapped and capped to what is left,
        // plus the single-item patterns.
        std::vector<Column> start;
        for (const Column& c : columns) {
            Column mapped{c.stock, {}};
            for (const auto& [item, count] : c.items)
                if (toResidual[size_t(item)] >= 0)
                    mapped.items.emplace_back(toResidual[size_t(item)],
                                              int(std::min<long long>(count, rest[size_t(item)])));
            if (!mapped.items.empty()) start.push_back(std::move(mapped));
        }
        const std::vector<Column> alone = homogeneousColumns(residual);
        start.insert(start.end(), alone.begin(), alone.end());
        const Relaxation next =
            solveRelaxation(residual, std::move(start), unit, seconds - clock.seconds(), true);
        if (!next.solved) return out;
        if (!next.feasible || fixedCost + roundUp(next.lowerBound, unit) >= beat) {
            // This step cannot end below what is already known: back.
            rest = restBefore;
            used = usedBefore;
            fixed = fixedBefore;
            fixedCost = costBefore;
            // tries counts undone steps in a row; an accepted step resets it to zero.
            if (++tries > kTries) return out;
            continue;
        }
        tries = 0;
        columns.clear();
        // The new LP's patterns are mapped back to original item numbers for the next step and
        // kept in out.columns.
        for (const Column& c : next.columns) {
            Column mapped{c.stock, {}};
            for (const auto& [item, count] : c.items)
                mapped.items.emplace_back(toOriginal[size_t(item)], count);
            out.columns.push_back(mapped);
            columns.push_back(std::move(mapped));
        }
        values = next.values;
        // Bans are reset because the pattern list was replaced.
        banned.assign(columns.size(), false);
    }
    // Reached only from the break above, with every piece fixed below beat.
    Layout layout;
    for (const auto& [key, times] : fixed) layout.add(Column{key.first, key.second}, times);
    out.layout = std::move(layout);
    return out;
}

} // namespace cutting
