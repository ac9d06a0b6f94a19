#include "cutting/Relaxation.h"

#include "cutting/Effort.h"
#include "cutting/PatternPricer.h"

#include <Clp_C_Interface.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <memory>
#include <set>

namespace cutting {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::max();
constexpr double kTolerance = 1e-9;
// Costs go to the solver in metres, so that they and the duals stay near 1.
constexpr double kMetre = 1000.0;

struct ClpDelete {
    void operator()(Clp_Simplex* model) const { Clp_deleteModel(model); }
};

// A column in the solver's sparse form.
struct Sparse {
    std::vector<CoinBigIndex> starts{0};
    std::vector<int> rows;
    std::vector<double> elements;
    std::vector<double> costs;

    void add(const Instance& instance, const Column& column, int limitRow) {
        for (const auto& [item, count] : column.items) {
            rows.push_back(item);
            elements.push_back(count);
        }
        if (limitRow >= 0) {
            rows.push_back(limitRow);
            elements.push_back(1);
        }
        starts.push_back(CoinBigIndex(rows.size()));
        costs.push_back(instance.stock[size_t(column.stock)].length / kMetre);
    }
    int count() const { return int(costs.size()); }
};

} // namespace

long long roundUp(double bound, long long unit) {
    assert(unit > 0);
    // A bound a hair above a whole unit is that unit: the solver's tolerance.
    return (long long)std::ceil(bound / double(unit) - 1e-6) * unit;
}

Relaxation solveRelaxation(const Instance& instance, std::vector<Column> start, long long unit,
                           double seconds, bool exact) {
    const Effort clock;
    Relaxation out;
    const int items = int(instance.items.size());
    // Rows: one per item (at least its demand), then one per limited stock
    // length (at most what is available).
    std::vector<int> limitRow(instance.stock.size(), -1);
    std::vector<double> rowLower, rowUpper;
    for (const Item& item : instance.items) {
        rowLower.push_back(double(item.demand));
        rowUpper.push_back(kInfinity);
    }
    for (size_t s = 0; s < instance.stock.size(); ++s)
        if (instance.stock[s].available) {
            limitRow[s] = int(rowLower.size());
            rowLower.push_back(-kInfinity);
            rowUpper.push_back(double(*instance.stock[s].available));
        }
    const bool limited = rowLower.size() > size_t(items);

    Sparse initial;
    std::set<std::pair<int, std::vector<std::pair<int, int>>>> known;
    for (Column& column : start)
        if (known.insert({column.stock, column.items}).second) {
            initial.add(instance, column, limitRow[size_t(column.stock)]);
            out.columns.push_back(std::move(column));
        }
    // With limits the patterns may not cover the demand: a piece bought
    // outside the stock at a prohibitive cost keeps the LP feasible and
    // shows, by being used, that the stock cannot.
    const double prohibitive = 1000.0 * instance.stock.front().length / kMetre;
    int artificials = 0;
    if (limited)
        for (int i = 0; i < items; ++i) {
            initial.rows.push_back(i);
            initial.elements.push_back(1);
            initial.starts.push_back(CoinBigIndex(initial.rows.size()));
            initial.costs.push_back(prohibitive);
            ++artificials;
        }

    std::unique_ptr<Clp_Simplex, ClpDelete> model(Clp_newModel());
    Clp_setLogLevel(model.get(), 0);
    const std::vector<double> lower(size_t(initial.count()), 0.0);
    Clp_loadProblem(model.get(), initial.count(), int(rowLower.size()), initial.starts.data(),
                    initial.rows.data(), initial.elements.data(), lower.data(), nullptr,
                    initial.costs.data(), rowLower.data(), rowUpper.data());
    Clp_initialSolve(model.get());

    PatternPricer pricer(instance);
    std::vector<double> prices(static_cast<size_t>(items));
    for (;;) {
        if (Clp_status(model.get()) != 0) return out;
        ++out.rounds;
        const double z = Clp_getObjValue(model.get()) * kMetre;
        const double* duals = Clp_getRowPrice(model.get());
        for (int i = 0; i < items; ++i) prices[size_t(i)] = std::max(0.0, duals[i]);
        std::vector<PatternPricer::Priced> priced = pricer.price(prices);
        // Farley's bound: the duals scaled down until every pattern prices
        // at most its cost are feasible for the dual, so z over that scale
        // bounds the LP from below. It holds only without stock limits.
        double ratio = 0;
        Sparse added;
        for (PatternPricer::Priced& p : priced) {
            const double cost = instance.stock[size_t(p.column.stock)].length / kMetre;
            const double limitDual =
                limitRow[size_t(p.column.stock)] >= 0 ? duals[limitRow[size_t(p.column.stock)]] : 0;
            ratio = std::max(ratio, p.value / cost);
            if (cost - p.value - limitDual < -kTolerance && !p.column.items.empty() &&
                known.insert({p.column.stock, p.column.items}).second) {
                added.add(instance, p.column, limitRow[size_t(p.column.stock)]);
                out.columns.push_back(std::move(p.column));
            }
        }
        if (!limited && ratio > 0)
            out.lowerBound = std::max(out.lowerBound, z / std::max(1.0, ratio));
        const bool optimal = added.count() == 0;
        if (optimal) out.lowerBound = z;
        const bool closed = !exact && !limited && roundUp(out.lowerBound, unit) >= roundUp(z, unit);
        if (optimal || closed || clock.seconds() > seconds) {
            const double* x = Clp_getColSolution(model.get());
            const int columns = int(out.columns.size());
            out.values.assign(size_t(columns), 0.0);
            // In the solver the artificial columns sit after the starting
            // patterns; the patterns priced in this last round never reached
            // it and take no part in its solution.
            const int startCount = initial.count() - artificials;
            const int solved = Clp_getNumCols(model.get());
            for (int c = 0; c < columns; ++c) {
                const int solverIndex = c < startCount ? c : c + artificials;
                if (solverIndex < solved) out.values[size_t(c)] = x[solverIndex];
            }
            for (int a = 0; a < artificials; ++a)
                if (x[startCount + a] > 1e-7) out.feasible = false;
            out.value = z;
            out.solved = true;
            return out;
        }
        const std::vector<double> zeros(size_t(added.count()), 0.0);
        Clp_addColumns(model.get(), added.count(), zeros.data(), nullptr, added.costs.data(),
                       added.starts.data(), added.rows.data(), added.elements.data());
        Clp_primal(model.get(), 0);
    }
}

} // namespace cutting
