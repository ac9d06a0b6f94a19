/*
 * Derives bend angles and arc measures from typed sides for four catalogue shapes. Each shape has
 * its own helper, which appends its results to a Geometry in the order it works them out. The
 * angle helpers refuse arguments of ±1 and beyond, and quotient refuses a zero divisor, so an
 * impossible figure ends its helper early.
 */
#include "editor/shapes/geometry.h"

#include "store/numbers.h"

#include <cmath>

namespace editor {

namespace {

constexpr double kDegreesPerRadian = 57.29577950560105;
constexpr double kTruckWidth = 240;

double at(const std::vector<double>& lines, int line) {
    // Lines below 1 or beyond the vector read as 0.
    return line >= 1 && line <= int(lines.size()) ? lines[size_t(line - 1)] : 0.0;
}

double whole(double v) { return store::roundHalfEven(v, 0); }

// x = p / q, unset when q is 0 or the quotient is not finite.
std::optional<double> quotient(double p, double q) {
    if (q == 0) return std::nullopt;
    const double x = p / q;
    if (!std::isfinite(x)) return std::nullopt;
    return x;
}

std::optional<double> arccosOf(std::optional<double> x) {
    return x ? arccosDegrees(*x) : std::nullopt;
}

void triangle(const std::vector<double>& l, Geometry& g) {
    const double a = at(l, 3), b = at(l, 5), c = at(l, 7);
    const auto t6 = arccosOf(quotient(b * b + c * c - a * a, 2 * b * c));
    if (!t6) return;
    g.values.push_back({6, whole(180 - *t6)});
    const auto t4 = arccosOf(quotient(a * a + b * b - c * c, 2 * a * b));
    if (!t4) return;
    g.values.push_back({4, whole(180 - *t4)});
    const auto t2 = arccosOf(quotient(a * a + c * c - b * b, 2 * a * c));
    if (!t2) return;
    g.values.push_back({2, whole(180 - *t2)});
}

void rightTrapezoid(const std::vector<double>& l, Geometry& g) {
    const auto x = quotient(at(l, 3), at(l, 7));
    const auto t = x ? arcsinDegrees(*x) : std::nullopt;
    if (!t) return;
    g.values.push_back({6, whole(180 - *t)});
    g.values.push_back({8, whole(*t)});
}

void trapezoid(const std::vector<double>& l, Geometry& g) {
    const auto t = arccosOf(quotient(at(l, 3) - at(l, 7), 2 * at(l, 5)));
    if (!t) return;
    g.values.push_back({4, whole(180 - *t)});
    g.values.push_back({6, whole(*t)});
    g.values.push_back({8, whole(*t)});
}

void arc(const std::vector<double>& l, Geometry& g) {
    const double r = at(l, 1);
    const auto theta = quotient(at(l, 4), r);
    if (!theta) return;
    const double chord = 2 * r * std::sin(*theta / 2);
    const double rise = r - std::sqrt((4 * r * r - chord * chord) / 4);
    g.values.push_back({2, chord});
    g.values.push_back({3, rise});
    // A rise greater than kTruckWidth sets both the message and the transport flag.
    if (rise > kTruckWidth) {
        g.notice =
            message(QStringLiteral("Esta combinacion de medidas tiene Problemas de transporte"));
        g.transport = true;
    }
}

} // namespace

std::optional<double> arcsinDegrees(double x) {
    if (!(x > -1 && x < 1)) return std::nullopt;
    // atan(x/√(1−x²)) equals arcsin x for |x| < 1, and a NaN argument also fails the range test.
    // Example: 0.5 gives 30.
    return std::atan(x / std::sqrt(1 - x * x)) * kDegreesPerRadian;
}

std::optional<double> arccosDegrees(double x) {
    if (!(x > -1 && x < 1)) return std::nullopt;
    // Returns 90 minus the arcsine, so 0.5 gives 60.
    return std::atan(-x / std::sqrt(1 - x * x)) * kDegreesPerRadian + 90;
}

Geometry computeGeometry(const QString& shapeCode, const std::vector<double>& lines) {
    Geometry g;
    // Any other shape code returns an empty Geometry.
    if (shapeCode == QLatin1String("408")) triangle(lines, g);
    else if (shapeCode == QLatin1String("504")) rightTrapezoid(lines, g);
    else if (shapeCode == QLatin1String("503")) trapezoid(lines, g);
    else if (shapeCode == QLatin1String("801")) arc(lines, g);
    return g;
}

std::vector<int> lockedLines(const QString& shapeCode) {
    // These are the same lines that arc and trapezoid write.
    if (shapeCode == QLatin1String("801")) return {2, 3};
    if (shapeCode == QLatin1String("503")) return {4, 6, 8};
    return {};
}

} // namespace editor
