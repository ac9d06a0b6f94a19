/*
 * Works out development and lap lengths in millimetres from a bar number and a concrete strength.
 * The bar diameter is taken as n·25.4/8, and each length is the larger of its formula and its
 * minimum. length() then rounds the value to the shown whole number and a suggested multiple of
 * 50. The class B lap is built on the shown class A value, not on the unrounded one.
 */
#include "aids/development.h"

#include <algorithm>
#include <cmath>

namespace aids {

QStringList developmentBars() {
    return {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
            QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("10")};
}

const std::array<ConcreteLine, 4>& concreteLines() {
    static const std::array<ConcreteLine, 4> lines{{
        {QStringLiteral("    3.000         21.0          210"), 21.0, 210},
        {QStringLiteral("    3.500         24.5          245"), 24.5, 245},
        {QStringLiteral("    4.500         31.5          315"), 31.5, 315},
        {QStringLiteral("    5.000         35.0          350"), 35.0, 350},
    }};
    return lines;
}

long long shownValue(double x) { return std::llround(x); }

// Worked values: shown 437 gives q = 400, and its rest of 37 reaches 25, so 450. Shown 424 gives
// 400, and 425 gives 450.
long long suggestedValue(long long shown) {
    const long long q = 50 * (shown / 50);
    return shown - q < 25 ? q : q + 50;
}

namespace {

Length length(double x) {
    const long long shown = shownValue(x);
    return {shown, suggestedValue(shown)};
}

} // namespace

std::optional<DevelopmentResults> developmentLengths(int bar, double fcMpa, bool topBar,
                                                     double fyMpa) {
    // Bars outside 1 to 18, and an fc or fy that is not positive or not finite, give no result.
    if (bar <= 0 || bar > 18 || !(fcMpa > 0) || !std::isfinite(fcMpa) || !(fyMpa > 0))
        return std::nullopt;
    const double n = bar, fy = fyMpa, rootFc = std::sqrt(fcMpa);
    DevelopmentResults r;

    r.spacing = shownValue(2 * n * 25.4 / 8);
    r.cover = shownValue(n * 25.4 / 8);

    r.compression = length(std::max({0.794 * n * fy / rootFc, 0.127 * n * fy, 200.0}));

    // The top-bar factors are 1.3 times the plain ones.
    double k = bar < 7 ? 1.524 : 1.905;
    if (topBar) k = bar < 7 ? 1.9812 : 2.4765;
    r.tension = length(fy * n * k / rootFc);

    r.hooked = length(std::max({317.5 * n * fy / (420 * rootFc), 25.4 * n, 150.0}));

    const double lc = fy < 421 ? 0.22225 * fy * n : (0.13 * fy - 24) * 3.175 * n;
    r.lapCompression = length(std::max(lc, 300.0));

    r.lapA = r.tension;
    r.lapB = length(1.3 * double(r.lapA.shown));
    return r;
}

} // namespace aids
