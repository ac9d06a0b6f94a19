#pragma once
// A cutting plan: per bar size and grade, the patterns cut from stock bars,
// how often each, what was bought, wasted and kept, and the lower bound the
// plan is measured against. Lengths are millimetres.

#include <QString>
#include <QStringList>

#include <vector>

namespace cutting {

// Consecutive equal pieces of one mark in a pattern.
struct PatternCut {
    int length = 0;
    QString mark;
    int count = 0;
};

struct Pattern {
    int stock = 0;
    std::vector<PatternCut> cuts; // in cutting order, longest first
    long long times = 0;
    int remainder = 0; // what is left after the last cut and its kerf

    int pieceCount() const;
    int piecesLength() const;
};

// A bar longer than every stock length, made of segments lapped together.
struct LappedBar {
    QString mark;
    QString origin;
    int length = 0;
    int lap = 0;
    long long count = 0;
    std::vector<int> segments; // each cut as a piece of the plan, marked "mark T1", "T2", ...
};

enum class Method {
    Integer,  // the integer program over the generated patterns
    Diving,   // the LP solution rounded by diving
    Rounding, // the LP solution rounded down and the rest fitted first-fit
    FirstFit, // first-fit decreasing
};
QString methodName(Method method);
// "No. 4" for a bar size, "6mm" for a wire.
QString sizeLabel(const QString& diametro);

struct StockUse {
    int length = 0;
    long long bars = 0;
};

struct GroupPlan {
    QString diametro;
    QString calidad;
    double kgPerMetre = 0;
    std::vector<Pattern> patterns;
    std::vector<LappedBar> lapped;
    std::vector<StockUse> stockUse; // per stock length, longest first

    long long pieces = 0;
    long long bars = 0;
    long long bought = 0;  // length of stock bought
    long long waste = 0;   // remainders shorter than the least kept offcut, and kerf
    long long kept = 0;    // remainders kept as offcuts
    long long offcuts = 0; // how many remainders are kept
    // The LP relaxation's value (a proven lower bound on `bought`) and the
    // bound rounded up to a whole number of `boundUnit`, the greatest common
    // divisor of the stock lengths: with one stock length, ⌈LP⌉ bars.
    double lpBound = 0;
    long long roundedBound = 0;
    long long boundUnit = 0;
    long long firstFitBought = 0; // what first-fit decreasing buys
    long long firstFitBars = 0;
    Method method = Method::FirstFit;
    bool provenOptimal = false; // bought == roundedBound
    double seconds = 0;

    double kg(long long length) const { return kgPerMetre * double(length) / 1000.0; }
    double wastePercent() const;
};

struct CuttingPlan {
    std::vector<GroupPlan> groups;
    // Pieces that cannot be cut, each naming its row; a plan with any has no
    // groups.
    QStringList refused;
    int kerf = 0;
    int minOffcut = 0;
    QStringList heading; // what the plan covers: client, project, lists

    bool ok() const { return refused.isEmpty(); }
};

} // namespace cutting
