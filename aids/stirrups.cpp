#include "aids/stirrups.h"

#include "store/numbers.h"

#include <cmath>

namespace aids {

const std::array<StirrupHookAllowance, 7>& stirrupAllowances() {
    static const std::array<StirrupHookAllowance, 7> table{{
        {2, 18, 12},
        {3, 22, 20},
        {4, 24, 24},
        {5, 28, 30},
        {6, 40, 60},
        {7, 46, 70},
        {8, 54, 80},
    }};
    return table;
}

namespace {

// A negative or overflowing length means the covers or the beam were typed
// wrong; an empty cell says so better than a meaningless figure.
QString showLength(double perimeter, int allowance) {
    const double length = perimeter + allowance;
    if (!std::isfinite(length) || length < 0) return QString();
    return store::formatNumber(length);
}

} // namespace

std::array<StirrupLine, 7> stirrupTable(const StirrupInputs& in) {
    using store::leadingNumber;
    const double b = leadingNumber(in.b), h = leadingNumber(in.h);
    const double r1 = leadingNumber(in.r1), r2 = leadingNumber(in.r2);
    const double r3 = leadingNumber(in.r3), r4 = leadingNumber(in.r4);
    const double perimeter = 2 * (b - r1 - r3) + 2 * (h - r2 - r4);

    std::array<StirrupLine, 7> lines;
    const auto& allowances = stirrupAllowances();
    for (size_t i = 0; i < allowances.size(); ++i) {
        lines[i].bar = allowances[i].bar;
        lines[i].hook135 = showLength(perimeter, allowances[i].hook135);
        lines[i].hook90 = showLength(perimeter, allowances[i].hook90);
    }
    return lines;
}

} // namespace aids
