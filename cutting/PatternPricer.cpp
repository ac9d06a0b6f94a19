/*
 * Finds, for a set of item prices, the most valuable pattern for each stock length by solving one
 * 0/1 knapsack over item bundles, measured in a common length unit. The constructor fixes that
 * unit, the capacities in units and the bundles. Each call to price reuses the same tables and
 * clears them first, so one pricer serves every round of pricing. A single table holds the best
 * value for every capacity up to the longest bar, and one bit per bundle and capacity records the
 * choices that are read back for each stock length.
 */
#include "cutting/PatternPricer.h"

#include <algorithm>
#include <cassert>
#include <numeric>

namespace cutting {

PatternPricer::PatternPricer(const Instance& instance) : instance_(instance) {
    // A piece weighs its length and one kerf; a bar holds its length and one
    // kerf, the last cut's, which may fall in the remainder.
    long long g = 0;
    // Starting from 0 works because gcd(0, x) is x. For example, with kerf 5, items of 995 and
    // 1995 and stock of 5995, the weights are 1000 and 2000 and the capacity is 6000, so g is 1000
    // and the table needs only 7 cells.
    for (const Item& item : instance.items) g = std::gcd(g, (long long)item.length + instance.kerf);
    for (const StockLength& s : instance.stock)
        g = std::gcd(g, (long long)s.length + instance.kerf);
    // With no items and no stock, g stays 0, and the floor of 1 keeps the divisions below defined.
    unit_ = std::max(1LL, g);
    for (const StockLength& s : instance.stock) {
        // The division is exact, because unit_ divides every capacity and weight.
        capacities_.push_back(int((s.length + instance.kerf) / unit_));
        top_ = std::max(top_, capacities_.back());
    }
    for (size_t i = 0; i < instance.items.size(); ++i) {
        const int weight = int((instance.items[i].length + instance.kerf) / unit_);
        // No bar holds more copies than top_ / weight. For example, demand 10, top_ 6 and weight 2
        // give a bound of 3.
        long long bound = std::min<long long>(instance.items[i].demand, top_ / std::max(1, weight));
        // Splits the bound in powers of two, so every count from 0 to the bound is a sum of
        // distinct bundles. A bound of 10 gives bundles of 1, 2, 4 and 3.
        for (long long copies = 1; bound > 0; copies *= 2) {
            const long long take = std::min(copies, bound);
            bundles_.push_back({int(i), int(take), int(take * weight)});
            bound -= take;
        }
    }
    // One bit for each capacity from 0 to top_, per bundle.
    words_ = size_t(top_) / 64 + 1;
    best_.assign(size_t(top_) + 1, 0.0);
    taken_.assign(bundles_.size() * words_, 0);
}

std::vector<PatternPricer::Priced> PatternPricer::price(const std::vector<double>& prices) {
    assert(prices.size() == instance_.items.size());
    std::fill(best_.begin(), best_.end(), 0.0);
    std::fill(taken_.begin(), taken_.end(), 0);
    for (size_t b = 0; b < bundles_.size(); ++b) {
        const Bundle& bundle = bundles_[b];
        const double value = prices[size_t(bundle.item)] * bundle.copies;
        // A bundle worth nothing cannot raise any cell, and skipping it leaves its bits clear, so
        // the read-back never takes it.
        if (value <= 1e-12) continue;
        std::uint64_t* bits = &taken_[b * words_];
        // Going down in capacity reads only cells this bundle has not yet changed, so each bundle
        // is used at most once.
        for (int c = top_; c >= bundle.weight; --c) {
            const double with = best_[size_t(c - bundle.weight)] + value;
            if (with > best_[size_t(c)] + 1e-12) {
                best_[size_t(c)] = with;
                bits[size_t(c) / 64] |= std::uint64_t(1) << (c % 64);
            }
        }
    }
    std::vector<Priced> out;
    for (size_t s = 0; s < capacities_.size(); ++s) {
        Priced priced;
        priced.column.stock = int(s);
        int c = capacities_[s];
        // Cells start at 0 and are never lowered, so best_[c] is the best value within capacity c,
        // not only at exactly c.
        priced.value = best_[size_t(c)];
        std::vector<int> counts(instance_.items.size(), 0);
        // The walk goes backwards over the bundles: a set bit at c means that bundle improved c
        // when it was added, and later bundles left c alone, so the rest of the pattern lies in
        // earlier bundles at c minus its weight.
        for (size_t b = bundles_.size(); b-- > 0;) {
            if (c < bundles_[b].weight) continue;
            if (taken_[b * words_ + size_t(c) / 64] >> (c % 64) & 1) {
                counts[size_t(bundles_[b].item)] += bundles_[b].copies;
                c -= bundles_[b].weight;
            }
        }
        // Counts from several bundles of one item add up. When every price is zero, the pattern
        // comes out empty.
        for (size_t i = 0; i < counts.size(); ++i)
            if (counts[i] > 0) priced.column.items.emplace_back(int(i), counts[i]);
        out.push_back(std::move(priced));
    }
    return out;
}

} // namespace cutting
