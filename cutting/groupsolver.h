#pragma once
// One size's plan: first-fit decreasing as the fallback and the yardstick,
// the LP bound by column generation, the LP solution rounded down with the
// rest fitted first-fit, and the integer program over the generated
// patterns; the cheapest layout wins.

#include "cutting/CuttingPlan.h"
#include "cutting/Instance.h"

#include <optional>

namespace cutting {

struct GroupSolution {
    Layout layout;
    Method method = Method::FirstFit;
    long long firstFitCost = 0;
    long long firstFitBars = 0;
    double lpBound = 0;
    long long roundedBound = 0;
    long long unit = 0;
    bool lpSolved = false;
};

// None when the stock limits cannot hold the demand.
std::optional<GroupSolution> solveGroup(const Instance& instance, double seconds);

// The greatest common divisor of the stock lengths: every cost is a
// multiple of it.
long long costUnit(const Instance& instance);

} // namespace cutting
