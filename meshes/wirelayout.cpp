#include "meshes/wirelayout.h"

#include "store/numbers.h"

#include <cassert>
#include <cmath>

namespace meshes {

namespace {

// Spans and spacings are typed in centimetres with a few decimals at most:
// a quotient within this of a whole number is that number, so 22.5 / 7.5
// gives 3 wires apart and not 2.999...
constexpr double kSlack = 1e-9;

double clean(double v) {
    const double r = store::roundHalfEven(v, 6);
    return r == 0 ? 0.0 : r; // no "-0"
}

} // namespace

WireLayout layoutFromOverhangs(const OverhangInput& in) {
    assert(in.spacing > 0);
    const double a = in.first.value_or(0), b = in.second.value_or(0);
    const double free = in.span - a - b;
    assert(free >= -kSlack);
    WireLayout out;
    out.count = int(std::floor(free / in.spacing + kSlack)) + 1;
    const double rest = std::max(0.0, free - (out.count - 1) * in.spacing);
    if (!in.first && !in.second) {
        out.first = clean(rest / 2);
        out.second = clean(rest - out.first);
    } else if (in.first && (!in.second || in.keep == Side::First)) {
        out.first = clean(a);
        out.second = clean(b + rest);
    } else {
        out.first = clean(a + rest);
        out.second = clean(b);
    }
    return out;
}

WireLayout layoutFromCount(double span, double spacing, int count) {
    assert(spacing > 0 && count >= 1 && countFits(span, spacing, count));
    const double rest = std::max(0.0, span - (count - 1) * spacing);
    WireLayout out;
    out.count = count;
    out.first = clean(rest / 2);
    out.second = clean(rest - out.first);
    return out;
}

bool countFits(double span, double spacing, int count) {
    return count >= 1 && (count - 1) * spacing <= span + kSlack;
}

} // namespace meshes
