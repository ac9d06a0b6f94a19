#pragma once
// The LP relaxation of the cutting problem (the Gilmore–Gomory model) solved
// by column generation: the LP over the patterns known so far is solved by
// CLP, its duals price a new pattern per stock length (PatternPricer), and
// patterns that lower the cost join it until none does, or until the bound
// they prove rounds up to the LP's own value.

#include "cutting/Instance.h"

#include <vector>

namespace cutting {

struct Relaxation {
    std::vector<Column> columns; // every pattern generated
    std::vector<double> values;  // the last LP solution, per column
    double value = 0;            // its cost, stock length
    double lowerBound = 0;       // proven: no layout buys less
    bool feasible = true;        // false: the stock limits cannot cover the demand
    bool solved = false;         // false: the solver failed; nothing above holds
    int rounds = 0;
};

// `start`: patterns to begin with (at least one for every item when the
// stock is not limited). `unit`: the step in which costs come (the greatest
// common divisor of the stock lengths), for the early stop.
// `exact`: go on to the LP optimum even once the bound is known, for a
// solution worth rounding.
Relaxation solveRelaxation(const Instance& instance, std::vector<Column> start, long long unit,
                           double seconds, bool exact = false);

// The rounded bound: `bound` up to a whole number of `unit`.
long long roundUp(double bound, long long unit);

} // namespace cutting
