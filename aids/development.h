#pragma once
// Development and lap lengths of a grade 60 deformed bar after chapter C.12
// of NSR-10, in millimetres. Each step works on the whole number shown for
// the step before, as the table on screen does.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace aids {

inline constexpr double kYieldMpa = 420; // fy of grade 60 steel

// The bar numbers offered, in eighths of an inch.
QStringList developmentBars();

struct ConcreteLine {
    QString text; // the line as listed: psi, MPa and kg/cm2
    double mpa;
    int kgcm2;
};
const std::array<ConcreteLine, 4>& concreteLines();

// A length and its suggested value (the nearest 50 mm, ties of 25 going up).
struct Length {
    long long shown = 0;
    long long suggested = 0;
};

struct DevelopmentResults {
    long long spacing = 0; // minimum clear spacing between bars, 2 db
    long long cover = 0;   // minimum clear cover, db
    Length compression;    // ldc, with or without hook
    Length tension;        // ld, straight bar
    Length hooked;         // ldh, with standard hook
    Length lapCompression; // lc
    Length lapA;           // class A tension lap
    Length lapB;           // class B tension lap
};

// A whole number, halves away from zero.
long long shownValue(double x);
// 50 times the whole part of x/50, plus 50 when the rest reaches 25.
long long suggestedValue(long long shown);

// Nothing when the bar or the concrete is missing or makes no sense.
std::optional<DevelopmentResults> developmentLengths(int bar, double fcMpa, bool topBar,
                                                     double fyMpa = kYieldMpa);

} // namespace aids
