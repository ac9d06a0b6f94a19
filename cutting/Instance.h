#pragma once
// One size's cutting problem as the optimiser sees it: distinct cut lengths
// with their demand, stock lengths, the kerf; and integer layouts of it.
// n pieces in a bar take their lengths plus n - 1 kerfs: the last cut can
// fall in the remainder.

#include "cutting/CutRequest.h"

#include <optional>
#include <utility>
#include <vector>

namespace cutting {

struct Item {
    int length = 0;
    long long demand = 0;
};

struct Instance {
    std::vector<Item> items;        // distinct lengths, longest first
    std::vector<StockLength> stock; // distinct lengths, longest first
    int kerf = 0;

    // Length taken by `pieces` pieces whose lengths add up to `lengths`.
    long long load(long long lengths, long long pieces) const {
        return pieces == 0 ? 0 : lengths + kerf * (pieces - 1);
    }
    bool limited() const;
};

// A pattern: how many of each item one stock bar gives.
struct Column {
    int stock = 0;                          // index into Instance::stock
    std::vector<std::pair<int, int>> items; // (item index, count), by item index
};

// An integer solution: each column cut `times` times.
struct Layout {
    std::vector<Column> columns;
    std::vector<long long> times;

    void add(Column column, long long times);
};

long long columnLoad(const Instance& instance, const Column& column);
bool columnFits(const Instance& instance, const Column& column);
long long layoutCost(const Instance& instance, const Layout& layout); // stock length bought
long long layoutBars(const Layout& layout);
// How many of each item the layout cuts.
std::vector<long long> produced(const Instance& instance, const Layout& layout);

// Each item alone, as many as fit, in each stock length: patterns that
// make an LP of the instance feasible when the stock is not limited.
std::vector<Column> homogeneousColumns(const Instance& instance);

// Takes out pieces cut beyond the demand (splitting patterns where only some
// of their copies lose a piece), drops empty bars, and moves each pattern to
// the shortest stock length it fits whose limit allows.
void trimSurplus(const Instance& instance, Layout& layout);

// The first-fit-decreasing layout of `demand` (per item); none when the
// stock limits do not allow one.
std::optional<Layout> firstFitDecreasing(const Instance& instance,
                                         const std::vector<long long>& demand);

} // namespace cutting
