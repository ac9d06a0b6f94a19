/*
 * Solves the integer problem with the CBC C interface, over the LP's generated patterns plus the
 * patterns of a start layout, which CBC also receives as its starting solution. Each item has a
 * row requiring at least its demand, and each limited stock length has a row capping its bars.
 * Each pattern costs its stock length in metres. A solution is returned only after checking it
 * against demand and limits; proven tells whether CBC proved it optimal.
 */
#include "cutting/IntegerStep.h"

#include <Cbc_C_Interface.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>

namespace cutting {

namespace {

constexpr double kMetre = 1000.0; // as in the relaxation: costs in metres

// Frees the model when the unique_ptr goes out of scope, on every return path.
struct CbcDelete {
    void operator()(Cbc_Model* model) const { Cbc_deleteModel(model); }
};

} // namespace

IntegerOutcome solveInteger(const Instance& instance, const std::vector<Column>& generated,
                            const Layout& start, long long unit, double seconds) {
    IntegerOutcome out;
    // The patterns of both sources once each; the start's get its values.
    std::vector<Column> columns;
    std::map<std::pair<int, std::vector<std::pair<int, int>>>, int> index;
    // Returns a pattern's index, adding it on first sight, so a pattern in both sources appears
    // only once.
    auto known = [&](const Column& c) {
        auto [it, fresh] = index.emplace(std::make_pair(c.stock, c.items), int(columns.size()));
        if (fresh) columns.push_back(c);
        return it->second;
    };
    for (const Column& c : generated) known(c);
    std::vector<double> startValues(columns.size(), 0.0);
    for (size_t c = 0; c < start.columns.size(); ++c) {
        const int at = known(start.columns[c]);
        // Grows as the start adds new patterns; copies of one pattern in the start add up.
        startValues.resize(columns.size(), 0.0);
        startValues[size_t(at)] += double(start.times[c]);
    }

    std::vector<double> rowLower, rowUpper;
    std::vector<int> limitRow(instance.stock.size(), -1);
    // One demand row per item, whose row number is the item number; the pattern entries below use
    // the item number directly as the row.
    for (const Item& item : instance.items) {
        rowLower.push_back(double(item.demand));
        rowUpper.push_back(std::numeric_limits<double>::max());
    }
    // Limit rows come after the item rows and have no lower bound.
    for (size_t s = 0; s < instance.stock.size(); ++s)
        if (instance.stock[s].available) {
            limitRow[s] = int(rowLower.size());
            rowLower.push_back(-std::numeric_limits<double>::max());
            rowUpper.push_back(double(*instance.stock[s].available));
        }
    // Column-major form: the entries of column c sit from starts[c] up to starts[c + 1].
    std::vector<CoinBigIndex> starts{0};
    std::vector<int> rows;
    std::vector<double> elements, costs;
    for (const Column& c : columns) {
        for (const auto& [item, count] : c.items) {
            rows.push_back(item);
            elements.push_back(count);
        }
        // Each bar of a limited stock counts 1 against that stock's row.
        if (limitRow[size_t(c.stock)] >= 0) {
            rows.push_back(limitRow[size_t(c.stock)]);
            elements.push_back(1);
        }
        starts.push_back(CoinBigIndex(rows.size()));
        costs.push_back(instance.stock[size_t(c.stock)].length / kMetre);
    }

    std::unique_ptr<Cbc_Model, CbcDelete> model(Cbc_newModel());
    Cbc_setLogLevel(model.get(), 0);
    const std::vector<double> lower(columns.size(), 0.0);
    Cbc_loadProblem(model.get(), int(columns.size()), int(rowLower.size()), starts.data(),
                    rows.data(), elements.data(), lower.data(), nullptr, costs.data(),
                    rowLower.data(), rowUpper.data());
    std::vector<std::string> names;
    std::vector<const char*> startNames;
    std::vector<double> startTimes;
    // The reserve keeps the strings from moving as names grows, so the c_str pointers passed to
    // CBC stay valid.
    names.reserve(columns.size());
    for (size_t c = 0; c < columns.size(); ++c) {
        Cbc_setInteger(model.get(), int(c));
        names.push_back("p" + std::to_string(c));
        Cbc_setColName(model.get(), int(c), names.back().c_str());
    }
    for (size_t c = 0; c < columns.size(); ++c)
        if (startValues[c] > 0) {
            startNames.push_back(names[c].c_str());
            startTimes.push_back(startValues[c]);
        }
    if (!startNames.empty())
        Cbc_setMIPStart(model.get(), int(startNames.size()), startNames.data(), startTimes.data());
    // Costs come in whole units: within one unit of the bound is optimal.
    // Cbc_solve runs CBC's own command loop, which takes its settings as
    // parameters (set on the model they are reset); time is processor time,
    // as everywhere in the solver.
    const auto text = [](double v) { return std::to_string(v); };
    // The allowed gap is just under one unit in metres: unit 1000 gives 0.999.
    Cbc_setParameter(model.get(), "allow", text(unit / kMetre * 0.999).c_str());
    Cbc_setParameter(model.get(), "timeMode", "cpu");
    Cbc_setParameter(model.get(), "sec", text(seconds).c_str());
    Cbc_setParameter(model.get(), "log", "0");
    Cbc_solve(model.get());

    // Null when CBC found no solution within the time.
    const double* x = Cbc_bestSolution(model.get());
    if (!x) return out;
    Layout layout;
    for (size_t c = 0; c < columns.size(); ++c) {
        // CBC returns doubles; they are rounded to whole cuts.
        const long long times = std::llround(x[c]);
        if (times > 0) layout.add(columns[c], times);
    }
    // Trust the solution only as far as it is checked.
    const std::vector<long long> made = produced(instance, layout);
    for (size_t i = 0; i < made.size(); ++i)
        if (made[i] < instance.items[i].demand) return out;
    std::vector<long long> used(instance.stock.size(), 0);
    for (size_t c = 0; c < layout.columns.size(); ++c)
        used[size_t(layout.columns[c].stock)] += layout.times[c];
    for (size_t s = 0; s < instance.stock.size(); ++s)
        if (instance.stock[s].available && used[s] > *instance.stock[s].available) return out;
    out.proven = Cbc_isProvenOptimal(model.get()) != 0;
    out.layout = std::move(layout);
    return out;
}

} // namespace cutting
