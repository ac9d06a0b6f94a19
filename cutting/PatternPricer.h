#pragma once
// The pricing step of column generation: for prices of the items (the LP's
// duals), the pattern of greatest value that fits each stock length, as a
// bounded knapsack solved exactly by dynamic programming over the length.
// One pass serves every stock length: the table holds the best value for
// each capacity up to the longest.

#include "cutting/Instance.h"

#include <cstdint>
#include <vector>

namespace cutting {

class PatternPricer {
public:
    explicit PatternPricer(const Instance& instance);

    struct Priced {
        Column column;
        double value = 0; // the prices of its pieces added up
    };
    // One pattern per stock length, in the instance's order.
    std::vector<Priced> price(const std::vector<double>& prices);

private:
    // An item's copies split in powers of two, so a 0/1 table bounds them.
    struct Bundle {
        int item;
        int copies;
        int weight; // in units
    };
    const Instance& instance_;
    long long unit_ = 1; // greatest common divisor of the weights and capacities
    std::vector<int> capacities_;
    int top_ = 0;
    std::vector<Bundle> bundles_;
    std::vector<double> best_;
    std::vector<std::uint64_t> taken_; // bundle-major bits: taken at that capacity
    size_t words_ = 0;
};

} // namespace cutting
