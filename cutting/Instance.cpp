/*
 * Helpers for one size's cutting problem and its integer layouts: the load of a pattern against
 * its stock, the cost and bar count of a layout, the single-item starting patterns for the LP, and
 * two ways to produce or repair a layout. trimSurplus removes pieces cut beyond demand, drops
 * empty patterns and then moves patterns to shorter stock. firstFitDecreasing fills bars one piece
 * at a time and ends with the same move to shorter stock. Both use stock ordered longest first,
 * and Column::stock indexes Instance::stock.
 */
#include "cutting/Instance.h"

#include <algorithm>
#include <cassert>
#include <map>

namespace cutting {

// True when at least one stock length has a count limit.
bool Instance::limited() const {
    return std::any_of(stock.begin(), stock.end(),
                       [](const StockLength& s) { return s.available.has_value(); });
}

void Layout::add(Column column, long long n) {
    assert(n > 0);
    columns.push_back(std::move(column));
    times.push_back(n);
}

// Adds the kerfs between the pieces: one piece of 2000 and one of 1500 with kerf 5 give 3505.
long long columnLoad(const Instance& instance, const Column& column) {
    long long lengths = 0, pieces = 0;
    for (const auto& [item, count] : column.items) {
        lengths += (long long)instance.items[size_t(item)].length * count;
        pieces += count;
    }
    return instance.load(lengths, pieces);
}

bool columnFits(const Instance& instance, const Column& column) {
    assert(column.stock >= 0 && size_t(column.stock) < instance.stock.size());
    return columnLoad(instance, column) <= instance.stock[size_t(column.stock)].length;
}

long long layoutCost(const Instance& instance, const Layout& layout) {
    long long cost = 0;
    for (size_t c = 0; c < layout.columns.size(); ++c)
        cost += layout.times[c] * instance.stock[size_t(layout.columns[c].stock)].length;
    return cost;
}

long long layoutBars(const Layout& layout) {
    long long bars = 0;
    for (long long t : layout.times) bars += t;
    return bars;
}

std::vector<long long> produced(const Instance& instance, const Layout& layout) {
    std::vector<long long> made(instance.items.size(), 0);
    for (size_t c = 0; c < layout.columns.size(); ++c)
        for (const auto& [item, count] : layout.columns[c].items)
            made[size_t(item)] += layout.times[c] * count;
    return made;
}

namespace {

int countOf(const Column& column, int item) {
    for (const auto& [i, n] : column.items)
        if (i == item) return n;
    return 0;
}

// A count of 0 erases the entry, so a column never keeps zero counts; an item not in the column is
// left unchanged.
void setCount(Column& column, int item, int n) {
    for (auto it = column.items.begin(); it != column.items.end(); ++it)
        if (it->first == item) {
            if (n == 0) column.items.erase(it);
            else it->second = n;
            return;
        }
}

// Moves patterns to the shortest stock that holds them, within the limits.
void shrinkStock(const Instance& instance, Layout& layout) {
    // Bars per stock length, kept up to date as copies move so that limits are respected.
    std::vector<long long> used(instance.stock.size(), 0);
    for (size_t c = 0; c < layout.columns.size(); ++c)
        used[size_t(layout.columns[c].stock)] += layout.times[c];
    // Patterns split off and appended below are not revisited.
    const size_t count = layout.columns.size();
    for (size_t c = 0; c < count; ++c) {
        const long long load = columnLoad(instance, layout.columns[c]);
        // Stock is longest first: the shortest that fits is the last one.
        for (int s = int(instance.stock.size()) - 1; s > layout.columns[c].stock; --s) {
            const StockLength& stock = instance.stock[size_t(s)];
            if (stock.length < load) continue;
            const long long room =
                stock.available ? *stock.available - used[size_t(s)] : layout.times[c];
            const long long moved = std::min(room, layout.times[c]);
            if (moved <= 0) continue;
            used[size_t(s)] += moved;
            used[size_t(layout.columns[c].stock)] -= moved;
            // When only some copies fit under the limit, they are split into a new pattern and the
            // rest try the next longer stock: 5 copies with room for 2 leave 3 for the next.
            if (moved == layout.times[c]) {
                layout.columns[c].stock = s;
                break;
            }
            Column shorter = layout.columns[c];
            shorter.stock = s;
            layout.times[c] -= moved;
            layout.add(std::move(shorter), moved);
        }
    }
}

// Rebuilds the layout without patterns that are cut zero times or give no piece.
void dropEmpty(Layout& layout) {
    Layout kept;
    for (size_t c = 0; c < layout.columns.size(); ++c)
        if (layout.times[c] > 0 && !layout.columns[c].items.empty())
            kept.add(std::move(layout.columns[c]), layout.times[c]);
    layout = std::move(kept);
}

} // namespace

std::vector<Column> homogeneousColumns(const Instance& instance) {
    std::vector<Column> out;
    for (size_t s = 0; s < instance.stock.size(); ++s)
        for (size_t i = 0; i < instance.items.size(); ++i) {
            // n pieces need n times the length plus n - 1 kerfs, hence the added kerf: stock
            // 12000, piece 2000 and kerf 5 give 12005 / 2005 = 5.
            const long long fit = (instance.stock[s].length + instance.kerf) /
                                  ((long long)instance.items[i].length + instance.kerf);
            // Capped at the demand, so a pattern never asks for more of its item than is needed.
            const long long n = std::min(fit, instance.items[i].demand);
            if (n > 0) out.push_back(Column{int(s), {{int(i), int(n)}}});
        }
    return out;
}

void trimSurplus(const Instance& instance, Layout& layout) {
    const std::vector<long long> made = produced(instance, layout);
    for (size_t i = 0; i < instance.items.size(); ++i) {
        long long surplus = made[i] - instance.items[i].demand;
        for (size_t c = 0; surplus > 0 && c < layout.columns.size(); ++c) {
            // Surplus is taken pattern by pattern: one piece per copy, 4 copies and a surplus of 3
            // give 3 copies without the piece, split off, and 1 copy that keeps it.
            const int a = countOf(layout.columns[c], int(i));
            if (a == 0 || layout.times[c] == 0) continue;
            const int q = int(std::min<long long>(a, surplus)); // taken from each copy
            const long long copies = std::min(layout.times[c], surplus / q);
            // Every copy loses q, so the pattern is changed in place without a split.
            if (copies == layout.times[c]) {
                setCount(layout.columns[c], int(i), a - q);
            } else {
                Column fewer = layout.columns[c];
                setCount(fewer, int(i), a - q);
                layout.times[c] -= copies;
                layout.add(std::move(fewer), copies);
            }
            surplus -= copies * q;
        }
        assert(surplus == 0);
    }
    // Emptied patterns go first, so shrinkStock sees only bars that still cut something.
    dropEmpty(layout);
    shrinkStock(instance, layout);
}

std::optional<Layout> firstFitDecreasing(const Instance& instance,
                                         const std::vector<long long>& demand) {
    assert(demand.size() == instance.items.size());
    // A bar in progress: its stock, the running sum of its piece lengths and pieces, and the
    // pattern built so far.
    struct Bar {
        int stock;
        long long lengths = 0;
        long long pieces = 0;
        Column column;
    };
    std::vector<Bar> bars;
    std::vector<long long> opened(instance.stock.size(), 0);
    for (size_t i = 0; i < instance.items.size(); ++i) {
        const int length = instance.items[i].length;
        for (long long left = demand[i]; left > 0; --left) {
            Bar* home = nullptr;
            // First fit: the first open bar that still has room for the piece, kerf included.
            for (Bar& bar : bars)
                if (instance.load(bar.lengths + length, bar.pieces + 1) <=
                    instance.stock[size_t(bar.stock)].length) {
                    home = &bar;
                    break;
                }
            if (!home) {
                int chosen = -1;
                // A new bar takes the first stock, so the longest, that holds the piece and is
                // under its limit.
                for (size_t s = 0; s < instance.stock.size() && chosen < 0; ++s) {
                    const StockLength& stock = instance.stock[s];
                    if (stock.length >= length &&
                        (!stock.available || opened[s] < *stock.available))
                        chosen = int(s);
                }
                // No stock can take the piece within its limits, so there is no layout.
                if (chosen < 0) return std::nullopt;
                ++opened[size_t(chosen)];
                bars.push_back({chosen, 0, 0, Column{chosen, {}}});
                home = &bars.back();
            }
            home->lengths += length;
            ++home->pieces;
            auto& items = home->column.items;
            // Items are placed in index order, so a repeat is always the last entry and counts
            // stay sorted by item.
            if (!items.empty() && items.back().first == int(i)) ++items.back().second;
            else items.emplace_back(int(i), 1);
        }
    }
    // Equal bars become one pattern cut several times.
    std::map<std::pair<int, std::vector<std::pair<int, int>>>, size_t> index;
    Layout layout;
    for (Bar& bar : bars) {
        auto key = std::make_pair(bar.stock, bar.column.items);
        // Equal stock and counts map to the pattern already added, whose count grows by one.
        auto [it, fresh] = index.emplace(std::move(key), layout.columns.size());
        if (fresh) layout.add(std::move(bar.column), 1);
        else ++layout.times[it->second];
    }
    shrinkStock(instance, layout);
    return layout;
}

} // namespace cutting
